#pragma once
// The work in process an assembly workshop writes into the plan its orders were released from:
// the first order line of the model among the plan's first 2000 records.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/unit_of_work.h"

namespace assembly {

inline constexpr const char* missingPlanText = " 找不到计划文件，没有写入 ！";
inline constexpr int planLinesSearched = 2000;

// The defined path of the plan file an order names: a file directly in MOLVA\计划文件 that
// exists. Null for an empty name, a name that reaches into another folder, or a missing file;
// no plan file is ever created here. One there that cannot be read throws records::FileFailure.
std::optional<std::string> existingPlanFile(std::string_view planName);

// The plan line that takes the work in process: the first order line whose trimmed model equals
// `model` (records 1 to 2000, read on past the plan's end as blanks) with its wip replaced, the
// rest as read. Null when no line matches. Throws records::FileFailure.
std::optional<records::RecordChange> planWorkInProcessChange(std::string_view planPath, std::string_view model,
                                                             std::int32_t wip);

}  // namespace assembly
