// The plan editor driven through the dispatcher: writing lines, marks, moves, blanking, backup,
// the summary picking and what it writes to the catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/dpz.h"
#include "app/program.h"
#include "dialogs/dialog_handoff_record.h"
#include "planning/jljh.h"
#include "planning/plan_file.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "records/plan_line_record.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "records/values.h"
#include "support/failing_io.h"
#include "support/test_support.h"

using namespace testsupport;
using records::PlanLineRecord;

namespace {

// The name follows from the clock fixed in the fixture, 5 March 2026, so the new plan of the day
// is this file in every test.
const char* const todaysPlan = "MOLVA\\计划文件\\20260305JH.ddj";

// Tests drive the editor through its controls and then read the plan file back, so they check what
// was stored as well as what is shown. Each test gets its own data folder with two products and
// the user "planner", whose name ends up in the signatures.
class JljhTest : public ::testing::Test {
protected:
    JljhTest()
        : data(false),
          app(platform::makeHeadlessServices(handles, records::makeLocalTime(2026, 3, 5, 9, 5, 33)), data.root()) {
        // The program is set up and started before the products and the user are written. The
        // editor reads them later, when a test shows it.
        app::setUpProgram(app);
        app::startProgram(app);
        addProduct(1, "水泵", "DP", "100", "A", "");
        addProduct(2, "风机", "XT", "200", "", "");
        records::LastUserRecord user;
        user.userName = "planner";
        records::RecordFile("MOLVA\\XTWJ\\ncnw\\LS2.DAT", records::LastUserRecord::length).write(1, user);
    }

    void addProduct(int n, const char* name, const char* series, const char* model, const char* option1,
                    const char* option2, std::int32_t stock = 0) {
        records::ProductRecord product;
        product.productNo = static_cast<std::int16_t>(n);
        product.category = "泵";
        product.name = name;
        product.series = series;
        product.model = model;
        product.option1 = option1;
        product.option2 = option2;
        product.stock = stock;
        // The product number is also the record position, so calling this again with the same
        // number replaces that product.
        records::RecordFile(records::productCatalogueFile, records::ProductRecord::length).write(n, product);
    }
    records::ProductRecord product(int n) {
        return records::RecordFile(records::productCatalogueFile, records::ProductRecord::length)
            .read<records::ProductRecord>(n);
    }

    // The editor with the new plan of the day open.
    planning::jljh& openNewPlan() {
        // Clicking jlxjh opens the plan of the day, but no file exists until a product is picked.
        // The backup tests rely on that difference.
        auto& w = app.window<planning::jljh>();
        w.show();
        app.click(*w.jlxjh);
        return w;
    }
    // The list counts from 0 and products from 1, so pick(0) chooses product 1, DP100A, and
    // pick(1) product 2, XT200.
    void pick(int item) { app.select(*editor().List1, item); }
    planning::jljh& editor() { return app.window<planning::jljh>(); }

    // Types a line and presses Enter through the boxes, then "写入 &R".
    void writeLine(const std::string& orderNo, const std::string& orderQty, const std::string& planned,
                   const std::string& orderDate = "20260301", const std::string& deliveryDate = "20260401") {
        // The line goes over the marked row if there is one, otherwise into the next free row.
        // Without the Enter in Text9 the write button stays disabled and the click would store
        // nothing.
        auto& w = editor();
        app.type(*w.Text10, orderNo);
        app.type(*w.Text7, orderQty);
        app.type(*w.Text11, orderDate);
        app.type(*w.Text8, deliveryDate);
        app.type(*w.Text9, planned);
        app.key(*w.Text9, 13);
        app.click(*w.Command1);
    }
    // Pop-up entries are chosen from the grid's pop-up menu, opened by a right click.
    void popup(platform::MenuEntry* entry) {
        // The right click comes first because it is what opens the menu the entry is chosen from.
        app.cell(*editor().bg1, 1, 1, platform::CellAction::RightClick);
        app.choosePopupEntry(*entry);
    }
    void clickRow(int row) { app.cell(*editor().bg1, row, 1, platform::CellAction::Click); }

    // Changes a stored line as another department (a warehouse, a workshop) would.
    template <class Change>
    void bookOnLine(int row, Change change) {
        // This goes straight to the file and past the editor, whose grid and boxes still hold the
        // old figures. A test can thus tell whether the editor reads a line again before using it.
        auto file = planning::openPlan(todaysPlan);
        auto line = file.read<PlanLineRecord>(row);
        change(line);
        file.write(row, line);
    }
    std::vector<PlanLineRecord> plan(const char* path = todaysPlan) {
        // Reading ends at the first zero record, so lines behind a gap are not in the result. The
        // test of the moves reads such lines by their record number instead.
        return planning::readPlanLines(planning::openPlan(path));
    }
    // This list grows over the whole test and is never cleared. Tests that expect one new message
    // note the count beforehand.
    std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (const auto& shown : handles.messages->shown()) texts.push_back(shown.text);
        return texts;
    }

    // The order of these three members matters: app is built from handles and data.root(), so both
    // must be constructed before it and destroyed after it.
    TempDataFolder data;
    platform::HeadlessServices handles;
    platform::Application app;
};

TEST_F(JljhTest, OpensWithoutPlanAndGivesBackTheDepartmentEntriesOnClose) {
    auto& dpz = app.window<app::DPZ>();
    // The entries are put into the opposite of the expected state first, so the checks after
    // opening and after closing show a real change.
    dpz.setDepartmentGroupEnabled(false);
    dpz.gmm->setEnabled(true);
    auto& w = editor();
    w.show();
    EXPECT_EQ(w.caption(), "建立计划");
    EXPECT_EQ(w.Label8->caption(), "");
    EXPECT_FALSE(w.List1->enabled());
    EXPECT_FALSE(w.bg1->enabled());
    EXPECT_FALSE(dpz.gmm->enabled());
    // Each entry is the number followed by series, model and both options run together, so DP, 100
    // and A give DP100A, the key stored in plan lines.
    EXPECT_EQ(w.List1->items(), (std::vector<std::string>{" 1    DP100A", " 2    XT200"}));
    app.closeWindow(w);
    EXPECT_TRUE(dpz.jljhb->enabled());
    EXPECT_TRUE(dpz.sjkjl->enabled());
    EXPECT_TRUE(dpz.ptgy->enabled());
}

TEST_F(JljhTest, PlanPickedInThePickerOpensOnReinitialisation) {
    // The hand-off has to be written before the window is shown, because the editor takes the
    // picked plan from it while opening.
    dialogs::writeDialogHandoff(dialogs::planHandoffFile, "MOLVA\\计划文件\\20260101JH.ddj", 1);
    auto& w = editor();
    w.show();
    EXPECT_EQ(w.Label8->caption(), "20260101JH.ddj");
    EXPECT_EQ(w.planPath(), "MOLVA\\计划文件\\20260101JH.ddj");
    EXPECT_TRUE(w.List1->enabled());
    pick(1);
    writeLine("B1", "3", "2");
    EXPECT_EQ(plan("MOLVA\\计划文件\\20260101JH.ddj").size(), 1u);
    // The plan of the day stays empty, which shows that the line went to the picked plan only.
    EXPECT_TRUE(plan().empty());
}

TEST_F(JljhTest, WritesOrderLinesOnlyWithPlannedProductionOfAtLeastOne) {
    auto& w = openNewPlan();
    EXPECT_EQ(w.Label8->caption(), "20260305JH.ddj");
    pick(0);
    EXPECT_EQ(w.Label11->caption(), "DP100A");
    EXPECT_EQ(w.Label13->caption(), "名称：水泵");
    EXPECT_EQ(w.Text1->text(), "DP100A");
    EXPECT_FALSE(w.Command1->enabled());
    EXPECT_EQ(w.nextFreeRow(), 1);
    // Enter walks the boxes; only Enter in the planned production readies the write.
    EXPECT_EQ(w.focus(), w.Text10);
    // Each pass presses Enter in the box that has the focus, so a wrong step would also derail the
    // passes after it.
    for (platform::TextBox* next : {w.Text7, w.Text11, w.Text8, w.Text9}) {
        app.key(*w.focus(), 13);
        EXPECT_EQ(w.focus(), next);
    }
    EXPECT_FALSE(w.Command1->enabled());
    app.key(*w.Text9, 13);
    EXPECT_EQ(w.focus(), w.Command1);
    EXPECT_TRUE(w.Command1->enabled());

    // A planned quantity below 1, and an empty box, end the write silently. Text that is no number
    // gets a message and is tested separately.
    for (const char* planned : {"0.4", "0", "", "-3"}) writeLine("A0", "5", planned);
    EXPECT_TRUE(plan().empty());
    EXPECT_TRUE(handles.messages->shown().empty());  // no number is refused in a test of its own

    writeLine("A1", "10", "8");
    const auto lines = plan();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].lineNo, 1);
    EXPECT_EQ(lines[0].modelKey.trimmed(), "DP100A");
    EXPECT_EQ(lines[0].orderNo.trimmed(), "A1");
    EXPECT_EQ(lines[0].orderQty, 10);
    EXPECT_EQ(lines[0].plannedQty, 8);
    EXPECT_EQ(lines[0].orderDate.trimmed(), "20260301");
    // Month, day and hour carry no leading zero while minutes do: the fixed time 9:05:33 on 5
    // March gives "2026-3-5 9:05:33".
    EXPECT_EQ(lines[0].signature.trimmed(), "2026-3-5 9:05:33/planner");
    // Row 1 the line, row 2 the next free row with its zeros; the current cell on row 2.
    EXPECT_EQ(w.bg1->cell(1, 1), "DP100A");
    EXPECT_EQ(w.bg1->cell(1, 9), "2026-3-5 9:05:33/planner");
    EXPECT_EQ(w.bg1->cell(2, 0), "0");
    EXPECT_EQ(w.bg1->cell(2, 8), "0");
    // With the current row on the next free row, grid commands used straight after a write act
    // there and not on the line just written.
    EXPECT_EQ(w.bg1->row(), 2);
    EXPECT_EQ(w.bg1->col(), 9);
    EXPECT_EQ(w.Text10->text(), "");
    EXPECT_EQ(w.focus(), w.Text10);
}

TEST_F(JljhTest, AnUnreadableLastUserLeavesTheSignatureWithoutAUserNeverThePreviousOne) {
    openNewPlan();
    // The first opening has already read "planner". Closing and opening again with an unreadable
    // file shows whether that name is wrongly kept.
    app.closeWindow(editor());
    // LS2.DAT cannot be read: a folder stands in its place.
    std::filesystem::remove(literalPath(records::departmentLastUserFile));
    std::filesystem::create_directory(literalPath(records::departmentLastUserFile));
    openNewPlan();
    pick(0);
    writeLine("A1", "10", "8");
    const auto lines = plan();
    ASSERT_EQ(lines.size(), 1u);
    // The expected text is built with an empty user, so the time is still signed and only the name
    // is missing.
    EXPECT_EQ(lines[0].signature.trimmed(), records::makeSignature(app.now(), ""));
}

TEST_F(JljhTest, ALineWithoutModelIsRefusedUntilAProductIsPicked) {
    auto& w = openNewPlan();
    pick(0);
    writeLine("A1", "1", "1");
    clickRow(1);
    app.click(*w.Command7);  // line 1 is now a blank line
    // Clicking the blank line marks it and takes over its empty model, which clears the product
    // picked before.
    clickRow(1);
    EXPECT_EQ(w.Label11->caption(), "");
    writeLine("X1", "4", "4");
    EXPECT_EQ(messages(), std::vector<std::string>{"没有选择产品的型号规格 ！"});
    EXPECT_EQ(w.focus(), w.List1);
    EXPECT_EQ(plan()[0].orderNo.trimmed(), "");
    // Picking the product again puts its line over the marked blank line.
    pick(0);
    // The mark from the click survives the refusal and the new pick, so the line goes into row 1.
    // Without the mark it would have been appended and the plan would have three lines.
    writeLine("A0", "4", "4");
    EXPECT_EQ(plan()[0].orderNo.trimmed(), "A0");
    EXPECT_EQ(plan().size(), 2u);
}

TEST_F(JljhTest, FiguresThatAreNoNumbersOrBeyondThirtyTwoBitsAreRefusedAndTheBoxesKept) {
    auto& w = openNewPlan();
    pick(0);
    struct Case {
        const char* ordered;
        const char* planned;
        const char* message;
        platform::TextBox* focus;
    };
    // The first figure is a number but larger than 2147483647, so it gets the range message, while
    // the others are not numbers at all. The focus moves to the box at fault, Text9 when the
    // planned quantity is wrong and Text7 when the ordered one is.
    const Case cases[] = {
        {"99999999999", "8", " 输入的数字超出范围，没有写入！", w.Text7},
        {"8", "abc", " 输入的不是数字，没有写入 ！", w.Text9},
        {"十二", "8", " 输入的不是数字，没有写入 ！", w.Text7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ordered + std::string(" / ") + c.planned);
        // The count is taken before each case because the messages of earlier cases stay in the
        // list.
        const std::size_t before = messages().size();
        writeLine("A1", c.ordered, c.planned);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back(), c.message);
        EXPECT_TRUE(plan().empty());
        EXPECT_EQ(w.Text7->text(), c.ordered);
        EXPECT_EQ(w.Text9->text(), c.planned);
        EXPECT_EQ(w.focus(), c.focus);
    }
}

TEST_F(JljhTest, TextsThePlanFileCannotHoldAreRefusedAndTheBoxesKept) {
    auto& w = openNewPlan();
    pick(0);
    struct Case {
        const char* orderNo;
        const char* orderDate;
        const char* deliveryDate;
        const char* message;
    };
    // Each case puts the bad character into a different box. The message has to quote that one
    // character whole, even where it takes four bytes in UTF-8, and not a fragment or the full
    // text.
    const Case cases[] = {
        {"A😀1", "20260301", "20260401", "    字符“😀”不能存入文件，没有写入 ！"},
        {"A1", "3月𠀀日", "20260401", "    字符“𠀀”不能存入文件，没有写入 ！"},
        {"A1", "20260301", "한", "    字符“한”不能存入文件，没有写入 ！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::size_t before = messages().size();
        writeLine(c.orderNo, "5", "8", c.orderDate, c.deliveryDate);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back(), c.message);
        // One unstorable character refuses the entire line. Nothing is stored with a substitute in
        // its place, and the typed text stays for correction.
        EXPECT_TRUE(plan().empty());
        EXPECT_EQ(w.Text10->text(), c.orderNo);
        EXPECT_EQ(w.Text8->text(), c.deliveryDate);
    }
}

TEST_F(JljhTest, CarriedStockGoesIntoTheLineAndTheCatalogue) {
    openNewPlan();
    pick(0);
    writeLine("A1", "10", "8");
    bookOnLine(1, [](PlanLineRecord& line) {
        line.stock = 40;
        line.wip = 6;
    });
    pick(1);  // another model: nothing to carry
    writeLine("B1", "1", "1");
    EXPECT_EQ(plan()[1].stock, 0);
    pick(0);
    writeLine("A2", "2", "2");
    EXPECT_EQ(plan()[2].stock, 40);
    EXPECT_EQ(plan()[2].wip, 6);
    EXPECT_EQ(product(1).stock, 40);
    EXPECT_EQ(product(1).wip, 6);
    // The catalogue record is updated and not replaced: the fields that carry no stock keep their
    // values.
    EXPECT_EQ(product(1).name.trimmed(), "水泵");
}

TEST_F(JljhTest, RewritingAMarkedLineOfAnotherModelKeepsItsOwnFigures) {
    openNewPlan();
    pick(1);
    writeLine("B1", "1", "1");
    bookOnLine(1, [](PlanLineRecord& line) {
        line.stock = 12;
        line.wip = 5;
    });
    pick(0);
    writeLine("A1", "10", "8");
    // The catalogue is compared byte for byte because correcting an old line must not carry its 12
    // and 5 into any product.
    const auto catalogue = readFileBytes("MOLVA\\XTWJ\\CPWJ\\CPWJ1.dat");
    clickRow(1);
    auto& w = editor();
    EXPECT_EQ(w.markedRow(), 1);
    EXPECT_TRUE(w.Label12->visible());
    EXPECT_EQ(w.Label12->caption(), "序号 1 有修改标记 ！");
    EXPECT_EQ(w.Label11->caption(), "XT200");
    EXPECT_EQ(w.Text9->text(), "1");
    app.type(*w.Text9, "7");
    app.key(*w.Text9, 13);
    app.click(*w.Command1);
    // Only the planned quantity changes, from 1 to 7. The model comes from the marked line and not
    // from the last pick.
    const auto line = plan()[0];
    EXPECT_EQ(line.modelKey.trimmed(), "XT200");
    EXPECT_EQ(line.plannedQty, 7);
    EXPECT_EQ(line.stock, 12);
    EXPECT_EQ(line.wip, 5);
    EXPECT_EQ(plan().size(), 2u);
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\CPWJ\\CPWJ1.dat"), catalogue);
    EXPECT_FALSE(w.Label12->visible());
}

TEST_F(JljhTest, ProductsNumberedFromAThousandAreReadWhole) {
    // Products 1 and 2 exist already, so the loop fills the list up to item 1000, which is product
    // 1001. If only three digits of its number were read, the pick would show product 100, M100.
    for (int n = 3; n <= 1001; ++n) addProduct(n, "件", "M", std::to_string(n).c_str(), "", "");
    auto& w = openNewPlan();
    EXPECT_EQ(w.List1->item(1000), " 1001    M1001");
    pick(1000);
    EXPECT_EQ(w.Label11->caption(), "M1001");
}

TEST_F(JljhTest, MovesKeepTypedDatesAndNeitherMoveHasABoundAtThePlansEnd) {
    auto& w = openNewPlan();
    pick(0);
    // These dates are plain text on purpose: a move that parsed or reformatted them would lose
    // them.
    writeLine("A1", "1", "1", "3月初", "--");
    writeLine("A2", "2", "2");
    // Up without a click does nothing.
    app.click(*w.Command5);
    EXPECT_EQ(plan().size(), 2u);
    // Up with the first line clicked has nowhere to go.
    clickRow(1);
    app.click(*w.Command5);
    EXPECT_EQ(plan()[0].orderNo.trimmed(), "A1");
    // Down on line 1 exchanges it with line 2; the typed date travels as typed.
    clickRow(1);
    app.click(*w.Command7);
    auto lines = plan();
    // Both lines keep their places in the file but swap contents. The number belongs to the place,
    // so A1 now carries 2.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].orderNo.trimmed(), "A2");
    EXPECT_EQ(lines[1].orderNo.trimmed(), "A1");
    EXPECT_EQ(lines[1].lineNo, 2);
    EXPECT_EQ(lines[1].orderDate.trimmed(), "3月初");
    EXPECT_EQ(lines[1].deliveryDate.trimmed(), "--");
    // A move drops the click and the mark. Otherwise the next write would go over a row whose
    // content has just changed.
    EXPECT_EQ(w.clickedRow(), 0);
    EXPECT_EQ(w.markedRow(), 0);
    EXPECT_FALSE(w.Label12->visible());
    // Down on the last line opens a blank line in its place.
    clickRow(2);
    app.click(*w.Command7);
    lines = plan();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].modelKey.trimmed(), "");
    EXPECT_EQ(lines[1].orderDate.trimmed(), "");
    EXPECT_EQ(lines[1].lineNo, 2);
    EXPECT_EQ(lines[2].orderNo.trimmed(), "A1");
    // Up from the next free row moves the last line down.
    clickRow(4);
    app.click(*w.Command5);
    lines = plan();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].modelKey.trimmed(), "");
    EXPECT_EQ(lines[3].orderNo.trimmed(), "A1");
    // The load left the current row on the next free row 5: down appends lines 5 and 6, empty.
    app.click(*w.Command7);
    // Row 5 is exchanged with row 6 and neither exists, so both are written as numbered empty
    // lines and the count goes from 4 to 6.
    lines = plan();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3].orderNo.trimmed(), "A1");
    for (int i : {4, 5}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].lineNo, i + 1);
        EXPECT_EQ(lines[i].modelKey.trimmed(), "");
        EXPECT_EQ(lines[i].orderDate.trimmed(), "");
        EXPECT_EQ(lines[i].plannedQty, 0);
        EXPECT_EQ(lines[i].lineKind, 0);
    }
    EXPECT_EQ(w.bg1->row(), 7);
    // Up on row 9, past the next free row 7, writes empty lines 8 and 9 behind a zero record 7,
    // which ends the plan for its readers until the gap is filled.
    clickRow(9);
    app.click(*w.Command5);
    // The file now has nine records, yet the reader still returns six, because it stops at the
    // zero record 7.
    EXPECT_EQ(plan().size(), 6u);
    const std::size_t length = records::PlanLineRecord::length;
    const auto bytes = readFileBytes(todaysPlan);
    ASSERT_EQ(bytes.size(), 9 * length);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 6 * length, bytes.begin() + 7 * length),
              std::vector<std::uint8_t>(length, 0));
    for (int n : {8, 9}) {
        SCOPED_TRACE(n);
        const auto line = records::RecordFile(todaysPlan, length).read<records::PlanLineRecord>(n);
        EXPECT_EQ(line.lineNo, n);
        EXPECT_EQ(line.modelKey.trimmed(), "");
        EXPECT_EQ(line.orderDate.trimmed(), "");
    }
}

TEST_F(JljhTest, DownOnTheHeaderRowDoesNothing) {
    auto& w = openNewPlan();
    pick(0);
    // The row is set directly because Down works from the current row and needs no click, unlike
    // Up. Row 0 holds the headings and has no line to move.
    w.bg1->setRow(0);
    app.click(*w.Command7);
    // Picking the product created the file, so this checks that not a single byte was written to
    // it.
    EXPECT_TRUE(readFileBytes(todaysPlan).empty());
}

TEST_F(JljhTest, BlankingKeepsTheLineNumberIssuedTotalAndKind) {
    auto& w = openNewPlan();
    pick(0);
    writeLine("A1", "1", "1");
    writeLine("A2", "2", "2");
    writeLine("A3", "3", "3");
    // The kind and the issued total are written to the file behind the editor's back. Blanking can
    // only keep them if it reads the line again first.
    bookOnLine(2, [](PlanLineRecord& line) {
        line.lineKind = records::totalLineKind;
        line.issuedTotal = 9;
    });
    // Blanking right after a write: the current row is the next free row.
    app.click(*w.Command6);
    // Row 4 is current after three writes, so this blanking must leave the lines above it alone.
    EXPECT_EQ(plan()[1].orderNo.trimmed(), "A2");
    // Line 1 is read last, line 2 is blanked: line 2 keeps its own figures.
    clickRow(1);
    w.bg1->setRow(2);
    app.click(*w.Command6);
    const auto lines = plan();
    // Blanking empties a line in place. The count stays at three and A3 keeps its position.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].lineNo, 2);
    EXPECT_EQ(lines[1].modelKey.trimmed(), "");
    EXPECT_EQ(lines[1].orderNo.trimmed(), "");
    EXPECT_EQ(lines[1].plannedQty, 0);
    EXPECT_EQ(lines[1].issuedTotal, 9);
    EXPECT_EQ(lines[1].lineKind, records::totalLineKind);
    EXPECT_EQ(lines[0].lineKind, 0);
    EXPECT_EQ(lines[2].orderNo.trimmed(), "A3");
    EXPECT_EQ(w.bg1->cell(2, 1), "");
}

TEST_F(JljhTest, BackupAndRestoreReplaceTheOpenPlan) {
    auto& w = openNewPlan();
    popup(w.bfjh);  // no plan file yet: nothing happens, nothing is said
    EXPECT_FALSE(std::filesystem::exists(literalPath("MOLVA\\bfwj\\bfjh")));
    pick(0);
    writeLine("A1", "1", "1");
    popup(w.bfjh);
    EXPECT_EQ(messages(), (std::vector<std::string>{" 已完成备份计划！"}));
    EXPECT_EQ(readFileBytes("MOLVA\\bfwj\\bfjh"), readFileBytes(todaysPlan));
    // The bytes are kept before two more lines are written, so a restore has to shorten the file
    // from three lines to one.
    const auto backedUp = readFileBytes(todaysPlan);
    writeLine("A2", "2", "2");
    writeLine("A3", "3", "3");

    // The answer has to be queued before the menu entry is chosen, since the question is asked
    // while the entry runs. With No the three lines stay.
    handles.messages->queue(platform::Answer::No);
    popup(w.hyjh);
    EXPECT_EQ(plan().size(), 3u);
    handles.messages->queue(platform::Answer::Yes);
    popup(w.hyjh);
    EXPECT_EQ(testsupport::lastShown(handles.messages->shown()).text, "真得确认恢复备份吗 ?");
    EXPECT_EQ(testsupport::lastShown(handles.messages->shown()).kind, platform::MessageKind::Confirm);
    EXPECT_EQ(readFileBytes(todaysPlan), backedUp);
    // The grid shows the restored plan and nothing of the longer one.
    EXPECT_EQ(w.bg1->cell(1, 2), "A1");
    EXPECT_EQ(w.bg1->cell(2, 0), "0");
    EXPECT_EQ(w.bg1->cell(3, 2), "");
    // Before the restore, row 4 was the free row with its zeros below three lines. It must be
    // cleared, as the free row is now row 2.
    EXPECT_EQ(w.bg1->cell(4, 0), "");
    EXPECT_EQ(w.nextFreeRow(), 2);
}

TEST_F(JljhTest, RestoringTheBackupOfAnEmptyPlanEmptiesTheGrid) {
    auto& w = openNewPlan();
    // Unlike in the test before, the file exists at the time of the backup, so an empty backup is
    // made and can be restored.
    pick(0);  // the plan file comes into being, empty
    popup(w.bfjh);
    writeLine("A1", "1", "1");
    handles.messages->queue(platform::Answer::Yes);
    popup(w.hyjh);
    EXPECT_TRUE(plan().empty());
    EXPECT_EQ(w.bg1->cell(1, 2), "");
    // An empty plan shows no row of zeros anywhere, whereas a plan with one line shows them in row
    // 2.
    EXPECT_EQ(w.bg1->cell(2, 0), "");
    EXPECT_EQ(w.nextFreeRow(), 1);
}

TEST_F(JljhTest, SummaryPickingMarksHeadAndTailAndRunsTheSummary) {
    auto& w = openNewPlan();
    pick(0);
    writeLine("A1", "10", "8");
    writeLine("A2", "5", "4");
    clickRow(2);
    app.click(*w.Command7);  // opens the blank line 2 below A1
    pick(1);
    writeLine("B1", "20", "18");
    ASSERT_EQ(plan().size(), 4u);

    handles.messages->queue(platform::Answer::Yes);
    popup(w.dkhj);
    EXPECT_TRUE(w.summaryPickMode());
    EXPECT_FALSE(w.dkhj->enabled());
    EXPECT_FALSE(w.jshj->enabled());
    clickRow(2);  // the blank line
    // The refused click does not count as a pick, so the next click on row 4 still sets the head.
    EXPECT_EQ(testsupport::lastShown(handles.messages->shown()).text, " 无型号的行无效 ！");
    clickRow(4);
    EXPECT_EQ(w.bg1->cell(4, 0), "头");
    EXPECT_FALSE(w.jshj->enabled());
    // The head is row 4 and the tail row 1, so the range may be picked from the bottom up. The
    // entry that runs the summary is enabled only when both ends are set.
    clickRow(1);
    EXPECT_EQ(w.bg1->cell(1, 0), "     尾");
    EXPECT_TRUE(w.jshj->enabled());
    // Three rows were clicked but only two beeps are counted.
    EXPECT_EQ(handles.beeper->count(), 2);

    // The range 1..4 ends at the last line; line 3 A2 follows A1 without a blank: refused.
    popup(w.jshj);
    EXPECT_EQ(testsupport::lastShown(handles.messages->shown()).text,
              "第 3 行与第 4 行，不同的型号之间没有留出‘合计’用的空行，不能汇总 ！");
    // A refused summary keeps the pick mode on, adds no total to the plan and writes no summary
    // file.
    EXPECT_TRUE(w.summaryPickMode());
    EXPECT_EQ(plan().size(), 4u);
    EXPECT_TRUE(readFileBytes("MOLVA\\XTWJ\\ljjh.dat").empty());
}

}  // namespace

namespace {

// Messages shown since `from`: the kind and the text of each.
std::vector<std::pair<platform::MessageKind, std::string>> shownSince(const platform::HeadlessServices& handles,
                                                                      std::size_t from) {
    // The message list is never emptied, so the caller passes the count it noted earlier. If
    // nothing was added since, the result is empty.
    std::vector<std::pair<platform::MessageKind, std::string>> out;
    const auto& shown = handles.messages->shown();
    for (std::size_t i = from; i < shown.size(); ++i) out.emplace_back(shown[i].kind, shown[i].text);
    return out;
}

TEST_F(JljhTest, APlanThatCannotBeReadIsSaidOnceWhenAProductIsPicked) {
    openNewPlan();
    pick(0);
    writeLine("A1", "3", "2");
    const std::size_t before = handles.messages->shown().size();
    // The plan becomes unreadable while the editor has it open, so the error appears at the next
    // pick and not at opening.
    std::filesystem::remove(literalPath(todaysPlan));
    std::filesystem::create_directory(literalPath(todaysPlan));
    pick(1);
    const auto shown = shownSince(handles, before);
    // However often the pick needs the plan, the user is told once, by a warning that names the
    // file.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, platform::MessageKind::Warning);
    EXPECT_NE(shown[0].second.find(todaysPlan), std::string::npos) << shown[0].second;
}

TEST_F(JljhTest, AFailedFlushOfEverySaveOfPlanLinesIsSaid) {
    openNewPlan();
    pick(0);
    writeLine("A1", "3", "2");
    writeLine("A2", "3", "2");
    // Each entry reaches the file by a different command, so each has to report a failed flush by
    // itself. They run in turn on the same plan.
    const struct {
        const char* what;
        std::function<void()> save;
    } saves[] = {
        {"a new line", [&] { writeLine("A3", "1", "1"); }},
        {"a move",
         [&] {
             clickRow(2);
             app.click(*editor().Command5);
         }},
        {"blanking",
         [&] {
             clickRow(1);
             app.click(*editor().Command6);
         }},
    };
    for (const auto& s : saves) {
        SCOPED_TRACE(s.what);
        const std::size_t before = handles.messages->shown().size();
        {
            // The first flush inside this block fails. The check on failed() proves that the save
            // reached a flush, as a command that wrote nothing could not test the report.
            FailingCall failing(IoCall::Flush, 1);
            s.save();
            EXPECT_TRUE(failing.failed());
        }
        const auto shown = shownSince(handles, before);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].first, platform::MessageKind::Warning);
        EXPECT_NE(shown[0].second.find(todaysPlan), std::string::npos) << shown[0].second;
    }
}

TEST_F(JljhTest, ANewLineNeverTakesTheSlotOfALineWhoseNumberWasDamaged) {
    openNewPlan();
    pick(0);
    writeLine("A1", "3", "2");
    writeLine("A2", "4", "5");
    // This stands for a real line whose number was damaged: the model, order and quantity are
    // intact, so overwriting it would lose an order.
    PlanLineRecord kept;
    kept.modelKey = "DP100A";
    kept.orderNo = "A3";
    kept.plannedQty = 7;
    const struct {
        const char* what;
        std::int16_t number;
        std::size_t cutTo;  // bytes of the damaged line left in the file; 0 keeps it whole
    } cases[] = {
        {"number zero", 0, 0},
        {"number negative", -1, 0},
        {"number zero, the line cut short", 0, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The damaged record is planted while the editor has the plan open with two lines, so
            // row 3 is where it would put the next one.
            auto file = planning::openPlan(todaysPlan);
            kept.lineNo = c.number;
            file.write(3, kept);
            // Two whole records and 40 bytes of the third remain. Such a remainder must also count
            // as occupied, although it is no complete record.
            if (c.cutTo > 0) file.truncate(2 * PlanLineRecord::length + c.cutTo);
        }
        const auto before = readFileBytes(todaysPlan);
        const std::size_t shownBefore = handles.messages->shown().size();
        writeLine("A4", "1", "1");
        EXPECT_EQ(readFileBytes(todaysPlan), before);
        const auto shown = shownSince(handles, shownBefore);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].first, platform::MessageKind::Warning);
        EXPECT_EQ(shown[0].second, " 文件已损坏，没有写入：MOLVA\\计划文件\\20260305JH.ddj ！");
    }
}

}  // namespace
