/*
 * Supplies the shared password change with the administrators' account file and with what each
 * kind of close gives back.
 */
#include "access/bcpmm1.h"

#include "access/account_record.h"
#include "platform/application.h"
#include "platform/main_menu.h"

namespace accounts {

BCPMM1::BCPMM1(platform::Application& app) : AccountPasswordChangeDialog(app, windowName) {}

const char* BCPMM1::accountFile() const { return administratorAccountFile; }

void BCPMM1::giveBackAfterFirstUse() { app().mainMenu().setDatabaseEntryEnabled(true); }

void BCPMM1::giveBackAfterChange() {
    // dk unloaded itself before opening this window, so it is shown again here.
    platform::Window* menu = app().window("dk");
    menu->setEnabled(true);
    menu->show();
}

}  // namespace accounts
