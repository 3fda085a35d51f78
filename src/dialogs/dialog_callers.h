#pragma once
// Whom a dialog gives its input back to: the caller codes of the plan and text hand-offs, and the
// unit window a unit report picker returns to by the current-unit record.
#include <cstdint>
#include <string_view>

namespace dialogs {

// Who opened the plan picker dkjh, in LSCD2.DAT.
namespace PlanPickerCallerCode {
inline constexpr std::int16_t jljh = 1;
inline constexpr std::int16_t zdgz = 2;
inline constexpr std::int16_t cprk = 3;
}  // namespace PlanPickerCallerCode

// Who opened the text picker dkwj or the text viewer kwj, in LSCD4.DAT.
namespace TextViewerCallerCode {
inline constexpr std::int16_t jljh = 1;
inline constexpr std::int16_t zdgz = 2;
inline constexpr std::int16_t gy = 3;
inline constexpr std::int16_t CJ11a = 13;
}  // namespace TextViewerCallerCode

// The window a code names; empty for any other code.
std::string_view planPickerCaller(std::int16_t callerCode);
std::string_view textViewerCaller(std::int16_t callerCode);
// The unit window a report picker returns to, by the unit id of the current-unit record; empty
// for a unit that keeps no such report: machining reports are kept by the units that machine,
// assembly reports by those that assemble (records/plant_units).
std::string_view machiningReportCaller(std::int16_t unitId);
std::string_view assemblyReportCaller(std::int16_t unitId);

}  // namespace dialogs
