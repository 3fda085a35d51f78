#pragma once
// The unit-names file as the names tab writes it: which box and tick box stand for each
// record, the defaults, the saving rules, and the checks that keep report file names sound.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/shell_records.h"

namespace settings {

// A name record of the names tab (records 1 to 13 and 16 to 19).
struct UnitNameSlot {
    std::int16_t record;  // = UnitId
    const char* nameBox;  // base name of the name box
    int nameBoxIndex;     // index within the Text1 control array, -1 for a single box
    const char* tickBox;
    const char* tickCaption;
    const char* defaultName;  // "" when the default leaves the record disabled
};
extern const std::array<UnitNameSlot, 17> unitNameSlots;

// The option records, written at once when their box changes.
inline constexpr std::int16_t directWorkshopsOption = 14;   // 生产部直面车间
inline constexpr std::int16_t workshopsOffMenuOption = 15;  // 部外取消车间
inline constexpr const char* optionRecordName = "ss";

inline constexpr std::int16_t systemNameRecord = 1;
inline constexpr std::int16_t lastUnitNameRecord = 20;
inline constexpr const char* defaultSystemName = "Tessaly";

// Record n as the default-names command writes it (not for the option records 14 and 15).
records::UnitNameRecord defaultUnitName(std::int16_t record);

// Record n as "确认" builds it from the name box's text and the record's enable code: the
// system name is stored trimmed and never empty; another name is stored as typed, and an
// empty one disables its record.
records::UnitNameRecord unitNameToSave(std::int16_t record, std::string_view boxText, std::int16_t enableCode);

// Whether record n names a unit (a workshop or the outsourcing office), whose name becomes part
// of the unit's daily report file names.
bool isUnitRecord(std::int16_t record);

struct UnitNameProblem {
    std::int16_t record;
    std::string message;
};
// The records "确认" is about to write, by record number 1..20 (index 0 unused). A unit that
// would be saved enabled must have a name that can stand in a file name, and no two enabled
// units may share a name (they would share their daily report files).
std::optional<UnitNameProblem> checkUnitNames(const std::array<records::UnitNameRecord, 21>& toSave);

}  // namespace settings
