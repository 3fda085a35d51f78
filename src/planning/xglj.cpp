/*
 * Lists the parts of one product in a grid and lets the user correct the figures of one part at a
 * time. gc1 fills the grid from the part file, bg1_Click loads the clicked part into the boxes,
 * and Command1_Click writes the changed boxes back and lists the parts again. Grid row n stands
 * for record n of the part file, and selectedRow_ carries that number from the click to the write,
 * with 0 meaning no part is selected. listedNo_, listedName_ and loaded_ remember what the user
 * was shown, so that the write can tell what has changed since.
 */
#include "planning/xglj.h"

#include <chrono>
#include <cstdio>
#include <initializer_list>

#include "dialogs/dialog_handoff_record.h"
#include "planning/working_copies.h"
#include "planning/zdgz.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/typed_input.h"
#include "records/failure.h"
#include "records/plant_units.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "records/signing_user.h"
#include "records/values.h"

namespace planning {

using namespace platform;

namespace {

std::string number(std::int64_t value) { return std::to_string(value); }

// gc1 and bg1_Click calculate the shortage by this formula; the text must change together with
// them.
constexpr const char* shortageFormula = " 需加工数 ＝ 需要数 - 库存数 - 在制品数";

}  // namespace

void xglj::design() {
    setCaption("修改零部件计划");
    setBackground(Background::WindowBackColour);
    resize(12000, 7300);

    Label2 = &add<Label>("Label2", 120, 90, 8000, 300);
    Label2->setFont(11, true);
    Label10 = &add<Label>("Label10", 11400, 60, 300, 300);
    Label10->setCaption("？");
    Label10->setAlignment(Alignment::Centre);
    bg1 = &add<Grid>("bg1", 120, 450, 11640, 4950);
    bg1->setFont(9);
    bg1->setToolTip("点击选中行的“需加工”处，下面的“安排加工”数可改变 ");

    // The boxes in one row under the grid, each under its caption, then the button.
    struct Box {
        const char* label;
        const char* caption;
        const char* box;
        int width;
    };
    const Box boxes[] = {{"Label1", "名称", "Text1", 1600},     {"Label3", "计划生产", "Text2", 1000},
                         {"Label4", "需要数", "Text3", 1000},   {"Label5", "毛坯数", "Text8", 1000},
                         {"Label6", "安排加工", "Text4", 1000}, {"Label7", "外购库存数", "Text9", 1100},
                         {"Label8", "计划外购", "Text5", 1000}, {"Label9", "到贷时间", "Text6", 1100}};
    // Each box starts 90 units after the end of the one before it: the first at 120, the second at
    // 120 + 1600 + 90 = 1810, the third at 2900.
    int x = 120;
    Label* labels[8]{};
    TextBox* texts[8]{};
    for (int i = 0; i < 8; ++i) {
        labels[i] = &add<Label>(boxes[i].label, x, 5580, boxes[i].width, 270);
        labels[i]->setCaption(boxes[i].caption);
        texts[i] = &add<TextBox>(boxes[i].box, x, 5880, boxes[i].width, 330);
        x += boxes[i].width + 90;
    }
    texts[7]->setMaxLength(8);  // the arrival date field
    // The members are assigned by position in boxes, and their numbers do not follow the screen
    // order: the fourth box is Text8 and the sixth Text9. Reordering the table means changing
    // these assignments too.
    Label1 = labels[0], Label3 = labels[1], Label4 = labels[2], Label5 = labels[3];
    Label6 = labels[4], Label7 = labels[5], Label8 = labels[6], Label9 = labels[7];
    Text1 = texts[0], Text2 = texts[1], Text3 = texts[2], Text8 = texts[3];
    Text4 = texts[4], Text9 = texts[5], Text5 = texts[6], Text6 = texts[7];
    // These three only show values; Command1_Click never writes them back.
    for (TextBox* fixed : {Text1, Text2, Text8}) fixed->setLocked(true);
    Command1 = &add<CommandButton>("Command1", x + 60, 5820, 1200, 420);
    Command1->setCaption("确认 &Y");
    // The calendar opens above the date box.
    ca1 = &add<Calendar>("ca1", 8000, 2700, 3300, 2850);
    ca1->setVisible(false);

    bg1->Click = [this] { bg1_Click(); };
    Command1->Click = [this] { Command1_Click(); };
    Text6->Click = [this] { Text6_Click(); };
    ca1->DateClick = [this](Day picked) { ca1_DateClick(picked); };
    // Leaving the calendar without picking a date closes it and keeps the date box as it was.
    ca1->LostFocus = [this] { ca1->setVisible(false); };
    Label10->Click = [this] { Label10_Click(); };
    setHoverLabels({Label10});
}

void xglj::Form_Load() {
    placeAtFixedPosition(*this);
    setBackground(Background::WindowBackColour);
    ca1->setVisible(false);
    ca1->setValue(app().today());
    Command1->setEnabled(false);
    userName_ = records::lastUserOrNone(records::departmentLastUserFile);
    gc1();
    records::UnitNameRecord outsourcing;
    records::skipFailingStep([&] {
        outsourcing = records::RecordFile(records::unitNamesFile, records::UnitNameRecord::length)
                          .read<records::UnitNameRecord>(records::outsourcingUnitId);
    });
    // While the outsourcing office keeps the purchase figures, they are shown here only.
    purchaseLocked_ = outsourcing.enabledAs(records::outsourcingUnitId);
    // Command1_Click tests purchaseLocked_ again before it stores these three figures, so
    // disabling the boxes is not the only bar.
    for (TextBox* box : {Text5, Text6, Text9}) box->setEnabled(!purchaseLocked_);
}

// The department window is enabled again in either case, but gc8 is called only when that window
// is loaded.
bool xglj::Form_QueryUnload(UnloadMode) {
    if (Window* department = app().window(zdgz::windowName)) {
        department->setEnabled(true);
        if (department->loaded()) static_cast<zdgz*>(department)->gc8();
    }
    return false;
}

std::string xglj::partFile() const { return records::partFilePath(modelKey_); }

// Runs at loading and again after every confirmed correction, and sets modelKey_, which partFile
// needs, before the parts are read.
void xglj::gc1() {
    setUpGrid(*bg1, {{650, " 序号"},
                     {1600, "      名称"},
                     {800, " 库存数"},
                     {800, "计划生产"},
                     {800, " 需要数"},
                     {800, " 需加工"},
                     {800, " 毛坯数"},
                     {800, "安排加工"},
                     {800, "在制品数"},
                     {800, "外购库存"},
                     {800, "计划外购"},
                     {820, "到贷时间"},
                     {2000, "        备注"},
                     {3000, "              签名"},
                     {400, ""},
                     {-1, ""}});
    showFirstCell(*bg1);
    // If the handoff record cannot be read, modelKey_ keeps the value it had.
    records::skipFailingStep(
        [this] { modelKey_ = dialogs::readDialogHandoff(dialogs::reviewHandoffFile).path.trimmed(); });
    Label2->setCaption(modelKey_ + " 零件列表");
    // Stays empty when the part file cannot be read; partCount_ is then 0 and bg1_Click accepts no
    // row.
    std::vector<records::PartRecord> parts;
    warnOnFailure(app(), [&] { parts = readPartList(partFile()); });
    // One grid row is taken by the headings, hence the limit of maxGridRows - 1 parts.
    partCount_ = std::min<int>(static_cast<int>(parts.size()), maxGridRows - 1);
    for (int i = 1; i <= partCount_; ++i) {
        const auto& part = parts[static_cast<std::size_t>(i - 1)];
        const std::string lender = part.lendingProduct.trimmed();
        // The order must match the headings above. Columns 0 and 1 are read back by bg1_Click and
        // compared in Command1_Click, so they must keep the plain number and the trimmed name.
        // Column 5 is the shortage: 100 required, 30 in stock and 20 in progress give 50, and a
        // negative result means more is at hand than required. It is calculated in 64 bits because
        // the difference can leave the 32-bit range.
        const std::string cells[] = {number(part.partNo),
                                     part.name.trimmed(),
                                     number(part.stock),
                                     number(part.plannedQty),
                                     number(part.requiredQty),
                                     number(std::int64_t{part.requiredQty} - part.stock - part.wip),
                                     number(part.blankStock),
                                     number(part.scheduledQty),
                                     number(part.wip),
                                     number(part.purchasedStock),
                                     number(part.plannedPurchase),
                                     part.arrivalDate.value(),
                                     lender.empty() ? std::string() : "借用 " + part.lendingProduct.value(),
                                     part.signature.value()};
        for (int col = 0; col < 14; ++col) bg1->setTextMatrix(i, col, cells[col]);
    }
}

// Leaves selectedRow_ alone; the callers set it to 0 themselves.
void xglj::gc2() {
    Command1->setEnabled(false);
    for (TextBox* box : {Text1, Text2, Text3, Text8, Text4, Text9, Text5, Text6}) box->setText("");
}

// Reads the part from the file again rather than from the grid, so the boxes start from the
// current figures even if the list is older.
void xglj::bg1_Click() {
    const int row = bg1->row();
    const int col = bg1->col();
    // Only the listed parts can be corrected.
    if (row < 1 || row > partCount_) {
        selectedRow_ = 0;
        gc2();
        return;
    }
    records::PartRecord part;
    // selectedRow_ changes only after a successful read, so after a failure the boxes and the
    // selection still belong to the same part.
    if (!records::skipFailingStep([&] {
            part = records::RecordFile(partFile(), records::PartRecord::length).read<records::PartRecord>(row);
        }))
        return;
    selectedRow_ = row;
    // Taken from the grid, not from the record just read: if the list was already out of date at
    // the click, Command1_Click notices the difference and writes nothing.
    listedNo_ = bg1->cell(row, 0);
    listedName_ = bg1->cell(row, 1);
    // A part borrowed from another product cannot be corrected here. Its row only gets the current
    // lender's name, and the selection is dropped.
    if (!part.lendingProduct.trimmed().empty()) {
        bg1->setTextMatrix(row, 12, "借用 " + part.lendingProduct.value());
        selectedRow_ = 0;
        gc2();
        return;
    }
    // The texts as first put into the boxes; Command1_Click stores a figure only when its box
    // differs from them.
    loaded_ = {number(part.requiredQty), number(part.scheduledQty), number(part.purchasedStock),
               number(part.plannedPurchase), part.arrivalDate.value()};
    Text1->setText(part.name.value());
    Text2->setText(number(part.plannedQty));
    Text3->setText(loaded_.required);
    Text8->setText(number(part.blankStock));
    // A click in the shortage column proposes the shortage as the quantity to schedule, while
    // loaded_ keeps the stored figure. With a shortage of 50 and 0 scheduled, the box shows 50,
    // differs from "0", and is stored on confirming even if nothing was typed.
    Text4->setText(col == 5 ? number(std::int64_t{part.requiredQty} - part.stock - part.wip) : loaded_.scheduled);
    Text9->setText(loaded_.purchasedStock);
    Text5->setText(loaded_.plannedPurchase);
    Text6->setText(loaded_.arrivalDate);
    Command1->setEnabled(true);
}

void xglj::Command1_Click() {
    if (selectedRow_ < 1) return;
    // Every figure is converted before anything is written.
    platform::TypedInputCheck check(app());
    const std::int32_t required = check.long32(*Text3).value_or(0);
    const std::int32_t scheduled = check.long32(*Text4).value_or(0);
    const std::int32_t purchased = check.long32(*Text9).value_or(0);
    const std::int32_t plannedPurchase = check.long32(*Text5).value_or(0);
    // A typed date with a character the part file cannot hold would be stored as "?"; a date read
    // back as it stands is left alone.
    if (!purchaseLocked_ && Text6->text() != loaded_.arrivalDate) check.storable(*Text6);
    if (!check.passed()) return;
    bool changed = false;
    records::unguarded([&] {
        records::RecordFile file(partFile(), records::PartRecord::length);
        // The record as it stands now: a workshop may have written it since the row was clicked,
        // and the part list may have been moved or pruned, so that the row holds another part.
        auto part = file.read<records::PartRecord>(selectedRow_);
        // The number and the name must both match the clicked row, and the part must not have
        // become a borrowed one meanwhile; otherwise the figures could land on another part.
        changed = std::to_string(part.partNo) != listedNo_ || part.name.trimmed() != listedName_ ||
                  !part.lendingProduct.trimmed().empty();
        if (changed) return;
        // Untouched boxes leave the record's current value in place. If a workshop sets the
        // scheduled quantity to 40 after the click and the user changes only the required
        // quantity, the 40 survives.
        if (Text3->text() != loaded_.required) part.requiredQty = required;
        if (Text4->text() != loaded_.scheduled) part.scheduledQty = scheduled;
        if (!purchaseLocked_) {
            if (Text9->text() != loaded_.purchasedStock) part.purchasedStock = purchased;
            if (Text5->text() != loaded_.plannedPurchase) part.plannedPurchase = plannedPurchase;
            if (Text6->text() != loaded_.arrivalDate) part.arrivalDate = records::cutToWidth(Text6->text(), 8);
        }
        // Stamped on every confirmed write, even when no figure differs.
        part.signature = records::makeSignature(app().now(), userName_);
        file.write(selectedRow_, part);
        file.close();
    });
    if (changed) showMessage(app(), MessageKind::Warning, partChangedText);
    // The list is rebuilt whether the part was written or refused, so the next click compares
    // against current rows.
    gc1();
    selectedRow_ = 0;
    gc2();
}

void xglj::Text6_Click() {
    ca1->setVisible(true);
    // The calendar needs the focus so that its LostFocus handler can close it later.
    ca1->setFocus();
}

void xglj::ca1_DateClick(Day picked) {
    const std::chrono::year_month_day date(picked);
    char digits[16];
    // Zero padding keeps the date at eight characters, the most the box accepts: month 3 and day 5
    // follow the year as 0305.
    std::snprintf(digits, sizeof digits, "%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    Text6->setText(digits);
    Text6->setSelStart(8);
    ca1->setVisible(false);
}

void xglj::Label10_Click() { showMessage(app(), MessageKind::Notice, shortageFormula); }

}  // namespace planning
