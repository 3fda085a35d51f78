#include "platform/qt/desktop_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/qt/control_view.h"
#include "platform/qt/look.h"
#include "platform/qt/menus.h"
#include "platform/qt/window_parts.h"

namespace platform {

using namespace platform::qt;

namespace {

// Labels and lines are drawn beneath the other controls, as the toolkit's lightweight controls are.
bool drawnBeneath(const Control& control) {
    return control.kind() == ControlKind::Label || control.kind() == ControlKind::Line;
}

// What one shown window has on the desktop.
struct WindowView {
    explicit WindowView(Window& window) : window(window) {}
    ~WindowView() {
        // Controls first: their widgets live inside the sub-window.
        controls.clear();
        menus.reset();
        delete subWindow.data();
    }

    Window& window;
    QPointer<ModelSubWindow> subWindow;  // null for the main window
    QPointer<ClientArea> client;
    QPointer<QMenuBar> menuBar;
    std::unique_ptr<MenuTree> menus;
    std::unordered_map<const Control*, std::unique_ptr<ControlView>> controls;
    std::unordered_set<Control*> dirty;
    bool windowDirty = false;
    bool focusDirty = false;
    std::optional<std::array<int, 4>> placedAt;  // the model's place and size last applied
};

}  // namespace

class DesktopView::Impl : public ViewContext {
public:
    Impl(DesktopView& view, Application& app) : view_(view), app_(app), mdi_(new QMdiArea(&view)) {
        mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view.setCentralWidget(mdi_);
        view.setMenuBar(new KeyboardMenuBar());
        view.menuBar()->setNativeMenuBar(false);
        // F10 enters the menu bar as Alt does.
        auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), &view);
        QObject::connect(
            menuKey, &QShortcut::activated, &view,
            [] {
                if (auto* bar = dynamic_cast<KeyboardMenuBar*>(menuBarForKeys())) bar->enterByKeyboard();
            },
            Qt::QueuedConnection);
        // Controls of the main window itself stand in a strip above the workspace.
        panelBar_ = new QToolBar(&view);
        panelBar_->setMovable(false);
        panelBar_->setFloatable(false);
        panelBar_->setContextMenuPolicy(Qt::PreventContextMenu);
        panel_ = new ClientArea();
        panelBar_->addWidget(panel_);
        view.addToolBar(Qt::TopToolBarArea, panelBar_);
        panelBar_->hide();
        // A window the user brings forward becomes the model's front window too; the model's own
        // activation comes back here and is dropped, as that window is in front already.
        QObject::connect(mdi_, &QMdiArea::subWindowActivated, &view, [this](QMdiSubWindow* sub) {
            if (sub == nullptr || refreshing_) return;
            for (auto& [window, windowView] : windows_) {
                if (windowView->subWindow != sub) continue;
                Window* target = const_cast<Window*>(window);
                windowInput(*target, [target](Application& app) { app.activate(*target); });
                return;
            }
        });
    }

    ~Impl() override {
        // Closing the sub-windows one by one activates the next; no window is brought forward
        // while the list of windows is being emptied.
        QObject::disconnect(mdi_, &QMdiArea::subWindowActivated, nullptr, nullptr);
        windows_.clear();
        retired_.clear();
        retiredMenus_.clear();
    }

    // ---- ViewContext ----
    Application& application() override { return app_; }
    bool refreshing() const override { return refreshing_; }
    void beginInput() override { ++inputDepth_; }
    void endInput(Control* changed) override {
        --inputDepth_;
        if (changed != nullptr) markDirty(*changed);
        if (inputDepth_ == 0 && (!retired_.empty() || !retiredMenus_.empty())) scheduleFlush();
    }
    QWidget* parentFor(const Control& control) override {
        WindowView* view = find(control.window());
        if (view == nullptr) return nullptr;
        if (const Control* container = control.container()) {
            auto it = view->controls.find(container);
            if (it != view->controls.end() && it->second->childArea() != nullptr) return it->second->childArea();
        }
        return view->client;
    }

    // ---- model to view ----
    void shown(Window& window) {
        if (WindowView* existing = find(window)) {
            existing->windowDirty = true;
            scheduleFlush();
            return;
        }
        auto view = std::make_unique<WindowView>(window);
        WindowView& ref = *view;
        windows_[&window] = std::move(view);
        const Refreshing guard(*this);
        if (window.isMainWindow()) buildMainWindow(ref);
        else buildSubWindow(ref);
        applyWindow(ref);
        applyFocus(ref);
    }

    void hidden(Window& window) {
        auto it = windows_.find(&window);
        if (it == windows_.end()) return;
        std::unique_ptr<WindowView> view = std::move(it->second);
        windows_.erase(it);
        if (toActivate_ == &window) toActivate_ = nullptr;
        // Its controls may be destroyed once the event that hid it has finished: nothing of the
        // window reaches the model from here on; the widgets go when no input is running.
        for (auto& [control, controlView] : view->controls) controlView->detach();
        if (view->menus) view->menus->detach();
        if (view->subWindow) {
            // The workspace brings another sub-window forward by itself; which one comes to the
            // front is the model's choice, reported separately.
            const Refreshing guard(*this);
            view->subWindow->hide();
        }
        if (window.isMainWindow()) panelBar_->hide();
        retired_.push_back(std::move(view));
        scheduleFlush();
    }

    void changed(Window& window) {
        if (WindowView* view = find(window)) {
            view->windowDirty = true;
            scheduleFlush();
        }
    }

    // Brought forward when drawn, after the window's enabling: the workspace does not activate
    // a disabled sub-window, and a dialog's caller is often enabled just after it comes forward.
    void activated(Window& window) {
        WindowView* view = find(window);
        if (view == nullptr) return;
        toActivate_ = &window;
        view->focusDirty = true;
        scheduleFlush();
    }

    void markDirty(Control& control) {
        WindowView* view = find(control.window());
        if (view == nullptr) return;
        view->dirty.insert(&control);
        scheduleFlush();
    }

    void focusMoved(Window& window) {
        if (WindowView* view = find(window)) {
            view->focusDirty = true;
            scheduleFlush();
        }
    }

    void popup(Window& window, MenuEntry& menu, PopupAlignment alignment) {
        flush();
        MenuTree tree(*this, [](MenuEntry&) {});
        QMenu root;
        tree.fill(&root, menu.children());
        QPoint at = QCursor::pos();
        if (alignment == PopupAlignment::Centre) at.rx() -= root.sizeHint().width() / 2;
        MenuEntry* picked = tree.entryOf(root.exec(at));
        if (picked != nullptr) windowInput(window, [picked](Application& app) { app.choosePopupEntry(*picked); });
    }

    // ---- view to model, for input of the window itself and its menus ----
    // `redraw` is drawn again afterwards if it is still one of the window's controls: the input
    // may have unloaded the window, and its controls with it.
    template <class Input>
    void windowInput(Window& window, Input&& input, const Control* redraw = nullptr) {
        if (refreshing_ || find(window) == nullptr) return;
        beginInput();
        input(app_);
        Control* present = nullptr;
        if (redraw != nullptr && find(window) != nullptr) {
            for (const auto& control : window.controls())
                if (control.get() == redraw) present = control.get();
        }
        endInput(present);
    }

    void closeMain(QCloseEvent& event) {
        Window* main = app_.mainWindow();
        if (main == nullptr || !main->visible() || app_.ended()) return event.accept();
        // The main window decides; closing it normally ends the program.
        event.ignore();
        beginInput();
        app_.closeWindow(*main);
        endInput(nullptr);
        if (app_.ended() || !main->visible()) event.accept();
    }

    // ---- drawing ----
    void scheduleFlush() {
        if (flushQueued_) return;
        flushQueued_ = true;
        QMetaObject::invokeMethod(
            &view_, [this] { flush(); }, Qt::QueuedConnection);
    }

    void flush() {
        flushQueued_ = false;
        if (inputDepth_ == 0) {
            retired_.clear();
            retiredMenus_.clear();
        }
        const Refreshing guard(*this);
        for (auto& [window, view] : windows_) {
            if (view->windowDirty) applyWindow(*view);
            if (!view->dirty.empty()) refreshControls(*view);
        }
        if (toActivate_ != nullptr) {
            WindowView* front = find(*toActivate_);
            toActivate_ = nullptr;
            if (front != nullptr && front->subWindow) {
                mdi_->setActiveSubWindow(front->subWindow);
                front->focusDirty = true;
            }
        }
        for (auto& [window, view] : windows_)
            if (view->focusDirty) applyFocus(*view);
    }

    WindowView* find(const Window& window) const {
        auto it = windows_.find(&window);
        return it == windows_.end() ? nullptr : it->second.get();
    }

    QMdiArea* mdi() const { return mdi_; }

private:
    struct Refreshing {
        explicit Refreshing(Impl& impl) : impl(impl), before(impl.refreshing_) { impl.refreshing_ = true; }
        ~Refreshing() { impl.refreshing_ = before; }
        Impl& impl;
        bool before;
    };

    void buildMainWindow(WindowView& view) {
        view.client = panel_;
        view.menuBar = view_.menuBar();
        view.client->mouseOverBackground = [this, &window = view.window] {
            windowInput(window, [&window](Application& app) { app.mouseMoveOverWindow(window); });
        };
        buildControls(view);
        buildMenus(view);
        // The strip is only there when the main window has controls of its own.
        int bottom = 0;
        for (const auto& [control, controlView] : view.controls)
            bottom = std::max(bottom, pixels(control->top() + control->height()));
        panel_->setMinimumHeight(bottom);
        panelBar_->setVisible(!view.controls.empty());
        view_.show();
    }

    void buildSubWindow(WindowView& view) {
        Window& window = view.window;
        auto* sub = new ModelSubWindow();
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWindowIcon(QIcon(programIcon()));
        auto* holder = new QWidget();
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        view.client = new ClientArea(holder);
        layout->addWidget(view.client, 1);
        sub->setWidget(holder);
        view.subWindow = sub;
        view.client->mouseOverBackground = [this, &window] {
            windowInput(window, [&window](Application& app) { app.mouseMoveOverWindow(window); });
        };
        view.client->mouseDownOnBackground = [this, &window](MouseButton button, int x, int y) {
            windowInput(window, [&](Application& app) { app.mouseDownOverWindow(window, button, x, y); });
        };
        sub->closeRequested = [this, &window] {
            windowInput(window, [&window](Application& app) { app.closeWindow(window); });
        };
        buildControls(view);
        buildMenus(view);
        addPageKeys(view);
        mdi_->addSubWindow(sub);
        applyFrame(*sub, window.frame());
        placeSubWindow(view);
        sub->show();
    }

    void buildControls(WindowView& view) {
        // Made in drawing order, lightweight controls first; then each is drawn, which also
        // moves it into its container, now that every container exists.
        std::vector<Control*> order;
        for (const auto& control : view.window.controls())
            if (control->kind() != ControlKind::MenuEntry && drawnBeneath(*control)) order.push_back(control.get());
        for (const auto& control : view.window.controls())
            if (control->kind() != ControlKind::MenuEntry && !drawnBeneath(*control)) order.push_back(control.get());
        for (Control* control : order) view.controls[control] = makeControlView(*this, *control, view.client);
        for (Control* control : order) view.controls[control]->refresh();
        // The Tab key follows the window's tab order.
        QWidget* previous = nullptr;
        for (Control* control : view.window.tabOrder()) {
            auto it = view.controls.find(control);
            if (it == view.controls.end() || !control->canTakeFocus()) continue;
            QWidget* target = it->second->focusTarget();
            if (target == nullptr) continue;
            if (previous != nullptr) QWidget::setTabOrder(previous, target);
            previous = target;
        }
    }

    // A window with pages turns them by the keys wherever its focus is, as paged dialogs do:
    // Ctrl+Tab and Ctrl+PgDn to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the one before.
    void addPageKeys(WindowView& view) {
        Window& window = view.window;
        const auto& controls = window.controls();
        if (std::none_of(controls.begin(), controls.end(),
                         [](const auto& control) { return control->kind() == ControlKind::TabControl; }))
            return;
        const std::pair<QKeySequence, int> keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                                     {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                                                     {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
        for (const auto& [sequence, step] : keys) {
            auto* shortcut = new QShortcut(sequence, view.subWindow->widget());
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            QObject::connect(shortcut, &QShortcut::activated, &view_, [this, &window, step] {
                windowInput(window, [&window, step](Application& app) { app.turnPage(window, step); });
            });
        }
    }

    void buildMenus(WindowView& view) {
        retireMenus(view);
        Window& window = view.window;
        if (!view.menuBar && view.subWindow && !window.menuBar().empty()) {
            // A child window's own menu bar sits above its client area, inside the sub-window.
            QWidget* holder = view.subWindow->widget();
            view.menuBar = new KeyboardMenuBar(holder);
            view.menuBar->setNativeMenuBar(false);
            holder->layout()->setMenuBar(view.menuBar);
        }
        if (!view.menuBar) return;
        view.menus = std::make_unique<MenuTree>(*this, [this, &window](MenuEntry& entry) {
            // Drawn again afterwards: Qt flips a checked entry by itself.
            windowInput(
                window, [&entry](Application& app) { app.click(entry); }, &entry);
        });
        view.menus->fill(view.menuBar, window.menuBar(), view.subWindow.data());
    }

    // Old menus may be the ones whose entry is being handled: they are hidden now and go later.
    bool retireMenus(WindowView& view) {
        if (!view.menus) return false;
        view.menus->detach();
        retiredMenus_.push_back(std::move(view.menus));
        return true;
    }

    void applyWindow(WindowView& view) {
        view.windowDirty = false;
        const Window& window = view.window;
        const std::array<int, 4> place{window.left(), window.top(), window.width(), window.height()};
        // The place is applied only when the model moved the window, so a window the user has
        // dragged stays where it was put.
        const bool moved = view.placedAt != place;
        view.placedAt = place;
        if (view.subWindow) {
            view.subWindow->setWindowTitle(toQString(window.caption()));
            view.subWindow->setEnabled(window.enabled());
            applyFrame(*view.subWindow, window.frame());
            view.client->setBackground(window.background());
            if (moved) placeSubWindow(view);
        } else {
            view_.setWindowTitle(toQString(window.caption()));
            view_.menuBar()->setEnabled(window.enabled());
            panelBar_->setEnabled(window.enabled());
            mdi_->setBackground(workspaceBrush(window.background(), mdi_->palette()));
            if (moved) {
                view_.move(pixels(window.left()), pixels(window.top()));
                view_.resize(pixels(window.width()), pixels(window.height()));
            }
        }
    }

    void placeSubWindow(WindowView& view) {
        const Window& window = view.window;
        const QSize size(pixels(window.width()), pixels(window.height()));
        if (window.frame() == WindowFrame::Sizable) {
            view.subWindow->setMinimumSize(0, 0);
            view.subWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        } else {
            view.subWindow->setFixedSize(size);
        }
        view.subWindow->setGeometry(QRect(QPoint(pixels(window.left()), pixels(window.top())), size));
    }

    // Only the caption-bar buttons the window can use.
    static void applyFrame(QMdiSubWindow& sub, WindowFrame frame) {
        Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (frame != WindowFrame::TitleOnly)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        if (frame == WindowFrame::Sizable) flags |= Qt::WindowMaximizeButtonHint;
        if (sub.windowFlags() == flags) return;
        const bool shown = sub.isVisible();
        sub.setWindowFlags(flags);  // hides it
        if (shown) sub.show();
    }

    void refreshControls(WindowView& view) {
        std::unordered_set<Control*> dirty;
        dirty.swap(view.dirty);
        // A pointer reported earlier may be gone by now; only the window's present controls count.
        std::unordered_set<const Control*> present;
        for (const auto& control : view.window.controls()) present.insert(control.get());
        bool menusChanged = false;
        for (Control* control : dirty) {
            if (!present.count(control) || control->kind() == ControlKind::MenuEntry) continue;
            if (!view.controls.count(control)) view.controls[control] = makeControlView(*this, *control, view.client);
        }
        for (Control* control : dirty) {
            if (!present.count(control)) continue;
            if (control->kind() == ControlKind::MenuEntry) {
                if (!view.menus || !view.menus->refresh(static_cast<MenuEntry&>(*control))) menusChanged = true;
                continue;
            }
            view.controls[control]->refresh();
        }
        if (menusChanged) buildMenus(view);
    }

    void applyFocus(WindowView& view) {
        view.focusDirty = false;
        // Focus in a window behind the front one would bring it forward; it is shown when the
        // window next comes to the front.
        if (view.subWindow && mdi_->activeSubWindow() != view.subWindow) return;
        QWidget* target = nullptr;
        if (const Control* focus = view.window.focus()) {
            auto it = view.controls.find(focus);
            if (it != view.controls.end()) target = it->second->focusTarget();
        }
        // A child window in front with no control to take the keys (every one disabled, as in a
        // first-use password change) takes them itself: the keys of its frame, Ctrl+W, act only
        // while the keys are inside it, and elsewhere they would reach no window at all.
        if (target == nullptr && view.subWindow && !view.subWindow->isAncestorOf(QApplication::focusWidget()))
            target = view.subWindow;
        if (target != nullptr && !target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
    }

    DesktopView& view_;
    Application& app_;
    QMdiArea* mdi_;
    QToolBar* panelBar_;
    ClientArea* panel_;
    std::unordered_map<const Window*, std::unique_ptr<WindowView>> windows_;
    std::vector<std::unique_ptr<WindowView>> retired_;
    std::vector<std::unique_ptr<MenuTree>> retiredMenus_;
    const Window* toActivate_ = nullptr;  // the model's front window, not yet brought forward
    bool refreshing_ = false;
    bool flushQueued_ = false;
    int inputDepth_ = 0;
};

DesktopView::DesktopView(Application& app) : impl_(nullptr) {
    useChineseCapableFont();
    useChineseLanguage();
    setLocale(QLocale());  // made before the language was set; its windows take it from here
    useFocusMarks();
    QApplication::setWindowIcon(QIcon(programIcon()));
    impl_ = std::make_unique<Impl>(*this, app);
}

DesktopView::~DesktopView() {
    if (impl_->application().view() == this) impl_->application().setView(nullptr);
}

void DesktopView::attach() {
    Application& app = impl_->application();
    app.setView(this);
    for (Window* window : app.shownWindows()) windowShown(*window);
    if (Window* active = app.activeWindow()) windowActivated(*active);
}

bool DesktopView::startProgram(const std::function<void()>& start) {
    attach();
    start();
    if (impl_->application().ended()) return false;
    show();
    // A window manager would give the new window the keyboard; without one nothing does.
    activateWindow();
    return true;
}

void DesktopView::refreshNow() { impl_->flush(); }

QImage DesktopView::grabPicture() {
    refreshNow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return grab().toImage();
}

QMdiArea* DesktopView::mdiArea() const { return impl_->mdi(); }

QMdiSubWindow* DesktopView::subWindowOf(const Window& window) const {
    WindowView* view = impl_->find(window);
    return view == nullptr ? nullptr : view->subWindow.data();
}

QWidget* DesktopView::widgetOf(const Control& control) const {
    WindowView* view = impl_->find(control.window());
    if (view == nullptr) return nullptr;
    auto it = view->controls.find(&control);
    return it == view->controls.end() ? nullptr : it->second->widget();
}

QAction* DesktopView::actionOf(const MenuEntry& entry) const {
    WindowView* view = impl_->find(entry.window());
    return view == nullptr || !view->menus ? nullptr : view->menus->actionOf(entry);
}

void DesktopView::windowShown(Window& window) { impl_->shown(window); }
void DesktopView::windowHidden(Window& window) { impl_->hidden(window); }
void DesktopView::windowChanged(Window& window) { impl_->changed(window); }
void DesktopView::windowActivated(Window& window) { impl_->activated(window); }
void DesktopView::controlChanged(Control& control) { impl_->markDirty(control); }
void DesktopView::focusChanged(Window& window, Control*) { impl_->focusMoved(window); }
void DesktopView::popupMenu(Window& window, MenuEntry& menu, PopupAlignment alignment) {
    impl_->popup(window, menu, alignment);
}

void DesktopView::closeEvent(QCloseEvent* event) { impl_->closeMain(*event); }

}  // namespace platform
