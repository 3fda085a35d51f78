#pragma once
// What a view of the toolkit is told. The desktop view implements it; headless runs have none.
namespace platform {

class Window;
class Control;
class MenuEntry;

class ViewListener {
public:
    virtual ~ViewListener() = default;
    virtual void windowShown(Window& window) = 0;      // loaded and made visible
    virtual void windowHidden(Window& window) = 0;     // hidden or unloaded: drop its widgets
    virtual void windowChanged(Window& window) = 0;    // caption, place, size, enabled, background
    virtual void windowActivated(Window& window) = 0;  // brought forward
    virtual void controlChanged(Control& control) = 0; // any property or content of one control
    virtual void focusChanged(Window& window, Control* control) = 0;
    virtual void popupMenu(Window& window, MenuEntry& menu) = 0;
};

}  // namespace platform
