/*
 * Like dkBB it has a fixed caller, here cprk, and it shares warehouseReportPathFile with that
 * picker.
 */
#include "dialogs/dkbb1.h"

#include "dialogs/handed_path.h"
#include "dialogs/report_path_record.h"

namespace dialogs {

dkBB1::dkBB1(platform::Application& app)
    : ReportPickerDialog(app, windowName,
                         {finishedGoodsReportFiles, warehouseReportPathFile, "cpbb", "cprk", nullptr}) {}

}  // namespace dialogs
