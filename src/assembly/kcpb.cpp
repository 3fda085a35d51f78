/*
 * Describes the assembly daily report to the shared viewer, which gets the record length, the
 * columns and functions that take unit, day and cells from a record's bytes.
 */
#include "assembly/kcpb.h"

#include "assembly/assembly_report_grid.h"
#include "dialogs/dialog_callers.h"
#include "dialogs/handed_path.h"
#include "records/assembly_daily_report_record.h"

namespace assembly {

namespace {

workshops::DailyReportViewer::Report assemblyReport() {
    using Line = records::AssemblyDailyReportRecord;
    // Unit and day come from the record itself, not from the file's name. The cell function
    // ignores its integer argument, as the first cell shows the stored lineNo.
    return {" 组装日报表",
            Line::length,
            assemblyReportColumns(),
            [](const records::Bytes& bytes) { return records::decodeRecord<Line>(bytes).unitId; },
            [](const records::Bytes& bytes) { return records::decodeRecord<Line>(bytes).reportDate.value(); },
            [](const records::Bytes& bytes, int) { return assemblyReportCells(records::decodeRecord<Line>(bytes)); },
            dialogs::assemblyReportCaller,
            dialogs::assemblyReportFiles};
}

}  // namespace

kcpb::kcpb(platform::Application& app) : DailyReportViewer(app, windowName, assemblyReport()) {}

}  // namespace assembly
