#pragma once
// What the windows of the machining workshops and of the outsourcing office share on screen: the
// title row with the plan code, the list grid across the window and the picked part's model and
// name under it, at the same places.
#include "platform/grid.h"
#include "platform/window.h"

namespace workshops {

class StationWindow : public platform::Window {
public:
    platform::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    platform::Grid* bg1 = nullptr;

protected:
    using Window::Window;

    // The client area, the background and the shared controls; `title` is Label3's caption.
    void designListFrame(const char* title);
    platform::Label* label(const char* name, const char* caption, int left, int top, int width, int height);
    platform::CommandButton* button(const char* name, const char* caption, int left, int top, int width, int height);
};

}  // namespace workshops
