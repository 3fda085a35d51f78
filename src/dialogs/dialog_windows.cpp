/*
 * Makes the seven dialog classes known to the Application; this has to run before one is opened by
 * name, because showDialog passes over a name that is not registered.
 */
#include "dialogs/dialog_windows.h"

#include "dialogs/dkbb.h"
#include "dialogs/dkbb1.h"
#include "dialogs/dkbb2.h"
#include "dialogs/dkbb3.h"
#include "dialogs/dkjh.h"
#include "dialogs/dkwj.h"
#include "dialogs/kwj.h"

namespace dialogs {

void registerDialogWindows(platform::Application& application) {
    application.registerWindow<dkjh>();
    application.registerWindow<dkwj>();
    application.registerWindow<dkBB>();
    application.registerWindow<dkBB1>();
    application.registerWindow<dkBB2>();
    application.registerWindow<dkBB3>();
    application.registerWindow<kwj>();
}

}  // namespace dialogs
