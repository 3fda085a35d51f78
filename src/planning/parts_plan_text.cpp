#include "planning/parts_plan_text.h"

#include "planning/text_report.h"
#include "planning/working_copies.h"
#include "records/data_path.h"
#include "records/part_record.h"

namespace planning {

std::vector<std::string> partsPlanTextLines(records::LocalDay today) {
    std::vector<std::string> lines{" " + records::dateKey(today) + "日，  零部件计划", ""};
    const std::string between(5, ' ');
    for (const auto& summaryLine : readSummaryPlan()) {
        const std::string key = summaryLine.modelKey.trimmed();
        lines.push_back("  型号规格： " + key);
        lines.push_back("");
        lines.push_back("  名称   库存数   计划生产   需要数   毛坯数  安排加工  外购库存数  计划外购");
        std::vector<records::PartRecord> parts;
        if (!key.empty() && records::isSafeFileName(key)) parts = readPartList(records::partFilePath(key));
        for (const auto& part : parts) {
            std::string line = "  " + part.name.trimmed() + "      ";
            const std::string lender = part.lendingProduct.trimmed();
            if (!lender.empty()) {
                line += " 借 " + lender + "    -------------------";
            } else {
                bool first = true;
                for (std::int32_t figure : {part.stock, part.plannedQty, part.requiredQty, part.blankStock,
                                            part.scheduledQty, part.purchasedStock, part.plannedPurchase}) {
                    if (!first) line += between;
                    line += std::to_string(figure);
                    first = false;
                }
            }
            lines.push_back(std::move(line));
        }
        lines.push_back("");
    }
    return lines;
}

std::string partsPlanTextPath(records::LocalDay today) {
    return records::joinDataPath(textReportFolder, records::dateKey(today) + "零部件计划.txt");
}

void writePartsPlanText(records::LocalDay today) { writeTextReport(partsPlanTextPath(today), partsPlanTextLines(today)); }

}  // namespace planning
