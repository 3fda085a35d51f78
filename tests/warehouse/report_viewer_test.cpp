// The warehouse report viewers: what they show of a report, their titles, what they read and
// never write, and what they give back when they close.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/dpz.h"
#include "dialogs/report_path_record.h"
#include "records/finished_goods_daily_report_record.h"
#include "records/parts_warehouse_daily_report_record.h"
#include "warehouse/warehouse_fixture.h"
#include "warehouse/warehouse_report_viewer.h"

namespace warehousetest {
namespace {

using records::FinishedGoodsDailyReportRecord;
using records::PartsWarehouseDailyReportRecord;

// A viewer is not told its report directly: the path goes into a hand-off file, which the viewer
// reads when it is shown.
class ReportViewerTest : public WarehouseTest {
protected:
    // Has to run before show(). A later call replaces the path for the next viewer and leaves the
    // one already listed as it is.
    void handOver(const std::string& path) { dialogs::writeReportPath(dialogs::warehouseReportPathFile, path); }
    template <class W>
    W& show() {
        // Works for both viewer types and returns the concrete window, so that a test can reach
        // its own labels.
        auto& window = app.window<W>();
        window.show();
        return window;
    }
};

TEST_F(ReportViewerTest, APartsReportShowsItsLinesUnderTheFirstLinesDate) {
    const char* path = "MOLVA\\报表文件\\20260305B.ddb";
    {
        // The inner block ends the record file's life before the viewer opens the same path.
        records::RecordFile report(path, PartsWarehouseDailyReportRecord::length);
        PartsWarehouseDailyReportRecord line;
        line.lineNo = 1;
        line.reportDate = "20260305";
        line.modelKey = "A100";
        line.partName = "*轴";
        line.issuedToday = -5;
        line.signature = "2026-3-5 9:05:33/仓管";
        report.write(1, line);
        // The same record object is reused, so the model key, the issue of -5 and the signature
        // carry over into the second line.
        line.lineNo = 2;
        line.reportDate = "20260306";
        line.partName = "座";
        report.write(2, line);
        report.write(4, line);  // after a free record: not shown
    }
    handOver(path);
    const auto before = bytes(path);
    auto& window = show<warehouse::sjsra>();
    EXPECT_EQ(window.Label13->caption(), "20260305 # 零部件库出入请况列表");
    EXPECT_EQ(window.bg1->cell(0, 15), "           报表人");
    EXPECT_EQ(window.bg1->cell(1, 2), "*轴");
    EXPECT_EQ(window.bg1->cell(1, 4), "-5");
    EXPECT_EQ(window.bg1->cell(1, 15), "2026-3-5 9:05:33/仓管");
    EXPECT_EQ(window.bg1->cell(2, 2), "座");
    // Record 3 was never filled, so listing ends after row 2 and record 4 does not move up into
    // row 3.
    EXPECT_EQ(window.bg1->cell(3, 0), "");
    EXPECT_EQ(window.bg1->cell(4, 0), "");
    // Listed, the grid is on its first cell.
    EXPECT_EQ(std::pair(window.bg1->row(), window.bg1->col()), std::pair(1, 1));
    EXPECT_EQ(bytes(path), before);
}

// Here the title follows the last line, 20260306, where the parts viewer goes by the first; the
// two dates differ so that a mix-up shows.
TEST_F(ReportViewerTest, AFinishedGoodsReportIsTitledByItsLastLineAndShowsTheMark) {
    const char* path = "MOLVA\\报表文件\\20260305B.CPB";
    {
        records::RecordFile report(path, FinishedGoodsDailyReportRecord::length);
        FinishedGoodsDailyReportRecord line;
        line.lineNo = 1;
        line.reportDate = "20260305";
        // In this report the stocktake mark stands before the model key, while the parts report
        // puts it before the part name.
        line.modelKey = "*B200";
        line.stock = 95;
        report.write(1, line);
        line.lineNo = 2;
        line.reportDate = "20260306";
        line.modelKey = "A100";
        line.issuedToday = -3;
        report.write(2, line);
    }
    handOver(path);
    auto& window = show<warehouse::cpbb>();
    EXPECT_EQ(window.Label1->caption(), "20260306 # 成品库出入请况列表");
    EXPECT_EQ(window.Label14->caption(), "注：* 为盘库后的输入标记");
    EXPECT_EQ(window.bg1->cell(1, 1), "*B200");
    EXPECT_EQ(window.bg1->cell(1, 2), "95");
    EXPECT_EQ(window.bg1->cell(2, 4), "-3");
    EXPECT_EQ(window.bg1->cell(3, 0), "");
    EXPECT_EQ(window.bg1->cols(), 8);
    // Listed, the grid is on its first cell.
    EXPECT_EQ(std::pair(window.bg1->row(), window.bg1->col()), std::pair(1, 1));
}

// Leading blanks are part of the stored text and trailing ones count as padding: "  A100 " is
// shown as "  A100". Trimming both ends would hide what the record holds.
TEST_F(ReportViewerTest, ATextCellKeepsItsLeadingBlanksAndDropsItsTrailingOnes) {
    const char* parts = "MOLVA\\报表文件\\20260305B.ddb";
    {
        records::RecordFile report(parts, PartsWarehouseDailyReportRecord::length);
        PartsWarehouseDailyReportRecord line;
        line.lineNo = 1;
        line.reportDate = "20260305";
        line.modelKey = "  A100 ";
        line.partName = " 轴";
        line.arrivalDate = " 2026";
        line.signature = " 2026-3-5 9:05:33/仓管";
        report.write(1, line);
    }
    const char* goods = "MOLVA\\报表文件\\20260305B.CPB";
    {
        records::RecordFile report(goods, FinishedGoodsDailyReportRecord::length);
        FinishedGoodsDailyReportRecord line;
        line.lineNo = 1;
        line.reportDate = "20260305";
        line.modelKey = " *B200";
        line.signature = "  2026-3-5/仓管";
        report.write(1, line);
    }
    handOver(parts);
    auto& partsViewer = show<warehouse::sjsra>();
    const std::pair<int, const char*> partsCells[] = {
        {1, "  A100"}, {2, " 轴"}, {14, " 2026"}, {15, " 2026-3-5 9:05:33/仓管"}};
    for (const auto& [col, text] : partsCells) EXPECT_EQ(partsViewer.bg1->cell(1, col), text) << col;
    // The hand-off file holds one path, so this must come after the parts viewer has listed its
    // report.
    handOver(goods);
    auto& goodsViewer = show<warehouse::cpbb>();
    EXPECT_EQ(goodsViewer.bg1->cell(1, 1), " *B200");
    EXPECT_EQ(goodsViewer.bg1->cell(1, 6), "  2026-3-5/仓管");
}

// Both reports are one line longer than their viewer holds: 5,000 lines against 4,999 and 1,001
// against 1,000. The last line is left out without an error.
TEST_F(ReportViewerTest, LongReportsShowWhatTheViewerHoldsAndNothingMore) {
    testsupport::writeFileBytes("MOLVA\\报表文件\\a.ddb", numberedLines(PartsWarehouseDailyReportRecord::length, 5000));
    testsupport::writeFileBytes("MOLVA\\报表文件\\a.CPB", numberedLines(FinishedGoodsDailyReportRecord::length, 1001));
    handOver("MOLVA\\报表文件\\a.ddb");
    auto& parts = show<warehouse::sjsra>();
    EXPECT_EQ(parts.bg1->cell(4999, 0), "4999");
    EXPECT_EQ(parts.bg1->rows(), 5000);
    handOver("MOLVA\\报表文件\\a.CPB");
    auto& goods = show<warehouse::cpbb>();
    EXPECT_EQ(goods.bg1->cell(1000, 0), "1000");
    EXPECT_EQ(goods.bg1->cell(1001, 0), "");
}

// Tries five paths in both viewers. A missing report opens empty, a path that leads outside the
// report folder gets one message, and in neither case is a file made.
TEST_F(ReportViewerTest, AMissingReportShowsEmptyAndIsNotMade) {
    struct Case {
        const char* path;
        const char* partsTitle;
        const char* goodsTitle;
        bool refused;  // a path outside the report folder is said to be wrong and opens nothing
    };
    // For a missing report that may be opened, the parts title keeps eight blanks where the date
    // would stand, then " # ". A refused or empty path gives the bare title. The goods title is
    // bare in all five cases. A name without a folder is accepted, but one that climbs out with
    // ".." is refused.
    const Case cases[] = {
        {"MOLVA\\报表文件\\20260301B", "         # 零部件库出入请况列表", "成品库出入请况列表", false},
        {"MOLVA\\无此文件夹\\20260301B", "零部件库出入请况列表", "成品库出入请况列表", true},
        {"20260301B", "         # 零部件库出入请况列表", "成品库出入请况列表", false},
        {"MOLVA\\报表文件\\..\\20260301B", "零部件库出入请况列表", "成品库出入请况列表", true},
        {"", "零部件库出入请况列表", "成品库出入请况列表", false},
    };
    auto& main = app.window<app::DPZ>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        for (const char* extension : {".ddb", ".CPB"}) {
            // An empty path stays empty. With the extension added it would become ".ddb", a file
            // name, and the case of nothing handed over would go untested.
            const std::string path = *c.path ? c.path + std::string(extension) : std::string();
            handOver(path);
            // The message list grows through all the rounds, so only the difference from this
            // count belongs to the present one.
            const std::size_t shownBefore = handles.messages->shown().size();
            // The two viewers are different types, and the cast gives both arms the common type
            // Window. The letter after the dot, 'd' for ".ddb", picks the parts viewer.
            platform::Window& window = extension[1] == 'd' ? static_cast<platform::Window&>(show<warehouse::sjsra>())
                                                           : show<warehouse::cpbb>();
            // Both viewers share this base, through which the title and the grid can be checked
            // alike for either.
            auto& viewer = static_cast<warehouse::WarehouseReportViewer&>(window);
            EXPECT_EQ(viewer.title->caption(), extension[1] == 'd' ? c.partsTitle : c.goodsTitle);
            EXPECT_EQ(viewer.bg1->cell(1, 0), "");
            ASSERT_EQ(handles.messages->shown().size(), shownBefore + (c.refused ? 1 : 0));
            if (c.refused) {
                EXPECT_EQ(handles.messages->shown().back().text, " 文件路径不对，没有打开：" + path + " ！");
            }
            // The menu entry is off while a viewer is open, and closing must bring it back even
            // when the report was refused.
            EXPECT_FALSE(main.gmm->enabled());
            if (!path.empty()) {
                EXPECT_FALSE(records::fileExists(path));
            }
            app.closeWindow(window);
            EXPECT_TRUE(main.gmm->enabled());
        }
    }
}

// Something that is there but unreadable must not look like a day without bookings, so the viewer
// warns, names the path and leaves the grid blank.
TEST_F(ReportViewerTest, AReportOrHandOffThatIsThereButCannotBeReadIsSaidNotShownAsEmpty) {
    for (const char* extension : {".ddb", ".CPB"}) {
        SCOPED_TRACE(extension);
        // A folder by the report's name in the picker's folder.
        const std::string path = std::string("MOLVA\\报表文件\\20260301B") + extension;
        std::filesystem::create_directories(testsupport::literalPath(path));
        handOver(path);
        const std::size_t shownBefore = handles.messages->shown().size();
        platform::Window& window =
            extension[1] == 'd' ? static_cast<platform::Window&>(show<warehouse::sjsra>()) : show<warehouse::cpbb>();
        auto& viewer = static_cast<warehouse::WarehouseReportViewer&>(window);
        ASSERT_EQ(handles.messages->shown().size(), shownBefore + 1);
        EXPECT_EQ(handles.messages->shown().back().kind, platform::MessageKind::Warning);
        EXPECT_NE(handles.messages->shown().back().text.find(path), std::string::npos);
        // Not titled as the empty report of a day.
        EXPECT_EQ(viewer.title->caption().find('#'), std::string::npos) << viewer.title->caption();
        EXPECT_EQ(viewer.bg1->cell(1, 0), "");
        app.closeWindow(window);
    }
    // The hand-off itself, there but unreadable, is said too.
    std::filesystem::remove(testsupport::literalPath(dialogs::warehouseReportPathFile));
    std::filesystem::create_directories(testsupport::literalPath(dialogs::warehouseReportPathFile));
    for (bool parts : {true, false}) {
        SCOPED_TRACE(parts ? "sjsra" : "cpbb");
        const std::size_t shownBefore = handles.messages->shown().size();
        platform::Window& window =
            parts ? static_cast<platform::Window&>(show<warehouse::sjsra>()) : show<warehouse::cpbb>();
        ASSERT_EQ(handles.messages->shown().size(), shownBefore + 1);
        EXPECT_NE(handles.messages->shown().back().text.find(dialogs::warehouseReportPathFile), std::string::npos);
        app.closeWindow(window);
    }
}

// The viewer is opened on top of a disabled warehouse, sjsra over sjsr and cpbb over cprk, and its
// close must enable that warehouse again.
TEST_F(ReportViewerTest, ClosingGivesTheWarehouseItsInputBack) {
    for (const char* warehouseName : {"sjsr", "cprk"}) {
        SCOPED_TRACE(warehouseName);
        auto* warehouse = app.window(warehouseName);
        warehouse->show();
        // Disabled by hand, so finding it enabled afterwards can only come from the viewer's
        // close.
        warehouse->setEnabled(false);
        auto* viewer = app.window(std::string(warehouseName) == "sjsr" ? "sjsra" : "cpbb");
        viewer->show();
        app.closeWindow(*viewer);
        EXPECT_TRUE(warehouse->enabled());
        // The window object can still be asked after the close; what ended is its loaded state.
        EXPECT_FALSE(viewer->loaded());
    }
}

}  // namespace
}  // namespace warehousetest
