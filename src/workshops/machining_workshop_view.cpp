#include "workshops/machining_workshop_view.h"

#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/typed_input.h"
#include "records/failure.h"
#include "records/part_record.h"
#include "records/record_file.h"
#include "records/values.h"
#include "workshops/machining_grid.h"
#include "workshops/routed_lines.h"
#include "workshops/unit_window.h"
#include "workshops/workshop_daily_report.h"

namespace workshops {

using namespace platform;

namespace {

// The five figure columns of the grid, from 安排加工 to 废品.
constexpr int firstFigureColumn = 8;
constexpr int lastFigureColumn = 12;

}  // namespace

MachiningWorkshopView::MachiningWorkshopView(Window& window, std::int16_t unitId,
                                             planning::PublishedPlanVariant variant)
    : window_(window), unitId_(unitId), variant_(variant) {}

void MachiningWorkshopView::bind(const MachiningControls& controls) {
    c_ = controls;
    for (TextBox* box : {c_.scheduled, c_.wip, c_.completed, c_.scrap, c_.defective}) box->setEnabled(false);
    c_.write->setEnabled(false);
    // Disabled at every opening, even while a report is due: the close prompt offers it.
    c_.regenerate->setEnabled(false);
    c_.grid->Click = [this] { bg1_Click(); };
    c_.write->Click = [this] { Command2_Click(); };
    c_.regenerate->Click = [this] { Command3_Click(); };
    c_.openReport->Click = [this] { Command4_Click(); };
}

void MachiningWorkshopView::openStart(OpeningSteps& steps) {
    dateKey_ = records::dateKey(app().today());
    rowCount_ = 0;
    pick_ = {};
    steps.run([this] { signingUser_.readAtOpening(); });
    steps.run([this] { nameUnitInCurrentUnit(unitId_); });
}

void MachiningWorkshopView::openList(OpeningSteps& steps) {
    steps.run([this] { c_.planCode->setCaption(planning::readPlanCode()); });
    gc1();
    steps.run([this] { gc2(); });
    // The first list shows the plan as its last publisher left it; the user sees it rebuilt.
    steps.run([this] { gc4(); });
    c_.grid->clear();
    rowCount_ = 0;
    gc1();
    steps.run([this] { gc2(); });
}

void MachiningWorkshopView::gc1() {
    setUpGrid(*c_.grid, machiningGridColumns());
    showFirstCell(*c_.grid);
}

void MachiningWorkshopView::gc2() {
    const RoutedLines routed = routedLines(unitId_);
    for (const auto& line : routed.lines) {
        // A line without a part name holds no part; the grid has rows 1 to 4999.
        if (line.name.trimmed().empty()) continue;
        if (rowCount_ >= maxGridRows - 1) break;
        ++rowCount_;
        const auto cells = machiningRowCells(reportLineOf(line), line.partNo);
        for (std::size_t col = 0; col < cells.size(); ++col)
            c_.grid->setTextMatrix(rowCount_, static_cast<int>(col), cells[col]);
    }
    // The other parts stay listed; the one whose route could not be read is said.
    routed.throwIfUnreadable();
}

void MachiningWorkshopView::gc4() {
    // Until a rebuild runs to its end, ljzjh.dat may hold figures older than the part files.
    planRebuilt_ = false;
    // Label1 shows the code that the rebuild stamped: the one cjhm.DAT holds now.
    c_.planCode->setCaption(planning::rebuildPublishedPartsPlan(variant_));
    planRebuilt_ = true;
}

void MachiningWorkshopView::relist() {
    c_.grid->clear();
    rowCount_ = 0;
    gc1();
    warnOnFailure(app(), [this] { gc2(); });
}

void MachiningWorkshopView::gc8() {
    warnOnFailure(app(), [this] { gc4(); });
    relist();
}

void MachiningWorkshopView::clearBoxes() {
    for (TextBox* box : {c_.scheduled, c_.wip, c_.completed, c_.scrap, c_.defective}) box->setText("");
}

void MachiningWorkshopView::dropPick() {
    pick_ = {};
    c_.write->setEnabled(false);
    c_.model->setCaption("");
    c_.partName->setCaption("");
    for (TextBox* box : {c_.scheduled, c_.wip, c_.completed, c_.scrap, c_.defective}) box->setEnabled(false);
}

void MachiningWorkshopView::bg1_Click() {
    clearBoxes();
    pick_ = {};
    const Grid& grid = *c_.grid;
    const int row = grid.row();
    const int col = grid.col();
    if (col >= firstFigureColumn && col <= lastFigureColumn) {
        PartPick pick = pickFromRow(grid, row);
        if (pick.partNo > 0 && isBorrowedLine(pick.model)) {
            // The figures of a borrowed part live with the lending product's part.
            dropPick();
            showMessage(app(), MessageKind::Notice, borrowedLineText);
            return;
        }
        TextBox* boxes[] = {c_.scheduled, c_.wip, c_.completed, c_.defective, c_.scrap};
        boxes[col - firstFigureColumn]->setText(grid.cell(row, col));
        pick.filledBox = boxes[col - firstFigureColumn];
        pick.filledText = pick.filledBox->text();
        c_.model->setCaption("型号：" + records::trimText(grid.cell(row, 1)));
        c_.partName->setCaption("名称：" + grid.cell(row, 2));
        pick_ = std::move(pick);
    }
    if (pick_.partNo > 0) {
        c_.write->setEnabled(true);
        for (TextBox* box : {c_.scheduled, c_.wip, c_.completed, c_.scrap, c_.defective}) box->setEnabled(true);
    } else {
        dropPick();
    }
}

void MachiningWorkshopView::Command2_Click() {
    if (pick_.partNo < 1) return;
    // Every box is read before anything is written; a figure left as the pick filled it in keeps
    // what the part record holds by then.
    TypedInputCheck check(app());
    auto whole = [&](TextBox* box) { return pick_.changed(*box) ? check.long32(*box) : std::nullopt; };
    auto single = [&](TextBox* box) { return pick_.changed(*box) ? check.single(*box) : std::nullopt; };
    const auto scheduled = whole(c_.scheduled);
    const auto wip = whole(c_.wip);
    const auto completed = whole(c_.completed);
    const auto scrap = single(c_.scrap);
    const auto defective = single(c_.defective);
    if (!check.passed()) return;
    const std::string user = signingUser_.forWrite();
    const bool written = writePickedPart(app(), pick_, [&](records::PartRecord& part) {
        if (scheduled) part.scheduledQty = *scheduled;
        if (wip) part.wip = *wip;
        if (completed) part.completedQty = *completed;
        if (scrap) part.scrapQty = *scrap;
        if (defective) part.defectiveQty = *defective;
        part.signature = records::makeSignature(app().now(), user);
    });
    if (!written) return;

    reportDue_ = 1;
    c_.regenerate->setEnabled(true);
    c_.write->setEnabled(false);
    gc8();
    clearBoxes();
    dropPick();
}

void MachiningWorkshopView::Command3_Click() {
    c_.regenerate->setEnabled(false);
    // A report that could not be made can be asked for again.
    if (!warnOnFailure(app(), [this] { gc9(); })) c_.regenerate->setEnabled(true);
}

void MachiningWorkshopView::gc9() {
    const auto path = workshopReportPath(dateKey_, window_.caption());
    if (!path) {
        showMessage(app(), MessageKind::Warning, unusableUnitNameText);
        return;
    }
    // The report is made from the published plan only once a rebuild has brought it up to date
    // with the part files; until then the report stays due.
    if (!planRebuilt_) {
        if (!warnOnFailure(app(), [this] { gc4(); })) return;
        relist();
    }
    const RoutedLines routed = routedLines(unitId_);
    // A report without the part whose route could not be read would be a wrong report: the day's
    // report stays as it was and stays due.
    routed.throwIfUnreadable();
    auto lines = workshopReportLines(routed.lines, dateKey_,
                                     records::makeSignature(app().now(), signingUser_.forWrite()), unitId_);
    // A momentarily empty published plan never destroys the day's report.
    if (lines.empty()) {
        showMessage(app(), MessageKind::Notice, noUnitPartsText);
        return;
    }
    const bool full = lines.size() > static_cast<std::size_t>(records::workshopReportMaxLines);
    if (full) lines.resize(records::workshopReportMaxLines);
    writeWorkshopReport(*path, lines);
    if (full) {
        showMessage(app(), MessageKind::Warning, reportFullText(records::workshopReportMaxLines));
        return;
    }
    reportDue_ = 0;
}

void MachiningWorkshopView::Command4_Click() { handOverAsUnit(window_, unitId_, "dkBB2"); }

void MachiningWorkshopView::queryClose(const char* prompt) {
    if (reportDue_ == 0) return;
    if (showMessage(app(), MessageKind::Confirm, prompt)) warnOnFailure(app(), [this] { gc9(); });
}

}  // namespace workshops
