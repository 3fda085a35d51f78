// The parts-requirement explosion worked by hand: own parts, a borrowed part counted on its
// lender, a lender outside the summary plan, the surplus percentage and a second run.
#include <gtest/gtest.h>

#include "planning/parts_explosion.h"
#include "planning/production_fixture.h"
#include "records/file_io.h"
#include "records/parts_plan_made_record.h"

namespace productiontest {
namespace {

using records::PartRecord;

class ExplosionTest : public ProductionTest {
protected:
    // A (10 planned): 轴 x2, 盖 x1, 销 x4. B (5): 座 x3 and 轴 borrowed from A's part 1.
    // C (3): 套 x2 and 键 x2 borrowed from D's part 1; D is not on the plan and holds 100 there.
    ExplosionTest() {
        writeParts("A100", {{"轴", 2}, {"盖", 1}, {"销", 4}});
        writeParts("B200", {{"座", 3}, {"轴", 1, "A100", 1}});
        writeParts("C300", {{"套", 2}, {"键", 2, "D400", 1}});
        writeParts("D400", {{"键", 1, {}, 0, 100, 100}}, false);
        writeSummaryPlan({{"A100", 10}, {"B200", 5}, {"C300", 3}});
    }
    // planned and required of a part in the part file and, the same, in its working copy.
    void expectFigures(const std::string& key, int n, int planned, int required, bool working = true) {
        for (bool copy : {false, true}) {
            if (copy && !working) continue;
            const PartRecord p = part(key, n, copy);
            EXPECT_EQ(p.plannedQty, planned) << key << " part " << n << (copy ? " (working copy)" : "");
            EXPECT_EQ(p.requiredQty, required) << key << " part " << n << (copy ? " (working copy)" : "");
        }
    }
};

TEST_F(ExplosionTest, OwnBorrowedAndLentPartsAreWorkedOutAndASecondRunAddsNothingTwice) {
    for (int run = 0; run < 2; ++run) {
        const auto outcome = planning::explodePartsPlan(0);
        EXPECT_EQ(outcome.status, planning::ExplosionOutcome::Status::Done);
        expectFigures("A100", 1, 10 * 2 + 5 * 1, 25);
        expectFigures("A100", 2, 10, 10);
        expectFigures("A100", 3, 40, 40);
        expectFigures("B200", 1, 15, 15);
        expectFigures("B200", 2, 0, 0);  // the borrowing record itself
        expectFigures("C300", 1, 6, 6);
        expectFigures("C300", 2, 0, 0);
        // The lender outside the plan is zeroed first, then takes C's 3 x 2.
        expectFigures("D400", 1, 6, 6, false);
    }
    EXPECT_FALSE(records::fileExists(records::workingPartFilePath("D400")));
    EXPECT_EQ(testsupport::hexText(testsupport::readFileBytes(records::partsPlanMadeFile)), "31 20 20 20 00 00");
}

TEST_F(ExplosionTest, TheSurplusRaisesEveryRequirementRoundedToTheEvenNumber) {
    planning::explodePartsPlan(10);
    expectFigures("A100", 1, 25, 28);  // 27.5
    expectFigures("A100", 2, 10, 11);
    expectFigures("B200", 1, 15, 16);  // 16.5
    expectFigures("C300", 1, 6, 7);    // 6.6
    planning::explodePartsPlan(-10);
    expectFigures("A100", 3, 40, 36);
    planning::explodePartsPlan(12.5);
    expectFigures("A100", 2, 10, 11);  // 11.25
    planning::explodePartsPlan(-100);
    expectFigures("A100", 1, 25, 0);
}

TEST_F(ExplosionTest, RefusedRunsChangeNoFile) {
    const auto before = testsupport::readFileBytes(records::partFilePath("A100"));
    EXPECT_EQ(planning::explodePartsPlan(-100.5).status, planning::ExplosionOutcome::Status::SurplusRefused);
    writeSummaryPlan({{"A100", 10}, {"B200", 2000000000}});
    EXPECT_EQ(planning::explodePartsPlan(0).status, planning::ExplosionOutcome::Status::OutOfRange);
    writeSummaryPlan({{"A100", 1000000000}});  // 轴: 2 x 1e9 leaves the range
    EXPECT_EQ(planning::explodePartsPlan(0).status, planning::ExplosionOutcome::Status::OutOfRange);
    writeSummaryPlan({{"A100", 500000000}});  // fits, but 4 x 5e8 does not
    EXPECT_EQ(planning::explodePartsPlan(0).status, planning::ExplosionOutcome::Status::OutOfRange);
    writeSummaryPlan({{"A100", 10}});  // the sums fit, the surplus does not
    EXPECT_EQ(planning::explodePartsPlan(1e10).status, planning::ExplosionOutcome::Status::OutOfRange);
    EXPECT_EQ(testsupport::readFileBytes(records::partFilePath("A100")), before);
    EXPECT_FALSE(records::fileExists(records::partsPlanMadeFile));
}

TEST_F(ExplosionTest, BorrowedPartsWithoutALentPartCountNowhereAndCreateNoFile) {
    writeParts("E500", {{"甲", 1, "A100", 0}, {"乙", 1, "A100", 4}, {"丙", 1, "NOFILE", 1}, {"丁", 1}});
    writeSummaryPlan({{"A100", 10}, {"E500", 7}});
    const auto outcome = planning::explodePartsPlan(0);
    EXPECT_EQ(outcome.unresolvedBorrowedParts, 3);
    expectFigures("A100", 1, 20, 20);
    expectFigures("E500", 4, 7, 7);
    EXPECT_EQ(records::RecordFile(records::partFilePath("A100"), PartRecord::length).recordCount(), 3);
    EXPECT_FALSE(records::fileExists(records::partFilePath("NOFILE")));
    EXPECT_FALSE(records::fileExists(records::workingPartFilePath("NOFILE")));
}

TEST_F(ExplosionTest, PlanLinesWithoutProductionAndStaleWorkingCopiesAreLeftAlone) {
    // B is on the plan with nothing to make; A's part file gained a part after the last refresh.
    writeSummaryPlan({{"A100", 10}, {"B200", 0}, {"A100", 1}});
    writePartRecord(records::partFilePath("B200"), 1, makePart(1, {"座", 3, {}, 0, 9, 9}));
    writePartRecord(records::partFilePath("A100"), 4, makePart(4, {"新件", 1, {}, 0, 5, 5}));
    planning::explodePartsPlan(0);
    expectFigures("A100", 1, 22, 22);  // both lines of A: zeroed once, then both added
    EXPECT_EQ(part("B200", 1).plannedQty, 9);
    EXPECT_EQ(part("A100", 4).plannedQty, 5);
}

// Every write fails, as on a device that has gone.
class FailingWrites : public records::FileIo {
public:
    FailingWrites() : before_(records::setFileIo(this)) {}
    ~FailingWrites() override { records::setFileIo(before_); }
    ssize_t pwrite(int, const void*, std::size_t, off_t) override {
        errno = EIO;
        return -1;
    }

private:
    records::FileIo* before_;
};

TEST_F(ExplosionTest, FailedWritesAreReportedNamingTheFileAndTheDepartmentSaysThePlanIsIncomplete) {
    writeSummarisedName("20260305JH.ddj");
    writePickedPlan("MOLVA\\计划文件\\20260305JH.ddj");
    auto& department = openDepartment();
    takeMessages();
    handles.messages->queue(platform::Answer::Yes);
    {
        FailingWrites failing;
        app.click(*department.ZDLJJH);
    }
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 2u);  // the confirmation, then no completion but the incomplete plan
    EXPECT_EQ(shown[0], "确实要重新制定零部件计划吗 ?");
    EXPECT_NE(shown[1].find("零部件计划不完整"), std::string::npos) << shown[1];
    EXPECT_NE(shown[1].find("MOLVA\\XTWJ\\ljbs1.jnl"), std::string::npos) << shown[1];
}

TEST_F(ExplosionTest, TheMenuRunConfirmsShowsThePercentageAndNamesUnresolvedBorrowings) {
    writeParts("C300", {{"套", 2}, {"键", 2, "D400", 9}});
    writeSummarisedName("20260305JH.ddj");
    writePickedPlan("MOLVA\\计划文件\\20260305JH.ddj");
    auto& department = openDepartment();
    takeMessages();
    app.click(*department.ZDLJJH);  // declined
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"确实要重新制定零部件计划吗 ?"});
    EXPECT_FALSE(department.Text5->visible());
    EXPECT_EQ(part("A100", 1).plannedQty, 0);

    handles.messages->queue(platform::Answer::Yes);
    app.click(*department.ZDLJJH);
    EXPECT_EQ(takeMessages(),
              (std::vector<std::string>{"确实要重新制定零部件计划吗 ?",
                                        " 预定零部件计划完成！其中 1 个借用零件找不到被借用的零件，没有计入。"}));
    EXPECT_EQ(department.viewMode(), "lbjjh");
    EXPECT_TRUE(department.Text5->visible());
    EXPECT_TRUE(department.Command2->visible());
    EXPECT_EQ(department.Label1->caption(), "状态 -- 零部件计划");

    app.type(*department.Text5, "-101");
    app.click(*department.Command2);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 全部需要数增加的百分数不能小于 -100 ！"});
    EXPECT_TRUE(department.Command2->visible());
    // A percentage that is no number makes no plan: the box keeps it and takes the focus.
    const auto before = part("A100", 1).plannedQty;
    app.type(*department.Text5, "五");
    app.click(*department.Command2);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 输入的不是数字，没有写入 ！"});
    EXPECT_TRUE(department.Text5->visible());
    EXPECT_EQ(department.Text5->text(), "五");
    EXPECT_EQ(department.focus(), department.Text5);
    EXPECT_EQ(part("A100", 1).plannedQty, before);
    app.type(*department.Text5, "10");
    app.click(*department.Command2);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_FALSE(department.Text5->visible());
    EXPECT_EQ(department.Text5->text(), "");
    expectFigures("A100", 1, 25, 28);
    EXPECT_EQ(department.bg2->cell(1, 4), "28");
}

TEST_F(ExplosionTest, ARunFromAnotherPlanIsRefusedNamingTheSummarisedPlan) {
    writeSummarisedName("20260301JH.ddj");
    writePickedPlan("MOLVA\\计划文件\\20260305JH.ddj");
    auto& department = openDepartment();
    takeMessages();
    app.click(*department.ZDLJJH);
    EXPECT_EQ(takeMessages(),
              std::vector<std::string>{" 此计划不是汇总计划 ，不能制定零部件计划 ！汇总计划是：20260301JH.ddj  "});
    EXPECT_EQ(part("A100", 1).plannedQty, 0);
}

}  // namespace
}  // namespace productiontest
