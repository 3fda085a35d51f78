#pragma once
// The one QApplication of the GUI test program, made on first use and kept to the end of the run:
// destroying it among the exit handlers crashes inside Qt.
#include <QApplication>
#include <QTest>

#include <filesystem>
#include <memory>

#include "platform/application.h"
#include "platform/qt/desktop_view.h"

namespace guitest {

inline void ensureQtApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* const application = new QApplication(argc, argv);
    (void)application;
}

// Makes `window` the active window and waits until it is. Without a window manager (Xvfb)
// nothing becomes active by itself, so no widget would have the keyboard focus.
inline bool makeActive(QWidget& window) {
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// A headless program over `dataRoot` drawn by a desktop view of 1000 x 700 pixels.
class DesktopFixture {
protected:
    explicit DesktopFixture(const std::filesystem::path& dataRoot)
        : app(platform::makeHeadlessServices(handles, {}), dataRoot) {
        ensureQtApplication();
        view = std::make_unique<platform::DesktopView>(app);
        view->resize(1000, 700);
        view->attach();
        view->show();
    }

    // The window shown and drawn.
    template <class W>
    W& shownWindow() {
        auto& window = app.window<W>();
        window.show();
        QApplication::processEvents();
        return window;
    }

    template <class W>
    W* widgetOf(const platform::Control& control) {
        return qobject_cast<W*>(view->widgetOf(control));
    }

    platform::HeadlessServices handles;
    platform::Application app;
    std::unique_ptr<platform::DesktopView> view;  // goes before the Application
};

}  // namespace guitest
