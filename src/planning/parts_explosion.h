#pragma once
// The parts-requirement explosion: every part of every summary-plan product with a planned
// quantity gets planned quantity = the sum of planned production x quantity per product that
// falls on it (a borrowed part counts on the lending product's part), and required quantity =
// that sum raised by the surplus percentage. Written into the working copies and the part files.
#include <cstdint>
#include <string>

namespace planning {

struct ExplosionOutcome {
    enum class Status {
        Done,
        SurplusRefused,  // a percentage below -100: nothing was changed
        OutOfRange,      // a quantity would leave the 32-bit range: nothing was changed
        Unreadable,      // a file the run needs cannot be read: nothing was changed
        Failed,          // a write or flush failed: the run is completed at the next opening
    };
    Status status = Status::Done;
    // Borrowed parts whose lending part could not be found; they counted nowhere.
    int unresolvedBorrowedParts = 0;
    // Unreadable and Failed: the file and what failed.
    std::string failedFile;
    std::string failure;
};

// Zeroes and explodes the whole summary plan with this surplus percentage, then notes in
// ljbs1.DAT that a parts plan exists. Before anything is written the whole run is worked out
// from files read in full, so a refused run changes no part file; the figures are then written
// as one unit of work (explosion_journal.h). A run that does not complete leaves the parts plan
// marked incomplete.
ExplosionOutcome explodePartsPlan(double surplusPercent);

// The required quantity of a planned quantity at a surplus percentage, to the nearest whole
// number with ties to the even one; records::OverflowFailure outside the 32-bit range.
std::int32_t requiredQuantity(std::int64_t planned, double surplusPercent);

inline constexpr double lowestSurplusPercent = -100;

}  // namespace planning
