// The parts-plan run as one unit of work: files that cannot be read refuse it before anything is
// written, a failure at any write, flush or rename and a kill at any of them leave the part files
// either as before (and the plan marked incomplete) or as after once the department opens again.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "planning/explosion_journal.h"
#include "planning/parts_explosion.h"
#include "planning/production_fixture.h"
#include "records/parts_plan_made_record.h"
#include "records/published_part_record.h"
#include "support/failing_io.h"

namespace productiontest {
namespace {

namespace fs = std::filesystem;
using testsupport::FailingCall;
using testsupport::IoCall;
using testsupport::KilledAt;

using Snapshot = std::map<std::string, std::vector<std::uint8_t>>;

class ExplosionUnitOfWorkTest : public ProductionTest {
protected:
    ExplosionUnitOfWorkTest() {
        writeParts("A100", {{"轴", 2}, {"盖", 1}, {"销", 4}});
        writeParts("B200", {{"座", 3}, {"轴", 1, "A100", 1}});
        writeParts("C300", {{"套", 2}, {"键", 2, "D400", 1}});
        writeParts("D400", {{"键", 1, {}, 0, 100, 100}}, false);
        writeSummaryPlan({{"A100", 10}, {"B200", 5}, {"C300", 3}});
    }
    // The part files, the working copies and ljbs1.DAT, byte for byte.
    Snapshot snapshot() const {
        Snapshot files;
        for (const char* folder : {"MOLVA/XTWJ/ljk", "MOLVA/XTWJ/ljkb"})
            for (const auto& entry : fs::directory_iterator(data.root() / folder))
                files[entry.path().lexically_relative(data.root()).string()] =
                    testsupport::readFileBytes(entry.path().lexically_relative(data.root()).string());
        files["ljbs1"] = testsupport::readFileBytes(records::partsPlanMadeFile);
        return files;
    }
    // Before and after a clean run, the folder set back to before.
    std::pair<Snapshot, Snapshot> beforeAndAfter() {
        const Snapshot before = snapshot();
        EXPECT_EQ(planning::explodePartsPlan(10).status, planning::ExplosionOutcome::Status::Done);
        const Snapshot after = snapshot();
        restore(before);
        return {before, after};
    }
    // How many calls of a kind a clean run makes; the folder is set back to `before`.
    int callsOfARun(IoCall kind, const Snapshot& before) {
        FailingCall counting(kind, 0);
        planning::explodePartsPlan(10);
        const int calls = counting.calls();
        restore(before);
        return calls;
    }
    void restore(const Snapshot& files) {
        for (const auto& [path, bytes] : files) {
            if (path == "ljbs1") {
                fs::remove(data.root() / "MOLVA/XTWJ/ljbs1.DAT");
                if (!bytes.empty()) testsupport::writeFileBytes(records::partsPlanMadeFile, bytes);
            } else {
                testsupport::writeFileBytes(path, bytes);
            }
        }
        fs::remove(data.root() / "MOLVA/XTWJ/ljbs1.jnl");
    }
    // After the next opening's recovery: every file as after a complete run, or every file as
    // before; then the plan is marked incomplete, unless the run ended before its journal was in
    // place (`quietBefore`: killed before it changed anything, the last complete run stands).
    void expectBeforeOrAfter(const Snapshot& before, const Snapshot& after, bool quietBefore = false) {
        const auto recovery = planning::recoverInterruptedExplosion();
        const Snapshot now = snapshot();
        if (now == after) {
            EXPECT_NE(recovery, planning::ExplosionRecovery::Incomplete);
            EXPECT_FALSE(planning::partsPlanIncomplete());
        } else {
            EXPECT_TRUE(now == before) << "the part files are neither as before nor as after";
            const bool marked = recovery == planning::ExplosionRecovery::Incomplete;
            EXPECT_EQ(planning::partsPlanIncomplete(), marked);
            if (!quietBefore) {
                EXPECT_TRUE(marked);
            }
        }
    }
};

TEST_F(ExplosionUnitOfWorkTest, AFailureAtEveryWriteFlushAndRenameIsReportedAndLeavesBeforeOrAfter) {
    const auto [before, after] = beforeAndAfter();
    for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
        const int calls = callsOfARun(kind, before);
        ASSERT_GT(calls, 0);
        for (int at = 1; at <= calls; ++at) {
            SCOPED_TRACE(std::string(testsupport::ioCallName(kind)) + " " + std::to_string(at));
            planning::ExplosionOutcome outcome;
            {
                FailingCall failing(kind, at);
                outcome = planning::explodePartsPlan(10);
            }
            EXPECT_EQ(outcome.status, planning::ExplosionOutcome::Status::Failed);
            EXPECT_FALSE(outcome.failedFile.empty());
            expectBeforeOrAfter(before, after);
            restore(before);
        }
    }
}

TEST_F(ExplosionUnitOfWorkTest, AKilledRunIsCompletedOrReportedAtTheNextOpening) {
    const auto [before, after] = beforeAndAfter();
    for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
        const int calls = callsOfARun(kind, before);
        for (int at = 1; at <= calls; ++at) {
            SCOPED_TRACE(std::string("killed at ") + testsupport::ioCallName(kind) + " " + std::to_string(at));
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                KilledAt killed(kind, at);
                planning::explodePartsPlan(10);
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 9);
            expectBeforeOrAfter(before, after, true);
            restore(before);
        }
    }
}

TEST_F(ExplosionUnitOfWorkTest, TheDepartmentCompletesAnInterruptedRunWhenItOpens) {
    const auto [before, after] = beforeAndAfter();
    // Killed after the journal and the first part file were written.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KilledAt killed(IoCall::Write, 3);
        planning::explodePartsPlan(10);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_NE(snapshot(), after);
    openDepartment();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 上次中断的零部件计划已补做完成（ljbs1.jnl）！"});
    EXPECT_EQ(snapshot(), after);
}

// A journal names a working copy and its part file together before the figures they share; one
// that names each file with figures of its own (as earlier runs left it) is replayed alike.
TEST_F(ExplosionUnitOfWorkTest, AJournalWithTheFiguresOfEachFileIsReplayedAlike) {
    const auto [before, after] = beforeAndAfter();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KilledAt killed(IoCall::Write, 2);  // the journal is in place, no part file touched
        planning::explodePartsPlan(10);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(snapshot(), before);
    const auto journal = testsupport::readFileBytes(planning::explosionJournalFile);
    std::istringstream in(std::string(journal.begin(), journal.end()));
    std::string expanded, line;
    std::vector<std::string> named;  // files named since the last figures
    std::string figures;
    auto flush = [&] {
        for (const auto& file : named) expanded += file + "\n" + figures;
        named.clear();
        figures.clear();
    };
    int together = 0;
    while (std::getline(in, line)) {
        if (line.starts_with("F ")) {
            if (!figures.empty()) flush();
            named.push_back(line);
            together = std::max(together, static_cast<int>(named.size()));
        } else if (line == "end" || line.starts_with("ljbs1")) {
            flush();
            expanded += line + "\n";
        } else {
            figures += line + "\n";
        }
    }
    EXPECT_EQ(together, 2);  // the run wrote the shared form
    testsupport::writeFileBytes(planning::explosionJournalFile,
                                std::vector<std::uint8_t>(expanded.begin(), expanded.end()));
    EXPECT_EQ(planning::recoverInterruptedExplosion(), planning::ExplosionRecovery::Completed);
    EXPECT_EQ(snapshot(), after);
}

struct UnreadableCase {
    const char* name;
    const char* folderInPlace;  // made a folder, standing for any file that cannot be read
    const char* named;          // the file the failure names
};

TEST_F(ExplosionUnitOfWorkTest, AFileThatCannotBeReadRefusesTheRunAndThePublication) {
    const UnreadableCase cases[] = {
        {"part file", "MOLVA/XTWJ/ljk/B200.dat", "MOLVA\\XTWJ\\ljk\\B200.dat"},
        {"working copy", "MOLVA/XTWJ/ljkb/C300.dat", "MOLVA\\XTWJ\\ljkb\\C300.dat"},
        {"lender's part file", "MOLVA/XTWJ/ljk/D400.dat", "MOLVA\\XTWJ\\ljk\\D400.dat"},
        {"summary plan", "MOLVA/XTWJ/ljjh.dat", "MOLVA\\XTWJ\\ljjh.dat"},
    };
    writeSummarisedName("20260305JH.ddj");
    writePickedPlan("MOLVA\\计划文件\\20260305JH.ddj");
    const Snapshot before = snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = data.root() / c.folderInPlace;
        const auto kept = testsupport::readFileBytes(std::string(c.folderInPlace));
        fs::remove(target);
        fs::create_directory(target);
        auto& department = openDepartment();
        takeMessages();
        handles.messages->queue(platform::Answer::Yes);
        app.click(*department.ZDLJJH);
        const auto shown = takeMessages();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_NE(shown[1].find(c.named), std::string::npos) << shown[1];
        EXPECT_NE(shown[1].find("零部件计划不完整"), std::string::npos) << shown[1];
        EXPECT_EQ(handles.messages->shown().back().kind, platform::MessageKind::Warning);
        fs::remove(target);
        testsupport::writeFileBytes(std::string(c.folderInPlace), kept);
        EXPECT_EQ(snapshot(), before);
        // No publication until a run completes.
        department.scljwb_Click();
        EXPECT_EQ(takeMessages(), std::vector<std::string>{" 零部件计划不完整，请重新制作后再发布 ！"});
        EXPECT_FALSE(records::fileExists(records::publishedPartsPlanFile));
        EXPECT_EQ(planning::explodePartsPlan(0).status, planning::ExplosionOutcome::Status::Done);
        EXPECT_FALSE(planning::partsPlanIncomplete());
        restore(before);
        app.closeWindow(department);
    }
}

}  // namespace
}  // namespace productiontest
