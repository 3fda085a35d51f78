// The four warehouse grids as laid out when their windows open: column count, each column's
// width and header, the header row's height and the data rows they hold; where the windows stand
// in the main window, and the looks of their texts that the scenarios cannot read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "warehouse/cprk.h"
#include "warehouse/sjsr.h"
#include "warehouse/warehouse_fixture.h"
#include "warehouse/warehouse_report_viewer.h"

namespace warehousetest {
namespace {

// Opens the four windows in one headless program and compares each grid with a handwritten table
// of Column entries. The comparison goes by index, so the order of the entries is the order of the
// columns. The two parts windows share one table and differ only in the header of the last column.
// A second test reads colours, fonts, a tip and captions straight from the controls.
struct Column {
    int width;  // twips; -1 the grid's standard width
    const char* header;
};

// Sixteen columns. The leading blanks belong to the expected header texts, since the cells are
// compared whole.
const std::vector<Column> partsColumns(const char* signatureHeader) {
    return {{600, " 序号"},    {2200, "        型号规格"}, {1400, "   零件名称"}, {800, " 新入库"},
            {800, " 新出库"},  {800, " 需要数"},           {800, " 计划数"},      {800, " 库存数"},
            {800, " 毛坯数"},  {800, "安排加工"},          {800, "在制品数"},     {800, "已完成数"},
            {800, "外购库存"}, {800, "计划外购"},          {820, "到贷时间"},     {3000, signatureHeader}};
}

void expectColumns(const platform::Grid& grid, const std::vector<Column>& columns) {
    // A wrong count ends this helper before the loop could ask the grid for a column it lacks. It
    // returns only from the helper, so the caller still checks the window's position and caption.
    ASSERT_EQ(grid.cols(), static_cast<int>(columns.size()));
    EXPECT_EQ(grid.rows(), 5000);
    EXPECT_EQ(grid.rowHeight(0), 400);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(grid.colWidth(static_cast<int>(c)), columns[c].width);
        // Row 0 is the header row, so the header texts are read as ordinary cells of that row.
        EXPECT_EQ(grid.cell(0, static_cast<int>(c)), columns[c].header);
    }
}

class WarehouseGridsTest : public WarehouseTest {};

// Each window has its own block, so its trace ends before the next window is opened and a failure
// names the right one.
TEST_F(WarehouseGridsTest, EachGridHasTheColumnsAndHeadersOfItsWindow) {
    {
        SCOPED_TRACE("sjsr");
        auto& window = app.window<warehouse::sjsr>();
        window.show();
        expectColumns(*window.bg1, partsColumns("              签名"));
        EXPECT_EQ(window.left(), 0);
        EXPECT_EQ(window.top(), 0);
    }
    {
        SCOPED_TRACE("cprk");
        auto& window = app.window<warehouse::cprk>();
        window.show();
        expectColumns(*window.bg1, {{860, "  序号"},
                                    {2200, "        型号规格"},
                                    {1000, "  定单号"},
                                    {1000, " 交货时间"},
                                    {1000, " 现库存数"},
                                    {1000, " 在制品数"},
                                    {1250, "  计划生产"},
                                    {3000, "              签名"}});
        EXPECT_EQ(window.left(), 0);
        EXPECT_EQ(window.top(), 0);
    }
    {
        SCOPED_TRACE("sjsra");
        auto& window = app.window<warehouse::sjsra>();
        window.show();
        expectColumns(*window.bg1, partsColumns("           报表人"));
        EXPECT_EQ(window.left(), 0);
        EXPECT_EQ(window.top(), 500);
        EXPECT_EQ(window.caption(), "报表查看");
    }
    {
        SCOPED_TRACE("cpbb");
        auto& window = app.window<warehouse::cpbb>();
        window.show();
        // Seven titled columns and an eighth without a header, for which -1 stands in the width:
        // the count checked is 8, not 7.
        expectColumns(*window.bg1, {{860, "  序号"},
                                    {2200, "        型号规格"},
                                    {1000, " 现库存数"},
                                    {1000, " 今日入库"},
                                    {1000, " 今日出库"},
                                    {1000, " 在制品数"},
                                    {3000, "              签名"},
                                    {-1, ""}});
        EXPECT_EQ(window.left(), 500);
        EXPECT_EQ(window.top(), 200);
        EXPECT_EQ(window.caption(), "报表查看");
    }
}

TEST_F(WarehouseGridsTest, TextsHaveTheirColoursFontsAndTip) {
    using platform::Colour;
    auto& parts = app.window<warehouse::sjsr>();
    parts.show();
    EXPECT_EQ(parts.Command3->toolTip(), "点此键后“库存数”可输入数据 ");
    EXPECT_EQ(parts.Text6->backColour(), Colour::rgb(192, 255, 255));
    EXPECT_EQ(parts.Text7->backColour(), Colour::rgb(192, 255, 255));
    EXPECT_EQ(parts.Label15->foreColour(), Colour::rgb(192, 0, 0));

    // Lets one loop check both viewers although their titles are different members. The size is in
    // tenths, so 120 means 12 and 105 means 10.5.
    struct Viewer {
        platform::Window* window;
        platform::Label* title;
        int tenths;
    };
    auto& partsViewer = app.window<warehouse::sjsra>();
    auto& goodsViewer = app.window<warehouse::cpbb>();
    // The title pointers are copied here, before show() runs in the loop, so the labels must exist
    // as soon as app.window has returned.
    for (const Viewer& v :
         {Viewer{&partsViewer, partsViewer.Label13, 120}, Viewer{&goodsViewer, goodsViewer.Label1, 105}}) {
        SCOPED_TRACE(v.window->name());
        v.window->show();
        EXPECT_EQ(v.title->fontName(), "宋体");
        EXPECT_EQ(v.title->fontTenths(), v.tenths);
        EXPECT_TRUE(v.title->bold());
        EXPECT_EQ(v.title->foreColour(), Colour::rgb(255, 255, 0));
    }
    // Both viewers have the member Label14, but only the goods viewer has a label behind it. The
    // null check stops the test before the two lines that dereference it; in the parts viewer the
    // pointer must stay null.
    ASSERT_NE(goodsViewer.Label14, nullptr);
    EXPECT_EQ(goodsViewer.Label14->caption(), "注：* 为盘库后的输入标记");
    EXPECT_EQ(goodsViewer.Label14->foreColour(), Colour::rgb(192, 64, 0));
    EXPECT_EQ(partsViewer.Label14, nullptr);
}

}  // namespace
}  // namespace warehousetest
