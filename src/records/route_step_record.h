#pragma once
// A part's process route: MOLVA\XTWJ\CJWJ\<modelKey><part name>.JG, one RouteStepRecord per
// step, at most 20 steps. The units find the steps they work on by unit id.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/fixed_text.h"
#include "records/record_file.h"

namespace records {

// Record n is step n; a stepNo below 1 is past the route's end. Bytes 24 to 39 (spare24) have
// no field: every step is written with them zero.
struct RouteStepRecord {
    static constexpr std::size_t length = 40;
    std::int16_t stepNo = 0;
    FixedText<20> workshopName;  // the unit's name when the step was written; "(空)" when emptied
    std::int16_t unitId = 0;     // 0 = empty step

    template <class IO>
    void fields(IO& io) {
        io(stepNo);
        io(workshopName);
        io(unitId);
    }

    // A step of the route that a unit works on.
    bool isUsed() const { return stepNo >= 1 && unitId != 0; }
};

inline constexpr int maxRouteSteps = 20;
inline constexpr const char* emptyStepName = "(空)";

// MOLVA\XTWJ\CJWJ\ followed by the route file name without surrounding blanks. Throws FileFailure
// when the name is empty or could reach outside the folder.
std::string routeFilePath(std::string_view routeFile);

// Steps 1, 2, ... up to the first whose stepNo is below 1, at most 20.
std::vector<RouteStepRecord> readRoute(const RecordFile& file);
// Where an addition goes: the first empty step of the route, else the step after its end; 0 when
// all 20 steps are used.
int routeFreeSlot(const std::vector<RouteStepRecord>& route);
// Whether step n of the route file, past the steps read, still holds a step whose number was
// damaged: it is never written over.
bool routeSlotDamaged(const RecordFile& file, const std::vector<RouteStepRecord>& route, int n);

}  // namespace records
