#pragma once
// Record 1 of MOLVA\XTWJ\cjhm.DAT: the code of the parts plan published last, which the unit
// windows show and stamp into the lines they rebuild.
#include "records/fixed_text.h"

namespace records {

struct PlanCodeRecord {
    static constexpr std::size_t length = 24;
    FixedText<24> planCode;  // dateKey, "-", the plan's file name
    template <class IO>
    void fields(IO& io) {
        io(planCode);
    }
};
inline constexpr const char* planCodeFile = "MOLVA\\XTWJ\\cjhm.DAT";

}  // namespace records
