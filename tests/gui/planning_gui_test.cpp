// The plan editor on an offscreen screen with a summarised plan of two models: grabbed to
// build/pictures/jljh.png for a person to look at, and checked for what a user would see.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QWidget>

#include <filesystem>
#include <string>

#include "app/program.h"
#include "gui/pictures.h"
#include "gui/qt_application.h"
#include "planning/jljh.h"
#include "platform/application.h"
#include "platform/qt/desktop_view.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "records/values.h"
#include "support/test_support.h"

using namespace platform;

namespace {

void seedCatalogue() {
    using namespace records;
    struct Product {
        const char *name, *series, *model, *option1;
    };
    const Product products[] = {{"电机", "YB2", "160-4", "D2"}, {"清水泵", "IS", "80-65-160", ""}};
    RecordFile catalogue(productCatalogueFile, ProductRecord::length);
    std::int16_t n = 0;
    for (const Product& p : products) {
        ProductRecord record;
        record.productNo = ++n;
        record.category = "机械";
        record.name = p.name;
        record.series = p.series;
        record.model = p.model;
        record.option1 = p.option1;
        catalogue.write(n, record);
    }
    LastUserRecord user;
    user.userName = "张工";
    RecordFile(departmentLastUserFile, LastUserRecord::length).write(1, user);
}

TEST(PlanningOnScreen, PlanEditorWithASummarisedPlan) {
    guitest::ensureQtApplication();
    testsupport::TempDataFolder data(false);
    HeadlessServices handles;
    Application app(makeHeadlessServices(handles, records::makeLocalTime(2026, 3, 5, 9, 5, 33)), data.root());
    app::setUpProgram(app);
    app::startProgram(app);
    seedCatalogue();

    auto& w = app.window<planning::jljh>();
    w.show();
    app.click(*w.jlxjh);
    auto writeLine = [&](const char* orderNo, const char* qty, const char* planned) {
        app.type(*w.Text10, orderNo);
        app.type(*w.Text7, qty);
        app.type(*w.Text11, "20260310");
        app.type(*w.Text8, "20260415");
        app.type(*w.Text9, planned);
        app.key(*w.Text9, 13);
        app.click(*w.Command1);
    };
    app.select(*w.List1, 0);
    writeLine("HT-0301", "120", "100");
    writeLine("HT-0302", "40", "40");
    app.select(*w.List1, 1);
    writeLine("HT-0303", "60", "55");
    app.cell(*w.bg1, 3, 1, CellAction::Click);
    app.click(*w.Command7);
    handles.messages->queue(Answer::Yes);
    app.cell(*w.bg1, 1, 1, CellAction::RightClick);
    app.choosePopupEntry(*w.dkhj);
    app.cell(*w.bg1, 1, 1, CellAction::Click);
    app.cell(*w.bg1, 4, 1, CellAction::Click);
    app.cell(*w.bg1, 1, 1, CellAction::RightClick);
    app.choosePopupEntry(*w.jshj);
    ASSERT_EQ(testsupport::lastShown(handles.messages->shown()).text, "  已完成汇总 ！");
    // A line marked for rewriting, as a planner sees it while correcting an order.
    app.select(*w.List1, 0);
    app.cell(*w.bg1, 2, 1, CellAction::Click);

    // The screen comes last: a pop-up menu on a real screen waits for the mouse.
    DesktopView view(app);
    view.attach();
    view.resize(1024, 768);
    view.show();
    QMdiSubWindow* sub = view.subWindowOf(w);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // The whole window fits the main window's client area, so nothing is cut off.
    ASSERT_NE(sub->parentWidget(), nullptr);
    EXPECT_LE(sub->width(), sub->parentWidget()->width());
    EXPECT_LE(sub->height(), sub->parentWidget()->height());
    // Every visible control lies inside the window's client area.
    for (const auto& control : w.controls()) {
        if (control->kind() == ControlKind::MenuEntry || !control->visible()) continue;
        EXPECT_LE(control->left() + control->width(), w.width()) << control->name();
        EXPECT_LE(control->top() + control->height(), w.height()) << control->name();
    }
    EXPECT_EQ(w.bg1->cell(3, 2), "合计：");
    view.refreshNow();
    guitest::expectReadableGrid(view, *w.bg1);

    guitest::savePicture(view, "jljh");
}

}  // namespace
