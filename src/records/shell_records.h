#pragma once
// Small records of the application shell: unit names, the current unit, the password caller,
// the department choice and the last user of each account family.
#include <cstdint>

#include "records/fixed_text.h"

namespace records {

// Record n of MOLVA\XTWJ\CPWJ\cjmc.dat belongs to unit n; enableCode holds n while the
// record is enabled and 0 while it is not.
struct UnitNameRecord {
    static constexpr std::size_t length = 22;
    FixedText<20> name;
    std::int16_t enableCode = 0;
    template <class IO>
    void fields(IO& io) {
        io(name);
        io(enableCode);
    }
    bool enabledAs(long recordNumber) const { return enableCode == recordNumber; }
    bool disabled() const { return enableCode < 1; }
};
inline constexpr const char* unitNamesFile = "MOLVA\\XTWJ\\CPWJ\\cjmc.dat";

// Record 1 of MOLVA\XTWJ\cjcm.DAT: the unit chosen last.
struct CurrentUnitRecord {
    static constexpr std::size_t length = 22;
    std::int16_t unitId = 0;
    FixedText<20> unitName;
    template <class IO>
    void fields(IO& io) {
        io(unitId);
        io(unitName);
    }
};
inline constexpr const char* currentUnitFile = "MOLVA\\XTWJ\\cjcm.DAT";

// Record 1 of MOLVA\XTWJ\CD1.DAT: the window the department password change goes back to.
struct PasswordCallerRecord {
    static constexpr std::size_t length = 2;
    std::int16_t callerCode = 0;
    template <class IO>
    void fields(IO& io) {
        io(callerCode);
    }
};
inline constexpr const char* passwordCallerFile = "MOLVA\\XTWJ\\CD1.DAT";

// Record 1 of MOLVA\XTWJ\ncnw\gzcd.ls: the department chosen in the main menu.
struct DepartmentChoiceRecord {
    static constexpr std::size_t length = 18;
    FixedText<16> departmentName;
    std::int16_t departmentCode = 0;
    template <class IO>
    void fields(IO& io) {
        io(departmentName);
        io(departmentCode);
    }
};
inline constexpr const char* departmentChoiceFile = "MOLVA\\XTWJ\\ncnw\\gzcd.ls";

// Record 1 of LS2.DAT, XTBXD.DAT or cjqm.DAT in MOLVA\XTWJ\ncnw: who logged in last.
struct LastUserRecord {
    static constexpr std::size_t length = 12;
    FixedText<12> userName;
    template <class IO>
    void fields(IO& io) {
        io(userName);
    }
};
// The last-user file of each account family: department users, database administrators, units.
inline constexpr const char* departmentLastUserFile = "MOLVA\\XTWJ\\ncnw\\LS2.DAT";
inline constexpr const char* administratorLastUserFile = "MOLVA\\XTWJ\\ncnw\\XTBXD.DAT";
inline constexpr const char* unitLastUserFile = "MOLVA\\XTWJ\\ncnw\\cjqm.DAT";

}  // namespace records
