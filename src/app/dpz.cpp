#include "app/dpz.h"

#include "app/bt.h"
#include "app/program.h"
#include "bookings/booking_journal.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "records/ma.h"
#include "records/failure.h"
#include "records/plant_units.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace app {

using namespace platform;

const std::array<DPZ::UnitEntry, 15> DPZ::unitEntries{{
    {"cj1", "A4", 2, "车间 1"},
    {"CJ2", "A5", 3, "车间 2"},
    {"CJ3", "A6", 4, "车间 3"},
    {"CJ4", "A7", 5, "车间 4"},
    {"CJ5", "A8", 6, "车间 5"},
    {"CJ6", "A9", 7, "车间 6"},
    {"CJ7", "A10", 8, "车间 7"},
    {"CJ8", "A11", 9, "车间 8"},
    {"CJ9", "A12", 10, "车间 9"},
    {"CJ10", "A13", 11, "车间 10"},
    {"cj11", "a14", 13, "外协办"},
    {"zj1", "a15", 16, "加工组装 1"},
    {"zj2", "a16", 17, "加工组装 2"},
    {"zj3", "a17", 18, "组装 1"},
    {"zj4", "a18", 19, "组装 2"},
}};

const char* departmentName(int departmentCode) {
    static constexpr const char* names[] = {"", "建立计划", "零部件库", "生 产 部", "系统设置", "产品入库", "配套供应"};
    return departmentCode >= 1 && departmentCode <= 6 ? names[departmentCode] : "";
}

DPZ::DPZ(Application& app) : Window(app, windowName) { setMainWindow(true); }

void DPZ::design() {
    setCaption("Tessaly 2.031");
    setBackground(Background::WindowBackColour);
    resize(14400, 10800);

    sjkjl = &addMenu("sjkjl", "建立数据库", nullptr);
    jljhb = &addMenu("jljhb", "  建立计划 ", nullptr);
    CK = &addMenu("CK", "   仓  库  ", nullptr);
    sjsrb = &addMenu("sjsrb", "  零部件库 ", CK);
    A3 = &addMenu("A3", "-", CK);
    cprka = &addMenu("cprka", "  产品入库 ", CK);
    SCB = &addMenu("SCB", "   生  产  ", nullptr);
    ddgzb = &addMenu("ddgzb", "  生 产 部    ", SCB);
    for (std::size_t i = 0; i < unitEntries.size(); ++i) {
        const UnitEntry& unit = unitEntries[i];
        separators_[i] = &addMenu(unit.separator, "-", SCB);
        units_[i] = &addMenu(unit.entry, unit.designCaption, SCB);
        const std::int16_t id = unit.unitId;
        units_[i]->Click = [this, id] { chooseUnit(id); };
    }
    ptgy = &addMenu("ptgy", "  材料供应  ", nullptr);
    xtszb = &addMenu("xtszb", "  系统设置 ", nullptr);
    bzt = &addMenu("bzt", "  帮    助", nullptr);
    bz = &addMenu("bz", "帮助", bzt);
    bz->setShortcut("F1");
    a1 = &addMenu("a1", "-", bzt);
    gmm = &addMenu("gmm", "改密码", bzt);
    TC = &addMenu("TC", "  退    出  ", nullptr);

    sjkjl->Click = [this] {
        gc2();
        app().window("BCPRM1")->show();
    };
    jljhb->Click = [this] { chooseDepartment(1, 1); };
    sjsrb->Click = [this] { chooseDepartment(2, 4); };
    ddgzb->Click = [this] { chooseDepartment(3, 0); };
    xtszb->Click = [this] { chooseDepartment(4, 3); };
    cprka->Click = [this] { chooseDepartment(5, 5); };
    ptgy->Click = [this] { chooseDepartment(6, 6); };
    bz->Click = [this] { app().showHelp(app().dataRoot() / "Corvane帮助.HLP"); };
    gmm->Click = [this] { app().window("AMM")->show(); };
    TC->Click = [this] { app().endProgram(); };
}

void DPZ::Form_Load() {
    if (app().isAnotherInstanceRunning()) {
        showMessage(app(), MessageKind::Notice, "有一用户正在使用 ！");
        app().endProgram();
    }
    auto& panel = app().window<bt>();
    panel.show();
    panel.setEnabled(false);
    records::MA::createDataDirectories();
    // What a save cut short by a crash left beside its file.
    records::removeLeftoverTemporaryFiles();
    // Bookings a kill cut short are settled before any window is open, so that no other window
    // writes into a record one of them touches before it is settled (a workshop writing the part
    // the parts warehouse was booking when the program died). Each window settles its own again
    // when it opens, in case settling failed here.
    for (const auto& journal : bookingJournalsSettledAtStart())
        bookings::settleUnfinishedWrite(app(), journal, bookings::Settling::AtStart);
    // A failure while naming the menu is reported, and the start-up goes on.
    warnOnFailure(app(), [this] { gc4(); });
    gmm->setEnabled(false);
}

bool DPZ::Form_QueryUnload(UnloadMode) {
    // Closing the main window ends the program at once; no child window is asked.
    app().endProgram();
}

void DPZ::chooseDepartment(std::int16_t departmentCode, std::int16_t passwordCallerCode) {
    // The production department keeps the caller code of the department chosen before it.
    if (passwordCallerCode != 0) passwordCallerCode_ = passwordCallerCode;
    departmentCode_ = departmentCode;
    gc1();
    gc2();
    app().window("DZKS")->show();
}

void DPZ::chooseUnit(std::int16_t unitId) {
    // The open unit login keeps serving the unit it was opened for: another unit's entry only
    // brings it forward, so that entry is not left disabled with no window to give it back.
    if (Window* login = app().window("cjrm"); login != nullptr && login->loaded()) {
        login->show();
        return;
    }
    unitId_ = unitId;
    gc3();
    if (MenuEntry* entry = unitEntry(unitId)) entry->setEnabled(false);
    app().window("cjrm")->show();
}

void DPZ::gc1() {
    // A choice that cannot be written is reported and stops the entry: the login must never open
    // on an older choice, as another department's login.
    records::unguarded([this] {
        records::RecordFile file(records::departmentChoiceFile, records::DepartmentChoiceRecord::length);
        records::DepartmentChoiceRecord choice;
        choice.departmentName = departmentName(departmentCode_);
        choice.departmentCode = departmentCode_;
        file.write(1, choice);
        file.close();
    });
}

void DPZ::gc2() {
    // Reported and stopping as gc1: the group stays enabled when no login opens.
    records::unguarded([this] {
        records::RecordFile file(records::passwordCallerFile, records::PasswordCallerRecord::length);
        file.write(1, records::PasswordCallerRecord{passwordCallerCode_});
        file.close();
    });
    setDepartmentGroupEnabled(false);
}

void DPZ::setDepartmentGroupEnabled(bool enabled) {
    // In this order, as the department entries have always been switched.
    for (MenuEntry* entry : {cprka, ddgzb, jljhb, sjkjl, sjsrb, xtszb, ptgy}) entry->setEnabled(enabled);
}

void DPZ::gc3() {
    records::unguarded([this] {
        records::CurrentUnitRecord current;
        {
            records::RecordFile names(records::unitNamesFile, records::UnitNameRecord::length);
            current.unitName = names.read<records::UnitNameRecord>(unitId_).name.trimmed();
        }
        current.unitId = unitId_;
        records::RecordFile file(records::currentUnitFile, records::CurrentUnitRecord::length);
        file.write(1, current);
        file.close();
    });
}

void DPZ::gc4() {
    records::unguarded([this] {
        records::RecordFile names(records::unitNamesFile, records::UnitNameRecord::length);
        for (std::int16_t n = 2; n <= 20; ++n) {
            const auto unit = names.read<records::UnitNameRecord>(n);
            MenuEntry* entry = unitEntry(n);
            if (entry == nullptr) continue;
            if (unit.enabledAs(n)) {
                entry->setCaption(unit.name.trimmed());
            } else if (unit.disabled()) {
                entry->setVisible(false);
                unitSeparator(n)->setVisible(false);
            }
        }
        // The option that leaves the workshops to the production department: only the
        // outsourcing office stays in the menu.
        if (names.read<records::UnitNameRecord>(15).enabledAs(15)) {
            for (std::size_t i = 0; i < unitEntries.size(); ++i) {
                if (records::findPlantUnit(unitEntries[i].unitId)->kind == records::UnitKind::Outsourcing) continue;
                units_[i]->setVisible(false);
                separators_[i]->setVisible(false);
            }
        }
    });
}

MenuEntry* DPZ::unitEntry(std::int16_t unitId) const {
    for (std::size_t i = 0; i < unitEntries.size(); ++i)
        if (unitEntries[i].unitId == unitId) return units_[i];
    return nullptr;
}

MenuEntry* DPZ::unitSeparator(std::int16_t unitId) const {
    for (std::size_t i = 0; i < unitEntries.size(); ++i)
        if (unitEntries[i].unitId == unitId) return separators_[i];
    return nullptr;
}

}  // namespace app
