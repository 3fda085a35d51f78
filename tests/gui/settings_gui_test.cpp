// The settings window on a real (offscreen) screen, each of its four tabs filled with data:
// pictures for a person to look at, and the checks a picture cannot make by itself.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

#include <string>

#include "access/department_user_record.h"
#include "app/program.h"
#include "gui/pictures.h"
#include "gui/program_on_screen.h"
#include "gui/qt_application.h"
#include "platform/application.h"
#include "platform/qt/desktop_view.h"
#include "records/assembly_assignment_record.h"
#include "records/assembly_pool_record.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "settings/qx.h"
#include "support/test_support.h"

using namespace platform;

namespace {

// Drives the settings window through the model's own calls and reads the outcome from the Qt
// widgets the desktop view made for it. The test first writes users, units, pool and assignment
// records straight into the record files, so they must be there before the window is shown. It
// then edits a user, saves one picture per tab, and measures captions and row counts. The counts
// expected at the end come from the number of records written here.
void fillPlant() {
    records::RecordFile users(accounts::departmentUsersFile, accounts::DepartmentUserRecord::length);
    const char* names[] = {"张三", "李四", "王小五", "赵六六六六"};
    for (std::int16_t n = 1; n <= 4; ++n) {
        accounts::DepartmentUserRecord user;
        user.userNo = n;
        user.name = names[n - 1];
        user.password = "507q";
        // The rights alternate with the user number, and the fourth is given to all four users.
        // User 1 gets rights 1, 3, 4 and 5, user 2 gets 2, 4 and 6; k counts from 1, so right 4 is
        // element 3.
        for (int k = 1; k <= 6; ++k)
            if ((k + n) % 2 == 0 || k == 4) user.rights[static_cast<std::size_t>(k - 1)] = 205;
        users.write(n, user);
    }
    records::RecordFile units(records::unitNamesFile, records::UnitNameRecord::length);
    const std::pair<int, const char*> named[] = {
        {1, "星河制造系统"}, {2, "一车间"},  {3, "二车间"},        {4, "三车间"},    {5, "四车间"},   {6, "热处理车间"},
        {12, "星河机械厂"},  {13, "外协办"}, {16, "加工组装车间"}, {18, "组装车间"}, {19, "总装车间"}};
    for (auto [n, name] : named) {
        records::UnitNameRecord unit;
        unit.name = name;
        unit.enableCode = static_cast<std::int16_t>(n);
        units.write(n, unit);
    }
    units.write(15, records::UnitNameRecord{"ss", 15});
    records::RecordFile pool(records::assemblyPoolFile, records::AssemblyPoolRecord::length);
    records::RecordFile assigned(records::assemblyAssignmentsFile, records::AssemblyAssignmentRecord::length);
    const char* keys[] = {"YB2160-4D2B5", "Y90L-4", "YX3-112M-4B35", "M7", "Q1-200"};
    // Odd records take their key from the table: record 3 gets keys[2], "YX3-112M-4B35". The keys
    // passed over, for records 2 and 4, are those the two assignments below carry, with the same 2
    // and 4 as their last value.
    for (std::int16_t n = 1; n <= 5; ++n) pool.write(n, records::AssemblyPoolRecord{n, n % 2 ? keys[n - 1] : ""});
    assigned.write(1, records::AssemblyAssignmentRecord{1, "Y90L-4", "组装车间", 18, 2});
    assigned.write(2, records::AssemblyAssignmentRecord{2, "M7", "总装车间", 19, 4});
}

TEST(SettingsWindowOnScreen, ShowsEachTabFilled) {
    guitest::ProgramOnScreen screen;
    Application& app = screen.app;
    {
        DesktopView& view = *screen.view;
        fillPlant();
        auto& qx = app.window<settings::qx>();
        app.runGuarded([&] { qx.show(); });
        // The users tab with a user chosen and taken into editing.
        app.select(*qx.Combo1, 2);
        app.key(*qx.Combo1, 13);
        app.click(*qx.Command2);
        QMdiSubWindow* sub = view.subWindowOf(qx);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->pos(), QPoint(qRound(1000 / 15.0), qRound(500 / 15.0)));

        for (int tab = 0; tab < 4; ++tab) {
            app.chooseTab(*qx.SSTab1, tab);
            if (tab == 2) {
                app.select(*qx.Combo2, 2);
                app.select(*qx.List1, 0);
            }
            guitest::savePicture(view, "qx" + std::to_string(tab));
        }

        // Every caption fits its control: no button or tick box cuts its text.
        for (const auto& control : qx.controls()) {
            auto* button = qobject_cast<QAbstractButton*>(view.widgetOf(*control));
            if (button == nullptr || !control->visible()) continue;
            const int textWidth = button->fontMetrics().horizontalAdvance(button->text().remove('&'));
            // A push button gives up 4 pixels of its width and any other button 22, so at 100
            // pixels wide the first has room for 96 pixels of text and the second for 78.
            const int room = button->width() - (qobject_cast<QPushButton*>(button) ? 4 : 22);
            EXPECT_LE(textWidth, room) << control->name();
        }
        auto* pool = qobject_cast<QListWidget*>(view.widgetOf(*qx.List1));
        ASSERT_NE(pool, nullptr);
        // One row for each of the five pool records; change this count together with the loop in
        // fillPlant, as well as the count of four users below.
        EXPECT_EQ(pool->count(), 5);
        auto* users = qobject_cast<QComboBox*>(view.widgetOf(*qx.Combo1));
        ASSERT_NE(users, nullptr);
        EXPECT_EQ(users->count(), 4);
    }
}

}  // namespace
