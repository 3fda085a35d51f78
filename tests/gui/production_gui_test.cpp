// The production department with a parts plan, and the parts-plan review, on an offscreen
// screen: each is grabbed to build/pictures/<window>.png for a person to look at.
#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include <string>
#include <vector>

#include "app/program.h"
#include "dialogs/dialog_handoff_record.h"
#include "gui/pictures.h"
#include "gui/program_on_screen.h"
#include "gui/qt_application.h"
#include "planning/xglj.h"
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

using guitest::expectReadableGrid;
using guitest::savePicture;

// Seeds three products with a plan and their parts, then has the production department compute a
// parts plan and opens the review from it. seedPlant must run before the department is shown, and
// writes the same part records to the part files and the working part files. The test answers the
// program's question in advance, checks one required quantity that spans two products, and saves a
// picture of both windows after testing that their grids are readable.
void seedPlant() {
    using namespace records;
    struct Part {
        const char* name;
        int qty, stock;
        const char* lender;
    };
    // The stocks include a negative one and zeros, so that the grids are drawn with such values
    // too. 转轴 of IS80-65-160 is borrowed from the first product, which links the needs of the two.
    const std::vector<std::pair<const char*, std::vector<Part>>> products = {
        {"YB2160-4D2B5", {{"机座", 1, 12, ""}, {"端盖", 2, -3, ""}, {"转轴", 1, 40, ""}, {"轴承", 2, 0, ""}}},
        {"IS80-65-160", {{"泵体", 1, 5, ""}, {"叶轮", 1, 8, ""}, {"转轴", 1, 0, "YB2160-4D2B5"}}},
        {"KZ300A", {{"柜体", 1, 2, ""}, {"面板", 1, 6, ""}}},
    };
    // One quantity for each product, in the order of the table above; line indexes both.
    const int planned[] = {120, 45, 8};
    RecordFile summary(summaryPlanFile, PlanLineRecord::length);
    RecordFile plan("MOLVA\\计划文件\\20260305JH.ddj", PlanLineRecord::length);
    int line = 0;
    for (const auto& [key, parts] : products) {
        PlanLineRecord planLine;
        planLine.lineNo = static_cast<std::int16_t>(line + 1);
        planLine.modelKey = key;
        planLine.orderNo = "D2026-0" + std::to_string(line + 1);
        planLine.orderQty = planned[line];
        planLine.orderDate = "20260301";
        planLine.deliveryDate = "20260420";
        planLine.plannedQty = planned[line];
        planLine.signature = "2026-3-1 8:30:00/李四";
        summary.write(line + 1, planLine);
        plan.write(line + 1, planLine);
        std::int16_t n = 0;
        for (const Part& p : parts) {
            PartRecord part;
            part.partNo = ++n;
            part.name = p.name;
            part.qtyPerProduct = p.qty;
            part.stock = p.stock;
            part.lendingProduct = p.lender;
            // 转轴 is part 3 of the lending product, so moving it in that list means changing this
            // number.
            part.lendingPartNo = *p.lender ? 3 : 0;
            part.borrowedPartName = *p.lender ? p.name : "";
            // Only the second part of each product gets an arrival date, so filled and empty cells
            // both appear.
            part.arrivalDate = n == 2 ? "20260410" : "";
            part.signature = "2026-3-2 10:15:00/王五";
            RecordFile(partFilePath(key), PartRecord::length).write(n, part);
            RecordFile(workingPartFilePath(key), PartRecord::length).write(n, part);
        }
        ++line;
    }
    SummarySourceRecord source;
    source.planName = "20260305JH.ddj";
    RecordFile(summarySourceFile, SummarySourceRecord::length).write(1, source);
    dialogs::writeDialogHandoff(dialogs::planHandoffFile, "MOLVA\\计划文件\\20260305JH.ddj", 2);
}

TEST(ProductionOnScreen, TheDepartmentWithAPartsPlanAndTheReview) {
    guitest::ProgramOnScreen screen(records::makeLocalTime(2026, 3, 5, 9, 5, 33));
    Application& app = screen.app;
    DesktopView& view = *screen.view;
    HeadlessServices& handles = screen.handles;
    seedPlant();

    auto& department = app.window<planning::zdgz>();
    department.show();
    // The answer must be waiting before the click, because the question is asked while the click
    // is being handled.
    handles.messages->queue(Answer::Yes);
    app.click(*department.ZDLJJH);
    // Two messages are expected, the question and the completion notice; the assertion also guards
    // the index 1 used next.
    ASSERT_EQ(handles.messages->shown().size(), 2u);
    EXPECT_EQ(handles.messages->shown()[1].text, " 预定零部件计划完成！");
    // One shaft goes into each product, so the need is 120 * 1 + 45 * 1. The 40 in stock are not
    // taken off in this column.
    EXPECT_EQ(department.bg2->cell(3, 4), "165");  // 120 of its own and 45 lent
    EXPECT_TRUE(department.Text5->visible());
    QMdiSubWindow* sub = view.subWindowOf(department);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // Brings the widgets up to date first, since the readability check reads fonts, texts and
    // column widths from the Qt table and not just from the Grid.
    view.refreshNow();
    for (const Grid* grid : {department.bg1, department.bg2}) expectReadableGrid(view, *grid);
    savePicture(view, "zdgz");

    // The double click on a part row is what opens the review.
    app.cell(*department.bg2, 1, 1, CellAction::DblClick);
    auto& review = app.window<planning::xglj>();
    ASSERT_TRUE(review.visible());
    app.cell(*review.bg1, 2, 5, CellAction::Click);
    EXPECT_TRUE(review.Command1->enabled());
    view.refreshNow();
    expectReadableGrid(view, *review.bg1);
    savePicture(view, "xglj");
    app.closeWindow(review);
    // Closing the review must give the department its input back.
    EXPECT_TRUE(department.enabled());
}

}  // namespace
