#include "dialogs/dkbb1.h"

#include "dialogs/dialog_handoff.h"

namespace dialogs {

dkBB1::dkBB1(platform::Application& app)
    : ReportPickerDialog(app, windowName,
                         {finishedGoodsReportFiles, warehouseReportPathFile, "cpbb", "cprk", nullptr}) {}

}  // namespace dialogs
