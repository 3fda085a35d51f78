// An assembly workshop and the plan editor open at once, both writing the same plan line: what
// the workshop wrote between the editor's pick or mark and its write stays.
#include <gtest/gtest.h>

#include "assembly/assembly_fixture.h"
#include "planning/jljh.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace assemblytest {
namespace {

constexpr const char* todaysPlan = "20260305JH.ddj";

class PlanEditorAlongsideTest : public AssemblyTest {
protected:
    void addProduct(int n, const char* series, const char* model) {
        records::ProductRecord product;
        product.productNo = static_cast<std::int16_t>(n);
        product.name = "泵";
        product.series = series;
        product.model = model;
        records::RecordFile(records::productCatalogueFile, records::ProductRecord::length).write(n, product);
    }
    records::ProductRecord product(int n) {
        return records::RecordFile(records::productCatalogueFile, records::ProductRecord::length)
            .read<records::ProductRecord>(n);
    }
};

TEST_F(PlanEditorAlongsideTest, AMarkedLineRewrittenKeepsTheWorkInProcessAWorkshopWroteSinceThePick) {
    // The planner shows the plan through either product and marks B200's only line.
    for (const int item : {0, 1}) {
        SCOPED_TRACE(item == 0 ? "A100 picked" : "B200 picked");
        addProduct(1, "A", "100");
        addProduct(2, "B", "200");
        writePlanOf(todaysPlan, {"A100", "", "B200", ""});
        writeOrders({{"B200", 25, todaysPlan}});
        writeSlots({{"B200", 18}});
        writeUnitUser("张三");
        records::LastUserRecord planner;
        planner.userName = "planner";
        records::RecordFile(records::departmentLastUserFile, records::LastUserRecord::length).write(1, planner);

        auto& editor = app.window<planning::jljh>();
        editor.show();
        app.click(*editor.jlxjh);
        app.select(*editor.List1, item);
        app.cell(*editor.bg1, 3, 1, platform::CellAction::Click);
        ASSERT_EQ(editor.markedRow(), 3);
        app.type(*editor.Text9, "7");
        app.key(*editor.Text9, 13);

        // Meanwhile the assembly workshop books B200's work in process on that line.
        auto& station = open("zj3a", "三装");
        pick("zj3a", "bg2", 1);
        type("zj3a", "Text4", "9");
        click("zj3a", "Command1");
        ASSERT_TRUE(takeMessages().empty());
        const auto booked = planLine(todaysPlan, 3);
        ASSERT_EQ(booked.wip, 9);

        app.click(*editor.Command1);
        EXPECT_TRUE(takeMessages().empty());
        EXPECT_EQ(planLine(todaysPlan, 3).wip, 9);
        // The editor's own fields change; everything else is the line as the workshop left it.
        auto expected = booked;
        expected.plannedQty = 7;
        expected.receivedTotal = 0;
        expected.signature = "2026-3-5 9:05:33/planner";
        EXPECT_EQ(records::encodeRecord(planLine(todaysPlan, 3)), records::encodeRecord(expected));
        // The picked product's catalogue figures are those of the plan at the write.
        if (item == 1) {
            EXPECT_EQ(product(2).wip, 9);
        }

        app.closeWindow(station);
        app.closeWindow(editor);
    }
}

}  // namespace
}  // namespace assemblytest
