#pragma once
// The units of the plant that have a window and accounts of their own, by the unit id that
// cjcm.DAT and the unit records carry: the machining workshops 2..11 (CJ1a..CJ10a), the
// outsourcing office 13 (CJ11a) and the assembly workshops 16..19 (zj1a..zj4a). Which units
// machine or assemble is said here alone; every other place asks this table.
#include <cstdint>
#include <span>
#include <string_view>

namespace records {

enum class UnitKind {
    Machining,             // CJ1a..CJ10a
    Outsourcing,           // CJ11a
    MachiningAndAssembly,  // zj1a, zj2a: an assembly station above a machining station
    Assembly,              // zj3a, zj4a
};

struct PlantUnit {
    std::int16_t unitId;
    const char* windowName;
    UnitKind kind;
    const char* windowClass;  // the class that serves the window, as the code names it
    const char* accountFile;  // the unit's three login accounts

    // Keeps machining figures and daily machining reports.
    bool machines() const { return kind == UnitKind::Machining || kind == UnitKind::MachiningAndAssembly; }
    // Keeps an assembly station and daily assembly reports.
    bool assembles() const { return kind == UnitKind::MachiningAndAssembly || kind == UnitKind::Assembly; }
};

// The unit id of the outsourcing office: its route step puts a part on the purchasing list, and
// while it is named it keeps the purchase figures.
inline constexpr std::int16_t outsourcingUnitId = 13;

// Every unit with a window, by ascending unit id.
std::span<const PlantUnit> plantUnits();

// The unit of `unitId`, or null for an id that names no unit with a window (0, 12, 14, 15, 20...).
const PlantUnit* findPlantUnit(int unitId);

// The unit whose window is named `windowName` (e.g. "zj1a"), or null.
const PlantUnit* findPlantUnitOfWindow(std::string_view windowName);

// Whether a unit `takes` says yes to has a name in the unit names file; a missing file names none,
// one that cannot be read throws FileFailure.
bool anyUnitNamed(bool (*takes)(const PlantUnit& unit));

}  // namespace records
