#include "planning/explosion_journal.h"

#include <algorithm>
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
    while (std::getline(in, line)) {
        if (line == endLine) {
            journal.pending = true;
            journal.files = std::move(files);
            return journal;
        }
        if (line.starts_with("F ")) {
            const std::string path = line.substr(2);
            if (!isPartFilePath(path)) return journal;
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
    for (const auto& file : files) {
        text += "F " + file.path + "\n";
        for (const auto& part : file.parts)
            text += std::to_string(part.partNo) + " " + std::to_string(part.planned) + " " +
                    std::to_string(part.required) + "\n";
    }
    text += std::string(endLine) + "\n";
    records::writeWholeFile(explosionJournalFile, std::string_view(text));
}

void markPartsPlanIncomplete() {
    records::writeWholeFile(explosionJournalFile, std::string_view(std::string(incompleteHeader) + "\n"));
}

void applyExplosionFigures(const std::vector<FileFigures>& files) {
    const auto length = static_cast<std::int64_t>(records::PartRecord::length);
    std::deque<records::RecordFile> open;
    for (const auto& file : files) {
        if (file.parts.empty()) continue;
        // A file that does not exist is left alone (a lender outside the summary plan has no
        // working copy); one that cannot be read is a failure.
        records::Bytes bytes = records::readWholeRecordFile(file.path);
        if (bytes.empty()) continue;
        const std::int64_t count = static_cast<std::int64_t>(bytes.size()) / length;
        std::int64_t first = count + 1, last = 0;
        for (const auto& figures : file.parts) {
            if (figures.partNo > count) continue;
            const auto at = bytes.begin() + (figures.partNo - 1) * length;
            auto part = records::decodeRecord<records::PartRecord>(records::Bytes(at, at + length));
            // A record that holds no part there is not one of the run's.
            if (part.partNo < 1) continue;
            part.plannedQty = figures.planned;
            part.requiredQty = figures.required;
            const records::Bytes changed = records::encodeRecord(part);
            std::copy(changed.begin(), changed.end(), at);
            first = std::min<std::int64_t>(first, figures.partNo);
            last = std::max<std::int64_t>(last, figures.partNo);
        }
        if (last < first) continue;
        // One write per file, from its first changed record to its last.
        auto& target = open.emplace_back(file.path, records::PartRecord::length);
        target.writeBytes(first, records::Bytes(bytes.begin() + (first - 1) * length, bytes.begin() + last * length));
    }
    std::vector<records::RecordFile*> written;
    for (auto& file : open) written.push_back(&file);
    records::closeAll(written);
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
