#include "warehouse/warehouse_windows.h"

#include "warehouse/cprk.h"
#include "warehouse/sjsr.h"

namespace warehouse {

void registerWarehouseWindows(platform::Application& application) {
    application.registerWindow<sjsr>();
    application.registerWindow<cprk>();
}

}  // namespace warehouse
