#pragma once
// Makes the warehouse windows known to the Application.
#include "platform/application.h"

namespace warehouse {

void registerWarehouseWindows(platform::Application& application);

}  // namespace warehouse
