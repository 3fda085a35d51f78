/*
 * Defines the report grid's columns and turns one stored line into the text for them.
 */
#include "assembly/assembly_report_grid.h"

namespace assembly {

const std::vector<platform::GridColumn>& assemblyReportColumns() {
    static const std::vector<platform::GridColumn> columns{
        {600, " 序号"},  {2200, "        型号规格"},  {800, " 计划数"},           {800, "  完成"},
        {800, "  在制"}, {3000, "           报表人"}, {3000, "            备注"}, {600, ""}};
    return columns;
}

std::vector<std::string> assemblyReportCells(const records::AssemblyDailyReportRecord& line) {
    // Cells match the columns by position. The station reads columns 0, 1, 3, 4 and 6 back when a
    // line is picked, so moving one means changing bg1_Click too.
    return {std::to_string(line.lineNo),
            line.modelKey.trimmed(),
            std::to_string(line.plannedQty),
            std::to_string(line.completedQty),
            std::to_string(line.wip),
            line.signature.value(),
            line.remark.value(),
            ""};
}

}  // namespace assembly
