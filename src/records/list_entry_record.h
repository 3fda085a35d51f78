#pragma once
// Lookup lists in MOLVA\XTWJ\CPWJ (part names, materials, categories, ...): one ListEntryRecord
// per entry; an entryNo below 1 is a free record and ends the list.
#include <cstdint>

#include "records/fixed_text.h"

namespace records {

struct ListEntryRecord {
    static constexpr std::size_t length = 22;
    std::int16_t entryNo = 0;
    FixedText<20> value;
    template <class IO>
    void fields(IO& io) {
        io(entryNo);
        io(value);
    }
};

inline constexpr const char* listFolder = "MOLVA\\XTWJ\\CPWJ";
// Entry numbers are 16-bit: a list holds at most this many entries.
inline constexpr int maxListEntries = 32767;

}  // namespace records
