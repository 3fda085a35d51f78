// Kitting supply: the three listings over the summary plan, the weights and number form, the
// collection of totals and the text written from it, and that the window only reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/dpz.h"
#include "app/program.h"
#include "dialogs/kwj.h"
#include "planning/production_fixture.h"
#include "platform/application.h"
#include "records/attribute_caption_record.h"
#include "records/data_path.h"
#include "records/list_entry_record.h"
#include "records/part_record.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"
#include "records/values.h"
#include "support/failing_io.h"
#include "support/test_support.h"
#include "warehouse/gy.h"
#include "warehouse/kitting_supply.h"
#include "warehouse/kitting_supply_text.h"

using namespace testsupport;
using platform::CellAction;

namespace {

// One part as a test lays it down; writeParts turns it into a record. Only the name has no
// default, so a test can stop at the last field it needs. A non-empty lender marks the part as
// borrowed from that product.
struct Part {
    std::string name;
    std::string material = {};
    float attribute1 = 0, attribute2 = 0;
    int required = 0;
    std::string standardCode = {};
    std::string lender = {};
};

// The production department's fixture lays down the summary plan; the parts here carry the
// fields kitting reads.
class KittingTest : public productiontest::ProductionTest {
protected:
    // Part i of the vector goes into record i + 1 with that same number as its part number.
    // Nothing here deletes an earlier file, so a test that wants a shorter parts list for the same
    // key must remove the file first, as the limits test does.
    void writeParts(const std::string& key, const std::vector<Part>& parts) {
        records::RecordFile file(records::partFilePath(key), records::PartRecord::length);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            records::PartRecord part;
            part.partNo = static_cast<std::int16_t>(i + 1);
            part.name = parts[i].name;
            part.material = parts[i].material;
            part.attribute1 = parts[i].attribute1;
            part.attribute2 = parts[i].attribute2;
            part.requiredQty = parts[i].required;
            part.standardPartCode = parts[i].standardCode;
            part.lendingProduct = parts[i].lender;
            // The lending part number is a plain 1 for a borrowed part, whatever the lender's file
            // holds. The listing checks read only the lender's name.
            part.lendingPartNo = parts[i].lender.empty() ? 0 : 1;
            file.write(static_cast<std::int64_t>(i + 1), part);
        }
    }
    // Entries are numbered from 1, and that number appears in front of the value in the window's
    // list, so index 0 of List1 is entry 1.
    void writeList(const char* file, const std::vector<std::string>& values) {
        records::RecordFile list(records::joinDataPath(records::listFolder, file), records::ListEntryRecord::length);
        for (std::size_t i = 0; i < values.size(); ++i) {
            records::ListEntryRecord entry;
            entry.entryNo = static_cast<std::int16_t>(i + 1);
            entry.value = values[i];
            list.write(static_cast<std::int64_t>(i + 1), entry);
        }
    }
    // Record 1 supplies the caption for Text5 and grid column 4, record 2 the one for Text6 and
    // column 5. The order of the two writes matters only through those record numbers.
    void writeCaptions(const std::string& first, const std::string& second) {
        records::RecordFile file(records::attributeCaptionFile, records::AttributeCaptionRecord::length);
        records::AttributeCaptionRecord caption;
        caption.caption = first;
        file.write(1, caption);
        caption.caption = second;
        file.write(2, caption);
    }

    // One product with one part of HT200, listed and its total collected.
    warehouse::gy& openWithOneTotal() {
        // The files must be in place before the window opens, because the captions and the first
        // list are read then. The single part needs 10 pieces at 1 and 1, so the pending total is
        // 10 pieces with weights 10 and 10.
        writeCaptions("单重", "毛重");
        writeList("CL.DAT", {"HT200"});
        writeSummaryPlan({{"A100", 10}});
        writeParts("A100", {{"机座", "HT200", 1, 1, 10}});
        auto& window = open();
        collectTheTotal(window);
        return window;
    }
    // A void helper because gtest's fatal assertions cannot be used in a function that returns a
    // value, such as openWithOneTotal. Selecting the item lists it afresh and sets a new pending
    // total, so this can be repeated after each text is written. Row 4 holds the total because it
    // stands three rows below the last listed row, here row 1. It suits only a listing of one row.
    void collectTheTotal(warehouse::gy& window) {
        ASSERT_TRUE(app.select(*window.List1, 0));
        ASSERT_TRUE(app.cell(*window.bg1, 4, 0, CellAction::DblClick));
    }
    // Showing goes through runGuarded and the reference is returned either way, so a test can also
    // examine a window whose opening failed.
    warehouse::gy& open() {
        auto& window = app.window<warehouse::gy>();
        app.runGuarded([&] { window.show(); });
        return window;
    }
    // Chooses a view by its option button and clicks the item at `index` of its list.
    void pick(warehouse::gy& window, platform::OptionButton* option, int index) {
        // The option must come first: it refills List1 for its view, and the index counts within
        // that new list.
        ASSERT_TRUE(app.click(*option));
        ASSERT_TRUE(app.select(*window.List1, index));
    }
    // Columns 0 to 6 of a grid row.
    static std::vector<std::string> row(const warehouse::gy& window, int r) {
        std::vector<std::string> cells;
        // The grid has eight columns; the last is left out of the comparison.
        for (int c = 0; c < 7; ++c) cells.push_back(window.bg1->cell(r, c));
        return cells;
    }
};

using Cells = std::vector<std::string>;

TEST(KittingFigures, WeightsAndTheNumberForm) {
    // Weights are rounded to three decimals. 0.1f x 3 is slightly above 0.3 and comes out as 0.3,
    // -1.2345f is stored slightly beyond its decimal value and goes to -1.235, and 0.0004f falls
    // to 0.
    const struct {
        float attribute;
        int qty;
        double weight;
    } weights[] = {{2.5f, 3, 7.5}, {0.1f, 3, 0.3}, {-1.2345f, 1, -1.235}, {1.25f, 0, 0}, {0.0004f, 1, 0}};
    for (const auto& w : weights) {
        SCOPED_TRACE(w.attribute);
        EXPECT_DOUBLE_EQ(warehouse::kittingWeight(w.attribute, w.qty), w.weight);
    }
    // The form keeps at most 15 significant digits, uses no exponent and drops the sign of a
    // negative zero. So 123456789012345678 keeps 123456789012345, is rounded up by the following 6
    // and is filled with zeros: 123456789012346000. The value 16777217 is one more than single
    // precision can hold, so it shows that nothing is narrowed to float on the way.
    const struct {
        double value;
        const char* shown;
    } numbers[] = {{0, "0"},
                   {7.5, "7.5"},
                   {-1.235, "-1.235"},
                   {0.3, "0.3"},
                   {16777217, "16777217"},
                   {1.0 / 3, "0.333333333333333"},
                   {1e20, "100000000000000000000"},
                   {123456789012345678.0, "123456789012346000"},
                   {0.00001234, "0.00001234"},
                   {-0.0, "0"}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.shown);
        EXPECT_EQ(warehouse::generalNumber(n.value), n.shown);
    }
}

TEST_F(KittingTest, OpensOnTheMaterialViewWithTheCaptionsAndLists) {
    // The blanks around the first caption are deliberate: the text box and the grid header must
    // both show it trimmed.
    writeCaptions("  单重 ", "毛重");
    writeList("CL.DAT", {"45#", "HT200"});
    writeList("ljm.DAT", {"轴"});
    auto& window = open();
    EXPECT_EQ(window.caption(), "配套供应");
    EXPECT_EQ(std::make_pair(window.left(), window.top()), std::make_pair(0, 0));
    // The two menu entries work in opposition: gmm is on while the window is open, and closing
    // turns it off and leaves ptgy on.
    EXPECT_TRUE(app.window<app::DPZ>().gmm->enabled());
    EXPECT_TRUE(window.Option2->value());
    EXPECT_EQ(window.Label1->caption(), "材料列表");
    EXPECT_EQ(window.List1->items(), (Cells{" 1 45#", " 2 HT200"}));
    EXPECT_EQ(window.Text5->text(), "单重");
    EXPECT_EQ(window.Text6->text(), "毛重");
    EXPECT_EQ(row(window, 0),
              (Cells{"      型号规格", "  序号", "      名称", "所需数量", "单重", "毛重", "        备注"}));
    EXPECT_EQ(window.bg1->cols(), 8);
    // Rows run from 0 to 4999 with row 0 as the header, which leaves 4999 rows for lines and the
    // total.
    EXPECT_EQ(window.bg1->rows(), 5000);
    EXPECT_EQ(window.bg1->rowHeight(0), 400);
    const int widths[] = {2200, 800, 1600, 820, 1000, 1000, 2200};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(window.bg1->colWidth(c), widths[c]) << c;

    ASSERT_TRUE(app.click(*window.Option1));
    EXPECT_EQ(window.Label1->caption(), "零件名称列表");
    EXPECT_EQ(window.List1->items(), (Cells{" 1 轴"}));
    // No list was written for this view, so it offers nothing, and the check at the end shows that
    // no message is raised for it.
    ASSERT_TRUE(app.click(*window.Option3));
    EXPECT_EQ(window.Label1->caption(), "标准件代号列表");
    EXPECT_TRUE(window.List1->items().empty());

    ASSERT_TRUE(app.closeWindow(window));
    EXPECT_FALSE(app.window<app::DPZ>().gmm->enabled());
    EXPECT_TRUE(app.window<app::DPZ>().ptgy->enabled());
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(KittingTest, MaterialListingWithWeightsBorrowedMarkAndTotal) {
    writeCaptions("单重", "毛重");
    writeList("CL.DAT", {"HT200", "45#"});
    // The plan supplies the products and their order, not the quantities listed: C300 is planned
    // with 2, yet its part is shown with its own required 4.
    writeSummaryPlan({{"A100", 10}, {"B200", 5}, {"C300", 2}});
    writeParts("A100", {{"机座", "HT200", 2.5f, 3.0f, 10},
                        {"轴", "45#", 0.1f, 0.2f, 3},
                        {"端盖", "HT200", 0.1f, 1.2345f, 20, "", "C300"}});
    writeParts("B200", {{"销", "45#", 1, 1, 5}});
    writeParts("C300", {{"底板", "HT200", 1.5f, 2, 4}, {"盖", "Q235", 1, 1, 9}});
    auto& window = open();
    ASSERT_TRUE(app.select(*window.List1, 0));
    EXPECT_EQ(window.Label2->caption(), " HT200");
    EXPECT_EQ(window.Text2->text(), "HT200");
    // A100: 机座 10 x 2.5 = 25, 10 x 3 = 30; 端盖 borrowed: 20 x 0.1 = 2, 20 x 1.2345 = 24.69, its
    // mark below it. B200 has no HT200 part and leaves no row. C300: 底板 4 x 1.5 = 6, 4 x 2 = 8.
    EXPECT_EQ(row(window, 1), (Cells{"A100", "1", "机座", "10", "25", "30", ""}));
    EXPECT_EQ(row(window, 2), (Cells{"", "", "端盖", "20", "2", "24.69", ""}));
    // The borrowed mark takes a grid row of its own, with the part name repeated and the lender in
    // the remarks column. The next product therefore starts one row lower.
    EXPECT_EQ(row(window, 3), (Cells{"  借 ", "", "端盖", "", "", "", "C300"}));
    // The number in column 1 is the product's position in the plan, not a count of the products
    // shown: B200 is second and has no row, so C300 still gets 3.
    EXPECT_EQ(row(window, 4), (Cells{"C300", "3", "底板", "4", "6", "8", ""}));
    EXPECT_EQ(row(window, 5), Cells(7));
    EXPECT_EQ(row(window, 6), Cells(7));
    // The total stands three rows below the last listed row, 4 + 3 = 7, with two rows left blank.
    // It sums 10 + 20 + 4 = 34 pieces and the weights 25 + 2 + 6 = 33 and 30 + 24.69 + 8 = 62.69.
    EXPECT_EQ(row(window, 7), (Cells{"  合计:", "", "HT200", "34", "33", "62.69", ""}));
    EXPECT_EQ(row(window, 8), Cells(7));
    // The working boxes show the last part read, matching or not.
    EXPECT_EQ(window.Text3->text(), "盖");
    EXPECT_EQ(window.Text1->text(), "");
    EXPECT_EQ(window.pendingTotal().item, "HT200");
    EXPECT_EQ(window.pendingTotal().quantityTotal, 34);
    EXPECT_EQ(window.pendingTotal().weight2Text, "62.69");

    // Another view empties the list and the grid and keeps the item shown.
    ASSERT_TRUE(app.click(*window.Option1));
    EXPECT_EQ(row(window, 1), Cells(7));
    EXPECT_EQ(window.Text2->text(), "HT200");
    // The pending total outlives the emptied grid; it is not cleared by a change of view.
    EXPECT_EQ(window.pendingTotal().item, "HT200");
}

TEST_F(KittingTest, NameAndCodeViewsMatchExactlyAndLeaveNoWeights) {
    writeList("ljm.DAT", {"轴", "螺栓"});
    // The second code differs from the part's GB93 only in letter case, so that it must find
    // nothing.
    writeList("LY.DAT", {"GB5782", "gb93"});
    writeSummaryPlan({{"A100", 10}, {"B200", 5}});
    writeParts("A100", {{"螺栓", "Q235", 3, 3, 40, "GB5782"}, {"垫圈", "", 0, 0, 40, "GB93"}});
    // The quantities add up to 40 + 16777216 + 1 = 16777257, an odd number above 2^24, which a
    // float cannot represent. The blanks around the last code test the trimmed comparison.
    writeParts("B200", {{"螺栓", "Q235", 3, 3, 16777216, "GB5782"}, {"螺栓", "", 0, 0, 1, " GB5782 "}});
    auto& window = open();

    pick(window, window.Option1, 1);
    // This part has 3 and 3 as its attributes, yet both weights are 0: only the material view
    // works them out, and outside it the total row leaves its weight cells blank.
    EXPECT_EQ(row(window, 1), (Cells{"A100", "1", "螺栓", "40", "0", "0", ""}));
    EXPECT_EQ(row(window, 2), (Cells{"B200", "2", "螺栓", "16777216", "0", "0", ""}));
    EXPECT_EQ(row(window, 3), (Cells{"", "", "螺栓", "1", "0", "0", ""}));
    // Summed whole: a single-precision sum would lose the units.
    EXPECT_EQ(row(window, 6), (Cells{"  合计:", "", "螺栓", "16777257", "", "", ""}));
    EXPECT_FALSE(window.pendingTotal().weight1Total);

    // The list file "ly.dat" is LY.DAT; codes are compared trimmed and with their letter case.
    pick(window, window.Option3, 0);
    EXPECT_EQ(window.Text2->text(), "GB5782");
    // Row 3 is the part whose code was written with blanks around it, so its quantity of 1 here
    // proves that it matched.
    EXPECT_EQ(window.bg1->cell(3, 3), "1");
    EXPECT_EQ(window.bg1->cell(6, 3), "16777257");
    EXPECT_EQ(window.Text4->text(), "GB5782");  // the last part read
    ASSERT_TRUE(app.select(*window.List1, 1));
    EXPECT_EQ(row(window, 1), Cells(7));
    // With no listed row the total moves up to 0 + 3 = 3, replacing the longer listing of the item
    // chosen before.
    EXPECT_EQ(row(window, 3), (Cells{"  合计:", "", "gb93", "0", "", "", ""}));
}

TEST_F(KittingTest, AProductOnSeveralSummaryLinesIsCountedOnce) {
    writeList("CL.DAT", {"45#"});
    // B200 stands on two lines, and a100 names the same product as A100 although the case differs.
    // Each product is listed once, at its first appearance, so the total is 10 + 10 = 20 and not
    // 40.
    writeSummaryPlan({{"B200", 4}, {"A100", 10}, {"B200", 6}, {"a100", 1}});
    writeParts("A100", {{"轴", "45#", 1, 1, 10}});
    writeParts("B200", {{"销", "45#", 1, 1, 10}});
    auto& window = open();
    ASSERT_TRUE(app.select(*window.List1, 0));
    EXPECT_EQ(row(window, 1), (Cells{"B200", "1", "销", "10", "10", "10", ""}));
    EXPECT_EQ(row(window, 2), (Cells{"A100", "2", "轴", "10", "10", "10", ""}));
    EXPECT_EQ(row(window, 3), Cells(7));
    EXPECT_EQ(row(window, 5), (Cells{"  合计:", "", "45#", "20", "20", "20", ""}));
}

TEST_F(KittingTest, AnItemNoPartUsesAndAnEmptySummaryPlan) {
    writeList("CL.DAT", {"45#", "Q235"});
    auto& window = open();
    // No summary plan: nothing listed, no total, nothing to collect.
    ASSERT_TRUE(app.select(*window.List1, 0));
    // Only the header row counts as used. The empty pending item below is what marks that there is
    // nothing to collect.
    EXPECT_EQ(window.bg1->usedRows(), 1);
    EXPECT_EQ(window.pendingTotal().item, "");

    // The plan and parts are written while the window is already open: each selection reads them
    // again, so no reopening is needed.
    writeSummaryPlan({{"A100", 10}, {"B200", 5}});
    writeParts("A100", {{"轴", "45#", 1, 1, 10}});
    ASSERT_TRUE(app.select(*window.List1, 1));
    // No row is left behind by the products; the total stands on row 3 with its zeros.
    EXPECT_EQ(row(window, 1), Cells(7));
    EXPECT_EQ(row(window, 3), (Cells{"  合计:", "", "Q235", "0", "0", "0", ""}));
    // A total of zero can be collected like any other, and the click need not be in the first
    // column.
    ASSERT_TRUE(app.cell(*window.bg1, 3, 2, CellAction::DblClick));
    ASSERT_EQ(window.collectedTotals().size(), 1u);
    EXPECT_EQ(window.collectedTotals()[0].quantityTotal, 0);
    EXPECT_EQ(window.collectedTotals()[0].weight1Total, 0);
}

TEST_F(KittingTest, CollectsTotalsAndWritesTheTextByteForByte) {
    writeCaptions("单重", "毛重");
    writeList("CL.DAT", {"HT200"});
    writeList("ljm.DAT", {"轴"});
    writeSummaryPlan({{"A100", 10}});
    // The negative quantity is there for the text, where a minus sign takes the place of the
    // leading blank that a positive number gets.
    writeParts("A100", {{"机座", "HT200", 2.5f, 3.0f, 10}, {"轴", "45#", 0.1f, 0.2f, -3}});
    auto& window = open();
    ASSERT_TRUE(app.select(*window.List1, 0));
    // Only the total row collects; the header, a part line and an empty row do nothing.
    for (int r : {0, 1, 2, 3}) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(app.cell(*window.bg1, r, 0, CellAction::DblClick));
        EXPECT_TRUE(window.collectedTotals().empty());
    }
    ASSERT_TRUE(app.cell(*window.bg1, 4, 3, CellAction::DblClick));
    // Collecting replaces the label in column 0 with the mark and empties the pending total. That
    // is why the second double click on the same row adds nothing.
    EXPECT_EQ(window.bg1->cell(4, 0), " *");
    EXPECT_EQ(window.pendingTotal().item, "");
    ASSERT_TRUE(app.cell(*window.bg1, 4, 0, CellAction::DblClick));  // collected already
    EXPECT_EQ(window.collectedTotals().size(), 1u);
    // The new listing sets a pending total again, this time from the name view and so without
    // weights. The two collected entries then cover both forms of a text line.
    pick(window, window.Option1, 0);
    ASSERT_TRUE(app.cell(*window.bg1, 4, 0, CellAction::DblClick));
    ASSERT_EQ(window.collectedTotals().size(), 2u);

    // Typed captions head the text; the grid keeps those read at opening.
    ASSERT_TRUE(app.type(*window.Text6, " 总重 "));
    ASSERT_TRUE(app.click(*window.Command1));
    EXPECT_TRUE(takeMessages().empty());
    // The expected text is built as the program holds it and converted to GBK only for comparison
    // with the file, because the viewer's box is compared with the same string further on. The
    // typed caption must appear without its blanks.
    std::string expected = std::string(14, ' ') + "配套供应文本文件\r\n\r\n" + "    名称          所需数量" +
                           std::string(13, ' ') + "单重" + std::string(14, ' ') + "总重\r\n";
    // The gaps have a fixed width and do not depend on the length of the name: 11 blanks follow
    // both HT200 and the shorter name below.
    expected +=
        "\r\n HT200" + std::string(11, ' ') + " 10 " + std::string(14, ' ') + " 25 " + std::string(13, ' ') + "30\r\n";
    expected += "\r\n 轴" + std::string(11, ' ') + "-3 " + std::string(14 + 13, ' ') + "\r\n";
    // Each free slot is written too, as a blank line and a line of the bare gaps: 1 + 11 + 14 + 13
    // = 39 blanks. Two slots are taken, so the free ones start at 3.
    for (int slot = 3; slot <= 5000; ++slot) expected += "\r\n" + std::string(39, ' ') + "\r\n";
    const auto bytes = readFileBytes(warehouse::kittingSupplyTextPath);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), records::toGbk(expected));
    EXPECT_TRUE(window.collectedTotals().empty());

    // The viewer shows it, with gy disabled until it closes.
    EXPECT_EQ(
        hexText(readFileBytes("MOLVA\\XTWJ\\LSCD4.DAT")),
        hexText(records::toGbk("MOLVA\\文本文件\\配套供应.txt" + std::string(33, ' ')) + std::string("\x03\x00", 2)));
    auto& viewer = app.window<dialogs::kwj>();
    ASSERT_TRUE(viewer.visible());
    EXPECT_EQ(viewer.Text1->text(), expected);
    EXPECT_FALSE(window.enabled());
    ASSERT_TRUE(app.closeWindow(viewer));
    EXPECT_TRUE(window.enabled());

    // Written again with nothing collected: only free slots.
    ASSERT_TRUE(app.click(*window.Command1));
    ASSERT_TRUE(app.closeWindow(viewer));
    const auto lines = warehouse::kittingSupplyTextLines("单重", "总重", {});
    // Three heading lines (title, blank, captions) and two lines for each of the 5000 slots make
    // 10003. Index 4 is thus the first slot's own line, after its blank one at index 3.
    ASSERT_EQ(lines.size(), 10003u);
    EXPECT_EQ(lines[4], std::string(39, ' '));
    std::string empty;
    // The lines come without line ends; CR LF is added after each, the last included.
    for (const auto& line : lines) empty += records::toGbk(line) + "\r\n";
    const auto again = readFileBytes(warehouse::kittingSupplyTextPath);
    EXPECT_EQ(std::string(again.begin(), again.end()), empty);
}

TEST_F(KittingTest, AFailedTextKeepsTheCollectionAndOpensNoViewer) {
    auto& window = openWithOneTotal();
    // The text folder is gone and a file stands in its place.
    std::filesystem::remove_all(literalPath("MOLVA\\文本文件"));
    // A plain file under the folder's name makes it impossible to write the text below it.
    writeFileBytes("MOLVA\\文本文件", {'x'});
    ASSERT_TRUE(app.click(*window.Command1));
    EXPECT_EQ(takeMessages(), (Cells{" 配套供应文本没有生成，请检查后重试 ！"}));
    EXPECT_EQ(testsupport::shownAt(handles.messages->shown(), 0).kind, platform::MessageKind::Notice);
    // The hand-off to the viewer comes after the text, so a failed text must leave no trace of it.
    EXPECT_FALSE(records::fileExists("MOLVA\\XTWJ\\LSCD4.DAT"));
    EXPECT_FALSE(app.window<dialogs::kwj>().visible());
    EXPECT_TRUE(window.enabled());
    EXPECT_EQ(window.collectedTotals().size(), 1u);

    std::filesystem::remove(literalPath("MOLVA\\文本文件"));
    // Once the folder is back, a second click succeeds with the same collected total; nothing has
    // to be selected or collected again.
    data.makeFolder("MOLVA\\文本文件");
    ASSERT_TRUE(app.click(*window.Command1));
    const auto bytes = readFileBytes(warehouse::kittingSupplyTextPath);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(" HT200" + std::string(11, ' ') + " 10 "),
              std::string::npos);
    EXPECT_TRUE(window.collectedTotals().empty());
}

TEST_F(KittingTest, AnUnreadableCaptionFileIsSaidNamingItAndTheWindowDoesNotOpen) {
    namespace fs = std::filesystem;
    const fs::path onDisk = literalPath(records::attributeCaptionFile);
    const fs::path outside = fs::path(data.root().string() + "-m.DAT");
    writeCaptions("单重", "毛重");
    // The copy holds valid captions, so in the link case the refusal can only come from where the
    // link leads, not from the content.
    fs::copy_file(onDisk, outside);
    // The unique_ptr serves as a scope guard: it owns no memory, and its deleter removes the
    // copied file instead of freeing the pointer. It is declared after the path it points to, so
    // it runs while that path still exists, also when a fatal assertion leaves the test early. The
    // error code keeps the removal from throwing there.
    const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removed(&outside, [](const fs::path* path) {
        std::error_code ignored;
        fs::remove(*path, ignored);
    });
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a folder in its place", [&] { fs::create_directory(onDisk); }},
        {"a link out of the data folder", [&] { fs::create_symlink(outside, onDisk); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The place must be free before the next obstacle is made. The first pass removes the
        // caption file, the second the empty folder left by the first.
        fs::remove(onDisk);
        c.make();
        // The entries are switched off first, so that finding ptgy enabled afterwards shows that
        // the failed opening itself gave them back.
        app.window<app::DPZ>().setDepartmentGroupEnabled(false);
        auto& window = open();
        const auto shown = takeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(records::attributeCaptionFile), std::string::npos) << shown[0];
        EXPECT_EQ(handles.messages->shown().back().kind, platform::MessageKind::Warning);
        // Not opened with empty captions; the department entries are given back as on closing.
        EXPECT_FALSE(window.loaded());
        EXPECT_TRUE(app.window<app::DPZ>().ptgy->enabled());
        EXPECT_FALSE(app.window<app::DPZ>().gmm->enabled());
    }
}

TEST_F(KittingTest, ACaptionCodePage936CannotHoldIsRefusedNamingIt) {
    auto& window = openWithOneTotal();
    // Both caption boxes go through the same check, reached by pointers to members. The Hangul
    // character cannot be expressed in code page 936.
    for (auto box : {&warehouse::gy::Text5, &warehouse::gy::Text6}) {
        ASSERT_TRUE(app.type(*(window.*box), "总重한"));
        ASSERT_TRUE(app.click(*window.Command1));
        EXPECT_EQ(takeMessages(), (Cells{"    字符“한”不能存入文件，没有写入 ！"}));
        EXPECT_EQ(testsupport::lastShown(handles.messages->shown()).kind, platform::MessageKind::Notice);
        EXPECT_FALSE(records::fileExists(warehouse::kittingSupplyTextPath));
        EXPECT_FALSE(app.window<dialogs::kwj>().visible());
        EXPECT_EQ(window.collectedTotals().size(), 1u);
        // A caption that can be stored is put back, so that in the second pass only Text6 can be
        // the cause of the refusal.
        ASSERT_TRUE(app.type(*(window.*box), "总重"));
    }
}

TEST_F(KittingTest, AFailureAtEveryWriteFlushAndRenameOfTheTextSaysWhatHappened) {
    using testsupport::IoCall;
    auto& window = openWithOneTotal();
    auto& viewer = app.window<dialogs::kwj>();
    const auto collectOne = [&] { collectTheTotal(window); };
    // What a clean run writes, and how many calls of each kind it makes.
    const auto empty = readFileBytes(warehouse::kittingSupplyTextPath);
    std::vector<std::uint8_t> full;
    int counted[3] = {};
    for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
        writeFileBytes(warehouse::kittingSupplyTextPath, empty);
        // Calls are numbered from 1 in the loop further down, so 0 lets every call through and the
        // object only counts them.
        testsupport::FailingCall counting(kind, 0);
        ASSERT_TRUE(app.click(*window.Command1));
        ASSERT_TRUE(app.closeWindow(viewer));
        // The count is taken before the next collection, and it covers the viewer's hand-off file
        // as well as the text, so the failures below reach both.
        counted[static_cast<int>(kind)] = counting.calls();
        full = readFileBytes(warehouse::kittingSupplyTextPath);
        // A written text empties the collection, so a total has to be collected again before the
        // next run.
        collectOne();
    }
    ASSERT_NE(full, empty);
    takeMessages();
    int notFlushed = 0;
    for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
        for (int at = 1; at <= counted[static_cast<int>(kind)]; ++at) {
            SCOPED_TRACE(std::string(testsupport::ioCallName(kind)) + " " + std::to_string(at));
            writeFileBytes(warehouse::kittingSupplyTextPath, empty);
            {
                // The inner scope confines the failure to this one click; reading the file and
                // closing the viewer happen after it has ended.
                testsupport::FailingCall failing(kind, at);
                ASSERT_TRUE(app.click(*window.Command1));
            }
            const auto now = readFileBytes(warehouse::kittingSupplyTextPath);
            // Either the complete new text or the untouched old bytes may stand in the file; a
            // partly written one fails in the other branch. Which of the two it is decides whether
            // the collection must be empty or still held.
            if (now == full) {
                EXPECT_TRUE(window.collectedTotals().empty());
                const auto shown = takeMessages();
                ASSERT_EQ(shown.size(), 1u);
                if (shown[0].find("MOLVA\\XTWJ\\LSCD4.DAT") != std::string::npos) {
                    // The text is made; the viewer's hand-off failed and is said naming its file.
                    EXPECT_FALSE(viewer.visible());
                } else {
                    // Only the folder's flush after the rename failed: the text is made and shown.
                    EXPECT_EQ(shown[0], " 配套供应文本已生成，但没能确认存入磁盘，断电后可能丢失，请检查磁盘 ！");
                    ++notFlushed;
                    ASSERT_TRUE(viewer.visible());
                    ASSERT_TRUE(app.closeWindow(viewer));
                }
                // Only this branch collects again. After a failed text the total is still held,
                // and a second one would upset the count of 1 expected in the next round.
                collectOne();
            } else {
                EXPECT_EQ(now, empty);
                EXPECT_EQ(takeMessages(), (Cells{" 配套供应文本没有生成，请检查后重试 ！"}));
                EXPECT_EQ(window.collectedTotals().size(), 1u);
                EXPECT_FALSE(viewer.visible());
            }
        }
    }
    // Exactly one of the failing calls may lead to the notice about the disk. Zero would mean that
    // the folder is not flushed after the rename.
    EXPECT_EQ(notFlushed, 1);
}

TEST_F(KittingTest, TheGridAndTheCollectionAtTheirLimits) {
    writeList("ljm.DAT", {"垫圈"});
    writeSummaryPlan({{"A100", 1}});
    // 5000 matching lines: rows 1 to 4998 show them, the total takes the last row.
    writeParts("A100", std::vector<Part>(5000, Part{"垫圈", "", 0, 0, 2}));
    auto& window = open();
    pick(window, window.Option1, 0);
    EXPECT_EQ(row(window, 4998), (Cells{"", "", "垫圈", "2", "0", "0", ""}));
    EXPECT_EQ(row(window, 4999), (Cells{"  合计:", "", "垫圈", "10000", "", "", ""}));

    // The file is removed first so that the single part is not followed by the 4999 others written
    // before.
    std::filesystem::remove(literalPath("MOLVA\\XTWJ\\ljk\\A100.dat"));
    writeParts("A100", {{"垫圈", "", 0, 0, 1}});
    // Each round needs a fresh selection, since collecting uses up the pending total. 5000 is also
    // the number of slots in the text.
    for (int i = 0; i < 5000; ++i) {
        ASSERT_TRUE(app.select(*window.List1, 0));
        ASSERT_TRUE(app.cell(*window.bg1, 4, 0, CellAction::DblClick));
    }
    ASSERT_EQ(window.collectedTotals().size(), 5000u);
    ASSERT_TRUE(app.select(*window.List1, 0));
    ASSERT_TRUE(app.cell(*window.bg1, 4, 0, CellAction::DblClick));
    // With the collection full, the double click changes nothing: the label is not replaced by the
    // mark, and the total stays pending.
    EXPECT_EQ(window.bg1->cell(4, 0), "  合计:");
    EXPECT_EQ(window.collectedTotals().size(), 5000u);
    EXPECT_EQ(window.pendingTotal().item, "垫圈");
}

TEST_F(KittingTest, OnlyReadsAndCreatesNoFile) {
    // NOFILE is planned but gets no parts file, so the listing must pass over it without a message
    // and without creating one.
    writeSummaryPlan({{"A100", 10}, {"NOFILE", 3}});
    writeList("CL.DAT", {"45#"});
    writeParts("A100", {{"轴", "45#", 1, 1, 10}});
    // Takes the path and size of each entry under the data folder, with 0 for folders. Comparing
    // two such listings reveals files that were added, removed or resized, but not a change of
    // content at the same size.
    const auto listing = [&] {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.root()))
            files.push_back(entry.path().string() + " " +
                            std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
        return files;
    };
    const auto before = listing();
    auto& window = open();
    ASSERT_TRUE(app.select(*window.List1, 0));
    EXPECT_EQ(window.bg1->cell(1, 0), "A100");
    // Missing lists offer nothing and stay missing.
    ASSERT_TRUE(app.click(*window.Option1));
    ASSERT_TRUE(app.click(*window.Option3));
    EXPECT_TRUE(window.List1->items().empty());
    ASSERT_TRUE(app.closeWindow(window));
    EXPECT_EQ(listing(), before);
    EXPECT_FALSE(records::fileExists("MOLVA\\XTWJ\\ncnw\\m.DAT"));
    EXPECT_FALSE(records::fileExists("MOLVA\\XTWJ\\ljk\\NOFILE.dat"));
    EXPECT_TRUE(takeMessages().empty());
}

}  // namespace
