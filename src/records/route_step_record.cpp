/*
 * Loads a route's steps into memory, picks a slot for an addition from them, and checks that slot
 * against the file.
 */
#include "records/route_step_record.h"

#include "records/part_record.h"
#include "records/record_list.h"

namespace records {

std::string routeFilePath(std::string_view routeFile) { return fileInFolder(routeFolder, trimText(routeFile)); }

std::vector<RouteStepRecord> readRoute(const RecordFile& file) {
    std::vector<RouteStepRecord> route;
    readRecordList<RouteStepRecord>(file, maxRouteSteps, ListForm::Plain,
                                    [&](std::int64_t, const RouteStepRecord& step, bool terminator) {
                                        // Emptied steps are kept, so route[i] stays record i + 1,
                                        // which routeFreeSlot relies on.
                                        if (!terminator) route.push_back(step);
                                    });
    return route;
}

int routeFreeSlot(const std::vector<RouteStepRecord>& route) {
    for (std::size_t i = 0; i < route.size(); ++i)
        if (route[i].unitId == 0) return static_cast<int>(i) + 1;
    // With no empty step, 5 steps give 6 and 20 give 0.
    return route.size() < static_cast<std::size_t>(maxRouteSteps) ? static_cast<int>(route.size()) + 1 : 0;
}

bool routeSlotDamaged(const RecordFile& file, const std::vector<RouteStepRecord>& route, int n) {
    // Slots within the route skip the file check; n = 0, a full route, also returns false.
    return n > static_cast<int>(route.size()) && !isFreeSlot(file, n);
}

}  // namespace records
