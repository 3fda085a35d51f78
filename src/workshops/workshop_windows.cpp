/*
 * Hands the application first to the machining workshops' own registration function, then
 * registers CJ11a and kcjb directly by their window types.
 */
#include "workshops/workshop_windows.h"

#include "workshops/cj11a.h"
#include "workshops/daily_report_viewer.h"
#include "workshops/machining_workshop_window.h"

namespace workshops {

void registerWorkshopWindows(platform::Application& application) {
    registerMachiningWorkshopWindows(application);
    application.registerWindow<CJ11a>();
    application.registerWindow<kcjb>();
}

}  // namespace workshops
