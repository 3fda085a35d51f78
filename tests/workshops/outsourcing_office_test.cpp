// The outsourcing office CJ11a: the lines with a named step of unit 13, the entry of planned
// purchase, arrival date and actual order with its refusals, and the text list.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/typed_input.h"
#include "records/shell_records.h"
#include "records/values.h"
#include "workshops/cj11a.h"
#include "workshops/outsourced_parts_plan_text.h"
#include "workshops/workshop_fixture.h"

namespace workshoptest {
namespace {

using platform::CellAction;
using workshops::CJ11a;

class OutsourcingTest : public WorkshopTest {
protected:
    OutsourcingTest() {
        // 螺母 passes the office twice, 垫圈 once, 弹簧 on a step without a name, 盖 has no route.
        writeParts("A100", {{"螺母", 1, "", 0, 20, 10, 0}, {"垫圈", 1, "", 0, 5, 5, 0}, {"弹簧"}, {"盖"}});
        auto washer = part("A100", 2);
        washer.purchasedStock = 8;
        washer.plannedPurchase = 30;
        washer.arrivalDate = "20260320";
        washer.completedQty = 12;
        writePartRecord(records::partFilePath("A100"), 2, washer);
        writeRoute("", "螺母", {{13, "外协办"}, {2}, {13, "外协办"}});
        writeRoute("", "垫圈", {{13, "外协办"}});
        writeRoute("", "弹簧", {{13, " "}});
        writeSummaryPlan({{"A100", 10}});
        writePlanCode("20260305-20260305JH.ddj");
        writeCurrentUnit(2, "一车间");
        writeUnitUser("王五");
    }
    CJ11a& open() {
        auto& window = app.window<CJ11a>();
        window.setCaption("外协办");
        window.show();
        return window;
    }
    std::string text() {
        const auto bytes = testsupport::readFileBytes(workshops::outsourcedPartsPlanTextFile);
        return records::fromGbk(std::string(bytes.begin(), bytes.end()));
    }
};

TEST_F(OutsourcingTest, ListsTheNamedOfficeStepsAndWritesTheirBlocks) {
    auto& window = open();
    EXPECT_EQ(currentUnitId(), 2);  // the office does not name itself when it opens
    EXPECT_EQ(window.rowCount(), 3);
    const char* names[] = {"螺母", "螺母", "垫圈"};
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(window.bg1->cell(row, 2), names[row - 1]);
    const std::string row3[] = {"2", "A100" + std::string(56, ' '), "垫圈", "5", "5", "8", "-3", "30", "20260320",
                                "12"};
    for (int col = 0; col < 10; ++col) EXPECT_EQ(window.bg1->cell(3, col), row3[col]) << col;
    // Listed (twice: as last published, then rebuilt), the grid is on its first cell.
    EXPECT_EQ(std::pair(window.bg1->row(), window.bg1->col()), std::pair(1, 1));
    const std::string header = "  名称    需要数  计划生产  库存数    余   计划外购  到贷时间  实际订购 ";
    const std::string expected =
        " 外协-零部件计划\r\n"
        "\r\n  型号规格： A100\r\n" +
        header +
        "\r\n  螺母     10    20    0    20    0              0 \r\n"
        "\r\n  型号规格： A100\r\n" +
        header +
        "\r\n  螺母     10    20    0    20    0              0 \r\n"
        "\r\n  型号规格： A100\r\n" +
        header + "\r\n  垫圈     5    5    8   -3    30   20260320   12 \r\n";
    EXPECT_EQ(text(), expected);
    // Listing again gives the same file.
    window.gc8();
    EXPECT_EQ(text(), expected);
}

TEST_F(OutsourcingTest, AnEntryWritesOnlyTheBoxesFilledAndTheCalendarGivesItsDate) {
    auto& window = open();
    app.cell(*window.bg1, 3, 8, CellAction::Click);
    EXPECT_TRUE(window.ca1->visible());
    EXPECT_EQ(window.Text7->text(), "20260320");
    app.pickDate(*window.ca1, std::chrono::local_days{std::chrono::year{2006} / 3 / 5});
    EXPECT_EQ(window.Text7->text(), "20060305");
    EXPECT_FALSE(window.ca1->visible());
    handles.clock->set(records::makeLocalTime(2026, 3, 5, 14, 0, 0));
    app.click(*window.Command2);
    const auto washer = part("A100", 2);
    EXPECT_EQ(washer.arrivalDate.value(), "20060305");
    EXPECT_EQ(washer.plannedPurchase, 30);
    EXPECT_EQ(washer.completedQty, 12);
    EXPECT_EQ(washer.signature.trimmed(), "2026-3-5 14:00:00/王五");
    EXPECT_EQ(window.bg1->cell(3, 8), "20060305");
    EXPECT_FALSE(window.Command2->enabled());
    EXPECT_NE(text().find("20060305"), std::string::npos);

    app.cell(*window.bg1, 1, 9, CellAction::Click);
    EXPECT_FALSE(window.ca1->visible());
    app.type(*window.Text6, "40");
    app.type(*window.Text8, "15");
    app.click(*window.Command2);
    EXPECT_EQ(part("A100", 1).plannedPurchase, 40);
    EXPECT_EQ(part("A100", 1).completedQty, 15);
    EXPECT_EQ(part("A100", 1).arrivalDate.trimmed(), "");
    // A click outside the three entry columns leaves nothing picked.
    app.cell(*window.bg1, 1, 3, CellAction::Click);
    EXPECT_FALSE(window.Command2->enabled());
    EXPECT_FALSE(window.Text6->enabled());
}

TEST_F(OutsourcingTest, EveryBoxIsCheckedBeforeAnythingIsWritten) {
    struct Case {
        platform::TextBox* CJ11a::*box;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {{&CJ11a::Text6, "abc", platform::notANumberText},
                          {&CJ11a::Text8, "1.5e2", platform::notANumberText},
                          {&CJ11a::Text8, "-3000000000", platform::numberOutOfRangeText},
                          {&CJ11a::Text7, "20260230", platform::badDateText},
                          {&CJ11a::Text7, "2026-3-5", platform::badDateText}};
    auto& window = open();
    const auto before = testsupport::readFileBytes(records::partFilePath("A100"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        app.cell(*window.bg1, 3, 7, CellAction::Click);
        app.type(*(window.*c.box), c.typed);
        app.click(*window.Command2);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(window.focus(), window.*c.box);
        EXPECT_EQ(testsupport::readFileBytes(records::partFilePath("A100")), before);
    }
    // A stored date of another form, left as the pick showed it, does not stop the write.
    auto washer = part("A100", 2);
    washer.arrivalDate = "2006";
    writePartRecord(records::partFilePath("A100"), 2, washer);
    window.gc8();
    app.cell(*window.bg1, 3, 8, CellAction::Click);
    EXPECT_EQ(window.Text7->text(), "2006");
    app.type(*window.Text8, "13");
    app.click(*window.Command2);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(part("A100", 2).completedQty, 13);
    EXPECT_EQ(part("A100", 2).arrivalDate.value(), "2006    ");
    // The part moved since the listing: nothing is written.
    writePartRecord(records::partFilePath("A100"), 2, productiontest::makePart(2, {"弹簧"}));
    const auto moved = testsupport::readFileBytes(records::partFilePath("A100"));
    app.cell(*window.bg1, 3, 7, CellAction::Click);
    app.type(*window.Text6, "1");
    app.click(*window.Command2);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 零件数据已被改动，请重新选择后再写入 ！"});
    EXPECT_EQ(testsupport::readFileBytes(records::partFilePath("A100")), moved);
}

TEST_F(OutsourcingTest, TheTextViewerAndPasswordChangeServeTheOffice) {
    auto& window = open();
    app.click(*window.Command4);
    EXPECT_FALSE(window.enabled());
    EXPECT_EQ(currentUnitId(), 13);
    auto& viewer = *app.window("kwj");
    ASSERT_TRUE(viewer.visible());
    EXPECT_NE(viewer.findControl("Text1")->text().find(" 外协-零部件计划"), std::string::npos);
    app.closeWindow(viewer);
    EXPECT_TRUE(window.enabled());
    writeCurrentUnit(2, "一车间");
    app.click(*window.Command3);
    EXPECT_FALSE(window.enabled());
    EXPECT_EQ(currentUnitId(), 13);
    EXPECT_EQ(records::RecordFile(records::currentUnitFile, 22).read<records::CurrentUnitRecord>(1).unitName.trimmed(),
              "外协办");
}

}  // namespace
}  // namespace workshoptest

namespace workshoptest {
namespace {

TEST_F(OutsourcingTest, AnUnreadableRouteFileIsSaidAndTheTextKeepsEveryPart) {
    const std::string route = "MOLVA\\XTWJ\\CJWJ\\垫圈.JG";
    auto& window = open();
    const records::Bytes fullText = testsupport::readFileBytes(workshops::outsourcedPartsPlanTextFile);
    app.closeWindow(window);
    for (const UnreadableWay& c : unreadableWays(route)) {
        SCOPED_TRACE(c.what);
        c.make();
        open();
        // Said once for the whole opening; the other parts are listed; the text is not made
        // without 垫圈.
        auto shown = takeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(route), std::string::npos) << shown[0];
        EXPECT_EQ(window.rowCount(), 2);
        EXPECT_EQ(testsupport::readFileBytes(workshops::outsourcedPartsPlanTextFile), fullText);
        // An entry is written, and said again with the list that follows it.
        app.cell(*window.bg1, 1, 7, CellAction::Click);
        app.type(*window.Text6, "40");
        app.click(*window.Command2);
        EXPECT_EQ(part("A100", 1).plannedPurchase, 40);
        shown = takeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(route), std::string::npos) << shown[0];
        EXPECT_EQ(testsupport::readFileBytes(workshops::outsourcedPartsPlanTextFile), fullText);
        app.closeWindow(window);
        restore(route);
    }
}

// The unit's last-user file, there but unreadable, is said at the opening and read again at the
// write, which it refuses: no part is signed without its user.
TEST_F(OutsourcingTest, AnUnreadableLastUserFileIsSaidAndSignsNoPart) {
    putFolderInPlaceOf(records::unitLastUserFile);
    auto& window = open();
    expectOneMessageNaming(records::unitLastUserFile);
    const auto before = testsupport::readFileBytes(records::partFilePath("A100"));
    app.cell(*window.bg1, 3, 7, CellAction::Click);
    app.type(*window.Text6, "40");
    app.click(*window.Command2);
    expectOneMessageNaming(records::unitLastUserFile);
    EXPECT_EQ(testsupport::readFileBytes(records::partFilePath("A100")), before);
    // Readable again, the write goes through signed.
    std::filesystem::remove(testsupport::literalPath(records::unitLastUserFile));
    writeUnitUser("王五");
    app.click(*window.Command2);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(part("A100", 2).plannedPurchase, 40);
    EXPECT_EQ(part("A100", 2).signature.trimmed(), "2026-3-5 9:05:33/王五");
}

TEST_F(OutsourcingTest, AFigureLeftAsThePickShowedItKeepsWhatAnotherWindowWrote) {
    auto& window = open();
    // 实际订购 shows 12 at the pick; a machining workshop writes its completed 20 meanwhile.
    app.cell(*window.bg1, 3, 9, CellAction::Click);
    ASSERT_EQ(window.Text8->text(), "12");
    auto washer = part("A100", 2);
    washer.completedQty = 20;
    writePartRecord(records::partFilePath("A100"), 2, washer);
    app.type(*window.Text6, "33");
    app.click(*window.Command2);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(part("A100", 2).plannedPurchase, 33);
    EXPECT_EQ(part("A100", 2).completedQty, 20);
    // A part that became borrowed after the pick is refused.
    app.cell(*window.bg1, 3, 7, CellAction::Click);
    app.type(*window.Text6, "50");
    writePartRecord(records::partFilePath("A100"), 2, productiontest::makePart(2, {"垫圈", 1, "B200", 1}));
    const records::Bytes before = testsupport::readFileBytes(records::partFilePath("A100"));
    app.click(*window.Command2);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 零件数据已被改动，请重新选择后再写入 ！"});
    EXPECT_EQ(testsupport::readFileBytes(records::partFilePath("A100")), before);
}

}  // namespace
}  // namespace workshoptest
