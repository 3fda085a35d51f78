#pragma once
// The operations on a plan file that the plan editor and the summary run share: reading its
// lines, the exchange of two positions, blanking, and the names under which a plan is shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/plan_line_record.h"
#include "records/record_file.h"

namespace planning {

using records::PlanLineRecord;

// The highest line number a plan can hold (lineNo is a 16-bit number).
inline constexpr int maxPlanLines = 32767;

// Opens a plan file for one operation; a missing file is created empty.
records::RecordFile openPlan(std::string_view definedPath);

// Lines 1, 2, ... up to the first record whose lineNo is below 1.
std::vector<PlanLineRecord> readPlanLines(const records::RecordFile& plan);

// The record at a position; past the end of the file the empty record.
PlanLineRecord readPlanRecord(const records::RecordFile& plan, int position);

// Writes `line` at `position` with lineNo = position.
void writePlanLine(records::RecordFile& plan, int position, PlanLineRecord line);

// A line as it travels to another position in a move: its texts lose their surrounding blanks;
// numbers, dates (as text), line kind and signature travel unchanged.
PlanLineRecord movedLine(PlanLineRecord line);

// `held` blanked at `position`: texts empty, quantities 0; its issued total and line kind stay.
PlanLineRecord blankedLine(const PlanLineRecord& held, int position);

// "20260305JH.ddj": the name of the new plan of a day.
std::string newPlanName(std::string_view dateKey);
// MOLVA\计划文件\<name>.
std::string planPathOf(std::string_view planName);
// The name a plan is shown and summarised under: the last fourteen characters of its path.
std::string planDisplayName(std::string_view path);

}  // namespace planning
