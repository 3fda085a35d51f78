#pragma once
// One line of an assembly workshop's daily report MOLVA\报表文件\<dateKey><unit name>.ZPB.
// Record n holds line n; the first record whose lineNo is below 1 ends the report. Lines are
// appended or overwritten in place; the file is never rewritten as a whole.
#include <cstdint>

#include "records/fixed_text.h"

namespace records {

struct AssemblyDailyReportRecord {
    static constexpr std::size_t length = 124;
    std::int16_t lineNo = 0;  // = the record number while in use
    FixedText<8> reportDate;  // YYYYMMDD
    FixedText<40> modelKey;
    std::int32_t plannedQty = 0;    // 计划数 of the order current at writing
    std::int32_t completedQty = 0;  // 完成
    std::int32_t wip = 0;           // 在制
    FixedText<30> signature;        // 报表人
    FixedText<30> remark;           // 备注, as typed
    std::int16_t unitId = 0;        // the writing workshop, 16..19

    template <class IO>
    void fields(IO& io) {
        io(lineNo);
        io(reportDate);
        io(modelKey);
        io(plannedQty);
        io(completedQty);
        io(wip);
        io(signature);
        io(remark);
        io(unitId);
    }
};

inline constexpr int assemblyReportMaxLines = 1000;

}  // namespace records
