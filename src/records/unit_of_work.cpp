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
// Written over the journal when a take-back stopped part way: the records it names are taken
// back at the next settle, as those after them already were.
constexpr const char* takeBackHeader = "unit of work 0";
constexpr const char* endLine = "end";
constexpr const char* journalDamaged = "记帐记录已损坏";
constexpr const char* mayStandNote = "\r\n这次写入可能已经生效，下次写入或打开窗口时核对";

// A change together with what its record held before.
struct JournalEntry {
    const UnitFile* kind = nullptr;
    RecordChange change;
    std::int64_t oldLength = -1;  // the file's length before; -1: there was no file
    Bytes oldBytes;               // the part of record n that the file held (shorter at its end)
};

struct Journal {
    bool takeBack = false;
    std::vector<JournalEntry> entries;
};

// The kind of file a path names, with its record length; null when none. The name is taken as
// the pickers give it: dots or a colon inside it are part of it.
const UnitFile* unitFileOf(const std::string& path, std::size_t recordLength, const std::vector<UnitFile>& files) {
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
        if (kind.recordLength != recordLength || !matchesPattern(name, kind.pattern)) continue;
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
    if (fileAbsent(c.path)) return entry.oldLength <= 0;
    const RecordFile file(c.path, c.recordLength);
    return c.n <= file.recordCount() + 1 && entry.oldLength <= file.byteLength();
}

std::optional<Journal> readJournal(std::string_view journalPath, const std::vector<UnitFile>& files) {
    const Bytes bytes = readWholeRecordFile(journalPath);
    if (bytes.empty() && fileAbsent(journalPath)) return std::nullopt;
    const auto damaged = [&] { return DamagedJournalFailure(std::string(journalPath), journalDamaged); };
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    Journal journal;
    if (!std::getline(in, line) || (line != pendingHeader && line != takeBackHeader)) throw damaged();
    journal.takeBack = line == takeBackHeader;
    while (std::getline(in, line)) {
        if (line == endLine) {
            // Every entry is checked before any is used, so a damaged one touches nothing.
            for (const auto& entry : journal.entries)
                if (!fitsItsFile(entry, *entry.kind)) throw damaged();
            return journal;
        }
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

// What a record holds now.
enum class Held {
    Old,           // its old bytes (or still no file)
    Made,          // the empty file the unit made, not yet written
    Gone,          // the empty file there was is gone (a window removes an empty day report): made again
    New,           // the unit's new bytes
    Other,         // neither: another window or program wrote it since, over the old bytes or the new
    OtherOverOld,  // the same, its booked figures still the old ones
};

// Whether a record another window wrote since holds the old figures the unit moves, where the
// unit moved any: then the unit never wrote it.
bool othersWriteOverOld(const JournalEntry& entry, const Bytes& record) {
    if (entry.kind == nullptr) return false;
    bool moved = false;
    for (const FieldBytes& field : entry.kind->bookedFields) {
        if (field.offset + field.width > record.size() || field.offset + field.width > entry.oldBytes.size())
            return false;
        const auto at = [&](const Bytes& bytes) {
            return std::string_view(reinterpret_cast<const char*>(bytes.data()) + field.offset, field.width);
        };
        if (at(record) != at(entry.oldBytes)) return false;
        if (at(entry.change.bytes) != at(entry.oldBytes)) moved = true;
    }
    return moved;
}

Held heldBy(const JournalEntry& entry) {
    const RecordChange& c = entry.change;
    const auto length = static_cast<std::int64_t>(c.recordLength);
    const std::int64_t end = c.n * length;
    if (fileAbsent(c.path)) return entry.oldLength < 0 ? Held::Old : entry.oldLength == 0 ? Held::Gone : Held::Other;
    const RecordFile file(c.path, c.recordLength);
    const std::int64_t now = file.byteLength();
    if (entry.oldLength < 0 && now == 0) return Held::Made;
    const Bytes record = file.readBytes(c.n);
    // A record the unit appended is the file's last; one it wrote over stays where it is, whatever
    // another window added to the file.
    if (entry.oldLength < end) {
        if (now == end && record == c.bytes) return Held::New;
        if (now == entry.oldLength && std::equal(entry.oldBytes.begin(), entry.oldBytes.end(), record.begin()))
            return Held::Old;
        return Held::Other;
    }
    if (now < end) return Held::Other;
    if (record == c.bytes) return Held::New;
    if (record == entry.oldBytes) return Held::Old;
    return othersWriteOverOld(entry, record) ? Held::OtherOverOld : Held::Other;
}

// Gives the records the unit wrote their old bytes back, the last written first; one another
// window wrote since keeps what it holds, and a file the unit made goes. Stops at the first
// failure: returns how many entries, from the first, are still to settle (0: all are).
std::size_t takeBack(const std::vector<JournalEntry>& entries, std::exception_ptr& failure) {
    for (std::size_t left = entries.size(); left > 0; --left) {
        const JournalEntry& entry = entries[left - 1];
        try {
            const Held held = heldBy(entry);
            if (held == Held::Old || held == Held::Other || held == Held::OtherOverOld) continue;
            const RecordChange& c = entry.change;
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

// After a take-back that stopped part way the journal names only what is still to settle. When
// that cannot be saved the journal as it was stays, which settles the same.
void keepOnlyTheRest(std::string_view journalPath, Journal journal, std::size_t left) {
    if (left == journal.entries.size()) return;
    journal.takeBack = true;
    journal.entries.resize(left);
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
        const std::size_t left = takeBack(journal.entries, takeBackFailure);
        if (left == 0) {
            // Taken back: a journal that cannot be removed now settles as taken back, writing nothing.
            skipFailingStep([&] { deleteFile(journalPath); });
            throw;
        }
        // The records may hold the unit: never told as simply failed, which would invite a repeat.
        keepOnlyTheRest(journalPath, journal, left);
        throw UnitMayStandFailure(failed.where(), failed.what() + std::string(mayStandNote));
    }
    // Every record is on the disk, so the unit stands: a journal that cannot be removed now is
    // settled as a completed unit at the next use, never told as a failure that invites a repeat.
    skipFailingStep([&] { deleteFile(journalPath); });
}

SettledUnit settleInterruptedUnit(std::string_view journalPath, const std::vector<UnitFile>& files) {
    const auto journal = readJournal(journalPath, files);
    if (!journal) return {};
    SettledUnit settled;
    bool complete = !journal->takeBack;
    for (const auto& entry : journal->entries) {
        const Held held = heldBy(entry);
        if (held == Held::Old || held == Held::Made || held == Held::Gone || held == Held::OtherOverOld)
            complete = false;
        if ((held == Held::Other || held == Held::OtherOverOld) &&
            std::find(settled.kept.begin(), settled.kept.end(), entry.change.path) == settled.kept.end())
            settled.kept.push_back(entry.change.path);
    }
    if (!complete) {
        std::exception_ptr failure;
        if (const std::size_t left = takeBack(journal->entries, failure); left > 0) {
            keepOnlyTheRest(journalPath, *journal, left);
            std::rethrow_exception(failure);
        }
    }
    deleteFile(journalPath);
    settled.outcome = complete ? InterruptedUnit::Completed : InterruptedUnit::TakenBack;
    return settled;
}

}  // namespace records
