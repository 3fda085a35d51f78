// The entry states of every kind of unit station, step by step: opened, a pick that takes a
// part or an order, a pick that takes nothing, and a write.
#include <gtest/gtest.h>

#include "assembly/assembly_fixture.h"

namespace assemblytest {
namespace {

struct Station {
    const char *window, *caption, *grid;
    int pickCol;     // a column that picks the row's part or order
    int nothingRow;  // with nothingCol: a click that picks nothing
    int nothingCol;
    std::vector<const char*> boxes;
    const char* write;
    const char* report;  // the button a write enables; null when there is none
    const char* typed;   // the box a write is typed into
};

class StationStatesTest : public AssemblyTest {
protected:
    StationStatesTest() {
        // 轴 passes machining workshop 1, the outsourcing office and the first machining-and-assembly
        // workshop; A100 is assembled by that workshop and the first assembly workshop.
        writeParts("A100", {{"轴", 1, "", 0, 20, 10, 5}});
        writeRoute("", "轴", {{2}, {13, "外协办"}, {16}});
        writeSummaryPlan({{"A100", 20}});
        writePlanCode("20260305-20260301JH.ddj");
        writeOrders({{"A100", 20}});
        writeSlots({{"A100", 16}, {"A100", 18}});
        writePlanOf("20260301JH.ddj", {"A100", ""});
        writeUnitUser("张三");
    }
    void expectEntry(const Station& s, bool open, const char* step) {
        SCOPED_TRACE(step);
        for (const char* box : s.boxes) EXPECT_EQ(control(s.window, box).enabled(), open) << box;
        EXPECT_EQ(control(s.window, s.write).enabled(), open) << s.write;
    }
};

TEST_F(StationStatesTest, APickOpensTheBoxesAndAWriteClosesThemAndCallsForTheReport) {
    const Station stations[] = {
        {"CJ1a",
         "一车间",
         "bg1",
         9,
         1,
         2,
         {"Text6", "Text7", "Text8", "Text10", "Text11"},
         "Command2",
         "Command3",
         "Text7"},
        {"CJ11a", "外协办", "bg1", 8, 1, 3, {"Text6", "Text7", "Text8"}, "Command2", nullptr, "Text6"},
        {"zj3a", "三装", "bg2", 1, 5, 1, {"Text3", "Text4", "Text5"}, "Command1", nullptr, "Text3"},
        {"zj1a",
         "一装",
         "bg3",
         9,
         1,
         2,
         {"Text14", "Text15", "Text16", "Text18", "Text19"},
         "Command4",
         "Command6",
         "Text15"},
        {"zj1a", "一装", "bg2", 1, 5, 1, {"Text3", "Text4", "Text5"}, "Command1", nullptr, "Text3"},
    };
    for (const Station& s : stations) {
        SCOPED_TRACE(std::string(s.window) + "." + s.grid);
        open(s.window, s.caption);
        expectEntry(s, false, "opened");
        if (s.report) {
            EXPECT_FALSE(control(s.window, s.report).enabled());
        }
        pick(s.window, s.grid, 1, s.pickCol);
        expectEntry(s, true, "picked");
        pick(s.window, s.grid, s.nothingRow, s.nothingCol);
        expectEntry(s, false, "nothing picked");
        pick(s.window, s.grid, 1, s.pickCol);
        type(s.window, s.typed, "3");
        click(s.window, s.write);
        expectEntry(s, false, "written");
        if (s.report) {
            EXPECT_TRUE(control(s.window, s.report).enabled());
        }
        EXPECT_TRUE(takeMessages().empty());
        app.closeWindow(*app.window(s.window));
        (void)takeMessages();
    }
}

}  // namespace
}  // namespace assemblytest
