#pragma once
// The day's assembly report of one workshop, MOLVA\报表文件\<dateKey><unit name>.ZPB: its path
// and its lines as the report grid lists them. Reading never creates the file; the first line
// written does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/assembly_daily_report_record.h"

namespace assembly {

// The defined path of the day's report; null when the unit name cannot name a file (empty, or
// holding \ / : * ? " < > | or "..").
std::optional<std::string> assemblyReportPath(std::string_view dateKey, std::string_view unitName);

// The lines in use, line 1 up to the first whose lineNo is below 1, at most 1000. A missing
// report has none and stays missing; a report that cannot be read throws records::FileFailure.
std::vector<records::AssemblyDailyReportRecord> readAssemblyReport(std::string_view path);

}  // namespace assembly
