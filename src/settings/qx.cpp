#include "settings/qx.h"

#include <vector>

#include "access/department_user_record.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/main_menu.h"
#include "platform/typed_input.h"
#include "records/assembly_assignment_record.h"
#include "records/assembly_pool_record.h"
#include "records/attribute_caption_record.h"
#include "records/failure.h"
#include "records/plant_units.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "settings/assembly_assignment.h"
#include "settings/unit_names.h"

namespace settings {

using namespace platform;
using accounts::DepartmentUserRecord;

namespace {

constexpr std::int16_t settingsRight = 4;  // the department code of this window
constexpr const char* defaultPassword = "507q";
constexpr const char* lastHolderWarning =
    "    警告：最少有一位管理员有<系统设置>的管理权限，否则会出现<系统设置>界面无法打开 ！"
    "在更改此位管理员的权限前，必须先再设定一位有此权限的管理员。";

records::RecordFile openUsers() {
    return records::RecordFile(accounts::departmentUsersFile, DepartmentUserRecord::length);
}

records::RecordFile openUnitNames() {
    return records::RecordFile(records::unitNamesFile, records::UnitNameRecord::length);
}

// The units that assemble, in the order the assembly workshops' box lists them.
std::vector<const records::PlantUnit*> assemblyUnits() {
    std::vector<const records::PlantUnit*> units;
    for (const records::PlantUnit& unit : records::plantUnits())
        if (unit.assembles()) units.push_back(&unit);
    return units;
}

// The settings window's own item form: the user's number, two blanks, the trimmed name. A
// user's number is its record's; the item names the record even where its number field is
// damaged, and saving the user mends the field.
std::string userItem(std::int16_t n, const DepartmentUserRecord& user) {
    return std::to_string(n) + "  " + user.name.trimmed();
}

}  // namespace

qx::qx(Application& app) : Window(app, windowName) {}

// ---- design ----

void qx::design() {
    setCaption("系统设置");
    setBackground(Background::SystemColour);
    resize(8400, 6300);
    SSTab1 = &add<TabControl>("SSTab1", 60, 60, 8160, 5700);
    SSTab1->setTabCaptions({"打开权限设置", "系统名称与车间名称", "设置组装车间组装项", "重量与尺度单位设置"});
    SSTab1->TabClick = [this](int previous) { SSTab1_Click(previous); };
    designUsersTab();
    designNamesTab();
    designAssemblyTab();
    designCaptionsTab();
}

void qx::designUsersTab() {
    auto onPage = [this](Control& control) { control.setContainer(SSTab1, 0); };
    Label1 = &add<Label>("Label1", 360, 645, 600, 285);
    Label1->setCaption("名称");
    onPage(*Label1);
    Combo1 = &add<ComboBox>("Combo1", 960, 600, 2535, 300);
    Combo1->setMaxLength(accounts::departmentNameLength);  // a user's name field
    Combo1->setToolTip(" 名称最多可输五个汉字,选中后请按回车键   ");
    onPage(*Combo1);

    Frame1 = &add<Frame>("Frame1", 360, 1140, 3135, 2820);
    Frame1->setCaption("可打开项");
    onPage(*Frame1);
    static constexpr const char* rightsCaptions[] = {"建立计划", "零部件库", "生 产 部",
                                                     "系统设置", "产品入库", "配套供应"};
    for (int k = 1; k <= 10; ++k) {
        auto& box = add<CheckBox>("Check" + std::to_string(k), 480, 360 + (k - 1) * 390, 2280, 300);
        box.setContainer(Frame1);
        if (k <= 6) {
            box.setCaption(rightsCaptions[k - 1]);
            box.Click = [this, k] { rightsBox_Click(k); };
        } else {
            box.setVisible(false);  // words 7 to 10 belong to no department
        }
        rightsBoxes[static_cast<std::size_t>(k - 1)] = &box;
    }

    Command1 = &add<CommandButton>("Command1", 3900, 600, 1215, 420);
    Command1->setCaption("确认 &Y");
    Command2 = &add<CommandButton>("Command2", 3900, 1200, 1215, 420);
    Command2->setCaption("更改　&G");
    Command2->setToolTip("按此键后，可键入新内容。");
    Command3 = &add<CommandButton>("Command3", 3900, 1800, 1215, 420);
    Command3->setCaption("退出 &E");
    for (Control* button : {Command1, Command2, Command3}) onPage(*button);
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };

    Label2 = &add<Label>("Label2", 5400, 600, 2520, 3360);
    Label2->setCaption(
        "　　更改名称或权限步骤：1.选中名称　2.点击<更改>　3.选好权限　4.如要改名称就输入新名称，不改名就按<确认>"
        "　5.按<退出>退出后需重新打开系统。        原密码： 507q  ");
    onPage(*Label2);
    Label5 = &add<Label>("Label5", 360, 4260, 7560, 600);
    Label5->setCaption("重要提示：名称或代号的前3位字符不能是数字；如 3E、3张等，可以是E3、张3");
    Label5->setForeColour(Colour::rgb(192, 0, 0));
    onPage(*Label5);

    enterMovesFocus(*Combo1, *Command3);
    Combo1->LostFocus = [this] { Combo1_LostFocus(); };
}

void qx::designNamesTab() {
    auto onPage = [this](Control& control) { control.setContainer(SSTab1, 1); };
    // Left column: the system and company names and the ten machining workshops; right column:
    // the outsourcing office and the four assembly-capable workshops, then the options.
    static constexpr std::int16_t leftColumn[] = {1, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    static constexpr std::int16_t rightColumn[] = {13, 16, 17, 18, 19};
    auto place = [&](std::int16_t record, int left, int top) {
        for (const UnitNameSlot& slot : unitNameSlots) {
            if (slot.record != record) continue;
            auto& tick = add<CheckBox>(slot.tickBox, left, top, 1380, 300);
            tick.setCaption(slot.tickCaption);
            onPage(tick);
            auto& box = add<TextBox>(slot.nameBox, left + 1440, top, 2100, 300, slot.nameBoxIndex);
            box.setMaxLength(20);  // the unit name field: ten Chinese characters
            box.setEnabled(false);
            onPage(box);
            tick.Click = [this, record] { tickBox_Click(record); };
            if (slot.nameBoxIndex >= 0) Text1[static_cast<std::size_t>(slot.nameBoxIndex)] = &box;
            else if (record == 16) Text2 = &box;
            else if (record == 17) Text6 = &box;
            else if (record == 18) Text3 = &box;
            else Text7 = &box;
        }
    };
    int top = 540;
    for (std::int16_t record : leftColumn) {
        place(record, 240, top);
        top += 345;
    }
    top = 540;
    for (std::int16_t record : rightColumn) {
        place(record, 4140, top);
        top += 345;
    }
    Check11 = &add<CheckBox>("Check11", 4140, top + 120, 2400, 300);
    Check11->setCaption("生产部直面车间");
    Check13 = &add<CheckBox>("Check13", 4140, top + 465, 2400, 300);
    Check13->setCaption("部外取消车间");
    Check11->Click = [this] { option_Click(directWorkshopsOption); };
    Check13->Click = [this] { option_Click(workshopsOffMenuOption); };
    Command5 = &add<CommandButton>("Command5", 4260, 3900, 1350, 420);
    Command5->setCaption("确认");
    Command4 = &add<CommandButton>("Command4", 6000, 3900, 1350, 420);
    Command4->setCaption("默认车间");
    Command5->Click = [this] { Command5_Click(); };
    Command4->Click = [this] { Command4_Click(); };
    Label4 = &add<Label>("Label4", 240, 4800, 7680, 660);
    Label4->setCaption(
        "      注：选中者输入名称后即为设立，名称最多为 10 个字，改后需点确认键,部分改动需重新打开文件后生效。");
    for (Control* control : std::initializer_list<Control*>{Check11, Check13, Command5, Command4, Label4})
        onPage(*control);
}

void qx::designAssemblyTab() {
    auto onPage = [this](Control& control) { control.setContainer(SSTab1, 2); };
    Label6 = &add<Label>("Label6", 135, 405, 1110, 285);
    Label6->setCaption("产品列表");
    Text8 = &add<TextBox>("Text8", 1170, 405, 420, 270);
    // It shows the clicked pool item; what is assigned must be a product of the pool.
    Text8->setLocked(true);
    Command11 = &add<CommandButton>("Command11", 1620, 405, 870, 285);
    Command11->setCaption("重复选");
    Command12 = &add<CommandButton>("Command12", 2475, 405, 825, 285);
    Command12->setCaption("不复选");
    Combo2 = &add<ComboBox>("Combo2", 3780, 405, 2805, 300);
    Combo2->setMaxLength(20);  // the workshop name field of an assignment
    // The pool list leaves room for the buttons' captions, which a button here does not wrap.
    List1 = &addListBox("List1", 90, 765, 2775, 4200);
    List2 = &addListBox("List2", 3735, 765, 3930, 4200);
    for (ListBox* list : {List1, List2}) list->setBackColour(Colour::rgb(149, 198, 251));
    Command6 = &add<CommandButton>("Command6", 2925, 990, 765, 330);
    Command6->setCaption("→");
    Command7 = &add<CommandButton>("Command7", 2925, 1485, 765, 330);
    Command7->setCaption("←");
    Command8 = &add<CommandButton>("Command8", 2925, 2295, 765, 420);
    Command8->setCaption("全部→");
    Command8->setEnabled(false);
    Command9 = &add<CommandButton>("Command9", 2925, 2880, 765, 420);
    Command9->setCaption("全部←");
    Command9->setEnabled(false);
    Command10 = &add<CommandButton>("Command10", 2925, 4455, 765, 420);
    Command10->setCaption("初始化");
    for (Control* control : std::initializer_list<Control*>{Label6, Text8, Command11, Command12, Combo2, List1, List2,
                                                            Command6, Command7, Command8, Command9, Command10})
        onPage(*control);

    Combo2->LostFocus = [this] { Combo2_LostFocus(); };
    List1->Click = [this] {
        Text8->setText(List1->item(List1->listIndex()));
        chosenPoolSlot = static_cast<std::int16_t>(List1->listIndex() + 1);
    };
    List2->Click = [this] { chosenAssignmentSlot = static_cast<std::int16_t>(List2->listIndex() + 1); };
    Command6->Click = [this] { Command6_Click(); };
    Command7->Click = [this] { Command7_Click(); };
    Command8->Click = [this] { Command8_Click(); };
    Command9->Click = [this] { Command9_Click(); };
    Command10->Click = [this] { Command10_Click(); };
    Command11->Click = [this] { Command11_Click(); };
    Command12->Click = [this] {
        repeatMode = false;
        Command11->setEnabled(true);
    };
}

void qx::designCaptionsTab() {
    Label3 = &add<Label>("Label3", 600, 960, 3000, 300);
    Label3->setCaption("系统默认原材料为重量单位：");
    Text4 = &add<TextBox>("Text4", 3660, 900, 1800, 300);
    Text5 = &add<TextBox>("Text5", 3660, 1380, 1800, 300);
    for (TextBox* box : {Text4, Text5}) box->setMaxLength(12);  // the attribute caption field
    for (Control* control : std::initializer_list<Control*>{Label3, Text4, Text5}) control->setContainer(SSTab1, 3);
}

TextBox* qx::nameBox(std::int16_t record) const {
    if (record >= 1 && record <= 13) return Text1[static_cast<std::size_t>(record - 1)];
    switch (record) {
        case 16: return Text2;
        case 17: return Text6;
        case 18: return Text3;
        case 19: return Text7;
        default: return nullptr;
    }
}

CheckBox* qx::tickBox(std::int16_t record) const {
    for (const UnitNameSlot& slot : unitNameSlots)
        if (slot.record == record) return static_cast<CheckBox*>(findControl(slot.tickBox));
    return nullptr;
}

// ---- opening and closing ----

void qx::Form_Load() {
    placeAtFixedPosition(*this);
    Combo1->clear();
    Combo1->setText("");
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Frame1->setEnabled(false);
    auto& main = app().mainMenu();
    main.setPasswordChangeEnabled(true);

    // The window's state starts afresh with every opening.
    userBuffer = {};
    editedUserNo = 0;
    chosenUserNo = 0;
    chosenUserName.clear();
    holderWarned = false;
    usersChanged = false;
    unitEnableCode = {};
    assemblyChoice = 0;
    assemblyUnitId = 0;
    chosenPoolSlot = 0;
    chosenAssignmentSlot = 0;
    repeatMode = false;

    // From here on a failing file step is skipped and the opening goes on.
    captionsRead = false;
    records::skipFailingStep([&] {
        const records::RecordFile captions(records::attributeCaptionFile, records::AttributeCaptionRecord::length);
        const std::string first = captions.read<records::AttributeCaptionRecord>(1).caption.trimmed();
        const std::string second = captions.read<records::AttributeCaptionRecord>(2).caption.trimmed();
        Text4->setText(first.empty() ? "毛重" : first);
        Text5->setText(second.empty() ? "净重" : second);
        captionsRead = true;
    });
    records::skipFailingStep([&] { listUsers(); });
    // No user yet: the first one saved will hold the system-settings right.
    if (Combo1->listCount() == 0) rightsBoxes[settingsRight - 1]->setValue(1);
    records::skipFailingStep([&] { gc3(); });
    records::skipFailingStep([&] { gc7(); });
}

platform::Control* qx::openingFocus() {
    // The first user's name is typed at once. Once there are users the box shows the first, and
    // leaving it loads that user (with its warning when that user alone may open this window),
    // so the keys start on the page tabs, where a clerk who came for another page goes on.
    return Combo1->listCount() == 0 ? static_cast<platform::Control*>(Combo1) : SSTab1;
}

bool qx::Form_QueryUnload(UnloadMode) {
    gc6();
    if (usersChanged) app().endProgram();
    auto& main = app().mainMenu();
    main.setDepartmentGroupEnabled(true);
    main.setPasswordChangeEnabled(false);
    return false;
}

void qx::gc6() {
    // Captions that could not be read when the window opened are not overwritten with the
    // empty boxes.
    if (!captionsRead) return;
    records::skipFailingStep([&] {
        records::RecordFile captions(records::attributeCaptionFile, records::AttributeCaptionRecord::length);
        // A caption the file cannot hold would be stored as "?": it is said, and the stored
        // caption kept.
        std::int16_t n = 0;
        for (TextBox* box : {Text4, Text5}) {
            ++n;
            if (refusedAsUnstorable(app(), {box})) continue;
            records::skipFailingStep(
                [&] { captions.write(n, records::AttributeCaptionRecord{records::trimText(box->text())}); });
        }
        // What was written must reach the disk; a failed flush is told.
        warnOnFailure(app(), [&] { captions.close(); });
    });
}

void qx::SSTab1_Click(int previousTab) {
    if (previousTab != 0) {
        Command11->setEnabled(true);
        return;
    }
    assemblyChoice = 0;
    repeatMode = false;
    gc9();
    gc8();
}

// ---- users and rights ----

void qx::listUsers() {
    Combo1->clear();
    records::RecordFile users = openUsers();
    for (std::int16_t n = 1; n <= accounts::departmentUserCount; ++n) {
        const auto user = users.read<DepartmentUserRecord>(n);
        if (user.isFree()) break;
        if (n == 1) Combo1->setText(userItem(n, user));
        Combo1->addItem(userItem(n, user));
    }
}

void qx::gc5() { listUsers(); }

void qx::gc1() {
    for (int k = 1; k <= 6; ++k)
        if (userBuffer.hasRight(k)) rightsBoxes[static_cast<std::size_t>(k - 1)]->setEnabled(false);
}

void qx::gc2() {
    for (CheckBox* box : rightsBoxes) box->setEnabled(true);
}

void qx::gc3() {
    settingsHolderCount = 0;
    records::RecordFile users = openUsers();
    for (std::int16_t n = 1; n <= accounts::departmentUserCount; ++n) {
        const auto user = users.read<DepartmentUserRecord>(n);
        if (user.isFree()) break;
        if (user.hasRight(settingsRight)) ++settingsHolderCount;
    }
}

void qx::gc4(std::int16_t n) {
    for (int k = 1; k <= 6; ++k) rightsBoxes[static_cast<std::size_t>(k - 1)]->setValue(0);
    userBuffer = openUsers().read<DepartmentUserRecord>(n);
    for (int k = 1; k <= 6; ++k)
        if (userBuffer.hasRight(k)) rightsBoxes[static_cast<std::size_t>(k - 1)]->setValue(1);
}

void qx::rightsBox_Click(int k) {
    CheckBox* box = rightsBoxes[static_cast<std::size_t>(k - 1)];
    userBuffer.rights[static_cast<std::size_t>(k - 1)] = box->value() == 1 ? DepartmentUserRecord::rightGranted : 0;
    // One change per visit: the box stays locked until the user box is left or "更改" is pressed.
    box->setEnabled(false);
}

bool qx::soleHolderOfSettingsRight(std::int16_t userNo) {
    gc3();
    return settingsHolderCount == 1 && openUsers().read<DepartmentUserRecord>(userNo).hasRight(settingsRight);
}

void qx::warnLastHolder() { showMessage(app(), MessageKind::Stop, lastHolderWarning); }

void qx::Combo1_LostFocus() {
    gc2();
    const std::string text = Combo1->text();
    // Only an item of the list chooses a user: its number, two blanks and the whole name.
    chosenUserNo = 0;
    chosenUserName.clear();
    for (const std::string& item : Combo1->items()) {
        if (item != text) continue;
        const auto blanks = item.find("  ");
        if (blanks == std::string::npos) break;
        const long number = itemNumber(item.substr(0, blanks));
        if (number < 1 || number > accounts::departmentUserCount) break;
        const auto user = openUsers().read<DepartmentUserRecord>(number);
        if (user.isFree()) break;
        chosenUserNo = static_cast<std::int16_t>(number);
        chosenUserName = user.name.trimmed();
        userBuffer = user;
        break;
    }

    if (chosenUserNo != 0) {
        // Choosing another user ends the edit of the one taken before, so that its record is
        // not given the other user's rights or a name meant for someone else.
        if (chosenUserNo != editedUserNo) editedUserNo = 0;
        gc1();
        gc4(chosenUserNo);
        Command1->setEnabled(false);
        Command2->setEnabled(true);
        if (!holderWarned && soleHolderOfSettingsRight(chosenUserNo)) {
            holderWarned = true;
            warnLastHolder();
        }
        return;
    }

    if (editedUserNo == 0) {
        // A new name starts from no rights, never from those of the user shown last; the very
        // first user is given the system-settings right.
        const bool noUserYet = openUsers().read<DepartmentUserRecord>(1).isFree();
        userBuffer = {};
        for (int k = 1; k <= 6; ++k)
            rightsBoxes[static_cast<std::size_t>(k - 1)]->setValue(noUserYet && k == settingsRight ? 1 : 0);
        // Unticking locked the boxes; leaving the user box frees each of them for one click.
        gc2();
        if (noUserYet) {
            userBuffer.rights[settingsRight - 1] = DepartmentUserRecord::rightGranted;
            rightsBoxes[settingsRight - 1]->setEnabled(false);
        }
    }
    // While a user is being edited, a typed text is that user's new name; the rights shown stay.
    userBuffer.name = records::trimText(text);
    Command1->setEnabled(true);
    Command2->setEnabled(false);
}

void qx::Command2_Click() {
    usersChanged = true;
    if (chosenUserNo == 0) return;
    editedUserNo = chosenUserNo;
    Combo1->setText(chosenUserName);
    Combo1->setFocus();
    Command2->setEnabled(false);
    Command1->setEnabled(true);
    Frame1->setEnabled(true);
    gc2();
}

void qx::Command1_Click() {
    usersChanged = true;
    const std::string name = userBuffer.name.trimmed();
    // A name the user file cannot hold would be stored as "?"; the user corrects it and confirms again.
    if (!name.empty() && refusedAsUnstorable(app(), {Combo1})) {
        Combo1->setFocus();
        return;
    }
    if (!name.empty()) {
        records::RecordFile users = openUsers();
        std::int16_t target = editedUserNo;
        bool noUserYet = false;
        if (target == 0) {
            // A new user takes the first free record; no user is ever overwritten.
            for (std::int16_t n = 1; n <= accounts::departmentUserCount && target == 0; ++n)
                if (users.read<DepartmentUserRecord>(n).isFree()) target = n;
            noUserYet = target == 1;
        }
        if (target == 0) {
            showMessage(app(), MessageKind::Notice, "  用户已满 20 个，不能再增加新用户 ！");
        } else if (!refusedAsDamagedSlot(app(), editedUserNo != 0 || records::isFreeSlot(users, target),
                                         accounts::departmentUsersFile)) {
            // Written only where the record that ends the users holds no user whose number was damaged.
            DepartmentUserRecord user = userBuffer;
            user.userNo = target;
            user.name = name;
            user.password = defaultPassword;
            for (int k = 1; k <= 6; ++k)
                if (rightsBoxes[static_cast<std::size_t>(k - 1)]->value() == 1)
                    user.rights[static_cast<std::size_t>(k - 1)] = DepartmentUserRecord::rightGranted;
            auto& settingsWord = user.rights[settingsRight - 1];
            if (noUserYet) settingsWord = DepartmentUserRecord::rightGranted;
            // Nobody may take the system-settings right from its last holder.
            if (editedUserNo != 0 && settingsWord != DepartmentUserRecord::rightGranted &&
                soleHolderOfSettingsRight(editedUserNo)) {
                warnLastHolder();
                settingsWord = DepartmentUserRecord::rightGranted;
            }
            users.write(target, user);
            users.close();
            Combo1->setText("");
        }
    }
    // Every confirmation ends the edit, also one that wrote nothing: a name typed afterwards is
    // a new user, never the edited user's new name.
    editedUserNo = 0;
    Command1->setEnabled(false);
    gc5();
    gc3();
    Combo1->setFocus();
}

void qx::Command3_Click() {
    gc6();
    app().endProgram();
}

// ---- system and workshop names ----

void qx::tickBox_Click(std::int16_t record) {
    TextBox* box = nameBox(record);
    if (tickBox(record)->value() == 1) {
        unitEnableCode[static_cast<std::size_t>(record)] = record;
        box->setEnabled(true);
    } else {
        unitEnableCode[static_cast<std::size_t>(record)] = 0;
        box->setText("");
        box->setEnabled(false);
    }
}

void qx::option_Click(std::int16_t record) {
    const CheckBox* box = record == directWorkshopsOption ? Check11 : Check13;
    records::UnitNameRecord option;
    option.name = optionRecordName;
    option.enableCode = box->value() == 1 ? record : 0;
    records::unguarded([&] {
        records::RecordFile names = openUnitNames();
        names.write(record, option);
        names.close();
    });
}

void qx::gc7() {
    records::unguarded([&] {
        records::RecordFile names = openUnitNames();
        for (std::int16_t n = 1; n <= lastUnitNameRecord; ++n) {
            const auto unit = names.read<records::UnitNameRecord>(n);
            TextBox* box = nameBox(n);
            if (box == nullptr) continue;
            box->setText(unit.name.trimmed());
            putCaretAfterText(*box);
            if (unit.enabledAs(n)) tickBox(n)->setValue(1);
        }
        if (names.read<records::UnitNameRecord>(directWorkshopsOption).enabledAs(directWorkshopsOption))
            Check11->setValue(1);
        if (names.read<records::UnitNameRecord>(workshopsOffMenuOption).enabledAs(workshopsOffMenuOption))
            Check13->setValue(1);
    });
}

void qx::Command5_Click() {
    for (std::int16_t n = 1; n <= lastUnitNameRecord; ++n) {
        TextBox* box = nameBox(n);
        // Only a box the user can correct is checked.
        if (box != nullptr && box->enabled() && refusedAsUnstorable(app(), {box})) {
            box->setFocus();
            return;
        }
    }
    std::array<records::UnitNameRecord, 21> toSave{};
    for (std::int16_t n = 1; n <= lastUnitNameRecord; ++n) {
        const TextBox* box = nameBox(n);
        if (box != nullptr)
            toSave[static_cast<std::size_t>(n)] =
                unitNameToSave(n, box->text(), unitEnableCode[static_cast<std::size_t>(n)]);
    }
    if (const auto problem = checkUnitNames(toSave)) {
        showMessage(app(), MessageKind::Warning, problem->message);
        nameBox(problem->record)->setFocus();
        return;
    }
    records::unguarded([&] {
        records::RecordFile names = openUnitNames();
        for (std::int16_t n = 1; n <= lastUnitNameRecord; ++n)
            if (n != directWorkshopsOption && n != workshopsOffMenuOption)
                names.write(n, toSave[static_cast<std::size_t>(n)]);
        names.close();
    });
    namesSaved();
}

void qx::Command4_Click() {
    records::unguarded([&] {
        records::RecordFile names = openUnitNames();
        for (std::int16_t n = 1; n <= lastUnitNameRecord; ++n)
            if (n != directWorkshopsOption && n != workshopsOffMenuOption) names.write(n, defaultUnitName(n));
        names.close();
    });
    for (std::int16_t record : {5, 6, 7, 8, 9, 10, 11, 18, 17, 19}) tickBox(record)->setValue(0);
    gc7();
    namesSaved();
}

void qx::namesSaved() {
    gc9();
    app().mainMenu().nameUnitEntries();
}

// ---- assembly workshops ----

void qx::gc9() {
    Combo2->clear();
    Combo2->setText("");
    records::RecordFile names = openUnitNames();
    for (const records::PlantUnit* unit : assemblyUnits()) {
        const std::string name = names.read<records::UnitNameRecord>(unit->unitId).name.trimmed();
        Combo2->addItem(name);
        if (!name.empty()) Combo2->setListIndex(Combo2->listCount() - 1);
    }
}

void qx::gc8() {
    List1->clear();
    for (std::string& item : assembly::poolItems()) List1->addItem(std::move(item));
    List2->clear();
    for (std::string& item : assembly::assignmentItems()) List2->addItem(std::move(item));
}

void qx::Combo2_LostFocus() {
    const int index = Combo2->listIndex();
    assemblyChoice = index >= 0 ? index + 1 : 0;
    const auto units = assemblyUnits();
    if (assemblyChoice != 0 && static_cast<std::size_t>(assemblyChoice) <= units.size())
        assemblyUnitId = units[static_cast<std::size_t>(assemblyChoice - 1)]->unitId;
}

bool qx::workshopChosen() const { return assemblyChoice != 0 && !records::trimText(Combo2->text()).empty(); }

void qx::Command6_Click() {
    if (!workshopChosen() || records::trimText(Text8->text()).empty()) return;
    Command9->setEnabled(false);
    Command8->setEnabled(false);
    const auto result =
        assembly::assignProduct(chosenPoolSlot, Text8->text(), Combo2->text(), assemblyUnitId, repeatMode);
    if (result == assembly::MoveResult::TableFull) {
        showMessage(app(), MessageKind::Notice, "  组装项已满 1000 项，不能再设置 ！");
        return;
    }
    if (result == assembly::MoveResult::Damaged) {
        showMessage(app(), MessageKind::Warning, damagedFileText(records::assemblyAssignmentsFile));
        return;
    }
    gc8();
    Text8->setText("");
}

void qx::Command7_Click() {
    if (!workshopChosen()) return;
    Command9->setEnabled(false);
    Command8->setEnabled(false);
    const auto result = assembly::returnProduct(chosenAssignmentSlot);
    if (result == assembly::MoveResult::NothingToMove) return;
    if (result == assembly::MoveResult::TableFull) {
        showMessage(app(), MessageKind::Notice, "  产品列表已满 1000 项，不能退回 ！");
        return;
    }
    if (result == assembly::MoveResult::Damaged) {
        showMessage(app(), MessageKind::Warning, damagedFileText(records::assemblyPoolFile));
        return;
    }
    gc8();
    Text8->setText("");
}

void qx::Command8_Click() {
    if (!workshopChosen()) return;
    Command9->setEnabled(true);
    Command8->setEnabled(false);
    const int moved = assembly::assignAll(Combo2->text(), assemblyUnitId);
    gc8();
    if (moved > 0) Text8->setText("");
}

void qx::Command9_Click() {
    if (!workshopChosen()) return;
    Command8->setEnabled(true);
    Command9->setEnabled(false);
    const int moved = assembly::returnAll();
    gc8();
    if (moved > 0) Text8->setText("");
}

void qx::Command10_Click() {
    if (!showMessage(app(), MessageKind::Confirm, "初始化后将重新设置所有车间的组装项目！确实要初始化吗 ?")) return;
    // The pool and the assignments are dropped only once the whole catalogue was read.
    std::vector<std::string> keys;
    if (!warnOnFailure(app(), [&] { keys = assembly::catalogueModelKeys(); })) return;
    assembly::initialisePool(keys);
    List1->clear();
    records::skipFailingStep([&] { gc8(); });
    Text8->setText("");
    Command8->setEnabled(true);
}

void qx::Command11_Click() {
    if (!showMessage(app(), MessageKind::Confirm,
                     "      如果不是需要一个型号的产品同时在几个车间组装时，请不要用‘重复选’！     还需要‘重复选’吗 ?"))
        return;
    repeatMode = true;
    Command11->setEnabled(false);
}

}  // namespace settings
