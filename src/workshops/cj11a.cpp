/*
 * Lists the unit's routed parts in a grid and writes purchase, arrival date and order figures
 * typed for a clicked row into that part's record. bg1_Click fills pick_ and Command2_Click
 * compares the boxes with it, so a write needs a click first. The grid is read from the published
 * plan, not from the part record, so gc8 rebuilds the plan before it lists again. rowCount_ is the
 * last filled row and goes back to 0 with every clearing of the grid, because gc2 continues from
 * it.
 */
#include "workshops/cj11a.h"

#include <chrono>
#include <cstdio>

#include "dialogs/dialog_callers.h"
#include "dialogs/dialog_handoff_record.h"
#include "planning/published_parts_plan.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/typed_input.h"
#include "records/failure.h"
#include "records/values.h"
#include "workshops/outsourced_parts_plan_text.h"
#include "workshops/routed_lines.h"
#include "workshops/unit_window.h"

namespace workshops {

using namespace platform;

namespace {

std::string number(std::int64_t value) { return std::to_string(value); }

// The three entry columns: 计划外购, 到贷时间, 实际订购.
constexpr int purchaseColumn = 7;
// The three columns stay adjacent and in the order of Text6, Text7, Text8: bg1_Click subtracts
// purchaseColumn to find the box.
constexpr int arrivalColumn = 8;
constexpr int orderColumn = 9;

}  // namespace

void CJ11a::design() {
    designListFrame("外协表");
    Command4 = button("Command4", "速看文本", 8550, 0, 1230, 330);
    Command3 = button("Command3", "改密码", 9765, 0, 1230, 330);
    Label4 = label("Label4", "计划外购", 225, 6885, 780, 240);
    Text6 = &add<TextBox>("Text6", 1035, 6840, 915, 270);
    Label5 = label("Label5", "到贷时间", 2115, 6885, 825, 240);
    Text7 = &add<TextBox>("Text7", 2940, 6840, 1035, 270);
    Label6 = label("Label6", "实际订购", 4155, 6885, 825, 240);
    Text8 = &add<TextBox>("Text8", 4980, 6840, 915, 270);
    Command2 = button("Command2", "写入数据", 9630, 6750, 1005, 330);
    // The calendar opens above the date box.
    ca1 = &add<Calendar>("ca1", 2115, 3600, 3300, 2850);
    ca1->setVisible(false);
    // Nothing is picked yet; bg1_Click enables the boxes and the write button once a row with a
    // part is chosen.
    for (TextBox* box : {Text6, Text7, Text8}) box->setEnabled(false);
    Command2->setEnabled(false);

    bg1->Click = [this] { bg1_Click(); };
    ca1->DateClick = [this](Day picked) { ca1_DateClick(picked); };
    ca1->LostFocus = [this] { ca1->setVisible(false); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Command4->Click = [this] { Command4_Click(); };
}

void CJ11a::Form_Load() {
    placeAtFixedPosition(*this);
    ca1->setValue(app().today());
    ca1->setVisible(false);
    rowCount_ = 0;
    pick_ = {};
    OpeningSteps steps(app());
    steps.run([this] { signingUser_.readAtOpening(); });
    steps.run([this] { Label1->setCaption(planning::readPlanCode()); });
    gc1();
    steps.run([this] { gc2(); });
    // The first list shows the plan as its last publisher left it; the user sees it rebuilt.
    steps.run([this] { gc4(); });
    // Without the reset gc2 would put the rebuilt list below the rows of the first one.
    bg1->clear();
    rowCount_ = 0;
    gc1();
    steps.run([this] { gc2(); });
    steps.report();
}

void CJ11a::gc1() {
    setUpGrid(*bg1, {{600, " 序号"},
                     {2200, "       型号规格"},
                     {1600, "    零件名称"},
                     {800, " 需要数"},
                     {800, "计划生产"},
                     {800, "外购库存"},
                     {800, "   余"},
                     {800, "计划外购"},
                     {820, "到贷时间"},
                     {800, "实际订购"},
                     {3000, "        签名"}});
    showFirstCell(*bg1);
}

void CJ11a::gc2() {
    OutsourcedPartsPlanText text;
    const RoutedLines routed = routedLines(unitId, StepTest::UnitIdAndNamedStep);
    for (const auto& line : routed.lines) {
        // A line without a part name holds no part; the grid has rows 1 to 4999.
        if (line.name.trimmed().empty()) continue;
        if (rowCount_ >= maxGridRows - 1) break;
        ++rowCount_;
        // The cells follow the column order of gc1. 余 is planned less purchased stock and may be
        // negative: 100 planned with 130 in stock shows -30. The subtraction is done in 64 bits so
        // that it cannot overflow.
        const std::string cells[] = {number(line.partNo),
                                     line.modelKey.value(),
                                     line.name.trimmed(),
                                     number(line.requiredQty),
                                     number(line.plannedQty),
                                     number(line.purchasedStock),
                                     number(std::int64_t{line.plannedQty} - line.purchasedStock),
                                     number(line.plannedPurchase),
                                     records::cutToWidth(line.arrivalDate.value(), 8),
                                     number(line.completedQty),
                                     line.signature.value()};
        for (int col = 0; col < 11; ++col) bg1->setTextMatrix(rowCount_, col, cells[col]);
        text.add(line);
    }
    // A text without the part whose route could not be read would be a wrong list: the text stays
    // as it was, and the failure is said naming the route file.
    routed.throwIfUnreadable();
    text.write();
}

// The rebuild returns the plan code; if it throws, Label1 keeps the code it showed before.
void CJ11a::gc4() {
    Label1->setCaption(planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::OutsourcingOffice));
}

void CJ11a::relist() {
    bg1->clear();
    rowCount_ = 0;
    gc1();
    warnOnFailure(app(), [this] { gc2(); });
}

// A failed rebuild is warned about and the listing still runs, then from the plan as it stands.
void CJ11a::gc8() {
    warnOnFailure(app(), [this] { gc4(); });
    relist();
}

void CJ11a::clearBoxes() {
    for (TextBox* box : {Text6, Text7, Text8}) box->setText("");
}

// Leaves the texts in the boxes alone; callers that want them empty also call clearBoxes.
void CJ11a::dropPick() {
    pick_ = {};
    Command2->setEnabled(false);
    Label7->setCaption("");
    Label8->setCaption("");
    for (TextBox* box : {Text6, Text7, Text8}) box->setEnabled(false);
}

void CJ11a::bg1_Click() {
    clearBoxes();
    pick_ = {};
    const int row = bg1->row();
    const int col = bg1->col();
    if (col >= purchaseColumn && col <= orderColumn) {
        PartPick pick = pickFromRow(*bg1, row);
        if (pick.partNo > 0 && isBorrowedLine(pick.model)) {
            // The figures of a borrowed part live with the lending product's part.
            dropPick();
            showMessage(app(), MessageKind::Notice, borrowedLineText);
            return;
        }
        TextBox* boxes[] = {Text6, Text7, Text8};
        // A click in column 8 gives index 8 - 7 = 1, so the arrival date goes into Text7; the
        // other two boxes stay empty.
        boxes[col - purchaseColumn]->setText(records::trimText(bg1->cell(row, col)));
        pick.filledBox = boxes[col - purchaseColumn];
        // Read back from the box, not taken from the cell, so that the later comparison is with
        // the text the box really holds.
        pick.filledText = pick.filledBox->text();
        Label7->setCaption("型号：" + records::trimText(bg1->cell(row, 1)));
        Label8->setCaption("名称：" + bg1->cell(row, 2));
        pick_ = std::move(pick);
        if (col == arrivalColumn && pick_.partNo > 0) {
            ca1->setVisible(true);
            // The calendar hides on LostFocus, so it must first hold the focus for a click
            // elsewhere to close it.
            ca1->setFocus();
        }
    }
    // All three boxes open, not just the filled one, so one write can carry several figures. A
    // click outside the entry columns, or on a row without a part number, ends in dropPick.
    if (pick_.partNo > 0) {
        Command2->setEnabled(true);
        for (TextBox* box : {Text6, Text7, Text8}) box->setEnabled(true);
    } else {
        dropPick();
    }
}

void CJ11a::ca1_DateClick(Day picked) {
    // The date itself, not its text in the system's short form.
    const std::chrono::year_month_day date{picked};
    char digits[16];
    // Zero padding keeps the date at eight digits: 5 March 2024 becomes 20240305.
    std::snprintf(digits, sizeof digits, "%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    Text7->setText(digits);
    Text7->setSelStart(characterCount(Text7->text()));
    ca1->setVisible(false);
}

void CJ11a::Command2_Click() {
    if (pick_.partNo < 1) return;
    // Every box is read before anything is written; a figure left as the pick filled it in keeps
    // what the part record holds by then (a stored date also whatever its form).
    TypedInputCheck check(app());
    const auto purchase = pick_.changed(*Text6) ? check.long32(*Text6) : std::nullopt;
    const auto arrival = pick_.changed(*Text7) ? check.date(*Text7) : std::nullopt;
    const auto order = pick_.changed(*Text8) ? check.long32(*Text8) : std::nullopt;
    // One unreadable box stops the whole write, so no part record gets only some of the figures
    // typed.
    if (!check.passed()) return;
    const std::string user = signingUser_.forWrite();
    // An absent value leaves its field alone: with only a purchase of 50 entered, plannedPurchase
    // becomes 50, arrivalDate and completedQty stay, and the signature is renewed in any case.
    const bool written = writePickedPart(app(), pick_, [&](records::PartRecord& part) {
        if (purchase) part.plannedPurchase = *purchase;
        if (arrival) part.arrivalDate = *arrival;
        if (order) part.completedQty = *order;
        part.signature = records::makeSignature(app().now(), user);
    });
    // After a failed write the boxes and the pick are kept, so the user can press the button again
    // without retyping.
    if (!written) return;
    Command2->setEnabled(false);
    gc8();
    clearBoxes();
    dropPick();
}

void CJ11a::Command3_Click() { handOverAsUnit(*this, unitId, "cjrgm"); }

void CJ11a::Command4_Click() {
    // The handoff names the text file and the calling window, so it is written before kwj is
    // opened.
    dialogs::writeDialogHandoff(dialogs::textHandoffFile, outsourcedPartsPlanTextFile,
                                dialogs::TextViewerCallerCode::CJ11a);
    handOverAsUnit(*this, unitId, "kwj");
}

bool CJ11a::Form_QueryUnload(UnloadMode) {
    giveBackUnitEntries(app(), unitId);
    return false;
}

}  // namespace workshops
