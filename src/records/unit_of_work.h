#pragma once
// Records of several files written as one unit of work (a booking: its report line and the
// record it books on). The old and the new bytes of every record are saved whole in a journal,
// flushed, before the first file is touched; the records are then written and flushed and the
// journal removed. A failure takes every record back to its old bytes; a journal that a kill (or
// a take-back that failed too) left behind is settled at the next use: kept when every record
// already holds its new bytes, otherwise taken back. So the files are both written or neither.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_file.h"

namespace records {

// One record to write: record n of the file at a defined path under MOLVA.
struct RecordChange {
    std::string path;
    std::size_t recordLength = 0;
    std::int64_t n = 0;
    Bytes bytes;  // the new record, recordLength bytes
};

template <class R>
RecordChange recordChange(std::string path, std::int64_t n, const R& record) {
    return RecordChange{std::move(path), R::length, n, encodeRecord(record)};
}

// Writes the records as one unit. Throws the OperationFailure that stopped it, once every record
// has been taken back (or, when that failed as well, the journal left to be taken back at the
// next settle).
void writeAsOneUnit(std::string_view journalPath, const std::vector<RecordChange>& changes);

enum class InterruptedUnit {
    None,       // no journal: nothing was left unfinished
    Completed,  // every record already held its new bytes: the unit stands
    TakenBack,  // the records were given their old bytes back
};
// Settles a journal left behind; throws FileFailure (the journal stays) when the journal or a
// file cannot be read or written.
InterruptedUnit settleInterruptedUnit(std::string_view journalPath);

}  // namespace records
