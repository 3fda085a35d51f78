/*
 * Registers sjsr, cprk and the two report viewers by type; a further warehouse window needs its
 * own line here.
 */
#include "warehouse/warehouse_windows.h"

#include "warehouse/cprk.h"
#include "warehouse/sjsr.h"
#include "warehouse/warehouse_report_viewer.h"

namespace warehouse {

void registerWarehouseWindows(platform::Application& application) {
    application.registerWindow<sjsr>();
    application.registerWindow<cprk>();
    application.registerWindow<sjsra>();
    application.registerWindow<cpbb>();
}

}  // namespace warehouse
