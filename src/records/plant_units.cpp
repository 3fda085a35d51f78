/*
 * Answers questions about the plant's units from one constant table, searched row by row from the
 * top. Two lookups find a row by unit id or by window name, and a third function joins the table
 * with the unit names file to tell whether a chosen sort of unit is in use. The table never
 * changes at run time, so the pointers and the span handed out stay valid for the whole run and
 * callers need not copy or free them.
 */
#include "records/plant_units.h"

#include <array>

#include "records/record_file.h"
#include "records/shell_records.h"

namespace records {

namespace {

// Each row spelled whole, so that a window name leads to its class and account file in one search.
constexpr std::array<PlantUnit, 15> units{{
    {2, "CJ1a", UnitKind::Machining, "workshops::MachiningWorkshopWindow", "MOLVA\\XTWJ\\ncnw\\cjxt1.DAT"},
    {3, "CJ2a", UnitKind::Machining, "workshops::MachiningWorkshopWindow", "MOLVA\\XTWJ\\ncnw\\cjxt2.DAT"},
    {4, "CJ3a", UnitKind::Machining, "workshops::MachiningWorkshopWindow", "MOLVA\\XTWJ\\ncnw\\cjxt3.DAT"},
    {5, "CJ4a", UnitKind::Machining, "workshops::MachiningWorkshopWindow", "MOLVA\\XTWJ\\ncnw\\cjxt4.DAT"},
    {6, "CJ5a", UnitKind::Machining, "workshops::MachiningWorkshopWindow", "MOLVA\\XTWJ\\ncnw\\cjxt5.DAT"},
    {7, "CJ6a", UnitKind::Machining, "workshops::MachiningWorkshopWindow", "MOLVA\\XTWJ\\ncnw\\cjxt6.DAT"},
    {8, "CJ7a", UnitKind::Machining, "workshops::MachiningWorkshopWindow", "MOLVA\\XTWJ\\ncnw\\cjxt7.DAT"},
    {9, "CJ8a", UnitKind::Machining, "workshops::MachiningWorkshopWindow", "MOLVA\\XTWJ\\ncnw\\cjxt8.DAT"},
    {10, "CJ9a", UnitKind::Machining, "workshops::MachiningWorkshopWindow", "MOLVA\\XTWJ\\ncnw\\cjxt9.DAT"},
    {11, "CJ10a", UnitKind::Machining, "workshops::MachiningWorkshopWindow", "MOLVA\\XTWJ\\ncnw\\cjxt10.DAT"},
    {outsourcingUnitId, "CJ11a", UnitKind::Outsourcing, "workshops::CJ11a", "MOLVA\\XTWJ\\ncnw\\cjxt11.DAT"},
    {16, "zj1a", UnitKind::MachiningAndAssembly, "assembly::MachiningAssemblyWorkshopView",
     "MOLVA\\XTWJ\\ncnw\\cjxt16.DAT"},
    {17, "zj2a", UnitKind::MachiningAndAssembly, "assembly::MachiningAssemblyWorkshopView",
     "MOLVA\\XTWJ\\ncnw\\cjxt17.DAT"},
    {18, "zj3a", UnitKind::Assembly, "assembly::AssemblyWorkshopView", "MOLVA\\XTWJ\\ncnw\\cjxt18.DAT"},
    {19, "zj4a", UnitKind::Assembly, "assembly::AssemblyWorkshopView", "MOLVA\\XTWJ\\ncnw\\cjxt19.DAT"},
}};

}  // namespace

// The ascending order promised to callers is simply the order of the rows, as nothing sorts them;
// a new row has to go in at its place by id.
std::span<const PlantUnit> plantUnits() { return units; }

bool anyUnitNamed(bool (*takes)(const PlantUnit& unit)) {
    // `takes` is asked first, so the names file is consulted only for units it accepts, and the
    // search ends at the first one named. A name of blanks alone trims to empty and counts as no
    // name.
    for (const PlantUnit& unit : units)
        if (takes(unit) && !readIfPresent<UnitNameRecord>(unitNamesFile, unit.unitId).name.trimmed().empty())
            return true;
    return false;
}

const PlantUnit* findPlantUnit(int unitId) {
    // The id is compared, not used as an index, because the ids have gaps: 13 stands at index 10
    // and 16 at index 11. The row's 16-bit id widens to int, so 65538 finds nothing rather than
    // wrapping round to unit 2.
    for (const PlantUnit& unit : units)
        if (unit.unitId == unitId) return &unit;
    return nullptr;
}

const PlantUnit* findPlantUnitOfWindow(std::string_view windowName) {
    // Compares the characters, not the pointers, and case matters: "zj1a" is found, "ZJ1a" is not.
    // Each row needs a non-null window name for this, so the array's size must match the rows
    // written out.
    for (const PlantUnit& unit : units)
        if (unit.windowName == windowName) return &unit;
    return nullptr;
}

}  // namespace records
