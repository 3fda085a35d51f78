#pragma once
// The whole program started over a fresh data folder (without MOLVA, as on a new PC) and drawn
// by a desktop view of 1024 x 768 pixels.
#include <gtest/gtest.h>

#include <optional>

#include "app/program.h"
#include "gui/qt_application.h"
#include "platform/application.h"
#include "platform/qt/desktop_view.h"
#include "support/test_support.h"

namespace guitest {

struct ProgramOnScreen {
    explicit ProgramOnScreen(platform::LocalTime now = {})
        : app((ensureQtApplication(), platform::makeHeadlessServices(handles, now)), data.root()) {
        app::setUpProgram(app);
        view.emplace(app);
        view->attach();
        view->resize(1024, 768);
        view->show();
        app::startProgram(app);
        // The tests' keys come once the window is up, as a user's do. A constructor cannot return
        // at a failed assertion: it is recorded, and the body of a test that holds this as a
        // member does not run.
        [] { ASSERT_TRUE(waitForWindowManager()); }();
    }

    testsupport::TempDataFolder data{false};
    platform::HeadlessServices handles;
    platform::Application app;
    std::optional<platform::DesktopView> view;  // goes before the Application
};

}  // namespace guitest
