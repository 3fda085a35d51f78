/*
 * Supplies the widths and headers of the report grid and fills one grid row from one report
 * record. The two functions are tied by position alone: the text at index n of a row belongs under
 * column n. A column added, moved or removed in one needs the same change in the other.
 */
#include "warehouse/parts_report_grid.h"

namespace warehouse {

std::vector<platform::GridColumn> partsReportColumns(const char* signatureHeader) {
    return {{600, " 序号"},    {2200, "        型号规格"}, {1400, "   零件名称"}, {800, " 新入库"},
            {800, " 新出库"},  {800, " 需要数"},           {800, " 计划数"},      {800, " 库存数"},
            {800, " 毛坯数"},  {800, "安排加工"},          {800, "在制品数"},     {800, "已完成数"},
            {800, "外购库存"}, {800, "计划外购"},          {820, "到贷时间"},     {3000, signatureHeader}};
}

void showPartsReportLine(platform::Grid& grid, int row, const records::PartsWarehouseDailyReportRecord& line,
                         TextCells texts) {
    auto number = [](std::int64_t value) { return std::to_string(value); };
    auto text = [texts](const auto& field) {
        return texts == TextCells::Trimmed ? field.trimmed() : records::trimRight(field.value());
    };
    // Same order as partsReportColumns: index 0 is the line number, index 15 the signature.
    const std::string cells[] = {
        number(line.lineNo),         text(line.modelKey),          text(line.partName),     number(line.receivedToday),
        number(line.issuedToday),    number(line.requiredQty),     number(line.plannedQty), number(line.stock),
        number(line.blankStock),     number(line.scheduledQty),    number(line.wip),        number(line.completedQty),
        number(line.purchasedStock), number(line.plannedPurchase), text(line.arrivalDate),  text(line.signature)};
    // The bound must equal the length of cells.
    for (int col = 0; col < 16; ++col) grid.setTextMatrix(row, col, cells[col]);
}

}  // namespace warehouse
