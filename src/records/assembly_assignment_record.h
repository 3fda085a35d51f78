#pragma once
// Which products each assembly workshop (units 16 to 19) assembles.
#include <cstddef>
#include <cstdint>

#include "records/fixed_text.h"

namespace records {

// Slot n is record n of MOLVA\XTWJ\CPWJ\zzcj.dat. A used slot keeps its number for good; a
// freed slot has blank texts and zero numbers. Readers compare model keys trimmed.
struct AssemblyAssignmentRecord {
    static constexpr std::size_t length = 66;
    std::int16_t slotNo = 0;
    FixedText<40> modelKey;
    FixedText<20> workshopName;
    std::int16_t unitId = 0;
    std::int16_t poolSlot = 0;
    template <class IO>
    void fields(IO& io) {
        io(slotNo);
        io(modelKey);
        io(workshopName);
        io(unitId);
        io(poolSlot);
    }
};
inline constexpr const char* assemblyAssignmentsFile = "MOLVA\\XTWJ\\CPWJ\\zzcj.dat";

// The lists, the arrow commands and the assembly windows look at this many slots at most.
inline constexpr int assemblySlotLimit = 1000;

}  // namespace records
