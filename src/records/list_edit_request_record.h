#pragma once
// Record 1 of MOLVA\XTWJ\CPWJ\LSCD2.DAT (not the plan picker's MOLVA\XTWJ\LSCD2.DAT): the list
// a window asks the list editor to open. The list code is a counted text of 1 or 2 digits, so
// the file name that follows it starts at byte 2 + n.
#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>

#include "records/fixed_text.h"
#include "records/record_file.h"

namespace records {

struct ListEditRequestRecord {
    static constexpr std::size_t length = 16;
    std::string listCode;  // the list code in decimal digits, "1" to "11"
    FixedText<12> listFile;

    template <class IO>
    void fields(IO& io) {
        std::int16_t count = 0;
        if constexpr (std::is_same_v<IO, RecordWriter>) {
            count = static_cast<std::int16_t>(std::min<std::size_t>(listCode.size(), 2));
            io(count);
            io.putText(listCode, static_cast<std::size_t>(count));
        } else {
            io(count);
            // A damaged count never moves the file name out of the record.
            listCode = io.getText(static_cast<std::size_t>(std::clamp<int>(count, 0, 2)));
        }
        io(listFile);
    }
};

inline constexpr const char* listEditRequestFile = "MOLVA\\XTWJ\\CPWJ\\LSCD2.DAT";

}  // namespace records
