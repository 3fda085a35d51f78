#pragma once
// The report grid of an assembly daily report, the same in the assembly station and in the viewer
// kcpb: 8 columns (the last without header or cell), and a line's cells as stored, the model key
// trimmed.
#include <string>
#include <vector>

#include "platform/conventions.h"
#include "records/assembly_daily_report_record.h"

namespace assembly {

const std::vector<platform::GridColumn>& assemblyReportColumns();
std::vector<std::string> assemblyReportCells(const records::AssemblyDailyReportRecord& line);

}  // namespace assembly
