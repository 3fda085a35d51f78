#pragma once
// The published lines a unit works on: every line of ljzjh.dat whose part's route has a step of
// the unit, once for every such step. Route files and the published plan are only read; a missing
// one reads as nothing and stays missing.
#include <cstdint>
#include <vector>

#include "records/published_part_record.h"

namespace workshops {

enum class StepTest {
    UnitId,             // the machining stations: the step's unit id alone
    UnitIdAndNamedStep, // the outsourcing office: also a step name that is not blank
};

// The lines in the order of the published plan, a line repeated for each of its steps in the unit.
// A route file that cannot be opened or read, or a route path that does not name a file in the
// route folder, gives no step. A published plan that cannot be read throws.
std::vector<records::PublishedPartRecord> routedLines(std::int16_t unitId, StepTest test = StepTest::UnitId);

// Whether a published line's part is borrowed: its model text begins with "借".
bool isBorrowedLine(std::string_view modelText);

}  // namespace workshops
