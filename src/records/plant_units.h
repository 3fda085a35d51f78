#pragma once
// The units of the plant that have a window and accounts of their own, by the unit id that
// cjcm.DAT and the unit records carry: the machining workshops 2..11 (CJ1a..CJ10a), the
// outsourcing office 13 (CJ11a) and the assembly workshops 16..19 (zj1a..zj4a).
#include <cstdint>
#include <string_view>

namespace records {

struct PlantUnit {
    std::int16_t unitId;
    const char* windowName;
    const char* accountFile;  // the unit's three login accounts
};

// The unit of `unitId`, or null for an id that names no unit with a window (0, 12, 14, 15, 20...).
const PlantUnit* findPlantUnit(int unitId);

// The unit whose window is named `windowName` (e.g. "zj1a"), or null.
const PlantUnit* findPlantUnitOfWindow(std::string_view windowName);

}  // namespace records
