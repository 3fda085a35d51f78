#pragma once
// The unit that the unit login and the unit password change serve: record 1 of
// MOLVA\XTWJ\cjcm.DAT, and the main-menu entry that is given back for it.
#include <cstdint>
#include <string>

#include "access/account_record.h"
#include "platform/application.h"
#include "records/plant_units.h"

namespace accounts {

struct CurrentUnit {
    std::int16_t unitId = 0;
    std::string unitName;                         // blanks removed
    const records::PlantUnit* account = nullptr;  // null when the id names no unit with accounts
};

// Reads record 1 of cjcm.DAT; a file that cannot be read gives no unit and is said once (the
// Warning naming it), so a login that then closes does not close unexplained.
CurrentUnit readCurrentUnit(platform::Application& app);
// Writes record 1 of cjcm.DAT; a file failure is thrown.
void writeCurrentUnit(std::int16_t unitId, const std::string& unitName);

// Enables the main menu's entry of the unit.
void enableUnitEntry(platform::Application& app, int unitId);
// A unit login or password change that found no unit with accounts gives back the entry chosen
// last in the main menu, unless that unit's window is open and gives it back when it closes.
void giveBackChosenUnitEntry(platform::Application& app);

}  // namespace accounts
