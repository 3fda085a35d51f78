#pragma once
// Text reports of the planning department: code page 936, each line ended by CR LF, written anew.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace planning {

// Writes the lines (UTF-8 in memory) to a defined path; throws records::FileFailure when the
// file cannot be created or written.
void writeTextReport(std::string_view definedPath, const std::vector<std::string>& lines);
// The same for lines handed over one by one as `produce` makes them, so that a long text is never
// held whole; the text replaces the old one only when complete.
using TextLineSink = std::function<void(std::string_view line)>;
void writeTextReport(std::string_view definedPath, const std::function<void(const TextLineSink&)>& produce);

// A number as the text printer writes it: a blank or a minus sign, the digits, one blank.
std::string printedNumber(std::int64_t value);

}  // namespace planning
