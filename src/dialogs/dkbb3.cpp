/*
 * Finds its caller by unit id through assemblyReportCaller, and shares unitReportPathFile with the
 * machining picker dkBB2.
 */
#include "dialogs/dkbb3.h"

#include "dialogs/dialog_callers.h"
#include "dialogs/handed_path.h"
#include "dialogs/report_path_record.h"

namespace dialogs {

dkBB3::dkBB3(platform::Application& app)
    : ReportPickerDialog(app, windowName,
                         {assemblyReportFiles, unitReportPathFile, "kcpb", nullptr, assemblyReportCaller}) {}

}  // namespace dialogs
