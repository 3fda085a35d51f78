#include "dialogs/dkbb.h"

#include "dialogs/dialog_handoff.h"

namespace dialogs {

dkBB::dkBB(platform::Application& app)
    : ReportPickerDialog(app, windowName, {partsReportFiles, warehouseReportPathFile, "sjsra", "sjsr", nullptr}) {}

}  // namespace dialogs
