/*
 * Reads, writes and reshapes single lines of a plan file, addressed by positions counted from 1.
 * The functions that read or write lines work on a file the caller has already opened, while
 * moving and blanking only return a changed line, which reaches the file once it is passed to
 * writePlanLine. The remaining functions build or shorten plan names and paths.
 */
#include "planning/plan_file.h"

#include <algorithm>

#include "records/data_path.h"
#include "records/record_list.h"

namespace planning {

records::RecordFile openPlan(std::string_view definedPath) {
    return records::RecordFile(definedPath, PlanLineRecord::length);
}

std::vector<PlanLineRecord> readPlanLines(const records::RecordFile& plan) {
    std::vector<PlanLineRecord> lines;
    records::readRecordList<PlanLineRecord>(plan, maxPlanLines, records::ListForm::Plain,
                                            [&](std::int64_t, const PlanLineRecord& line, bool terminator) {
                                                // The record that ends the list is handed over too,
                                                // and must not be kept as a line.
                                                if (!terminator) lines.push_back(line);
                                            });
    return lines;
}

PlanLineRecord readPlanRecord(const records::RecordFile& plan, int position) {
    // A position past the end (or a gap of zero bytes) holds the empty record: written back, its
    // texts are blank-padded like every written text, not the zero bytes they were read from.
    const auto bytes = plan.readBytes(position);
    if (std::all_of(bytes.begin(), bytes.end(), [](auto byte) { return byte == 0; })) return {};
    return records::decodeRecord<PlanLineRecord>(bytes);
}

void writePlanLine(records::RecordFile& plan, int position, PlanLineRecord line) {
    // The position must lie within maxPlanLines to fit the 16-bit number; `line` is a copy, so the
    // caller's own keeps its old number.
    line.lineNo = static_cast<std::int16_t>(position);
    plan.write(position, line);
}

PlanLineRecord movedLine(PlanLineRecord line) {
    auto trim = [](auto& field) { field = records::trimText(field.value()); };
    trim(line.modelKey);
    trim(line.orderNo);
    trim(line.orderDate);
    trim(line.deliveryDate);
    trim(line.spare106);
    trim(line.signature);
    return line;
}

PlanLineRecord blankedLine(const PlanLineRecord& held, int position) {
    // Starts from an empty record, so a field keeps its held value only if it is copied below.
    PlanLineRecord line;
    line.lineNo = static_cast<std::int16_t>(position);
    line.issuedTotal = held.issuedTotal;
    line.lineKind = held.lineKind;
    return line;
}

std::string newPlanName(std::string_view dateKey) { return std::string(dateKey) + "JH.ddj"; }

std::string planPathOf(std::string_view planName) { return records::joinDataPath(records::planFolder, planName); }

std::string planDisplayName(std::string_view path) {
    // Characters, not bytes: a Chinese character counts as one.
    std::size_t start = path.size();
    // Walks back from the end: a path ending in "20260305JH.ddj" gives exactly that name, a
    // shorter name brings part of its folder along, and a path under fourteen characters is
    // returned whole.
    for (int count = 0; start > 0 && count < 14;) {
        --start;
        // UTF-8 continuation bytes are not counted, so the walk stops on a character's first byte
        // and never splits one.
        if ((static_cast<unsigned char>(path[start]) & 0xC0) != 0x80) ++count;
    }
    return std::string(path.substr(start));
}

}  // namespace planning
