#pragma once
// One released assembly order line: record n of MOLVA\XTWJ\czjh.DAT is line n. The file holds the
// lines of the last release only; the assembly workshops read it.
#include <cstdint>

#include "records/fixed_text.h"

namespace records {

struct AssemblyOrderRecord {
    static constexpr std::size_t length = 70;
    std::int16_t lineNo = 0;   // = the record number; below 1 ends the orders
    FixedText<8> releaseDate;  // YYYYMMDD of the release day
    FixedText<16> planName;    // the file name of the plan the orders come from
    FixedText<40> modelKey;
    std::int32_t qty = 0;

    template <class IO>
    void fields(IO& io) {
        io(lineNo);
        io(releaseDate);
        io(planName);
        io(modelKey);
        io(qty);
    }
};

inline constexpr const char* assemblyOrderFile = "MOLVA\\XTWJ\\czjh.DAT";
// At most this many lines are released.
inline constexpr int maxAssemblyOrders = 1000;

}  // namespace records
