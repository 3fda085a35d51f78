#pragma once
// Makes the windows of the machining workshops, the outsourcing office and the unit report
// viewers known to the Application.
#include "platform/application.h"

namespace workshops {

void registerWorkshopWindows(platform::Application& application);

}  // namespace workshops
