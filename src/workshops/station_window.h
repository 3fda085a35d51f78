#pragma once
// What the unit windows share on screen: labels and buttons made with their captions; and, for the
// windows of the machining workshops and of the outsourcing office, the
// title row with the plan code, the list grid across the window and the picked part's model and
// name under it, at the same places.
#include "platform/grid.h"
#include "platform/window.h"

namespace workshops {

// A unit window laid out from labels and buttons that carry their captions.
class DesignedWindow : public platform::Window {
protected:
    using Window::Window;

    platform::Label* label(const char* name, const char* caption, int left, int top, int width, int height);
    platform::CommandButton* button(const char* name, const char* caption, int left, int top, int width, int height);
};

class StationWindow : public DesignedWindow {
public:
    platform::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    platform::Grid* bg1 = nullptr;

protected:
    using DesignedWindow::DesignedWindow;

    // The client area, the background and the shared controls; `title` is Label3's caption.
    void designListFrame(const char* title);
};

}  // namespace workshops
