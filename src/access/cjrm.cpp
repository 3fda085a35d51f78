#include "access/cjrm.h"

#include "platform/application.h"
#include "records/failure.h"
#include "records/shell_records.h"

namespace accounts {

cjrm::cjrm(platform::Application& app) : AccountLoginDialog(app, windowName) {}

bool cjrm::prepareOpening() {
    unit_ = readCurrentUnit(app());
    setCaption(unit_.unitName);
    return unit_.account != nullptr;
}

const char* cjrm::accountFile() const { return unit_.account->accountFile; }

const char* cjrm::lastUserFile() const { return records::unitLastUserFile; }

void cjrm::beforeFirstUse() {
    // The password change sets up the unit named in cjcm.DAT: make sure it is this login's unit,
    // even if a unit window has written its own since.
    records::skipFailingStep([this] { writeCurrentUnit(unit_.unitId, unit_.unitName); });
}

void cjrm::showNextWindow() {
    // Setting the caption opens the unit window first when it is not open; an open one keeps its
    // state and comes forward.
    platform::Window* window = app().window(unit_.account->windowName);
    if (window == nullptr) return;
    window->load();
    window->setCaption(unit_.unitName);
    window->show();
}

void cjrm::giveBackEntries() {
    if (unit_.account != nullptr) enableUnitEntry(app(), unit_.unitId);
    else giveBackChosenUnitEntry(app());
}

}  // namespace accounts
