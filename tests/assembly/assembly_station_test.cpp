// The assembly workshops zj3a and zj4a: the orders each lists, the write into the day's report
// and the plan, the replacement of a report line, and the refusals that keep both files whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "access/current_unit.h"
#include "app/dpz.h"
#include "assembly/assembly_fixture.h"
#include "records/data_path.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "records/values.h"

namespace assemblytest {
namespace {

// The same name as the default plan of Order, so orders written without a plan name belong to this
// plan.
constexpr const char* planName = "20260301JH.ddj";
// The report's name joins the day, 20260305, to the caption 三装 that the tests give the window. A
// test that opens a window under another caption cannot look for its lines here.
constexpr const char* todaysReport = "20260305三装.ZPB";

// Shares the seed data of the write tests and a reader that turns the order grid into text, so
// that a whole list can be compared at once.
class StationTest : public AssemblyTest {
protected:
    // Two orders of one plan, both assembled by zj3a (unit 18); the plan holds two groups of A100.
    void seedTwoOrders() {
        writeOrders({{"A100", 40}, {"B200", 25}});
        writeSlots({{"A100", 18}, {"B200", 18}});
        writePlanOf(planName, {"A100", "", "B200", "", "A100", ""});
        writeUnitUser("张三");
    }
    std::vector<std::string> rows(const std::string& window) {
        std::vector<std::string> texts;
        auto& orders = grid(window, "bg2");
        // Reads down to the first row whose number cell is empty. Each text is order line, model
        // and quantity, as in "1|A100|10".
        for (int row = 1; !orders.cell(row, 0).empty(); ++row)
            texts.push_back(orders.cell(row, 0) + "|" + orders.cell(row, 1) + "|" + orders.cell(row, 2));
        return texts;
    }
};

TEST_F(StationTest, EachWorkshopListsTheOrdersOfTheModelsAssignedToIt) {
    writeOrders({{"A100", 10}, {"B200", 20}, {"C300", 30}, {"a100", 40}, {"D400", 50, "20260302JH.ddj", "20260305"}});
    // C300 is assembled by both; the slot of a100 is spelt "A100"; D400 is nobody's.
    writeSlots({{"A100", 18}, {"C300", 19}, {"  B200 ", 19}, {"C300", 18}, {"A100", 18}});
    open("zj3a", "三装");
    open("zj4a", "四装");
    // A100 has two slots for unit 18 but is listed once, and the slot "  B200 " still matches B200
    // for unit 19, so blanks around a model do not count. The rows keep the order's own line
    // number, which is why 3 follows 1.
    EXPECT_EQ(rows("zj3a"), (std::vector<std::string>{"1|A100|10", "3|C300|30"}));
    EXPECT_EQ(rows("zj4a"), (std::vector<std::string>{"2|B200|20", "3|C300|30"}));
    // The last order read names the plan, though no workshop lists it.
    EXPECT_EQ(control("zj3a", "Label5").caption(), "计划：20260305-20260302JH.ddj");
    EXPECT_EQ(grid("zj3a", "bg1").cell(0, 5), "           报表人");
    EXPECT_EQ(grid("zj3a", "bg2").cell(0, 1), "        型号规格");
}

TEST_F(StationTest, OpeningNamesTheUnitAndClosingGivesItsEntriesBack) {
    accounts::writeCurrentUnit(2, "一车间");
    auto& main = app.window<app::DPZ>();
    // Both entries are switched off by hand, so that finding them enabled after the close proves
    // that the close did it.
    main.SCB->setEnabled(false);
    main.unitEntry(19)->setEnabled(false);
    auto& window = open("zj4a", "四装");
    const auto current = records::RecordFile(records::currentUnitFile, records::CurrentUnitRecord::length)
                             .read<records::CurrentUnitRecord>(1);
    // Opening changes only the number of the current unit: 2 becomes 19, while the name stored
    // before stays. The report buttons, tested below, write the name as well.
    EXPECT_EQ(current.unitId, 19);
    EXPECT_EQ(current.unitName.trimmed(), "一车间");
    for (const char* off : {"Text3", "Text4", "Text5", "Command1"}) EXPECT_FALSE(control("zj4a", off).enabled()) << off;
    // No orders were written, so there is no last order to name a plan.
    EXPECT_EQ(control("zj4a", "Label5").caption(), "");
    // Nothing read at opening is created.
    EXPECT_FALSE(records::fileExists(records::unitLastUserFile));
    EXPECT_FALSE(records::fileExists("MOLVA\\XTWJ\\czjh.DAT"));
    EXPECT_TRUE(app.closeWindow(window));
    EXPECT_TRUE(main.SCB->enabled());
    EXPECT_TRUE(main.unitEntry(19)->enabled());
}

TEST_F(StationTest, TheReportButtonsHandOverAsThisUnit) {
    for (const char* command : {"Command2", "Command3"}) {
        SCOPED_TRACE(command);
        auto& window = open("zj3a", " 三装 ");
        // Another unit is stored after the opening, so the expected 18 can only come from the
        // button. The caption was given with blanks around it, and the name must arrive without
        // them.
        accounts::writeCurrentUnit(19, "四装");
        click("zj3a", command);
        EXPECT_FALSE(window.enabled());
        const auto current = accounts::readCurrentUnit(app);
        EXPECT_EQ(current.unitId, 18);
        EXPECT_EQ(current.unitName, "三装");
        // Command2 leads to dkBB3 and Command3 to cjrgm. The calling window stays disabled while
        // its dialog is open.
        platform::Window* dialog = app.window(std::string(command) == "Command2" ? "dkBB3" : "cjrgm");
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->visible());
        app.closeWindow(*dialog);
        // The password change at the unit's first use gives back the menu entry instead.
        if (std::string(command) == "Command2") {
            EXPECT_TRUE(window.enabled());
        }
        // Only the Command2 turn expects the window to be enabled again, so it is enabled by hand
        // here and both turns close it from the same state.
        window.setEnabled(true);
        app.closeWindow(window);
    }
}

TEST_F(StationTest, AWriteAppendsALineAndSetsTheWorkInProcessOfTheModelsFirstPlanLine) {
    seedTwoOrders();
    open("zj3a", "三装");
    pick("zj3a", "bg2", 1);
    EXPECT_EQ(control("zj3a", "Label1").caption(), "型号：A100");
    // The day's report is made by the first write, not by the pick.
    EXPECT_FALSE(records::fileExists(std::string("MOLVA\\报表文件\\") + todaysReport));
    // Blanks around a figure are ignored and halves go to the even neighbour: 12.5 is stored as 12
    // and 13.5 as 14. Plain rounding up would give 13 for the first, truncation 13 for the second.
    type("zj3a", "Text3", " 12.5 ");
    type("zj3a", "Text4", "13.5");
    type("zj3a", "Text5", "  首批");
    click("zj3a", "Command1");
    EXPECT_TRUE(takeMessages().empty());

    const auto lines = report(todaysReport);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].lineNo, 1);
    EXPECT_EQ(lines[0].reportDate.value(), "20260305");
    EXPECT_EQ(lines[0].modelKey.trimmed(), "A100");
    // The planned quantity comes from the order, 40, and not from the plan line, which says 100.
    EXPECT_EQ(lines[0].plannedQty, 40);
    EXPECT_EQ(lines[0].completedQty, 12);
    EXPECT_EQ(lines[0].wip, 14);
    EXPECT_EQ(lines[0].signature.trimmed(), "2026-3-5 9:05:33/张三");
    // Only the right side is trimmed, because the two leading blanks of the remark are part of
    // what must be kept.
    EXPECT_EQ(records::trimRight(lines[0].remark.value()), "  首批");
    EXPECT_EQ(lines[0].unitId, 18);
    // Only the first line of A100 takes the figure; the rest of it stays as it was.
    auto first = planLine(planName, 1);
    EXPECT_EQ(first.wip, 14);
    EXPECT_EQ(first.plannedQty, 100);
    EXPECT_EQ(first.signature.trimmed(), "2026-3-1 8:00:00/李四");
    EXPECT_EQ(planLine(planName, 5).wip, 5);
    EXPECT_EQ(planLine(planName, 3).wip, 5);

    auto& bg1 = grid("zj3a", "bg1");
    EXPECT_EQ(bg1.cell(1, 1), "A100");
    // Two blanks, four bytes for the two characters in GBK and 24 blanks make up the 30 bytes.
    EXPECT_EQ(bg1.cell(1, 6), "  首批" + std::string(24, ' '));  // as stored, all 30 bytes
    for (const char* off : {"Text3", "Text4", "Text5", "Command1"}) EXPECT_FALSE(control("zj3a", off).enabled()) << off;
    EXPECT_EQ(control("zj3a", "Label1").caption(), "型号：A100");

    // A second order appends line 2 with its own planned quantity.
    pick("zj3a", "bg2", 2);
    type("zj3a", "Text3", "3");
    click("zj3a", "Command1");
    const auto two = report(todaysReport);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].lineNo, 2);
    EXPECT_EQ(two[1].plannedQty, 25);
    // The empty box is stored as 0 in the report line, yet it is not carried into the plan as a 0.
    EXPECT_EQ(two[1].wip, 0);
    // An empty in-process box leaves the plan's figure alone.
    EXPECT_EQ(planLine(planName, 3).wip, 5);
}

TEST_F(StationTest, WrongTypedQuantitiesRefuseTheWholeWrite) {
    seedTwoOrders();
    struct Case {
        const char *completed, *inProcess, *message, *focus;
    };
    // 2147483648 and -2147483649 lie one step outside the 32-bit range. An exponent as in 1e3 is
    // not accepted as a number. The last case has two wrong boxes: the completed quantity is
    // checked first, so its range message wins over the x in the other box.
    const Case cases[] = {
        {"12abc", "3", " 输入的不是数字，没有写入 ！", "Text3"},
        {"1", "abc", " 输入的不是数字，没有写入 ！", "Text4"},
        {"1e3", "", " 输入的不是数字，没有写入 ！", "Text3"},
        {"5", "2147483648", " 输入的数字超出范围，没有写入！", "Text4"},
        {"-2147483649", "x", " 输入的数字超出范围，没有写入！", "Text3"},
    };
    open("zj3a", "三装");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.completed) + " / " + c.inProcess);
        pick("zj3a", "bg2", 1);
        type("zj3a", "Text3", c.completed);
        type("zj3a", "Text4", c.inProcess);
        click("zj3a", "Command1");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(app.window("zj3a")->focus(), &control("zj3a", c.focus));
        // A refusal leaves the typed text in place and puts the focus on the wrong box, so the
        // user can correct it without entering everything again.
        EXPECT_EQ(control("zj3a", "Text3").text(), c.completed);
        EXPECT_EQ(control("zj3a", "Text4").text(), c.inProcess);
        EXPECT_TRUE(control("zj3a", "Command1").enabled());
        // Both files are checked in each case, since a wrong second box must also stop the report
        // line for which the first box was good.
        EXPECT_TRUE(report(todaysReport).empty());
        EXPECT_EQ(planLine(planName, 1).wip, 5);
    }
}

TEST_F(StationTest, APickedReportLineIsReplacedInPlace) {
    seedTwoOrders();
    open("zj3a", "三装");
    for (int order : {1, 2}) {
        pick("zj3a", "bg2", order);
        type("zj3a", "Text3", std::to_string(order));
        type("zj3a", "Text5", "  备注" + std::to_string(order));
        click("zj3a", "Command1");
    }
    // The line of A100 picked after the order B200: it keeps its own planned quantity 40.
    pick("zj3a", "bg1", 1);
    EXPECT_EQ(control("zj3a", "Label1").caption(), "型号：A100");
    EXPECT_EQ(control("zj3a", "Text3").text(), "1");
    // The in-process box was empty at the first write, but the picked line brings its stored 0
    // back as text. The box therefore counts as filled, and the next write sets the plan's figure,
    // as checked further down.
    EXPECT_EQ(control("zj3a", "Text4").text(), "0");
    EXPECT_EQ(control("zj3a", "Text5").text(), "  备注1");
    type("zj3a", "Text3", "8");
    // The clock moves on so that the new signature can be told from the first one, 9:05:33.
    handles.clock->set(records::makeLocalTime(2026, 3, 5, 10, 0, 0));
    click("zj3a", "Command1");
    auto lines = report(todaysReport);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].lineNo, 1);
    EXPECT_EQ(lines[0].modelKey.trimmed(), "A100");
    EXPECT_EQ(lines[0].plannedQty, 40);
    EXPECT_EQ(lines[0].completedQty, 8);
    EXPECT_EQ(lines[0].signature.trimmed(), "2026-3-5 10:00:00/张三");
    EXPECT_EQ(records::trimRight(lines[0].remark.value()), "  备注1");
    EXPECT_EQ(lines[1].completedQty, 2);
    // The 0 brought back with the picked line replaces the plan's 5.
    EXPECT_EQ(planLine(planName, 1).wip, 0);

    // Picked after an order of its own model, a replaced line takes that order's planned quantity.
    writeOrders({{"A100", 40}, {"B200", 25}, {"B200", 60}});
    app.closeWindow(*app.window("zj3a"));
    open("zj3a", "三装");
    pick("zj3a", "bg2", 3);
    pick("zj3a", "bg1", 2);
    type("zj3a", "Text4", "9");
    click("zj3a", "Command1");
    lines = report(todaysReport);
    ASSERT_EQ(lines.size(), 2u);
    // The line was stored with 25. The order picked before it has the same model, so its 60 is
    // taken. In the case above the models differed, and the line kept its 40.
    EXPECT_EQ(lines[1].plannedQty, 60);
    EXPECT_EQ(lines[1].wip, 9);
    EXPECT_EQ(planLine(planName, 3).wip, 9);

    // An order picked after a line drops the replacement: the next write appends.
    pick("zj3a", "bg2", 1);
    pick("zj3a", "bg1", 1);
    pick("zj3a", "bg2", 1);
    type("zj3a", "Text3", "1");
    click("zj3a", "Command1");
    lines = report(todaysReport);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].completedQty, 8);
    EXPECT_EQ(lines[2].lineNo, 3);
}

TEST_F(StationTest, ThreeEmptyBoxesWriteNothing) {
    seedTwoOrders();
    open("zj3a", "三装");
    pick("zj3a", "bg2", 1);
    // A remark of blanks alone counts as empty, so together with the two untouched quantity boxes
    // there is nothing to write.
    type("zj3a", "Text5", "   ");
    click("zj3a", "Command1");
    // This is not a refusal: no message appears and the write button goes off, while the quantity
    // box stays open for input.
    EXPECT_FALSE(control("zj3a", "Command1").enabled());
    EXPECT_TRUE(control("zj3a", "Text3").enabled());
    EXPECT_TRUE(report(todaysReport).empty());
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(StationTest, AWriteTheFilesCannotTakeIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* scene;
        std::string planName;
        std::string caption;
        const char* message;
    };
    const Case cases[] = {
        {"plan file missing", "20260309JH.ddj", "三装", " 找不到计划文件，没有写入 ！"},
        {"plan outside the plan folder", "..\\bfwj\\bfjh", "三装", " 找不到计划文件，没有写入 ！"},
        {"plan name empty", "", "三装", " 找不到计划文件，没有写入 ！"},
        {"caption with a slash", planName, "三/装", " 单位名称不能用作报表文件名，没有生成报表 ！"},
        {"caption with ..", planName, "..", " 单位名称不能用作报表文件名，没有生成报表 ！"},
    };
    writeSlots({{"A100", 18}});
    // A good plan lies in the folder in every case, so the checks below can show that it was
    // neither changed nor joined by a new file.
    writePlanOf(planName, {"A100"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        writeOrders({{"A100", 40, c.planName}});
        open("zj3a", c.caption);
        pick("zj3a", "bg2", 1);
        // The in-process figure is what makes the write need the plan. Without it a missing plan
        // would not matter, as a later test shows.
        type("zj3a", "Text4", "7");
        click("zj3a", "Command1");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(records::listDataFiles("MOLVA\\报表文件", "*").empty());
        EXPECT_EQ(records::listDataFiles("MOLVA\\计划文件", "*"), std::vector<std::string>{planName});
        EXPECT_EQ(planLine(planName, 1).wip, 5);
        // The button stays enabled, so the write can be tried again after the cause is removed.
        EXPECT_TRUE(control("zj3a", "Command1").enabled());
        app.closeWindow(*app.window("zj3a"));
    }
}

TEST_F(StationTest, APlanThereButUnreadableIsSaidNamingItAndNothingIsWritten) {
    namespace fs = std::filesystem;
    writeSlots({{"A100", 18}});
    writeOrders({{"A100", 40, planName}});
    writeUnitUser("张三");
    const std::string plan = std::string("MOLVA\\计划文件\\") + planName;
    const fs::path onDisk = testsupport::literalPath(plan);
    // This path lies beside the data folder and not in it, so the test removes the file itself at
    // the end.
    const fs::path outside = fs::path(data.root().string() + "-outside.ddj");
    const struct {
        const char* way;
        std::function<void()> make;
    } ways[] = {
        {"a folder in its place", [&] { fs::create_directory(onDisk); }},
        {"a link out of the data folder",
         [&] {
             // A valid plan is written first, then moved out and linked back under its old name.
             // Its content is good, so the refusal can only come from where the link leads.
             writePlanOf(planName, {"A100"});
             fs::rename(onDisk, outside);
             fs::create_symlink(outside, onDisk);
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // Both ways need the same path, so whatever stands there is cleared before the next one is
        // set up.
        fs::remove_all(onDisk);
        w.make();
        open("zj3a", "三装");
        pick("zj3a", "bg2", 1);
        type("zj3a", "Text4", "7");
        click("zj3a", "Command1");
        const auto shown = takeMessages();
        ASSERT_EQ(shown.size(), 1u);
        // A plan that is there but cannot be read is reported with its path, unlike a missing one,
        // which gets the general message that no plan was found.
        EXPECT_NE(shown[0].find(plan), std::string::npos) << shown[0];
        EXPECT_EQ(handles.messages->shown().back().kind, platform::MessageKind::Warning);
        EXPECT_TRUE(records::listDataFiles("MOLVA\\报表文件", "*").empty());
        app.closeWindow(*app.window("zj3a"));
        // Removes the empty folder or the link itself. The file that the link points to stays
        // until the last line of the test.
        fs::remove(onDisk);
    }
    fs::remove(outside);
}

TEST_F(StationTest, WithoutAnInProcessFigureThePlanIsNotNeeded) {
    writeSlots({{"A100", 18}});
    // No file of this plan name exists, and the write must neither miss it nor create it.
    writeOrders({{"A100", 40, "20260309JH.ddj"}});
    open("zj3a", "三装");
    pick("zj3a", "bg2", 1);
    type("zj3a", "Text3", "6");
    type("zj3a", "Text5", "待料");
    click("zj3a", "Command1");
    EXPECT_TRUE(takeMessages().empty());
    const auto lines = report(todaysReport);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].completedQty, 6);
    EXPECT_EQ(lines[0].remark.trimmed(), "待料");
    EXPECT_TRUE(records::listDataFiles("MOLVA\\计划文件", "*").empty());
}

// The unit's last-user file, there but unreadable, is said at the opening and read again at the
// write, which it refuses: no line is signed without its user.
TEST_F(StationTest, AnUnreadableLastUserFileIsSaidAndSignsNoLine) {
    seedTwoOrders();
    // The folder goes in before the window opens, because the file is read both at the opening and
    // at the write.
    putFolderInPlaceOf(records::unitLastUserFile);
    open("zj3a", "三装");
    expectOneMessageNaming(records::unitLastUserFile);
    pick("zj3a", "bg2", 1);
    type("zj3a", "Text4", "7");
    click("zj3a", "Command1");
    expectOneMessageNaming(records::unitLastUserFile);
    EXPECT_TRUE(report(todaysReport).empty());
    EXPECT_EQ(planLine(planName, 1).wip, 5);
    // Readable again, the write goes through signed.
    std::filesystem::remove(testsupport::literalPath(records::unitLastUserFile));
    writeUnitUser("张三");
    // Nothing is picked or typed again: the refused write kept the order and the figure 7, so a
    // second click is enough.
    click("zj3a", "Command1");
    EXPECT_TRUE(takeMessages().empty());
    ASSERT_EQ(report(todaysReport).size(), 1u);
    EXPECT_EQ(report(todaysReport)[0].signature.trimmed(), "2026-3-5 9:05:33/张三");
}

TEST_F(StationTest, ARemarkMustFitItsFieldAndCodePage) {
    seedTwoOrders();
    // The second slot gives A100 to unit 16 too, so that zj1a also has an order to pick.
    writeSlots({{"A100", 18}, {"A100", 16}});
    for (const char* window : {"zj3a", "zj1a"}) {
        SCOPED_TRACE(window);
        open(window, "三装");
        auto& remark = static_cast<platform::TextBox&>(control(window, "Text5"));
        EXPECT_EQ(remark.maxLength(), 30);
        pick(window, "bg2", 1);
        // The text is short enough for the field, so only the last character, which GBK cannot
        // hold, can cause the refusal.
        type(window, "Text5", "缺件😀");
        click(window, "Command1");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"    字符“😀”不能存入文件，没有写入 ！"});
        // Both windows are opened as 三装, so the same report name serves for both checks.
        EXPECT_TRUE(report(todaysReport).empty());
        EXPECT_EQ(planLine(planName, 1).wip, 5);
        app.closeWindow(*app.window(window));
    }
}

TEST_F(StationTest, AFullReportTakesReplacementsOnly) {
    seedTwoOrders();
    {
        // The file object lives only in this block, so it is gone before the window opens the
        // report.
        records::RecordFile full(std::string("MOLVA\\报表文件\\") + todaysReport,
                                 records::AssemblyDailyReportRecord::length);
        // Fills the report exactly to its limit, so that one more line is the first that does not
        // fit.
        for (int n = 1; n <= 1000; ++n) {
            records::AssemblyDailyReportRecord line;
            line.lineNo = static_cast<std::int16_t>(n);
            line.modelKey = "A100";
            line.plannedQty = 40;
            line.unitId = 18;
            full.write(n, line);
        }
    }
    open("zj3a", "三装");
    pick("zj3a", "bg2", 1);
    type("zj3a", "Text3", "1");
    click("zj3a", "Command1");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 日报表已记满 1000 行，没有写入 ！"});
    EXPECT_EQ(report(todaysReport).size(), 1000u);
    EXPECT_EQ(planLine(planName, 1).wip, 5);

    pick("zj3a", "bg1", 1000);
    type("zj3a", "Text3", "6");
    click("zj3a", "Command1");
    EXPECT_TRUE(takeMessages().empty());
    const auto lines = report(todaysReport);
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines[999].completedQty, 6);
}

TEST_F(StationTest, AnOpeningStepThatFailsIsTriedOnceMoreAndReportedOnce) {
    seedTwoOrders();
    // cjcm.DAT cannot be written: a folder stands in its place.
    data.makeFolder("MOLVA\\XTWJ\\cjcm.DAT");
    auto& window = open("zj3a", "三装");
    EXPECT_TRUE(window.visible());
    const auto shown = takeMessages();
    // The step is tried twice, but the user must see a single message.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("cjcm.DAT"), std::string::npos);
    // The window opens with what could be read.
    EXPECT_EQ(grid("zj3a", "bg2").cell(2, 1), "B200");
    EXPECT_EQ(control("zj3a", "Label5").caption(), "计划：20260304-20260301JH.ddj");
}

}  // namespace
}  // namespace assemblytest
