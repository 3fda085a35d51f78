#pragma once
// The one QApplication of the GUI test program, made on first use and kept to the end of the run:
// destroying it among the exit handlers crashes inside Qt.
#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/application.h"
#include "platform/qt/desktop_services.h"
#include "platform/qt/desktop_view.h"

namespace guitest {

inline void ensureQtApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    platform::provideRuntimeFolder();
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

// Whether keys typed now reach `window`. On an X server that is the server's input focus: Qt may
// still count a window active that the server no longer sends keys to. Elsewhere Qt's own view.
inline bool takesTheKeys(QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == "xcb" && x11 != nullptr && x11->connection() != nullptr) {
        xcb_connection_t* connection = x11->connection();
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        const bool focused = reply != nullptr && reply->focus == window.winId();
        std::free(reply);
        return focused && QApplication::activeWindow() == &window;
    }
    return QApplication::activeWindow() == &window;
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
