#pragma once
// The common scan of a numbered table: records 1, 2, ... until the first free one.
#include <algorithm>
#include <cstdint>

#include "records/record_file.h"

namespace records {

enum class ListForm {
    Plain,    // from record 1; the first free record is handed over as the terminator
    Probing,  // as Plain, but an empty table (record 1 free) hands over nothing
};

// Calls visit(n, record, isTerminator) for records 1..bound. The first record whose leading
// number is below 1 is handed over with isTerminator = true and ends the scan; when the bound
// is reached first no terminator is handed over. The file is read in large blocks, and the record
// handed over is decoded afresh for each visit: copy it to keep it.
template <class R, class Visit>
void readRecordList(const RecordFile& file, std::int64_t bound, ListForm form, Visit&& visit) {
    if (bound < 1) return;
    if (form == ListForm::Probing && file.leadingNumber(1) < 1) return;
    const auto length = static_cast<std::int64_t>(file.recordLength());
    const std::int64_t block = std::max<std::int64_t>(1, (256 * 1024) / length);
    R record{};
    for (std::int64_t next = 1; next <= bound;) {
        // Beyond the records on disk only the zero record that ends the table is read.
        const std::int64_t count = std::min({block, bound - next + 1, file.recordCount() + 1 - next + 1});
        const Bytes bytes = file.readRecords(next, std::max<std::int64_t>(count, 1));
        const std::uint64_t writes = file.writeCount();
        const std::int64_t first = next;
        for (std::int64_t i = 0; i < std::max<std::int64_t>(count, 1); ++i) {
            const std::uint8_t* at = bytes.data() + i * length;
            decodeRecordInto(record, at, static_cast<std::size_t>(length));
            // The position field, taken from the bytes already read.
            const auto number = static_cast<std::int16_t>(at[0] | (length > 1 ? at[1] << 8 : 0));
            const bool terminator = number < 1;
            visit(first + i, static_cast<const R&>(record), terminator);
            if (terminator) return;
            next = first + i + 1;
            // A record written by the visitor is read as it now is.
            if (file.writeCount() != writes) break;
        }
    }
}

}  // namespace records
