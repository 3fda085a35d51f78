// The program's start on a real (offscreen) screen: a refused second copy shows its notice and
// no main window; the copy that runs has the keyboard.
#include <gtest/gtest.h>

#include <QMdiArea>

#include "app/program.h"
#include "gui/qt_application.h"
#include "platform/application.h"
#include "platform/qt/desktop_view.h"
#include "support/test_support.h"

using namespace platform;

namespace {

TEST(StartOnScreen, TheMainWindowAppearsOnlyForTheCopyThatRuns) {
    guitest::ensureQtApplication();
    for (const bool anotherRunning : {true, false}) {
        testsupport::TempDataFolder data(false);
        HeadlessServices handles;
        Application app(makeHeadlessServices(handles, {}), data.root());
        app::setUpProgram(app);
        handles.instance->anotherRunning = anotherRunning;
        DesktopView view(app);
        EXPECT_EQ(view.startProgram([&] { app::startProgram(app); }), !anotherRunning);
        view.refreshNow();
        EXPECT_EQ(view.isVisible(), !anotherRunning);
        EXPECT_EQ(app.ended(), anotherRunning);
        if (anotherRunning) {
            ASSERT_EQ(handles.messages->shown().size(), 1u);
            EXPECT_EQ(handles.messages->shown()[0].kind, MessageKind::Notice);
            EXPECT_EQ(handles.messages->shown()[0].text, "有一用户正在使用 ！");
            EXPECT_EQ(view.mdiArea()->subWindowList().size(), 0);
        } else {
            EXPECT_TRUE(handles.messages->shown().empty());
            // The keys reach it at once, also without a window manager to give them.
            EXPECT_TRUE(QTest::qWaitFor([&] { return guitest::takesTheKeys(view); }));
        }
    }
}

}  // namespace
