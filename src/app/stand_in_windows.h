#pragma once
// Windows the menu opens whose own screens are not built yet: each shows its caption and
// place, and gives back the menu entries it was opened with when it closes.
#include "platform/application.h"

namespace app {

void registerStandInWindows(platform::Application& application);

}  // namespace app
