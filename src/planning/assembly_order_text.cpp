/*
 * Turns the chosen products of an assembly plan into two outputs of one release: a binary order
 * file of numbered records and a readable text named after the date key. Both are built from the
 * same lines but written as separate steps, so a failed order file does not hold back the text.
 */
#include "planning/assembly_order_text.h"

#include "planning/text_report.h"
#include "records/assembly_order_record.h"
#include "records/data_path.h"
#include "records/failure.h"
#include "records/record_file.h"
#include "records/values.h"

namespace planning {

std::vector<std::string> assemblyOrderTextLines(std::string_view dateKey, const std::vector<ReleasedLine>& lines) {
    std::vector<std::string> text{"   产品正式组装计划：日期：" + std::string(dateKey), ""};
    for (const auto& line : lines) {
        text.push_back(" " + printedNumber(line.rowNo) + "." + " 型号规格：" + line.model + "   数量：" +
                       line.quantity);
        text.push_back("");
    }
    return text;
}

std::string assemblyOrderTextPath(std::string_view dateKey) {
    return records::joinDataPath(records::textFolder, std::string(dateKey) + "产品组装指令.txt");
}

bool releaseAssemblyOrders(std::string_view dateKey, std::string_view planName,
                           const std::vector<ReleasedLine>& lines) {
    bool complete = true;
    // The new order replaces the old one whole, and only when written completely: a failure
    // leaves the order released before.
    complete &= records::skipFailingStep([&] {
        records::Bytes orders;
        for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(records::maxAssemblyOrders); ++i) {
            records::AssemblyOrderRecord order;
            // Records are numbered by position in the list, not by rowNo: lines with rowNo 4 and 9
            // become records 1 and 2.
            order.lineNo = static_cast<std::int16_t>(i + 1);
            order.releaseDate = std::string(dateKey);
            order.planName = std::string(planName);
            order.modelKey = lines[i].model;
            // A quantity that cannot be converted ends the step here, before the write below has
            // touched the file on disk.
            order.qty = records::toLong(records::parseNumber(lines[i].quantity));
            records::placeRecord(orders, order.lineNo, records::encodeRecord(order));
        }
        records::writeWholeFile(records::assemblyOrderFile, orders);
    });
    complete &= records::skipFailingStep(
        [&] { writeTextReport(assemblyOrderTextPath(dateKey), assemblyOrderTextLines(dateKey, lines)); });
    return complete;
}

}  // namespace planning
