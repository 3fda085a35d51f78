/*
 * Carries one window through its life: building its controls, loading, showing, activating, hiding
 * and unloading, with the focus and tab order kept alongside. The state flags are set before the
 * step they guard is run, because a step may call back into the same window and must find it
 * already loaded, visible or unloading. Unloading does not end the object: its controls are
 * replaced by a freshly built design, so pointers to controls hold only until the next unload. The
 * view is told of changes only while the window is visible.
 */
#include "platform/window.h"

#include <algorithm>

#include "platform/application.h"

namespace platform {

Window::Window(Application& app, std::string name) : app_(app), name_(std::move(name)) {}

Window::~Window() = default;

void Window::initialise() {
    if (controls_.empty()) buildDesign();
    initialised_ = true;
}

// The flag is reset on failure too; left set, it would stop setCaption from loading the window and
// focusMayHaveGone from doing its work.
void Window::buildDesign() {
    designing_ = true;
    try {
        design();
    } catch (...) {
        designing_ = false;
        throw;
    }
    designing_ = false;
}

void Window::changed() {
    if (ViewListener* view = app_.view(); view && visible()) view->windowChanged(*this);
}

void Window::setCaption(std::string caption) {
    // Each condition bars a load at a wrong moment. While finishUnload rebuilds the design,
    // loaded_ is already false, and a caption set by design() would otherwise reopen the closing
    // window. Loading comes before the assignment, so the caption given here wins over one set in
    // Form_Load.
    if (initialised_ && !loaded_ && !designing_ && unloadStage_ == UnloadStage::None && !app_.ended()) load();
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
    if (!enabled || !activationWaiting_) return;
    // Cleared before the test: a window enabled when it is no longer in front loses the postponed
    // step instead of running it later.
    activationWaiting_ = false;
    if (visible() && app_.activeWindow() == this && !app_.ended()) Form_Activate();
}

void Window::setBackground(Background background) {
    background_ = background;
    changed();
}

void Window::setFrame(WindowFrame frame) {
    frame_ = frame;
    changed();
}

void Window::load() {
    if (loaded_) return;
    // Set before Form_Load, so that a caption set or a show() inside that step does not load
    // again.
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
        // A focus already chosen, for instance by Form_Load, is kept. The focus is assigned
        // directly here, so this code raises no GotFocus.
        if (Control* chosen = openingFocus(); focus_ == nullptr && chosen != nullptr && chosen->canTakeFocus() &&
                                              chosen->effectivelyVisible() && chosen->effectivelyEnabled())
            focus_ = chosen;
        if (focus_ == nullptr) {
            // The first control in tab order that can take the focus, the tabs of a tab control
            // only when nothing else can: a window with pages opens with the keys on its page,
            // where what is typed at once belongs.
            for (Control* control : tabOrder_) {
                if (!control->canTakeFocus() || !control->effectivelyVisible() || !control->effectivelyEnabled())
                    continue;
                // With the order tab control, text box, the tab control is taken first and then
                // replaced by the text box; with a tab control alone, it stays.
                if (focus_ == nullptr) focus_ = control;
                if (control->kind() != ControlKind::TabControl) {
                    focus_ = control;
                    break;
                }
            }
        }
        app_.windowShown(*this);
    }
    // A window already active is not activated again, except on its first showing since loading:
    // finishUnload clears activatedOnce_.
    if (app_.activeWindow() != this || !activatedOnce_) activateStep();
}

void Window::activateStep() {
    activatedOnce_ = true;
    app_.windowActivated(*this);
    // A disabled window cannot become active (its caller's dialog closed before enabling it):
    // its step would find every control refusing the focus.
    activationWaiting_ = !enabled_;
    if (!activationWaiting_) Form_Activate();
}

void Window::hide() {
    if (!visible_) return;
    visible_ = false;
    const bool wasFront = app_.windowHidden(*this);
    if (wasFront) app_.activateFront();
}

// True means the window is unloaded, also when it was not loaded to begin with. The stage tells a
// nested call where it stands: made from the query step, it skips the question and goes straight
// to Form_Unload; made from Form_Unload, it finishes at once.
bool Window::unload(UnloadMode mode) {
    if (!loaded_) return true;
    if (unloadStage_ == UnloadStage::Unloading) {
        // From inside its own unload step: the window goes now, and the step is not run again.
        finishUnload();
        return true;
    }
    if (unloadStage_ == UnloadStage::None) {
        unloadStage_ = UnloadStage::Querying;
        bool cancelled = false;
        try {
            cancelled = Form_QueryUnload(mode);
        } catch (...) {
            // A failure inside the step leaves the window open, to be asked again at the next close.
            if (unloadStage_ == UnloadStage::Querying) unloadStage_ = UnloadStage::None;
            throw;
        }
        if (!loaded_) return true;                                // the query-unload step unloaded it itself
        // A cancelled inner call has put the stage back to None, which is how the outer call
        // learns of it.
        if (unloadStage_ != UnloadStage::Querying) return false;  // an inner unload was cancelled
        if (cancelled) {
            unloadStage_ = UnloadStage::None;
            return false;
        }
    }
    // After the query-unload step, or from inside it: the unload step runs once.
    unloadStage_ = UnloadStage::Unloading;
    bool cancelled = false;
    try {
        cancelled = Form_Unload();
    } catch (...) {
        if (unloadStage_ == UnloadStage::Unloading) unloadStage_ = UnloadStage::None;
        throw;
    }
    // Tested before the cancel result: once a nested call has finished the unload, a cancel
    // returned by Form_Unload has no effect.
    if (!loaded_) return true;  // the unload step unloaded it itself
    if (cancelled) {
        unloadStage_ = UnloadStage::None;
        return false;
    }
    finishUnload();
    return true;
}

// The order matters. loaded_ falls first, so the rebuild sends nothing to the view; the stage is
// reset only after the rebuild, to keep setCaption from loading. Another window is activated last,
// when this one is completely back in its design state.
void Window::finishUnload() {
    bool wasFront = false;
    if (visible_) {
        visible_ = false;
        wasFront = app_.windowHidden(*this);
    }
    loaded_ = false;
    activatedOnce_ = false;
    activationWaiting_ = false;
    // Being disabled is a state of the open window, not of its design: it opens enabled again.
    enabled_ = true;
    rebuildDesign();
    unloadStage_ = UnloadStage::None;
    if (wasFront) app_.activateFront();
}

void Window::rebuildDesign() {
    // The plain pointers go before the controls they point to. The controls are handed to the
    // application rather than destroyed here, since an unload may be running inside an event of
    // one of them.
    focus_ = nullptr;
    hoverLabels_.clear();
    tabOrder_.clear();
    app_.retire(std::move(controls_));
    controls_.clear();
    buildDesign();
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
    // Changed before the events run, so LostFocus sees the new focus and may redirect it. Going
    // from A to B, if A's LostFocus sends the focus to C, the inner call raises B's LostFocus and
    // C's GotFocus, and B's GotFocus is skipped.
    focus_ = &control;
    if (ViewListener* view = app_.view(); view && visible()) view->focusChanged(*this, focus_);
    if (old != nullptr) fireEvent(old->LostFocus);
    // The lost-focus step may have sent the focus elsewhere.
    if (focus_ == &control) fireEvent(control.GotFocus);
}

void Window::focusMayHaveGone() {
    if (focus_ == nullptr || designing_ || !loaded_) return;
    if (focus_->effectivelyVisible() && focus_->effectivelyEnabled()) return;
    Control* old = focus_;
    // The candidate has already passed the tests setFocus makes, so the move is not refused.
    if (Control* next = nextInTabOrder(*old)) {
        setFocus(*next);
        return;
    }
    focus_ = nullptr;
    if (ViewListener* view = app_.view(); view && visible()) view->focusChanged(*this, nullptr);
    fireEvent(old->LostFocus);
}

int Window::tabIndexOf(const Control& control) const {
    const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
    return found == tabOrder_.end() ? -1 : static_cast<int>(found - tabOrder_.begin());
}

void Window::setTabIndex(Control& control, int index) {
    const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
    if (found == tabOrder_.end()) return;
    tabOrder_.erase(found);
    // Clamped after the removal, so the index counts among the remaining controls. With A, B, C,
    // giving A index 2 yields B, C, A; index 9 gives the same, and a negative one puts it first.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(tabOrder_.size())));
    tabOrder_.insert(tabOrder_.begin() + static_cast<std::ptrdiff_t>(at), &control);
}

void Window::setTabOrder(const std::vector<Control*>& controls) {
    // Ascending order is needed: each insertion leaves the positions already filled before it
    // untouched.
    for (std::size_t i = 0; i < controls.size(); ++i) setTabIndex(*controls[i], static_cast<int>(i));
}

Control* Window::nextInTabOrder(const Control& from) const {
    const int start = tabIndexOf(from);
    const int count = static_cast<int>(tabOrder_.size());
    for (int step = 1; step < count; ++step) {
        // Wraps round the end: with 4 controls and start 3, step 1 gives (3 + 1 + 4) % 4 = 0. The
        // loop stops before coming back to the start.
        Control* candidate = tabOrder_[static_cast<std::size_t>((start + step + count) % count)];
        if (candidate->canTakeFocus() && candidate->effectivelyVisible() && candidate->effectivelyEnabled())
            return candidate;
    }
    return nullptr;
}

void Window::popupMenu(MenuEntry& menu, PopupAlignment alignment) {
    // Noted before the view is asked, as the choice is made while the view's call is still
    // running. Without a visible view the note stays.
    app_.popupOpened(&menu);
    if (ViewListener* view = app_.view(); view && visible()) {
        view->popupMenu(*this, menu, alignment);
        // The desktop menu has been answered or dismissed by now.
        app_.popupOpened(nullptr);
    }
}

void Window::setHoverLabels(std::vector<Control*> labels) { hoverLabels_ = std::move(labels); }

// A border is removed only over the background; moving straight to another control leaves the
// existing borders.
void Window::hoverOver(Control* control) {
    for (Control* label : hoverLabels_) {
        if (control == nullptr) label->setBorder(false);
        else if (label == control) label->setBorder(true);
    }
}

void Window::enterMovesFocusOn(Control& from) {
    auto previous = from.KeyPress;
    Control* source = &from;
    // The earlier handler is copied into the new one, so handlers chain. The next control is
    // looked up at each key press and thus follows changes in tab order, visibility and enabling.
    // Zeroing the key swallows Enter.
    from.KeyPress = [this, previous, source](int& key) {
        if (key == 13) {
            key = 0;
            if (Control* next = nextInTabOrder(*source)) next->setFocus();
            return;
        }
        if (previous) previous(key);
    };
}

void Window::enterMovesFocus(Control& from, Control& to) {
    auto previous = from.KeyPress;
    // A fixed target, held as a plain pointer: both controls must belong to the same built design.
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

Label& Window::addLabel(std::string name, std::string caption, int left, int top, int width, int height) {
    auto& label = add<Label>(std::move(name), left, top, width, height);
    label.setCaption(std::move(caption));
    return label;
}

CommandButton& Window::addButton(std::string name, std::string caption, int left, int top, int width,
                                 std::string toolTip) {
    auto& button = add<CommandButton>(std::move(name), left, top, width, 450);
    button.setCaption(std::move(caption));
    if (!toolTip.empty()) button.setToolTip(std::move(toolTip));
    return button;
}

MenuEntry& Window::addMenu(std::string name, std::string caption, MenuEntry* parent, int index) {
    // Menu entries have no place or size of their own, but add() still gives them a position in
    // the tab order.
    auto& entry = add<MenuEntry>(std::move(name), 0, 0, 0, 0, index);
    entry.setCaption(std::move(caption));
    if (parent != nullptr) parent->addChild(entry);
    return entry;
}

}  // namespace platform
