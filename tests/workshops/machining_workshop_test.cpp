// The machining workshops CJ1a..CJ10a: the routed lines listed once per step of the unit, a pick,
// the write into the part record with its refusals, the rebuild with the plan code of the moment,
// the daily report and the close prompt.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/dpz.h"
#include "planning/published_parts_plan.h"
#include "platform/typed_input.h"
#include "records/data_path.h"
#include "records/plan_code_record.h"
#include "records/published_part_record.h"
#include "records/shell_records.h"
#include "support/failing_io.h"
#include "workshops/machining_workshop_window.h"
#include "workshops/workshop_fixture.h"

namespace workshoptest {
namespace {

using platform::CellAction;
using platform::MessageKind;
using workshops::MachiningWorkshopWindow;

// Plays a workshop's day against files on disk. Opening a window rebuilds the published plan from
// the summary plan and the part files, then walks the routes to fill the list. A pick copies a
// row's figures into five boxes, Command2 writes them into the part record, rebuilds the list and
// marks a report as due, and Command3 or gc9() writes the report and clears the mark. Closing asks
// while the mark is set. Tests often change a file behind an open window, so they show which steps
// read the disk again.
constexpr const char* todaysReport = "MOLVA\\报表文件\\20260305一车间.CjB";

class MachiningTest : public WorkshopTest {
protected:
    // Lays down the smallest set of files that gives unit 2 a list of four rows: 轴 twice, then 套
    // and 键 once each. Many expected counts below rest on this, so a change here moves them.
    MachiningTest() {
        // A100: 轴 passes unit 2 twice, 套 after an emptied first step, 盖 has no route, 销 only
        // unit 3, 垫 is unnamed, 键 is borrowed from B200.
        writeParts("A100", {{"轴", 1, "", 0, 20, 10, 25}, {"套"}, {"盖"}, {"销"}, {""}, {"键", 1, "B200", 1}});
        writeParts("B200", {{"键"}});
        writeRoute("", "轴", {{2}, {3}, {2}});
        // The 0 is an emptied step. It must be stepped over, not taken for the end of the route,
        // or unit 2 would lose 套.
        writeRoute("", "套", {{0}, {2}});
        writeRoute("", "销", {{3}});
        // The empty name has a route too, and it leads to unit 2. The unnamed part is therefore
        // left out because of its name and not for want of a route.
        writeRoute("", "", {{2}});
        writeRoute("B200", "键", {{2}});
        // The borrowed part names its lender's route, as the part list gives it.
        auto borrowed = part("A100", 6);
        borrowed.routeFile = records::routeFileName("B200", "键");
        writePartRecord(records::partFilePath("A100"), 6, borrowed);
        writeSummaryPlan({{"A100", 10}});
        writePlanCode("20260305-20260305JH.ddj");
        writeCurrentUnit(2, "一车间");
        writeUnitUser("张三");
    }

    // The caption is set before the window is shown, and the report's file name ends in it. The
    // same window object comes back for the same name, so a reference kept by a test still holds
    // after a close and a second open().
    MachiningWorkshopWindow& open(const char* name = "CJ1a", const char* caption = "一车间") {
        auto& window = static_cast<MachiningWorkshopWindow&>(*app.window(name));
        window.setCaption(caption);
        window.show();
        return window;
    }
    void pick(MachiningWorkshopWindow& window, int row, int col) { app.cell(*window.bg1, row, col, CellAction::Click); }
    // Raw bytes, for checks that the fields alone would miss: bytes that must stay untouched, and
    // the sign of a zero.
    records::Bytes partBytes(const char* key, int n) {
        return records::RecordFile(records::partFilePath(key), records::PartRecord::length).readBytes(n);
    }
};

TEST_F(MachiningTest, ListsEachPublishedLineOnceForEveryRouteStepOfTheUnit) {
    auto& first = open();
    // The code is shown with the padding of its field: 23 characters and one blank.
    EXPECT_EQ(first.Label1->caption(), "20260305-20260305JH.ddj ");
    EXPECT_EQ(currentUnitId(), 2);
    EXPECT_EQ(first.station().rowCount(), 4);
    const char* names[] = {"轴", "轴", "套", "键"};
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(first.bg1->cell(row, 2), names[row - 1]) << row;
    // The required quantity is 10, planned 20 and stock 25, so the remainder is 20 - 25 = -5. The
    // model is padded to 60 characters, and the signature is 30 blanks because nobody has signed
    // yet.
    const std::string row1[] = {
        "1", "A100" + std::string(56, ' '), "轴", "10", "20", "25", "-5", "0", "0", "0", "0", "0",
        "0", std::string(30, ' ')};
    for (int col = 0; col < 14; ++col) EXPECT_EQ(first.bg1->cell(1, col), row1[col]) << col;
    // A borrowed part shows its lender in the model column instead of the product that uses it.
    EXPECT_EQ(records::trimText(first.bg1->cell(4, 1)), "借 B200");
    EXPECT_EQ(first.bg1->cell(5, 0), "");
    EXPECT_FALSE(first.Command2->enabled());
    EXPECT_FALSE(first.Command3->enabled());
    EXPECT_FALSE(first.Text6->enabled());

    // Unit 3 finds 轴 through the middle step of its route and 销 through its only one. Opening this
    // window also moves the current unit from 2 to 3.
    auto& second = open("CJ2a", "二车间");
    EXPECT_EQ(currentUnitId(), 3);
    EXPECT_EQ(second.station().rowCount(), 2);
    EXPECT_EQ(second.bg1->cell(1, 2), "轴");
    EXPECT_EQ(second.bg1->cell(2, 2), "销");
    // The opening names the unit and keeps the name written there.
    EXPECT_EQ(records::RecordFile(records::currentUnitFile, 22).read<records::CurrentUnitRecord>(1).unitName.trimmed(),
              "一车间");
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(MachiningTest, OpeningReadsWithoutCreatingAndReportsAFailingStepOnce) {
    // Neither file is needed to list the parts, so the window must open with four rows, no signing
    // user and an empty plan code, without a message.
    std::filesystem::remove(testsupport::literalPath(records::unitLastUserFile));
    std::filesystem::remove(testsupport::literalPath(records::planCodeFile));
    auto& window = open();
    EXPECT_EQ(window.station().rowCount(), 4);
    EXPECT_EQ(window.station().signingUser(), "");
    EXPECT_EQ(records::trimText(window.Label1->caption()), "");
    // 盖 names a route file that is not there; reading leaves every missing file missing.
    for (const char* file : {records::unitLastUserFile, records::planCodeFile, "MOLVA\\XTWJ\\CJWJ\\盖.JG"})
        EXPECT_FALSE(records::fileExists(file)) << file;
    app.closeWindow(window);

    // The published plan cannot be read or rebuilt: one Warning, and the window opens all the same.
    std::filesystem::remove(testsupport::literalPath(records::publishedPartsPlanFile));
    // A folder under the file's name keeps the plan from being read and from being replaced.
    std::filesystem::create_directory(testsupport::literalPath(records::publishedPartsPlanFile));
    open();
    EXPECT_EQ(takeMessages().size(), 1u);
    EXPECT_EQ(testsupport::lastShown(handles.messages->shown()).kind, MessageKind::Warning);
    EXPECT_TRUE(window.visible());
    EXPECT_EQ(window.station().rowCount(), 0);
    // The unit is named even though the list failed, so windows that ask for the current unit
    // still get the right one.
    EXPECT_EQ(currentUnitId(), 2);
}

TEST_F(MachiningTest, ARouteStepPastTheTwentiethIsNeverRead) {
    // Twenty steps for another unit fill the route, and the step for unit 2 comes 21st. If it were
    // read, 盖 would add a fifth row.
    std::vector<Step> steps(20, Step{5});
    steps.push_back({2});
    writeRoute("", "盖", steps);
    auto& window = open();
    EXPECT_EQ(window.station().rowCount(), 4);
}

TEST_F(MachiningTest, APickInAFigureColumnOpensTheFiveBoxesWithThatFigure) {
    auto& window = open();
    // Five different figures, so that a box filled from the wrong field cannot pass by chance.
    records::PartRecord shaft = part("A100", 1);
    shaft.scheduledQty = 8;
    shaft.wip = 7;
    shaft.completedQty = 6;
    shaft.defectiveQty = 1.5f;
    shaft.scrapQty = 2;
    writePartRecord(records::partFilePath("A100"), 1, shaft);
    // The open list still shows the figures it read at its opening; only the reopening brings in
    // those just written to disk.
    app.closeWindow(window);
    open();
    // The box is held as a pointer to member, so the same entry can be compared with each of the
    // five boxes. Null means that the column picks nothing.
    struct Case {
        int col;
        platform::TextBox* MachiningWorkshopWindow::*box;  // null: nothing picked
        const char* text;
    };
    // The last two boxes are crossed: column 11 belongs to Text11 and column 12 to Text10.
    const Case cases[] = {{8, &MachiningWorkshopWindow::Text6, "8"},
                          {9, &MachiningWorkshopWindow::Text7, "7"},
                          {10, &MachiningWorkshopWindow::Text8, "6"},
                          {11, &MachiningWorkshopWindow::Text11, "1.5"},
                          {12, &MachiningWorkshopWindow::Text10, "2"},
                          {3, nullptr, ""},
                          {13, nullptr, ""},
                          {0, nullptr, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        // Row 2 is the second step of 轴, so it must offer the figures of the same part record as
        // row 1.
        pick(window, 2, c.col);
        for (auto box :
             {&MachiningWorkshopWindow::Text6, &MachiningWorkshopWindow::Text7, &MachiningWorkshopWindow::Text8,
              &MachiningWorkshopWindow::Text10, &MachiningWorkshopWindow::Text11}) {
            // A pick fills only the box of the clicked column and empties the other four, yet
            // enables all five. A column without a figure empties and disables all of them, even
            // after an earlier good pick.
            EXPECT_EQ((window.*box)->text(), box == c.box ? c.text : "");
            EXPECT_EQ((window.*box)->enabled(), c.box != nullptr);
        }
        EXPECT_EQ(window.Command2->enabled(), c.box != nullptr);
        EXPECT_EQ(window.Label7->caption(), c.box ? "型号：A100" : "");
        EXPECT_EQ(window.Label8->caption(), c.box ? "名称：轴" : "");
    }
    // A row below the list picks nothing.
    pick(window, 7, 8);
    EXPECT_FALSE(window.Command2->enabled());
    // A borrowed part's row is refused with a notice and stays closed for writing.
    pick(window, 4, 9);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 借用件的数据记在出借的零件上，这里不能写入 ！"});
    EXPECT_EQ(testsupport::lastShown(handles.messages->shown()).kind, MessageKind::Notice);
    EXPECT_FALSE(window.Command2->enabled());
    EXPECT_FALSE(window.Text7->enabled());
    EXPECT_FALSE(window.station().reportDue());
}

TEST_F(MachiningTest, AWriteStoresTheTypedFiguresSignsAndRebuildsTheList) {
    auto& window = open();
    // Kept for the comparison of the whole record further down.
    const records::Bytes before = partBytes("A100", 1);
    pick(window, 2, 8);
    // Whole figures are rounded with halves going to the even number: 12.5 becomes 12 here and
    // 13.5 in the next box becomes 14. Blanks around a number are ignored.
    app.type(*window.Text6, "12.5");
    app.type(*window.Text7, " 13.5 ");
    app.type(*window.Text8, "");
    app.type(*window.Text10, "0.5");
    app.type(*window.Text11, "0.1");
    // Moved on from the opening time, so that the signature shows the moment of the write.
    handles.clock->set(records::makeLocalTime(2026, 3, 5, 10, 7, 9));
    app.click(*window.Command2);
    EXPECT_TRUE(takeMessages().empty());
    const auto shaft = part("A100", 1);
    EXPECT_EQ(shaft.scheduledQty, 12);
    EXPECT_EQ(shaft.wip, 14);
    EXPECT_EQ(shaft.completedQty, 0);
    EXPECT_EQ(shaft.scrapQty, 0.5f);
    EXPECT_EQ(shaft.defectiveQty, 0.1f);
    EXPECT_EQ(shaft.signature.trimmed(), "2026-3-5 10:07:09/张三");
    // No other byte of the record changes.
    const records::Bytes after = partBytes("A100", 1);
    for (std::size_t i = 0; i < after.size(); ++i) {
        // The ranges a write may touch: 4 and 8 bytes for the three whole figures, 8 bytes from
        // 300 for the two single-precision ones, and the signature from 314. A change in the
        // record's layout has to be followed here.
        const bool written = (i >= 106 && i < 110) || (i >= 130 && i < 138) || (i >= 300 && i < 308) || i >= 314;
        if (!written) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
    // Both rows of the part show the new figures; nothing is picked.
    for (int row : {1, 2}) {
        EXPECT_EQ(window.bg1->cell(row, 8), "12");
        EXPECT_EQ(window.bg1->cell(row, 11), "0.1");
        EXPECT_EQ(window.bg1->cell(row, 12), "0.5");
        EXPECT_EQ(records::trimText(window.bg1->cell(row, 13)), "2026-3-5 10:07:09/张三");
    }
    // The list has been rebuilt by now, so the pick is gone and the boxes are closed. The report
    // button opens only because a write went through.
    EXPECT_TRUE(window.station().reportDue());
    EXPECT_TRUE(window.Command3->enabled());
    EXPECT_FALSE(window.Command2->enabled());
    EXPECT_FALSE(window.Text6->enabled());
    EXPECT_EQ(window.Text6->text(), "");
    EXPECT_EQ(window.Label7->caption(), "");
    // Empty boxes change no figure but still sign.
    handles.clock->set(records::makeLocalTime(2026, 3, 5, 11, 0, 0));
    // Row 3 is 套, the second part of A100.
    pick(window, 3, 9);
    app.type(*window.Text7, "");
    app.click(*window.Command2);
    EXPECT_EQ(part("A100", 2).signature.trimmed(), "2026-3-5 11:00:00/张三");
    EXPECT_EQ(part("A100", 2).wip, 0);
}

TEST_F(MachiningTest, ARefusedWriteWritesNothingAndChangesNoState) {
    struct Case {
        const char* what;
        platform::TextBox* MachiningWorkshopWindow::*box;
        const char* typed;
        const char* message;
    };
    // Each case puts one bad text into one box. 3000000000 is a number but exceeds 2147483647, so
    // its message differs from that for letters. An exponent counts as no number even though its
    // value would fit, and the last text is above the largest single, about 3.4e38.
    const Case cases[] = {
        {"letters", &MachiningWorkshopWindow::Text7, "12abc", platform::notANumberText},
        {"not a 32-bit number", &MachiningWorkshopWindow::Text6, "3000000000", platform::numberOutOfRangeText},
        {"an exponent", &MachiningWorkshopWindow::Text10, "1e3", platform::notANumberText},
        {"beyond a single in digits", &MachiningWorkshopWindow::Text11, "1000000000000000000000000000000000000000",
         platform::numberOutOfRangeText},
    };
    auto& window = open();
    const records::Bytes before = partBytes("A100", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Picks again in each round, which clears the bad text the round before left in its box.
        pick(window, 1, 8);
        // A good figure beside the bad one. The record must stay unchanged to the byte, so all
        // boxes have to be checked before any is stored.
        app.type(*window.Text8, "5");
        app.type(*(window.*c.box), c.typed);
        app.click(*window.Command2);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message});
        // The focus goes to the refused box, and the typed texts and the pick stay, so the user
        // can correct and press again.
        EXPECT_EQ(window.focus(), window.*c.box);
        EXPECT_EQ((window.*c.box)->text(), c.typed);
        EXPECT_EQ(window.Text8->text(), "5");
        EXPECT_TRUE(window.Command2->enabled());
        EXPECT_FALSE(window.Command3->enabled());
        EXPECT_FALSE(window.station().reportDue());
        EXPECT_EQ(partBytes("A100", 1), before);
    }
}

TEST_F(MachiningTest, AWriteGoesOnlyToThePartListedInThePickedRow) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // What may happen to the record between a pick and its write. The write has to read the record
    // again and compare it with the picked row, since the record number alone would hit a deleted,
    // a different or a borrowed part.
    const Case cases[] = {
        {"part file gone", [] { std::filesystem::remove(testsupport::literalPath(records::partFilePath("A100"))); }},
        {"part deleted",
         [this] {
             auto shaft = part("A100", 1);
             shaft.name = "-";
             writePartRecord(records::partFilePath("A100"), 1, shaft);
         }},
        {"another part moved there",
         [this] { writePartRecord(records::partFilePath("A100"), 1, productiontest::makePart(1, {"套"})); }},
        {"became a borrowed part",
         [this] {
             writePartRecord(records::partFilePath("A100"), 1, productiontest::makePart(1, {"轴", 1, "B200", 1}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Laid down afresh each time, because the case before has spoilt or removed the file.
        writeParts("A100", {{"轴"}, {"套"}}, false);
        auto& window = open();
        pick(window, 1, 8);
        app.type(*window.Text6, "9");
        c.change();
        // Taken after the change and before the click, so a write that recreated the missing file
        // would be noticed.
        const bool fileThere = records::fileExists(records::partFilePath("A100"));
        const records::Bytes before = fileThere ? partBytes("A100", 1) : records::Bytes{};
        app.click(*window.Command2);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{" 零件数据已被改动，请重新选择后再写入 ！"});
        EXPECT_EQ(records::fileExists(records::partFilePath("A100")), fileThere);
        if (fileThere) {
            EXPECT_EQ(partBytes("A100", 1), before);
        }
        EXPECT_FALSE(window.station().reportDue());
        // The typed figure survives the refusal.
        EXPECT_EQ(window.Text6->text(), "9");
        app.closeWindow(window);
    }
}

TEST_F(MachiningTest, AWriteKeepsWhatAnotherWindowWroteIntoAFigureLeftAsThePickShowedIt) {
    auto& window = open();
    // 在制品 shows 0 at the pick; another workshop writes 5 meanwhile.
    pick(window, 1, 9);
    ASSERT_EQ(window.Text7->text(), "0");
    // The scrap figure changes on disk as well, so the test covers a whole figure and a single,
    // both left as the pick showed them.
    auto shaft = part("A100", 1);
    shaft.wip = 5;
    shaft.scrapQty = 1.5f;
    writePartRecord(records::partFilePath("A100"), 1, shaft);
    // The only box that differs from what the pick left in it, so only this figure may be stored.
    // Storing all five boxes would put the stale 0 over the 5.
    app.type(*window.Text6, "3");
    app.click(*window.Command2);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(part("A100", 1).scheduledQty, 3);
    EXPECT_EQ(part("A100", 1).wip, 5);
    EXPECT_EQ(part("A100", 1).scrapQty, 1.5f);
    EXPECT_EQ(window.bg1->cell(1, 9), "5");
    // A picked figure the user changes is written.
    pick(window, 1, 12);
    ASSERT_EQ(window.Text10->text(), "1.5");
    shaft = part("A100", 1);
    shaft.scrapQty = 4;
    writePartRecord(records::partFilePath("A100"), 1, shaft);
    // The pick showed 1.5, the disk now holds 4 and the user types 0. The box differs from what
    // the pick showed, so the typed 0 wins over the other window's 4.
    app.type(*window.Text10, "0");
    app.click(*window.Command2);
    EXPECT_EQ(part("A100", 1).scrapQty, 0.0f);
}

TEST_F(MachiningTest, TypedMinusZeroStoresZeroNeverNegativeZero) {
    auto& window = open();
    for (const char* typed : {"-0", "-0.0", " -0 "}) {
        SCOPED_TRACE(typed);
        pick(window, 1, 11);
        app.type(*window.Text11, typed);
        app.type(*window.Text10, typed);
        app.click(*window.Command2);
        // Bytes are compared because minus zero and zero are equal as numbers; only the sign bit
        // tells them apart.
        const records::Bytes bytes = partBytes("A100", 1);
        // scrapQty at 300, defectiveQty at 304: four zero bytes each.
        EXPECT_EQ(records::Bytes(bytes.begin() + 300, bytes.begin() + 308), records::Bytes(8, 0));
        // The published record carries the same two figures from 384 on, so the rebuild must pass
        // on the plain zero as well.
        const records::Bytes published = records::RecordFile(records::publishedPartsPlanFile, 428).readBytes(1);
        EXPECT_EQ(records::Bytes(published.begin() + 384, published.begin() + 392), records::Bytes(8, 0));
    }
}

TEST_F(MachiningTest, AProductWhoseKeyBeginsWithBorrowIsNoBorrowedLine) {
    // The key starts with the same character that marks a borrowed part in the model column.
    // Whether a row is borrowed must not be judged from that text, or the pick below would be
    // refused.
    writeParts("借用A1", {{"轮"}});
    writeRoute("", "轮", {{2}});
    writeSummaryPlan({{"借用A1", 4}});
    auto& window = open();
    ASSERT_EQ(window.station().rowCount(), 1);
    pick(window, 1, 9);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_TRUE(window.Command2->enabled());
    app.type(*window.Text7, "6");
    app.click(*window.Command2);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(part("借用A1", 1).wip, 6);
    EXPECT_EQ(window.bg1->cell(1, 9), "6");
}

TEST_F(MachiningTest, AnUnreadableRouteFileIsSaidAndLeavesNoPartOutOfTheReport) {
    const std::string route = "MOLVA\\XTWJ\\CJWJ\\轴.JG";
    for (const UnreadableWay& c : unreadableWays(route)) {
        SCOPED_TRACE(c.what);
        c.make();
        auto& window = open();
        // Said once for the whole opening; the other parts are listed.
        auto shown = takeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(route), std::string::npos) << shown[0];
        // 轴 fills two of the four rows, so 套 and 键 remain.
        EXPECT_EQ(window.station().rowCount(), 2);
        EXPECT_EQ(window.bg1->cell(1, 2), "套");
        // Parts with readable routes can still be written. The list is rebuilt after the write and
        // meets the bad route again, hence one more message.
        pick(window, 1, 8);
        app.type(*window.Text6, "2");
        app.click(*window.Command2);
        EXPECT_EQ(part("A100", 2).scheduledQty, 2);
        shown = takeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(route), std::string::npos) << shown[0];
        // No report without 轴: none is written, it stays due and can be asked for again.
        app.click(*window.Command3);
        shown = takeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(route), std::string::npos) << shown[0];
        EXPECT_EQ(handles.messages->shown().back().kind, MessageKind::Warning);
        EXPECT_FALSE(records::fileExists(todaysReport));
        EXPECT_TRUE(window.station().reportDue());
        EXPECT_TRUE(window.Command3->enabled());
        // Closing: Yes to the prompt tries again and says it again.
        handles.messages->queue(platform::Answer::Yes);
        app.closeWindow(window);
        shown = takeMessages();
        // First the prompt, then the failed report. The window closes all the same, with the
        // report still due.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], workshops::machiningClosePrompt);
        EXPECT_NE(shown[1].find(route), std::string::npos) << shown[1];
        EXPECT_FALSE(records::fileExists(todaysReport));
        restore(route);
        // Readable again: the report holds every line.
        open();
        // Called directly because the report button is disabled after a reopening, even with a
        // report due.
        window.station().gc9();
        EXPECT_TRUE(takeMessages().empty());
        EXPECT_EQ(reportLength(todaysReport), 4);
        app.closeWindow(window);
        // The next round expects that no report exists after its refusal.
        std::filesystem::remove(testsupport::literalPath(todaysReport));
    }
}

// The unit's last-user file, there but unreadable, is said at the opening and read again at a
// write and at the report, which it refuses: nothing is signed with another opening's user.
TEST_F(MachiningTest, AnUnreadableLastUserFileIsSaidAndSignsNothing) {
    putFolderInPlaceOf(records::unitLastUserFile);
    auto& window = open();
    // The window opens in spite of the unreadable file, with one message for it.
    expectOneMessageNaming(records::unitLastUserFile);
    const records::Bytes before = partBytes("A100", 1);
    pick(window, 1, 9);
    app.type(*window.Text7, "4");
    app.click(*window.Command2);
    expectOneMessageNaming(records::unitLastUserFile);
    EXPECT_EQ(partBytes("A100", 1), before);
    EXPECT_FALSE(window.station().reportDue());
    // Readable again, the write and the report go through signed.
    std::filesystem::remove(testsupport::literalPath(records::unitLastUserFile));
    writeUnitUser("李四");
    // Pressed again without a new pick: the refusal has kept the picked row and the typed 4.
    app.click(*window.Command2);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(part("A100", 1).wip, 4);
    EXPECT_EQ(part("A100", 1).signature.trimmed(), "2026-3-5 9:05:33/李四");
    app.click(*window.Command3);
    EXPECT_TRUE(takeMessages().empty());
    // The report carries the new user too, so the name is read at each write and not kept from the
    // opening.
    EXPECT_EQ(reportLine(todaysReport, 1).signature.trimmed(), "2026-3-5 9:05:33/李四");
}

TEST_F(MachiningTest, EachRebuildStampsThePlanCodeCjhmHoldsThen) {
    auto& window = open();
    // Changed while the window is open. The write below rebuilds the plan and has to fetch the
    // code again instead of reusing the one read at the opening.
    writePlanCode("20260306-新计划.ddj");
    pick(window, 1, 8);
    app.type(*window.Text6, "3");
    app.click(*window.Command2);
    EXPECT_EQ(records::trimText(window.Label1->caption()), "20260306-新计划.ddj");
    const auto lines = planning::readPublishedPartsPlan();
    // One line for each of the six parts of A100, including the unnamed one and the one without a
    // route: the published plan holds them all, and the list leaves them out.
    ASSERT_EQ(lines.size(), 6u);
    for (const auto& line : lines) EXPECT_EQ(line.planCode.trimmed(), "20260306-新计划.ddj");
    EXPECT_EQ(lines[0].scheduledQty, 3);
    EXPECT_EQ(lines[0].signature.trimmed(), "2026-3-5 9:05:33/张三");
    // A shorter plan leaves no old line readable.
    writeSummaryPlan({{"B200", 1}});
    {
        records::RecordFile summary(records::summaryPlanFile, records::PlanLineRecord::length);
        // An empty record after the single line of B200 ends the summary plan there.
        summary.write(2, records::PlanLineRecord{});
    }
    app.closeWindow(window);
    open();
    // B200 has one part. If the five lines beyond it could still be read, the count would be 6.
    EXPECT_EQ(planning::readPublishedPartsPlan().size(), 1u);
}

TEST_F(MachiningTest, TheDailyReportIsTheWholeListReplacedOnlyWhenComplete) {
    auto& window = open();
    pick(window, 1, 9);
    app.type(*window.Text7, "4");
    app.click(*window.Command2);
    handles.clock->set(records::makeLocalTime(2026, 3, 6, 8, 0, 0));  // past midnight: the day of opening stays
    app.click(*window.Command3);
    EXPECT_FALSE(window.Command3->enabled());
    EXPECT_FALSE(window.station().reportDue());
    ASSERT_EQ(reportLength(todaysReport), 4);
    const char* names[] = {"轴", "轴", "套", "键"};
    for (int n = 1; n <= 4; ++n) {
        const auto line = reportLine(todaysReport, n);
        EXPECT_EQ(line.lineNo, n);
        // The date of the report and of its file name stay at the day of opening, 5 March, while
        // the signature takes the time of the click, 6 March.
        EXPECT_EQ(line.reportDate.value(), "20260305");
        EXPECT_EQ(line.partName.trimmed(), names[n - 1]);
        EXPECT_EQ(line.unitId, 2);
        EXPECT_EQ(line.signature.trimmed(), "2026-3-6 8:00:00/张三");
    }
    EXPECT_EQ(reportLine(todaysReport, 1).wip, 4);
    // The remainder is stored with the line: planned 20 less stock 25.
    EXPECT_EQ(reportLine(todaysReport, 1).remainder, -5);
    EXPECT_EQ(reportLine(todaysReport, 1).plannedQty, 20);
    EXPECT_EQ(reportLine(todaysReport, 1).requiredQty, 10);

    // A walk that finds nothing keeps the day's report and the flag.
    pick(window, 1, 9);
    // A write without a changed figure is enough to make a report due again, which the end of this
    // test relies on.
    app.click(*window.Command2);
    const auto kept = testsupport::readFileBytes(todaysReport);
    // All three routes now pass unit 3 only, so the walk for unit 2 finds no line. The report
    // written earlier must not be replaced by an empty one.
    writeRoute("", "轴", {{3}});
    writeRoute("", "套", {{3}});
    writeRoute("B200", "键", {{3}});
    window.station().gc9();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 零部件计划中没有本单位的零件，没有生成报表 ！"});
    EXPECT_EQ(testsupport::lastShown(handles.messages->shown()).kind, MessageKind::Notice);
    EXPECT_EQ(testsupport::readFileBytes(todaysReport), kept);
    EXPECT_TRUE(window.station().reportDue());
}

// A rebuild of the published plan that failed after a write leaves figures older than the part
// files: the report is not made from them, and stays due until a rebuild succeeds.
TEST_F(MachiningTest, NoReportFromAPublishedPlanWhoseRebuildFailed) {
    namespace fs = std::filesystem;
    // B200 needs its own line in the plan, so that the rebuild has to read its part file.
    writeSummaryPlan({{"A100", 10}, {"B200", 5}});
    auto& window = open();
    pick(window, 1, 9);
    app.type(*window.Text7, "12");
    // The part file of B200 becomes a folder after the pick. The write to A100 succeeds and the
    // rebuild that follows fails, which leaves the published plan without the new 12.
    fs::remove(data.root() / "MOLVA/XTWJ/ljk/B200.dat");
    fs::create_directories(data.root() / "MOLVA/XTWJ/ljk/B200.dat");
    app.click(*window.Command2);
    auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("MOLVA\\XTWJ\\ljk\\B200.dat"), std::string::npos) << shown[0];
    EXPECT_EQ(part("A100", 1).wip, 12);
    // The report tries the rebuild again first, fails at the same file and names it again, instead
    // of using the old plan.
    app.click(*window.Command3);
    shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("MOLVA\\XTWJ\\ljk\\B200.dat"), std::string::npos) << shown[0];
    EXPECT_FALSE(records::fileExists(todaysReport));
    EXPECT_TRUE(window.station().reportDue());
    // Once the part files can be read again, the report holds the written figures.
    fs::remove(data.root() / "MOLVA/XTWJ/ljk/B200.dat");
    writeParts("B200", {{"键"}});
    // Nothing is picked or written again: this call repeats the rebuild itself and then writes the
    // report with the 12.
    window.station().gc9();
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(reportLine(todaysReport, 1).wip, 12);
    EXPECT_FALSE(window.station().reportDue());
}

// The published plan a unit window rebuilds when it opens is, at every failing write, flush or
// rename and at a kill at any of them, as it was or as rebuilt: never part of each.
TEST_F(MachiningTest, ThePublishedPlanIsOldOrNewAtEveryFailureAndKill) {
    using testsupport::FailingCall;
    using testsupport::IoCall;
    // As the department published it; three parts were booked since.
    writeSummaryPlan({{"A100", 10}, {"B200", 5}});
    planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::Publication, "20260305-20260305JH.ddj");
    for (int n = 1; n <= 3; ++n) {
        auto booked = part("A100", n);
        // Makes the rebuilt plan differ from the published one, so that the two states can be told
        // apart.
        booked.stock += 7;
        writePartRecord(records::partFilePath("A100"), n, booked);
    }
    const auto old = testsupport::readFileBytes(records::publishedPartsPlanFile);
    auto openAndClose = [&] {
        auto& window = open();
        app.closeWindow(window);
        takeMessages();
    };
    openAndClose();
    const auto rebuilt = testsupport::readFileBytes(records::publishedPartsPlanFile);
    // If both were equal, the checks below would pass whatever the rebuild did.
    ASSERT_NE(rebuilt, old);
    for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
        testsupport::writeFileBytes(records::publishedPartsPlanFile, old);
        int calls = 0;
        {
            // With 0 no call fails; this run only counts how many calls of the kind one opening
            // and closing makes. The loop below then fails each of them in turn, starting from 1.
            FailingCall counting(kind, 0);
            openAndClose();
            calls = counting.calls();
        }
        for (int at = 1; at <= calls; ++at) {
            SCOPED_TRACE(std::string(testsupport::ioCallName(kind)) + " " + std::to_string(at));
            // Put back before each run, since an earlier one may have got as far as the rebuilt
            // plan.
            testsupport::writeFileBytes(records::publishedPartsPlanFile, old);
            {
                FailingCall failing(kind, at);
                openAndClose();
            }
            const auto now = testsupport::readFileBytes(records::publishedPartsPlanFile);
            // Either whole state is allowed, because a call can fail before or after the new plan
            // has taken the old one's place. A mixture of the two is not.
            EXPECT_TRUE(now == old || now == rebuilt);
            testsupport::writeFileBytes(records::publishedPartsPlanFile, old);
            // The killed run only opens the window, as the plan is rebuilt there. What it left on
            // disk is read afterwards.
            EXPECT_EQ(testsupport::runKilledAt(kind, at, [&] { open(); }), 9);
            const auto left = testsupport::readFileBytes(records::publishedPartsPlanFile);
            EXPECT_TRUE(left == old || left == rebuilt) << "killed";
        }
    }
}

TEST_F(MachiningTest, AReportOfMoreThanAThousandLinesKeepsTheFirstThousandAndTheFlag) {
    // Twenty steps for unit 2 on one route and sixty parts that use it give 20 x 60 = 1200 rows,
    // 200 more than a report holds.
    writeRoute("", "轴", std::vector<Step>(20, Step{2}));
    std::vector<Part> many(60, Part{"轴"});
    writeParts("A100", many, false);
    auto& window = open();
    EXPECT_EQ(window.station().rowCount(), 1200);
    pick(window, 1, 8);
    // A write with unchanged figures, made only so that a report is due.
    app.click(*window.Command2);
    window.station().gc9();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 日报表已记满 1000 行，没有写入 ！"});
    // The list is not cut at the limit, but the report is. It keeps its first 1000 lines and stays
    // due, as it is not complete.
    EXPECT_EQ(reportLength(todaysReport), 1000);
    EXPECT_TRUE(window.station().reportDue());
}

TEST_F(MachiningTest, ACaptionThatCannotNameAFileMakesNoReport) {
    // A path separator, the parent folder, a colon and a name of blanks only: none of them can be
    // the unit's part of a file name.
    for (const char* caption : {"一/车间", "..", "a:b", "  "}) {
        SCOPED_TRACE(caption);
        auto& window = open("CJ1a", caption);
        window.station().gc9();
        EXPECT_EQ(takeMessages(), std::vector<std::string>{" 单位名称不能用作报表文件名，没有生成报表 ！"});
        app.closeWindow(window);
    }
    // The whole folder is searched, so a report written under some altered name would be found
    // too.
    EXPECT_TRUE(records::listDataFiles("MOLVA\\报表文件", "*").empty());
}

TEST_F(MachiningTest, ClosingAsksWhileAWriteIsNotInAReportAndGivesTheMenuBack) {
    auto& main = app.window<app::DPZ>();
    // Disabled by hand, as the menu is while a unit window is open, to see that closing enables
    // both entries again.
    main.unitEntry(2)->setEnabled(false);
    main.SCB->setEnabled(false);
    auto& window = open();
    pick(window, 1, 8);
    app.click(*window.Command2);
    // With No the window closes without a report, and the report stays due.
    handles.messages->queue(platform::Answer::No);
    app.closeWindow(window);
    ASSERT_EQ(testsupport::lastShown(handles.messages->shown()).kind, MessageKind::Confirm);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{workshops::machiningClosePrompt});
    EXPECT_FALSE(records::fileExists(todaysReport));
    EXPECT_TRUE(main.unitEntry(2)->enabled());
    EXPECT_TRUE(main.SCB->enabled());
    // Opened again in the same run: the report is still due, and 生成日报表 still disabled.
    open();
    // The mark lives in the window object, which outlasts the close, so the next opening still
    // knows of the write. The button does not follow the mark at an opening; only a new write
    // enables it.
    EXPECT_TRUE(window.station().reportDue());
    EXPECT_FALSE(window.Command3->enabled());
    handles.messages->queue(platform::Answer::Yes);
    // With Yes the close itself writes the report, so a disabled button does not stop it.
    app.closeWindow(window);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{workshops::machiningClosePrompt});
    EXPECT_EQ(reportLength(todaysReport), 4);
    // Nothing due: no prompt.
    open();
    app.closeWindow(window);
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(MachiningTest, TheReportAndPasswordButtonsNameThisUnitBeforeHandingOver) {
    auto& first = open();
    auto& second = open("CJ2a", "二车间");
    EXPECT_EQ(currentUnitId(), 3);
    // CJ2a was opened last, so the file names unit 3. The button must put 2 back before the next
    // window reads it, or CJ1a would be shown another unit's reports.
    app.click(*first.Command4);
    EXPECT_FALSE(first.enabled());
    EXPECT_EQ(currentUnitId(), 2);
    EXPECT_TRUE(app.window("dkBB2")->visible());
    // Closing the report window finds its way back through the current unit and enables CJ1a.
    app.closeWindow(*app.window("dkBB2"));
    EXPECT_TRUE(first.enabled());
    app.click(*second.Command5);
    EXPECT_FALSE(second.enabled());
    EXPECT_EQ(currentUnitId(), 3);
    // Opening a unit window changes only the number in this record, but the buttons write the name
    // as well, here the caption of CJ2a.
    EXPECT_EQ(records::RecordFile(records::currentUnitFile, 22).read<records::CurrentUnitRecord>(1).unitName.trimmed(),
              "二车间");
}

}  // namespace
}  // namespace workshoptest
