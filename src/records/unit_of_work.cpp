#include "records/unit_of_work.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <exception>
#include <optional>
#include <sstream>

#include "records/data_path.h"

namespace records {

namespace {

constexpr const char* pendingHeader = "unit of work 1";
// Written over the journal when a take-back stopped part way: the records its entries name are
// taken back at the next settle, as those after them already were.
constexpr const char* takeBackHeader = "unit of work 0";
constexpr const char* endLine = "end";
constexpr const char* journalDamaged = "记帐记录已损坏";
constexpr const char* mayStandNote = "\r\n这次写入可能已经生效，下次写入或打开窗口时核对";

// A change together with what its record held before.
struct JournalEntry {
    const UnitFile* kind = nullptr;  // null in the unit being written, which judges no other window's write
    RecordChange change;
    std::int64_t oldLength = -1;  // the file's length before; -1: there was no file
    Bytes oldBytes;               // the part of record n that the file held (shorter at its end)
};

// A record a take-back that stopped part way had settled already: its file, and whether that
// settle named it for checking (another window had written it).
struct SettledEntry {
    std::string path;
    bool named = false;
};

struct Journal {
    bool takeBack = false;
    std::vector<JournalEntry> entries;
    std::vector<SettledEntry> settled;  // after the entries in the unit's order; only when takeBack
};

// The kind of file a path names, with its record length (any, when none is given); null when
// none. The name is taken as the pickers give it: dots or a colon inside it are part of it.
const UnitFile* unitFileOf(const std::string& path, std::optional<std::size_t> recordLength,
                           const std::vector<UnitFile>& files) {
    const std::size_t cut = path.rfind('\\');
    const std::string_view folder =
        cut == std::string::npos ? std::string_view() : std::string_view(path).substr(0, cut);
    const std::string_view name =
        cut == std::string::npos ? std::string_view(path) : std::string_view(path).substr(cut + 1);
    if (name.empty() || name == "." || name == ".." || path.find('/') != std::string::npos) return nullptr;
    // A control character is no part of a name the bookings write; a NUL would end the name the
    // file layer opens before the part the pattern was matched on.
    if (std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return nullptr;
    for (const UnitFile& kind : files) {
        if ((recordLength && kind.recordLength != *recordLength) || !matchesPattern(name, kind.pattern)) continue;
        for (const std::string& allowed : kind.folders)
            if (equalsIgnoringCase(folder, allowed)) return &kind;
    }
    return nullptr;
}

std::string hex(const Bytes& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    if (bytes.empty()) return "-";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::optional<Bytes> fromHex(const std::string& text) {
    if (text == "-") return Bytes{};
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, value, 16);
        if (error != std::errc() || end != text.data() + 2 * i + 2) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(value);
    }
    return bytes;
}

JournalEntry entryBefore(const RecordChange& change) {
    JournalEntry entry{nullptr, change, -1, {}};
    if (fileAbsent(change.path)) return entry;
    const RecordFile file(change.path, change.recordLength);
    entry.oldLength = file.byteLength();
    const auto length = static_cast<std::int64_t>(change.recordLength);
    const std::int64_t at = (change.n - 1) * length;
    if (at < entry.oldLength) {
        entry.oldBytes = file.readBytes(change.n);
        entry.oldBytes.resize(static_cast<std::size_t>(std::min(length, entry.oldLength - at)));
    }
    return entry;
}

void saveJournal(std::string_view journalPath, const Journal& journal) {
    std::string text = std::string(journal.takeBack ? takeBackHeader : pendingHeader) + "\n";
    for (const auto& entry : journal.entries) {
        const RecordChange& c = entry.change;
        text += "C " + std::to_string(c.recordLength) + " " + std::to_string(c.n) + " " +
                std::to_string(entry.oldLength) + " " + hex(entry.oldBytes) + " " + hex(c.bytes) + " " + c.path + "\n";
    }
    for (const auto& entry : journal.settled)
        text += std::string("D ") + (entry.named ? "1 " : "0 ") + entry.path + "\n";
    text += std::string(endLine) + "\n";
    writeWholeFile(journalPath, std::string_view(text));
}

// Whether an entry is one its unit could have written: record n at most one past the end of the
// file as it was and as it is (within it, for a file the unit adds no record to), the bytes kept
// of it as long as that file held, and an old length the file still has (a take-back only ever
// cuts the record the unit added), and records the unit itself writes.
bool fitsItsFile(const JournalEntry& entry, const UnitFile& kind) {
    const RecordChange& c = entry.change;
    if (kind.recordsFit && !kind.recordsFit(entry.oldBytes, c.bytes)) return false;
    const auto length = static_cast<std::int64_t>(c.recordLength);
    if (c.n < 1 || c.n > INT32_MAX || entry.oldLength < -1) return false;
    if (!kind.addsRecords && entry.oldLength < c.n * length) return false;
    if (entry.oldLength < 0) {
        if (c.n != 1 || !entry.oldBytes.empty()) return false;
    } else {
        const std::int64_t at = (c.n - 1) * length;
        if (at > entry.oldLength) return false;
        if (static_cast<std::int64_t>(entry.oldBytes.size()) != std::min(length, entry.oldLength - at)) return false;
    }
    // A link, wherever it lies, could lead the settle's writes anywhere: the bookings write none.
    if (leadsThroughLink(c.path)) return false;
    if (fileAbsent(c.path)) return entry.oldLength <= 0;
    const RecordFile file(c.path, c.recordLength);
    return c.n <= file.recordCount() + 1 && entry.oldLength <= file.byteLength();
}

// The longest journal a unit over these files can save: the bookings write one record of each
// kind of file, so it bounds one entry a kind, each with its numbers, the old and new bytes in hex
// and a path as long as a path can be.
std::int64_t longestJournal(const std::vector<UnitFile>& files) {
    constexpr std::int64_t line = 128, longestPath = 4096;
    std::int64_t longest = 2 * line;
    for (const UnitFile& kind : files) longest += line + longestPath + 4 * static_cast<std::int64_t>(kind.recordLength);
    return longest;
}

std::optional<Journal> readJournal(std::string_view journalPath, const std::vector<UnitFile>& files) {
    const auto damaged = [&] { return DamagedJournalFailure(std::string(journalPath), journalDamaged); };
    // A journal longer than any unit saves is not read whole to find that out.
    const std::int64_t longest = longestJournal(files);
    const auto bytes = readFileStart(journalPath, longest + 1);
    if (!bytes) return std::nullopt;
    if (static_cast<std::int64_t>(bytes->size()) > longest) throw damaged();
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    Journal journal;
    if (!std::getline(in, line) || (line != pendingHeader && line != takeBackHeader)) throw damaged();
    journal.takeBack = line == takeBackHeader;
    while (std::getline(in, line)) {
        if (line == endLine) {
            // A unit writes at least one record; every entry is checked before any is used, so a
            // damaged one touches nothing.
            if (journal.entries.empty()) throw damaged();
            for (const auto& entry : journal.entries)
                if (!fitsItsFile(entry, *entry.kind)) throw damaged();
            return journal;
        }
        // The records a take-back that stopped part way had settled follow the entries.
        if (line.starts_with("D ")) {
            const std::string path = line.size() > 4 ? line.substr(4) : std::string();
            if (!journal.takeBack || line.size() <= 4 || (line[2] != '0' && line[2] != '1') || line[3] != ' ' ||
                unitFileOf(path, std::nullopt, files) == nullptr || leadsThroughLink(path))
                throw damaged();
            journal.settled.push_back({path, line[2] == '1'});
            continue;
        }
        if (!journal.settled.empty()) throw damaged();
        std::istringstream fields(line);
        std::string tag, oldHex, newHex, path;
        JournalEntry entry;
        if (!(fields >> tag >> entry.change.recordLength >> entry.change.n >> entry.oldLength >> oldHex >> newHex) ||
            tag != "C")
            throw damaged();
        std::getline(fields >> std::ws, path);
        const auto oldBytes = fromHex(oldHex);
        const auto newBytes = fromHex(newHex);
        const UnitFile* kind = unitFileOf(path, entry.change.recordLength, files);
        if (!oldBytes || !newBytes || kind == nullptr || newBytes->size() != entry.change.recordLength) throw damaged();
        entry.kind = kind;
        entry.change.path = path;
        entry.change.bytes = *newBytes;
        entry.oldBytes = *oldBytes;
        journal.entries.push_back(std::move(entry));
    }
    throw damaged();  // cut short
}

// What a record holds now (the rule above settleInterruptedUnit).
enum class Held {
    Old,   // its old bytes, or the file ends where the unit found it (or there is still no file)
    Made,  // the empty file the unit made, not yet written
    Gone,  // the empty file there was is gone (a window removes an empty day report): made again
    New,   // the unit's new bytes
    // The unit's new bytes in a line it added, with bytes after it that another window or program
    // wrote since (or, in the file, a line after it): taking the line back would cut those off or
    // hide them behind a free line.
    NewBeforeMore,
    // Another window or program wrote the record, cut it off or removed its file since:
    OtherOverOld,        // the values of the fields the unit changed say not reached, or the record is not there
    OtherOverNew,        // those values say the unit reached it
    OtherOverUnchanged,  // the unit wrote it back unchanged: that window's write alone
    ReachedByTheOrder,   // its values do not tell, but the order the unit writes in says it was reached
    Unknown,             // nothing tells whether the unit reached it
};

bool holdsTheUnit(Held h) { return h == Held::New || h == Held::NewBeforeMore || h == Held::OtherOverNew; }
bool holdsNothingOfTheUnit(Held h) {
    return h == Held::Old || h == Held::Made || h == Held::Gone || h == Held::OtherOverOld;
}
// Written by another window or program since: it keeps that write, and its file is named.
bool writtenSince(Held h) {
    return h == Held::OtherOverOld || h == Held::OtherOverNew || h == Held::OtherOverUnchanged ||
           h == Held::ReachedByTheOrder || h == Held::Unknown;
}

std::string_view fieldIn(const Bytes& bytes, const FieldBytes& field) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()) + field.offset, field.width);
}

// The fields of the record whose bytes the unit changed, whatever the field.
std::vector<FieldBytes> changedFields(const JournalEntry& entry) {
    const std::vector<FieldBytes> whole{{0, entry.change.recordLength}};
    const std::vector<FieldBytes>& fields =
        entry.kind == nullptr || entry.kind->fields.empty() ? whole : entry.kind->fields;
    std::vector<FieldBytes> changed;
    for (const FieldBytes& field : fields) {
        const std::size_t end = field.offset + field.width;
        if (end > entry.oldBytes.size() || end > entry.change.bytes.size()) continue;
        if (fieldIn(entry.oldBytes, field) != fieldIn(entry.change.bytes, field)) changed.push_back(field);
    }
    return changed;
}

// Whether the unit added the record: a line put where the file held none, past its end or in a
// wholly blank record. Another line in that place and the unit's line rewritten since share the
// same number and day, so only the unit's exact bytes tell.
bool addedByTheUnit(const JournalEntry& entry) {
    return entry.kind != nullptr && entry.kind->addsRecords &&
           (entry.oldBytes.size() < entry.change.recordLength || isBlankRecord(entry.oldBytes));
}

// A record another window wrote since, by the values of the fields the unit changed (the rule
// above settleInterruptedUnit).
Held judgedByChangedFields(const JournalEntry& entry, const Bytes& record) {
    const std::vector<FieldBytes> changed = changedFields(entry);
    if (changed.empty()) return Held::OtherOverUnchanged;
    bool anyOld = false, anyNew = false;
    for (const FieldBytes& field : changed) {
        if (fieldIn(record, field) == fieldIn(entry.oldBytes, field)) anyOld = true;
        else if (fieldIn(record, field) == fieldIn(entry.change.bytes, field)) anyNew = true;
    }
    if (anyOld == anyNew) return Held::Unknown;
    return anyOld ? Held::OtherOverOld : Held::OtherOverNew;
}

// What a record of the unit holds now (the rule above settleInterruptedUnit).
Held heldBy(const JournalEntry& entry) {
    const RecordChange& c = entry.change;
    const auto length = static_cast<std::int64_t>(c.recordLength);
    const std::int64_t end = c.n * length;
    if (fileAbsent(c.path))
        return entry.oldLength < 0 ? Held::Old : entry.oldLength == 0 ? Held::Gone : Held::OtherOverOld;
    const RecordFile file(c.path, c.recordLength);
    const std::int64_t now = file.byteLength();
    if (entry.oldLength < 0 && now == 0) return Held::Made;
    const Bytes record = file.readBytes(c.n);
    if (now < end) {
        // The record is not there whole: the file ends where the unit found it, or it was cut since.
        const bool asFound =
            now == entry.oldLength && std::equal(entry.oldBytes.begin(), entry.oldBytes.end(), record.begin());
        return asFound ? Held::Old : Held::OtherOverOld;
    }
    if (record == c.bytes) {
        if (!addedByTheUnit(entry)) return Held::New;
        // Past the end of the file as the unit found it, whatever follows was written since; in
        // the file, a line after it would be hidden by a free line in its place.
        const bool more = entry.oldLength < end ? now > end : now > end && !isBlankRecord(file.readBytes(c.n + 1));
        return more ? Held::NewBeforeMore : Held::New;
    }
    if (entry.oldBytes.size() == c.recordLength && record == entry.oldBytes) return Held::Old;
    if (addedByTheUnit(entry)) return Held::Unknown;
    return judgedByChangedFields(entry, record);
}

// Decides by the order the unit writes in the records whose values do not tell (the rule above
// settleInterruptedUnit). The unit writes its records in the journal's order, and a take-back
// gives them back the last first: a record that holds the unit means that every earlier one got
// it, and a record that still holds the very bytes the unit found means that no later one did.
// False when the records contradict that order (a record holding the unit after one holding
// nothing of it): then nothing can be known.
bool judgedByTheWriteOrder(const std::vector<JournalEntry>& entries, std::vector<Held>& held) {
    const auto position = [&](auto found) { return static_cast<std::size_t>(found - held.begin()); };
    const std::size_t firstWithout = position(std::find_if(held.begin(), held.end(), holdsNothingOfTheUnit));
    const std::size_t pastLastWith =
        static_cast<std::size_t>(held.rend() - std::find_if(held.rbegin(), held.rend(), holdsTheUnit));
    if (pastLastWith > firstWithout) return false;
    // A line missing, a file cut back or removed may be another program's doing: only a record
    // the file held whole, and holds as it was, shows the unit stopped before the records after it.
    std::size_t firstAsFound = held.size();
    for (std::size_t i = 0; i < held.size() && firstAsFound == held.size(); ++i)
        if (held[i] == Held::Old && !addedByTheUnit(entries[i])) firstAsFound = i;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (held[i] != Held::Unknown) continue;
        if (i + 1 < pastLastWith) held[i] = Held::ReachedByTheOrder;
        else if (i > firstAsFound) held[i] = Held::OtherOverOld;
    }
    return true;
}

// Gives the records the unit wrote their old bytes back, the last written first, and a file the
// unit made goes. A record another window wrote since keeps that write: where the unit reached it
// before, only the fields the unit changed that still hold its values get their old bytes back.
// What each record holds is as `judged` says when given (a settle's verdict, which leaves no
// record that cannot be given back), else as it is read record by record, so that a record that
// cannot be read stops the take-back there with the later ones given back. Stops at the first
// failure, which `failure` then holds: returns how many entries, from the first, are still to
// settle (0: all are).
std::size_t takeBack(const std::vector<JournalEntry>& entries, const std::vector<Held>* judged,
                     std::exception_ptr& failure) {
    for (std::size_t left = entries.size(); left > 0; --left) {
        const JournalEntry& entry = entries[left - 1];
        try {
            const Held held = judged ? (*judged)[left - 1] : heldBy(entry);
            if (!holdsTheUnit(held) && held != Held::Made && held != Held::Gone) continue;
            const RecordChange& c = entry.change;
            if (held == Held::OtherOverNew) {
                RecordFile file(c.path, c.recordLength);
                Bytes record = file.readBytes(c.n);
                for (const FieldBytes& field : changedFields(entry))
                    if (fieldIn(record, field) == fieldIn(c.bytes, field))
                        std::copy_n(entry.oldBytes.begin() + static_cast<std::ptrdiff_t>(field.offset), field.width,
                                    record.begin() + static_cast<std::ptrdiff_t>(field.offset));
                file.writeBytes(c.n, record);
                file.close();
                continue;
            }
            if (entry.oldLength < 0) {
                deleteFile(c.path);
                continue;
            }
            RecordFile file(c.path, c.recordLength);
            if (!entry.oldBytes.empty()) {
                Bytes record = entry.oldBytes;
                record.resize(c.recordLength, 0);
                file.writeBytes(c.n, record);
            }
            if (entry.oldLength < c.n * static_cast<std::int64_t>(c.recordLength)) file.truncate(entry.oldLength);
            file.close();
        } catch (const OperationFailure&) {
            failure = std::current_exception();
            return left;
        }
    }
    return 0;
}

// After a take-back that stopped part way the journal's entries are only those still to settle;
// the records settled already follow them by their files, each marked with whether it is to be
// named (another window wrote it, as `held` says where a settle judged it), so that the next
// settle tells what this one would have told. When that cannot be saved the journal as it was
// stays, which settles the same.
void keepOnlyTheRest(std::string_view journalPath, Journal journal, std::size_t left, const std::vector<Held>* held) {
    if (left == journal.entries.size()) return;
    std::vector<SettledEntry> settled;
    for (std::size_t i = left; i < journal.entries.size(); ++i)
        settled.push_back({journal.entries[i].change.path, held != nullptr && writtenSince((*held)[i])});
    settled.insert(settled.end(), journal.settled.begin(), journal.settled.end());
    journal.takeBack = true;
    journal.entries.resize(left);
    journal.settled = std::move(settled);
    skipFailingStep([&] { saveJournal(journalPath, journal); });
}

}  // namespace

void writeAsOneUnit(std::string_view journalPath, const std::vector<RecordChange>& changes) {
    Journal journal;
    for (const auto& change : changes) journal.entries.push_back(entryBefore(change));
    try {
        saveJournal(journalPath, journal);
    } catch (const OperationFailure&) {
        // A journal in place whose save still failed (its folder's flush) stands for nothing yet.
        skipFailingStep([&] {
            if (!fileAbsent(journalPath)) deleteFile(journalPath);
        });
        throw;
    }
    try {
        std::deque<RecordFile> open;
        std::vector<RecordFile*> written;
        for (const auto& change : changes) {
            auto& file = open.emplace_back(change.path, change.recordLength);
            written.push_back(&file);
            file.writeBytes(change.n, change.bytes);
        }
        closeAll(written);
    } catch (const OperationFailure& failed) {
        std::exception_ptr takeBackFailure;
        const std::size_t left = takeBack(journal.entries, nullptr, takeBackFailure);
        if (left == 0) {
            // Taken back: a journal that cannot be removed now settles as taken back, writing nothing.
            skipFailingStep([&] { deleteFile(journalPath); });
            throw;
        }
        // The records may hold the unit: never told as simply failed, which would invite a repeat.
        keepOnlyTheRest(journalPath, journal, left, nullptr);
        throw UnitMayStandFailure(failed.where(), failed.what() + std::string(mayStandNote));
    }
    // Every record is on the disk, so the unit stands: a journal that cannot be removed now is
    // settled as a completed unit at the next use, never told as a failure that invites a repeat.
    skipFailingStep([&] { deleteFile(journalPath); });
}

SettledUnit settleInterruptedUnit(std::string_view journalPath, const std::vector<UnitFile>& files) {
    const auto journal = readJournal(journalPath, files);
    if (!journal) return {};
    std::vector<Held> held;
    for (const auto& entry : journal->entries) held.push_back(heldBy(entry));
    const bool ordered = judgedByTheWriteOrder(journal->entries, held);
    const auto any = [&](std::initializer_list<Held> kinds) {
        return std::any_of(held.begin(), held.end(),
                           [&](Held h) { return std::find(kinds.begin(), kinds.end(), h) != kinds.end(); });
    };
    const bool complete = !journal->takeBack && std::none_of(held.begin(), held.end(), holdsNothingOfTheUnit);
    const bool aRecordCannotBeTold = any({Held::Unknown});
    // A take-back would give back a record only the write order says was reached, or cut off or
    // hide a line written after the unit's.
    const bool takeBackWouldOverreach = !complete && any({Held::ReachedByTheOrder, Held::NewBeforeMore});
    SettledUnit settled;
    const auto name = [&](const std::string& path) {
        if (std::find(settled.toCheck.begin(), settled.toCheck.end(), path) == settled.toCheck.end())
            settled.toCheck.push_back(path);
    };
    if (!ordered || aRecordCannotBeTold || takeBackWouldOverreach) {
        for (const auto& entry : journal->entries)
            if (!fileAbsent(entry.change.path)) name(entry.change.path);
        for (const auto& entry : journal->settled)
            if (!fileAbsent(entry.path)) name(entry.path);
        settled.outcome = InterruptedUnit::Undetermined;
        return settled;
    }
    for (std::size_t i = 0; i < held.size(); ++i)
        if (writtenSince(held[i])) name(journal->entries[i].change.path);
    for (const auto& entry : journal->settled)
        if (entry.named) name(entry.path);
    if (!complete) {
        std::exception_ptr failure;
        if (const std::size_t left = takeBack(journal->entries, &held, failure); left > 0) {
            keepOnlyTheRest(journalPath, *journal, left, &held);
            std::rethrow_exception(failure);
        }
    }
    settled.outcome = complete ? InterruptedUnit::Completed : InterruptedUnit::TakenBack;
    return settled;
}

void forgetSettledUnit(std::string_view journalPath) {
    if (!fileAbsent(journalPath)) deleteFile(journalPath);
}

}  // namespace records
