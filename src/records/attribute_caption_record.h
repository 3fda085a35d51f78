#pragma once
// Records 1 and 2 of MOLVA\XTWJ\ncnw\m.DAT: the captions of the two user-named numeric part
// attributes (PartRecord.attribute1 and attribute2).
#include "records/fixed_text.h"

namespace records {

struct AttributeCaptionRecord {
    static constexpr std::size_t length = 12;
    FixedText<12> caption;
    template <class IO>
    void fields(IO& io) {
        io(caption);
    }
};

inline constexpr const char* attributeCaptionFile = "MOLVA\\XTWJ\\ncnw\\m.DAT";

}  // namespace records
