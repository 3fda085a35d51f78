/*
 * Fills in the administrators' part of the shared login: its files, the window that follows and
 * the main-menu entries given back.
 */
#include "access/bcprm1.h"

#include "platform/application.h"
#include "platform/main_menu.h"
#include "records/ma.h"
#include "records/shell_records.h"

namespace accounts {

BCPRM1::BCPRM1(platform::Application& app) : AccountLoginDialog(app, windowName) {}

void BCPRM1::design() {
    AccountLoginDialog::design();
    setCaption("建立数据库登录");
}

// Never refuses the opening, as there is no unit to look up first.
bool BCPRM1::prepareOpening() {
    records::MA::createDataDirectories();
    return true;
}

const char* BCPRM1::accountFile() const { return administratorAccountFile; }

const char* BCPRM1::lastUserFile() const { return records::administratorLastUserFile; }

void BCPRM1::showNextWindow() { app().window("dk")->show(); }

void BCPRM1::giveBackEntries() { app().mainMenu().setDepartmentGroupEnabled(true); }

}  // namespace accounts
