#pragma once
// One line of a machining workshop's daily report MOLVA\报表文件\<dateKey><unit name>.CjB.
// Record n holds line n; the first record whose lineNo is below 1 ends the report.
#include <cstdint>

#include "records/fixed_text.h"

namespace records {

struct WorkshopDailyReportRecord {
    static constexpr std::size_t length = 162;
    std::int16_t lineNo = 0;  // = the record number while in use
    FixedText<8> reportDate;  // YYYYMMDD, the day the writing window was opened
    FixedText<60> modelKey;   // the published line's model text, all 60 bytes as published
    FixedText<20> partName;
    std::int32_t plannedQty = 0;
    std::int32_t requiredQty = 0;
    std::int32_t stock = 0;
    std::int32_t remainder = 0;  // plannedQty - stock
    std::int32_t blankStock = 0;
    std::int32_t scheduledQty = 0;
    std::int32_t wip = 0;
    std::int32_t completedQty = 0;
    float scrapQty = 0;
    float defectiveQty = 0;
    FixedText<30> signature;
    std::int16_t unitId = 0;  // the writing window's unit

    template <class IO>
    void fields(IO& io) {
        io(lineNo);
        io(reportDate);
        io(modelKey);
        io(partName);
        io(plannedQty);
        io(requiredQty);
        io(stock);
        io(remainder);
        io(blankStock);
        io(scheduledQty);
        io(wip);
        io(completedQty);
        io(scrapQty);
        io(defectiveQty);
        io(signature);
        io(unitId);
    }
};

// The most lines a workshop's daily report holds.
inline constexpr int workshopReportMaxLines = 1000;

}  // namespace records
