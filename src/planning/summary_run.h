#pragma once
// The summary run: within a range of a plan, every blank line that closes a model's order lines
// becomes that model's total line, each total takes a slot of the summary plan ljjh.dat, the
// summary text is written and bjm.DAT names the plan. The whole range is checked first; a
// refused run writes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "records/plan_line_record.h"

namespace planning {

// One total line to write: at plan row `row`, closing the group of `model`.
struct SummaryTotal {
    int row = 0;
    std::string model;
    std::int64_t orderTotal = 0;
    std::int64_t plannedTotal = 0;
    records::PlanLineRecord before;  // the line as it was read
};

struct SummaryPlan {
    std::vector<SummaryTotal> totals;
    std::string refusal;  // the Notice of a refused range; empty when the range can be summarised
};

// Checks the range first..last of `lines` (the plan's lines, line n at index n - 1) together with
// the row after it, and lists the total lines it makes.
SummaryPlan planSummary(const std::vector<records::PlanLineRecord>& lines, int first, int last);

// The total line written for `total`.
records::PlanLineRecord totalLineOf(const SummaryTotal& total, const std::string& signature);

// The lines of the summary text: the heading and, per total, an empty line and its block.
std::vector<std::string> summaryPlanText(const std::string& runDate, const std::vector<SummaryTotal>& totals);

// "MOLVA\文本文件\<dateKey>汇总计划.txt"
std::string summaryTextPath(const std::string& dateKey);

struct SummaryRequest {
    std::string planPath;     // the open plan
    std::string planName;     // the name bjm.DAT records
    std::string textPath;     // where the summary text goes
    int first = 0, last = 0;  // the range, first <= last
    std::string runDate;      // eight digits, the heading's date
    std::string signature;    // stamped on the total lines
};

// Runs the summary; returns the Notice that refused it, or an empty text when it was done.
// A failure while writing, after every check passed, travels on as records::FileFailure.
std::string runSummary(const SummaryRequest& request);

}  // namespace planning
