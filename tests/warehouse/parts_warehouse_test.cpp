// The parts warehouse: the lists, the part kinds, bookings and stocktakes into the part record
// and the day's report, the refusals, and the report's life from opening to closing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/dpz.h"
#include "records/parts_warehouse_daily_report_record.h"
#include "records/shell_records.h"
#include "warehouse/sjsr.h"
#include "warehouse/warehouse_fixture.h"

namespace warehousetest {
namespace {

using records::PartRecord;
using records::PartsWarehouseDailyReportRecord;

// The fixture's clock stands at 2026-03-05, so the day's report that the window opens carries
// 20260305 in its name; a change to that clock breaks this path.
constexpr const char* reportPath = "MOLVA\\报表文件\\20260305B.ddb";

// Seeds the last user and two products, then drives the window as a clerk would. Results are
// checked in the part file and in the report file as well as on the window itself.
class PartsWarehouseTest : public WarehouseTest {
protected:
    // The base constructor has already started the program, but no warehouse window is open yet,
    // so both files are in place before the first opening. The user's name here is the one
    // expected after the slash in a booking's signature.
    PartsWarehouseTest() {
        writeLastUser("仓管");
        writeCatalogue({"A100", "B200"});
    }
    warehouse::sjsr& open() {
        auto& window = app.window<warehouse::sjsr>();
        window.show();
        return window;
    }
    // Chooses product `product` and part `part` (list positions from 0).
    warehouse::sjsr& pick(int product, int partIndex) {
        // The product has to be chosen before the part, because that choice is what fills List2;
        // the part position means nothing until then.
        auto& window = open();
        app.select(*window.List1, product);
        app.select(*window.List2, partIndex);
        return window;
    }
    // Opens the file anew on each call, so it reads what the booking left on disk. Records count
    // from 1, and the first booking of the day is record 1.
    PartsWarehouseDailyReportRecord reportLine(int n) {
        return records::RecordFile(reportPath, PartsWarehouseDailyReportRecord::length)
            .read<PartsWarehouseDailyReportRecord>(n);
    }
};

// Books the same receipt and issue on four parts that differ in their two flags, and checks that
// one stock figure moves while the other two stay at 10.
TEST_F(PartsWarehouseTest, EachKindBooksIntoItsOwnStockFigure) {
    struct Case {
        const char* name;
        const char* blankFlag;
        const char* outsourcedFlag;
        int stock, blank, purchased;  // after receipt 5, issue 2 on 10 of the kind's figure
    };
    // The moved figure is 10 + 5 - 2 = 13. With neither flag it is the stock, with the blank flag
    // the blank stock, with the outsourced flag the purchased stock. When both flags are set the
    // outsourced one wins, so the last row moves the purchased stock and leaves the blank stock at
    // 10.
    const Case cases[] = {{"轴", "", "", 13, 10, 10},
                          {"毛坯", "1357", "", 10, 13, 10},
                          {"外购", "", "7654", 10, 10, 13},
                          {"两标", "1357", "7654", 10, 10, 13}};
    auto& window = open();
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Part numbers run from 1 and list positions from 0, so the part written here as i + 1 is
        // chosen below as i.
        PartRecord p = makePart(i + 1, c.name, 10, 10, 10);
        p.blankPartFlag = c.blankFlag;
        p.outsourcedFlag = c.outsourcedFlag;
        writePart("A100", p);
        // The product is chosen again on every round, since the part was written to the file after
        // the list was last filled.
        app.select(*window.List1, 0);
        app.select(*window.List2, i);
        EXPECT_TRUE(window.Command1->enabled());
        app.type(*window.Text6, "5");
        app.type(*window.Text7, "2");
        app.click(*window.Command1);
        const PartRecord booked = part("A100", i + 1);
        EXPECT_EQ(booked.stock, c.stock);
        EXPECT_EQ(booked.blankStock, c.blank);
        EXPECT_EQ(booked.purchasedStock, c.purchased);
        EXPECT_EQ(booked.signature.trimmed(), "2026-3-5 9:05:33/仓管");
        // One booking per round, so the report line number keeps step with the part number.
        const auto line = reportLine(i + 1);
        EXPECT_EQ(line.lineNo, i + 1);
        EXPECT_EQ(line.reportDate.value(), "20260305");
        EXPECT_EQ(line.modelKey.trimmed(), "A100");
        EXPECT_EQ(line.partName.trimmed(), c.name);
        EXPECT_EQ(line.receivedToday, 5);
        EXPECT_EQ(line.issuedToday, 2);
        EXPECT_EQ(line.requiredQty, 24);
        EXPECT_EQ(line.plannedQty, 20);
        // Only the kind's stock column is reported outside a stocktake.
        EXPECT_EQ(line.stock, c.stock == 13 ? 13 : 0);
        EXPECT_EQ(line.blankStock, c.blank == 13 ? 13 : 0);
        EXPECT_EQ(line.purchasedStock, c.purchased == 13 ? 13 : 0);
        EXPECT_EQ(line.scheduledQty, 6);
        EXPECT_EQ(line.wip, 4);
        EXPECT_EQ(line.arrivalDate.value(), "20260410");
        EXPECT_EQ(window.bg1->cell(i + 1, 2), c.name);
        // A booking ends the choice: the button goes off and the stock box is cleared, so a second
        // click cannot book the same receipt again.
        EXPECT_FALSE(window.Command1->enabled());
        EXPECT_EQ(window.Text8->text(), "");
    }
    // Row 1 is the first kind, whose stock became 13. Four bookings fill rows 1 to 4, and row 5
    // stays blank.
    EXPECT_EQ(window.bg1->cell(1, 7), "13");
    EXPECT_EQ(window.bg1->cell(5, 0), "");
    EXPECT_TRUE(takeMessages().empty());
}

// List positions have to match record numbers, because a choice is turned into a record by its
// place. Gaps are therefore listed and not skipped.
TEST_F(PartsWarehouseTest, ListsHoldOneItemPerRecordAndAProductWithoutPartsCreatesNothing) {
    // An empty key makes writeCatalogue store a deleted product, here as record 2, between two
    // live ones.
    writeCatalogue({"A100", "", "B200"});
    writePart("A100", makePart(1, "轴"));
    writePart("A100", makePart(2, "-"));
    auto& window = open();
    EXPECT_EQ(window.List1->items(), (std::vector<std::string>{" 1    A100", " 2    ", " 3    B200"}));
    app.select(*window.List1, 0);
    // A part named "-" keeps its place too; leaving it out would shift the parts behind it onto
    // wrong records.
    EXPECT_EQ(window.List2->items(), (std::vector<std::string>{" 1    轴", " 2    -"}));
    app.select(*window.List1, 1);  // a deleted product: no key, no parts
    EXPECT_FALSE(window.List2->enabled());
    app.select(*window.List1, 2);
    // A live product without a part file gives an enabled but empty list, unlike the deleted one,
    // whose list is switched off. Looking for its parts must not create the file.
    EXPECT_TRUE(window.List2->enabled());
    EXPECT_TRUE(window.List2->items().empty());
    EXPECT_FALSE(records::fileExists(records::partFilePath("B200")));
    // Opening makes the day's report, empty until the first booking.
    EXPECT_TRUE(records::fileExists(reportPath));
    EXPECT_TRUE(bytes(reportPath).empty());
}

// A part with a lending product and part number stands for that other part: the window looks up
// the lender's record, shows its name and stock, and blocks booking.
TEST_F(PartsWarehouseTest, ABorrowedPartShowsTheLendersFiguresAndCannotBeBooked) {
    PartRecord borrowed = makePart(1, "借轴");
    borrowed.lendingProduct = "B200";
    // The lender is record 2 of B200 with stock 77. Record 1 has stock 1, so reading the wrong
    // record would show 1 in the box.
    borrowed.lendingPartNo = 2;
    writePart("A100", borrowed);
    writePart("B200", makePart(1, "座", 1));
    writePart("B200", makePart(2, "轴", 77));
    auto& window = pick(0, 0);
    EXPECT_EQ(window.Label15->caption(), "B200 轴");
    EXPECT_EQ(window.Label15->foreColour(), platform::Colour::rgb(255, 255, 0));
    EXPECT_EQ(window.Text8->text(), "77");
    EXPECT_EQ(handles.beeper->count(), 1);
    EXPECT_FALSE(window.Command1->enabled());
    EXPECT_FALSE(window.List2->enabled());
    // Another product gives the part list back, and its parts are its own again.
    app.select(*window.List1, 0);
    // Choosing a product is the way out of the borrowed state, which had switched the part list
    // off; the label's colour goes back with it.
    EXPECT_TRUE(window.List2->enabled());
    EXPECT_EQ(window.Label15->foreColour(), platform::Colour::rgb(192, 0, 0));

    // A lender without a part file is a borrowed part all the same, with nothing to show; no
    // file is made for it.
    borrowed.lendingProduct = "C300";
    // The record is rewritten without choosing the product again, so the new lender shows up only
    // because the part is read from disk when it is chosen.
    writePart("A100", borrowed);
    app.select(*window.List2, 0);
    // The caption is the lender's key, a blank and the part name; here the name is empty and the
    // blank remains.
    EXPECT_EQ(window.Label15->caption(), "C300 ");
    EXPECT_EQ(window.Label15->foreColour(), platform::Colour::rgb(255, 255, 0));
    // The beeper counts over the whole test: one beep for B200 and one for C300.
    EXPECT_EQ(handles.beeper->count(), 2);
    EXPECT_FALSE(window.List2->enabled());
    EXPECT_FALSE(window.Command1->enabled());
    EXPECT_FALSE(records::fileExists(records::partFilePath("C300")));
}

// One bad box must stop the booking before anything reaches the part file or the report.
// expectRefused also checks that the focus lands on the bad box and that its text is kept for
// correction.
TEST_F(PartsWarehouseTest, ABadBoxRefusesTheWholeBookingAndKeepsWhatWasTyped) {
    writePart("A100", makePart(1, "轴", 10));
    struct Case {
        const char* box;
        const char* text;
        bool stocktake;
        const char* message;
    };
    // "3000000000" is a number but lies above 2147483647, the largest 32-bit value, hence the
    // range message. 20260231 has eight digits but no such day exists, and 2026041 has seven.
    // "2147483647" fits by itself; with stock 10 and issue 1 the sum is 2147483656, which does
    // not.
    const Case cases[] = {
        {"Text6", "12abc", false, " 输入的不是数字，没有写入 ！"},
        {"Text7", "1e3", false, " 输入的不是数字，没有写入 ！"},
        {"Text11", "abc", false, " 输入的不是数字，没有写入 ！"},
        {"Text14", "3000000000", false, " 输入的数字超出范围，没有写入！"},
        {"Text15", "20260231", false, " 日期应是 8 位数字的日期，如 20240320 ！"},
        {"Text15", "2026041", false, " 日期应是 8 位数字的日期，如 20240320 ！"},
        // The sum does not fit the stock field.
        {"Text6", "2147483647", false, " 输入的数字超出范围，没有写入！"},
        // Last: the stocktake mode lasts until a booking.
        {"Text8", "x", true, " 输入的不是数字，没有写入 ！"},
    };
    // Taken once for all cases: as none of them may write, the file must equal this copy after
    // each refusal.
    const auto before = bytes(records::partFilePath("A100"));
    auto& window = pick(0, 0);
    // Messages from the opening are dropped, because expectRefused demands exactly one message.
    takeMessages();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        // The stock box can be typed into only during a stocktake, so this case switches the mode
        // on first.
        if (c.stocktake) app.click(*window.Command3);
        // A good issue of 1 stands beside the bad entry, so a booking that skipped the bad box and
        // wrote the rest would change the file. In the Text7 case the bad text replaces it.
        app.type(*window.Text7, "1");
        expectRefused(window, c.box, c.text, c.message, *window.Command1, records::partFilePath("A100"), before,
                      reportPath);
        app.select(*window.List2, 0);  // the part afresh
    }
    // "-2" is a number and is booked as typed.
    app.type(*window.Text8, "-2");
    app.click(*window.Command1);
    EXPECT_TRUE(takeMessages().empty());
    // The refused last case left the stocktake mode on, so -2 replaces the stock of 10 and is not
    // added to it.
    EXPECT_EQ(part("A100", 1).stock, -2);
}

// A booking is merged into the record as it stands on disk at the click, not as it stood at the
// pick. Receipt and issue are applied to the current stock, boxes the clerk left alone take the
// current figures, and a box the clerk changed overrides the disk.
TEST_F(PartsWarehouseTest, ABookingKeepsWhatOtherWindowsWroteSinceThePick) {
    writePart("A100", makePart(1, "轴", 10));
    auto& window = pick(0, 0);
    // A workshop and the review window write the part meanwhile.
    PartRecord meanwhile = part("A100", 1);
    meanwhile.stock = 30;
    meanwhile.wip = 9;
    meanwhile.scheduledQty = 11;
    meanwhile.completedQty = 12;
    meanwhile.arrivalDate = "20260501";
    writePart("A100", meanwhile);
    app.type(*window.Text6, "5");
    app.type(*window.Text12, "2");  // changed by the clerk: this one wins
    app.click(*window.Command1);
    const PartRecord booked = part("A100", 1);
    // 30 from the other window plus the receipt of 5; working from the picked stock would give 15
    // and lose the other change.
    EXPECT_EQ(booked.stock, 35);
    EXPECT_EQ(booked.wip, 9);
    EXPECT_EQ(booked.scheduledQty, 11);
    EXPECT_EQ(booked.completedQty, 2);
    EXPECT_EQ(booked.arrivalDate.value(), "20260501");
    const auto line = reportLine(1);
    // The report line is built from the merged record, so it agrees with the part file and not
    // with what the boxes showed.
    EXPECT_EQ(line.stock, 35);
    EXPECT_EQ(line.wip, 9);
    EXPECT_EQ(line.completedQty, 2);
    EXPECT_EQ(line.arrivalDate.value(), "20260501");
}

// The pick is checked again at the booking. If the record no longer holds the chosen part, or the
// file is gone, the booking is refused before a report line is made.
TEST_F(PartsWarehouseTest, APartDeletedOrMovedSinceThePickIsNotWritten) {
    writePart("A100", makePart(1, "轴", 10));
    auto& window = pick(0, 0);
    // The record keeps its number and stock and only its name changes, so the name is what gives
    // the change away.
    writePart("A100", makePart(1, "-", 10));
    app.type(*window.Text6, "5");
    app.click(*window.Command1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 零件数据已被改动，请重新选择后再写入 ！"});
    EXPECT_EQ(part("A100", 1).stock, 10);
    EXPECT_TRUE(bytes(reportPath).empty());
    // The first refusal left the choice and the typed receipt standing, so a second click tries
    // the same booking against a missing file. It must be refused and must not create the file
    // anew.
    std::remove(testsupport::literalPath(records::partFilePath("A100")).c_str());
    app.click(*window.Command1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 零件数据已被改动，请重新选择后再写入 ！"});
    EXPECT_FALSE(records::fileExists(records::partFilePath("A100")));
}

// In a stocktake the three stock boxes are taken as counted figures, and the report line carries
// all three, with a "*" before the part name.
TEST_F(PartsWarehouseTest, AStocktakeOverwritesTheThreeStocksAndMarksTheLine) {
    // A name of the field's full width: with the mark, its last character is cut whole.
    writePart("A100", makePart(1, "一二三四五六七八", 10, 4, 2));
    writePart("B200", makePart(1, "座", 1));
    auto& window = open();
    app.click(*window.Command3);
    // The mode survives product and part choices.
    app.select(*window.List1, 1);
    app.select(*window.List1, 0);
    app.select(*window.List2, 0);
    EXPECT_TRUE(window.Text8->enabled());
    app.type(*window.Text8, "40");
    // An emptied stock box counts as 0, so the purchased stock goes from 2 to 0, while the
    // untouched blank stock keeps its 4.
    app.type(*window.Text13, "");
    app.type(*window.Text6, "5");
    app.click(*window.Command1);
    const PartRecord booked = part("A100", 1);
    // The receipt of 5 is reported below but not added: the count of 40 is final, and 45 would
    // count the goods twice.
    EXPECT_EQ(booked.stock, 40);
    EXPECT_EQ(booked.blankStock, 4);
    EXPECT_EQ(booked.purchasedStock, 0);
    const auto line = reportLine(1);
    // At two bytes a character the field is 16 bytes wide. The mark and seven characters take 15,
    // the eighth no longer fits, and a blank fills the last byte.
    EXPECT_EQ(line.partName.value(), "*一二三四五六七 ");
    EXPECT_EQ(line.stock, 40);
    EXPECT_EQ(line.blankStock, 4);
    EXPECT_EQ(line.purchasedStock, 0);
    EXPECT_EQ(line.receivedToday, 5);
    // The booking ends the stocktake, and the stock boxes are locked again.
    EXPECT_FALSE(window.Text8->enabled());
    EXPECT_FALSE(window.Text13->enabled());
}

// Halves are rounded to the even neighbour: 2.5 becomes 2 and 0.5 becomes 0, so the stock is 10 +
// 2 - 0 = 12. The report must hold these same rounded quantities.
TEST_F(PartsWarehouseTest, QuantitiesAreRoundedOnceAndTheCalendarGivesItsOwnDate) {
    writePart("A100", makePart(1, "轴", 10));
    auto& window = pick(0, 0);
    app.type(*window.Text6, "2.5");
    app.type(*window.Text7, "0.5");
    // A click on the date box brings up the calendar; picking a day writes it as eight digits and
    // hides the calendar again.
    app.click(*window.Text15);
    EXPECT_TRUE(window.ca1->visible());
    app.pickDate(*window.ca1, std::chrono::local_days{std::chrono::year{2026} / 3 / 5});
    EXPECT_EQ(window.Text15->text(), "20260305");
    EXPECT_FALSE(window.ca1->visible());
    app.click(*window.Command1);
    EXPECT_EQ(part("A100", 1).stock, 12);
    EXPECT_EQ(part("A100", 1).arrivalDate.value(), "20260305");
    EXPECT_EQ(reportLine(1).receivedToday, 2);
    EXPECT_EQ(reportLine(1).issuedToday, 0);
}

// A locked box still takes part in the booking, so its figure has to come back from the part
// unchanged; the expected 4, 8 and 20260410 are makePart's values.
TEST_F(PartsWarehouseTest, NamedUnitsLockTheirBoxesAndTheLockedFiguresAreWrittenBack) {
    writeUnitName(5, "车工车间", false);
    writeUnitName(13, "外协办", true);
    writePart("A100", makePart(1, "轴", 10));
    auto& window = pick(0, 0);
    for (auto* box : {window.Text10, window.Text11, window.Text12, window.Text14, window.Text15})
        EXPECT_FALSE(box->enabled()) << box->name();
    app.click(*window.Command1);
    const PartRecord booked = part("A100", 1);
    EXPECT_EQ(booked.wip, 4);
    EXPECT_EQ(booked.plannedPurchase, 8);
    EXPECT_EQ(booked.arrivalDate.value(), "20260410");
    // A booking with nothing typed is accepted and still makes a report line.
    EXPECT_EQ(reportLine(1).receivedToday, 0);
}

// The work-in-process and completed figures are locked by a named machining workshop alone,
// switched on or not, never by a machining-and-assembly or an assembly workshop; the purchase plan
// by the outsourcing office switched on.
TEST_F(PartsWarehouseTest, WhichNamedUnitsLockTheWorkshopAndPurchaseFigures) {
    struct Named {
        int unitId;
        const char* name;
        bool enabled;
    };
    const struct {
        const char* what;
        std::vector<Named> units;
        bool workshopLocked;
        bool purchaseLocked;
    } cases[] = {
        {"no unit named", {}, false, false},
        {"a machining workshop", {{5, "车工车间", true}}, true, false},
        {"a machining workshop not switched on", {{11, "铣工车间", false}}, true, false},
        {"a machining-and-assembly workshop alone", {{16, "加工组装车间", true}, {17, "二组装", true}}, false, false},
        {"an assembly workshop alone", {{18, "总装车间", true}}, false, false},
        {"the outsourcing office alone", {{13, "外协办", true}}, false, true},
        {"the outsourcing office not switched on", {{13, "外协办", false}}, false, false},
    };
    writePart("A100", makePart(1, "轴", 10));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The names of the case before would otherwise stay in the file and lock boxes in this
        // one.
        std::filesystem::remove(testsupport::literalPath(records::unitNamesFile));
        for (const Named& unit : c.units) writeUnitName(unit.unitId, unit.name, unit.enabled);
        auto& window = pick(0, 0);
        for (auto* box : {window.Text11, window.Text12}) EXPECT_EQ(box->enabled(), !c.workshopLocked) << box->name();
        for (auto* box : {window.Text14, window.Text15}) EXPECT_EQ(box->enabled(), !c.purchaseLocked) << box->name();
        // Closed so that the next case opens the window against its own unit names.
        app.closeWindow(window);
    }
}

// A booking writes two files, and they must not disagree. When the part cannot be written, the
// report line is removed again and the window is left ready for another try.
TEST_F(PartsWarehouseTest, AFailedPartWriteTakesTheReportLineBack) {
    writePart("A100", makePart(1, "轴", 10));
    auto& window = pick(0, 0);
    app.type(*window.Text6, "5");
    {
        // Fails writes of a part record's length and lets other sizes through. The block ends
        // right after the click, which puts normal writing back before the retry.
        FailingRecordWrites failing(PartRecord::length);
        app.click(*window.Command1);
    }
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    // "ljk" is the folder of the part files, so the message names the file that failed and not the
    // report.
    EXPECT_NE(shown[0].find("ljk"), std::string::npos) << shown[0];
    EXPECT_EQ(part("A100", 1).stock, 10);
    EXPECT_TRUE(bytes(reportPath).empty());
    EXPECT_TRUE(window.Command1->enabled());
    EXPECT_EQ(window.Text6->text(), "5");
    // Tried again, the booking goes through into the first line.
    app.click(*window.Command1);
    // 10 + 5, applied once: the failed try left nothing behind that could be counted again.
    EXPECT_EQ(part("A100", 1).stock, 15);
    EXPECT_EQ(reportLine(1).lineNo, 1);
}

// A file that is there but cannot be read is said once, naming it, and never used as empty: no
// empty part list, no booking signed without its user.
TEST_F(PartsWarehouseTest, AFileThatCannotBeReadIsSaidAndNeverTakenAsEmpty) {
    namespace fs = std::filesystem;
    writePart("A100", makePart(1, "轴", 10));
    writeCatalogue({"A100", "B200"});
    // A folder in place of the file is there but cannot be read as one, which tells an unreadable
    // file from a missing one.
    fs::create_directories(data.root() / "MOLVA/XTWJ/ljk/B200.dat");
    auto& window = open();
    app.select(*window.List1, 1);
    auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("MOLVA\\XTWJ\\ljk\\B200.dat"), std::string::npos) << shown[0];
    app.closeWindow(window);

    // The last user cannot be read at the opening, nor at the booking: nothing is signed.
    fs::remove(data.root() / "MOLVA/XTWJ/ncnw/LS2.DAT");
    fs::create_directories(data.root() / "MOLVA/XTWJ/ncnw/LS2.DAT");
    open();
    shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("MOLVA\\XTWJ\\ncnw\\LS2.DAT"), std::string::npos) << shown[0];
    pick(0, 0);
    app.type(*window.Text6, "5");
    // The booking needs the user for its signature and reads the file again; when that fails,
    // neither the stock nor the report may change.
    app.click(*window.Command1);
    shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("MOLVA\\XTWJ\\ncnw\\LS2.DAT"), std::string::npos) << shown[0];
    EXPECT_EQ(part("A100", 1).stock, 10);
    EXPECT_TRUE(bytes(reportPath).empty());
}

TEST_F(PartsWarehouseTest, AFullReportRefusesTheBooking) {
    writePart("A100", makePart(1, "轴", 10));
    // Line numbers are 16-bit and end at 32767, so the report has no number left for another line.
    testsupport::writeFileBytes(reportPath, numberedLines(PartsWarehouseDailyReportRecord::length, 32767));
    auto& window = pick(0, 0);
    // The grid shows the first 4,999 lines.
    EXPECT_EQ(window.bg1->cell(4999, 0), "4999");
    // Row 0 holds the headings, so 4,999 lines make 5,000 rows.
    EXPECT_EQ(window.bg1->rows(), 5000);
    app.type(*window.Text6, "5");
    app.click(*window.Command1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 日报表已记满 32767 行，没有写入 ！"});
    EXPECT_EQ(part("A100", 1).stock, 10);
}

TEST_F(PartsWarehouseTest, ClosingDeletesOnlyAnEmptyReportAndGivesTheMenuBack) {
    auto& main = app.window<app::DPZ>();
    // The file has bytes but neither a line number nor data, so it counts as empty; its size alone
    // does not decide.
    testsupport::writeFileBytes(reportPath, std::vector<std::uint8_t>(158, 0));
    auto& window = open();
    EXPECT_TRUE(main.gmm->enabled());
    // Switched off by hand so that the close has something to give back: sjsrb and cprka come on
    // again while gmm stays off.
    main.setDepartmentGroupEnabled(false);
    app.closeWindow(window);
    EXPECT_FALSE(records::fileExists(reportPath));
    EXPECT_TRUE(main.sjsrb->enabled());
    EXPECT_TRUE(main.cprka->enabled());
    EXPECT_FALSE(main.gmm->enabled());

    writePart("A100", makePart(1, "轴", 10));
    // One booking puts a line into the report, and that is enough for the close to keep it.
    pick(0, 0);
    app.click(*window.Command1);
    app.closeWindow(window);
    EXPECT_TRUE(records::fileExists(reportPath));
}

// A report whose first line lost its number yet holds data, the second line whole, is no empty
// report: closing keeps it as it is.
TEST_F(PartsWarehouseTest, ClosingKeepsAReportWhoseFirstLineNumberIsDamaged) {
    constexpr std::size_t length = PartsWarehouseDailyReportRecord::length;
    // Record 1 has number 0 but data in bytes 2 to 11; record 2 has number 2, low byte first, and
    // data behind it. A check of the first line number alone would take this for an empty report
    // and delete it.
    std::vector<std::uint8_t> damaged(2 * length, 0);
    for (std::size_t i = 2; i < 12; ++i) damaged[i] = '7';
    damaged[length] = 2;
    for (std::size_t i = length + 2; i < length + 12; ++i) damaged[i] = '8';
    testsupport::writeFileBytes(reportPath, damaged);
    app.closeWindow(open());
    ASSERT_TRUE(records::fileExists(reportPath));
    EXPECT_EQ(testsupport::readFileBytes(reportPath), damaged);
}

}  // namespace
}  // namespace warehousetest
