#include "planning/working_copies.h"

#include <filesystem>
#include <map>
#include <utility>

#include "planning/listed_records.h"
#include "platform/conventions.h"
#include "records/data_path.h"
#include "records/failure.h"
#include "records/fixed_text.h"
#include "records/record_file.h"
#include "records/summary_source_record.h"

namespace planning {

std::vector<records::PlanLineRecord> readSummaryPlan() {
    return readListedRecords<records::PlanLineRecord>(records::summaryPlanFile, records::summaryPlanSlots);
}

std::vector<records::PartRecord> readPartList(std::string_view definedPath) {
    return readListedRecords<records::PartRecord>(definedPath, records::maxPartNumber);
}

namespace {
// The working copies this run found equal to their part files, with both files' stamps then
// (only stamps that would show a later change): while neither file changes, the next refresh
// need not read them again.
struct EqualCopies {
    std::filesystem::path root;
    std::map<std::string, std::pair<records::FileStamp, records::FileStamp>> copies;  // key -> part file, copy
};

EqualCopies& equalCopies() {
    static EqualCopies known;
    if (known.root != records::dataRoot()) known = EqualCopies{records::dataRoot(), {}};
    return known;
}
}  // namespace

std::optional<records::FileFailure> refreshWorkingCopies() {
    std::vector<records::PlanLineRecord> lines;
    if (!records::skipFailingStep([&] { lines = readSummaryPlan(); })) return std::nullopt;
    std::optional<records::FileFailure> first;
    auto& known = equalCopies().copies;
    // Both folders held open: a copy known equal costs one look at each of its two files.
    const records::HeldFolder partFolder(records::partFolder), copyFolder(records::workingPartFolder);
    for (const auto& line : lines) {
        const std::string key = line.modelKey.trimmed();
        if (key.empty()) continue;
        // A key that names no file has no parts.
        if (!records::isSafeFileName(key)) continue;
        try {
            const std::string part = records::partFilePath(key);
            const std::string copy = records::workingPartFilePath(key);
            const std::string name = key + ".dat";
            const auto partStamp = partFolder.stamp(name);
            const auto copyStamp = copyFolder.stamp(name);
            const auto at = known.find(key);
            if (at != known.end() && partStamp && copyStamp && at->second == std::pair{*partStamp, *copyStamp})
                continue;
            known.erase(key);
            // A product without a part file has no working copy to refresh.
            if (!partStamp && records::fileAbsent(part)) continue;
            records::copyFileInPlace(part, copy);
            // A copy that was already equal is left as it was: its stamps are remembered.
            const auto partAfter = partFolder.stamp(name);
            const auto copyAfter = copyFolder.stamp(name);
            if (partAfter && copyAfter && partAfter == partStamp && copyAfter == copyStamp &&
                records::settledStamp(*partAfter) && records::settledStamp(*copyAfter))
                known[key] = {*partAfter, *copyAfter};
        } catch (const records::FileFailure& failure) {
            if (!first) first = failure;
        }
    }
    return first;
}

namespace {
// A name as the 14-byte field of bjm.DAT holds it.
std::string asStoredName(std::string_view name) {
    return records::trimText(
        records::cutToWidth(records::trimText(name), decltype(records::SummarySourceRecord::planName)::width));
}
}  // namespace

std::string summarisedPlanName() {
    // No file means no summarised plan; a file that cannot be read is a failure, never a blank name.
    if (records::fileAbsent(records::summarySourceFile)) return {};
    return records::RecordFile(records::summarySourceFile, records::SummarySourceRecord::length)
        .read<records::SummarySourceRecord>(1)
        .planName.trimmed();
}

bool isSummarisedPlan(std::string_view openPlanName, std::string_view summarisedName, SummaryCheck form) {
    const std::string open = asStoredName(openPlanName);
    if (form == SummaryCheck::Refusing && open.empty()) return false;
    return open == asStoredName(summarisedName);
}

bool checkSummaryPlan(platform::Application& app, std::string_view openPlanName, SummaryCheck form,
                      std::string_view prefix) {
    // Read anew at every check: the planner may have summarised another plan meanwhile.
    std::string summarised;
    try {
        summarised = summarisedPlanName();
    } catch (const records::OperationFailure& failure) {
        app.showFailure(failure);
        return form == SummaryCheck::Warning;
    }
    if (isSummarisedPlan(openPlanName, summarised, form)) return true;
    platform::showMessage(app, platform::MessageKind::Notice, std::string(prefix) + summarised + "  ");
    return form == SummaryCheck::Warning;
}

}  // namespace planning
