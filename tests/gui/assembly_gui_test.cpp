// The assembly workshop on an offscreen screen, with orders and a day's report: grabbed to
// build/pictures/<window>.png for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <string>

#include "gui/pictures.h"
#include "gui/program_on_screen.h"
#include "gui/typing.h"
#include "platform/application.h"
#include "platform/qt/desktop_view.h"
#include "records/assembly_assignment_record.h"
#include "records/assembly_order_record.h"
#include "records/data_path.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "records/part_record.h"
#include "records/plan_code_record.h"
#include "records/route_step_record.h"
#include "records/values.h"

using namespace platform;

namespace {

using guitest::savePicture;

// The tests write orders, plans and parts as record files, open an assembly workshop window on
// them and work its stations as a clerk would, checking the grids, the messages and the widgets.
// Each test builds ProgramOnScreen first, then seeds the files, and only then shows the window, so
// the data are in place when it opens. seedOrders serves both workshops: the unit number it is
// given decides whose orders they are. fillReport likewise relies on both windows naming their
// order grid, report grid and boxes alike.
void seedOrders(std::int16_t unitId) {
    using namespace records;
    const std::pair<const char*, int> orders[] = {
        {"YB2160-4D2B5", 120}, {"IS80-65-160", 45}, {"KZ300A", 8}, {"Y132M-4B3", 60}};
    RecordFile orderFile(assemblyOrderFile, AssemblyOrderRecord::length);
    RecordFile slotFile(assemblyAssignmentsFile, AssemblyAssignmentRecord::length);
    // The file name must stay the same as the planName put into each order below, since that name
    // is what ties an order to its plan.
    RecordFile plan(joinDataPath(planFolder, "20260301JH.ddj"), PlanLineRecord::length);
    std::int16_t n = 0;
    for (const auto& [model, qty] : orders) {
        // Record numbers start at 1, and one n numbers the order, its assignment and its plan
        // line, so the three files stay in step: order 3, for 8 pieces, has its slot and its plan
        // line at record 3 too.
        ++n;
        AssemblyOrderRecord order;
        order.lineNo = n;
        order.releaseDate = "20260304";
        order.planName = "20260301JH.ddj";
        order.modelKey = model;
        order.qty = qty;
        orderFile.write(n, order);
        AssemblyAssignmentRecord slot;
        slot.slotNo = n;
        slot.modelKey = model;
        slot.workshopName = "装配";
        // The tests pass 18 for zj3a and 16 for zj1a; the second must match the unit of the route
        // steps in seedMachining.
        slot.unitId = unitId;
        slotFile.write(n, slot);
        PlanLineRecord line;
        line.lineNo = n;
        line.modelKey = model;
        line.plannedQty = qty;
        plan.write(n, line);
    }
    LastUserRecord user;
    user.userName = "张三";
    RecordFile(unitLastUserFile, LastUserRecord::length).write(1, user);
}

// Two lines written through the station, then the first picked again.
void fillReport(Application& app, Window& window) {
    auto& orders = static_cast<Grid&>(*window.findControl("bg2"));
    auto box = [&](const char* name) -> Control& { return *window.findControl(name); };
    const struct {
        int row;
        const char *done, *wip, *remark;
    } entries[] = {{1, "12", "30", "第一批已交检"}, {2, "5", "8", ""}, {3, "2", "", "缺端盖"}};
    // Each pass picks an order row first, then fills the three boxes and presses Command1. Row 2
    // has no remark and row 3 no second quantity, so lines with an empty field are covered as
    // well.
    for (const auto& e : entries) {
        app.cell(orders, e.row, 1, CellAction::Click);
        app.type(box("Text3"), e.done);
        app.type(box("Text4"), e.wip);
        app.type(box("Text5"), e.remark);
        app.click(box("Command1"));
    }
    // Ends with a report line picked, so the pictures taken afterwards show the station in that
    // state.
    app.cell(static_cast<Grid&>(*window.findControl("bg1")), 1, 1, CellAction::Click);
}

// The assembly workshop of unit 18 with its orders.
Window& showAssemblyWorkshop(Application& app) {
    // The orders are written before the window is shown; a caller needing other data must also
    // write it before show.
    seedOrders(18);
    Window& window = *app.window("zj3a");
    window.setCaption("三装");
    window.show();
    return window;
}

TEST(AssemblyOnScreen, TheAssemblyWorkshopWithItsOrdersAndTheDaysReport) {
    guitest::ProgramOnScreen screen(records::makeLocalTime(2026, 3, 5, 9, 5, 33));
    Application& app = screen.app;
    Window& window = showAssemblyWorkshop(app);
    fillReport(app, window);
    // The remark comes back padded to its field: three characters take 6 bytes in code page 936,
    // and 24 blanks bring them to 30.
    EXPECT_EQ(static_cast<Grid&>(*window.findControl("bg1")).cell(3, 6), "缺端盖" + std::string(24, ' '));
    EXPECT_TRUE(screen.handles.messages->shown().empty());
    QMdiSubWindow* sub = screen.view->subWindowOf(window);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    savePicture(*screen.view, "zj3a");
}

// The remark typed on screen stops at its 30 bytes with what follows the caret kept, and a
// character code page 936 cannot hold, typed or committed by an input method, reaches the station,
// which refuses the line with its Notice.
TEST(AssemblyOnScreen, TheRemarkTypedOnScreenKeepsToItsFieldAndItsCodePage) {
    guitest::ProgramOnScreen screen(records::makeLocalTime(2026, 3, 5, 9, 5, 33));
    Application& app = screen.app;
    Window& window = showAssemblyWorkshop(app);
    // An order is picked and a quantity entered first, so that the remark is the only thing left
    // for the station to object to.
    app.cell(static_cast<Grid&>(*window.findControl("bg2")), 1, 1, CellAction::Click);
    app.type(*window.findControl("Text3"), "12");
    auto& remark = static_cast<TextBox&>(*window.findControl("Text5"));
    QApplication::processEvents();
    auto* line = qobject_cast<QLineEdit*>(screen.view->widgetOf(remark));
    // Null would mean the remark box is not drawn as a single-line edit, and everything below
    // works on that widget.
    ASSERT_NE(line, nullptr);
    line->setFocus();

    // Fifteen characters of two bytes each in code page 936. The std::string itself is longer,
    // with three bytes of UTF-8 for each character, which matters for the substr below.
    const std::string full = "一二三四五六七八九十甲乙丙丁戊";  // 30 bytes
    // The sixteenth character would bring the field to 32 bytes, so it must be dropped and the
    // first fifteen kept.
    guitest::enter(line, guitest::Way::Keys, QString::fromStdString(full + "己"));
    EXPECT_EQ(remark.text(), full);
    // The caret now stands after the first character of a full field. The committed character must
    // be refused rather than push out the last one, and the caret must stay at 1 in both the
    // widget and the model.
    line->setCursorPosition(1);
    guitest::enter(line, guitest::Way::Commit, QString::fromUtf8("缺"));
    EXPECT_EQ(remark.text(), full);
    EXPECT_EQ(line->text(), QString::fromStdString(full));
    EXPECT_EQ(line->cursorPosition(), 1);
    EXPECT_EQ(remark.selStart(), 1);

    const struct {
        guitest::Way way;
        const char* entered;
    } cases[] = {{guitest::Way::Commit, "한"}, {guitest::Way::Keys, "😀"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered);
        // Replacing a selected character makes room in the full field, so what is tested here is
        // the code page and not the length.
        line->setSelection(1, 1);  // over "二"
        guitest::enter(line, c.way, QString::fromUtf8(c.entered));
        // The first two characters take 6 bytes of UTF-8, so substr(6) is the text from the third
        // one on: the first character, the entered one and the unchanged rest.
        EXPECT_EQ(remark.text(), "一" + std::string(c.entered) + full.substr(6));
        app.click(*window.findControl("Command1"));
        ASSERT_FALSE(screen.handles.messages->shown().empty());
        EXPECT_EQ(screen.handles.messages->shown().back().text,
                  "    字符“" + std::string(c.entered) + "”不能存入文件，没有写入 ！");
        // Puts the full text back for the next case; the events are then processed so that the
        // widget shows it before a new selection is set.
        app.type(remark, full);
        QApplication::processEvents();
    }
    // One Notice for each case and no more: the characters refused earlier for length raised no
    // message.
    EXPECT_EQ(screen.handles.messages->shown().size(), 2u);
    // An empty first cell shows that neither refused line reached the report.
    EXPECT_TRUE(static_cast<Grid&>(*window.findControl("bg1")).cell(1, 1).empty());
}

// The parts of the first two products, each routed once through unit 16, and the summary plan.
void seedMachining() {
    using namespace records;
    // The keys repeat the first two models of seedOrders, so these products have orders as well as
    // parts.
    const std::pair<const char*, std::vector<const char*>> products[] = {{"YB2160-4D2B5", {"机座", "端盖", "转轴"}},
                                                                         {"IS80-65-160", {"泵体", "叶轮"}}};
    RecordFile summary(summaryPlanFile, PlanLineRecord::length);
    std::int16_t line = 0;
    for (const auto& [key, names] : products) {
        PlanLineRecord planned;
        // This number runs on across the products, while n below starts again for each, because
        // every product has a part file of its own.
        planned.lineNo = ++line;
        planned.modelKey = key;
        planned.plannedQty = 60;
        summary.write(line, planned);
        std::int16_t n = 0;
        for (const char* name : names) {
            PartRecord part;
            part.partNo = ++n;
            part.name = name;
            part.qtyPerProduct = 1;
            part.plannedQty = 60;
            // The amounts vary with the part number so that rows can be told apart: part 1 needs
            // 56 with 10 in stock, part 3 needs 48 with 30.
            part.requiredQty = 60 - 4 * n;
            part.stock = 10 * n;
            part.wip = 5;
            // The stored name is also used below to open the route file, so the part and its
            // single route step cannot drift apart.
            part.routeFile = routeFileName(key, name);
            part.signature = "2026-3-4 15:20:00/王五";
            RecordFile(partFilePath(key), PartRecord::length).write(n, part);
            RouteStepRecord step;
            step.stepNo = 1;
            step.workshopName = "一装";
            step.unitId = 16;
            RecordFile(routeFilePath(part.routeFile.value()), RouteStepRecord::length).write(1, step);
        }
    }
    // The code joins the day given to ProgramOnScreen, 20260305, with the plan name carried by the
    // orders; changing either date means changing it here too.
    RecordFile(planCodeFile, PlanCodeRecord::length).write(1, PlanCodeRecord{"20260305-20260301JH.ddj"});
}

TEST(AssemblyOnScreen, TheMachiningAndAssemblyWorkshopWithBothStationsFilled) {
    guitest::ProgramOnScreen screen(records::makeLocalTime(2026, 3, 5, 9, 5, 33));
    Application& app = screen.app;
    // Both seeds use unit 16, so the one window has orders for its assembly station and parts for
    // its machining station.
    seedOrders(16);
    seedMachining();
    Window& window = *app.window("zj1a");
    window.setCaption("一装");
    window.show();
    fillReport(app, window);
    auto& parts = static_cast<Grid&>(*window.findControl("bg3"));
    // The parts of both products follow one another in the grid: three of the first, then two of
    // the second, so row 5 holds the last one.
    EXPECT_EQ(parts.cell(5, 2), "叶轮");
    // A part is picked and its box filled, but no button is pressed afterwards, so the picture
    // shows an entry in progress.
    app.cell(parts, 2, 9, CellAction::Click);
    app.type(*window.findControl("Text16"), "8");
    EXPECT_TRUE(screen.handles.messages->shown().empty());
    guitest::expectReadableGrid(*screen.view, parts);
    savePicture(*screen.view, "zj1a");
}

}  // namespace
