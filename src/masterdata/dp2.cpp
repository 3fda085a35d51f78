#include "masterdata/dp2.h"

#include <initializer_list>
#include <tuple>
#include <utility>

#include "masterdata/dp3.h"
#include "masterdata/master_data.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/typed_input.h"
#include "records/failure.h"
#include "records/fixed_text.h"
#include "records/list_entry_record.h"
#include "records/part_record.h"
#include "records/plant_units.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "records/route_step_record.h"
#include "records/shell_records.h"
#include "records/values.h"

namespace masterdata {

using namespace platform;

void DP2::design() {
    setCaption("零件基本信息");
    resize(13950, 9960);
    setBackground(Background::WindowBackColour);

    Label1 = &addLabel("Label1", "产品列表", 120, 120, 1500);
    List1 = &addListBox("List1", 120, 420, 3000, 2580);
    Label16 = &addLabel("Label16", "", 3360, 120, 2600);
    Label8 = &addLabel("Label8", "型号：", 6100, 120, 4600);

    // The entry boxes, two to a line, each with its caption on the left.
    const int captionLeft[] = {3360, 6720}, boxLeft[] = {4500, 7860}, boxWidth = 2000;
    const int lineTop[] = {540, 1040, 1540};
    auto entry = [&](const char* captionName, const char* text, int column, int line) {
        return &addLabel(captionName, text, captionLeft[column], lineTop[line] + 40, 1100);
    };
    Label3 = entry("Label3", "零件名称", 0, 0);
    Combo1 = &add<ComboBox>("Combo1", boxLeft[0], lineTop[0], boxWidth, 330);
    Combo1->setToolTip(" 选中后按回车键  ");
    Label10 = entry("Label10", "用量", 1, 0);
    Text3 = &add<TextBox>("Text3", boxLeft[1], lineTop[0], boxWidth, 330);
    Text3->setToolTip("输入完成后请按回车键  ");
    Label5 = entry("Label5", "材料", 0, 1);
    Combo4 = &add<ComboBox>("Combo4", boxLeft[0], lineTop[1], boxWidth, 330);
    Label7 = entry("Label7", "标准件代号", 1, 1);
    Combo3 = &add<ComboBox>("Combo3", boxLeft[1], lineTop[1], boxWidth, 330);
    Label4 = entry("Label4", "", 0, 2);
    Combo9 = &add<ComboBox>("Combo9", boxLeft[0], lineTop[2], boxWidth, 330);
    Label6 = entry("Label6", "", 1, 2);
    Combo7 = &add<ComboBox>("Combo7", boxLeft[1], lineTop[2], boxWidth, 330);
    for (Control* attributeBox : {static_cast<Control*>(Combo9), static_cast<Control*>(Combo7)})
        attributeBox->setToolTip("名称可以在系统设置中改变  ");

    Check1 = &add<CheckBox>("Check1", 4500, 2080, 1100, 330);
    Check1->setCaption("外协");
    Check2 = &add<CheckBox>("Check2", 5800, 2080, 1300, 330);
    Check2->setCaption("毛坯件");
    // Never shown: it only carries a loaded part's sub-assembly mark into its next write.
    Check3 = &add<CheckBox>("Check3", 7200, 2080, 1400, 330);
    Check3->setCaption("分装部件");
    Check3->setVisible(false);

    Command2 = &addButton("Command2", "确认 &Y", 10200, 480, 1600);
    Command3 = &addButton("Command3", "下一个零件 &X ", 10200, 1020, 1600);
    Command7 = &addButton("Command7", "加工车间 &J", 10200, 1560, 1600);
    Command7->setVisible(false);
    Command4 = &addButton("Command4", "↑", 12000, 480, 500);
    Command4->setToolTip("上移");
    Command6 = &addButton("Command6", "↓", 12000, 1020, 500);
    Command6->setToolTip("下移");
    Command5 = &addButton("Command5", "×", 12000, 1560, 500);
    Command5->setToolTip("删除");

    Label2 = &addLabel("Label2", "零件列表", 120, 3120, 1500);
    bg1 = &add<Grid>("bg1", 120, 3420, 13650, 3300);

    // The borrowing controls.
    Label13 = &addLabel("Label13", "借用它件", 120, 6840, 1200);
    Label14 = &addLabel("Label14", "被借用产品名列表", 120, 7140, 2400);
    List2 = &addListBox("List2", 120, 7440, 3000, 1980);
    Label15 = &addLabel("Label15", "被借用产品零件列表", 3360, 7140, 2400);
    bg2 = &add<Grid>("bg2", 3360, 7440, 5600, 1980);

    List1->Click = [this] { List1_Click(); };
    bg1->Click = [this] { bg1_Click(); };
    Text3->KeyPress = [this](int& key) { Text3_KeyPress(key); };
    Text3->LostFocus = [this] { Text3_LostFocus(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Command7->Click = [this] { Command7_Click(); };
    Command4->Click = [this] { Command4_Click(); };
    Command6->Click = [this] { Command6_Click(); };
    Command5->Click = [this] { Command5_Click(); };
    Label13->Click = [this] { Label13_Click(); };
    List2->Click = [this] { List2_Click(); };
    bg2->Click = [this] { bg2_Click(); };
    // Each caption opens the list editor over its own list.
    for (const auto& [label, list] :
         {std::pair{Label3, 1}, {Label4, 2}, {Label5, 3}, {Label7, 4}, {Label6, 7}, {Label14, 9}})
        label->Click = [this, list] {
            gc8(list);
            gc13();
        };
    setHoverLabels({Label3, Label13, Label4, Label5, Label7, Label6});

    // A typed value joins its lookup list when its box is left; the boxes after the part name
    // first take the confirm button away while the name is empty or "-".
    listCombos_ = ListCombos();
    // The part record's fields: name 20 bytes, material 8, standard-part code 12; the
    // attributes are numbers. A box takes what its field holds, and offers only such values.
    const std::tuple<ComboBox*, const char*, int> lists[] = {{Combo1, "ljm.DAT", 20},
                                                             {Combo9, "SX.DAT", 0},
                                                             {Combo4, "CL.DAT", 8},
                                                             {Combo3, "LY.DAT", 12},
                                                             {Combo7, "JGCD.DAT", 0}};
    for (auto [combo, file, width] : lists) {
        listCombos_.add(*combo, file, width);
        combo->setMaxLength(width);
        const bool isName = combo == Combo1;
        combo->LostFocus = [this, combo, file, isName] {
            if (isName && partNameValid()) Label13->setEnabled(true);
            if (!isName && !partNameValid()) Command2->setEnabled(false);
            appendListValue(combo->text(), file);
        };
    }
    enterMovesFocusToEnd(*Combo1, *Text3);
    enterMovesFocus(*Combo4, *Combo9);
    enterMovesFocus(*Combo9, *Combo7);
    enterMovesFocus(*Combo7, *Combo3);
    enterMovesFocus(*Combo3, *Command2);
}

void DP2::Form_Load() {
    placeAtFixedPosition(*this);
    Label13->setEnabled(false);
    Command2->setEnabled(false);
    borrowing = {};
    closingForRoute_ = false;
    selectedProductNo_ = 0;
    partFileName_.clear();
    modelKey_.clear();
    selectedPartRow_ = 0;
    partCount_ = 0;

    // "加工车间" is offered as soon as any machining workshop has a name. The opening makes the
    // unit names file, empty, where there is none, as it always has.
    records::RecordFile(records::unitNamesFile, records::UnitNameRecord::length);
    Command7->setVisible(records::anyUnitNamed(
        [](const records::PlantUnit& unit) { return unit.kind == records::UnitKind::Machining; }));
    const auto captions = readAttributeCaptions();
    Label4->setCaption(captions[0]);
    Label6->setCaption(captions[1]);
    records::skipFailingStep([this] { userName_ = readAdministratorName(); });
    gc5();

    listHandedOverProducts(*List1);
    gc3();
    gc13();
    gc14();
}

void DP2::gc1() { listProducts(*List1); }

void DP2::enableEntry(bool enabled) {
    for (Control* control :
         std::initializer_list<Control*>{Combo1, Combo3, Combo4, Combo7, Combo9, Text3, Check1, Check2, Check3})
        control->setEnabled(enabled);
}

void DP2::gc5() {
    enableEntry(false);
    Command3->setEnabled(false);
    bg2->setEnabled(false);
    List2->setEnabled(false);
}

void DP2::gc6() { enableEntry(true); }

void DP2::gc4() {
    for (Control* box : std::initializer_list<Control*>{Combo1, Text3, Combo4, Combo9, Combo7, Combo3})
        box->setText("");
}

bool DP2::partNameValid() const { return records::isNamed(Combo1->text()); }

std::string DP2::partFilePath() const {
    return partFileName_.empty() ? std::string() : records::partFilePath(modelKey_);
}

void DP2::List1_Click() {
    Command3->setEnabled(true);
    gc4();
    selectedPartRow_ = 0;
    selectedProductNo_ = itemNumber(List1->item(List1->listIndex()));
    if (selectedProductNo_ > 0) {
        gc6();
        const auto product = readProduct(selectedProductNo_);
        Label16->setCaption(product.name.trimmed());
        const std::string key = records::modelKey(product);
        if (key.empty()) {
            // No model key, no part file: the parts shown before stay in the grid.
            Label8->setCaption("型号：");
            gc5();
            gc4();
            return;
        }
        Label8->setCaption("型号：" + key);
        if (records::isSafeFileName(key)) {
            modelKey_ = key;
            partFileName_ = key + ".dat";
        } else {
            // A key from an old catalogue that no file name can hold gets no part file.
            modelKey_.clear();
            partFileName_.clear();
            gc5();
            showMessage(app(), MessageKind::Notice, forbiddenNameNotice("类别、型号规格和其它"));
        }
    } else {
        gc5();
    }
    gc3();
    gc2();
    Label13->setEnabled(false);
}

void DP2::gc3() {
    setUpGrid(*bg1, {{650, "  序号"},
                     {1600, "      名称"},
                     {800, "  件数"},
                     {1000, "   材料"},
                     {1000, records::trimText(Label4->caption())},
                     {1000, records::trimText(Label6->caption())},
                     {1500, "   标准件代号"},
                     {1000, " 加工方式"},
                     {1000, " 加工设备"},
                     {1000, " 装配属性"},
                     {3600, "          被借用产品名"}});
    showPartGridFromLeft();
}

void DP2::gc2() {
    partCount_ = 0;
    if (selectedProductNo_ <= 0 || partFileName_.empty()) return;
    // A part file that cannot be read is said once; the window stays usable.
    warnOnFailure(app(), [this] {
        forEachListedPart(modelKey_, [this](int r, const records::PartRecord& part) {
            bg1->setCell(r, 0, std::to_string(part.partNo));
            bg1->setCell(r, 1, part.name.trimmed());
            bg1->setCell(r, 2, std::to_string(part.qtyPerProduct));
            bg1->setCell(r, 3, part.material.trimmed());
            bg1->setCell(r, 4, singleText(part.attribute1));
            bg1->setCell(r, 5, singleText(part.attribute2));
            bg1->setCell(r, 6, part.standardPartCode.trimmed());
            bg1->setCell(r, 7, part.isOutsourced() ? "外协" : "");
            bg1->setCell(r, 8, part.isBlankPart() ? "毛坯件" : "");
            bg1->setCell(r, 9, part.subAssemblyFlag.trimmed());
            bg1->setCell(r, 10, part.isBorrowed() ? part.lendingProduct.trimmed() : "");
            partCount_ = r;
        });
    });
    showPartGridFromLeft();
}

void DP2::showPartGridFromLeft() {
    // The eleven columns are wider than the grid, and a view keeps the current cell in sight:
    // in the first column it shows the grid from its left edge, with the part numbers.
    bg1->setCol(0);
}

void DP2::bg1_Click() {
    int r = bg1->row();
    // Past the first free slot a write would land where no reader looks: no selection.
    if (r < 1 || r > partCount_ + 1) r = 0;
    selectedPartRow_ = r;
    if (r > 0) gc7();
    else gc4();
    Combo1->setFocus();
}

void DP2::gc7() {
    if (selectedPartRow_ <= 0 || partFileName_.empty()) return;
    records::abandonOnFailure([this] {
        records::RecordFile file(partFilePath(), records::PartRecord::length);
        const auto part = file.read<records::PartRecord>(selectedPartRow_);
        Combo1->setText(part.name.trimmed());
        Text3->setText(std::to_string(part.qtyPerProduct));
        Combo9->setText(singleText(part.attribute1));
        Combo3->setText(part.standardPartCode.trimmed());
        Combo4->setText(part.material.trimmed());
        Combo7->setText(singleText(part.attribute2));
        Check2->setValue(part.isBlankPart() ? 1 : 0);
        Check1->setValue(part.isOutsourced() ? 1 : 0);
        Check3->setValue(part.isSubAssembly() ? 1 : 0);
        // The stored borrowing is shown, not chosen: a confirm without a new choice drops it.
        if (!part.lendingProduct.trimmed().empty()) {
            gc14();
            bg2->setCell(1, 0, std::to_string(part.lendingPartNo));
            bg2->setCell(1, 1, part.borrowedPartName.trimmed());
            bg2->setCell(1, 3, part.lendingProduct.trimmed());
        }
    });
}

void DP2::Text3_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    Combo4->setFocus();
    Label13->setEnabled(true);
}

void DP2::Text3_LostFocus() {
    Label13->setEnabled(false);
    if (partNameValid()) Command2->setEnabled(true);
}

void DP2::Command2_Click() {
    if (partFileName_.empty()) return;
    if (refusedAsUnstorable(app(), {Combo1, Combo3, Combo4})) return;
    // The name becomes part of the route file name.
    const std::string name = fieldText(Combo1->text(), 20);
    if (!records::isSafeFileName(name)) {
        showMessage(app(), MessageKind::Notice, unsafeNameNotice("零件名称", {name}));
        return;
    }
    // Dots alone would end the route file's name in "..": refused before anything is written.
    if (!name.empty() && name.find_first_not_of('.') == std::string::npos) {
        showMessage(app(), MessageKind::Notice, "    零件名称不能只是点 ！");
        return;
    }
    // The quantity and the two attributes are read before anything is written.
    platform::TypedInputCheck check(app());
    check.long32(*Text3);
    check.single(*Combo9);
    check.single(*Combo7);
    if (!check.passed()) return;
    Command2->setEnabled(false);
    int position = 0;
    if (selectedPartRow_ > 0) {
        position = selectedPartRow_;
        selectedPartRow_ = 0;
    } else {
        records::RecordFile file(partFilePath(), records::PartRecord::length);
        records::readRecordList<records::PartRecord>(file, records::maxPartNumber + 1, records::ListForm::Plain,
                                                     [&](std::int64_t n, const records::PartRecord&, bool terminator) {
                                                         if (terminator) position = static_cast<int>(n);
                                                     });
    }
    if (position < 1 || position > maxParts) {
        showMessage(app(), MessageKind::Notice, "    零件已有 4999 种，不能再增加！");
        return;
    }
    // A new part goes only into a slot that holds nothing: after a damaged part number the
    // slot that ends the list may still hold a part.
    bool slotFree = true;
    records::skipFailingStep([&] {
        const records::RecordFile file(partFilePath(), records::PartRecord::length);
        slotFree = file.leadingNumber(position) >= 1 || records::isFreeSlot(file, position);
    });
    if (refusedAsDamagedSlot(app(), slotFree, partFilePath())) return;
    outsourcedMark_ = Check1->value() == 1 ? records::outsourcedMark : "";
    gc12(static_cast<std::int16_t>(position));
    gc17(static_cast<std::int16_t>(position));
    Check1->setValue(0);
    outsourcedMark_.clear();
    gc3();
    gc2();
    bg2->clear();
    List2->clear();
    Label13->setEnabled(false);
    gc14();
    gc16();
}

void DP2::gc12(std::int16_t position, WriteKind kind) {
    if (records::trimText(Combo1->text()).empty()) Combo1->setText("-");
    records::PartRecord part;
    part.partNo = position;
    const std::string name = fieldText(Combo1->text(), 20);
    part.name = name;
    const bool deleted = name == "-";
    if (deleted) {
        gc4();
        Combo1->setText("-");
    }
    part.qtyPerProduct = records::toLong(records::parseNumber(Text3->text()));
    part.spare26 = "";
    part.material = records::trimText(Combo4->text());
    part.attribute1 = static_cast<float>(records::parseNumber(Combo9->text()));
    part.standardPartCode = records::trimText(Combo3->text());
    part.blankPartFlag = Check2->value() == 1 ? records::blankPartMark : "";
    part.attribute2 = static_cast<float>(records::parseNumber(Combo7->text()));
    part.outsourcedFlag = outsourcedMark_;
    part.subAssemblyFlag = Check3->value() == 1 ? records::subAssemblyMark : "";
    part.arrivalDate = "";
    // A borrowing is stored only with its lent part: a lending product alone would send the
    // requirement to a product whose part nobody chose. The name is the one the lent-parts grid
    // shows, cut to its 8 bytes when stored.
    if (kind == WriteKind::Confirm && borrowing.lendingPartPick > 0) {
        part.lendingProduct = borrowing.lendingProductKey;
        part.lendingPartNo = static_cast<std::int16_t>(borrowing.lendingPartPick);
        part.borrowedPartName = records::trimText(bg2->cell(borrowing.lendingPartPick, 1));
    }
    // A deleted slot carries no mark, so no department takes it for a blank or bought-in part.
    if (kind == WriteKind::Delete) {
        part.blankPartFlag = "";
        part.outsourcedFlag = "";
        part.subAssemblyFlag = "";
    }
    part.routeFile = deleted ? std::string() : records::routeFileName(modelKey_, name);
    part.spare308 = 0;

    records::RecordFile file(partFilePath(), records::PartRecord::length);
    if (kind == WriteKind::Delete) {
        const auto stored = file.read<records::PartRecord>(position);
        part.scrapQty = stored.scrapQty;
        part.defectiveQty = stored.defectiveQty;
        part.spare312 = stored.spare312;
    }
    part.signature = records::makeSignature(app().now(), userName_);
    file.write(position, part);
    // A failed flush is reported like a failed write.
    file.close();

    borrowing = {};
    bg2->setEnabled(false);
    Check2->setValue(0);
    Check3->setValue(0);
}

void DP2::Command3_Click() {
    gc4();
    Combo1->setFocus();
    Command2->setEnabled(false);
    gc14();
    bg2->setEnabled(false);
    List2->clear();
    List2->setEnabled(false);
    Label13->setEnabled(false);
    selectedPartRow_ = 0;
    borrowing = {};
    for (CheckBox* box : {Check1, Check2, Check3}) box->setValue(0);
}

void DP2::Command7_Click() {
    closingForRoute_ = true;
    try {
        app().window<DP3>().show();
    } catch (...) {
        // The part list stays open and goes back to the menu when it closes.
        closingForRoute_ = false;
        throw;
    }
    unload();
}

bool DP2::Form_QueryUnload(UnloadMode) {
    if (!closingForRoute_) showWindowNamed(app(), "dk");
    return false;
}

void DP2::gc17(std::int16_t position) {
    records::UnitNameRecord office;
    {
        records::RecordFile names(records::unitNamesFile, records::UnitNameRecord::length);
        office = names.read<records::UnitNameRecord>(records::outsourcingUnitId);
    }
    const auto part =
        records::RecordFile(partFilePath(), records::PartRecord::length).read<records::PartRecord>(position);
    if (!records::isNamed(part.routeFile.value())) return;
    const bool outsourced = part.isOutsourced();
    records::RecordFile route(records::routeFilePath(part.routeFile.value()), records::RouteStepRecord::length);
    const auto steps = records::readRoute(route);
    bool hasOutsourcingStep = false;
    // Every step of the route, so no outsourcing step behind an emptied one is overlooked.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i].isUsed() || steps[i].unitId != records::outsourcingUnitId) continue;
        hasOutsourcingStep = true;
        if (!outsourced) {
            const auto n = static_cast<std::int16_t>(i + 1);
            route.write(n, records::RouteStepRecord{n, records::emptyStepName, 0});
        }
    }
    if (outsourced && !hasOutsourcingStep)
        if (const int n = records::routeFreeSlot(steps)) {
            if (records::routeSlotDamaged(route, steps, n))
                showMessage(app(), MessageKind::Warning, damagedFileText(route.definedPath()));
            else
                route.write(n, records::RouteStepRecord{static_cast<std::int16_t>(n), office.name.value(),
                                                        records::outsourcingUnitId});
        }
    route.close();
}

void DP2::gc14() {
    setUpGrid(*bg2, {{600, " 序号"}, {1600, "      名称"}, {800, "  用量"}, {2100, " 被借用产品名"}});
    // The lent parts are no longer listed, so no row of them stays picked.
    lentPartCount_ = 0;
    borrowing.lendingPartPick = 0;
}

void DP2::Label13_Click() {
    List2->setEnabled(true);
    listProducts(*List2);
    gc14();
}

void DP2::List2_Click() {
    const long number = itemNumber(List2->item(List2->listIndex()));
    if (number <= 0) return;
    bg2->setEnabled(true);
    borrowing.lendingProductKey = records::modelKey(readProduct(number));
    gc14();
    // A product without a key, or with one no file name can hold, lends nothing.
    lentPartCount_ = listPartsWithLenders(*bg2, borrowing.lendingProductKey);
}

void DP2::bg2_Click() {
    const int r = bg2->row();
    // Only a listed part can be lent; a deleted one is no part to use.
    if (r < 1 || r > lentPartCount_ || !records::isNamed(bg2->cell(r, 1))) return;
    borrowing.lendingPartPick = r;
    bg2->setCell(r, 0, " *");
    Command2->setEnabled(partNameValid());
}

bool DP2::confirmsMoveOrDelete(const char* warning) { return showMessage(app(), MessageKind::Confirm, warning); }

void DP2::gc10() {
    partTable_.clear();
    records::RecordFile file(partFilePath(), records::PartRecord::length);
    records::readRecordList<records::PartRecord>(
        file, partTableRows, records::ListForm::Plain,
        [this](std::int64_t, const records::PartRecord& part, bool terminator) {
            if (!terminator) partTable_.push_back(part);
        });
}

void DP2::gc11(int first) {
    // Only the two exchanged records, in one write: a failure leaves both as they were.
    records::RecordFile file(partFilePath(), records::PartRecord::length);
    file.writePair(first, partTable_[static_cast<std::size_t>(first - 1)], partTable_[static_cast<std::size_t>(first)]);
    file.close();
}

void DP2::movePart(int offset) {
    if (!confirmsMoveOrDelete(
            "    移动它的位置，将造成借用客户不能再使用它！需要重新建立借用关系。你确实要移动它吗？ "))
        return;
    if (selectedProductNo_ > 0 && !partFileName_.empty()) {
        gc10();
        // The pair is the selected part and its neighbour above (-1) or below (+1).
        const int first = offset < 0 ? selectedPartRow_ - 1 : selectedPartRow_;
        if (selectedPartRow_ >= 1 && first >= 1 && first + 1 <= static_cast<int>(partTable_.size())) {
            auto& upper = partTable_[static_cast<std::size_t>(first - 1)];
            auto& lower = partTable_[static_cast<std::size_t>(first)];
            std::swap(upper, lower);
            std::swap(upper.partNo, lower.partNo);
            gc11(first);
        }
        partTable_.clear();
    }
    selectedPartRow_ = 0;
    gc2();
}

void DP2::Command4_Click() { movePart(-1); }

void DP2::Command6_Click() { movePart(+1); }

void DP2::Command5_Click() {
    if (!confirmsMoveOrDelete(
            "    删除它的位置，将造成借用客户不能再使用它！需要重新建立借用关系。你确实要删除它吗？ "))
        return;
    gc4();
    // A listed part, or the first free slot just below the list, becomes a deleted slot; rows
    // further down are never selected.
    if (selectedProductNo_ > 0 && !partFileName_.empty() && selectedPartRow_ >= 1 && selectedPartRow_ <= partCount_ + 1)
        gc12(static_cast<std::int16_t>(selectedPartRow_), WriteKind::Delete);
    gc2();
}

void DP2::gc8(int listCode) { openListEditor(*this, partListCaller, listCode); }

void DP2::gc13() { listCombos_.fill(listComboBound); }

void DP2::gc16() { listCombos_.fill(records::maxListEntries); }

}  // namespace masterdata
