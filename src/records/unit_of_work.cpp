#include "records/unit_of_work.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <exception>
#include <optional>
#include <sstream>

#include "records/failure.h"

namespace records {

namespace {

constexpr const char* pendingHeader = "unit of work 1";
// Written over the journal when a failed unit could not be taken back at once: it is taken
// back at the next settle whatever the files hold, as the user was told it failed.
constexpr const char* takeBackHeader = "unit of work 0";
constexpr const char* endLine = "end";
constexpr const char* journalDamaged = "记帐记录已损坏";

// A change together with what its record held before.
struct JournalEntry {
    RecordChange change;
    std::int64_t oldLength = -1;  // the file's length before; -1: there was no file
    Bytes oldBytes;               // the part of record n that the file held (shorter at its end)
};

struct Journal {
    bool takeBack = false;
    std::vector<JournalEntry> entries;
};

// A journal names files as the program does, below the current directory (a plan picked there
// is a file of the current directory itself): never a path that reaches out of it. Dots or a
// colon inside a name are part of the name, as the pickers give it.
bool isDataPath(const std::string& path) {
    if (path.find('/') != std::string::npos) return false;
    std::size_t from = 0;
    while (true) {
        const std::size_t to = std::min(path.find('\\', from), path.size());
        const std::string_view part = std::string_view(path).substr(from, to - from);
        if (part.empty() || part == "." || part == "..") return false;
        if (to == path.size()) return true;
        from = to + 1;
    }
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
    JournalEntry entry{change, -1, {}};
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

std::optional<Journal> readJournal(std::string_view journalPath) {
    const Bytes bytes = readWholeRecordFile(journalPath);
    if (bytes.empty() && fileAbsent(journalPath)) return std::nullopt;
    const auto damaged = [&] { return FileFailure(std::string(journalPath), journalDamaged); };
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    Journal journal;
    if (!std::getline(in, line) || (line != pendingHeader && line != takeBackHeader)) throw damaged();
    journal.takeBack = line == takeBackHeader;
    while (std::getline(in, line)) {
        if (line == endLine) return journal;
        std::istringstream fields(line);
        std::string tag, oldHex, newHex, path;
        JournalEntry entry;
        if (!(fields >> tag >> entry.change.recordLength >> entry.change.n >> entry.oldLength >> oldHex >> newHex) ||
            tag != "C")
            throw damaged();
        std::getline(fields >> std::ws, path);
        const auto oldBytes = fromHex(oldHex);
        const auto newBytes = fromHex(newHex);
        if (!oldBytes || !newBytes || !isDataPath(path) || entry.change.recordLength == 0 || entry.change.n < 1 ||
            newBytes->size() != entry.change.recordLength || oldBytes->size() > entry.change.recordLength ||
            entry.oldLength < -1)
            throw damaged();
        entry.change.path = path;
        entry.change.bytes = *newBytes;
        entry.oldBytes = *oldBytes;
        journal.entries.push_back(std::move(entry));
    }
    throw damaged();  // cut short
}

// Whether a record holds its old bytes again (or still: its write never reached the file).
bool holdsOldBytes(const JournalEntry& entry) {
    const RecordChange& c = entry.change;
    if (fileAbsent(c.path)) return entry.oldLength < 0;
    if (entry.oldLength < 0) return false;
    const RecordFile file(c.path, c.recordLength);
    if (file.byteLength() != entry.oldLength) return false;
    if (entry.oldBytes.empty()) return true;
    Bytes now = file.readBytes(c.n);
    now.resize(entry.oldBytes.size());
    return now == entry.oldBytes;
}

// Gives every record its old bytes back, the last written first; a file the unit made goes. Each
// record is tried, and the first failure is thrown once all were.
void takeBack(const std::vector<JournalEntry>& entries) {
    std::exception_ptr first;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        try {
            if (holdsOldBytes(*it)) continue;
            const RecordChange& c = it->change;
            if (it->oldLength < 0) {
                deleteFile(c.path);
                continue;
            }
            RecordFile file(c.path, c.recordLength);
            if (!it->oldBytes.empty()) {
                Bytes record = it->oldBytes;
                record.resize(c.recordLength, 0);
                file.writeBytes(c.n, record);
            }
            if (file.byteLength() != it->oldLength) file.truncate(it->oldLength);
            file.close();
        } catch (const OperationFailure&) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

bool holdsNewBytes(const RecordChange& c) {
    if (fileAbsent(c.path)) return false;
    const RecordFile file(c.path, c.recordLength);
    return file.recordCount() >= c.n && file.readBytes(c.n) == c.bytes;
}

// The records a take-back after a kill restores. A unit writes its records in the journal's order
// and a kill stops it: past a record that still holds its old bytes the unit wrote none, so one
// there holding neither its old nor its new bytes was written by another window since, and keeps
// that. A take-back a failure left (written from the last record back) restores them all.
std::vector<JournalEntry> reachedByTheUnit(const Journal& journal) {
    if (journal.takeBack) return journal.entries;
    std::vector<JournalEntry> reached;
    bool beforeAnOldRecord = true;
    for (const auto& entry : journal.entries) {
        const bool old = holdsOldBytes(entry);
        if (beforeAnOldRecord || old || holdsNewBytes(entry.change)) reached.push_back(entry);
        if (old) beforeAnOldRecord = false;
    }
    return reached;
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
    } catch (const OperationFailure&) {
        const bool takenBack = skipFailingStep([&] {
            takeBack(journal.entries);
            deleteFile(journalPath);
        });
        if (!takenBack)
            skipFailingStep([&] {
                journal.takeBack = true;
                saveJournal(journalPath, journal);
            });
        throw;
    }
    // Every record is on the disk, so the unit stands: a journal that cannot be removed now is
    // settled as a completed unit at the next use, never told as a failure that invites a repeat.
    skipFailingStep([&] { deleteFile(journalPath); });
}

InterruptedUnit settleInterruptedUnit(std::string_view journalPath) {
    const auto journal = readJournal(journalPath);
    if (!journal) return InterruptedUnit::None;
    bool complete = !journal->takeBack;
    for (const auto& entry : journal->entries)
        if (complete && !holdsNewBytes(entry.change)) complete = false;
    if (!complete) takeBack(reachedByTheUnit(*journal));
    deleteFile(journalPath);
    return complete ? InterruptedUnit::Completed : InterruptedUnit::TakenBack;
}

}  // namespace records
