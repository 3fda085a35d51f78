#pragma once
// What the two warehouses share about their daily reports: the folder, the refusal texts, and
// the booking that writes a report line and the record it reports as one unit.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "dialogs/handed_path.h"
#include "platform/conventions.h"
#include "records/record_file.h"
#include "records/unit_of_work.h"

namespace platform {
class Application;
}

namespace warehouse {

// The picked record no longer is the one the boxes show.
inline constexpr const char* recordChangedText = platform::partChangedText;

// " 日报表已记满 N 行，没有写入 ！"
using platform::reportFullText;

// MOLVA\报表文件\<name>.
std::string reportPath(std::string_view fileName);

// The first record among 1..maxLines whose line number is below 1; 0 when all are in use. A
// missing file gives 1 and stays missing.
int firstFreeLine(std::string_view reportPath, std::size_t recordLength, int maxLines);

// Books one line and the record it reports as one unit of work (journal `journal`): the report
// line goes into the first free record (its lineNo set there), `record` is written beside it.
// The caller has settled what a kill or a failure left of its last booking. A failure that stops
// the booking takes both back and goes on to the dispatcher, so the report and the record always
// agree. A full report, or one whose free record still holds data, is refused with its Warning
// and nothing is written: false.
template <class Line>
bool bookWithReportLine(platform::Application& app, std::string_view journal, std::string_view reportPath, int maxLines,
                        Line line, const records::RecordChange& record);

namespace detail {
bool bookLine(platform::Application& app, std::string_view journal, std::string_view reportPath, int maxLines,
              const std::function<records::Bytes(int lineNo)>& encodeLine, std::size_t recordLength,
              const records::RecordChange& record);
}

template <class Line>
bool bookWithReportLine(platform::Application& app, std::string_view journal, std::string_view reportPath, int maxLines,
                        Line line, const records::RecordChange& record) {
    return detail::bookLine(
        app, journal, reportPath, maxLines,
        [&line](int lineNo) {
            line.lineNo = static_cast<std::int16_t>(lineNo);
            return records::encodeRecord(line);
        },
        Line::length, record);
}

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
