#pragma once
// Moving products between the assembly pool (zzd.dat) and the assignments to the assembly
// workshops (zzcj.dat). File work is unguarded unless a function says otherwise.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace settings::assembly {

// One item per slot from slot 1 up to the first unused slot, at most 1000: " " and the model
// key; " ", the model key, two blanks and the workshop name. A free slot gives blanks, so
// item k is always slot k.
std::vector<std::string> poolItems();
std::vector<std::string> assignmentItems();

enum class MoveResult {
    Moved,
    NothingToMove,  // a free slot: nothing written
    TableFull,      // no slot to move it to among the 1000: nothing written
    Damaged,        // the slot it would take still holds a product whose slot number was damaged:
                    // nothing written
};

// Assigns `modelKey` (stored trimmed) to the workshop at the first free assignment slot, and,
// unless `keepInPool`, frees pool slot `poolSlot`.
MoveResult assignProduct(std::int16_t poolSlot, std::string_view modelKey, std::string_view workshopName,
                         std::int16_t unitId, bool keepInPool);

// Frees assignment slot `slot` and gives its product back to the pool: to the first free pool
// slot, or nowhere when the pool already holds it.
MoveResult returnProduct(std::int16_t slot);

// Every pool slot j becomes assignment slot j for the workshop (a free pool slot becomes a free
// assignment slot, so no later assignment hides behind a hole); then the pool file is deleted
// (a failure ignored). Returns the number of slots moved.
int assignAll(std::string_view workshopName, std::int16_t unitId);

// Every assignment slot j becomes pool slot j, plus one free pool slot after the last; then the
// assignment file is deleted. Returns the number of slots moved.
int returnAll();

// Deletes both files and fills the pool from the model keys of catalogue records 1, 2, ...
// (the record after the last product included, as a free slot). Step-skipping.
void initialisePool(const std::vector<std::string>& catalogueKeys);

// The model keys of catalogue records 1 up to and including the first free one, for
// initialisePool. A missing catalogue gives the one free slot; a catalogue that is there but
// cannot be read throws FileFailure.
std::vector<std::string> catalogueModelKeys();

}  // namespace settings::assembly
