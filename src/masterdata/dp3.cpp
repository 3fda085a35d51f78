#include "masterdata/dp3.h"

#include "masterdata/dp2.h"
#include "masterdata/master_data.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "records/failure.h"
#include "records/fixed_text.h"
#include "records/plant_units.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/route_step_record.h"
#include "records/shell_records.h"

namespace masterdata {

using namespace platform;

void DP3::design() {
    setCaption("零件基本信息 --加工车间");
    resize(10560, 8460);
    setBackground(Background::WindowBackColour);

    // Left: the products, then the part name and the unit to add.
    Label1 = &addLabel("Label1", "产品列表", 120, 120, 1500);
    List1 = &addListBox("List1", 120, 420, 3000, 3120);
    Label3 = &addLabel("Label3", "零件名称", 120, 3720, 1500);
    Text2 = &add<TextBox>("Text2", 120, 4020, 3000, 330);
    Text2->setMaxLength(20);  // the part name field
    Label4 = &addLabel("Label4", "加工车间", 120, 4530, 1500);
    Combo1 = &add<ComboBox>("Combo1", 120, 4830, 3000, 330);
    Combo1->setToolTip(" 选中后按回车键  ");
    Command2 = &add<CommandButton>("Command2", 120, 5400, 1500, 450);
    Command2->setCaption("确认 &Y");

    // Right: the product, its parts, and the route of the picked part with its three buttons.
    Label7 = &addLabel("Label7", "", 3360, 120, 2600);
    Label6 = &addLabel("Label6", "型号：", 6100, 120, 4200);
    Label2 = &addLabel("Label2", "零件列表", 3360, 480, 1500);
    bg1 = &add<Grid>("bg1", 3360, 780, 6990, 3300);
    Label5 = &addLabel("Label5", "加工车间列表", 3360, 4260, 1800);
    bg2 = &add<Grid>("bg2", 3360, 4560, 4260, 3420);
    Command4 = &addButton("Command4", "↑", 7860, 4560, 600, "上移");
    Command5 = &addButton("Command5", "×", 7860, 5160, 600, "删除");
    Command6 = &addButton("Command6", "↓", 7860, 5760, 600, "下移");
    setTabOrder({List1, bg1, Text2, Combo1, Command2, bg2, Command4, Command5, Command6});

    List1->Click = [this] { List1_Click(); };
    bg1->Click = [this] { bg1_Click(); };
    bg2->Click = [this] { bg2_Click(); };
    Text2->KeyPress = [this](int& key) { Text2_KeyPress(key); };
    Text2->LostFocus = [this] { Text2_LostFocus(); };
    Combo1->KeyPress = [this](int& key) { Combo1_KeyPress(key); };
    Command2->Click = [this] { Command2_Click(); };
    Command4->Click = [this] { Command4_Click(); };
    Command6->Click = [this] { Command6_Click(); };
    Command5->Click = [this] { Command5_Click(); };
}

void DP3::Form_Load() {
    placeAtFixedPosition(*this);
    Command2->setEnabled(false);
    selectedProductNo_ = 0;
    partFileName_.clear();
    modelKey_.clear();
    selectedPartRow_ = 0;
    partCount_ = 0;
    pickedStepRow_ = 0;
    listHandedOverProducts(*List1);
    gc3();
    gc13();
    gc14();
}

void DP3::gc1() { listProducts(*List1); }

std::string DP3::partFilePath() const {
    return partFileName_.empty() ? std::string() : records::partFilePath(modelKey_);
}

bool DP3::partNameValid() const { return records::isNamed(Text2->text()); }

void DP3::List1_Click() {
    selectedProductNo_ = itemNumber(List1->item(List1->listIndex()));
    // A step row picked for another product's route is no pick for this one.
    pickedStepRow_ = 0;
    if (selectedProductNo_ > 0) {
        const auto product = readProduct(selectedProductNo_);
        Label7->setCaption(product.name.trimmed());
        const std::string key = records::modelKey(product);
        if (key.empty()) return;
        Label6->setCaption("型号：" + key);
        // A key from an old catalogue that no file name can hold has no part file.
        modelKey_ = records::isSafeFileName(key) ? key : std::string();
        partFileName_ = modelKey_.empty() ? std::string() : key + ".dat";
    }
    gc3();
    gc2();
    gc14();
}

void DP3::gc3() {
    setUpGrid(*bg1, {{650, " 序号"}, {1600, "      名称"}, {800, "  用量"}, {3600, "      被借用产品名"}});
}

void DP3::gc2() {
    partCount_ = 0;
    if (selectedProductNo_ > 0 && !partFileName_.empty()) partCount_ = listPartsWithLenders(*bg1, modelKey_);
    selectedPartRow_ = 0;
}

void DP3::bg1_Click() {
    int r = bg1->row();
    // Only a listed part is a pick: below the list a route would be read from an empty record.
    if (r < 1 || r > partCount_) r = 0;
    selectedPartRow_ = r;
    pickedStepRow_ = 0;
    if (r > 0) gc7();
    else Text2->setText("");
    Text2->setFocus();
    if (focus() == Text2) putCaretAfterText(*Text2);
    gc4();
}

void DP3::gc7() {
    if (selectedPartRow_ <= 0 || partFileName_.empty()) return;
    records::abandonOnFailure([this] {
        records::RecordFile file(partFilePath(), records::PartRecord::length);
        Text2->setText(file.read<records::PartRecord>(selectedPartRow_).name.trimmed());
    });
}

void DP3::gc14() {
    setUpGrid(*bg2, {{650, " 序号"}, {2200, "      加工车间"}, {900, ""}});
    // The buttons act on the route shown, and none is shown now.
    shownPartRecord_ = {};
    stepCount_ = 0;
}

void DP3::gc5() {
    for (int col = 0; col < 3; ++col) bg2->setCell(0, col, "");
}

void DP3::gc4() {
    gc14();
    if (selectedPartRow_ <= 0 || partFileName_.empty()) return;
    // A part or route file that cannot be read is said once; the window stays usable.
    warnOnFailure(app(), [this] {
        records::PartRecord part = records::RecordFile(partFilePath(), records::PartRecord::length)
                                       .read<records::PartRecord>(selectedPartRow_);
        // A borrowed part goes through the lent part's route.
        if (part.isBorrowed())
            part =
                records::RecordFile(records::partFilePath(part.lendingProduct.trimmed()), records::PartRecord::length)
                    .read<records::PartRecord>(part.lendingPartNo);
        shownPartRecord_ = part;
        if (!records::isNamed(part.routeFile.value())) {
            gc5();
            return;
        }
        records::RecordFile route(records::routeFilePath(part.routeFile.value()), records::RouteStepRecord::length);
        const auto steps = records::readRoute(route);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            bg2->setCell(r, 0, std::to_string(steps[i].stepNo));
            bg2->setCell(r, 1, steps[i].workshopName.trimmed());
        }
        stepCount_ = static_cast<int>(steps.size());
    });
}

void DP3::gc13() {
    workshopChoices_.clear();
    records::RecordFile names(records::unitNamesFile, records::UnitNameRecord::length);
    for (const records::PlantUnit& unit : records::plantUnits()) {
        // The units a route step can name: those that machine and the outsourcing office; never
        // the company name, the options or the assembly workshops.
        if (!unit.machines() && unit.kind != records::UnitKind::Outsourcing) continue;
        const auto record = names.read<records::UnitNameRecord>(unit.unitId);
        if (record.enabledAs(unit.unitId)) workshopChoices_.push_back({unit.unitId, record.name.trimmed()});
    }
    names.close();
    gc9();
}

void DP3::gc9() {
    Combo1->clear();
    Combo1->setText("");
    for (const auto& choice : workshopChoices_) Combo1->addItem(choice.name);
}

void DP3::Text2_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    if (partNameValid()) Combo1->setFocus();
}

void DP3::Text2_LostFocus() {
    if (!partNameValid()) Command2->setEnabled(false);
}

void DP3::Combo1_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    if (partNameValid() && !records::trimText(Combo1->text()).empty()) {
        Command2->setEnabled(true);
        Command2->setFocus();
    }
}

const DP3::WorkshopChoice* DP3::chosenWorkshop() const {
    const std::string typed = records::trimText(Combo1->text());
    const int index = Combo1->listIndex();
    if (index >= 0 && index < static_cast<int>(workshopChoices_.size()) &&
        workshopChoices_[static_cast<std::size_t>(index)].name == typed)
        return &workshopChoices_[static_cast<std::size_t>(index)];
    for (const auto& choice : workshopChoices_)
        if (choice.name == typed) return &choice;
    return nullptr;
}

void DP3::Command2_Click() {
    Command2->setEnabled(false);
    // Name and unit id come from one entry, so no step names one unit and is worked on by another.
    const WorkshopChoice* chosen = chosenWorkshop();
    std::string damagedRoute;
    const bool done = records::abandonOnFailure([&] {
        if (!chosen || selectedPartRow_ <= 0 || partFileName_.empty()) return;
        // The part's own route, also for a borrowed part.
        const auto part = records::RecordFile(partFilePath(), records::PartRecord::length)
                              .read<records::PartRecord>(selectedPartRow_);
        if (!records::isNamed(part.routeFile.value())) return;
        records::RecordFile route(records::routeFilePath(part.routeFile.value()), records::RouteStepRecord::length);
        const auto steps = records::readRoute(route);
        // A picked row counts only inside this route: past its end a step would never be read.
        int n = pickedStepRow_ >= 1 && pickedStepRow_ <= static_cast<int>(steps.size()) ? pickedStepRow_
                                                                                        : records::routeFreeSlot(steps);
        pickedStepRow_ = 0;
        if (n == 0) return;
        if (records::routeSlotDamaged(route, steps, n)) {
            damagedRoute = route.definedPath();
            return;
        }
        route.write(n, records::RouteStepRecord{static_cast<std::int16_t>(n), chosen->name, chosen->unitId});
        route.close();
    });
    if (!damagedRoute.empty()) showMessage(app(), MessageKind::Warning, damagedFileText(damagedRoute));
    if (!done) return;
    gc4();
    gc13();
}

int DP3::currentStepRow() const {
    const int k = bg2->row();
    return k >= 1 && k <= stepCount_ ? k : 0;
}

void DP3::exchangeSteps(int k) {
    records::abandonOnFailure([&] {
        records::RecordFile route(records::routeFilePath(shownPartRecord_.routeFile.value()),
                                  records::RouteStepRecord::length);
        auto first = route.read<records::RouteStepRecord>(k);
        auto second = route.read<records::RouteStepRecord>(k + 1);
        std::swap(first.workshopName, second.workshopName);
        std::swap(first.unitId, second.unitId);
        route.writePair(k, first, second);
        route.close();
    });
}

void DP3::Command4_Click() {
    const int k = currentStepRow();
    pickedStepRow_ = k;
    if (k >= 2) exchangeSteps(k - 1);
    gc4();
}

void DP3::Command6_Click() {
    const int k = currentStepRow();
    pickedStepRow_ = k;
    if (k >= 1 && k < stepCount_) exchangeSteps(k);
    gc4();
}

void DP3::Command5_Click() {
    const int k = currentStepRow();
    pickedStepRow_ = k;
    if (k == 0) return;
    records::abandonOnFailure([&] {
        records::RecordFile route(records::routeFilePath(shownPartRecord_.routeFile.value()),
                                  records::RouteStepRecord::length);
        route.write(k, records::RouteStepRecord{static_cast<std::int16_t>(k), records::emptyStepName, 0});
        route.close();
    });
    gc4();
}

void DP3::bg2_Click() { pickedStepRow_ = currentStepRow(); }

bool DP3::Form_QueryUnload(UnloadMode) {
    // The part list comes back; a failure opening it is reported and the route window closes.
    warnOnFailure(app(), [this] { app().window<DP2>().show(); });
    return false;
}

}  // namespace masterdata
