/*
 * Registers seven window types with the application passed in, one template call each; the type is
 * all a call hands over, and the order carries no data between them.
 */
#include "access/access_windows.h"

#include "access/amm.h"
#include "access/bcpmm1.h"
#include "access/bcprm1.h"
#include "access/cjrgm.h"
#include "access/cjrm.h"
#include "access/dk.h"
#include "access/dzks.h"

namespace accounts {

void registerAccessWindows(platform::Application& application) {
    application.registerWindow<DZKS>();
    application.registerWindow<AMM>();
    application.registerWindow<BCPRM1>();
    application.registerWindow<cjrm>();
    application.registerWindow<dk>();
    application.registerWindow<BCPMM1>();
    application.registerWindow<cjrgm>();
}

}  // namespace accounts
