// A machining workshop, its daily report in the viewer, and the outsourcing office, on an offscreen
// screen with a small plant's data: each is grabbed to build/pictures/<window>.png for a person to
// look at.
#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include <string>
#include <vector>

#include "dialogs/report_path_record.h"
#include "gui/pictures.h"
#include "gui/program_on_screen.h"
#include "platform/application.h"
#include "records/part_record.h"
#include "records/plan_code_record.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"
#include "records/route_step_record.h"
#include "records/shell_records.h"
#include "records/values.h"
#include "workshops/cj11a.h"
#include "workshops/daily_report_viewer.h"
#include "workshops/machining_workshop_window.h"

using namespace platform;

namespace {

using guitest::savePicture;

// Writes a small plant: two products with eight parts, each part's record and its route of work
// steps, the plan that lists the products, and the last user. The row counts expected below follow
// from the routes: unit 2 occurs in seven steps, unit 13 in four.
void seedPlant() {
    using namespace records;
    struct Part {
        const char* name;
        int planned, required, stock;
        // Unit ids in working order. A unit may come twice, as in 2, 13, 2 for 端盖, and then gives
        // that part two rows in the workshop.
        std::vector<std::int16_t> route;
    };
    const std::vector<std::pair<const char*, std::vector<Part>>> products = {
        {"YB2160-4D2B5",
         {{"机座", 120, 110, 12, {2, 3}},
          {"端盖", 240, 245, 250, {2, 13, 2}},
          {"转轴", 120, 80, 40, {3, 2}},
          {"轴承", 240, 240, 0, {13}},
          {"接线盒", 120, 120, 30, {2}}}},
        {"IS80-65-160", {{"泵体", 45, 40, 5, {2}}, {"叶轮", 45, 37, 8, {2, 13}}, {"密封圈", 90, 90, 12, {13}}}},
    };
    RecordFile summary(summaryPlanFile, PlanLineRecord::length);
    int line = 0;
    for (const auto& [key, parts] : products) {
        PlanLineRecord planLine;
        planLine.lineNo = static_cast<std::int16_t>(++line);
        planLine.modelKey = key;
        // The product's quantity is taken from its first part, 120 and 45 here, so the list of
        // parts must not be empty.
        planLine.plannedQty = parts.front().planned;
        summary.write(line, planLine);
        std::int16_t n = 0;
        for (const Part& p : parts) {
            PartRecord part;
            part.partNo = ++n;
            part.name = p.name;
            part.plannedQty = p.planned;
            part.requiredQty = p.required;
            part.stock = p.stock;
            part.blankStock = n * 3;
            part.purchasedStock = n * 2;
            // The name stored in the part record is used again below to write the steps, so the
            // record and its route file agree.
            part.routeFile = routeFileName(key, p.name);
            part.signature = "2026-3-2 10:15:00/王五";
            RecordFile(partFilePath(key), PartRecord::length).write(n, part);
            RecordFile route(routeFilePath(part.routeFile.value()), RouteStepRecord::length);
            std::int16_t s = 0;
            for (std::int16_t unit : p.route) {
                RouteStepRecord step;
                step.stepNo = ++s;
                // Knows units 13 and 2; any other number becomes 二车间, which suits 3, the one other
                // id in the data.
                step.workshopName = unit == 13 ? "外协办" : unit == 2 ? "一车间" : "二车间";
                step.unitId = unit;
                route.write(s, step);
            }
        }
    }
    RecordFile(planCodeFile, PlanCodeRecord::length).write(1, PlanCodeRecord{"20260305-20260305JH.ddj"});
    RecordFile(unitLastUserFile, LastUserRecord::length).write(1, LastUserRecord{"张三"});
}

TEST(WorkshopsOnScreen, AMachiningWorkshopItsReportAndTheOutsourcingOffice) {
    guitest::ProgramOnScreen screen(records::makeLocalTime(2026, 3, 5, 9, 5, 33));
    Application& app = screen.app;
    DesktopView& view = *screen.view;
    seedPlant();

    // window() by name gives a plain Window, and static_cast does not check the type, so CJ1a must
    // be a MachiningWorkshopWindow.
    auto& workshop = static_cast<workshops::MachiningWorkshopWindow&>(*app.window("CJ1a"));
    // The same name that unit 2 has in the route steps and that the report's file name contains.
    workshop.setCaption("一车间");
    workshop.show();
    // Steps of unit 2: 机座 1, 端盖 2, 转轴 1, 接线盒 1, 泵体 1, 叶轮 1, seven in all.
    ASSERT_EQ(workshop.station().rowCount(), 7);
    app.cell(*workshop.bg1, 1, 8, CellAction::Click);
    app.type(*workshop.Text6, "100");
    app.type(*workshop.Text7, "36");
    app.type(*workshop.Text8, "52");
    app.type(*workshop.Text10, "1.5");
    app.type(*workshop.Text11, "2");
    app.click(*workshop.Command2);
    app.click(*workshop.Command3);
    // A second entry is begun and left open for the picture.
    app.cell(*workshop.bg1, 3, 9, CellAction::Click);
    app.type(*workshop.Text7, "12");
    QMdiSubWindow* sub = view.subWindowOf(workshop);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    guitest::expectReadableGrid(view, *workshop.bg1);
    savePicture(view, "CJ1a");

    // As "打开日报表" hands over: the unit named in cjcm.DAT, then the picked report.
    app.click(*workshop.Command4);
    app.closeWindow(*app.window("dkBB2"));
    dialogs::writeReportPath(dialogs::unitReportPathFile, "MOLVA\\报表文件\\20260305一车间.CjB");
    auto& viewer = app.window<workshops::kcjb>();
    viewer.show();
    ASSERT_TRUE(viewer.visible());
    EXPECT_EQ(viewer.caption(), "20260305 # 一车间 生产日报表");
    // Equal to the workshop's seven rows, though the test typed into only two of them.
    EXPECT_EQ(viewer.linesShown(), 7);
    guitest::expectReadableGrid(view, *viewer.bg1);
    savePicture(view, "kcjb");
    app.closeWindow(viewer);
    app.closeWindow(workshop);

    auto& office = app.window<workshops::CJ11a>();
    office.setCaption("外协办");
    office.show();
    // Steps of unit 13: 端盖, 轴承, 叶轮 and 密封圈, one each.
    ASSERT_EQ(office.rowCount(), 4);
    app.cell(*office.bg1, 2, 7, CellAction::Click);
    app.type(*office.Text6, "300");
    app.type(*office.Text7, "20260410");
    app.type(*office.Text8, "260");
    app.click(*office.Command2);
    app.cell(*office.bg1, 3, 8, CellAction::Click);
    EXPECT_TRUE(office.ca1->visible());
    guitest::expectReadableGrid(view, *office.bg1);
    savePicture(view, "CJ11a");
    // The list of shown messages stays empty, so no step above ran into a refusal or a question.
    EXPECT_TRUE(screen.handles.messages->shown().empty());
}

}  // namespace
