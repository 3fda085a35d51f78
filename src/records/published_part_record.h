#pragma once
// One line of the published parts plan MOLVA\XTWJ\ljzjh.dat, the workshops' copy of the parts
// plan. From offset 86 on it follows the part record's layout from that record's offset 2 on;
// the slots it never fills hold zero bytes.
#include <cstdint>
#include <string>

#include "records/fixed_text.h"

namespace records {

// A text field that holds zero bytes, as a slot that is never filled does.
template <std::size_t N>
FixedText<N> zeroFilledText() {
    return FixedText<N>::fromStored(std::string(N, '\0'));
}

struct PublishedPartRecord {
    static constexpr std::size_t length = 428;
    std::int16_t lineNo = 0;  // = the record number; below 1 ends the plan
    FixedText<24> planCode;
    FixedText<60> modelKey;  // " 借 " and the lending product for a borrowed part
    FixedText<20> name;
    std::int32_t partNo = 0;  // the part's record number in its product's part file
    FixedText<8> spare110 = zeroFilledText<8>();
    float spare118 = 0;
    FixedText<12> spare122 = zeroFilledText<12>();
    FixedText<8> spare134 = zeroFilledText<8>();
    FixedText<8> spare142 = zeroFilledText<8>();
    float spare150 = 0;
    FixedText<8> spare154 = zeroFilledText<8>();
    FixedText<8> spare162 = zeroFilledText<8>();
    FixedText<8> spare170 = zeroFilledText<8>();
    std::int32_t plannedQty = 0;
    std::int32_t requiredQty = 0;
    std::int32_t stock = 0;
    std::int32_t wip = 0;
    std::int32_t blankStock = 0;
    std::int32_t purchasedStock = 0;
    std::int32_t plannedPurchase = 0;
    FixedText<8> arrivalDate = zeroFilledText<8>();
    std::int32_t completedQty = 0;
    std::int32_t scheduledQty = 0;
    FixedText<80> spare222 = zeroFilledText<80>();
    std::int16_t spare302 = 0;
    FixedText<80> routePath;  // MOLVA\XTWJ\CJWJ\ and the part's route file
    float scrapQty = 0;
    float defectiveQty = 0;
    std::int32_t spare392 = 0;
    FixedText<2> spare396;  // the first two characters of scheduledQty as text; read by nobody
    FixedText<30> signature = zeroFilledText<30>();

    template <class IO>
    void fields(IO& io) {
        io(lineNo);
        io(planCode);
        io(modelKey);
        io(name);
        io(partNo);
        io(spare110);
        io(spare118);
        io(spare122);
        io(spare134);
        io(spare142);
        io(spare150);
        io(spare154);
        io(spare162);
        io(spare170);
        io(plannedQty);
        io(requiredQty);
        io(stock);
        io(wip);
        io(blankStock);
        io(purchasedStock);
        io(plannedPurchase);
        io(arrivalDate);
        io(completedQty);
        io(scheduledQty);
        io(spare222);
        io(spare302);
        io(routePath);
        io(scrapQty);
        io(defectiveQty);
        io(spare392);
        io(spare396);
        io(signature);
    }
};
inline constexpr const char* publishedPartsPlanFile = "MOLVA\\XTWJ\\ljzjh.dat";
// The folder that a published line's route path begins with.
inline constexpr const char* publishedRouteFolder = "MOLVA\\XTWJ\\CJWJ\\";

}  // namespace records
