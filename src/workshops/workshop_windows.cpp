#include "workshops/workshop_windows.h"

#include "workshops/daily_report_viewer.h"

namespace workshops {

void registerWorkshopWindows(platform::Application& application) {
    application.registerWindow<kcjb>();
    application.registerWindow<kcpb>();
}

}  // namespace workshops
