/*
 * Creates the controls the unit windows share, at fixed places, and keeps pointers to them in the
 * members. These are null until designListFrame has run, so a derived window calls it before
 * passing them on, then adds its own controls with the same helpers.
 */
#include "workshops/station_window.h"

#include "dialogs/window_frame.h"

namespace workshops {

using namespace platform;

void StationWindow::designListFrame(const char* title) {
    dialogs::setInnerArea(*this, 11685, 7215);
    setBackground(Background::WindowBackColour);
    Label3 = label("Label3", title, 405, 45, 1230, 240);
    Label2 = label("Label2", "计划代号：", 2070, 45, 1050, 240);
    Label1 = label("Label1", "", 3015, 45, 3300, 285);
    // The grid ends at 315 + 6090 = 6405, just above the labels at 6480 and 6525.
    bg1 = &add<Grid>("bg1", 0, 315, 11670, 6090);
    bg1->setFont(7);
    Label7 = label("Label7", "", 180, 6480, 2940, 240);
    Label8 = label("Label8", "", 3195, 6525, 2355, 285);
}

Label* StationWindow::label(const char* name, const char* caption, int left, int top, int width, int height) {
    auto& made = add<Label>(name, left, top, width, height);
    made.setCaption(caption);
    return &made;
}

CommandButton* StationWindow::button(const char* name, const char* caption, int left, int top, int width, int height) {
    auto& made = add<CommandButton>(name, left, top, width, height);
    made.setCaption(caption);
    return &made;
}

}  // namespace workshops
