#include "assembly/assembly_station.h"

#include <cmath>

#include "assembly/assembly_daily_report.h"
#include "assembly/assembly_report_grid.h"
#include "assembly/plan_work_in_process.h"
#include "bookings/report_line_booking.h"
#include "planning/listed_records.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/typed_input.h"
#include "records/assembly_assignment_record.h"
#include "records/assembly_order_record.h"
#include "records/data_path.h"
#include "records/fixed_text.h"
#include "records/plant_units.h"
#include "records/plan_line_record.h"
#include "records/values.h"
#include "workshops/unit_window.h"
#include "workshops/workshop_daily_report.h"

namespace assembly {

using namespace platform;

namespace {

// The positive line or order number at the start of a grid cell; 0 for a header or empty row.
int rowNumber(const std::string& cell) {
    const double number = records::parseNumber(cell);
    return number >= 1 && number <= 32767 ? static_cast<int>(std::lround(number)) : 0;
}

}  // namespace

bookings::BookingJournal assemblyBookingJournal(std::string_view windowName) {
    using Line = records::AssemblyDailyReportRecord;
    // Every workshop's report lies in the one folder: its journal writes only lines of its own
    // unit, over a free slot or one of its own lines. A line cut short at the file's end is no
    // line in use, and an unknown window owns none.
    const records::PlantUnit* unit = records::findPlantUnitOfWindow(windowName);
    const int unitId = unit ? unit->unitId : -1;
    const auto ownLines = [unitId](const records::Bytes& oldBytes, const records::Bytes& newBytes) {
        if (records::decodeRecord<Line>(newBytes).unitId != unitId) return false;
        if (oldBytes.size() < Line::length) return true;
        const Line old = records::decodeRecord<Line>(oldBytes);
        return old.lineNo < 1 || old.unitId == unitId;
    };
    return bookings::bookingJournal(
        windowName, {records::unitFile<Line>({records::reportFolder}, "*.ZPB", true, ownLines),
                     records::unitFile<records::PlanLineRecord>({records::planFolder}, "*.ddj", false)});
}

void AssemblyStation::bind(const AssemblyControls& controls) {
    c_ = controls;
    c_.orders->Click = [this] { bg2_Click(); };
    c_.report->Click = [this] { bg1_Click(); };
    c_.write->Click = [this] { Command1_Click(); };
    c_.write->setCaption("写入");
    setEntryEnabled(false);
}

void AssemblyStation::reset() {
    unitName_.clear();
    planName_.clear();
    pickedModel_.clear();
    pickedOrder_.reset();
    overwriteTarget_ = 0;
}

void AssemblyStation::setEntryEnabled(bool enabled) {
    for (Control* box : {static_cast<Control*>(c_.completed), static_cast<Control*>(c_.inProcess),
                         static_cast<Control*>(c_.remark), static_cast<Control*>(c_.write)})
        box->setEnabled(enabled);
}

void AssemblyStation::clearBoxes() {
    for (TextBox* box : {c_.completed, c_.inProcess, c_.remark}) box->setText("");
}

void AssemblyStation::gc1() { setUpGrid(*c_.report, assemblyReportColumns()); }

void AssemblyStation::setUpOrderGrid() {
    setUpGrid(*c_.orders, {{600, " 序号"}, {2200, "        型号规格"}, {800, " 计划数"}, {800, ""}});
}

void AssemblyStation::showEmptyLists() {
    gc1();
    setUpOrderGrid();
    c_.planLabel->setCaption("");
    planName_.clear();
}

void AssemblyStation::gc2() {
    setUpOrderGrid();
    const auto orders = planning::readListedRecords<records::AssemblyOrderRecord>(records::assemblyOrderFile,
                                                                                  records::maxAssemblyOrders);
    const auto slots = planning::readListedRecords<records::AssemblyAssignmentRecord>(records::assemblyAssignmentsFile,
                                                                                      records::assemblySlotLimit);
    int listed = 0;
    for (const auto& order : orders) {
        // The last order read names the plan, whether it is listed here or not.
        c_.planLabel->setCaption("计划：" +
                                 records::trimText(order.releaseDate.value() + "-" + order.planName.value()));
        planName_ = order.planName.trimmed();
        const std::string model = order.modelKey.trimmed();
        bool assigned = false;
        for (const auto& slot : slots)
            if (slot.unitId == unitId_ && slot.modelKey.trimmed() == model) {
                assigned = true;
                break;
            }
        if (!assigned || listed + 1 >= maxGridRows) continue;
        ++listed;
        // gc3: the order's row.
        c_.orders->setCell(listed, 0, std::to_string(order.lineNo));
        c_.orders->setCell(listed, 1, model);
        c_.orders->setCell(listed, 2, std::to_string(order.qty));
    }
}

std::string AssemblyStation::reportPathText() const {
    return assemblyReportPath(session_.dateKey, unitName_).value_or("");
}

void AssemblyStation::gc4() {
    const std::string path = reportPathText();
    if (path.empty()) return;
    const auto lines = readAssemblyReport(path);
    // As stored: a remark's leading blanks are part of it.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto cells = assemblyReportCells(lines[i]);
        for (std::size_t col = 0; col < cells.size(); ++col)
            c_.report->setCell(static_cast<int>(i) + 1, static_cast<int>(col), cells[col]);
    }
}

void AssemblyStation::bg2_Click() {
    clearBoxes();
    // An order pick starts a new entry: a report line picked before is no longer replaced.
    overwriteTarget_ = 0;
    const int row = c_.orders->row();
    if (rowNumber(c_.orders->cell(row, 0)) > 0) {
        setEntryEnabled(true);
        pickedModel_ = c_.orders->cell(row, 1);
        c_.modelLabel->setCaption("型号：" + records::trimText(pickedModel_));
        pickedOrder_ = PickedOrder{records::trimText(pickedModel_),
                                   records::toLong(records::parseNumber(c_.orders->cell(row, 2)))};
    } else {
        setEntryEnabled(false);
        c_.modelLabel->setCaption("");
        pickedOrder_.reset();
    }
    unitName_ = records::trimText(window_.caption());
    gc4();
}

void AssemblyStation::bg1_Click() {
    const int row = c_.report->row();
    overwriteTarget_ = rowNumber(c_.report->cell(row, 0));
    if (overwriteTarget_ > 0) {
        setEntryEnabled(true);
        pickedModel_ = c_.report->cell(row, 1);
        c_.modelLabel->setCaption("型号：" + records::trimText(pickedModel_));
        c_.completed->setText(c_.report->cell(row, 3));
        c_.inProcess->setText(c_.report->cell(row, 4));
        // The remark as typed: the blanks that fill its field are not part of it.
        c_.remark->setText(records::trimRight(c_.report->cell(row, 6)));
    } else {
        setEntryEnabled(false);
        c_.modelLabel->setCaption("");
        clearBoxes();
    }
}

void AssemblyStation::Command1_Click() {
    Application& app = window_.app();
    if (isBlankText(c_.completed->text()) && isBlankText(c_.inProcess->text()) && isBlankText(c_.remark->text())) {
        c_.write->setEnabled(false);
        return;
    }
    // Everything is read and checked before anything is written.
    TypedInputCheck check(app);
    const auto completed = check.long32(*c_.completed);
    const auto inProcess = check.long32(*c_.inProcess);
    check.storable(*c_.remark);
    if (!check.passed()) return;
    const auto reportPath = assemblyReportPath(session_.dateKey, unitName_);
    if (!reportPath) {
        showMessage(app, MessageKind::Warning, workshops::unusableUnitNameText);
        return;
    }
    const std::string userName = session_.user.forWrite();
    const auto journal = assemblyBookingJournal(window_.name());
    // Once the settle found a write left unfinished, this one stops, keeping what was typed: one
    // more press makes it from the report and plan as the user now sees them.
    switch (bookings::settleUnfinishedWrite(app, journal, bookings::Settling::AtBooking)) {
        case bookings::Settled::Refused: return;
        case bookings::Settled::Something: warnOnFailure(app, [this] { showReport(); }); return;
        case bookings::Settled::Nothing: break;
    }
    // The plan is checked first, so that the report and the plan never disagree. An empty
    // in-process box leaves the plan as it is, so it needs none.
    std::optional<std::string> planPath;
    if (inProcess) {
        planPath = existingPlanFile(planName_);
        if (!planPath) {
            showMessage(app, MessageKind::Warning, missingPlanText);
            return;
        }
    }
    using Line = records::AssemblyDailyReportRecord;
    const std::string model = records::trimText(pickedModel_);
    // The line and the plan's figure are written as one unit: both or neither. A line picked in
    // the report is written over while the report still holds it.
    bookings::bookReportLine<Line>(
        app, journal, {*reportPath, records::assemblyReportMaxLines, overwriteTarget_},
        [&](const Line* replaced) {
            bookings::BookedLine<Line> booked;
            Line& line = booked.line;
            line.reportDate = session_.dateKey;
            line.modelKey = model;
            // A replaced line keeps its planned quantity unless the order picked last is of its model.
            if (pickedOrder_ && (!replaced || pickedOrder_->model == model)) line.plannedQty = pickedOrder_->planned;
            else if (replaced) line.plannedQty = replaced->plannedQty;
            line.completedQty = completed.value_or(0);
            line.wip = inProcess.value_or(0);
            line.signature = records::makeSignature(app.now(), userName);
            line.remark = c_.remark->text();
            line.unitId = unitId_;
            if (planPath)
                if (auto planLine = planWorkInProcessChange(*planPath, model, *inProcess))
                    booked.records.push_back(std::move(*planLine));
            return booked;
        },
        [this] { showWritten(); });
}

void AssemblyStation::showWritten() {
    overwriteTarget_ = 0;
    clearBoxes();
    setEntryEnabled(false);
    showReport();
}

void AssemblyStation::showReport() {
    gc1();
    gc4();
}

}  // namespace assembly
