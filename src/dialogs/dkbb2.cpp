#include "dialogs/dkbb2.h"

#include "dialogs/dialog_handoff.h"

namespace dialogs {

dkBB2::dkBB2(platform::Application& app)
    : ReportPickerDialog(app, windowName,
                         {machiningReportFiles, unitReportPathFile, "kcjb", nullptr, machiningReportCaller}) {}

}  // namespace dialogs
