#pragma once
// A window of the toolkit: its controls, focus, menus and the load, activate, query-unload and
// unload steps. One object per window class lives for the whole run; closing a window unloads
// its controls to their design state, while the object's own members keep their values.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control.h"
#include "platform/grid.h"

namespace platform {

class Application;

enum class Background { WindowBackColour, LoginPicture, SystemColour };

enum class UnloadMode { FromCode, UserClose };

// The window's frame on the desktop: which caption-bar buttons it shows and whether the user
// may resize it. Sizable: minimise, maximise and close. FixedDialog: its design size, minimise
// and close. TitleOnly: the caption and no buttons.
enum class WindowFrame { Sizable, FixedDialog, TitleOnly };

// Where a pop-up menu stands against the mouse: its left edge or its middle there.
enum class PopupAlignment { Left, Centre };

class Window {
public:
    Window(Application& app, std::string name);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Application& app() const { return app_; }
    const std::string& name() const { return name_; }

    const std::string& caption() const { return caption_; }
    // Setting the caption of a window that is not open loads it first (its load step runs), as
    // the first reference to a window does.
    void setCaption(std::string caption);
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void move(int left, int top);
    void resize(int width, int height);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    Background background() const { return background_; }
    void setBackground(Background background);
    WindowFrame frame() const { return frame_; }
    void setFrame(WindowFrame frame);
    // The main window hosts every other window in its client area.
    bool isMainWindow() const { return mainWindow_; }

    bool loaded() const { return loaded_; }
    bool visible() const { return loaded_ && visible_; }

    // Shows the window: loads it first when needed (design state, then Form_Load), then brings
    // it forward and runs Form_Activate. A window already shown just comes forward.
    void show();
    // Loads without showing (a window referred to before it is shown).
    void load();
    // Hides a loaded window without unloading it.
    void hide();
    // Unloads: Form_QueryUnload and Form_Unload may cancel; otherwise the window leaves the
    // screen and its controls return to their design state. False when cancelled. Called again
    // from inside its own query-unload or unload step, it completes the unload there, once.
    // When the front window leaves, the window that comes to the front runs its activate step.
    bool unload(UnloadMode mode = UnloadMode::FromCode);
    // True while the window builds its controls' design state (no events are raised then).
    bool designing() const { return designing_; }

    // Controls by name: "Text1", or "Text1(5)" for a member of a control array.
    Control* findControl(std::string_view name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    // Top-level menu entries in order (those without a parent).
    std::vector<MenuEntry*> menuBar() const;

    Control* focus() const { return focus_; }
    // Moves the focus: LostFocus of the old control, then GotFocus of the new one.
    void setFocus(Control& control);
    // When the control with the focus can no longer hold it (hidden, disabled, its tab page
    // left), the focus moves on to the next control in tab order, and its LostFocus runs now.
    void focusMayHaveGone();

    // The tab order: every control in the order of their tab index.
    const std::vector<Control*>& tabOrder() const { return tabOrder_; }
    int tabIndexOf(const Control& control) const;
    void setTabIndex(Control& control, int index);
    // Gives `controls` the tab indexes 0, 1, 2, ... in this order; the rest follow.
    void setTabOrder(const std::vector<Control*>& controls);
    // The next control after `from` in tab order that can take the focus now; null if none.
    Control* nextInTabOrder(const Control& from) const;

    // Shows the children of `menu` as a pop-up menu at the mouse; the Application notes it as
    // the open pop-up until the next input.
    void popupMenu(MenuEntry& menu, PopupAlignment alignment = PopupAlignment::Left);

    // Labels that carry the hover mark: a border while the mouse is over them.
    void setHoverLabels(std::vector<Control*> labels);
    void hoverOver(Control* control);  // null: over the window's own background

    // Enter (13) in `from` moves the focus to `to`; other keys go on to from's own KeyPress.
    void enterMovesFocus(Control& from, Control& to);
    // Enter in `from` moves the focus to the next control in tab order.
    void enterMovesFocusOn(Control& from);

    // Lets the view know the window itself has changed (caption, place, state).
    void changed();

    // Called once by the Application right after construction: builds the design state.
    void initialise();

protected:
    // Creates the controls in their design state and binds their events.
    virtual void design() = 0;
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // The control that has the keys when the window is shown after its load step; null for the
    // first one in tab order that can take them (on a tab control's page before its tabs).
    virtual Control* openingFocus() { return nullptr; }
    // Return true to cancel the unload.
    virtual bool Form_QueryUnload(UnloadMode) { return false; }
    virtual bool Form_Unload() { return false; }
    // The mouse moved over the window's own background.
    virtual void Form_MouseMove() {}
    // A mouse button went down over the window's own background.
    virtual void Form_MouseDown(MouseButton, int /*x*/, int /*y*/) {}

    void setMainWindow(bool main) { mainWindow_ = main; }

    // Adds a control in its design state; `index` >= 0 makes it a member of a control array.
    template <class C>
    C& add(std::string name, int left, int top, int width, int height, int index = -1) {
        auto control = std::make_unique<C>(*this, std::move(name), index);
        control->move(left, top, width, height);
        C& ref = *control;
        controls_.push_back(std::move(control));
        tabOrder_.push_back(&ref);
        return ref;
    }
    ListBox& addListBox(std::string name, int left, int top, int width, int height, int index = -1) {
        return add<ListBox>(std::move(name), left, top, width, height, index);
    }
    // A label and a command button with their captions, at the heights most designs give them: a
    // line of text 300 twips high, a button 450.
    Label& addLabel(std::string name, std::string caption, int left, int top, int width, int height = 300);
    CommandButton& addButton(std::string name, std::string caption, int left, int top, int width,
                             std::string toolTip = {});
    // A menu entry under `parent` (null: the menu bar). Caption "-" makes a separator.
    MenuEntry& addMenu(std::string name, std::string caption, MenuEntry* parent, int index = -1);

    friend class Application;

private:
    enum class UnloadStage { None, Querying, Unloading };
    void rebuildDesign();
    void buildDesign();
    void finishUnload();
    // The window came to the front: the view is told and Form_Activate runs; for a disabled
    // window it runs once the window is enabled, if it is still in front.
    void activateStep();

    Application& app_;
    std::string name_;
    std::string caption_;
    int left_ = 0, top_ = 0, width_ = 6000, height_ = 4500;
    bool enabled_ = true;
    bool visible_ = false;
    bool loaded_ = false;
    bool mainWindow_ = false;
    bool activatedOnce_ = false;
    bool activationWaiting_ = false;  // came to the front while disabled
    bool designing_ = false;
    bool initialised_ = false;
    UnloadStage unloadStage_ = UnloadStage::None;
    Background background_ = Background::WindowBackColour;
    WindowFrame frame_ = WindowFrame::Sizable;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> tabOrder_;
    std::vector<Control*> hoverLabels_;
    Control* focus_ = nullptr;
};

}  // namespace platform
