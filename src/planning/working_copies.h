#pragma once
// What the production department reads of the summary plan and the part files, the working
// copies MOLVA\XTWJ\ljkb\ refreshed from MOLVA\XTWJ\ljk\, and the test that the plan open in the
// window is the plan that was summarised.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "records/failure.h"
#include "records/part_record.h"
#include "records/plan_line_record.h"

namespace planning {

// The lines of the summary plan ljjh.dat (at most its 1000 slots) up to the first free one.
std::vector<records::PlanLineRecord> readSummaryPlan();
// The parts of a part file or working copy up to the first free record; none when it is missing.
std::vector<records::PartRecord> readPartList(std::string_view definedPath);

// Copies the part file of every product of the summary plan over its working copy; a product
// without a part file is passed over. The working copies are scratch copies, made again at every
// opening and refresh: they are written in place and not flushed. A part file that is there but
// cannot be copied leaves its working copy as it was and goes on; the first such failure is
// handed back for the window to tell.
std::optional<records::FileFailure> refreshWorkingCopies();

enum class SummaryCheck { Refusing, Warning };

// The name of the summarised plan in bjm.DAT as it stands, trimmed (blank when there is none);
// records::FileFailure when bjm.DAT is there but cannot be read.
std::string summarisedPlanName();
// Whether the plan open in the window, by its shown name, is the summarised plan: both names cut
// to the stored field's 14 bytes at a character boundary and trimmed. The refusing form never
// passes without an open plan.
bool isSummarisedPlan(std::string_view openPlanName, std::string_view summarisedName, SummaryCheck form);
// The check as a command runs it: when it fails, a notice of the caller's prefix, the
// summarised plan's name and two blanks; an unreadable bjm.DAT shows the failure Warning instead. True when the command may go on (the warning form
// always goes on).
bool checkSummaryPlan(platform::Application& app, std::string_view openPlanName, SummaryCheck form,
                      std::string_view prefix);

// The notice prefixes of the callers.
inline constexpr const char* partsPlanRefusal = " 此计划不是汇总计划 ，不能制定零部件计划 ！汇总计划是：";
inline constexpr const char* assemblyPlanRefusal = " 此计划不是汇总计划 ，不能制定新组装计划 ！汇总计划是：";
inline constexpr const char* partsPlanWarning = " 此计划不是汇总计划 ，零部件计划数据可能不对 ！汇总计划是：";

}  // namespace planning
