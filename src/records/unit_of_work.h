#pragma once
// Records of several files written as one unit of work (a booking: its report line and the
// record it books on). The old and the new bytes of every record are saved whole in a journal,
// flushed, before the first file is touched; the records are then written in the journal's order
// and flushed, and the journal removed. A failure takes every record back to its old bytes, the
// last written first. A journal that a kill (or a take-back that failed too) left behind is
// settled at the next use, by the rule stated above settleInterruptedUnit.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/failure.h"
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

// Where a field stands in a record's stored bytes.
struct FieldBytes {
    std::size_t offset = 0;
    std::size_t width = 0;
};

// A kind of file a unit of work writes: directly in one of `folders` ("" is the current
// directory), its name matching `pattern` as the file lists match, with records of `recordLength`
// whose fields stand at `fields` (a settle judges another window's write by them). When
// `addsRecords` the file is a list of lines, and a unit adds one at its end (or makes the file) or
// in a wholly blank record, or writes over one the list holds; else it writes a record the file
// holds. `recordsFit`, when set, says whether a record's old bytes (as many as the file held) and
// new ones are ones the unit writes, e.g. lines of its own workshop; a journal entry for which it
// says no is damaged.
struct UnitFile {
    std::vector<std::string> folders;
    std::string pattern;
    std::size_t recordLength = 0;
    bool addsRecords = false;
    std::vector<FieldBytes> fields = {};
    std::function<bool(const Bytes& oldBytes, const Bytes& newBytes)> recordsFit = {};
};

// The kind of file whose records are R's: every field of R, and the bytes past its last field as
// one more.
template <class R>
UnitFile unitFile(std::vector<std::string> folders, std::string pattern, bool addsRecords,
                  std::function<bool(const Bytes& oldBytes, const Bytes& newBytes)> recordsFit = {}) {
    detail::FieldLayout layout;
    R probe{};
    probe.fields(layout);
    std::vector<FieldBytes> fields;
    std::size_t end = 0;
    for (const detail::StoredPlace& field : layout.fields()) {
        fields.push_back({field.offset, field.width});
        end = field.offset + field.width;
    }
    if (end < R::length) fields.push_back({end, R::length - end});
    return {std::move(folders), std::move(pattern), R::length, addsRecords, std::move(fields), std::move(recordsFit)};
}

// A failed unit whose take-back failed as well: its records may hold it. The journal stays, so
// the next settle decides and says what became of it.
class UnitMayStandFailure : public FileFailure {
public:
    using FileFailure::FileFailure;
};

// A journal that names a file its unit does not write, or records that do not fit that file:
// it is never used.
class DamagedJournalFailure : public FileFailure {
public:
    using FileFailure::FileFailure;
};

// Writes the records as one unit. Throws the OperationFailure that stopped it once every record
// has been taken back; when that failed as well, UnitMayStandFailure, the journal left to settle.
void writeAsOneUnit(std::string_view journalPath, const std::vector<RecordChange>& changes);

enum class InterruptedUnit {
    None,          // no journal: nothing was left unfinished
    Completed,     // every record holds the unit: it stands
    TakenBack,     // no record holds the unit any more: those that did were given their old bytes back
    Undetermined,  // the files cannot tell what became of the unit: nothing was written
};
struct SettledUnit {
    InterruptedUnit outcome = InterruptedUnit::None;
    // The files to check by hand, in the journal's order. Completed or taken back: those of the
    // records another window wrote since, which keep that write. Undetermined: every file of the
    // unit that is not known to be absent.
    std::vector<std::string> toCheck;
};
// Settles a journal left behind whose entries all name files of the kinds given.
//
// The files say what became of the unit, record by record, and nothing else does:
// - A record holding exactly its old bytes (or, for a line the unit added, the file ending where
//   the unit found it) holds nothing of the unit; one holding exactly its new bytes holds it.
// - A record holding neither was written by another window or program since. It is judged by the
//   values of the fields the unit changed in it that are still its old or its new ones: all of
//   them old, the unit never reached it; all new, it did. A changed field holding a third value
//   (the signature every window writes, or the moved figure set anew) is that window's and tells
//   nothing; none left, or a mix, tells nothing either. A record the unit wrote back unchanged is
//   that window's write alone. So another window that writes the very values the unit wrote, or
//   its old ones back, leaves the settle to say what those values say.
// - A line the unit added (past the file's end, or in a wholly blank record) is the unit's only by
//   its exact bytes; a record cut off since, or a file removed, holds nothing of the unit.
// - Where a record's own values do not tell, the order the unit writes in may: a record before one
//   that holds the unit was reached; a record after one that still holds the very old bytes the
//   unit found in it, in a record the file held whole, was not. A line missing, a file cut back or
//   removed may be another program's doing and proves nothing of the records after it. The order
//   never overrides what a record's values tell: where the records contradict it (one holding the
//   unit after one holding nothing of it), nothing can be known.
// The unit is completed where every record holds it, and taken back where one holds nothing of it
// (or a take-back was under way): each record that holds it gets its old bytes back, the last
// written first, and one another window wrote since gets back only the fields that still hold the
// unit's values. Neither is done, and nothing written, where a record's state cannot be told,
// where the records contradict the write order, and, for a take-back, where a record only the
// write order says was reached would have to be given back, or where a line the unit added would
// be cut off or hide a line written after it. The records another window wrote since keep that
// write and are named for checking.
//
// Throws DamagedJournalFailure when the journal cannot be trusted (a file of no such kind, a link,
// records that do not fit, no record at all, longer than any unit saves), FileFailure when the
// journal or a file cannot be read or written. The journal stays either way: it goes once the
// outcome has been told (forgetSettledUnit), so that a kill before that leaves it to be told at
// the next use, where the settle, run again, finds the same outcome and names the same files; a
// take-back that failed part way leaves a journal that settles so too.
SettledUnit settleInterruptedUnit(std::string_view journalPath, const std::vector<UnitFile>& files);
// Removes a settled journal, if there is one. Throws FileFailure.
void forgetSettledUnit(std::string_view journalPath);

}  // namespace records
