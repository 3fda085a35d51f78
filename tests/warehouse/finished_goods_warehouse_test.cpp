// The finished-goods warehouse: the open plan, the pick of a model and its total line, bookings
// and stocktakes on that line with one report line each, the refusals, and the plan picker.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>

#include "app/dpz.h"
#include "dialogs/dialog_handoff_record.h"
#include "records/finished_goods_daily_report_record.h"
#include "records/values.h"
#include "warehouse/cprk.h"
#include "warehouse/warehouse_fixture.h"

namespace warehousetest {
namespace {

using records::FinishedGoodsDailyReportRecord;
using records::PlanLineRecord;

constexpr const char* planPath = "MOLVA\\计划文件\\20260305JH.ddj";
// The day in the name comes from the clock at the time of booking, which the signatures below show
// as 2026-3-5 9:05:33.
constexpr const char* reportPath = "MOLVA\\报表文件\\20260305B.CPB";

class FinishedGoodsTest : public WarehouseTest {
protected:
    FinishedGoodsTest() {
        writeLastUser("成品");
        // A100 stands in two groups; B200 in one; C300 has no total line.
        writePlan(planPath,
                  {orderLine("A100", 10), totalLine(50, 1, 2, 3), orderLine("B200", 5), orderLine("B200", 6),
                   totalLine(100, 5, 20, 7), orderLine("A100", 4), totalLine(60, 0, 0, 9), orderLine("C300", 1)});
        // The hand-off must name the plan before the window is shown, since the window takes its
        // plan from there when it opens.
        writePickedPlan(planPath);
    }
    // The application hands out the same window object each time, so a reference taken earlier
    // stays good after closing and opening again.
    warehouse::cprk& open() {
        auto& window = app.window<warehouse::cprk>();
        window.show();
        return window;
    }
    warehouse::cprk& pick(int row) {
        auto& window = open();
        app.cell(*window.bg1, row, 1, platform::CellAction::Click);
        return window;
    }
    // Lines count from 1. A line that was never written reads with lineNo 0, which the tests use
    // to show that nothing more was added.
    FinishedGoodsDailyReportRecord reportLine(int n, const char* path = reportPath) {
        return records::RecordFile(path, FinishedGoodsDailyReportRecord::length)
            .read<FinishedGoodsDailyReportRecord>(n);
    }
};

TEST_F(FinishedGoodsTest, OpensOnThePlanNamedInTheHandoffOrOnNone) {
    auto& window = open();
    EXPECT_EQ(window.Label8->caption(), "20260305JH.ddj");
    EXPECT_TRUE(window.bg1->enabled());
    EXPECT_EQ(window.bg1->cell(0, 1), "        型号规格");
    EXPECT_EQ(window.bg1->cell(2, 2), "合计：");
    EXPECT_EQ(window.bg1->cell(5, 4), "100");
    EXPECT_EQ(window.bg1->cell(8, 1), "C300");
    // Row 9 lies just past the eight plan lines.
    EXPECT_EQ(window.bg1->cell(9, 0), "");
    EXPECT_TRUE(app.window<app::DPZ>().gmm->enabled());
    // Nothing can be typed or booked until a row has been picked.
    for (platform::Control* box : std::initializer_list<platform::Control*>{window.Text1, window.Text2, window.Text3,
                                                                            window.Text4, window.Command1})
        EXPECT_FALSE(box->enabled()) << box->name();
    app.closeWindow(window);

    // With no hand-off file the window opens without a plan, and must not create the file by
    // looking for it.
    std::remove(testsupport::literalPath(dialogs::planHandoffFile).c_str());
    open();
    EXPECT_EQ(window.Label8->caption(), "");
    EXPECT_FALSE(window.bg1->enabled());
    EXPECT_EQ(window.bg1->cell(1, 0), "");
    EXPECT_FALSE(records::fileExists(dialogs::planHandoffFile));
    app.closeWindow(window);
    // The menu entry gmm was enabled while the window was open on a plan; closing has to leave it
    // disabled and cprka available for opening the window again.
    EXPECT_FALSE(app.window<app::DPZ>().gmm->enabled());
    EXPECT_TRUE(app.window<app::DPZ>().cprka->enabled());
}

TEST_F(FinishedGoodsTest, AReceiptAndAnIssueMoveTheTotalLineAndAreReported) {
    auto& window = pick(3);
    EXPECT_EQ(window.Label6->caption(), "产品型号：B200");
    EXPECT_EQ(window.Text3->text(), "100");
    EXPECT_EQ(window.Text4->text(), "7");
    app.type(*window.Text2, "10");
    app.type(*window.Text1, "3");
    app.click(*window.Command1);
    const PlanLineRecord total = planLine(planPath, 5);
    // The stock becomes 100 + 10 - 3 = 107, the issued total 5 + 3 = 8 and the received total 20 +
    // 10 = 30. Work in progress stays at 7 because its box was left as filled.
    EXPECT_EQ(total.stock, 107);
    EXPECT_EQ(total.issuedTotal, 8);
    EXPECT_EQ(total.receivedTotal, 30);
    EXPECT_EQ(total.wip, 7);
    EXPECT_EQ(total.signature.trimmed(), "2026-3-5 9:05:33/成品");
    EXPECT_EQ(total.orderNo.trimmed(), "合计：");
    const auto line = reportLine(1);
    EXPECT_EQ(line.lineNo, 1);
    EXPECT_EQ(line.reportDate.value(), "20260305");
    EXPECT_EQ(line.modelKey.trimmed(), "B200");
    EXPECT_EQ(line.stock, 107);
    // The report holds the movement of this booking, 10 and 3, not the running totals 30 and 8.
    EXPECT_EQ(line.receivedToday, 10);
    EXPECT_EQ(line.issuedToday, 3);
    EXPECT_EQ(line.wip, 7);
    EXPECT_EQ(window.bg1->cell(5, 4), "107");
    // A booking drops the pick, so a second click cannot book the same figures twice.
    EXPECT_EQ(window.Text2->text(), "");
    EXPECT_FALSE(window.Command1->enabled());
    EXPECT_EQ(window.pickedModel(), "");
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(FinishedGoodsTest, AStocktakeSetsTheStockZeroesTheTotalsAndEnds) {
    auto& window = open();
    app.click(*window.Command2);
    app.cell(*window.bg1, 4, 1, platform::CellAction::Click);
    EXPECT_TRUE(window.Text3->enabled());
    app.type(*window.Text3, "95");
    app.type(*window.Text2, "10");
    app.type(*window.Text1, "3");
    app.click(*window.Command1);
    const PlanLineRecord total = planLine(planPath, 5);
    // The counted stock is taken as typed: 95, not 95 + 10 - 3 = 102. The receipt and issue go to
    // the report alone, while both totals restart at 0.
    EXPECT_EQ(total.stock, 95);
    EXPECT_EQ(total.issuedTotal, 0);
    EXPECT_EQ(total.receivedTotal, 0);
    const auto line = reportLine(1);
    // The star before the model marks a stocktake line in the report.
    EXPECT_EQ(line.modelKey.trimmed(), "*B200");
    EXPECT_EQ(line.stock, 95);
    EXPECT_EQ(line.receivedToday, 10);
    EXPECT_EQ(line.issuedToday, 3);
    // The mode lasts for one booking; the stock box is closed again afterwards.
    EXPECT_FALSE(window.Text3->enabled());
}

TEST_F(FinishedGoodsTest, AModelInTwoGroupsIsBookedOnTheTotalLineItsBoxesShow) {
    auto& window = pick(1);
    EXPECT_EQ(window.Text3->text(), "60");
    EXPECT_EQ(window.Text4->text(), "9");
    app.type(*window.Text2, "5");
    app.click(*window.Command1);
    EXPECT_EQ(planLine(planPath, 7).stock, 65);
    EXPECT_EQ(planLine(planPath, 2).stock, 50);
    EXPECT_EQ(reportLine(1).stock, 65);
    // One booking writes one report line, even for a model with two total lines.
    EXPECT_EQ(reportLine(2).lineNo, 0);
}

TEST_F(FinishedGoodsTest, PicksWithoutATotalLineOrOfAnotherModelEmptyTheBoxes) {
    auto& window = pick(3);
    app.type(*window.Text2, "10");
    app.cell(*window.bg1, 4, 1, platform::CellAction::Click);  // the same model again
    // Picking the same model again keeps what was typed, whereas another model clears it so that a
    // quantity cannot be booked on the wrong model.
    EXPECT_EQ(window.Text2->text(), "10");
    app.cell(*window.bg1, 1, 1, platform::CellAction::Click);  // another model
    EXPECT_EQ(window.Text2->text(), "");
    EXPECT_EQ(window.Text3->text(), "60");
    app.type(*window.Text1, "1");
    app.cell(*window.bg1, 8, 1, platform::CellAction::Click);  // no total line
    for (auto* box : {window.Text1, window.Text2, window.Text3, window.Text4})
        EXPECT_EQ(box->text(), "") << box->name();
    EXPECT_FALSE(window.Command1->enabled());
    // A valid pick comes before each of the last two clicks, so that there are filled boxes and an
    // enabled button for the click to clear.
    app.cell(*window.bg1, 3, 1, platform::CellAction::Click);
    app.cell(*window.bg1, 2, 1, platform::CellAction::Click);  // a total line
    EXPECT_FALSE(window.Command1->enabled());
    EXPECT_EQ(window.Text3->text(), "");
    app.cell(*window.bg1, 3, 1, platform::CellAction::Click);
    app.cell(*window.bg1, 0, 1, platform::CellAction::Click);  // the header
    EXPECT_FALSE(window.Command1->enabled());
}

TEST_F(FinishedGoodsTest, ABadBoxRefusesTheBookingAndKeepsWhatWasTyped) {
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    };
    // The whole text must be a number, so "3x" is not read as 3. 9999999999 does not fit by
    // itself; 2147483640 does, but the received total would be 20 + 2147483640 = 2147483660, above
    // the largest 32-bit value 2147483647.
    const Case cases[] = {{"Text1", "3x", " 输入的不是数字，没有写入 ！"},
                          {"Text2", "abc", " 输入的不是数字，没有写入 ！"},
                          {"Text4", "1.2.3", " 输入的不是数字，没有写入 ！"},
                          {"Text2", "9999999999", " 输入的数字超出范围，没有写入！"},
                          // The received total would pass the field's range.
                          {"Text2", "2147483640", " 输入的数字超出范围，没有写入！"}};
    const auto before = bytes(planPath);
    // One pick serves all the cases, because a refusal keeps the pick and the button enabled.
    auto& window = pick(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        expectRefused(window, c.box, c.text, c.message, *window.Command1, planPath, before, reportPath);
        // The box is emptied so that the next case is refused for its own text and not for this
        // one.
        app.type(*window.findControl(c.box), "");
    }
}

TEST_F(FinishedGoodsTest, ABookingKeepsWhatOthersWroteSinceThePick) {
    // The unit name has to be written before the window opens. With it the work-in-progress box is
    // hidden, and a booking must then leave that figure of the line alone.
    writeUnitName(18, "总装车间", true);
    auto& window = pick(3);
    EXPECT_FALSE(window.Text4->visible());
    EXPECT_EQ(window.Label5->caption(), "");
    PlanLineRecord meanwhile = planLine(planPath, 5);
    meanwhile.stock = 120;
    meanwhile.wip = 15;
    // The file changes behind the open window, whose boxes still come from stock 100 and work in
    // progress 7.
    writePlan(planPath, {orderLine("A100", 10), totalLine(50, 1, 2, 3), orderLine("B200", 5), orderLine("B200", 6),
                         meanwhile, orderLine("A100", 4), totalLine(60, 0, 0, 9), orderLine("C300", 1)});
    app.type(*window.Text2, "2.5");  // rounded once, to the even 2
    app.click(*window.Command1);
    const PlanLineRecord total = planLine(planPath, 5);
    // The line is read again when booking: 120 + 2 = 122, where the stock seen at the pick would
    // give 102. The received total is 20 + 2 = 22, and the 15 written meanwhile stays.
    EXPECT_EQ(total.stock, 122);
    EXPECT_EQ(total.receivedTotal, 22);
    EXPECT_EQ(total.wip, 15);
    EXPECT_EQ(reportLine(1).receivedToday, 2);
    EXPECT_EQ(reportLine(1).wip, 15);
}

TEST_F(FinishedGoodsTest, ABookingAfterMidnightGoesToThatDaysReport) {
    auto& window = pick(3);
    // The window was opened on 5 March and is booked one second into 6 March. The quantity boxes
    // are empty, which still books and writes a report line.
    handles.clock->set(records::makeLocalTime(2026, 3, 6, 0, 0, 1));
    app.click(*window.Command1);
    const auto line = reportLine(1, "MOLVA\\报表文件\\20260306B.CPB");
    EXPECT_EQ(line.reportDate.value(), "20260306");
    EXPECT_FALSE(records::fileExists(reportPath));
}

TEST_F(FinishedGoodsTest, AFullReportOrAFailedPlanWriteLeavesBothFilesAsTheyWere) {
    auto& window = pick(3);
    app.type(*window.Text2, "10");
    {
        // The failure covers this one click only; the next booking in this test runs with working
        // writes.
        FailingRecordWrites failing(PlanLineRecord::length);
        app.click(*window.Command1);
    }
    ASSERT_EQ(takeMessages().size(), 1u);
    EXPECT_EQ(planLine(planPath, 5).stock, 100);
    // Plan and report change together or not at all, so no report line may remain for a booking
    // the plan did not take.
    EXPECT_TRUE(bytes(reportPath).empty());
    // The pick and the typed quantity survive the failure, and the click further down relies on
    // both without typing anything again.
    EXPECT_TRUE(window.Command1->enabled());
    EXPECT_EQ(window.Text2->text(), "10");

    const records::Bytes all = numberedLines(FinishedGoodsDailyReportRecord::length, 1000);
    testsupport::writeFileBytes(reportPath, all);
    app.click(*window.Command1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 日报表已记满 1000 行，没有写入 ！"});
    EXPECT_EQ(planLine(planPath, 5).stock, 100);
    EXPECT_EQ(bytes(reportPath), std::vector<std::uint8_t>(all.begin(), all.end()));
}

// The plan file and the plan picker's record, there but unreadable, are said once, naming them,
// and never shown as no plan or an empty one.
TEST_F(FinishedGoodsTest, AFileThatCannotBeReadIsSaidAndNeverTakenAsEmpty) {
    namespace fs = std::filesystem;
    // The first path is the one on disk, the second the spelling that the warning has to contain.
    const struct {
        const char* file;
        const char* named;
    } cases[] = {{"MOLVA/计划文件/20260305JH.ddj", planPath}, {"MOLVA/XTWJ/LSCD2.DAT", dialogs::planHandoffFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const fs::path target = data.root() / c.file;
        const auto before = testsupport::readFileBytes(c.named);
        fs::remove(target);
        // A folder in place of the file exists but cannot be read as a file, which sets it apart
        // from a missing one.
        fs::create_directories(target);
        auto& window = open();
        const auto shown = takeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(c.named), std::string::npos) << shown[0];
        app.closeWindow(window);
        fs::remove(target);
        // The saved bytes go back so that the next case meets only its own unreadable file.
        testsupport::writeFileBytes(c.named, before);
    }
    // A booking is never signed without its user: the last user is read again, and refused.
    const fs::path lastUser = data.root() / "MOLVA/XTWJ/ncnw/LS2.DAT";
    fs::remove(lastUser);
    fs::create_directories(lastUser);
    auto& window = pick(3);
    app.type(*window.Text2, "10");
    app.click(*window.Command1);
    const auto shown = takeMessages();
    // One warning comes from opening the window and the second from the booking, which reads the
    // user again instead of signing with an empty name.
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& text : shown) EXPECT_NE(text.find("MOLVA\\XTWJ\\ncnw\\LS2.DAT"), std::string::npos) << text;
    EXPECT_EQ(planLine(planPath, 5).stock, 100);
    EXPECT_FALSE(records::fileExists(reportPath));
}

TEST_F(FinishedGoodsTest, TheOpenPlanCommandHandsThePlanOverWithCallerCodeThree) {
    auto& window = pick(3);
    app.click(*window.Command3);
    // The caller stays disabled while the picker is open and is enabled again when the picker
    // closes, whether or not a plan was chosen.
    EXPECT_FALSE(window.enabled());
    EXPECT_EQ(dialogs::readDialogHandoff(dialogs::planHandoffFile).callerCode, 3);
    EXPECT_EQ(dialogs::readDialogHandoff(dialogs::planHandoffFile).path.trimmed(), planPath);
    auto* picker = app.window("dkjh");
    ASSERT_TRUE(picker->visible());
    // Closed without a choice: the same plan again, boxes empty, the picked model still named.
    std::remove(testsupport::literalPath(planPath).c_str());
    // The same path now holds two lines instead of eight, so the empty row 3 below proves that the
    // plan was read again from disk.
    writePlan(planPath, {orderLine("B200", 5), totalLine(1, 0, 0, 0)});
    app.closeWindow(*picker);
    EXPECT_TRUE(window.enabled());
    EXPECT_EQ(window.bg1->cell(2, 2), "合计：");
    EXPECT_EQ(window.bg1->cell(3, 0), "");
    // The label still names B200, but booking needs a new pick because the boxes were emptied.
    EXPECT_FALSE(window.Command1->enabled());
    EXPECT_EQ(window.Label6->caption(), "产品型号：B200");

    // Every re-initialise reads the signing user afresh and leaves the stocktake mode as it was.
    app.click(*window.Command2);
    writeLastUser("李四");
    app.click(*window.Command3);
    app.closeWindow(*picker);
    EXPECT_TRUE(window.Text3->enabled());
    // Row 1 is the B200 line of the shortened plan.
    app.cell(*window.bg1, 1, 1, platform::CellAction::Click);
    app.click(*window.Command1);
    // The signature carries the user written after the window had opened, not the one from the
    // fixture, and the star on the model shows that the booking still ran as a stocktake.
    EXPECT_EQ(reportLine(1).signature.trimmed(), "2026-3-5 9:05:33/李四");
    EXPECT_EQ(reportLine(1).modelKey.trimmed(), "*B200");

    app.click(*window.Command4);
    EXPECT_FALSE(window.enabled());
    EXPECT_TRUE(app.window("dkBB1")->visible());
}

}  // namespace
}  // namespace warehousetest
