#pragma once
// The 14 columns in which a machining station lists its parts and the viewer kcjb shows a
// machining daily report: the same headers and widths in both, required left of planned and
// defective left of scrap.
#include <string>
#include <vector>

#include "platform/conventions.h"
#include "records/workshop_daily_report_record.h"

namespace workshops {

const std::vector<platform::GridColumn>& machiningGridColumns();

// The 14 cells of a line: `firstCell` in column 0 (the part number in a station's list, the line's
// position in the viewer), then the line's figures in the columns' order.
std::vector<std::string> machiningRowCells(const records::WorkshopDailyReportRecord& line, long firstCell);

}  // namespace workshops
