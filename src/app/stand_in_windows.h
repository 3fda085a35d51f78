#pragma once
// Windows that the logins and menus open whose own screens are not built yet: each shows its
// caption at its place, offers the buttons and menu entries through which it reaches the shared
// windows, and gives back what it was opened with when it closes. A window already made known
// by its own module is left alone.
#include "platform/application.h"

namespace app {

// Call after every built window has been registered.
void registerStandInWindows(platform::Application& application);

}  // namespace app
