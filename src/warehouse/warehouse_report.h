#pragma once
// What the two warehouses share about their daily reports: the folder, the refusal texts, and
// the booking order that keeps a report line and the record it reports in step.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/conventions.h"
#include "records/record_file.h"

namespace platform {
class Application;
}

namespace warehouse {

inline constexpr const char* reportFolder = "MOLVA\\报表文件";
// The picked record no longer is the one the boxes show.
inline constexpr const char* recordChangedText = platform::partChangedText;

// " 日报表已记满 N 行，没有写入 ！"
using platform::reportFullText;

// MOLVA\报表文件\<name>.
std::string reportPath(std::string_view fileName);

// The first record among 1..maxLines whose line number is below 1; 0 when all are in use. A
// missing file gives 1 and stays missing.
int firstFreeLine(std::string_view reportPath, std::size_t recordLength, int maxLines);

// Books one line: the report line goes into the first free record (its lineNo set there), then
// `writeRecord` writes what it reports. When that fails, the report line is taken back and the
// failure goes on to the dispatcher, so the report never tells of a booking that did not happen.
// A full report shows the full-report Warning and writes nothing: false.
template <class Line>
bool bookWithReportLine(platform::Application& app, std::string_view reportPath, int maxLines, Line line,
                        const std::function<void()>& writeRecord);

namespace detail {
bool bookLine(platform::Application& app, std::string_view reportPath, int maxLines,
              const std::function<records::Bytes(int lineNo)>& encodeLine, std::size_t recordLength,
              const std::function<void()>& writeRecord);
}

template <class Line>
bool bookWithReportLine(platform::Application& app, std::string_view reportPath, int maxLines, Line line,
                        const std::function<void()>& writeRecord) {
    return detail::bookLine(
        app, reportPath, maxLines,
        [&line](int lineNo) {
            line.lineNo = static_cast<std::int16_t>(lineNo);
            return records::encodeRecord(line);
        },
        Line::length, writeRecord);
}

using records::readIfPresent;

using platform::OpeningSteps;

// The lines of a report's lines, one after the other, up to the first free record
// or `bound`; a missing file holds none and is not created.
template <class Line, class Visit>
void readReportLines(std::string_view reportPath, int bound, Visit&& visit);

}  // namespace warehouse

#include "records/record_list.h"

namespace warehouse {

template <class Line, class Visit>
void readReportLines(std::string_view reportPath, int bound, Visit&& visit) {
    if (!records::fileExists(reportPath)) return;
    const records::RecordFile file(reportPath, Line::length);
    records::readRecordList<Line>(file, bound, records::ListForm::Plain,
                                  [&](std::int64_t n, const Line& line, bool terminator) {
                                      if (!terminator) visit(static_cast<int>(n), line);
                                  });
}

}  // namespace warehouse
