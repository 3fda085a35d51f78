#include "platform/window.h"

#include <algorithm>

#include "platform/application.h"

namespace platform {

Window::Window(Application& app, std::string name) : app_(app), name_(std::move(name)) {}

Window::~Window() = default;

void Window::initialise() {
    if (controls_.empty()) design();
}

void Window::changed() {
    if (ViewListener* view = app_.view(); view && visible()) view->windowChanged(*this);
}

void Window::setCaption(std::string caption) {
    caption_ = std::move(caption);
    changed();
}

void Window::move(int left, int top) {
    left_ = left;
    top_ = top;
    changed();
}

void Window::resize(int width, int height) {
    width_ = width;
    height_ = height;
    changed();
}

void Window::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    changed();
}

void Window::setBackground(Background background) {
    background_ = background;
    changed();
}

void Window::load() {
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

void Window::show() {
    if (app_.ended()) return;
    if (!loaded_) {
        load();
        // The load step may have unloaded the window again, or ended the program.
        if (!loaded_ || app_.ended()) return;
    }
    if (!visible_) {
        visible_ = true;
        if (focus_ == nullptr) {
            for (const auto& control : controls_) {
                if (control->canTakeFocus() && control->effectivelyVisible() && control->effectivelyEnabled()) {
                    focus_ = control.get();
                    break;
                }
            }
        }
        app_.windowShown(*this);
    }
    if (app_.activeWindow() != this || !activatedOnce_) {
        activatedOnce_ = true;
        app_.windowActivated(*this);
        Form_Activate();
    }
}

void Window::hide() {
    if (!visible_) return;
    visible_ = false;
    app_.windowHidden(*this);
}

bool Window::unload(UnloadMode mode) {
    if (!loaded_) return true;
    if (Form_QueryUnload(mode)) return false;
    if (Form_Unload()) return false;
    if (!loaded_) return true;  // the unload step unloaded it itself
    if (visible_) {
        visible_ = false;
        app_.windowHidden(*this);
    }
    loaded_ = false;
    activatedOnce_ = false;
    rebuildDesign();
    return true;
}

void Window::rebuildDesign() {
    focus_ = nullptr;
    hoverLabels_.clear();
    app_.retire(std::move(controls_));
    controls_.clear();
    design();
}

Control* Window::findControl(std::string_view name) const {
    for (const auto& control : controls_)
        if (control->name() == name) return control.get();
    return nullptr;
}

std::vector<MenuEntry*> Window::menuBar() const {
    std::vector<MenuEntry*> entries;
    for (const auto& control : controls_) {
        if (control->kind() != ControlKind::MenuEntry) continue;
        auto* entry = static_cast<MenuEntry*>(control.get());
        if (entry->parent() == nullptr) entries.push_back(entry);
    }
    return entries;
}

void Window::setFocus(Control& control) {
    if (focus_ == &control) return;
    if (!control.canTakeFocus() || !control.effectivelyVisible() || !control.effectivelyEnabled()) return;
    Control* old = focus_;
    focus_ = &control;
    if (ViewListener* view = app_.view(); view && visible()) view->focusChanged(*this, focus_);
    if (old != nullptr && old->LostFocus) {
        auto lostFocus = old->LostFocus;
        lostFocus();
    }
    // The lost-focus step may have sent the focus elsewhere.
    if (focus_ == &control && control.GotFocus) {
        auto gotFocus = control.GotFocus;
        gotFocus();
    }
}

void Window::popupMenu(MenuEntry& menu) {
    if (ViewListener* view = app_.view(); view && visible()) view->popupMenu(*this, menu);
}

void Window::setHoverLabels(std::vector<Control*> labels) { hoverLabels_ = std::move(labels); }

void Window::hoverOver(Control* control) {
    for (Control* label : hoverLabels_) {
        if (control == nullptr) label->setBorder(false);
        else if (label == control) label->setBorder(true);
    }
}

void Window::enterMovesFocus(Control& from, Control& to) {
    auto previous = from.KeyPress;
    Control* target = &to;
    from.KeyPress = [previous, target](int& key) {
        if (key == 13) {
            key = 0;
            target->setFocus();
            return;
        }
        if (previous) previous(key);
    };
}

MenuEntry& Window::addMenu(std::string name, std::string caption, MenuEntry* parent, int index) {
    auto& entry = add<MenuEntry>(std::move(name), 0, 0, 0, 0, index);
    entry.setCaption(std::move(caption));
    if (parent != nullptr) parent->addChild(entry);
    return entry;
}

}  // namespace platform
