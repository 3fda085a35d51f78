#pragma once
// The pool of products not yet assigned to an assembly workshop.
#include <cstddef>
#include <cstdint>

#include "records/fixed_text.h"

namespace records {

// Slot n is record n of MOLVA\XTWJ\CPWJ\zzd.dat. A used slot keeps its number for good; a
// freed slot has a blank model key.
struct AssemblyPoolRecord {
    static constexpr std::size_t length = 42;
    std::int16_t slotNo = 0;
    FixedText<40> modelKey;
    template <class IO>
    void fields(IO& io) {
        io(slotNo);
        io(modelKey);
    }
};
inline constexpr const char* assemblyPoolFile = "MOLVA\\XTWJ\\CPWJ\\zzd.dat";

}  // namespace records
