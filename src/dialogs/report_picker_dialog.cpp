#include "dialogs/report_picker_dialog.h"

#include "dialogs/dialog_handoff.h"
#include "platform/application.h"
#include "records/failure.h"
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
    : FilePickerDialog(app, std::move(name), {"打开报表", "MOLVA\\报表文件", report.pattern}), report_(report) {}

void ReportPickerDialog::readParameters() { setChangePasswordEntryEnabled(app(), false); }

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
    enableWindow(app(), report_.unitWindow(unit.unitId));
}

}  // namespace dialogs
