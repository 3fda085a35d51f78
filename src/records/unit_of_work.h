#pragma once
// Records of several files written as one unit of work (a booking: its report line and the
// record it books on). The old and the new bytes of every record are saved whole in a journal,
// flushed, before the first file is touched; the records are then written in the journal's order
// and flushed, and the journal removed. A failure takes every record back to its old bytes, the
// last written first; a journal that a kill (or a take-back that failed too) left behind is
// settled at the next use: kept when every record holds the unit, otherwise taken back. So the
// files are both written or neither. A record that holds neither its old nor its new bytes was
// written by another window since: it keeps that write, and is judged by the fields the unit
// changed in it, or where those do not tell by the order the unit writes in; when nothing tells
// whether the unit reached it, or the records contradict that order, nothing is written at all.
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
// whose fields stand at `fields`. When `addsRecords` the file is a list of lines, and a unit adds
// one at its end (or makes the file) or in a wholly blank record, or writes over one the list
// holds; else it writes a record the file holds. A record another window wrote since is judged by
// the fields the unit changed in it that still hold its old or new value: all of them old, the
// unit never reached it; all new, it did. A line the unit added is the unit's only by its exact
// bytes. `recordsFit`, when set, says whether a record's old bytes (as many as the file held) and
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
    None,       // no journal: nothing was left unfinished
    Completed,  // every record holds the unit: it stands
    TakenBack,  // no record holds the unit any more: those that did were given their old bytes back
    // Another window wrote a record of the unit since, and neither the fields the unit changed
    // there nor the order it writes in tell whether the unit reached it; or the records contradict
    // that order; or taking the unit back would write over another window's write or cut off or
    // hide a line another wrote after the unit's: nothing was written.
    Undetermined,
};
struct SettledUnit {
    InterruptedUnit outcome = InterruptedUnit::None;
    // The files to check by hand, in the journal's order. Completed or taken back: those of
    // records another window wrote since, which keep that write (a record whose own figures
    // alone were taken back amid it too).
    // Undetermined: every file of the unit that is not known to be absent.
    std::vector<std::string> kept;
};
// Settles a journal left behind whose entries all name files of the kinds given. Throws
// DamagedJournalFailure when it cannot be trusted (a file of no such kind, a link, records that do
// not fit, no record at all, longer than any unit saves), FileFailure when the journal or a file cannot
// be read or written. The journal stays either way: it goes once the outcome has been told
// (forgetSettledUnit), so that a kill before that leaves it to be told at the next use, where the
// settle, run again, finds the same outcome.
SettledUnit settleInterruptedUnit(std::string_view journalPath, const std::vector<UnitFile>& files);
// Removes a settled journal, if there is one. Throws FileFailure.
void forgetSettledUnit(std::string_view journalPath);

}  // namespace records
