#pragma once
// One line of a production plan (order line, blank line or total line): the plan files in
// MOLVA\计划文件, the summary plan ljjh.dat and the plan backup share this layout.
#include <cstdint>

#include "records/fixed_text.h"

namespace records {

// lineKind of a total line; every other value marks an order or blank line.
inline constexpr std::int32_t totalLineKind = 132;

struct PlanLineRecord {
    static constexpr std::size_t length = 138;
    std::int16_t lineNo = 0;  // = the record number while the line exists
    FixedText<40> modelKey;   // empty on blank and total lines
    FixedText<20> orderNo;    // "合计：" on a total line
    FixedText<8> orderDate;   // "--" on a total line
    std::int32_t orderQty = 0;
    FixedText<8> deliveryDate;
    std::int32_t issuedTotal = 0;  // total line: issued from the finished-goods warehouse
    std::int32_t stock = 0;
    std::int32_t plannedQty = 0;
    std::int32_t wip = 0;
    std::int32_t receivedTotal = 0;  // total line: received into the finished-goods warehouse
    std::int32_t lineKind = 0;
    FixedText<2> spare106;
    FixedText<30> signature;

    template <class IO>
    void fields(IO& io) {
        io(lineNo);
        io(modelKey);
        io(orderNo);
        io(orderDate);
        io(orderQty);
        io(deliveryDate);
        io(issuedTotal);
        io(stock);
        io(plannedQty);
        io(wip);
        io(receivedTotal);
        io(lineKind);
        io(spare106);
        io(signature);
    }
    bool isTotalLine() const { return lineKind == totalLineKind; }
};

inline constexpr const char* planFolder = "MOLVA\\计划文件";
// The summary plan: 1000 slots, slot k taken while its lineNo is k.
inline constexpr const char* summaryPlanFile = "MOLVA\\XTWJ\\ljjh.dat";
inline constexpr int summaryPlanSlots = 1000;
// The one backup slot: a byte copy of a plan file.
inline constexpr const char* planBackupFile = "MOLVA\\bfwj\\bfjh";

}  // namespace records
