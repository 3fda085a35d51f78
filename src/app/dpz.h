#pragma once
// The main window: start-up, the menu of departments and units, help and exit.
#include <array>
#include <cstdint>

#include "platform/main_menu.h"
#include "platform/window.h"

namespace app {

class DPZ : public platform::Window, public platform::MainMenu {
public:
    static constexpr const char* windowName = "DPZ";
    explicit DPZ(platform::Application& app);

    // Writes the department chosen last to gzcd.ls. Unguarded: a failure stops the entry.
    void gc1();
    // Writes the kept password caller to CD1.DAT and disables the department group. Unguarded:
    // when the write fails the group stays as it was.
    void gc2();
    // Writes the unit chosen last, with its name from cjmc.dat, to cjcm.DAT. Unguarded.
    void gc3();
    // Names the unit entries from cjmc.dat and hides those of disabled units. Unguarded.
    void gc4();

    // The seven entries that are disabled and enabled together.
    void setDepartmentGroupEnabled(bool enabled) override;
    void setPasswordChangeEnabled(bool enabled) override { gmm->setEnabled(enabled); }
    void setDatabaseEntryEnabled(bool enabled) override { sjkjl->setEnabled(enabled); }
    void setProductionMenuEnabled(bool enabled) override { SCB->setEnabled(enabled); }
    void enableUnitEntry(std::int16_t unitId) override {
        if (platform::MenuEntry* entry = unitEntry(unitId)) entry->setEnabled(true);
    }
    void nameUnitEntries() override { gc4(); }

    // Menu entries.
    platform::MenuEntry *sjkjl = nullptr, *jljhb = nullptr, *CK = nullptr, *sjsrb = nullptr, *A3 = nullptr,
                        *cprka = nullptr, *SCB = nullptr, *ddgzb = nullptr, *ptgy = nullptr, *xtszb = nullptr,
                        *bzt = nullptr, *bz = nullptr, *a1 = nullptr, *gmm = nullptr, *TC = nullptr;

    struct UnitEntry {
        const char* entry;
        const char* separator;
        std::int16_t unitId;
        const char* designCaption;
    };
    static const std::array<UnitEntry, 15> unitEntries;
    platform::MenuEntry* unitEntry(std::int16_t unitId) const;
    platform::MenuEntry* unitSeparator(std::int16_t unitId) const;

    // Values kept for the whole run.
    std::int16_t unitId() const override { return unitId_; }

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void chooseDepartment(std::int16_t departmentCode, std::int16_t passwordCallerCode);
    void chooseUnit(std::int16_t unitId);

    std::int16_t departmentCode_ = 0;
    std::int16_t passwordCallerCode_ = 0;
    std::int16_t unitId_ = 0;
    std::array<platform::MenuEntry*, 15> units_{};
    std::array<platform::MenuEntry*, 15> separators_{};
};

// The department name written for each department code (1 to 6); empty for another code.
const char* departmentName(int departmentCode);

}  // namespace app
