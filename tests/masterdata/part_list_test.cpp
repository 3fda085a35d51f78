// The part list DP2: the part write byte for byte, the marks a change keeps and drops, the
// bound of a part file, and product keys that no file name can hold.
#include <gtest/gtest.h>

#include <filesystem>

#include "masterdata/dp2.h"
#include "masterdata/master_data_fixture.h"
#include "records/part_record.h"
#include "records/product_record.h"
#include "records/shell_records.h"

using namespace records;
using masterdata::DP2;

namespace {

using PartListTest = mdtest::MasterDataTest;

// The stored part has a value in nearly every field, so that a figure carried over by mistake
// would show in the byte comparison at the end.
TEST_F(PartListTest, AChangedPartIsWrittenWholeWithItsFiguresCleared) {
    writeProducts({{"机械", "电机", "YB2", "160-4"}});
    PartRecord stored;
    stored.partNo = 1;
    stored.name = "轴";
    stored.qtyPerProduct = 2;
    stored.material = "45#";
    stored.attribute1 = 1.5f;
    stored.standardPartCode = "GB70";
    stored.blankPartFlag = blankPartMark;
    stored.subAssemblyFlag = subAssemblyMark;
    stored.borrowedPartName = "端盖";
    stored.lendingProduct = "IS80-65";
    stored.lendingPartNo = 2;
    stored.plannedQty = 9;
    stored.requiredQty = 10;
    stored.stock = 3;
    stored.wip = 4;
    stored.blankStock = 5;
    stored.purchasedStock = 6;
    stored.plannedPurchase = 7;
    stored.arrivalDate = "20260101";
    stored.completedQty = 8;
    stored.scheduledQty = 11;
    stored.routeFile = "old.JG";
    stored.scrapQty = 1.5f;
    stored.defectiveQty = 2.5f;
    stored.spare308 = 12;
    stored.signature = "2025-1-1/someone";
    RecordFile(partFilePath("YB2160-4"), PartRecord::length).write(1, stored);

    DP2& window = openPartList(0);
    // Picking the row loads the part into the boxes and makes the confirm below change record 1
    // instead of adding a part.
    app.cell(*window.bg1, 1, 1, platform::CellAction::Click);
    EXPECT_EQ(window.Combo1->text(), "轴");
    EXPECT_EQ(window.Check2->value(), 1);
    EXPECT_EQ(window.Check3->value(), 1);
    EXPECT_EQ(window.Check1->value(), 0);
    // The stored borrowing is shown beside, not chosen.
    EXPECT_EQ(window.bg2->cell(1, 0), "2");
    EXPECT_EQ(window.bg2->cell(1, 1), "端盖");
    EXPECT_EQ(window.bg2->cell(1, 3), "IS80-65");
    // Just the quantity is retyped; name, material and marks must come from the picked row.
    app.type(*window.Text3, "3.5");
    app.key(*window.Text3, 13);
    app.click(*window.Command2);
    EXPECT_TRUE(messages().empty());

    // Stock, planned, scrap and the other figures are not set here, so the test expects their
    // defaults in place of the stored 9, 10, 3 and so on.
    PartRecord expected;
    expected.partNo = 1;
    expected.name = "轴";
    // 3.5 lies halfway between two whole numbers and goes to the even one, 4.
    expected.qtyPerProduct = 4;
    expected.spare26 = "";
    expected.material = "45#";
    expected.attribute1 = 1.5f;
    expected.standardPartCode = "GB70";
    expected.blankPartFlag = blankPartMark;
    expected.attribute2 = 0;
    expected.outsourcedFlag = "";
    // The borrowing was shown but not chosen again, so confirming drops the borrowed name and the
    // lending product with its number.
    expected.borrowedPartName = "";
    expected.subAssemblyFlag = subAssemblyMark;
    expected.arrivalDate = "";
    expected.lendingProduct = "";
    // The route name is built anew from product key and part name, so the stored "old.JG" does not
    // survive.
    expected.routeFile = "YB2160-4轴.JG";
    expected.spare312 = "";
    // The date and time are the fixture's fixed clock, and the name is the last user it stored.
    expected.signature = "2026-3-5 9:05:33/管理员";
    // Comparing the raw record as hex also catches differences in padding and spare bytes.
    EXPECT_EQ(testsupport::hexText(RecordFile(partFilePath("YB2160-4"), PartRecord::length).readBytes(1)),
              testsupport::hexText(encodeRecord(expected)));
    EXPECT_EQ(window.bg1->cell(1, 9), "fz");
    EXPECT_EQ(window.bg1->cell(1, 8), "毛坯件");
    EXPECT_EQ(window.bg1->cell(1, 10), "");
    // Confirming clears the mark boxes, so that the marks of this part do not pass to the next one
    // entered.
    EXPECT_EQ(window.Check2->value(), 0);
    EXPECT_EQ(window.Check3->value(), 0);
}

TEST_F(PartListTest, QuantitiesGoThroughTheNumberRulesOfTheInputBoxes) {
    writeProducts({{"机械", "电机", "YB2", "160-4"}});
    struct Case {
        const char* typed;
        std::int32_t stored;
    };
    // Halves go to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4. An empty box counts as
    // zero, outer blanks are ignored, and a negative quantity is accepted.
    const Case cases[] = {{"2.5", 2}, {"3.5", 4}, {"", 0}, {" 7 ", 7}, {"-3", -3}};
    DP2& window = openPartList(0);
    int n = 0;
    for (const Case& c : cases) {
        // Starts a new part each time, so the nth case lands in record n, where it is read back.
        app.click(*window.Command3);
        typePart(window, "件" + std::to_string(++n), c.typed);
        app.click(*window.Command2);
        EXPECT_EQ(readRecord<PartRecord>(partFilePath("YB2160-4"), n).qtyPerProduct, c.stored) << c.typed;
    }
    EXPECT_TRUE(messages().empty());
    // No number, or too big for a 32-bit one: refused with a warning, nothing written, the box
    // keeping what was typed and taking the focus.
    struct Refused {
        const char* typed;
        const char* message;
    };
    // The whole text must be a number: the leading 12 of "12件" is not enough, and "1e12" is not
    // read as an exponent. 99999999999 is a number but exceeds 2147483647, hence the other
    // message.
    const Refused refused[] = {{"abc", " 输入的不是数字，没有写入 ！"},
                               {"12件", " 输入的不是数字，没有写入 ！"},
                               {"1e12", " 输入的不是数字，没有写入 ！"},
                               {"99999999999", " 输入的数字超出范围，没有写入！"}};
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.typed);
        app.click(*window.Command3);
        typePart(window, "大件", r.typed);
        // The message list keeps growing over the cases, so each case checks for exactly one more
        // than before.
        const std::size_t before = messages().size();
        app.click(*window.Command2);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back(), r.message);
        EXPECT_EQ(window.Text3->text(), r.typed);
        EXPECT_EQ(window.focus(), window.Text3);
        // `n` is still 5 from the loop above, so the file must stay at five records.
        EXPECT_EQ(fileSize(partFilePath("YB2160-4")), static_cast<std::size_t>(n) * PartRecord::length);
    }
}

TEST_F(PartListTest, AFullPartFileTakesNoFurtherPart) {
    writeProducts({{"机械", "电机", "YB2", "160-4"}});
    // The file is filled in one write, with part numbers equal to record positions, up to the
    // limit of 4999.
    writeNumbered<PartRecord>(partFilePath("YB2160-4"), DP2::maxParts, [](int n) {
        PartRecord part;
        part.partNo = static_cast<std::int16_t>(n);
        part.name = "件" + std::to_string(n);
        return part;
    });
    DP2& window = openPartList(0);
    EXPECT_EQ(window.partCount(), DP2::maxParts);
    // Grid row 0 holds the headings, so part n stands in row n and the last part in row
    // `maxParts`.
    EXPECT_EQ(window.bg1->cell(DP2::maxParts, 1), "件4999");
    // No row is picked here, so confirming would add record 5000, which the limit refuses.
    typePart(window, "新件", "1");
    app.click(*window.Command2);
    EXPECT_EQ(messages(), std::vector<std::string>{"    零件已有 4999 种，不能再增加！"});
    EXPECT_EQ(fileSize(partFilePath("YB2160-4")), DP2::maxParts * PartRecord::length);
    // A part picked in the grid can still be changed.
    app.cell(*window.bg1, 3, 1, platform::CellAction::Click);
    // Row 3 is picked, so this goes into record 3 and the count does not grow; the limit must not
    // block it.
    typePart(window, "改件", "2");
    app.click(*window.Command2);
    EXPECT_EQ(readRecord<PartRecord>(partFilePath("YB2160-4"), 3).name.trimmed(), "改件");
}

TEST_F(PartListTest, AProductKeyNoFileNameCanHoldGetsNoPartFile) {
    // Written by an older catalogue, before such keys were refused.
    writeProducts({{"机械", "电机", "..", "/etc/x"}, {"机械", "水泵", "IS", "80-65"}});
    DP2& window = openPartList(0);
    EXPECT_EQ(messages(), std::vector<std::string>{"    类别、型号规格和其它中不能有 \\ / : * ? \" < > | 或 .. ！"});
    // With no part file behind the window, entering and starting a part are switched off.
    EXPECT_FALSE(window.Combo1->enabled());
    EXPECT_FALSE(window.Command3->enabled());
    // Neither the part folder nor the place the key points to may have gained anything.
    EXPECT_TRUE(std::filesystem::is_empty(data.root() / "MOLVA/XTWJ/ljk"));
    EXPECT_FALSE(std::filesystem::exists(data.root() / "MOLVA/XTWJ/etc"));
    // The next product works as usual.
    app.select(*window.List1, 1);
    EXPECT_TRUE(window.Combo1->enabled());
    // Selecting a product creates its part file, even before a part is entered.
    EXPECT_TRUE(std::filesystem::exists(data.root() / "MOLVA/XTWJ/ljk/IS80-65.dat"));
}

TEST_F(PartListTest, WithNoProductHandedOverEveryProductIsListedAndNoHandOffFileIsMade) {
    writeProducts({{"机械", "电机", "YB2160", "-4"}, {"机械", "水泵", "IS", "80-65"}});
    DP2& window = openPartList(0);
    EXPECT_EQ(window.List1->items().size(), 2u);
    // Looking for a handed-over product must not create the file, because its presence is what
    // limits the list to one product.
    EXPECT_FALSE(records::fileExists(records::selectedProductFile));
}

TEST_F(PartListTest, OpenedWhereNoUnitNamesFileIsItMakesItEmptyAndOffersNoWorkshopRoute) {
    writeProducts({{"机械", "电机", "YB2", "160-4"}});
    // States the starting condition: if the fixture ever wrote unit names, the checks below would
    // prove nothing.
    ASSERT_TRUE(records::fileAbsent(unitNamesFile));
    DP2& window = openPartList(0);
    EXPECT_FALSE(window.Command7->visible());
    EXPECT_TRUE(records::fileExists(unitNamesFile));
    // The file is created with no records in it, so there is no workshop name and the route button
    // stays hidden.
    EXPECT_EQ(fileSize(unitNamesFile), 0u);
}

TEST_F(PartListTest, WorkshopNamesAndAttributeCaptionsShapeTheWindow) {
    writeProducts({{"机械", "电机", "YB2", "160-4"}});
    {
        // The inner block ends the life of this RecordFile before the window opens the same file.
        RecordFile names(unitNamesFile, UnitNameRecord::length);
        names.write(11, UnitNameRecord{"十车间", 0});  // a name is enough, enabled or not
    }
    DP2& window = openPartList(0);
    EXPECT_TRUE(window.Command7->visible());
    // No attribute captions were written, so the label and the matching grid heading are empty.
    EXPECT_EQ(window.Label4->caption(), "");
    EXPECT_EQ(window.bg1->cell(0, 4), "");
    // The route button closes the part list without going back to the menu.
    app.click(*window.Command7);
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(app.window("DP3")->visible());
    EXPECT_FALSE(app.window("dk")->visible());
}

// 加工车间 leads to the routes through the machining workshops: the name of one of them offers it,
// the name of any other unit (a machining-and-assembly workshop too) does not.
TEST_F(PartListTest, TheWorkshopRouteIsOfferedForAMachiningWorkshopsNameAlone) {
    writeProducts({{"机械", "电机", "YB2", "160-4"}});
    const struct {
        std::int16_t unitId;
        const char* name;
        bool offered;
    } cases[] = {
        {2, "一车间", true}, {11, "十车间", true},  {16, "一装", false},
        {17, "二装", false}, {13, "外协办", false}, {18, "三装", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the file first, so that a name from the case before cannot decide whether the
        // button shows.
        testsupport::writeFileBytes(unitNamesFile, {});
        RecordFile(unitNamesFile, UnitNameRecord::length).write(c.unitId, UnitNameRecord{c.name, 1});
        DP2& window = openPartList(0);
        EXPECT_EQ(window.Command7->visible(), c.offered);
        // The window is closed so that the next round shows it afresh and reads the new unit name.
        app.closeWindow(window);
    }
}

}  // namespace
