#include "planning/working_copies.h"

#include "planning/listed_records.h"
#include "platform/conventions.h"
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

std::optional<records::FileFailure> refreshWorkingCopies() {
    std::vector<records::PlanLineRecord> lines;
    if (!records::skipFailingStep([&] { lines = readSummaryPlan(); })) return std::nullopt;
    std::optional<records::FileFailure> first;
    for (const auto& line : lines) {
        const std::string key = line.modelKey.trimmed();
        if (key.empty()) continue;
        // A key that names no file has no parts.
        if (!records::isSafeFileName(key)) continue;
        try {
            const std::string part = records::partFilePath(key);
            // A product without a part file has no working copy to refresh.
            if (records::fileAbsent(part)) continue;
            records::copyFileInPlace(part, records::workingPartFilePath(key));
        } catch (const records::FileFailure& failure) {
            if (!first) first = failure;
        }
    }
    return first;
}

namespace {
// A name as the 14-byte field of bjm.DAT holds it.
std::string asStoredName(std::string_view name) {
    return records::trimText(records::cutToWidth(records::trimText(name), decltype(records::SummarySourceRecord::planName)::width));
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
