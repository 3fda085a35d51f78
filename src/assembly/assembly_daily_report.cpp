#include "assembly/assembly_daily_report.h"

#include "planning/listed_records.h"
#include "records/data_path.h"
#include "records/record_file.h"

namespace assembly {

bool isUsableReportName(std::string_view unitName) {
    if (unitName.empty() || unitName.find("..") != std::string_view::npos) return false;
    return unitName.find_first_of("\\/:*?\"<>|") == std::string_view::npos;
}

std::optional<std::string> assemblyReportPath(std::string_view dateKey, std::string_view unitName) {
    if (!isUsableReportName(unitName)) return std::nullopt;
    return records::joinDataPath(reportFolder, std::string(dateKey) + std::string(unitName) + ".ZPB");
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

void writeAssemblyReportLine(std::string_view path, int slot, const records::AssemblyDailyReportRecord& line) {
    records::RecordFile file(path, records::AssemblyDailyReportRecord::length);
    file.write(slot, line);
    file.close();
}

}  // namespace assembly
