/*
 * Turns a listed row into a pick and later writes to that part only if its record still matches.
 * The number, model and name kept at picking time are checked against the record read afresh, so a
 * stale list cannot send figures to another part.
 */
#include "workshops/picked_part.h"

#include <cmath>

#include "platform/conventions.h"
#include "records/record_file.h"
#include "records/values.h"

namespace workshops {

PartPick pickFromRow(const platform::Grid& grid, int row) {
    PartPick pick;
    if (row < 1) return pick;
    const double value = records::parseNumber(grid.cell(row, 0));
    // Written as a negated range so that NaN also picks nothing. It must come before lround, whose
    // result is unspecified for values out of range.
    if (!(value >= 1 && value <= records::maxPartNumber)) return pick;
    pick.partNo = std::lround(value);
    pick.model = grid.cell(row, 1);
    pick.name = grid.cell(row, 2);
    return pick;
}

bool writePickedPart(platform::Application& app, const PartPick& pick,
                     const std::function<void(records::PartRecord&)>& change) {
    const std::string key = records::trimText(pick.model);
    const bool fileThere = pick.partNo > 0 && !key.empty() && records::isSafeFileName(key) &&
                           records::fileExists(records::partFilePath(key));
    std::optional<records::RecordFile> file;
    records::PartRecord part;
    if (fileThere) {
        file.emplace(records::partFilePath(key), records::PartRecord::length);
        part = file->read<records::PartRecord>(pick.partNo);
    }
    if (!fileThere || part.partNo != pick.partNo || part.name.trimmed() != records::trimText(pick.name) ||
        !part.lendingProduct.trimmed().empty()) {
        platform::showMessage(app, platform::MessageKind::Warning, partChangedText);
        return false;
    }
    // The change works on the record just read, so fields it leaves alone go back as they were.
    change(part);
    file->write(pick.partNo, part);
    file->close();
    return true;
}

}  // namespace workshops
