#pragma once
// Makes the windows of the machining workshops, the outsourcing office and the machining report
// viewer kcjb known to the Application.
#include "platform/application.h"

namespace workshops {

void registerWorkshopWindows(platform::Application& application);

}  // namespace workshops
