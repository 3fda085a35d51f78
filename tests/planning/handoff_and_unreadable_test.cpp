// The production department and the plan editor over planted hand-off paths and unreadable
// files, and the assembly order's release on a failing disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "planning/assembly_order_text.h"
#include "planning/jljh.h"
#include "planning/production_fixture.h"
#include "records/assembly_order_record.h"
#include "records/parts_plan_made_record.h"
#include "records/published_part_record.h"
#include "support/failing_io.h"

namespace productiontest {
namespace {

namespace fs = std::filesystem;

using HandoffTest = ProductionTest;

// Both windows read the picked path from the same hand-off, so each planted path is tried on the
// department and then on the editor. The three paths differ in kind: one climbs out through "..",
// one names a real file in another folder, and one starts with the plan folder but leaves it
// again. A check of the leading folder name alone would let the third through.
TEST_F(HandoffTest, APlanPathOutsideThePlanFolderOpensNothingAndWritesNothing) {
    fs::create_directories(data.root() / "MOLVA/XTWJ/ncnw");
    // The target is filled with known bytes so that even a write of the same length would show in
    // the comparison at the end.
    testsupport::writeFileBytes("MOLVA\\XTWJ\\ncnw\\XTSXD.DAT", std::vector<std::uint8_t>(88, 0x31));
    const char* planted[] = {"MOLVA\\..\\escaped.ddj", "MOLVA\\XTWJ\\ncnw\\XTSXD.DAT", "MOLVA\\计划文件\\..\\bjm.DAT"};
    for (const char* path : planted) {
        SCOPED_TRACE(path);
        writePickedPlan(path);
        auto& department = openDepartment();
        // Taking the messages here also empties the list, so the editor's check below sees its own
        // single message.
        EXPECT_EQ(takeMessages(), std::vector<std::string>{" 文件路径不对，没有打开：" + std::string(path) + " ！"});
        EXPECT_EQ(department.planPath(), "");
        EXPECT_EQ(department.Label8->caption(), "");
        app.closeWindow(department);

        auto& editor = app.window<planning::jljh>();
        editor.show();
        EXPECT_EQ(takeMessages(), std::vector<std::string>{" 文件路径不对，没有打开：" + std::string(path) + " ！"});
        EXPECT_EQ(editor.Label8->caption(), "");
        app.closeWindow(editor);
    }
    // The first planted path, once its ".." is resolved, lands directly in the data root.
    EXPECT_FALSE(fs::exists(data.root() / "escaped.ddj"));
    EXPECT_EQ(testsupport::readFileBytes("MOLVA\\XTWJ\\ncnw\\XTSXD.DAT"), std::vector<std::uint8_t>(88, 0x31));
}

TEST_F(HandoffTest, AnUnreadablePartFolderRefusesThePublicationNamingIt) {
    writeParts("A100", {{"轴", 2}});
    writeSummaryPlan({{"A100", 10}});
    writeSummarisedName("20260305JH.ddj");
    writePickedPlan("MOLVA\\计划文件\\20260305JH.ddj");
    auto& department = openDepartment();
    takeMessages();
    // The part folder becomes a link that leads out of the data folder.
    fs::rename(data.root() / "MOLVA/XTWJ/ljk", data.root() / "elsewhere");
    // The files behind the link are intact, so the refusal comes from where the path leads and not
    // from missing data.
    fs::create_directory_symlink(data.root() / "elsewhere", data.root() / "MOLVA/XTWJ/ljk");
    app.runGuarded([&] { department.scljwb_Click(); });
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    // The message has to name the part file that stopped the run, and no success text may be shown
    // with it.
    EXPECT_NE(shown[0].find("MOLVA\\XTWJ\\ljk\\A100.dat"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[0].find("已生成"), std::string::npos);
    EXPECT_TRUE(testsupport::readFileBytes(records::publishedPartsPlanFile).empty());
}

TEST_F(HandoffTest, AnUnreadableSummarySourceIsReportedNotAnEmptyName) {
    writeSummarisedName("20260305JH.ddj");
    writePickedPlan("MOLVA\\计划文件\\20260305JH.ddj");
    // A folder under the file's name makes it present but unreadable. Removing the file alone
    // would only test the missing case.
    fs::remove(data.root() / "MOLVA/XTWJ/bjm.DAT");
    fs::create_directory(data.root() / "MOLVA/XTWJ/bjm.DAT");
    auto& department = openDepartment();
    takeMessages();
    app.click(*department.ZDLJJH);
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("MOLVA\\XTWJ\\bjm.DAT"), std::string::npos) << shown[0];
    // The label in front of the summary's name must be absent, since showing it with nothing
    // behind it would pass a read error off as an empty name.
    EXPECT_EQ(shown[0].find("汇总计划是："), std::string::npos) << shown[0];
}

// The old and new images come from two real releases. The older order has two lines and the newer
// one, so an old line left behind would match neither image.
TEST_F(HandoffTest, AFailureAtEveryWriteFlushAndRenameOfTheReleaseKeepsTheOrderBeforeOrAfter) {
    using testsupport::IoCall;
    const std::vector<planning::ReleasedLine> older = {{1, "A100", "5"}, {2, "B200", "7"}};
    const std::vector<planning::ReleasedLine> newer = {{1, "C300", "3"}};
    ASSERT_TRUE(planning::releaseAssemblyOrders("20260301", "20260301JH.ddj", older));
    const auto before = testsupport::readFileBytes(records::assemblyOrderFile);
    ASSERT_TRUE(planning::releaseAssemblyOrders("20260305", "20260305JH.ddj", newer));
    const auto after = testsupport::readFileBytes(records::assemblyOrderFile);
    for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
        testsupport::writeFileBytes(records::assemblyOrderFile, before);
        int calls = 0;
        {
            // Position 0 lets every call through, as calls are numbered from 1, and the object
            // only counts how many a whole release makes.
            testsupport::FailingCall counting(kind, 0);
            planning::releaseAssemblyOrders("20260305", "20260305JH.ddj", newer);
            calls = counting.calls();
        }
        for (int at = 1; at <= calls; ++at) {
            SCOPED_TRACE(std::string(testsupport::ioCallName(kind)) + " " + std::to_string(at));
            // An earlier round may have left the new order in place, so each round starts again
            // from the old one.
            testsupport::writeFileBytes(records::assemblyOrderFile, before);
            bool complete = true;
            {
                // The inner block ends the injected failure before the file is read back.
                testsupport::FailingCall failing(kind, at);
                complete = planning::releaseAssemblyOrders("20260305", "20260305JH.ddj", newer);
            }
            // A failure is reported even when the file already equals the new order, for example
            // when only a late step failed.
            EXPECT_FALSE(complete);
            const auto now = testsupport::readFileBytes(records::assemblyOrderFile);
            EXPECT_TRUE(now == before || now == after);
        }
    }
}

}  // namespace
}  // namespace productiontest

namespace productiontest {
namespace {

TEST_F(HandoffTest, AnUnreadableWorkingCopyIsSaidOnceAndTheRestIsListed) {
    writeParts("A100", {{"轴", 2}, {"盖", 1}});
    writeParts("B200", {{"座", 3}});
    writeSummaryPlan({{"A100", 10}, {"B200", 5}});
    writeSummarisedName("20260305JH.ddj");
    writePickedPlan("MOLVA\\计划文件\\20260305JH.ddj");
    fs::remove(data.root() / "MOLVA/XTWJ/ljkb/B200.dat");
    fs::create_directory(data.root() / "MOLVA/XTWJ/ljkb/B200.dat");
    testsupport::writeFileBytes(records::partsPlanMadeFile, testsupport::hexBytes("31202020 0000"));
    auto& department = openDepartment();
    // Messages from the opening are dropped here, so the count of one below belongs to the click
    // alone.
    takeMessages();
    app.click(*department.xgljjh);
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("MOLVA\\XTWJ\\ljkb\\B200.dat"), std::string::npos) << shown[0];
    // Rows 1 and 2 are the two parts of A100, which can still be read although B200 cannot.
    EXPECT_EQ(department.bg2->cell(1, 3), "轴");
    EXPECT_EQ(department.bg2->cell(2, 3), "盖");
    EXPECT_TRUE(department.visible());
}

TEST_F(HandoffTest, APartFileThatCannotBeCopiedIsSaidAtOpeningAndTheOthersAreRefreshed) {
    writeParts("A100", {{"轴", 2}}, false);
    writeParts("B200", {{"座", 3}}, false);
    // B200, the file that fails, stands first in the summary plan. A refresh that stopped at the
    // first error would never reach A100, and the comparison of its two files would show it.
    writeSummaryPlan({{"B200", 5}, {"A100", 10}});
    fs::remove(data.root() / "MOLVA/XTWJ/ljk/B200.dat");
    fs::create_directory(data.root() / "MOLVA/XTWJ/ljk/B200.dat");
    auto& department = openDepartment();
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("MOLVA\\XTWJ\\ljk\\B200.dat"), std::string::npos) << shown[0];
    EXPECT_EQ(testsupport::readFileBytes(records::workingPartFilePath("A100")),
              testsupport::readFileBytes(records::partFilePath("A100")));
    EXPECT_TRUE(department.visible());
}

}  // namespace
}  // namespace productiontest
