#pragma once
// The parts-plan run as one unit of work across its part files. The new figures of every file a
// run changes are written and flushed to a journal before the first part file is touched; the
// files are then updated (one write each, the flushes together at the end), ljbs1.DAT is noted and
// the journal removed. A run cut short leaves the journal, which the production department
// replays when it next opens. A journal that holds no figures says that the last run was refused
// or could not be finished: the parts plan is incomplete until a run completes.
#include <cstdint>
#include <string>
#include <vector>

namespace planning {

inline constexpr const char* explosionJournalFile = "MOLVA\\XTWJ\\ljbs1.jnl";

struct PartFigures {
    std::int32_t partNo = 0;
    std::int32_t planned = 0;
    std::int32_t required = 0;
    bool operator==(const PartFigures&) const = default;
};

// The new figures of one part file or working copy.
struct FileFigures {
    std::string path;
    std::vector<PartFigures> parts;
};

// Writes the journal of a run (a whole-file save, flushed); records::FileFailure when it fails.
void writeExplosionJournal(const std::vector<FileFigures>& files);
// Leaves the mark that the parts plan is incomplete (a journal without figures).
void markPartsPlanIncomplete();

// Writes the figures into their files: each file that exists is read, changed and written back
// in one write. The part files first, flushed together once all are written; then the working
// copies, which are made again at every opening and not flushed. Then ljbs1.DAT is noted and
// the journal removed. records::FileFailure naming the file when a step fails; the journal
// then stays.
void applyExplosionFigures(const std::vector<FileFigures>& files);

enum class ExplosionRecovery {
    Nothing,     // no run was left unfinished
    Completed,   // an interrupted run was completed from its journal
    Incomplete,  // the last run was refused or cannot be completed: it must be made again
};
// At the opening of the production department.
ExplosionRecovery recoverInterruptedExplosion();

// Whether the parts plan must be made again before it is published.
bool partsPlanIncomplete();

}  // namespace planning
