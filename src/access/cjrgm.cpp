/*
 * Ties the shared password change to one unit: prepareOpening reads it into unit_, and the account
 * file, the menu entry and the window enabled again are all taken from there.
 */
#include "access/cjrgm.h"

#include "platform/application.h"
#include "records/ma.h"
#include "records/failure.h"

namespace accounts {

cjrgm::cjrgm(platform::Application& app) : AccountPasswordChangeDialog(app, windowName) {}

bool cjrgm::prepareOpening() {
    unit_ = readCurrentUnit(app());
    return unit_.account != nullptr;
}

// Needs a non-null account, which holds once prepareOpening has returned true.
const char* cjrgm::accountFile() const { return unit_.account->accountFile; }

void cjrgm::afterFirstUseFound() { records::MA::createRouteDirectory(); }

void cjrgm::giveBackAfterFirstUse() { enableUnitEntry(app(), unit_.unitId); }

void cjrgm::giveBackAfterChange() {
    if (unit_.account == nullptr) {
        giveBackChosenUnitEntry(app());
        return;
    }
    // Only an open unit window is enabled again; none is opened without a login.
    if (platform::Window* window = app().window(unit_.account->windowName); window && window->loaded())
        window->setEnabled(true);
}

}  // namespace accounts
