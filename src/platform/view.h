#pragma once
// What a view of the toolkit is told. The desktop view implements it; headless runs have none.
#include "platform/window.h"

namespace platform {

class ViewListener {
public:
    virtual ~ViewListener() = default;
    virtual void windowShown(Window& window) = 0;       // loaded and made visible
    virtual void windowHidden(Window& window) = 0;      // hidden or unloaded: drop its widgets
    virtual void windowChanged(Window& window) = 0;     // caption, place, size, enabled, background
    virtual void windowActivated(Window& window) = 0;   // brought forward
    virtual void controlChanged(Control& control) = 0;  // any property or content of one control
    virtual void focusChanged(Window& window, Control* control) = 0;
    // Shows the pop-up and returns once an entry was chosen (through the dispatcher) or the
    // pop-up was dismissed.
    virtual void popupMenu(Window& window, MenuEntry& menu, PopupAlignment alignment) = 0;
};

}  // namespace platform
