/*
 * Edits the product catalogue in memory and writes it back whole. Command7 loads the file into
 * table_ through gc3; confirming, moving and deleting then change table_, which gc4 writes out and
 * reads again on request, on closing or after 100 additions. A row's position is both its product
 * number and its record number, so moves swap the contents of rows and a deletion leaves a
 * placeholder. gc5 redraws the grid and recounts productCount_ after a change. While selectedRow_
 * is 0, a confirmed entry is appended. A double click on a saved product hands its row number on,
 * and DP2 opens when this window closes.
 */
#include "masterdata/dp1.h"

#include <tuple>
#include <utility>

#include "masterdata/dp2.h"
#include "masterdata/master_data.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/typed_input.h"
#include "records/failure.h"
#include "records/fixed_text.h"
#include "records/list_entry_record.h"
#include "records/part_record.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/selected_product_record.h"
#include "records/values.h"

namespace masterdata {

using namespace platform;

namespace {

// Widths of the six name parts in ProductRecord, in table order.
constexpr std::array<std::size_t, 6> partWidths{10, 12, 8, 20, 6, 6};

const char* const helpText =
    "    产品种类：指是什么产品，例如：机械、电子等。名称：产品的名称。类别：指该品种的分类。"
    "型号规格：指该品种的型号规格。   例：YB2160-4 D2 B5 电机。  属性为 机械电器; 名称为 电机; "
    "类别为 YB2; 型号规格为 160-4 其它1为 D2; 其它2为 B5。注意：分隔号  -  必须写在数据前，例：-180 、－H6。 ";

// Compares all six parts as one text, with category, name and series set apart by separators: 机械,
// 电机, YB2, 160-4, D2, B5 gives "机械 ; 电机 ; YB2-160-4D2B5".
std::string duplicateKey(const std::array<std::string, 6>& parts) {
    return parts[0] + " ; " + parts[1] + " ; " + parts[2] + "-" + parts[3] + parts[4] + parts[5];
}

// The model key leaves out category and name and joins the rest without separators: YB2, 160-4,
// D2, B5 gives "YB2160-4D2B5". Different parts can therefore give the same key, which gc7 looks
// for.
std::string keyOf(const std::array<std::string, 6>& parts) { return parts[2] + parts[3] + parts[4] + parts[5]; }

bool sameKeyParts(const std::array<std::string, 6>& a, const std::array<std::string, 6>& b) {
    return a[2] == b[2] && a[3] == b[3] && a[4] == b[4] && a[5] == b[5];
}

}  // namespace

// Builds and wires the controls only; catalogue rows are not read until Command7_Click.
void DP1::design() {
    setCaption("产品基本信息");
    resize(13900, 7500);
    setBackground(Background::WindowBackColour);

    Label1 = &add<Label>("Label1", 120, 120, 2000, 300);
    Label1->setCaption("产品列表");
    bg1 = &add<Grid>("bg1", 120, 420, 9000, 6480);
    bg1->setToolTip("选中后可在文本框修改  ");

    const int left = 9420, boxLeft = 10560, boxWidth = 3000;
    Label2 = &add<Label>("Label2", left, 120, 2400, 300);
    Label2->setCaption("产品信息输入");
    Label3 = &add<Label>("Label3", 13200, 90, 330, 330);
    Label3->setCaption("？");
    Label3->setAlignment(Alignment::Centre);
    Label3->setToolTip("帮助信息");

    auto caption = [&](const char* name, const char* text, int top) {
        return &addLabel(name, text, left, top + 40, 1100);
    };
    Label11 = caption("Label11", "产品种类", 600);
    Combo1 = &add<ComboBox>("Combo1", boxLeft, 600, boxWidth, 330);
    Label10 = caption("Label10", "名称", 1160);
    Combo2 = &add<ComboBox>("Combo2", boxLeft, 1160, boxWidth, 330);
    Label4 = caption("Label4", "类别", 1720);
    Combo3 = &add<ComboBox>("Combo3", boxLeft, 1720, boxWidth, 330);
    Combo3->setToolTip(" 注意：类别禁用汉字  ");
    Label5 = caption("Label5", "型号规格", 2280);
    Text2 = &add<TextBox>("Text2", boxLeft, 2280, boxWidth, 330);
    Label7 = caption("Label7", "其它 1", 2840);
    Text4 = &add<TextBox>("Text4", boxLeft, 2840, boxWidth, 330);
    Label8 = caption("Label8", "其它 2", 3400);
    Text5 = &add<TextBox>("Text5", boxLeft, 3400, boxWidth, 330);
    // Each box takes what its product field holds.
    Text2->setMaxLength(20);
    Text4->setMaxLength(6);
    Text5->setMaxLength(6);

    Command7 = &addButton("Command7", "打开 &C", left, 4200, 1300, "查看已保存过的记录，或建立新的记录 ");
    Command1 = &addButton("Command1", "确认 &Y", left + 1400, 4200, 1300, "确认当前输入 ");
    Command3 = &addButton("Command3", "存盘 &B ", left + 2800, 4200, 1300, "把内存记录保存到库文件里 ");
    Command4 = &addButton("Command4", "↑", left, 4900, 600, "上移");
    Command6 = &addButton("Command6", "↓", left + 700, 4900, 600, "下移");
    Command5 = &addButton("Command5", "×", left + 1400, 4900, 600, "删除");

    Command7->Click = [this] { Command7_Click(); };
    Command1->Click = [this] { Command1_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Command4->Click = [this] { Command4_Click(); };
    Command6->Click = [this] { Command6_Click(); };
    Command5->Click = [this] { Command5_Click(); };
    bg1->Click = [this] { bg1_Click(); };
    bg1->DblClick = [this] { bg1_DblClick(); };
    Label3->Click = [this] { Label3_Click(); };
    // Each caption opens the list editor over its own list.
    for (const auto& [label, list] : {std::pair{Label11, 9}, {Label10, 10}, {Label4, 11}})
        label->Click = [this, list] {
            gc9(list);
            gc11();
        };
    setHoverLabels({Label3, Label10, Label11, Label4});

    // A typed value joins its lookup list when the box is left.
    listCombos_ = ListCombos();
    // The product record's fields: category 10 bytes, name 12, series 8. A box takes what its
    // field holds, and offers only such values.
    const std::tuple<ComboBox*, const char*, int> lists[] = {
        {Combo1, "CPSX.DAT", 10}, {Combo2, "CPMC.DAT", 12}, {Combo3, "CPLB.DAT", 8}};
    for (auto [combo, file, width] : lists) {
        listCombos_.add(*combo, file, width);
        combo->setMaxLength(width);
        // The box pointer and file name are captured by value because the loop variables are gone
        // when the event runs; the name is a string literal and outlives the window.
        combo->LostFocus = [combo, file] { appendListValue(combo->text(), file); };
    }
    // Enter walks through the six boxes in the order of the product's parts and ends on the
    // confirm button, whose handler puts the focus back on Combo1 for the next product.
    enterMovesFocus(*Combo1, *Combo2);
    enterMovesFocus(*Combo2, *Combo3);
    enterMovesFocusToEnd(*Combo3, *Text2);
    enterMovesFocusToEnd(*Text2, *Text4);
    enterMovesFocusToEnd(*Text4, *Text5);
    enterMovesFocus(*Text5, *Command1);
}

// Starts with an empty table and disabled input. Command7 is not among the controls enableInput
// switches, so it stays usable and is the way to load the catalogue. All flags and counters are
// reset here because an earlier opening may have left them set.
void DP1::Form_Load() {
    placeAtFixedPosition(*this);
    enableInput(false);
    emptyTable();
    entryConfirmed_ = duplicateFound_ = rowsRearranged_ = handOverPending_ = false;
    additionsSinceSave_ = selectedRow_ = productCount_ = 0;
    // Without the record the name read at an earlier opening, or none, goes on.
    records::skipFailingStep([this] { catalogueUser_ = readAdministratorName(); });
    gc8();
    gc11();
}

void DP1::enableInput(bool enabled) {
    for (Control* control :
         std::initializer_list<Control*>{Command3, Command1, Combo1, Combo2, Combo3, Text2, Text4, Text5})
        control->setEnabled(enabled);
}

// One entry more than tableRows lets a grid row number index the table directly; entry 0 is left
// out by the loops, which start at 1.
void DP1::emptyTable() { table_.assign(tableRows + 1, Row{}); }

// Reads the catalogue anew, so table rows not yet saved are replaced by what the file holds.
void DP1::Command7_Click() {
    productCount_ = additionsSinceSave_ = selectedRow_ = 0;
    gc3();
    enableInput(true);
    Combo1->setFocus();
}

void DP1::gc8() {
    setUpGrid(*bg1, {{650, " 序号"},
                     {1200, "  产品种类"},
                     {1200, "   名称"},
                     {1000, "   类别"},
                     {2200, "        型号规格"},
                     {800, " 其它 1"},
                     {800, " 其它 2"},
                     {-1, ""}});
}

void DP1::showRow(int r) {
    const Row& shown = table_[static_cast<std::size_t>(r)];
    bg1->setCell(r, 0, std::to_string(shown.number));
    // Column 0 holds the number, so part c stands in column c + 1.
    for (int c = 0; c < 6; ++c) bg1->setCell(r, c + 1, shown.parts[static_cast<std::size_t>(c)]);
}

// Loads the catalogue into table and grid. The loop tests the record read in the previous round,
// so the record that ends the catalogue is loaded too but not counted: with two products, round 3
// reads number 0, count stays 2 and the loop stops.
void DP1::gc3() {
    emptyTable();
    gc8();
    records::RecordFile file(records::productCatalogueFile, records::ProductRecord::length);
    auto product = file.read<records::ProductRecord>(1);
    int count = 0;
    // Rows 1 to N and the record that ends the catalogue, as far as the grid reaches.
    for (int i = 1; i < maxGridRows && product.productNo > 0; ++i) {
        product = file.read<records::ProductRecord>(i);
        Row& loaded = row(i);
        loaded.number = product.productNo;
        loaded.parts = {product.category.trimmed(), product.name.trimmed(),    product.series.trimmed(),
                        product.model.trimmed(),    product.option1.trimmed(), product.option2.trimmed()};
        loaded.stock = product.stock;
        loaded.wip = product.wip;
        showRow(i);
        if (product.productNo > 0) ++count;
    }
    productCount_ = count;
    // The next new product would be written to this slot. The result is kept so that gc1 and gc6
    // can refuse an addition there through refusedAsDamaged.
    endSlotDamaged_ = !records::isFreeSlot(file, count + 1);
}

bool DP1::refusedAsDamaged() { return refusedAsDamagedSlot(app(), !endSlotDamaged_, records::productCatalogueFile); }

// Redraws the grid from table_ and recounts the products. It stops at the first row without one,
// so the products must stand in rows 1 to N without a gap.
void DP1::gc5() {
    gc8();
    int shown = 0;
    for (int r = 1; r < maxGridRows && row(r).holdsProduct(); ++r) {
        showRow(r);
        ++shown;
    }
    productCount_ = shown;
}

// Stops at tableRows at the latest, so a full table gives its last row and not one beyond it.
int DP1::firstFreeRow() const {
    int r = 1;
    while (r < tableRows && table_[static_cast<std::size_t>(r)].holdsProduct()) ++r;
    return r;
}

void DP1::bg1_Click() {
    int r = bg1->row();
    // A row below the first empty one would be neither shown nor saved: it counts as no
    // selection, and so does the empty row once the catalogue is full.
    const int free = firstFreeRow();
    // With 3 products, rows 1 to 3 can be changed and row 4 takes a new product through gc6; row 5
    // counts as no selection, so the next entry is appended by gc1.
    if (r < 1 || r > free || (r == free && productCount_ >= maxProducts)) r = 0;
    selectedRow_ = r;
    const Row* picked = r > 0 && row(r).holdsProduct() ? &row(r) : nullptr;
    Control* boxes[] = {Combo1, Combo2, Combo3, Text2, Text4, Text5};
    for (std::size_t i = 0; i < 6; ++i) boxes[i]->setText(picked ? picked->parts[i] : "");
}

// The order of the boxes must match partWidths and Row::parts, since one index serves all three.
std::array<std::string, 6> DP1::entry() const {
    const Control* boxes[] = {Combo1, Combo2, Combo3, Text2, Text4, Text5};
    std::array<std::string, 6> parts;
    for (std::size_t i = 0; i < 6; ++i) parts[i] = fieldText(boxes[i]->text(), partWidths[i]);
    return parts;
}

void DP1::clearInputBoxes() {
    for (Control* box : std::initializer_list<Control*>{Combo1, Combo2, Combo3, Text2, Text4, Text5}) box->setText("");
}

void DP1::Command1_Click() {
    // This looks at the texts in the boxes themselves, before entry() fits them to the widths of
    // the record fields.
    if (refusedAsUnstorable(app(), {Combo1, Combo2, Combo3, Text2, Text4, Text5})) return;
    const auto parts = entry();
    if (parts[0].empty()) {
        showMessage(app(), MessageKind::Notice, "    产品种类不能为空！");
        return;
    }
    if (parts[1].empty()) {
        showMessage(app(), MessageKind::Notice, "    产品名称不能为空！");
        return;
    }
    // The model key names the product's part file and route files.
    if (parts[0] != "-" && !records::isSafeFileName(keyOf(parts))) {
        showMessage(app(), MessageKind::Notice,
                    unsafeNameNotice("类别、型号规格和其它", {parts[2], parts[3], parts[4], parts[5]}));
        return;
    }
    gc7();
    if (!duplicateFound_) {
        // gc7 reports a duplicate only through duplicateFound_, so the table is touched only while
        // that is false. Without a selection the entry is appended; otherwise it replaces the
        // selected row.
        if (selectedRow_ <= 0) gc1();
        else gc6();
    }
    duplicateFound_ = false;
    selectedRow_ = 0;
    gc2();
    Combo1->setFocus();
    entryConfirmed_ = true;
    gc13();
}

void DP1::gc7() {
    const auto parts = entry();
    const std::string key = duplicateKey(parts);
    // The selected row is compared as well, so confirming a row with nothing changed is answered
    // with the duplicate notice.
    for (int r = 1; r <= tableRows && row(r).holdsProduct(); ++r) {
        if (duplicateKey(row(r).parts) == key) {
            showMessage(app(), MessageKind::Notice, "数据库中已有同样的信息 ！");
            duplicateFound_ = true;
            return;
        }
    }
    // Other texts that join to the same model key would share its part file and routes.
    const std::string model = keyOf(parts);
    // Series YB2 with model 160-4 and series YB21 with model 60-4 both give "YB2160-4", so the
    // second is refused. Equal parts under another category or name pass. The selected row is
    // skipped because the entry is about to replace it.
    for (int r = 1; r <= tableRows && row(r).holdsProduct(); ++r) {
        if (r == selectedRow_ || model.empty()) continue;
        if (keyOf(row(r).parts) == model && !sameKeyParts(row(r).parts, parts)) {
            showMessage(app(), MessageKind::Notice, "数据库中已有同样的信息 ！");
            duplicateFound_ = true;
            return;
        }
    }
}

// Appends the entry behind the last product. gc2 runs before gc5 because it may save and reload
// the table, and the grid has to show the result.
void DP1::gc1() {
    const auto parts = entry();
    if (!parts[0].empty() && parts[0] != "-") {
        if (productCount_ >= maxProducts) {
            showMessage(app(), MessageKind::Notice, "    产品已有 4998 种，不能再增加！");
        } else if (!refusedAsDamaged()) {
            ++additionsSinceSave_;
            const int n = productCount_ + 1;
            row(n) = Row{n, parts, 0, 0};
        }
    }
    gc2();
    gc5();
}

void DP1::gc6() {
    const auto parts = entry();
    if (parts[0].empty() || parts[0] == "-" || selectedRow_ < 1) return;
    // A selected row beyond the last product is an addition, so it needs the same check of the end
    // slot as gc1.
    if (selectedRow_ > productCount_ && refusedAsDamaged()) return;
    Row& changed = row(selectedRow_);
    // A product changed in place keeps its stock and work in process; a new one starts at 0.
    const bool wasProduct = changed.holdsProduct();
    changed = Row{selectedRow_, parts, wasProduct ? changed.stock : 0, wasProduct ? changed.wip : 0};
    gc5();
}

// Empties the boxes and saves by itself at the 100th addition, so a long session does not hold
// more than that unsaved. The counter returns to 0, and the second call from Command1_Click does
// not save again.
void DP1::gc2() {
    clearInputBoxes();
    if (additionsSinceSave_ >= 100) {
        gc4();
        selectedRow_ = 0;
        additionsSinceSave_ = 0;
    }
}

// Writes table_ to the catalogue and loads it again. Without a product in row 1 nothing is written
// and the file is only read anew. A write that throws leaves before emptyTable, so the entered
// rows are still there for another try.
void DP1::gc4() {
    // The catalogue is worked out whole and replaces the old file only when written completely.
    if (row(1).holdsProduct()) {
        // The rows are placed into a copy of the present file, so what lies behind the last
        // product is carried over.
        records::Bytes catalogue = records::readWholeRecordFile(records::productCatalogueFile);
        {
            // Made once, so all records of one save carry the same time and user.
            const std::string signature = records::makeSignature(app().now(), catalogueUser_);
            for (int r = 1; r <= tableRows && row(r).holdsProduct(); ++r) {
                const Row& saved = row(r);
                records::ProductRecord product;
                // The number comes from the row's position, not from saved.number, which keeps it
                // equal to the record number.
                product.productNo = static_cast<std::int16_t>(r);
                product.category = saved.parts[0];
                product.name = saved.parts[1];
                product.series = saved.parts[2];
                product.model = saved.parts[3];
                product.option1 = saved.parts[4];
                product.option2 = saved.parts[5];
                product.stock = saved.stock;
                product.wip = saved.wip;
                product.fullName =
                    saved.parts[0] + saved.parts[1] + saved.parts[2] + saved.parts[3] + saved.parts[4] + saved.parts[5];
                product.signature = signature;
                records::placeRecord(catalogue, r, records::encodeRecord(product));
            }
        }
        records::writeWholeFile(records::productCatalogueFile, catalogue);
    }
    emptyTable();
    additionsSinceSave_ = 0;
    gc3();
}

void DP1::Command3_Click() {
    gc4();
    selectedRow_ = 0;
    gc3();
    gc2();
    Combo1->setFocus();
    // Lifts the block on bg1_DblClick, which refuses to hand a product over while a confirmed
    // entry is pending.
    entryConfirmed_ = false;
    rowsRearranged_ = false;
}

void DP1::Command4_Click() {
    if (selectedRow_ >= 2 && selectedRow_ <= productCount_) {
        // Everything but the number changes places: moving row 3 up puts its product under number
        // 2 and the former number 2 under 3. Stock and work in process must move along, or they
        // would belong to the wrong product.
        std::swap(row(selectedRow_ - 1).parts, row(selectedRow_).parts);
        std::swap(row(selectedRow_ - 1).stock, row(selectedRow_).stock);
        std::swap(row(selectedRow_ - 1).wip, row(selectedRow_).wip);
        gc5();
        rowsRearranged_ = true;
    }
    // The selection is dropped, so each further step needs a new click on the row.
    selectedRow_ = 0;
}

void DP1::Command6_Click() {
    // The upper bound excludes the last product, which has no product below to change places with.
    if (selectedRow_ >= 1 && selectedRow_ < productCount_) {
        std::swap(row(selectedRow_).parts, row(selectedRow_ + 1).parts);
        std::swap(row(selectedRow_).stock, row(selectedRow_ + 1).stock);
        std::swap(row(selectedRow_).wip, row(selectedRow_ + 1).wip);
        gc5();
        rowsRearranged_ = true;
    }
    selectedRow_ = 0;
}

void DP1::Command5_Click() {
    if (selectedRow_ >= 1) {
        // The row stays as a "-" placeholder instead of closing the gap, so later products keep
        // their numbers: deleting 3 of 5 leaves 4 and 5 as they are.
        row(selectedRow_) = Row{selectedRow_, {"-", "", "", "", "", ""}, 0, 0};
        gc5();
        rowsRearranged_ = true;
    }
    selectedRow_ = 0;
}

void DP1::bg1_DblClick() {
    if (additionsSinceSave_ >= 1 || entryConfirmed_) {
        showMessage(app(), MessageKind::Notice, "没有保存数据不能转移 ！");
        return;
    }
    const int r = bg1->row();
    selectedRow_ = r;
    // A row without a product has nothing to hand over.
    if (r <= 0 || r > tableRows || !row(r).holdsProduct()) return;
    // The record is written before the window closes; if that fails, nothing is pending and the
    // window stays open.
    const bool written = records::abandonOnFailure([r] {
        records::RecordFile file(records::selectedProductFile, records::SelectedProductRecord::length);
        file.write(1, records::SelectedProductRecord{static_cast<std::int16_t>(r)});
        file.close();
    });
    if (!written) return;
    handOverPending_ = true;
    unload();
}

// Returning true keeps the window open, false lets it close. A row number already handed over
// still fits after the save here, because gc4 writes row r as record r.
bool DP1::Form_QueryUnload(UnloadMode) {
    if (changedSinceSave()) {
        if (!showMessage(app(), MessageKind::Confirm, "是否保存输入的数据 ?")) {
            // Without the save the part list is not opened, so its hand-over must not wait
            // for the next opening of the part list or the route window.
            if (handOverPending_) records::skipFailingStep([] { records::deleteFile(records::selectedProductFile); });
            handOverPending_ = false;
            showWindowNamed(app(), "dk");
            return false;
        }
        // A save that fails is reported and keeps the window open with its table.
        if (!warnOnFailure(app(), [this] { gc4(); })) return true;
    }
    // Reached with nothing to save or after a successful save: a pending hand-over goes on to DP2,
    // any other closing to the window "dk".
    if (handOverPending_) app().window<DP2>().show();
    else showWindowNamed(app(), "dk");
    return false;
}

void DP1::Label3_Click() { showMessage(app(), MessageKind::Notice, helpText); }

void DP1::gc9(int listCode) { openListEditor(*this, catalogueCaller, listCode); }

void DP1::gc11() { listCombos_.fill(listComboBound); }

// Refills the boxes after a confirmed entry with maxListEntries as the bound, where gc11 uses
// listComboBound.
void DP1::gc13() { listCombos_.fill(records::maxListEntries); }

}  // namespace masterdata
