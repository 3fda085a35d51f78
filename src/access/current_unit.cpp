/*
 * Passes the chosen unit between windows through a one-record file and turns its id into a
 * main-menu entry to enable. Reading also looks up the unit's account data, so callers test one
 * pointer to learn whether the unit is usable.
 */
#include "access/current_unit.h"

#include "platform/conventions.h"
#include "platform/main_menu.h"
#include "records/failure.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace accounts {

CurrentUnit readCurrentUnit(platform::Application& app) {
    CurrentUnit unit;
    platform::warnOnFailure(app, [&] {
        records::RecordFile file(records::currentUnitFile, records::CurrentUnitRecord::length);
        const auto record = file.read<records::CurrentUnitRecord>(1);
        // Assigned in one go after the read, so a failed read returns the defaults: id 0, empty
        // name, null account.
        unit = CurrentUnit{record.unitId, record.unitName.trimmed(), records::findPlantUnit(record.unitId)};
    });
    return unit;
}

void writeCurrentUnit(std::int16_t unitId, const std::string& unitName) {
    records::RecordFile file(records::currentUnitFile, records::CurrentUnitRecord::length);
    records::CurrentUnitRecord record;
    record.unitId = unitId;
    record.unitName = unitName;
    file.write(1, record);
    file.close();
}

void enableUnitEntry(platform::Application& app, int unitId) {
    app.mainMenu().enableUnitEntry(static_cast<std::int16_t>(unitId));
}

void giveBackChosenUnitEntry(platform::Application& app) {
    // The menu's own choice is used because the file led to no account.
    const std::int16_t chosen = app.mainMenu().unitId();
    if (const records::PlantUnit* unit = records::findPlantUnit(chosen)) {
        const platform::Window* window = app.window(unit->windowName);
        if (window != nullptr && window->loaded()) return;
    }
    enableUnitEntry(app, chosen);
}

}  // namespace accounts
