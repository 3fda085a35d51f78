/*
 * Builds a report's file path from day and unit name, and reads the file's lines through the
 * shared listed-record reader.
 */
#include "assembly/assembly_daily_report.h"

#include "planning/listed_records.h"
#include "records/fixed_text.h"
#include "records/part_record.h"
#include "records/record_file.h"
#include "records/data_path.h"

namespace assembly {

std::optional<std::string> assemblyReportPath(std::string_view dateKey, std::string_view unitName) {
    const std::string name = records::trimText(unitName);
    // Trimming comes first, so a name made only of blanks counts as empty and yields no path.
    if (name.empty() || !records::isSafeFileName(name)) return std::nullopt;
    return records::fileInFolder(records::reportFolder, std::string(dateKey) + name, ".ZPB");
}

std::vector<records::AssemblyDailyReportRecord> readAssemblyReport(std::string_view path) {
    return planning::readListedRecords<records::AssemblyDailyReportRecord>(path, records::assemblyReportMaxLines);
}

}  // namespace assembly
