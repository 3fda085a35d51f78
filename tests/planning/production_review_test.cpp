// The parts-plan review window: its list, the row click, 确认 writing only what was corrected
// over the record as it stands, the purchase boxes, the calendar and the way back.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/dialog_handoff_record.h"
#include "planning/production_fixture.h"
#include "records/shell_records.h"

namespace productiontest {
namespace {

using platform::CellAction;

// Sets up product A100 with one part of each kind the window tells apart: an own part with
// figures, a part borrowed from B200 and a deleted one named "-". The window takes its product
// from the hand-off file and its signature name from the last-user file, so both are written
// before it opens.
class ReviewTest : public ProductionTest {
protected:
    ReviewTest() {
        // The last three values are planned 25, required 28 and stock 5. Together with 4 in
        // progress they give the shortage 28 - 5 - 4 = 19 that the tests look for.
        auto shaft = makePart(1, {"轴", 2, {}, 0, 25, 28, 5});
        shaft.wip = 4;
        shaft.scheduledQty = 3;
        shaft.arrivalDate = "20260401";
        writePartRecord(records::partFilePath("A100"), 1, shaft);
        writePartRecord(records::partFilePath("A100"), 2, makePart(2, {"套", 1, "B200", 3}));
        writePartRecord(records::partFilePath("A100"), 3, makePart(3, {"-", 1, {}, 0, 7, 7}));
        records::RecordFile(records::departmentLastUserFile, records::LastUserRecord::length)
            .write(1, records::LastUserRecord{"王五"});
        dialogs::writeDialogHandoff(dialogs::reviewHandoffFile, "A100", 2);
    }
    // Showing the window loads the hand-off and the part file, so a test must prepare both before
    // calling this.
    planning::xglj& open() {
        auto& review = app.window<planning::xglj>();
        review.show();
        return review;
    }
};

TEST_F(ReviewTest, TheListShowsEveryPartWithItsShortage) {
    auto& review = open();
    EXPECT_EQ(review.Label2->caption(), "A100 零件列表");
    EXPECT_EQ(review.partCount(), 3);
    // Column 5 is the calculated shortage, 19, while column 7 is the stored scheduled quantity, 3.
    // They differ on purpose, so that a mix-up of the two would show.
    const std::vector<std::string> first = {"1", "轴", "5", "25", "28", "19", "0", "3", "4", "0", "0", "20260401", ""};
    for (std::size_t c = 0; c < first.size(); ++c) EXPECT_EQ(review.bg1->cell(1, static_cast<int>(c)), first[c]) << c;
    // The lender is shown at its full stored width: the 4 characters of B200 and 76 spaces make
    // 80.
    EXPECT_EQ(review.bg1->cell(2, 12), "借用 B200" + std::string(76, ' '));
    EXPECT_EQ(review.bg1->cell(3, 1), "-");
    EXPECT_EQ(review.bg1->cell(0, 5), " 需加工");
    EXPECT_FALSE(review.Command1->enabled());
    EXPECT_EQ(review.left(), 0);
    EXPECT_EQ(review.top(), 500);
}

TEST_F(ReviewTest, AProductWithoutPartsShowsTheHeadersOnly) {
    // Replaces the hand-off from the constructor. No part file exists for NONE, and the window
    // must open all the same.
    dialogs::writeDialogHandoff(dialogs::reviewHandoffFile, "NONE", 2);
    auto& review = open();
    EXPECT_EQ(review.Label2->caption(), "NONE 零件列表");
    EXPECT_EQ(review.bg1->cell(1, 0), "");
    EXPECT_EQ(review.bg1->cell(0, 13), "              签名");
}

TEST_F(ReviewTest, RowClicksFillTheBoxesForOwnPartsOnly) {
    auto& review = open();
    // The clicked column matters. Column 5 offers the calculated shortage of 19 for scheduling,
    // while a click on column 2 further down loads the stored 3.
    app.cell(*review.bg1, 1, 5, CellAction::Click);
    EXPECT_EQ(review.Text1->text(), "轴" + std::string(18, ' '));
    EXPECT_EQ(review.Text2->text(), "25");
    EXPECT_EQ(review.Text3->text(), "28");
    EXPECT_EQ(review.Text4->text(), "19");  // 需加工 = 28 - 5 - 4
    EXPECT_EQ(review.Text6->text(), "20260401");
    EXPECT_TRUE(review.Command1->enabled());
    app.cell(*review.bg1, 1, 2, CellAction::Click);
    EXPECT_EQ(review.Text4->text(), "3");

    // A borrowed row empties the boxes and locks 确认, so figures of the part clicked before cannot
    // be written onto it. The row itself must look the same after the click.
    app.cell(*review.bg1, 2, 1, CellAction::Click);  // borrowed
    EXPECT_EQ(review.Text1->text(), "");
    EXPECT_FALSE(review.Command1->enabled());
    EXPECT_EQ(review.bg1->cell(2, 12), "借用 B200" + std::string(76, ' '));
    EXPECT_EQ(review.bg1->cell(2, 11), "        ");

    app.cell(*review.bg1, 3, 1, CellAction::Click);  // a deleted part is a part like any other
    EXPECT_TRUE(review.Command1->enabled());
    // The list has three parts, so row 4 has no record behind it. The count at the end shows that
    // clicking there does not add one to the part file.
    app.cell(*review.bg1, 4, 1, CellAction::Click);  // below the list
    EXPECT_FALSE(review.Command1->enabled());
    EXPECT_EQ(review.Text2->text(), "");
    EXPECT_EQ(records::RecordFile(records::partFilePath("A100"), records::PartRecord::length).recordCount(), 3);
}

TEST_F(ReviewTest, ConfirmWritesOnlyTheCorrectedFiguresOverTheRecordAsItStands) {
    auto& review = open();
    app.cell(*review.bg1, 1, 5, CellAction::Click);
    // Both halves go to the even neighbour: 12.5 is stored as 12 and 13.5 as 14. Rounding halves
    // up would give 13 for the first.
    app.type(*review.Text3, "12.5");
    app.type(*review.Text5, "13.5");
    // Meanwhile a workshop books progress into the same part.
    auto booked = part("A100", 1);
    // The booking lands after the row was loaded, so the window still holds the old figures.
    // Writing back the loaded record as a whole would undo all three of these changes.
    booked.wip = 9;
    booked.completedQty = 6;
    booked.purchasedStock = 2;
    writePartRecord(records::partFilePath("A100"), 1, booked);
    app.click(*review.Command1);

    const auto written = part("A100", 1);
    EXPECT_EQ(written.requiredQty, 12);
    // The 19 was fixed at the click, with 4 in progress. It is not worked out again from the 9
    // booked since or from the new requirement.
    EXPECT_EQ(written.scheduledQty, 19);  // the shortage put into 安排加工 by the click
    EXPECT_EQ(written.plannedPurchase, 14);
    EXPECT_EQ(written.wip, 9);
    EXPECT_EQ(written.completedQty, 6);
    EXPECT_EQ(written.purchasedStock, 2);
    EXPECT_EQ(written.plannedQty, 25);
    EXPECT_EQ(written.arrivalDate.value(), "20260401");
    // Date and time are written without leading zeros in month, day and hour, followed by a slash
    // and the name from the last-user file.
    EXPECT_EQ(written.signature.trimmed(), "2026-3-5 9:05:33/王五");
    // The correction goes to the part file itself and must not create a working copy on the way.
    EXPECT_FALSE(records::fileExists(records::workingPartFilePath("A100")));
    EXPECT_EQ(review.bg1->cell(1, 4), "12");
    EXPECT_EQ(review.Text3->text(), "");
    EXPECT_FALSE(review.Command1->enabled());
}

TEST_F(ReviewTest, ConfirmWritesOnlyOntoThePartTheRowListed) {
    // Each change turns record 1 into something other than the own part 轴 that the row showed:
    // another name, the deletion mark, a lender, or no record at all. The row number alone is thus
    // not enough to identify the target.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"the list moved: another part at the row",
         [&] {
             auto other = makePart(1, {"盖", 1});
             writePartRecord(records::partFilePath("A100"), 1, other);
         }},
        {"the part deleted",
         [&] {
             auto deleted = part("A100", 1);
             deleted.name = "-";
             writePartRecord(records::partFilePath("A100"), 1, deleted);
         }},
        {"the part became a borrowed line",
         [&] {
             auto borrowed = part("A100", 1);
             borrowed.lendingProduct = "C300";
             writePartRecord(records::partFilePath("A100"), 1, borrowed);
         }},
        {"the part file cut short", [&] { testsupport::writeFileBytes(records::partFilePath("A100"), {}); }},
    };
    const auto original = testsupport::readFileBytes(records::partFilePath("A100"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case spoils the part file, so the next one starts from the original bytes again.
        testsupport::writeFileBytes(records::partFilePath("A100"), original);
        auto& review = open();
        app.cell(*review.bg1, 1, 1, CellAction::Click);
        app.type(*review.Text3, "50");
        // The change has to come after the click and the typing; made earlier, the window would
        // simply load the changed part.
        c.change();
        // Taken after the change, so the comparison shows that the refused write neither alters
        // the file nor undoes what the other side did. In the last case the file must stay empty.
        const auto before = testsupport::readFileBytes(records::partFilePath("A100"));
        takeMessages();
        app.click(*review.Command1);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{" 零件数据已被改动，请重新选择后再写入 ！"});
        EXPECT_EQ(testsupport::lastShown(handles.messages->shown()).kind, platform::MessageKind::Warning);
        EXPECT_EQ(testsupport::readFileBytes(records::partFilePath("A100")), before);
        EXPECT_FALSE(review.Command1->enabled());
        app.closeWindow(review);
    }
}

TEST_F(ReviewTest, AFigureOutOfRangeOrNoNumberIsToldAndNothingIsWritten) {
    auto& review = open();
    app.cell(*review.bg1, 1, 1, CellAction::Click);
    const auto before = testsupport::readFileBytes(records::partFilePath("A100"));
    app.type(*review.Text4, "十二");
    // 3000000000 is above 2147483647, the largest value of a signed 32-bit number. The other box
    // is wrong as well, yet only the range message appears and the focus goes to this box.
    app.type(*review.Text3, "3000000000");
    app.click(*review.Command1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 输入的数字超出范围，没有写入！"});
    EXPECT_EQ(testsupport::readFileBytes(records::partFilePath("A100")), before);
    EXPECT_TRUE(review.Command1->enabled());
    EXPECT_EQ(review.focus(), review.Text3);
    // A figure that is no number keeps the stored one, and its box what was typed.
    app.type(*review.Text3, "");
    app.click(*review.Command1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 输入的不是数字，没有写入 ！"});
    // The emptied required quantity was acceptable, but it is not written either: one bad box
    // holds back the whole record.
    EXPECT_EQ(testsupport::readFileBytes(records::partFilePath("A100")), before);
    EXPECT_EQ(review.Text4->text(), "十二");
    EXPECT_EQ(review.focus(), review.Text4);
    // An empty box counts as zero and not as a missing number, so both quantities are stored as 0.
    app.type(*review.Text4, "");
    app.click(*review.Command1);
    EXPECT_EQ(part("A100", 1).requiredQty, 0);
    EXPECT_EQ(part("A100", 1).scheduledQty, 0);
}

TEST_F(ReviewTest, ATypedDateThePartFileCannotHoldIsRefusedAndADamagedOneLeftAlone) {
    auto& review = open();
    app.cell(*review.bg1, 1, 1, CellAction::Click);
    const auto before = testsupport::readFileBytes(records::partFilePath("A100"));
    // Neither the emoji nor the Korean syllable exists in GBK. The message names the character
    // that cannot be stored, not the whole input: in the first case 5 and 月 are fine and only the
    // emoji is reported.
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {{"5月😀", "    字符“😀”不能存入文件，没有写入 ！"}, {"한", "    字符“한”不能存入文件，没有写入 ！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        app.type(*review.Text6, c.typed);
        // A valid figure is typed along with the bad date to show that it is not written on its
        // own.
        app.type(*review.Text3, "50");
        app.click(*review.Command1);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(testsupport::readFileBytes(records::partFilePath("A100")), before);
        EXPECT_EQ(review.Text6->text(), c.typed);
        EXPECT_TRUE(review.Command1->enabled());
    }
    // A stored date whose bytes are no text is shown as read and written back as it was.
    auto damaged = part("A100", 1);
    // 0x81 opens a two-byte GBK character, but 0x20 cannot be its second byte. The eight bytes
    // fill the field exactly and cannot be decoded as text.
    damaged.arrivalDate = records::FixedText<8>::fromStored("2026\x81\x20\x81\x20");
    writePartRecord(records::partFilePath("A100"), 1, damaged);
    // The click loads the damaged date into the box, replacing the text typed in the loop. From
    // here on the date counts as untouched.
    app.cell(*review.bg1, 1, 1, CellAction::Click);
    app.type(*review.Text3, "50");
    app.click(*review.Command1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(part("A100", 1).requiredQty, 50);
    // Compares stored bytes, because a date decoded and encoded again might look alike and still
    // differ in the file.
    EXPECT_EQ(part("A100", 1).arrivalDate.toStored(), "2026\x81\x20\x81\x20");
}

TEST_F(ReviewTest, ThePurchaseBoxesAreShownOnlyWhileTheOutsourcingOfficeIsOn) {
    // Record 13 carrying its own number 13 locks the three boxes; with 0 in its place, further
    // down, the date box can be used.
    records::RecordFile(records::unitNamesFile, records::UnitNameRecord::length)
        .write(13, records::UnitNameRecord{"外协办", 13});
    auto& review = open();
    EXPECT_FALSE(review.Text5->enabled());
    EXPECT_FALSE(review.Text6->enabled());
    EXPECT_FALSE(review.Text9->enabled());
    app.cell(*review.bg1, 1, 1, CellAction::Click);
    // A click on the locked date box must not bring up the calendar, which would be a way round
    // the lock.
    app.click(*review.Text6);
    EXPECT_FALSE(review.ca1->visible());
    app.click(*review.Command1);
    // 确认 still works with the boxes locked and leaves the stored arrival date in place.
    EXPECT_EQ(part("A100", 1).arrivalDate.value(), "20260401");
    app.closeWindow(review);

    records::RecordFile(records::unitNamesFile, records::UnitNameRecord::length)
        .write(13, records::UnitNameRecord{"外协办", 0});
    // The boxes take their state when the window opens, so it is closed and shown again. The
    // earlier reference still serves because the same window object is reused.
    open();
    EXPECT_TRUE(review.Text6->enabled());
}

TEST_F(ReviewTest, APickedDateGoesIntoTheBoxAsEightDigits) {
    auto& review = open();
    app.cell(*review.bg1, 1, 1, CellAction::Click);
    app.click(*review.Text6);
    EXPECT_TRUE(review.ca1->visible());
    app.pickDate(*review.ca1, platform::Day{std::chrono::year{2026} / 5 / 7});
    EXPECT_EQ(review.Text6->text(), "20260507");
    // The caret ends up behind the eighth digit, so typing continues after the date.
    EXPECT_EQ(review.Text6->selStart(), 8);
    EXPECT_FALSE(review.ca1->visible());
    // Eleven characters go into an eight-byte field. The surplus is cut without a message, leaving
    // "2026-05-", and no check for a real date is made.
    app.type(*review.Text6, "2026-05-07x");
    app.click(*review.Command1);
    EXPECT_EQ(part("A100", 1).arrivalDate.value(), "2026-05-");
    app.click(*review.Label10);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 需加工数 ＝ 需要数 - 库存数 - 在制品数"});
}

}  // namespace
}  // namespace productiontest
