// The two warehouses and their report viewers on an offscreen screen, each with bookings made:
// grabbed to build/pictures/<window>.png for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>

#include <string>

#include "dialogs/dialog_handoff_record.h"
#include "dialogs/report_path_record.h"
#include "gui/pictures.h"
#include "gui/program_on_screen.h"
#include "gui/qt_application.h"
#include "platform/application.h"
#include "platform/qt/desktop_view.h"
#include "records/part_record.h"
#include "records/plan_line_record.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "records/values.h"
#include "warehouse/cprk.h"
#include "warehouse/sjsr.h"
#include "warehouse/warehouse_report_viewer.h"

using namespace platform;

namespace {

using guitest::savePicture;

// Writes the files the warehouse tests start from: the last user, three products, a plan for them,
// five parts for the first product, and the hand-off that names the plan. The tests call it once
// ProgramOnScreen is up and before a window is shown.
void seedWarehouses() {
    using namespace records;
    LastUserRecord user;
    user.userName = "张三";
    RecordFile(departmentLastUserFile, LastUserRecord::length).write(1, user);
    const char* keys[] = {"YB2160-4D2B5", "IS80-65-160", "KZ300A"};
    RecordFile catalogue(productCatalogueFile, ProductRecord::length);
    RecordFile plan("MOLVA\\计划文件\\20260305JH.ddj", PlanLineRecord::length);
    int line = 0;
    for (int n = 1; n <= 3; ++n) {
        ProductRecord product;
        product.productNo = static_cast<std::int16_t>(n);
        product.category = "电机";
        product.model = keys[n - 1];
        catalogue.write(n, product);
        PlanLineRecord order;
        order.lineNo = static_cast<std::int16_t>(++line);
        order.modelKey = keys[n - 1];
        order.orderNo = "D2026-0" + std::to_string(n);
        order.deliveryDate = "20260420";
        order.plannedQty = 40 * n;
        order.signature = "2026-3-1 8:30:00/李四";
        plan.write(line, order);
        PlanLineRecord total;
        total.lineNo = static_cast<std::int16_t>(++line);
        total.orderNo = "合计：";
        total.stock = 100 + n;
        total.wip = n;
        total.plannedQty = 40 * n;
        total.lineKind = totalLineKind;
        plan.write(line, total);
    }
    const char* names[] = {"机座", "端盖", "转轴", "轴承", "风扇罩"};
    for (std::int16_t n = 1; n <= 5; ++n) {
        PartRecord part;
        part.partNo = n;
        part.name = names[n - 1];
        part.qtyPerProduct = 1;
        part.plannedQty = 120;
        part.requiredQty = 130;
        part.stock = 10 * n;
        // One part of the five carries this flag and another the next, so the list holds plain and
        // flagged parts side by side.
        part.blankPartFlag = n == 2 ? "1357" : "";
        part.outsourcedFlag = n == 4 ? "7654" : "";
        part.arrivalDate = "20260410";
        // Filed under the first product alone, so the tests choose index 0 in List1 to get parts.
        RecordFile(partFilePath(keys[0]), PartRecord::length).write(n, part);
    }
    dialogs::writeDialogHandoff(dialogs::planHandoffFile, "MOLVA\\计划文件\\20260305JH.ddj", 3);
}

TEST(WarehousesOnScreen, BothWarehousesWithBookingsAndTheirViewers) {
    // The clock is fixed on the day that the plan and report file names carry, 20260305.
    guitest::ProgramOnScreen screen(records::makeLocalTime(2026, 3, 5, 9, 5, 33));
    Application& app = screen.app;
    DesktopView& view = *screen.view;
    seedWarehouses();

    auto& parts = app.window<warehouse::sjsr>();
    parts.show();
    app.select(*parts.List1, 0);
    for (int i = 0; i < 5; ++i) {
        app.select(*parts.List2, i);
        app.type(*parts.Text6, std::to_string(5 + i));
        app.type(*parts.Text7, std::to_string(i));
        // Pressed for the last part alone, and before Command1; the grid is then expected to show
        // that part's name with a * in front.
        if (i == 4) app.click(*parts.Command3);
        app.click(*parts.Command1);
    }
    // A sixth booking is begun and left unconfirmed, so the picture shows the entry fields in use.
    app.select(*parts.List2, 1);
    app.type(*parts.Text6, "3");
    ASSERT_EQ(parts.bg1->cell(5, 2), "*风扇罩");
    QMdiSubWindow* sub = view.subWindowOf(parts);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    guitest::expectReadableGrid(view, *parts.bg1);
    savePicture(view, "sjsr");

    app.click(*parts.Command2);
    auto* picker = app.window("dkBB");
    ASSERT_TRUE(picker->visible());
    // Names the report as a choice in the picker would, and must come before the viewer is shown.
    // The test writes no report of its own, so the row the viewer shows comes from the bookings
    // above.
    dialogs::writeReportPath(dialogs::warehouseReportPathFile, "MOLVA\\报表文件\\20260305B.ddb");
    picker->unload();
    app.window<warehouse::sjsra>().show();
    EXPECT_EQ(app.window<warehouse::sjsra>().bg1->cell(5, 2), "*风扇罩");
    guitest::expectReadableGrid(view, *app.window<warehouse::sjsra>().bg1);
    savePicture(view, "sjsra");
    app.closeWindow(app.window<warehouse::sjsra>());
    app.closeWindow(parts);

    auto& goods = app.window<warehouse::cprk>();
    goods.show();
    for (int row : {1, 3, 5}) {
        app.cell(*goods.bg1, row, 1, CellAction::Click);
        app.type(*goods.Text2, std::to_string(row * 4));
        app.type(*goods.Text1, "2");
        // Row 5 is the order for KZ300A. It is the third booking, so the viewer further down has
        // it in row 3, with a *.
        if (row == 5) app.click(*goods.Command2);
        app.click(*goods.Command1);
    }
    app.cell(*goods.bg1, 3, 1, CellAction::Click);
    app.type(*goods.Text2, "6");
    ASSERT_TRUE(goods.Command1->enabled());
    guitest::expectReadableGrid(view, *goods.bg1);
    savePicture(view, "cprk");

    dialogs::writeReportPath(dialogs::warehouseReportPathFile, "MOLVA\\报表文件\\20260305B.CPB");
    // Disabled by hand, since the viewer is opened directly here; closing the viewer must enable
    // the window again.
    goods.setEnabled(false);
    app.window<warehouse::cpbb>().show();
    EXPECT_EQ(app.window<warehouse::cpbb>().bg1->cell(3, 1), "*KZ300A");
    guitest::expectReadableGrid(view, *app.window<warehouse::cpbb>().bg1);
    savePicture(view, "cpbb");
    app.closeWindow(app.window<warehouse::cpbb>());
    EXPECT_TRUE(goods.enabled());
}

// A clerk booking by keyboard alone sees what the keys choose: Tab into the part list chooses no
// part, ↓ chooses the first one shown, and Alt with the grey 确认's key types nothing.
TEST(WarehousesOnScreen, ThePartsWarehouseChoosesByKeyboardOnlyWhatItShows) {
    guitest::ProgramOnScreen screen(records::makeLocalTime(2026, 3, 5, 9, 5, 33));
    Application& app = screen.app;
    DesktopView& view = *screen.view;
    seedWarehouses();
    auto& parts = app.window<warehouse::sjsr>();
    parts.show();
    QApplication::processEvents();
    ASSERT_TRUE(guitest::makeActive(view));
    // Looks up the focus widget at each press, so a key goes to whatever control has the focus by
    // then, and runs events so that model and screen agree before the next check.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    };
    app.focus(*parts.List1);
    QApplication::processEvents();
    press(Qt::Key_Down);
    ASSERT_EQ(parts.List1->listIndex(), 0);
    ASSERT_GT(parts.List2->listCount(), 0);
    // Kept to prove that Tab changes nothing: the caption must stay the same until a part is
    // chosen.
    const std::string productOnly = parts.Label15->caption();

    press(Qt::Key_Tab);
    ASSERT_EQ(parts.focus(), parts.List2);
    EXPECT_EQ(parts.List2->listIndex(), -1);
    EXPECT_EQ(parts.Label15->caption(), productOnly);
    EXPECT_FALSE(parts.Command1->enabled());

    app.focus(*parts.Text6);
    QApplication::processEvents();
    // No part is chosen yet, so Command1 is grey and Alt+Y has no button to press; the letter must
    // not end up in Text6 instead.
    press(Qt::Key_Y, Qt::AltModifier);
    EXPECT_EQ(parts.Text6->text(), "");

    app.focus(*parts.List2);
    QApplication::processEvents();
    press(Qt::Key_Down);
    EXPECT_EQ(parts.List2->listIndex(), 0);
    auto* shown = qobject_cast<QListWidget*>(view.widgetOf(*parts.List2));
    ASSERT_NE(shown, nullptr);
    // Asks the widget too: the model could hold index 0 while the screen highlights nothing.
    ASSERT_EQ(shown->selectedItems().size(), 1);
    EXPECT_EQ(shown->row(shown->selectedItems().front()), 0);
    EXPECT_NE(parts.Label15->caption().find("机座"), std::string::npos);
    EXPECT_TRUE(parts.Command1->enabled());
}

}  // namespace
