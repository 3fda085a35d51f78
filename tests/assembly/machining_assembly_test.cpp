// The machining-and-assembly workshops zj1a and zj2a: both stations in one window, each with its
// own picks and writes, the close prompt that only a machining write raises, and the unit each
// window serves.
#include <gtest/gtest.h>

#include "app/dpz.h"
#include "assembly/assembly_fixture.h"
#include "records/data_path.h"
#include "records/published_part_record.h"
#include "records/record_file.h"

namespace assemblytest {
namespace {

constexpr const char* planName = "20260301JH.ddj";
constexpr const char* closePrompt = "今天改写的零部件数据还没生成报表，现在是否生成报表 ?  ";

class BothStationsTest : public AssemblyTest {
protected:
    BothStationsTest() {
        // 轴 is machined by unit 16, 套 by unit 17; A100 is assembled by both.
        writeParts("A100", {{"轴", 1, "", 0, 20, 10, 5}, {"套", 2, "", 0, 40, 20, 0}});
        writeRoute("", "轴", {{16}});
        writeRoute("", "套", {{17}});
        writeSummaryPlan({{"A100", 20}});
        writePlanCode("20260305-20260301JH.ddj");
        writeOrders({{"A100", 20}});
        writeSlots({{"A100", 16}, {"A100", 17}});
        writePlanOf(planName, {"A100", ""});
        writeUnitUser("张三");
    }
    std::string cell(const char* window, const char* name, int row, int col) {
        return grid(window, name).cell(row, col);
    }
};

TEST_F(BothStationsTest, EachWindowListsItsOwnUnitsOrdersAndParts) {
    struct Case {
        const char *window, *caption, *part;
        std::int16_t unit;
    };
    for (const Case& c : {Case{"zj1a", "一装", "轴", 16}, Case{"zj2a", "二装", "套", 17}}) {
        SCOPED_TRACE(c.window);
        if (records::fileExists(records::publishedPartsPlanFile)) records::deleteFile(records::publishedPartsPlanFile);
        open(c.window, c.caption);
        EXPECT_EQ(cell(c.window, "bg2", 1, 1), "A100");
        EXPECT_EQ(cell(c.window, "bg3", 1, 2), c.part);
        EXPECT_EQ(cell(c.window, "bg3", 2, 2), "");
        EXPECT_EQ(control(c.window, "Label15").caption(), "20260305-20260301JH.ddj ");  // 24 bytes as stored
        EXPECT_EQ(currentUnitId(), c.unit);
        // Every opening rebuilds the published parts plan.
        EXPECT_TRUE(records::fileExists(records::publishedPartsPlanFile));
        for (const char* off : {"Command1", "Command4", "Command6", "Text3", "Text14"})
            EXPECT_FALSE(control(c.window, off).enabled()) << off;
        app.closeWindow(*app.window(c.window));
        EXPECT_TRUE(takeMessages().empty());
    }
}

TEST_F(BothStationsTest, ThePicksOfOneStationLeaveTheOtherAlone) {
    open("zj1a", "一装");
    pick("zj1a", "bg3", 1, 9);
    EXPECT_EQ(control("zj1a", "Text15").text(), "0");
    type("zj1a", "Text15", "12");
    // An order row without an order: the assembly model label is blank, the machining labels stay.
    pick("zj1a", "bg2", 1);
    EXPECT_EQ(control("zj1a", "Label16").caption(), "型号：A100");
    pick("zj1a", "bg2", 3);
    EXPECT_EQ(control("zj1a", "Label16").caption(), "");
    EXPECT_EQ(control("zj1a", "Label1").caption(), "已完成数");
    EXPECT_EQ(control("zj1a", "Label7").caption(), "型号：A100");
    EXPECT_EQ(control("zj1a", "Text15").text(), "12");
    EXPECT_TRUE(control("zj1a", "Command4").enabled());

    // An assembly write while the machining pick is pending: that pick is written afterwards as typed.
    pick("zj1a", "bg2", 1);
    type("zj1a", "Text4", "6");
    click("zj1a", "Command1");
    EXPECT_EQ(report("20260305一装.ZPB").at(0).unitId, 16);
    EXPECT_EQ(planLine(planName, 1).wip, 6);
    EXPECT_EQ(control("zj1a", "Text15").text(), "12");
    click("zj1a", "Command4");
    EXPECT_EQ(part("A100", 1).wip, 12);
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(BothStationsTest, LettersInAQuantityBoxAreRefusedInBothStations) {
    open("zj1a", "一装");
    pick("zj1a", "bg2", 1);
    type("zj1a", "Text3", "abc");
    click("zj1a", "Command1");
    pick("zj1a", "bg3", 1, 10);
    type("zj1a", "Text16", "abc");
    click("zj1a", "Command4");
    EXPECT_EQ(takeMessages(),
              (std::vector<std::string>{" 输入的不是数字，没有写入 ！", " 输入的不是数字，没有写入 ！"}));
    EXPECT_TRUE(report("20260305一装.ZPB").empty());
    EXPECT_EQ(part("A100", 1).completedQty, 0);
}

TEST_F(BothStationsTest, OnlyAMachiningWriteLeavesAReportDueThatClosingAsksFor) {
    const std::string machiningReport = "MOLVA\\报表文件\\20260305一装.CjB";
    auto& main = app.window<app::DPZ>();
    open("zj1a", "一装");
    pick("zj1a", "bg2", 1);
    type("zj1a", "Text3", "2");
    click("zj1a", "Command1");
    main.unitEntry(16)->setEnabled(false);
    main.SCB->setEnabled(false);
    app.closeWindow(*app.window("zj1a"));
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_TRUE(main.unitEntry(16)->enabled());
    EXPECT_TRUE(main.SCB->enabled());

    open("zj1a", "一装");
    pick("zj1a", "bg3", 1, 10);
    type("zj1a", "Text16", "3");
    click("zj1a", "Command4");
    handles.messages->queue(platform::Answer::No);
    app.closeWindow(*app.window("zj1a"));
    EXPECT_EQ(takeMessages(), std::vector<std::string>{closePrompt});
    EXPECT_FALSE(records::fileExists(machiningReport));
    EXPECT_EQ(testsupport::lastShown(handles.messages->shown()).title, "提示信息");

    // Still due at the next opening of the run, though nothing was written since.
    open("zj1a", "一装");
    handles.messages->queue(platform::Answer::Yes);
    app.closeWindow(*app.window("zj1a"));
    EXPECT_EQ(takeMessages(), std::vector<std::string>{closePrompt});
    EXPECT_TRUE(records::fileExists(machiningReport));
    EXPECT_EQ(reportLine(machiningReport, 1).unitId, 16);
}

}  // namespace
}  // namespace assemblytest
