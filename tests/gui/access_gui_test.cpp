// The logins, the password changes and the master-data menu on an offscreen screen, filled with
// data: each is grabbed to build/pictures/<window>.png for a person to look at, and checked for
// what a user would see (the login picture behind them, "*" in the password boxes).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <cmath>
#include <string>

#include "access/account_record.h"
#include "access/department_user_record.h"
#include "app/dpz.h"
#include "app/program.h"
#include "gui/pictures.h"
#include "gui/qt_application.h"
#include "gui/typing.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/qt/desktop_view.h"
#include "records/record_file.h"
#include "support/test_support.h"

using namespace platform;
using guitest::savePicture;

namespace {

// These tests drive the login and password windows through the Application model and then look at
// the Qt widgets that DesktopView draws for them. The fixture builds the program, attaches a view
// of 1024 by 768 and starts it. A test writes the accounts it needs, clicks a menu entry of DPZ
// and types into named controls. Most typing goes to the model rather than through Qt key events;
// the last test uses real keys, because it checks focus and selection. Model and view share the
// one Application, so each step can be checked on either side.
class AccessOnScreen : public ::testing::Test {
protected:
    // The initializers use other members: app takes both handles and data.root(), so data and
    // handles must stay declared before it.
    AccessOnScreen() : data(false), app(makeHeadlessServices(handles, {}), data.root()) {
        // Qt allows no widget before a QApplication exists, so this has to come before the
        // DesktopView is made.
        guitest::ensureQtApplication();
        app::setUpProgram(app);
        view = std::make_unique<DesktopView>(app);
        view->attach();
        view->resize(1024, 768);
        view->show();
        app::startProgram(app);
    }

    // Neither pointer is tested, so both names must exist in the program; a misspelt one breaks
    // the test run instead of failing an expectation.
    Control& control(const char* window, const char* name) { return *app.window(window)->findControl(name); }
    void type(const char* window, const char* name, const std::string& text) { app.type(control(window, name), text); }

    // Department users with every right and the password "123".
    static void writeDepartmentUsers(std::initializer_list<const char*> names) {
        records::RecordFile users(accounts::departmentUsersFile, accounts::DepartmentUserRecord::length);
        std::int16_t n = 0;
        for (const char* name : names) {
            accounts::DepartmentUserRecord user;
            // The number is raised before use, so the first name gets user number 1 and is stored
            // as record 1; the two stay equal for each user.
            user.userNo = ++n;
            user.name = name;
            user.password = "123";
            user.rights.fill(205);
            users.write(n, user);
        }
    }

    // The window stands at its place with the login picture behind its controls, and its
    // password boxes show "*" and take ten characters.
    void expectLoginLook(const char* windowName, std::initializer_list<const char*> passwordBoxes,
                         int maxLength = 32767) {
        Window& window = *app.window(windowName);
        QMdiSubWindow* sub = view->subWindowOf(window);
        ASSERT_NE(sub, nullptr) << windowName;
        // Places are in twips, 15 to a pixel at 96 dots per inch, and are rounded to the nearest
        // pixel: 400 twips gives 26.67, so 27.
        const auto place = fixedWindowPosition(windowName);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(sub->pos(), QPoint(static_cast<int>(std::lround(place->first / 15.0)),
                                     static_cast<int>(std::lround(place->second / 15.0))))
            << windowName;
        // The inner widget is grabbed, not the subwindow, so the frame is left out and the sampled
        // point lies 4 pixels from the left and 4 above the bottom of the contents. A control
        // placed over that corner would hide the picture colour and fail the check.
        const QImage picture = sub->widget()->grab().toImage();
        EXPECT_EQ(picture.pixelColor(4, picture.height() - 4),
                  QColor(loginPictureColour.red, loginPictureColour.green, loginPictureColour.blue))
            << windowName;
        for (const char* box : passwordBoxes) {
            // The cast gives null when the control is drawn by another kind of widget, which the
            // assertion reports before edit is used.
            auto* edit = qobject_cast<QLineEdit*>(view->widgetOf(control(windowName, box)));
            ASSERT_NE(edit, nullptr) << windowName << "." << box;
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << windowName << "." << box;
            EXPECT_EQ(edit->maxLength(), maxLength) << windowName << "." << box;
        }
    }

    // Members are destroyed in reverse order: the view, the Application, its handles, and the data
    // folder last. Moving one of them changes which objects outlive the others.
    testsupport::TempDataFolder data;
    HeadlessServices handles;
    Application app;
    std::unique_ptr<DesktopView> view;  // goes before the Application
};

TEST_F(AccessOnScreen, DepartmentLoginAndPasswordChange) {
    writeDepartmentUsers({"张三", "李四", "计划员王五"});
    app.click(*app.window<app::DPZ>().sjsrb);
    // This password is only for the picture and is not submitted. The later entry of "123" has to
    // replace these six characters for the login to succeed.
    type("DZKS", "Text1", "123456");
    savePicture(*view, "DZKS");
    expectLoginLook("DZKS", {"Text1"}, 10);
    // The list is expected to hold one entry more than the three users written above.
    EXPECT_EQ(qobject_cast<QComboBox*>(view->widgetOf(control("DZKS", "Combo1")))->count(), 4);

    type("DZKS", "Text1", "123");
    app.click(control("DZKS", "Command1"));
    ASSERT_TRUE(app.window("sjsr")->visible());
    app.click(*app.window<app::DPZ>().gmm);
    type("AMM", "Combo1", "李四");
    type("AMM", "Text1", "123");
    // Key 13 is Enter: the old password is confirmed before the new one is typed twice.
    app.key(control("AMM", "Text1"), 13);
    type("AMM", "Text2", "abc");
    type("AMM", "Text3", "abc");
    app.click(control("AMM", "Command2"));
    savePicture(*view, "AMM");
    expectLoginLook("AMM", {"Text1", "Text2", "Text3"}, 10);
    // The recorder keeps messages from the whole test, so this covers the login as well as the
    // password change.
    EXPECT_TRUE(handles.messages->shown().empty());
}

TEST_F(AccessOnScreen, AdministratorLoginMenuAndPasswordChange) {
    app.click(*app.window<app::DPZ>().sjkjl);
    // Pressed with nothing typed. On the first use this leads to the password window instead of a
    // refusal.
    app.click(control("BCPRM1", "Command1"));
    ASSERT_TRUE(app.window("BCPMM1")->visible());
    savePicture(*view, "BCPMM1_first_use");
    expectLoginLook("BCPMM1", {"Text1", "Text2", "Text3"}, 10);
    // Label8 leaves the password window without a change, and the test goes on in the login, which
    // now accepts the typed password and opens dk.
    app.click(control("BCPMM1", "Label8"));

    type("BCPRM1", "Text1", "507q");
    savePicture(*view, "BCPRM1");
    expectLoginLook("BCPRM1", {"Text1"}, 10);
    app.click(control("BCPRM1", "Command1"));
    ASSERT_TRUE(app.window("dk")->visible());
    savePicture(*view, "dk");

    // The password window is reached a second time, now from dk, so this run covers a real change:
    // old password, Enter, name, and the new password twice.
    app.click(control("dk", "Command3"));
    type("BCPMM1", "Text1", "507q");
    app.key(control("BCPMM1", "Text1"), 13);
    type("BCPMM1", "Text4", "管理员");
    type("BCPMM1", "Text2", "secret");
    type("BCPMM1", "Text3", "secret");
    app.click(control("BCPMM1", "Command2"));
    savePicture(*view, "BCPMM1");
    EXPECT_TRUE(handles.messages->shown().empty());
}

TEST_F(AccessOnScreen, UnitLoginAndPasswordChange) {
    records::RecordFile names("MOLVA\\XTWJ\\CPWJ\\cjmc.dat", 22);
    // The bytes fill one record exactly: 12 of text, 8 blanks and 2 more make the 22 given as the
    // record length. A changed text needs its blanks adjusted to keep that sum.
    names.writeBytes(16, testsupport::hexBytes("BCD3B9A4D7E9D7B0B3B5BCE4 2020202020202020 1000"));
    auto& zj1 = *static_cast<MenuEntry*>(app.window<app::DPZ>().findControl("zj1"));
    // The test shows the entry itself before clicking it, so it does not depend on whether the
    // start of the program left it visible.
    zj1.setVisible(true);
    app.click(zj1);
    // As with the administrators, the first press without a password opens the password window,
    // and Label8 there leads back to the login.
    app.click(control("cjrm", "Command1"));
    ASSERT_TRUE(app.window("cjrgm")->visible());
    savePicture(*view, "cjrgm");
    expectLoginLook("cjrgm", {"Text1", "Text2", "Text3"}, 10);
    app.click(control("cjrgm", "Label8"));
    ASSERT_TRUE(app.window("cjrm")->visible());
    type("cjrm", "Text1", "507q");
    savePicture(*view, "cjrm");
    expectLoginLook("cjrm", {"Text1"}, 10);
    app.click(control("cjrm", "Command1"));
    EXPECT_TRUE(app.window("zj1a")->visible());
    EXPECT_EQ(view->subWindowOf(*app.window("zj1a"))->windowTitle(), QString("加工组装车间"));
    EXPECT_TRUE(handles.messages->shown().empty());
}

// A login opens with the first name filled in and the keyboard in the name box: a clerk who is
// not that user types his own name, and it takes the place of the one shown.
TEST_F(AccessOnScreen, ANameTypedIntoAFilledLoginReplacesIt) {
    writeDepartmentUsers({"张三", "李四"});
    // The administrators' accounts "a 1" to "a 3", made by their first use.
    app.click(*app.window<app::DPZ>().sjkjl);
    // The first use is gone through only to create the accounts; the login is then closed so that
    // the loop below opens it afresh.
    app.click(control("BCPRM1", "Command1"));
    app.click(control("BCPMM1", "Label8"));
    app.closeWindow(*app.window("BCPRM1"));
    // Qt gives keyboard focus only to widgets in the active window, so without this the wait for
    // focusWidget below could not succeed.
    ASSERT_TRUE(guitest::makeActive(*view));

    const struct {
        const char* login;
        MenuEntry& opens;
        const char* filled;
        const char* typed;
    } cases[] = {
        {"DZKS", *app.window<app::DPZ>().sjsrb, "张三", "李四"},
        {"BCPRM1", *app.window<app::DPZ>().sjkjl, "a 1", "a 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        app.click(c.opens);
        // Lets Qt handle the events the click has posted, so that the widgets have caught up
        // before they are examined.
        QApplication::processEvents();
        Control& name = control(c.login, "Combo1");
        // Focus is checked twice: here in the model, and below in Qt, where it may arrive later
        // and is therefore waited for.
        ASSERT_EQ(app.window(c.login)->focus(), &name);
        ASSERT_EQ(name.text(), c.filled);
        auto* box = qobject_cast<QComboBox*>(view->widgetOf(name));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }));
        // Real key presses, since the replacement depends on the shown name being selected when
        // the box gets the focus. With "a 1" shown and "a 2" typed, the result must be "a 2" and
        // not both names run together.
        guitest::enter(box, guitest::Way::Keys, QString::fromUtf8(c.typed));
        EXPECT_EQ(name.text(), c.typed);
        EXPECT_EQ(box->lineEdit()->text(), QString::fromUtf8(c.typed));
        // A click in the box puts the caret there and keeps the text: the clerk corrects a letter.
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton, {}, QPoint(2, box->lineEdit()->height() / 2));
        EXPECT_FALSE(box->lineEdit()->hasSelectedText());
        // The login is closed without being submitted, so the next case starts with no login left
        // open from this one.
        app.closeWindow(*app.window(c.login));
        QApplication::processEvents();
    }
    EXPECT_TRUE(handles.messages->shown().empty());
}

}  // namespace
