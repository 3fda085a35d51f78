#pragma once
// The 14 columns in which a machining station lists its parts and the viewer kcjb shows a
// machining daily report: the same headers and widths in both, required left of planned and
// defective left of scrap.
#include <vector>

#include "platform/conventions.h"

namespace workshops {

const std::vector<platform::GridColumn>& machiningGridColumns();

}  // namespace workshops
