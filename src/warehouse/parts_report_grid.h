#pragma once
// The grid of a parts-warehouse report, as the warehouse shows the day's report and as its viewer
// shows an earlier one: the same sixteen columns, one row per line.
#include <string>
#include <vector>

#include "platform/conventions.h"
#include "platform/grid.h"
#include "records/parts_warehouse_daily_report_record.h"

namespace warehouse {

// The columns; the last one's header names the signature as the window calls it.
std::vector<platform::GridColumn> partsReportColumns(const char* signatureHeader);
// How a text cell is shown: the warehouse's own grid trims its texts, the viewer drops only the
// trailing blanks and shows a text's leading blanks as stored.
enum class TextCells { Trimmed, TrailingBlanksDropped };
// Writes a report line into grid row `row`.
void showPartsReportLine(platform::Grid& grid, int row, const records::PartsWarehouseDailyReportRecord& line,
                         TextCells texts = TextCells::Trimmed);

}  // namespace warehouse
