#include "workshops/daily_report_viewer.h"

#include "dialogs/dialog_callers.h"
#include "dialogs/dialog_handoff.h"
#include "dialogs/handed_path.h"
#include "dialogs/report_path_record.h"
#include "dialogs/window_frame.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "records/assembly_daily_report_record.h"
#include "records/failure.h"
#include "records/shell_records.h"
#include "records/workshop_daily_report_record.h"
#include "workshops/machining_grid.h"

namespace workshops {

using namespace platform;

namespace {

// Both reports hold at most 1000 lines; the viewers read no further.
constexpr int maxReportLines = records::workshopReportMaxLines;
static_assert(records::assemblyReportMaxLines == maxReportLines);

DailyReportViewer::Report machiningReport() {
    using Line = records::WorkshopDailyReportRecord;
    return {" 生产日报表",
            Line::length,
            machiningGridColumns(),
            [](const records::Bytes& bytes) { return records::decodeRecord<Line>(bytes).unitId; },
            [](const records::Bytes& bytes) { return records::decodeRecord<Line>(bytes).reportDate.value(); },
            [](const records::Bytes& bytes, int position) {
                return machiningRowCells(records::decodeRecord<Line>(bytes), position);
            },
            dialogs::machiningReportCaller,
            dialogs::machiningReportFiles};
}

// Record 1 of cjcm.DAT, read without creating the file; one there but unreadable throws.
records::CurrentUnitRecord readCurrentUnitRecord() {
    return records::readIfPresent<records::CurrentUnitRecord>(records::currentUnitFile, 1);
}

}  // namespace

DailyReportViewer::DailyReportViewer(Application& app, std::string name, Report report)
    : Window(app, std::move(name)), report_(std::move(report)) {}

kcjb::kcjb(Application& app) : DailyReportViewer(app, windowName, machiningReport()) {}

void DailyReportViewer::design() {
    setCaption(std::string("  ") + report_.captionWord);
    dialogs::setInnerArea(*this, 11685, 7080);
    setBackground(Background::WindowBackColour);
    bg1 = &add<Grid>("bg1", 0, 45, 11670, 6990);
    bg1->setFont(9);
}

void DailyReportViewer::Form_Load() {
    placeAtFixedPosition(*this);
    unitId_ = 0;
    unitName_.clear();
    reportPath_.clear();
    linesShown_ = 0;
    bool read = warnOnFailure(app(), [this] {
        const auto unit = readCurrentUnitRecord();
        unitId_ = unit.unitId;
        unitName_ = unit.unitName.trimmed();
    });
    setCaption("  " + unitName_ + report_.captionWord);
    read = read && warnOnFailure(app(), [this] {
               reportPath_ =
                   records::readIfPresent<dialogs::ReportPathRecord>(dialogs::unitReportPathFile, 1).path.trimmed();
           });
    gc1();
    if (!read) {
        unload();
        return;
    }
    gc2();
}

void DailyReportViewer::gc1() {
    setUpGrid(*bg1, report_.columns);
    showFirstCell(*bg1);
}

void DailyReportViewer::gc2() {
    if (!dialogs::handedPath(app(), reportPath_, report_.handed)) {
        unload();
        return;
    }
    // Read only: a report that is missing stays missing and reads as empty; one that is there but
    // cannot be read is said naming it.
    records::Bytes first;
    std::vector<records::Bytes> lines;
    const bool read = warnOnFailure(app(), [&] {
        if (reportPath_.empty() || records::fileAbsent(reportPath_)) return;
        records::RecordFile file(reportPath_, report_.recordLength);
        first = file.readBytes(1);
        if (report_.unitOf(first) != unitId_) return;
        // The lines up to the first whose number is below 1; no report holds more than 1000.
        const records::Bytes all = file.readRecords(1, maxReportLines);
        for (std::size_t at = 0; at + report_.recordLength <= all.size(); at += report_.recordLength) {
            if (static_cast<std::int16_t>(all[at] | (all[at + 1] << 8)) < 1) break;
            lines.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(at),
                               all.begin() + static_cast<std::ptrdiff_t>(at + report_.recordLength));
        }
    });
    if (!read) {
        unload();
        return;
    }
    if (first.empty() || report_.unitOf(first) != unitId_) {
        showMessage(app(), MessageKind::Notice, foreignReportText);
        unload();
        return;
    }
    for (const records::Bytes& line : lines) {
        ++linesShown_;
        setCaption(report_.dateOf(line) + " # " + unitName_ + report_.captionWord);
        const auto cells = report_.cellsOf(line, linesShown_);
        for (std::size_t col = 0; col < cells.size(); ++col)
            bg1->setTextMatrix(linesShown_, static_cast<int>(col), cells[col]);
    }
}

bool DailyReportViewer::Form_QueryUnload(UnloadMode) {
    // Only the unit named now gets its input back: the unit that opened the viewer got it from the
    // picker, and may since have handed it to a dialog that is still open.
    std::int16_t now = 0;
    records::skipFailingStep([&] { now = readCurrentUnitRecord().unitId; });
    dialogs::enableWindow(app(), report_.unitWindow(now));
    return false;
}

}  // namespace workshops
