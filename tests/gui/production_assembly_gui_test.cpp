// The production department in its assemblable view, on an offscreen screen: the list of the
// products that can be assembled, the part view of one of them and the release list, grabbed to
// build/pictures/zdgz_assembly.png for a person to look at.
#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include <string>
#include <vector>

#include "app/program.h"
#include "dialogs/dialog_handoff_record.h"
#include "gui/pictures.h"
#include "gui/program_on_screen.h"
#include "gui/qt_application.h"
#include "planning/zdgz.h"
#include "platform/application.h"
#include "platform/qt/desktop_view.h"
#include "records/part_record.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"
#include "records/summary_source_record.h"
#include "records/values.h"
#include "support/test_support.h"

using namespace platform;

namespace {

// Seeds four products with stock chosen to give known assemblable quantities, then drives the
// production department through its assemblable view. seedPlant writes the summary, the plan file,
// each product's parts and the two records that point to the plan; it runs before the window is
// shown. The test then refreshes the figures, enters quantities for two products, builds the
// release list and opens the part view of a third. Grid rows 1 to 4 follow the order of the seeded
// products.
void seedPlant() {
    using namespace records;
    struct Part {
        const char* name;
        int qty, stock, purchased;
        const char* kind;
        const char* lender;
    };
    const std::vector<std::pair<const char*, std::vector<Part>>> products = {
        {"YB2160-4D2B5",
         {{"机座", 1, 120, 0, "", ""},
          {"端盖", 2, 150, 0, "", ""},
          {"转轴", 1, 140, 0, "", ""},
          {"轴承", 2, 0, 260, "out", ""},
          {"铸件毛坯", 1, 0, 0, "blank", ""}}},
        {"IS80-65-160",
         {{"泵体", 1, 45, 0, "", ""}, {"叶轮", 1, 80, 0, "", ""}, {"转轴", 1, 0, 0, "", "YB2160-4D2B5"}}},
        {"KZ300A", {{"柜体", 1, 0, 0, "", ""}, {"面板", 1, 6, 0, "", ""}}},
        {"QJ50-12", {{"壳体", 1, 300, 0, "", ""}, {"密封圈", 4, 0, 900, "out", ""}}},
    };
    // Runs parallel to products and is indexed by line, so both need the same number of entries in
    // the same order.
    const int planned[] = {120, 45, 8, 60};
    RecordFile summary(summaryPlanFile, PlanLineRecord::length);
    RecordFile plan("MOLVA\\计划文件\\20260305JH.ddj", PlanLineRecord::length);
    // line counts products from 0; planLine counts plan records, two for each product. The third
    // product is therefore record 3 in the summary, but its order and total are records 5 and 6 in
    // the plan.
    int line = 0, planLine = 0;
    for (const auto& [key, parts] : products) {
        PlanLineRecord order;
        order.lineNo = static_cast<std::int16_t>(line + 1);
        order.modelKey = key;
        order.orderNo = "D2026-0" + std::to_string(line + 1);
        order.orderQty = planned[line];
        order.orderDate = "20260301";
        order.deliveryDate = "20260420";
        order.plannedQty = planned[line];
        order.signature = "2026-3-1 8:30:00/李四";
        summary.write(line + 1, order);
        // The summary copy is already written, so the order can be renumbered for its place in the
        // plan file.
        order.lineNo = static_cast<std::int16_t>(++planLine);
        plan.write(planLine, order);
        PlanLineRecord total;
        total.lineNo = static_cast<std::int16_t>(++planLine);
        total.orderNo = "合计：";
        total.orderDate = "--";
        total.deliveryDate = "--";
        total.orderQty = planned[line];
        total.plannedQty = planned[line];
        total.lineKind = totalLineKind;
        // Stock and totals grow with the product so that rows can be told apart: the third product
        // has stock 14, 60 received and 36 issued.
        total.stock = 12 + line;
        total.receivedTotal = 30 * line;
        total.issuedTotal = 18 * line;
        plan.write(planLine, total);
        std::int16_t n = 0;
        for (const Part& p : parts) {
            PartRecord part;
            part.partNo = ++n;
            part.name = p.name;
            part.qtyPerProduct = p.qty;
            part.stock = p.stock;
            part.purchasedStock = p.purchased;
            // Pieces per product times the planned quantity: 端盖 needs 2 * 120 = 240.
            part.requiredQty = p.qty * planned[line];
            if (std::string(p.kind) == "out") part.outsourcedFlag = "7654";
            // 铸件毛坯 has no stock at all, yet the test expects 75 assemblable products, so a part
            // marked as a blank must not limit the count.
            if (std::string(p.kind) == "blank") part.blankPartFlag = "1357";
            part.lendingProduct = p.lender;
            // The number must be the part's place in the lender's file: 转轴 is the third part of
            // YB2160-4D2B5.
            part.lendingPartNo = *p.lender ? 3 : 0;
            part.borrowedPartName = *p.lender ? p.name : "";
            part.signature = "2026-3-2 10:15:00/王五";
            RecordFile(partFilePath(key), PartRecord::length).write(n, part);
        }
        ++line;
    }
    SummarySourceRecord source;
    // The bare file name goes here, while the hand-off below carries the folder as well; both must
    // name the plan file written above.
    source.planName = "20260305JH.ddj";
    RecordFile(summarySourceFile, SummarySourceRecord::length).write(1, source);
    dialogs::writeDialogHandoff(dialogs::planHandoffFile, "MOLVA\\计划文件\\20260305JH.ddj", 2);
}

TEST(ProductionOnScreen, TheAssemblableViewWithAPartViewAndTheReleaseList) {
    // The fixed clock keeps the run independent of the real date and falls on the day in the plan
    // file's name.
    guitest::ProgramOnScreen screen(records::makeLocalTime(2026, 3, 5, 9, 5, 33));
    Application& app = screen.app;
    DesktopView& view = *screen.view;
    HeadlessServices& handles = screen.handles;
    seedPlant();

    auto& department = app.window<planning::zdgz>();
    department.show();
    app.click(*department.sxsj);
    ASSERT_EQ(handles.messages->shown().size(), 1u);
    // 端盖 150 / 2 limits the first product; the outsourced 轴承 counts 260 purchased / 2.
    EXPECT_EQ(department.bg1->cell(1, 2), "75");
    // A selective plan of two products at typed quantities, then its release list.
    app.click(*department.xzjl);
    // Rows 1 and 4 are YB2160-4D2B5 and QJ50-12. Both can supply the 30 typed: the first allows
    // 75, the second min(300 / 1, 900 / 4) = 225.
    for (int row : {1, 4}) {
        app.cell(*department.bg1, row, 1, CellAction::Click);
        department.assembly.xgkzz_Click();
        app.type(*department.Text2, "30");
        app.key(*department.Text2, 13);
    }
    app.click(*department.sctxt);
    // Entries are numbered in the order of the list, so the product from grid row 4 becomes number
    // 2.
    EXPECT_EQ(department.List1->items(), (std::vector<std::string>{" 1.YB2160-4D2B5;  30", " 2.QJ50-12;  30"}));
    // Row 2 is IS80-65-160, whose third part is borrowed. It has three parts, so the mark expected
    // in row 4 stands just below the last one.
    app.cell(*department.bg1, 2, 1, CellAction::Click);
    EXPECT_EQ(department.bg2->cell(1, 2), " x√");
    EXPECT_EQ(department.bg2->cell(3, 2), " 借");
    EXPECT_EQ(department.bg2->cell(4, 0), " *");
    QMdiSubWindow* sub = view.subWindowOf(department);
    ASSERT_NE(sub, nullptr);
    guitest::savePicture(view, "zdgz_assembly");
}

}  // namespace
