#pragma once
// The one QApplication of the GUI test program, made on first use and kept to the end of the run:
// destroying it among the exit handlers crashes inside Qt.
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Waits until Qt has taken every X event sent to this program so far. Qt reads them on a thread
// of its own, which a busy machine may hold back past a round trip to the server, so that keys a
// test sends straight to a widget would overtake them, as a user's keys, which come the same way,
// never do. A property changed on one of our windows now comes after all of them: once Qt has
// taken its notice, it has taken them all.
inline bool takeEventsSentSoFar(xcb_connection_t* qt) {
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const auto shown = std::find_if(windows.begin(), windows.end(), [](QWindow* w) { return w->handle() != nullptr; });
    if (shown == windows.end()) return true;  // no window, so no event for one
    static const char name[] = "_CORVANE_EVENTS_TAKEN";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(qt, xcb_intern_atom(qt, 0, std::strlen(name), name), nullptr);
    if (reply == nullptr) return false;
    const xcb_atom_t marker = reply->atom;
    std::free(reply);

    struct Notice : QAbstractNativeEventFilter {
        xcb_window_t window;
        xcb_atom_t atom;
        bool seen = false;
        bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
            const auto* event = static_cast<const xcb_generic_event_t*>(message);
            if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                seen = seen || (changed->window == window && changed->atom == atom);
            }
            return false;
        }
    } notice;
    notice.window = static_cast<xcb_window_t>((*shown)->winId());
    notice.atom = marker;
    qApp->installNativeEventFilter(&notice);
    const std::uint32_t value = 0;
    xcb_change_property(qt, XCB_PROP_MODE_REPLACE, notice.window, marker, XCB_ATOM_CARDINAL, 32, 1, &value);
    xcb_flush(qt);
    const bool taken = QTest::qWaitFor([&] { return notice.seen; });
    qApp->removeNativeEventFilter(&notice);
    // What those events brought (a window activated, moved or resized) is handled now.
    QApplication::processEvents();
    return taken;
}

// Waits until the window manager, when one runs, has dealt with every request this program made of
// it so far (a window shown, moved or resized), and Qt has taken its answers: a window manager
// places a window just shown and answers a move or a resize a little later, and Qt takes each
// answer as it comes, an older one after a newer request too. The window manager answers requests
// in the order they came, so its answer to one of our own (the frame extents of a window of ours)
// comes after all the others. Without one, Qt's own events are all there is to wait for; off an X
// server, nothing.
inline bool waitForWindowManager() {
    QApplication::processEvents();
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != "xcb" || x11 == nullptr || x11->connection() == nullptr) return true;
    xcb_connection_t* qt = x11->connection();
    const auto roundTrip = [](xcb_connection_t* connection) {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    };
    // What Qt asked for is at the server, and so at the window manager, before our request.
    roundTrip(qt);
    // Our own connection, so that the answer comes to us and not into Qt's queue.
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> own(xcb_connect(nullptr, nullptr), xcb_disconnect);
    if (xcb_connection_has_error(own.get()) != 0) return false;
    const auto atom = [&](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(own.get(), xcb_intern_atom(own.get(), 0, std::strlen(name), name), nullptr);
        const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return found;
    };
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(own.get())).data->root;
    xcb_get_property_reply_t* check = xcb_get_property_reply(
        own.get(), xcb_get_property(own.get(), 0, root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const bool windowManagerRuns = check != nullptr && xcb_get_property_value_length(check) > 0;
    std::free(check);
    bool answered = true;
    if (windowManagerRuns) {
        // Asked of a window it does not manage (an unmapped one of our own), it answers at once.
        const xcb_window_t asking = xcb_generate_id(own.get());
        const std::uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(own.get(), XCB_COPY_FROM_PARENT, asking, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &propertyChanges);
        const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = asking;
        request.type = atom("_NET_REQUEST_FRAME_EXTENTS");
        xcb_send_event(own.get(), 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(own.get());
        answered = QTest::qWaitFor([&] {
            bool seen = false;
            while (xcb_generic_event_t* event = xcb_poll_for_event(own.get())) {
                if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                    const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                    seen = seen || (changed->window == asking && changed->atom == extents);
                }
                std::free(event);
            }
            return seen;
        });
    }
    // Every answer sent before is now on its way to Qt, ahead of our notice.
    return takeEventsSentSoFar(qt) && answered;
}

// Makes `window` the active window and waits until it is. Without a window manager (Xvfb)
// nothing becomes active by itself, so no widget would have the keyboard focus; with one, the
// window is first placed, and the focus it gives is let settle before the keys come.
inline bool makeActive(QWidget& window) {
    if (!waitForWindowManager()) return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window) && waitForWindowManager() && QTest::qWaitForWindowActive(&window);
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
        // The tests' keys and boxes come once the window is up, as a user's do. A constructor
        // cannot return at a failed assertion: it is recorded, and the test body does not run.
        [] { ASSERT_TRUE(waitForWindowManager()); }();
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
