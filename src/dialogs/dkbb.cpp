/*
 * Sets up the shared picker with a fixed caller, sjsr, so the caller lookup stays null.
 */
#include "dialogs/dkbb.h"

#include "dialogs/handed_path.h"
#include "dialogs/report_path_record.h"

namespace dialogs {

dkBB::dkBB(platform::Application& app)
    : ReportPickerDialog(app, windowName, {partsReportFiles, warehouseReportPathFile, "sjsra", "sjsr", nullptr}) {}

}  // namespace dialogs
