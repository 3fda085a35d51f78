#pragma once
// Record 1 of MOLVA\XTWJ\ljbs1.DAT: whether a parts plan has been made. Written at the end of
// every explosion and never cleared.
#include <cstdint>

#include "records/fixed_text.h"

namespace records {

struct PartsPlanMadeRecord {
    static constexpr std::size_t length = 6;
    FixedText<4> madeFlag;  // "1" once a parts plan exists
    std::int16_t spare4 = 0;
    template <class IO>
    void fields(IO& io) {
        io(madeFlag);
        io(spare4);
    }
};
inline constexpr const char* partsPlanMadeFile = "MOLVA\\XTWJ\\ljbs1.DAT";

}  // namespace records
