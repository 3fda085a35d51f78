/*
 * Reads and writes the one-record files that carry the signing user and the current unit, so that
 * a dialog opened afterwards can find the unit window it serves.
 */
#include "assembly/unit_window_steps.h"

#include "access/current_unit.h"
#include "app/dpz.h"
#include "dialogs/dialog_handoff.h"
#include "records/failure.h"
#include "records/fixed_text.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace assembly {

std::string readSigningUser() {
    if (!records::fileExists(records::unitLastUserFile)) return {};
    records::RecordFile file(records::unitLastUserFile, records::LastUserRecord::length);
    return file.read<records::LastUserRecord>(1).userName.trimmed();
}

void nameCurrentUnit(std::int16_t unitId) {
    records::RecordFile file(records::currentUnitFile, records::CurrentUnitRecord::length);
    auto current = file.read<records::CurrentUnitRecord>(1);
    current.unitId = unitId;
    file.write(1, current);
    file.close();
}

void handOverAsUnit(platform::Window& window, std::int16_t unitId, std::string_view dialog) {
    // The record has to be written before the dialog is shown, because the dialog goes by it; a
    // failed write is skipped, and the dialog then opens on whatever unit the file held.
    records::skipFailingStep([&] { accounts::writeCurrentUnit(unitId, records::trimText(window.caption())); });
    dialogs::openDialog(window, dialog);
}

void giveBackUnitEntries(platform::Application& app, std::int16_t unitId) {
    accounts::enableUnitEntry(app, unitId);
    app.window<app::DPZ>().SCB->setEnabled(true);
}

}  // namespace assembly
