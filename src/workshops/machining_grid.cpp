/*
 * Defines the machining grid's columns and turns a report line into cells for them; the two lists
 * match by position only, so a column added or moved in one must be changed in the other.
 */
#include "workshops/machining_grid.h"

#include "masterdata/master_data.h"

namespace workshops {

const std::vector<platform::GridColumn>& machiningGridColumns() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<platform::GridColumn> columns{{600, " 序号"},         {2200, "       型号规格"},
                                                           {1600, "    零件名称"}, {800, " 需要数"},
                                                           {800, "计划生产"},      {800, " 库存数"},
                                                           {800, "   余"},         {800, " 毛坯数"},
                                                           {800, "安排加工"},      {800, "在制品数"},
                                                           {800, "已完成数"},      {800, "  次品"},
                                                           {800, "  废品"},        {3000, "              签名"}};
    return columns;
}

std::vector<std::string> machiningRowCells(const records::WorkshopDailyReportRecord& line, long firstCell) {
    auto whole = [](std::int64_t value) { return std::to_string(value); };
    // The remainder is taken from the line as stored, not worked out here. Defective and scrap are
    // single-precision figures and so go through singleText instead of whole.
    return {whole(firstCell),
            line.modelKey.value(),
            line.partName.trimmed(),
            whole(line.requiredQty),
            whole(line.plannedQty),
            whole(line.stock),
            whole(line.remainder),
            whole(line.blankStock),
            whole(line.scheduledQty),
            whole(line.wip),
            whole(line.completedQty),
            masterdata::singleText(line.defectiveQty),
            masterdata::singleText(line.scrapQty),
            line.signature.value()};
}

}  // namespace workshops
