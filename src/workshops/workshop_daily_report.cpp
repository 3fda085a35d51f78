/*
 * Turns the routed lines of one unit into report records and writes them end to end as one file.
 * workshopReportLines copies, numbers and stamps the lines, and writeWorkshopReport encodes them
 * all in memory before the file is written. The figures are copied at that moment, so later
 * changes to the plan do not show in a report already made.
 */
#include "workshops/workshop_daily_report.h"

#include "records/part_record.h"
#include "records/record_file.h"
#include "records/data_path.h"

namespace workshops {

std::optional<std::string> workshopReportPath(std::string_view dateKey, std::string_view unitName) {
    const std::string name = records::trimText(unitName);
    // Only the unit name is checked; dateKey goes into the file name as given.
    if (name.empty() || !records::isSafeFileName(name)) return std::nullopt;
    return records::fileInFolder(records::reportFolder, std::string(dateKey) + name, ".CjB");
}

records::WorkshopDailyReportRecord reportLineOf(const records::PublishedPartRecord& published) {
    records::WorkshopDailyReportRecord line;
    line.modelKey = published.modelKey;
    line.partName = published.name.trimmed();
    line.plannedQty = published.plannedQty;
    line.requiredQty = published.requiredQty;
    line.stock = published.stock;
    // Wraps as the 32-bit field does rather than failing on figures no plant reaches.
    line.remainder = static_cast<std::int32_t>(static_cast<std::uint32_t>(published.plannedQty) -
                                               static_cast<std::uint32_t>(published.stock));
    line.blankStock = published.blankStock;
    line.scheduledQty = published.scheduledQty;
    line.wip = published.wip;
    line.completedQty = published.completedQty;
    line.scrapQty = published.scrapQty;
    line.defectiveQty = published.defectiveQty;
    // For a full report this is overwritten by workshopReportLines with the signature passed to
    // it.
    line.signature = published.signature;
    return line;
}

std::vector<records::WorkshopDailyReportRecord> workshopReportLines(
    const std::vector<records::PublishedPartRecord>& routed, std::string_view dateKey, std::string_view signature,
    std::int16_t unitId) {
    std::vector<records::WorkshopDailyReportRecord> lines;
    for (const auto& published : routed) {
        // Skipped before numbering: of three lines with the second unnamed, the others become 1
        // and 2.
        if (published.name.trimmed().empty()) continue;
        records::WorkshopDailyReportRecord line = reportLineOf(published);
        // The line is not yet in the list, hence size + 1. The field has 16 bits, so from 32767 on
        // the number stays there instead of turning negative.
        line.lineNo = static_cast<std::int16_t>(std::min<std::size_t>(lines.size() + 1, 32767));
        line.reportDate = std::string(dateKey);
        line.signature = std::string(signature);
        line.unitId = unitId;
        lines.push_back(std::move(line));
    }
    return lines;
}

void writeWorkshopReport(std::string_view path, const std::vector<records::WorkshopDailyReportRecord>& lines) {
    std::string bytes;
    bytes.reserve(lines.size() * records::WorkshopDailyReportRecord::length);
    for (const auto& line : lines) {
        const records::Bytes encoded = records::encodeRecord(line);
        bytes.append(encoded.begin(), encoded.end());
    }
    // No lines give an empty file, so a caller that wants none must check beforehand.
    records::writeWholeFile(path, bytes);
}

}  // namespace workshops
