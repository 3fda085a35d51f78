#include "planning/published_parts_plan.h"

#include <vector>

#include "planning/listed_records.h"
#include "planning/working_copies.h"
#include "records/failure.h"
#include "records/plan_code_record.h"
#include "records/record_file.h"

namespace planning {

namespace {
// Line numbers are 16-bit.
constexpr int maxPublishedLines = 32767;
}  // namespace

std::string publicationPlanCode(records::LocalDay today, std::string_view openPlanName) {
    return records::dateKey(today) + "-" + records::trimText(openPlanName);
}

std::string readPlanCode() {
    if (!records::fileExists(records::planCodeFile)) return {};
    return records::RecordFile(records::planCodeFile, records::PlanCodeRecord::length)
        .read<records::PlanCodeRecord>(1)
        .planCode.value;
}

records::PublishedPartRecord publishedLine(int lineNo, const records::FixedText<24>& planCode,
                                           std::string_view productKey, const records::PartRecord& part) {
    records::PublishedPartRecord line;
    line.lineNo = static_cast<std::int16_t>(lineNo);
    line.planCode = planCode;
    const std::string lender = part.lendingProduct.trimmed();
    line.modelKey = lender.empty() ? std::string(productKey) : " 借 " + lender;
    line.name = part.name.trimmed();
    line.partNo = part.partNo;
    line.plannedQty = part.plannedQty;
    line.requiredQty = part.requiredQty;
    line.stock = part.stock;
    line.wip = part.wip;
    line.blankStock = part.blankStock;
    line.purchasedStock = part.purchasedStock;
    line.plannedPurchase = part.plannedPurchase;
    line.arrivalDate = part.arrivalDate;
    line.completedQty = part.completedQty;
    line.scheduledQty = part.scheduledQty;
    line.routePath = std::string(records::publishedRouteFolder) + part.routeFile.trimmed();
    line.scrapQty = part.scrapQty;
    line.defectiveQty = part.defectiveQty;
    line.spare396 = std::to_string(part.scheduledQty).substr(0, 2);
    line.signature = part.signature;
    return line;
}

std::string rebuildPublishedPartsPlan(PublishedPlanVariant variant, std::string_view publicationCode) {
    records::FixedText<24> planCode;
    if (variant == PublishedPlanVariant::Publication)
        planCode = std::string(publicationCode);
    else
        planCode = readPlanCode();

    records::Bytes content;
    int lineNo = 0;
    for (const auto& summaryLine : readSummaryPlan()) {
        const std::string key = summaryLine.modelKey.trimmed();
        // A key that names no file (empty, or reaching out of its folder) has no parts.
        if (key.empty() || !records::isSafeFileName(key)) continue;
        for (const auto& part : readPartList(records::partFilePath(key))) {
            if (++lineNo > maxPublishedLines)
                throw records::OverflowFailure(records::publishedPartsPlanFile, "零部件计划超过 32767 行");
            const records::Bytes bytes = records::encodeRecord(publishedLine(lineNo, planCode, key, part));
            content.insert(content.end(), bytes.begin(), bytes.end());
        }
    }

    std::int64_t lengthBefore = 0;
    {
        records::RecordFile file(records::publishedPartsPlanFile, records::PublishedPartRecord::length);
        lengthBefore = file.byteLength();
    }
    // An earlier, longer plan ends at a record of zeros, so no reader lists its old lines.
    if (lengthBefore > static_cast<std::int64_t>(content.size()))
        content.resize(content.size() + records::PublishedPartRecord::length, 0);
    if (!content.empty()) {
        // All lines in one write.
        records::RecordFile whole(records::publishedPartsPlanFile, content.size());
        whole.writeBytes(1, content);
        whole.close();
    }

    if (variant == PublishedPlanVariant::Publication) {
        records::RecordFile codes(records::planCodeFile, records::PlanCodeRecord::length);
        codes.write(1, records::PlanCodeRecord{planCode});
        codes.close();
    }
    return planCode.value;
}

std::vector<records::PublishedPartRecord> readPublishedPartsPlan() {
    return readListedRecords<records::PublishedPartRecord>(records::publishedPartsPlanFile, maxPublishedLines);
}

}  // namespace planning
