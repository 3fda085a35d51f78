#include "assembly/plan_work_in_process.h"

#include <algorithm>

#include "records/part_record.h"
#include "records/fixed_text.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"

namespace assembly {

std::optional<std::string> existingPlanFile(std::string_view planName) {
    if (planName.empty() || !records::isSafeFileName(planName)) return std::nullopt;
    std::string path = records::fileInFolder(records::planFolder, planName);
    // A plan there that cannot be read is a failure, never a missing plan.
    if (!records::filePresent(path)) return std::nullopt;
    return path;
}

std::optional<records::RecordChange> planWorkInProcessChange(std::string_view planPath, std::string_view model,
                                                             std::int32_t wip) {
    const std::string wanted = records::trimText(model);
    // A blank model would match the blank and total lines.
    if (wanted.empty()) return std::nullopt;
    const records::RecordFile plan(planPath, records::PlanLineRecord::length);
    // Records past the end read as blank and cannot match.
    const std::int64_t last = std::min<std::int64_t>(plan.recordCount(), planLinesSearched);
    if (last < 1) return std::nullopt;
    const records::Bytes bytes = plan.readRecords(1, last);
    for (std::int64_t n = 1; n <= last; ++n) {
        const auto at = bytes.begin() + (n - 1) * static_cast<std::ptrdiff_t>(records::PlanLineRecord::length);
        auto line = records::decodeRecord<records::PlanLineRecord>(
            records::Bytes(at, at + static_cast<std::ptrdiff_t>(records::PlanLineRecord::length)));
        if (line.isTotalLine() || line.modelKey.trimmed() != wanted) continue;
        line.wip = wip;
        return records::recordChange(std::string(planPath), n, line);
    }
    return std::nullopt;
}

}  // namespace assembly
