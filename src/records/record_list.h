#pragma once
// The common scan of a numbered table: records 1, 2, ... until the first free one.
#include <cstdint>

#include "records/record_file.h"

namespace records {

enum class ListForm {
    Plain,    // from record 1; the first free record is handed over as the terminator
    Probing,  // as Plain, but an empty table (record 1 free) hands over nothing
};

// Calls visit(n, record, isTerminator) for records 1..bound. The first record whose leading
// number is below 1 is handed over with isTerminator = true and ends the scan; when the bound
// is reached first no terminator is handed over.
template <class R, class Visit>
void readRecordList(const RecordFile& file, std::int64_t bound, ListForm form, Visit&& visit) {
    if (form == ListForm::Probing && bound >= 1 && file.leadingNumber(1) < 1) return;
    for (std::int64_t n = 1; n <= bound; ++n) {
        const Bytes bytes = file.readBytes(n);
        const R record = decodeRecord<R>(bytes);
        // The position field, taken from the bytes already read rather than read again.
        std::int16_t number = 0;
        RecordReader position(bytes);
        position(number);
        const bool terminator = number < 1;
        visit(n, record, terminator);
        if (terminator) return;
    }
}

}  // namespace records
