#pragma once
// What the two warehouses share about their daily reports: their paths, the refusal text and
// the reading of their lines.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/conventions.h"
#include "records/record_file.h"

namespace warehouse {

// The picked record no longer is the one the boxes show.
inline constexpr const char* recordChangedText = platform::partChangedText;

// MOLVA\报表文件\<name>.
std::string reportPath(std::string_view fileName);

using records::readIfPresent;

using platform::OpeningSteps;

// The lines of a report's lines, one after the other, up to the first free record
// or `bound`; a missing file holds none and is not created, one that cannot be read throws.
template <class Line, class Visit>
void readReportLines(std::string_view reportPath, int bound, Visit&& visit);

}  // namespace warehouse

#include "records/record_list.h"

namespace warehouse {

template <class Line, class Visit>
void readReportLines(std::string_view reportPath, int bound, Visit&& visit) {
    if (records::fileAbsent(reportPath)) return;
    const records::RecordFile file(reportPath, Line::length);
    records::readRecordList<Line>(file, bound, records::ListForm::Plain,
                                  [&](std::int64_t n, const Line& line, bool terminator) {
                                      if (!terminator) visit(static_cast<int>(n), line);
                                  });
}

}  // namespace warehouse
