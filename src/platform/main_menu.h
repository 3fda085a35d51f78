#pragma once
// The entries of the main window's menu that other windows switch while they are open. The main
// window provides them, so that a window needs to know only this.
#include <cstdint>

namespace platform {

class MainMenu {
public:
    // The password change of the window in front ("改密码").
    virtual void setPasswordChangeEnabled(bool enabled) = 0;
    // The seven department entries, disabled and enabled together.
    virtual void setDepartmentGroupEnabled(bool enabled) = 0;
    // "建立数据库".
    virtual void setDatabaseEntryEnabled(bool enabled) = 0;
    // The production menu with the units' entries.
    virtual void setProductionMenuEnabled(bool enabled) = 0;
    // Enables a unit's entry, when the menu has one for that unit id.
    virtual void enableUnitEntry(std::int16_t unitId) = 0;
    // The unit chosen last.
    virtual std::int16_t unitId() const = 0;
    // Names the unit entries from cjmc.dat and hides those of disabled units. Unguarded.
    virtual void nameUnitEntries() = 0;

protected:
    ~MainMenu() = default;
};

}  // namespace platform
