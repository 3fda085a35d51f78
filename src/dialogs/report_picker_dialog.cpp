#include "dialogs/report_picker_dialog.h"

#include "dialogs/dialog_handoff.h"
#include "dialogs/report_path_record.h"
#include "platform/application.h"
#include "records/failure.h"
#include "records/plant_units.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace dialogs {

namespace {

// The main menu's change-password entry, which the report pickers hold disabled.
void setChangePasswordEntryEnabled(platform::Application& app, bool enabled) {
    if (!app.isRegistered("DPZ")) return;
    if (platform::Control* gmm = app.window("DPZ")->findControl("gmm")) gmm->setEnabled(enabled);
}

}  // namespace

ReportPickerDialog::ReportPickerDialog(platform::Application& app, std::string name, Report report)
    : FilePickerDialog(app, std::move(name), {"打开报表", report.files}), report_(report) {}

void ReportPickerDialog::readParameters() {
    setChangePasswordEntryEnabled(app(), false);
    if (report_.warehouse == nullptr) askingUnit_ = unitNamedNow();
}

std::string_view ReportPickerDialog::unitNamedNow() {
    std::string_view unit;
    records::abandonOnFailure([&] {
        const auto current = records::RecordFile(records::currentUnitFile, records::CurrentUnitRecord::length)
                                 .read<records::CurrentUnitRecord>(1);
        unit = report_.unitWindow(current.unitId);
    });
    return unit;
}

void ReportPickerDialog::requestedAgain() {
    // A warehouse picker has one caller only.
    if (report_.warehouse != nullptr) return;
    earlierUnit_ = askingUnit_;
    // A unit window names itself in the current-unit record when it opens; openDialog then
    // names the asking window for certain (requestedBy).
    askingUnit_ = unitNamedNow();
    giveBackEarlierUnit();
}

void ReportPickerDialog::requestedBy(platform::Window& caller) {
    if (report_.warehouse != nullptr) return;
    for (const records::PlantUnit& plantUnit : records::plantUnits()) {
        const std::string_view unit = report_.unitWindow(plantUnit.unitId);
        if (!unit.empty() && unit == caller.name()) {
            askingUnit_ = unit;
            giveBackEarlierUnit();
            return;
        }
    }
}

void ReportPickerDialog::giveBackEarlierUnit() {
    if (earlierUnit_.empty() || earlierUnit_ == askingUnit_) return;
    enableWindow(app(), earlierUnit_);
    earlierUnit_ = {};
}

void ReportPickerDialog::handOn(const std::string& path) {
    // Without the stored path no viewer could show the report: the picker stays open.
    if (!records::abandonOnFailure([&] { writeReportPath(report_.resultFile, path); })) return;
    if (report_.warehouse != nullptr) openedNext_ = true;
    unload();
    showDialog(app(), report_.viewer);
}

void ReportPickerDialog::returnToCaller() {
    if (report_.warehouse != nullptr) {
        // After a choice the viewer gives the warehouse its input back when it closes.
        if (!openedNext_) enableWindow(app(), report_.warehouse);
        setChangePasswordEntryEnabled(app(), true);
        openedNext_ = false;
        return;
    }
    // The unit window gets its input back whether or not a report was opened.
    const auto unit = records::unguarded([] {
        return records::RecordFile(records::currentUnitFile, records::CurrentUnitRecord::length)
            .read<records::CurrentUnitRecord>(1);
    });
    const std::string_view named = report_.unitWindow(unit.unitId);
    enableWindow(app(), named);
    // The record may name another unit by now (a unit window opened since names itself there):
    // the window that asked is given back all the same, so that none is left disabled.
    if (askingUnit_ != named) enableWindow(app(), askingUnit_);
    askingUnit_ = earlierUnit_ = {};
}

}  // namespace dialogs
