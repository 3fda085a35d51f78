#include "settings/assembly_assignment.h"

#include "records/failure.h"
#include "records/fixed_text.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/assembly_assignment_record.h"
#include "records/assembly_pool_record.h"

namespace settings::assembly {

namespace {

using namespace records;

RecordFile openPool() { return RecordFile(assemblyPoolFile, AssemblyPoolRecord::length); }
RecordFile openAssignments() { return RecordFile(assemblyAssignmentsFile, AssemblyAssignmentRecord::length); }

bool isFreeSlot(const AssemblyPoolRecord& slot) { return slot.slotNo < 1 || slot.modelKey.trimmed().empty(); }
bool isFreeSlot(const AssemblyAssignmentRecord& slot) { return slot.slotNo < 1 || slot.modelKey.trimmed().empty(); }

// Slots 1 up to the first unused one, at most the 1000 of a table.
template <class R, class Item>
std::vector<std::string> listSlots(const RecordFile& file, Item&& item) {
    std::vector<std::string> items;
    for (std::int16_t n = 1; n <= assemblySlotLimit; ++n) {
        const R slot = file.read<R>(n);
        if (slot.slotNo < 1) break;
        items.push_back(item(slot));
    }
    return items;
}

constexpr std::int16_t damagedSlot = -1;

// Slot n, read as `slot`, may take a product: a freed slot keeps its number, and one numbered
// below 1 must hold nothing else, or its number was damaged and it is never written over.
template <class R>
std::int16_t takenSlot(const RecordFile& file, std::int16_t n, const R& slot) {
    return slot.slotNo < 1 && !records::isFreeSlot(file, n) ? damagedSlot : n;
}

// The first slot among the 1000 that is unused or freed; 0 when there is none, damagedSlot when
// it is damaged.
template <class R>
std::int16_t firstFreeSlot(const RecordFile& file) {
    for (std::int16_t n = 1; n <= assemblySlotLimit; ++n) {
        const R slot = file.read<R>(n);
        if (isFreeSlot(slot)) return takenSlot(file, n, slot);
    }
    return 0;
}

}  // namespace

std::vector<std::string> poolItems() {
    return listSlots<AssemblyPoolRecord>(openPool(),
                                         [](const AssemblyPoolRecord& slot) { return " " + slot.modelKey.trimmed(); });
}

std::vector<std::string> assignmentItems() {
    return listSlots<AssemblyAssignmentRecord>(openAssignments(), [](const AssemblyAssignmentRecord& slot) {
        return " " + slot.modelKey.trimmed() + "  " + slot.workshopName.trimmed();
    });
}

MoveResult assignProduct(std::int16_t poolSlot, std::string_view modelKey, std::string_view workshopName,
                         std::int16_t unitId, bool keepInPool) {
    if (trimText(modelKey).empty()) return MoveResult::NothingToMove;
    RecordFile assignments = openAssignments();
    const std::int16_t slot = firstFreeSlot<AssemblyAssignmentRecord>(assignments);
    if (slot == 0) return MoveResult::TableFull;
    if (slot == damagedSlot) return MoveResult::Damaged;
    AssemblyAssignmentRecord assignment;
    assignment.slotNo = slot;
    // The key as the pool list gives it, a blank before it; every reader trims it.
    assignment.modelKey = std::string(modelKey);
    assignment.workshopName = trimText(workshopName);
    assignment.unitId = unitId;
    assignment.poolSlot = poolSlot;
    assignments.write(slot, assignment);
    assignments.close();
    if (!keepInPool && poolSlot >= 1) saveRecord(assemblyPoolFile, poolSlot, AssemblyPoolRecord{poolSlot, {}});
    return MoveResult::Moved;
}

MoveResult returnProduct(std::int16_t slot) {
    if (slot < 1) return MoveResult::NothingToMove;
    RecordFile assignments = openAssignments();
    const auto assignment = assignments.read<AssemblyAssignmentRecord>(slot);
    if (assignment.poolSlot == 0) return MoveResult::NothingToMove;
    const std::string key = assignment.modelKey.trimmed();

    // Find the product's place in the pool before anything is written, so that a full pool
    // leaves the assignment where it is.
    RecordFile pool = openPool();
    std::int16_t target = 0;
    bool alreadyInPool = false;
    for (std::int16_t n = 1; n <= assemblySlotLimit; ++n) {
        const auto poolSlot = pool.read<AssemblyPoolRecord>(n);
        if (poolSlot.slotNo >= 1 && poolSlot.modelKey.trimmed() == key) {
            alreadyInPool = true;
            break;
        }
        if (isFreeSlot(poolSlot) && target == 0) target = takenSlot(pool, n, poolSlot);
        // A freed slot keeps its number and the list goes on after it (a product kept there by
        // repeat mode); the first slot without a number ends the list.
        if (poolSlot.slotNo < 1) break;
    }
    if (alreadyInPool) target = 0;
    if (!alreadyInPool && target == 0) return MoveResult::TableFull;
    if (target == damagedSlot) return MoveResult::Damaged;

    assignments.write(slot, AssemblyAssignmentRecord{slot, {}, {}, 0, 0});
    if (target != 0) pool.write(target, AssemblyPoolRecord{target, key});
    RecordFile* written[] = {&assignments, &pool};
    closeAll(written);
    return MoveResult::Moved;
}

int assignAll(std::string_view workshopName, std::int16_t unitId) {
    int moved = 0;
    {
        RecordFile pool = openPool();
        RecordFile assignments = openAssignments();
        for (std::int16_t j = 1; j < INT16_MAX; ++j) {
            const auto poolSlot = pool.read<AssemblyPoolRecord>(j);
            if (poolSlot.slotNo < 1) break;
            AssemblyAssignmentRecord assignment{j, {}, {}, 0, 0};
            if (!poolSlot.modelKey.trimmed().empty()) {
                assignment.modelKey = poolSlot.modelKey.value();  // the text as stored, untrimmed
                assignment.workshopName = trimText(workshopName);
                assignment.unitId = unitId;
                assignment.poolSlot = j;
            }
            assignments.write(j, assignment);
            ++moved;
        }
        assignments.close();
    }
    skipFailingStep([] { deleteFile(assemblyPoolFile); });
    return moved;
}

int returnAll() {
    int moved = 0;
    {
        RecordFile assignments = openAssignments();
        if (assignments.read<AssemblyAssignmentRecord>(1).slotNo >= 1) {
            RecordFile pool = openPool();
            for (std::int16_t j = 1; j < INT16_MAX; ++j) {
                const auto assignment = assignments.read<AssemblyAssignmentRecord>(j);
                pool.write(j, AssemblyPoolRecord{j, assignment.modelKey.value()});  // the text as stored, untrimmed
                if (assignment.slotNo < 1) break;
                ++moved;
            }
            pool.close();
        }
    }
    deleteFile(assemblyAssignmentsFile);
    return moved;
}

void initialisePool(const std::vector<std::string>& catalogueKeys) {
    skipFailingStep([] { deleteFile(assemblyPoolFile); });
    skipFailingStep([] { deleteFile(assemblyAssignmentsFile); });
    skipFailingStep([&] {
        RecordFile pool = openPool();
        std::int16_t slot = 0;
        for (const std::string& key : catalogueKeys) {
            ++slot;
            skipFailingStep([&] { pool.write(slot, AssemblyPoolRecord{slot, key}); });
        }
        pool.close();
    });
}

std::vector<std::string> catalogueModelKeys() {
    std::vector<std::string> keys;
    // No catalogue: no products. A catalogue that is there but cannot be read is a failure, so
    // that the pool is never initialised from part of it.
    if (fileAbsent(productCatalogueFile)) return {modelKey(ProductRecord{})};
    const RecordFile catalogue(productCatalogueFile, ProductRecord::length);
    for (std::int64_t n = 1;; ++n) {
        const auto product = catalogue.read<ProductRecord>(n);
        keys.push_back(modelKey(product));
        if (product.productNo < 1) break;
    }
    return keys;
}

}  // namespace settings::assembly
