// The master-data windows on an offscreen screen, filled with data: each is grabbed to
// build/pictures/<window>.png for a person to look at, and checked for what a user would see.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <string>
#include <utility>

#include "app/program.h"
#include "gui/pictures.h"
#include "gui/program_on_screen.h"
#include "gui/typing.h"
#include "gui/qt_application.h"
#include "masterdata/dp1.h"
#include "masterdata/dp2.h"
#include "masterdata/dp3.h"
#include "masterdata/ljm.h"
#include "platform/application.h"
#include "platform/qt/desktop_view.h"
#include "records/attribute_caption_record.h"
#include "records/list_entry_record.h"
#include "records/part_record.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/route_step_record.h"
#include "records/shell_records.h"
#include "support/test_support.h"

using namespace platform;

namespace {

using guitest::savePicture;

// Fills a fresh data folder with a small set of master data, then drives the catalogue, part,
// name-list and route windows over it and checks what they show. seedMasterData writes the record
// files, and both tests call it after building ProgramOnScreen, which makes the folder and starts
// the program. The first test walks from window to window and saves a picture of each; the second
// types into the catalogue's lookup box. The expected counts and rows follow from the seeded
// tables, so a row added or moved there changes them.
void seedMasterData() {
    using namespace records;
    struct Product {
        const char *category, *name, *series, *model, *option1, *option2;
    };
    // Series, model and the two options joined give the product key used for file names below:
    // "YB2" + "160-4" + "D2" + "B5" is "YB2160-4D2B5". The "-" row is an empty entry that still
    // takes record 3 and is counted by the tests.
    const Product products[] = {{"机械电器", "电机", "YB2", "160-4", "D2", "B5"},
                                {"机械", "清水泵", "IS", "80-65-160", "", ""},
                                {"-", "", "", "", "", ""},
                                {"电子", "控制柜", "KZ", "300A", "", ""}};
    {
        RecordFile catalogue(productCatalogueFile, ProductRecord::length);
        std::int16_t n = 0;
        for (const Product& p : products) {
            ProductRecord record;
            // Raised before use, so numbering starts at 1, and the same n places the record in the
            // file: number and position must agree.
            record.productNo = ++n;
            record.category = p.category;
            record.name = p.name;
            record.series = p.series;
            record.model = p.model;
            record.option1 = p.option1;
            record.option2 = p.option2;
            catalogue.write(n, record);
        }
    }
    {
        RecordFile captions(attributeCaptionFile, AttributeCaptionRecord::length);
        captions.write(1, AttributeCaptionRecord{"单重"});
        captions.write(2, AttributeCaptionRecord{"下料长度"});
    }
    // weight and length go into attribute1 and attribute2, whose captions are the two records
    // written above. The strings must not be null, since lender is dereferenced below.
    struct Part {
        const char* name;
        int qty;
        const char *material, *code;
        float weight, length;
        bool outsourced, blank;
        const char* lender;
    };
    const Part parts[] = {{"机座", 1, "HT200", "", 42.5f, 0, false, true, ""},
                          {"端盖轴承座", 2, "HT200", "", 6.3f, 0, false, true, ""},
                          {"转轴", 1, "45#", "", 8.1f, 520, false, false, ""},
                          {"轴承", 2, "", "GB/T276-6309", 0.9f, 0, true, false, ""},
                          {"风扇罩", 1, "Q235", "", 1.2f, 0, false, false, "IS80-65-160"},
                          {"-", 0, "", "", 0, 0, false, false, ""}};
    RecordFile partFile(partFilePath("YB2160-4D2B5"), PartRecord::length);
    std::int16_t n = 0;
    for (const Part& p : parts) {
        PartRecord record;
        record.partNo = ++n;
        record.name = p.name;
        record.qtyPerProduct = p.qty;
        record.material = p.material;
        record.standardPartCode = p.code;
        record.attribute1 = p.weight;
        record.attribute2 = p.length;
        record.outsourcedFlag = p.outsourced ? outsourcedMark : "";
        record.blankPartFlag = p.blank ? blankPartMark : "";
        record.lendingProduct = p.lender;
        // An empty lender has the terminating zero as its first character, which gives 0. For 风扇罩
        // the result is 3, which is 泵盖 in the lender's file below.
        record.lendingPartNo = *p.lender ? 3 : 0;
        // The std::string makes this a comparison of text; two bare char pointers would compare
        // addresses. The "-" entry gets no route file.
        if (std::string(p.name) != "-") record.routeFile = routeFileName("YB2160-4D2B5", p.name);
        partFile.write(n, record);
    }
    {
        // The lender's parts, so that a borrowing can be chosen.
        RecordFile lender(partFilePath("IS80-65-160"), PartRecord::length);
        std::int16_t lent = 0;
        for (const char* name : {"泵体", "叶轮", "泵盖", "机械密封"}) {
            PartRecord record;
            record.partNo = ++lent;
            record.name = name;
            record.qtyPerProduct = 1;
            record.routeFile = routeFileName("IS80-65-160", name);
            lender.write(lent, record);
        }
    }
    {
        RecordFile units(unitNamesFile, UnitNameRecord::length);
        const char* workshops[] = {"金工一车间", "金工二车间", "铸造车间", "热处理车间"};
        // The record number is the unit number itself, and the names start at unit 2: unit 4 takes
        // workshops[2], 铸造车间. Units 13 and 16 follow at their own numbers, leaving gaps in
        // between.
        for (std::int16_t unit = 2; unit <= 5; ++unit) units.write(unit, UnitNameRecord{workshops[unit - 2], unit});
        units.write(13, UnitNameRecord{"外协办", 13});
        units.write(16, UnitNameRecord{"机加装配一车间", 16});
    }
    {
        RecordFile route(routeFilePath(routeFileName("YB2160-4D2B5", "转轴")), RouteStepRecord::length);
        // The unit numbers must match the names written to the unit file above. The third step is
        // an empty one with unit 0, to show a gap in the middle of a route.
        const std::pair<const char*, std::int16_t> steps[] = {{"铸造车间", 4},   {"金工一车间", 2}, {"(空)", 0},
                                                              {"热处理车间", 5}, {"金工二车间", 3}, {"外协办", 13}};
        // Counts the steps from 1 and hides the part counter of the same name outside this block.
        std::int16_t n = 0;
        for (const auto& [name, unit] : steps) {
            ++n;
            route.write(n, RouteStepRecord{n, name, unit});
        }
    }
    RecordFile names(fileInFolder(listFolder, "ljm.DAT"), ListEntryRecord::length);
    std::int16_t entry = 0;
    for (const char* value : {"机座", "端盖轴承座", "转轴", "轴承", "风扇罩", "接线盒"}) {
        ++entry;
        names.write(entry, ListEntryRecord{entry, value});
    }
}

TEST(MasterDataOnScreen, CatalogueListsAndPartsAreDrawnWithTheirData) {
    guitest::ProgramOnScreen screen;
    Application& app = screen.app;
    DesktopView& view = *screen.view;
    HeadlessServices& handles = screen.handles;
    seedMasterData();

    auto& catalogue = app.window<masterdata::DP1>();
    catalogue.show();
    app.click(*catalogue.Command7);
    app.cell(*catalogue.bg1, 2, 2, CellAction::Click);
    // All four seeded records count, the "-" entry included.
    ASSERT_EQ(catalogue.productCount(), 4);
    QMdiSubWindow* sub = view.subWindowOf(catalogue);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    savePicture(view, "DP1");
    app.closeWindow(catalogue);

    auto& parts = app.window<masterdata::DP2>();
    parts.show();
    // Drawn once as it opens, as on screen, so that the grid's later moves are drawn as moves.
    view.grabPicture();
    app.select(*parts.List1, 0);
    view.grabPicture();
    // Row 5 is 风扇罩, the one part with a lender, so the second grid has a lending product to show.
    app.cell(*parts.bg1, 5, 1, CellAction::Click);
    ASSERT_EQ(parts.partCount(), 6);
    EXPECT_EQ(parts.bg1->cell(0, 4), "单重");
    EXPECT_EQ(parts.bg2->cell(1, 3), "IS80-65-160");
    // A borrowing being chosen: the lending products and the lent parts, one of them picked.
    app.key(*parts.Text3, 13);
    app.click(*parts.Label13);
    app.select(*parts.List2, 1);
    app.cell(*parts.bg2, 2, 1, CellAction::Click);
    // Four is the number of parts seeded for IS80-65-160; the other seeded part file has six, so
    // the count tells which product was taken as lender.
    ASSERT_EQ(parts.lentPartCount(), 4);
    EXPECT_EQ(parts.bg2->cell(2, 0), " *");
    EXPECT_TRUE(parts.Command2->enabled());
    savePicture(view, "DP2");

    app.click(*parts.Label3);
    auto& editor = app.window<masterdata::LJM>();
    ASSERT_TRUE(editor.visible());
    app.click(*editor.Command4);
    app.select(*editor.List1, 1);
    // The list of shown messages is never emptied here, so this covers each step since the program
    // started, not just the name editor.
    EXPECT_TRUE(handles.messages->shown().empty());
    ASSERT_EQ(editor.List1->listCount(), 6);
    savePicture(view, "LJM");
    app.closeWindow(editor);
    // The part window must take input again once the name editor over it is closed.
    EXPECT_TRUE(parts.enabled());

    // The route window, reached from the part list, with the route of a part.
    app.click(*parts.Command7);
    auto& routes = app.window<masterdata::DP3>();
    ASSERT_TRUE(routes.visible());
    EXPECT_FALSE(parts.visible());
    app.select(*routes.List1, 0);
    app.cell(*routes.bg1, 3, 1, CellAction::Click);
    // Only 转轴 has a seeded route file. Its six steps include the empty third one, the row clicked
    // just above.
    ASSERT_EQ(routes.stepCount(), 6);
    app.key(*routes.Text2, 13);
    app.select(*routes.Combo1, 1);
    // Units 2 to 5, 13 and 16 make six entries; the unused numbers between them add none.
    EXPECT_EQ(routes.Combo1->listCount(), 6);
    sub = view.subWindowOf(routes);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    savePicture(view, "DP3");
    app.closeWindow(routes);
    EXPECT_TRUE(parts.visible());
    app.closeWindow(parts);
    EXPECT_TRUE(handles.messages->shown().empty());
}

// A name typed on screen into the catalogue's lookup box stops at its 12 bytes without pushing
// off what follows the caret, and a character code page 936 cannot hold reaches the window, which
// refuses the product with its Notice.
TEST(MasterDataOnScreen, ACatalogueNameTypedOnScreenKeepsToItsFieldAndItsCodePage) {
    guitest::ProgramOnScreen screen;
    Application& app = screen.app;
    seedMasterData();
    auto& catalogue = app.window<masterdata::DP1>();
    catalogue.show();
    app.click(*catalogue.Command7);
    // Lets pending Qt events run before the combo's widget and its line edit are fetched.
    QApplication::processEvents();
    auto* combo = qobject_cast<QComboBox*>(screen.view->widgetOf(*catalogue.Combo2));
    ASSERT_NE(combo, nullptr);
    QLineEdit* line = combo->lineEdit();
    ASSERT_NE(line, nullptr);
    line->setFocus();

    // Seven characters of two bytes each make 14 bytes; the field holds 12, so the last character
    // is dropped and six remain.
    guitest::enter(line, guitest::Way::Commit, QString::fromUtf8("单级离心清水泵"));
    EXPECT_EQ(catalogue.Combo2->text(), "单级离心清水");
    line->setCursorPosition(2);
    // The field is already full, so the paste must change neither the text nor the caret, which
    // stays at 2.
    guitest::enter(line, guitest::Way::Paste, QString::fromUtf8("多"));
    EXPECT_EQ(catalogue.Combo2->text(), "单级离心清水");
    EXPECT_EQ(line->text(), QString::fromUtf8("单级离心清水"));
    EXPECT_EQ(line->cursorPosition(), 2);

    // Selecting the four characters after 单级 frees 8 bytes for the replacement.
    line->setSelection(2, 4);
    guitest::enter(line, guitest::Way::Keys, QString::fromUtf8("😀"));
    EXPECT_EQ(catalogue.Combo2->text(), "单级😀");
    // Qt counts UTF-16 units and the emoji takes two, so the caret moves from 2 to 4 after one
    // visible character.
    EXPECT_EQ(line->cursorPosition(), 4);
    const auto before = catalogue.productCount();
    app.click(*catalogue.Command1);
    // Must stop the test when nothing was shown, because back() on an empty list is undefined.
    ASSERT_FALSE(screen.handles.messages->shown().empty());
    EXPECT_EQ(screen.handles.messages->shown().back().text, "    字符“😀”不能存入文件，没有写入 ！");
    EXPECT_EQ(catalogue.productCount(), before);
}

}  // namespace
