/*
 * Names no fixed caller: machiningReportCaller finds the window by unit id, since more than one
 * unit may machine.
 */
#include "dialogs/dkbb2.h"

#include "dialogs/dialog_callers.h"
#include "dialogs/handed_path.h"
#include "dialogs/report_path_record.h"

namespace dialogs {

dkBB2::dkBB2(platform::Application& app)
    : ReportPickerDialog(app, windowName,
                         {machiningReportFiles, unitReportPathFile, "kcjb", nullptr, machiningReportCaller}) {}

}  // namespace dialogs
