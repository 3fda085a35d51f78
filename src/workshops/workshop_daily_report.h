#pragma once
// A machining workshop's daily report MOLVA\报表文件\<dateKey><unit name>.CjB: a snapshot of the
// workshop's list, one line per listed route step, signed at the time it is made.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/conventions.h"
#include "records/published_part_record.h"
#include "records/workshop_daily_report_record.h"

namespace workshops {

inline constexpr const char* unusableUnitNameText = " 单位名称不能用作报表文件名，没有生成报表 ！";
inline constexpr const char* noUnitPartsText = " 零部件计划中没有本单位的零件，没有生成报表 ！";
// " 日报表已记满 N 行，没有写入 ！"
using platform::reportFullText;

// The report of a day and a unit name (the window caption, trimmed); none when the name cannot be
// a file name (empty, or holding \ / : * ? " < > | or "..").
std::optional<std::string> workshopReportPath(std::string_view dateKey, std::string_view unitName);

// A published line as a report line carries it, numbered 0, without date, signature or unit.
records::WorkshopDailyReportRecord reportLineOf(const records::PublishedPartRecord& published);

// The report lines of the routed lines in their order, numbered from 1; a line without a part name
// gives none and uses no number.
std::vector<records::WorkshopDailyReportRecord> workshopReportLines(
    const std::vector<records::PublishedPartRecord>& routed, std::string_view dateKey, std::string_view signature,
    std::int16_t unitId);

// Writes the report whole: the old one is replaced only once the new one is complete. Failures
// throw (records::FileFailure).
void writeWorkshopReport(std::string_view path, const std::vector<records::WorkshopDailyReportRecord>& lines);

}  // namespace workshops
