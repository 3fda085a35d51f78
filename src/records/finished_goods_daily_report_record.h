#pragma once
// One booking of the finished-goods warehouse in the report MOLVA\报表文件\<dateKey>B.CPB of
// the day the booking was made. Record n holds line n; the first record whose lineNo is below 1
// ends the report.
#include <cstdint>

#include "records/fixed_text.h"

namespace records {

struct FinishedGoodsDailyReportRecord {
    static constexpr std::size_t length = 96;
    std::int16_t lineNo = 0;  // = the record number while in use
    FixedText<8> reportDate;  // YYYYMMDD of the booking
    FixedText<40> modelKey;   // "*" in front after a stocktake
    std::int32_t stock = 0;   // the total line's stock after the booking
    std::int32_t receivedToday = 0;
    std::int32_t issuedToday = 0;
    std::int32_t wip = 0;
    FixedText<30> signature;

    template <class IO>
    void fields(IO& io) {
        io(lineNo);
        io(reportDate);
        io(modelKey);
        io(stock);
        io(receivedToday);
        io(issuedToday);
        io(wip);
        io(signature);
    }
};

// The most lines a day's finished-goods report holds (the viewer reads no further).
inline constexpr int finishedGoodsReportMaxLines = 1000;

}  // namespace records
