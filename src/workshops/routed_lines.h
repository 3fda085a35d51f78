#pragma once
// The published lines a unit works on: every line of ljzjh.dat whose part's route has a step of
// the unit, once for every such step. Route files and the published plan are only read; a missing
// one reads as nothing and stays missing.
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "records/published_part_record.h"

namespace workshops {

enum class StepTest {
    UnitId,              // the machining stations: the step's unit id alone
    UnitIdAndNamedStep,  // the outsourcing office: also a step name that is not blank
};

struct RoutedLines {
    std::vector<records::PublishedPartRecord> lines;
    // The failure of the first route file that is there but cannot be read (a folder in its
    // place, a link out of the data folder, no permission, a failing disk); null when none.
    std::exception_ptr unreadableRoute;
    // Throws that failure, so that it is said naming the file; nothing when every route was read.
    void throwIfUnreadable() const;
};

// The lines in the order of the published plan, a line repeated for each of its steps in the unit.
// A missing route file, or a route path that does not name a file in the route folder, gives no
// step; an unreadable one gives none either and is kept in `unreadableRoute`, as a list may show
// the other lines but a report or a text must not leave the part out. A published plan that cannot
// be read throws.
RoutedLines routedLines(std::int16_t unitId, StepTest test = StepTest::UnitId);

// Whether a published line is a borrowed part's: its model text carries the published borrowed
// mark " 借 " before the lender's key. An own product's key never begins with a blank, so a key
// such as "借用A1" is no borrowed line.
bool isBorrowedLine(std::string_view modelText);

}  // namespace workshops
