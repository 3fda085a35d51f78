/*
 * Walks the published plan in order, reads the route of each line and copies the line once per
 * step that passes the test. A route that fails to read is set aside as an exception, so the
 * caller chooses between a partial list and stopping through throwIfUnreadable.
 */
#include "workshops/routed_lines.h"

#include <optional>

#include "planning/listed_records.h"
#include "planning/published_parts_plan.h"
#include "records/failure.h"
#include "records/part_record.h"
#include "records/route_step_record.h"

namespace workshops {

namespace {

// Folds only A to Z, so the bytes of other characters must match exactly and the locale plays no
// part.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(prefix[i])) return false;
    }
    return true;
}

// The steps of the route a published line names; none when it names no route file. A route file
// that cannot be read throws.
std::vector<records::RouteStepRecord> routeSteps(const records::PublishedPartRecord& line) {
    const std::string path = line.routePath.trimmed();
    const std::string_view folder = records::publishedRouteFolder;
    // This test also makes the substr below valid, as the path is then at least as long as the
    // folder.
    if (!startsWithIgnoringCase(path, folder)) return {};
    const std::string name = path.substr(folder.size());
    if (name.empty() || !records::isSafeFileName(name)) return {};
    return planning::readListedRecords<records::RouteStepRecord>(records::routeFilePath(name), records::maxRouteSteps);
}

}  // namespace

void RoutedLines::throwIfUnreadable() const {
    if (unreadableRoute) std::rethrow_exception(unreadableRoute);
}

RoutedLines routedLines(std::int16_t unitId, StepTest test) {
    RoutedLines routed;
    for (const auto& line : planning::readPublishedPartsPlan()) {
        std::vector<records::RouteStepRecord> steps;
        try {
            // On a file failure steps stays empty, so this line adds nothing and the walk goes on;
            // only the first failure is kept. Other exceptions leave the function.
            steps = routeSteps(line);
        } catch (const records::FileFailure&) {
            if (!routed.unreadableRoute) routed.unreadableRoute = std::current_exception();
        }
        // A route with steps in units 3, 5 and 3 puts its line in twice for unit 3.
        for (const auto& step : steps)
            if (step.unitId == unitId && (test == StepTest::UnitId || !step.workshopName.trimmed().empty()))
                routed.lines.push_back(line);
    }
    return routed;
}

bool isBorrowedLine(std::string_view modelText) { return modelText.starts_with(" 借 "); }

}  // namespace workshops
