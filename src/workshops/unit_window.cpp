/*
 * Ties a unit window to what all of them share: the current-unit record and the main menu. That
 * record holds one unit at a time, so it is written again right before a dialog opens.
 */
#include "workshops/unit_window.h"

#include "access/current_unit.h"
#include "dialogs/dialog_handoff.h"
#include "platform/main_menu.h"
#include "records/failure.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace workshops {

void nameUnitInCurrentUnit(std::int16_t unitId) {
    records::RecordFile file(records::currentUnitFile, records::CurrentUnitRecord::length);
    // The record is written back whole, so it is read first to keep the fields other than the unit
    // id.
    auto current = file.read<records::CurrentUnitRecord>(1);
    current.unitId = unitId;
    file.write(1, current);
    file.close();
}

void handOverAsUnit(platform::Window& window, std::int16_t unitId, std::string_view dialog) {
    // Without the record the dialog would serve whichever unit wrote it last: nothing is opened.
    records::unguarded([&] { accounts::writeCurrentUnit(unitId, records::trimText(window.caption())); });
    dialogs::openDialog(window, dialog);
}

void giveBackUnitEntries(platform::Application& app, std::int16_t unitId) {
    accounts::enableUnitEntry(app, unitId);
    app.mainMenu().setProductionMenuEnabled(true);
}

}  // namespace workshops
