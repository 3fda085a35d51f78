#pragma once
// Record 1 of MOLVA\XTWJ\bjm.DAT: the name of the plan that was summarised last.
#include <cstdint>

#include "records/fixed_text.h"

namespace records {

struct SummarySourceRecord {
    static constexpr std::size_t length = 16;
    FixedText<14> planName;  // the last fourteen characters of the plan's path
    std::int16_t spare14 = 1;
    template <class IO>
    void fields(IO& io) {
        io(planName);
        io(spare14);
    }
};
inline constexpr const char* summarySourceFile = "MOLVA\\XTWJ\\bjm.DAT";

}  // namespace records
