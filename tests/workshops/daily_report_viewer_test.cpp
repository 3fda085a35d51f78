// The unit report viewers: kcjb shows the own unit's report line by line and refuses any other,
// creating nothing by reading; kcjb and kcpb give the unit window its input back on closing.
#include <gtest/gtest.h>

#include "dialogs/report_path_record.h"
#include "records/shell_records.h"
#include "workshops/daily_report_viewer.h"
#include "workshops/workshop_fixture.h"

namespace workshoptest {
namespace {

// Drives the viewers through files: a test writes the current unit, the report and the path handed
// over, then opens the viewer and looks at its grid or at the one message it leaves. A refused
// viewer has closed itself by the time the opening call returns. The order of the writes matters,
// because opening a unit window puts its own number into the current-unit file. Tests that open
// unit windows therefore write that file again before they open the viewer.
constexpr const char* reportPath = "MOLVA\\报表文件\\20260305一车间.CjB";

class ViewerTest : public WorkshopTest {
protected:
    // The reference stays usable when the viewer has refused and closed itself, so callers can ask
    // loaded() afterwards. Opening it again gives the same window object.
    workshops::kcjb& openMachiningViewer() {
        auto& viewer = app.window<workshops::kcjb>();
        viewer.show();
        return viewer;
    }
};

TEST_F(ViewerTest, ShowsTheOwnUnitsReportUpToItsFirstFreeLine) {
    writeCurrentUnit(2, "一车间");
    writeMachiningReport(reportPath, 2, 3, 10);
    // A line after the end is never shown, whatever unit it carries.
    {
        records::RecordFile file(reportPath, records::WorkshopDailyReportRecord::length);
        auto late = reportLine(reportPath, 1);
        late.lineNo = 5;
        late.unitId = 3;
        file.write(5, late);
    }
    writeReportPath(reportPath);
    auto& viewer = openMachiningViewer();
    ASSERT_TRUE(viewer.visible());
    // The caption shows the same date and unit name as the file name, set apart by the # sign.
    EXPECT_EQ(viewer.caption(), "20260305 # 一车间 生产日报表");
    EXPECT_EQ(viewer.linesShown(), 3);
    const char* headers[] = {" 序号",    "       型号规格", "    零件名称", " 需要数",           "计划生产",
                             " 库存数",  "   余",           " 毛坯数",      "安排加工",          "在制品数",
                             "已完成数", "  次品",          "  废品",       "              签名"};
    for (int col = 0; col < 14; ++col) EXPECT_EQ(viewer.bg1->cell(0, col), headers[col]);
    EXPECT_EQ(viewer.bg1->colWidth(1), 2200);
    // The model and the signature keep the padding of their fields, while the part name is
    // trimmed. The model is 4 characters and 56 blanks, 60 in all. The signature has 17 plain
    // characters, two Chinese ones of two bytes each and 9 blanks, 30 bytes in all. The remainder
    // of -2 is the planned 10 less the stock of 12.
    const std::string row2[] = {"2",   "A100" + std::string(56, ' '),
                                "轴2", "11",
                                "10",  "12",
                                "-2",  "4",
                                "5",   "6",
                                "7",   "2.5",
                                "0.5", "2026-3-5 9:05:33/张三" + std::string(9, ' ')};
    for (int col = 0; col < 14; ++col) EXPECT_EQ(viewer.bg1->cell(2, col), row2[col]) << col;
    EXPECT_EQ(viewer.bg1->cell(4, 0), "");
    // Listed, the grid is on its first cell.
    EXPECT_EQ(std::pair(viewer.bg1->row(), viewer.bg1->col()), std::pair(1, 1));
    EXPECT_TRUE(takeMessages().empty());
}

// The report, the current unit and the hand-off, each there but unreadable.
TEST_F(ViewerTest, AFileItReadsThatCannotBeReadIsSaidNamingItAndTheViewerCloses) {
    writeCurrentUnit(2, "一车间");
    writeMachiningReport(reportPath, 2, 3);
    writeReportPath(reportPath);
    // One file is broken at a time while the other two stay good, so the message can only come
    // from the file under test.
    for (const char* file : {reportPath, records::currentUnitFile, dialogs::unitReportPathFile}) {
        for (const UnreadableWay& c : unreadableWays(file)) {
            SCOPED_TRACE(std::string(file) + ": " + c.what);
            c.make();
            auto& viewer = openMachiningViewer();
            const auto shown = takeMessages();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].find(file), std::string::npos) << shown[0];
            EXPECT_EQ(handles.messages->shown().back().kind, platform::MessageKind::Warning);
            EXPECT_FALSE(viewer.loaded());
            // Without this the next round would meet two broken files and could name the wrong
            // one.
            restore(file);
        }
    }
}

TEST_F(ViewerTest, ShowsAtMostAThousandLines) {
    writeCurrentUnit(2, "一车间");
    // One line more than the viewer shows: row 1000 must still be filled and row 1001 stay empty.
    writeMachiningReport(reportPath, 2, 1001);
    writeReportPath(reportPath);
    auto& viewer = openMachiningViewer();
    EXPECT_EQ(viewer.linesShown(), 1000);
    EXPECT_EQ(viewer.bg1->cell(1000, 2), "轴1000");
    EXPECT_EQ(viewer.bg1->cell(1001, 2), "");
}

TEST_F(ViewerTest, RefusesAnyReportThatIsNotTheUnitsOwnAndCreatesNone) {
    struct Case {
        const char* what;
        std::int16_t reportUnit;  // 0: no file; -1: an empty file
        std::int16_t currentUnit;
        const char* path;
    };
    // The own-unit check has to hold in both directions between units 2 and 16. An empty or
    // missing report and an empty path get the same message as another unit's report.
    const Case cases[] = {
        {"another workshop's", 3, 2, reportPath},
        {"a machining-and-assembly workshop's", 16, 2, reportPath},
        {"a workshop's in a machining-and-assembly window", 2, 16, reportPath},
        {"empty", -1, 2, reportPath},
        {"missing", 0, 2, reportPath},
        {"no path handed over", 0, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a report, whatever the case before it left; the next two lines
        // then put back an empty or a filled one if the case wants it.
        testsupport::writeFileBytes(reportPath, {});
        std::filesystem::remove(testsupport::literalPath(reportPath));
        if (c.reportUnit == -1) testsupport::writeFileBytes(reportPath, {});
        if (c.reportUnit > 0) writeMachiningReport(reportPath, c.reportUnit, 2);
        writeCurrentUnit(c.currentUnit, "一车间");
        writeReportPath(c.path);
        // CJ1a is the window of unit 2 and zj1a that of unit 16. It is disabled below, as it would
        // be while the viewer has the input, to see that a refusal gives the input back too.
        auto& unitWindow = *app.window(c.currentUnit == 2 ? "CJ1a" : "zj1a");
        unitWindow.show();
        unitWindow.setEnabled(false);
        // Written again because opening the unit window has touched this file since.
        writeCurrentUnit(c.currentUnit, "一车间");
        auto& viewer = openMachiningViewer();
        EXPECT_FALSE(viewer.loaded());
        EXPECT_EQ(takeMessages(), std::vector<std::string>{" 选中的不是本车间报表！"});
        EXPECT_EQ(testsupport::lastShown(handles.messages->shown()).kind, platform::MessageKind::Notice);
        EXPECT_TRUE(unitWindow.enabled());
        // The two cases without a file must still have none after the viewer has looked for it;
        // the empty file and the foreign reports must still be there.
        EXPECT_EQ(records::fileExists(reportPath), c.reportUnit != 0);
        // Closed, and its messages taken, so that the next case starts with an empty list and a
        // freshly opened unit window.
        app.closeWindow(unitWindow);
        takeMessages();
    }
}

TEST_F(ViewerTest, AHandedPathOutsideTheReportFolderOpensNothing) {
    writeCurrentUnit(2, "一车间");
    writeMachiningReport(reportPath, 2, 2);
    // The first path lies in another folder altogether. The second begins with the report folder
    // but climbs out of it again, so comparing the beginning of the path would not be enough.
    for (const char* path : {"MOLVA\\XTWJ\\ljzjh.dat", "MOLVA\\报表文件\\..\\..\\x.CjB"}) {
        SCOPED_TRACE(path);
        writeReportPath(path);
        auto& viewer = openMachiningViewer();
        EXPECT_FALSE(viewer.loaded());
        EXPECT_EQ(takeMessages(), std::vector<std::string>{" 文件路径不对，没有打开：" + std::string(path) + " ！"});
        EXPECT_EQ(testsupport::lastShown(handles.messages->shown()).kind, platform::MessageKind::Warning);
    }
}

TEST_F(ViewerTest, ClosingGivesOnlyTheUnitNamedNowItsInputBack) {
    struct Case {
        std::int16_t unitId;
        const char* machiningWindow;  // "" none
        const char* assemblyWindow;
    };
    // For the workshops CJ1a to CJ10a the unit is the window's number plus one: 2 is CJ1a and 11
    // is CJ10a. Units 16 and 17 have a window that serves both viewers, 18 and 19 one for assembly
    // only, and 13 has none.
    const Case cases[] = {{2, "CJ1a", ""},  {11, "CJ10a", ""}, {16, "zj1a", "zj1a"}, {17, "zj2a", "zj2a"},
                          {18, "", "zj3a"}, {19, "", "zj4a"},  {13, "", ""}};
    for (const Case& c : cases) {
        for (const char* viewerName : {"kcjb", "kcpb"}) {
            SCOPED_TRACE(testing::Message() << viewerName << " unit " << c.unitId);
            const bool machining = std::string(viewerName) == "kcjb";
            const std::string expected = machining ? c.machiningWindow : c.assemblyWindow;
            std::vector<platform::Window*> units;
            for (const char* name : {"CJ1a", "CJ10a", "zj1a", "zj2a", "zj3a", "zj4a"}) {
                auto* window = app.window(name);
                window->show();
                // All six windows are open and disabled, so an input given back to the wrong one
                // shows up as well as one not given back.
                window->setEnabled(false);
                units.push_back(window);
            }
            // Must follow the loop above, since the windows opened there leave their own numbers
            // in this file.
            writeCurrentUnit(c.unitId, "单位");
            writeReportPath("");
            auto* viewer = app.window(viewerName);
            viewer->load();  // refused at once: the closing step runs
            for (platform::Window* window : units)
                EXPECT_EQ(window->enabled(), window->name() == expected) << window->name();
            for (platform::Window* window : units) app.closeWindow(*window);
            takeMessages();
        }
    }
    // Another unit window named itself while the viewer was open, and the unit that opened the
    // viewer has a dialog of its own open by then: only the unit named now gets its input back.
    writeCurrentUnit(2, "一车间");
    writeMachiningReport(reportPath, 2, 1);
    writeReportPath(reportPath);
    auto& first = *app.window("CJ1a");
    auto& second = *app.window("CJ2a");
    first.show();
    second.show();
    first.setEnabled(false);
    second.setEnabled(false);
    // Showing CJ2a after CJ1a left the other unit in the file; without this line the viewer would
    // refuse the report of unit 2.
    writeCurrentUnit(2, "一车间");
    auto& viewer = openMachiningViewer();
    // Stands for CJ2a naming itself while the viewer is open. The unit is read when the viewer
    // closes, not remembered from its opening, so CJ2a gets the input and CJ1a stays disabled.
    writeCurrentUnit(3, "二车间");
    app.closeWindow(viewer);
    EXPECT_FALSE(first.enabled());
    EXPECT_TRUE(second.enabled());
    // A closed unit window stays closed.
    first.setEnabled(true);
    app.closeWindow(first);
    writeCurrentUnit(2, "一车间");
    openMachiningViewer();
    // The reference from the earlier opening still means the window just opened again. Closing it
    // must not load CJ1a again merely to enable it.
    app.closeWindow(viewer);
    EXPECT_FALSE(first.loaded());
}

}  // namespace
}  // namespace workshoptest
