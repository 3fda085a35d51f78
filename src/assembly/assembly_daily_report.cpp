#include "assembly/assembly_daily_report.h"

#include "planning/listed_records.h"
#include "records/fixed_text.h"
#include "records/part_record.h"
#include "records/record_file.h"
#include "records/data_path.h"

namespace assembly {

std::optional<std::string> assemblyReportPath(std::string_view dateKey, std::string_view unitName) {
    const std::string name = records::trimText(unitName);
    if (name.empty() || !records::isSafeFileName(name)) return std::nullopt;
    return records::fileInFolder(records::reportFolder, std::string(dateKey) + name, ".ZPB");
}

std::vector<records::AssemblyDailyReportRecord> readAssemblyReport(std::string_view path) {
    return planning::readListedRecords<records::AssemblyDailyReportRecord>(path, records::assemblyReportMaxLines);
}

std::optional<int> reportSlot(const std::vector<records::AssemblyDailyReportRecord>& lines, int replace) {
    const int inUse = static_cast<int>(lines.size());
    // Only a line still in use is replaced; a pick the report no longer holds appends.
    if (replace >= 1 && replace <= inUse) return replace;
    if (inUse >= records::assemblyReportMaxLines) return std::nullopt;
    return inUse + 1;
}

}  // namespace assembly
