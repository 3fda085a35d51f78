/*
 * Turns a caller code or a unit id into the name of the window that gets its input back; an empty
 * name means there is none, and enableWindow and reloadPlanPickerCaller do nothing with it.
 */
#include "dialogs/dialog_callers.h"

#include <array>
#include <utility>

#include "records/plant_units.h"

namespace dialogs {

namespace {

// The codes may have gaps, so the table is searched and not indexed: in textCallers 13 gives CJ11a
// and 4 gives an empty view.
template <std::size_t N>
std::string_view lookUp(const std::array<std::pair<std::int16_t, const char*>, N>& table, std::int16_t key) {
    for (const auto& [code, name] : table)
        if (code == key) return name;
    return {};
}

constexpr std::array<std::pair<std::int16_t, const char*>, 3> planCallers{{
    {PlanPickerCallerCode::jljh, "jljh"},
    {PlanPickerCallerCode::zdgz, "zdgz"},
    {PlanPickerCallerCode::cprk, "cprk"},
}};

constexpr std::array<std::pair<std::int16_t, const char*>, 4> textCallers{{
    {TextViewerCallerCode::jljh, "jljh"},
    {TextViewerCallerCode::zdgz, "zdgz"},
    {TextViewerCallerCode::gy, "gy"},
    {TextViewerCallerCode::CJ11a, "CJ11a"},
}};

// `keeps` points to the PlantUnit test to apply, so one lookup serves both kinds of report; an
// unknown unit id and a unit that fails the test both give an empty name.
std::string_view unitWindowIf(std::int16_t unitId, bool (records::PlantUnit::*keeps)() const) {
    const records::PlantUnit* unit = records::findPlantUnit(unitId);
    return unit != nullptr && (unit->*keeps)() ? unit->windowName : std::string_view();
}

}  // namespace

std::string_view planPickerCaller(std::int16_t callerCode) { return lookUp(planCallers, callerCode); }
std::string_view textViewerCaller(std::int16_t callerCode) { return lookUp(textCallers, callerCode); }

std::string_view machiningReportCaller(std::int16_t unitId) {
    return unitWindowIf(unitId, &records::PlantUnit::machines);
}

std::string_view assemblyReportCaller(std::int16_t unitId) {
    return unitWindowIf(unitId, &records::PlantUnit::assembles);
}

}  // namespace dialogs
