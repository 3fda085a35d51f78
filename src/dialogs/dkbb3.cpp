#include "dialogs/dkbb3.h"

#include "dialogs/dialog_handoff.h"

namespace dialogs {

dkBB3::dkBB3(platform::Application& app)
    : ReportPickerDialog(app, windowName,
                         {assemblyReportFiles, unitReportPathFile, "kcpb", nullptr, assemblyReportCaller}) {}

}  // namespace dialogs
