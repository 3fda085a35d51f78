#pragma once
// One booking of the parts warehouse in its daily report MOLVA\报表文件\<dateKey>B.ddb.
// Record n holds line n; the first record whose lineNo is below 1 ends the report.
#include <cstdint>

#include "records/fixed_text.h"

namespace records {

struct PartsWarehouseDailyReportRecord {
    static constexpr std::size_t length = 158;
    std::int16_t lineNo = 0;  // = the record number while in use
    FixedText<8> reportDate;  // YYYYMMDD, the day the warehouse window was opened
    FixedText<50> modelKey;
    FixedText<16> partName;  // "*" in front after a stocktake
    std::int32_t receivedToday = 0;
    std::int32_t issuedToday = 0;
    std::int32_t requiredQty = 0;
    std::int32_t plannedQty = 0;
    std::int32_t stock = 0;
    std::int32_t blankStock = 0;
    std::int32_t scheduledQty = 0;
    std::int32_t wip = 0;
    std::int32_t completedQty = 0;
    std::int32_t purchasedStock = 0;
    std::int32_t plannedPurchase = 0;
    FixedText<8> arrivalDate;
    FixedText<30> signature;

    template <class IO>
    void fields(IO& io) {
        io(lineNo);
        io(reportDate);
        io(modelKey);
        io(partName);
        io(receivedToday);
        io(issuedToday);
        io(requiredQty);
        io(plannedQty);
        io(stock);
        io(blankStock);
        io(scheduledQty);
        io(wip);
        io(completedQty);
        io(purchasedStock);
        io(plannedPurchase);
        io(arrivalDate);
        io(signature);
    }
};

// Line numbers are 16-bit.
inline constexpr int partsWarehouseReportMaxLines = 32767;

}  // namespace records
