#include "planning/explosion_journal.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <sstream>

#include "records/failure.h"
#include "records/part_record.h"
#include "records/parts_plan_made_record.h"
#include "records/record_file.h"

namespace planning {

namespace {

constexpr const char* pendingHeader = "ljbs1 journal 1";
constexpr const char* incompleteHeader = "ljbs1 journal 0";
constexpr const char* endLine = "end";

// Only part files and working copies are ever named in a journal.
bool isPartFilePath(const std::string& path) {
    return (path.starts_with("MOLVA\\XTWJ\\ljk\\") || path.starts_with("MOLVA\\XTWJ\\ljkb\\")) &&
           path.find("..") == std::string::npos && path.find('/') == std::string::npos;
}

struct Journal {
    bool present = false;
    bool pending = false;  // holds figures to replay
    std::vector<FileFigures> files;
};

// A journal that cannot be understood replays nothing: the plan is incomplete.
Journal readJournal() {
    Journal journal;
    const records::Bytes bytes = records::readWholeRecordFile(explosionJournalFile);
    if (bytes.empty() && records::fileAbsent(explosionJournalFile)) return journal;
    journal.present = true;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    if (!std::getline(in, line) || line != pendingHeader) return journal;
    std::vector<FileFigures> files;
    // Files named one after the other share the figures that follow them.
    std::size_t group = 0;
    auto closeGroup = [&] {
        for (std::size_t i = group; i + 1 < files.size(); ++i) files[i].parts = files.back().parts;
        group = files.size();
    };
    while (std::getline(in, line)) {
        if (line == endLine) {
            closeGroup();
            journal.pending = true;
            journal.files = std::move(files);
            return journal;
        }
        if (line.starts_with("F ")) {
            const std::string path = line.substr(2);
            if (!isPartFilePath(path)) return journal;
            if (!files.empty() && !files.back().parts.empty()) closeGroup();
            files.push_back({path, {}});
            continue;
        }
        std::istringstream figures(line);
        PartFigures part;
        if (files.empty() || !(figures >> part.partNo >> part.planned >> part.required) || part.partNo < 1)
            return journal;
        files.back().parts.push_back(part);
    }
    return journal;  // cut short
}

// A 32-bit figure as a record stores it, little-endian.
void storeFigure(std::uint8_t* at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void notePartsPlanMade() {
    // The rest of a longer file stays as it was.
    records::Bytes bytes = records::readWholeRecordFile(records::partsPlanMadeFile);
    records::PartsPlanMadeRecord made;
    made.madeFlag = "1";
    const records::Bytes record = records::encodeRecord(made);
    if (bytes.size() < record.size()) bytes.resize(record.size(), 0);
    std::copy(record.begin(), record.end(), bytes.begin());
    records::writeWholeFile(records::partsPlanMadeFile, bytes);
}

}  // namespace

void writeExplosionJournal(const std::vector<FileFigures>& files) {
    std::string text = std::string(pendingHeader) + "\n";
    auto number = [&](std::int32_t value, char after) {
        char digits[16];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        text += after;
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        text += "F " + files[i].path + "\n";
        // Files of the same figures one after the other (a working copy and its part file) are
        // named together before the figures they share.
        if (i + 1 < files.size() && !files[i].parts.empty() && files[i + 1].parts == files[i].parts) continue;
        for (const auto& part : files[i].parts) {
            number(part.partNo, ' ');
            number(part.planned, ' ');
            number(part.required, '\n');
        }
    }
    text += std::string(endLine) + "\n";
    records::writeWholeFile(explosionJournalFile, std::string_view(text));
}

void markPartsPlanIncomplete() {
    records::writeWholeFile(explosionJournalFile, std::string_view(std::string(incompleteHeader) + "\n"));
}

namespace {
// Puts the figures into one file that exists, in one write from its first changed record to its
// last; the file is left open in `open` for its flush.
void patchFigures(const FileFigures& file, std::deque<records::RecordFile>& open, records::Bytes& bytes) {
    constexpr auto length = static_cast<std::int64_t>(records::PartRecord::length);
    if (file.parts.empty()) return;
    // A file that does not exist is left alone (a lender outside the summary plan has no
    // working copy); one that cannot be read is a failure.
    if (records::fileAbsent(file.path)) return;
    auto& target = open.emplace_back(file.path, records::PartRecord::length);
    const std::int64_t count = target.byteLength() / length;
    if (count == 0) return;
    bytes = target.readRecords(1, count);
    std::int64_t first = count + 1, last = 0;
    for (const auto& figures : file.parts) {
        if (figures.partNo > count) continue;
        std::uint8_t* part = bytes.data() + (figures.partNo - 1) * length;
        // A record that holds no part there is not one of the run's.
        if (static_cast<std::int16_t>(part[0] | (part[1] << 8)) < 1) continue;
        // Only the two figures change: they are put into the record's stored bytes.
        storeFigure(part + records::storedFieldOffset<&records::PartRecord::plannedQty>(), figures.planned);
        storeFigure(part + records::storedFieldOffset<&records::PartRecord::requiredQty>(), figures.required);
        first = std::min<std::int64_t>(first, figures.partNo);
        last = std::max<std::int64_t>(last, figures.partNo);
    }
    if (last < first) return;
    target.writeBytes(first, records::Bytes(bytes.begin() + (first - 1) * length, bytes.begin() + last * length));
}

bool isWorkingCopy(const FileFigures& file) {
    return file.path.starts_with(std::string(records::workingPartFolder) + "\\");
}
}  // namespace

void applyExplosionFigures(const std::vector<FileFigures>& files) {
    records::Bytes bytes;
    // The part files first, flushed together. The working copies are made again from the part
    // files at every opening of the department, after a cut-short run is completed: they are
    // written after that flush, so that it does not wait for them, and are not flushed.
    for (const bool workingCopies : {false, true}) {
        std::deque<records::RecordFile> open;
        for (const auto& file : files)
            if (isWorkingCopy(file) == workingCopies) patchFigures(file, open, bytes);
        std::vector<records::RecordFile*> written;
        for (auto& file : open) {
            if (workingCopies) file.markScratch();
            written.push_back(&file);
        }
        records::closeAll(written);
    }
    notePartsPlanMade();
    records::deleteFile(explosionJournalFile);
}

ExplosionRecovery recoverInterruptedExplosion() {
    Journal journal;
    if (!records::skipFailingStep([&] { journal = readJournal(); })) return ExplosionRecovery::Incomplete;
    if (!journal.present) return ExplosionRecovery::Nothing;
    if (!journal.pending) return ExplosionRecovery::Incomplete;
    return records::skipFailingStep([&] { applyExplosionFigures(journal.files); }) ? ExplosionRecovery::Completed
                                                                                   : ExplosionRecovery::Incomplete;
}

bool partsPlanIncomplete() { return !records::fileAbsent(explosionJournalFile); }

}  // namespace planning
