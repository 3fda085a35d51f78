/*
 * Builds the list as GBK bytes in memory: the constructor puts in the title, add appends one
 * part's block and write stores the whole. Nothing touches the file before write, so a failure
 * while adding leaves the earlier text in place.
 */
#include "workshops/outsourced_parts_plan_text.h"

#include <cstdint>

#include "records/fixed_text.h"
#include "records/record_file.h"

namespace workshops {

namespace {

// A blank or "-", the digits, one blank.
std::string numberForm(std::int64_t value) {
    // 12 gives " 12 " and -5 gives "-5 ": the minus sign takes the place of the leading blank.
    return (value < 0 ? "-" + std::to_string(-value) : " " + std::to_string(value)) + " ";
}

}  // namespace

OutsourcedPartsPlanText::OutsourcedPartsPlanText() { line(records::toGbk(" 外协-零部件计划")); }

void OutsourcedPartsPlanText::line(const std::string& gbk) { bytes_ += gbk + "\r\n"; }

void OutsourcedPartsPlanText::add(const records::PublishedPartRecord& part) {
    line("");
    line(records::toGbk("  型号规格： " + part.modelKey.trimmed()));
    line(
        records::toGbk("  名称  "
                       "  需要数 "
                       " 计划生产 "
                       " 库存数 "
                       "   余  "
                       " 计划外购 "
                       " 到贷时间 "
                       " 实际订购 "));
    // The remainder is planned minus purchased stock, so 10 and 14 give -4. It is worked out in 64
    // bits, so two large figures cannot overflow.
    const std::string before = "  " + part.name.trimmed() + "    " + numberForm(part.requiredQty) + "  " +
                               numberForm(part.plannedQty) + "  " + numberForm(part.purchasedStock) + "  " +
                               numberForm(std::int64_t{part.plannedQty} - part.purchasedStock) + "  " +
                               numberForm(part.plannedPurchase) + "  ";
    // The arrival date as its eight bytes are stored (a field never written shows as blanks).
    line(records::toGbk(before) + records::encodeFixedText(part.arrivalDate.value(), 8) +
         records::toGbk("  " + numberForm(part.completedQty)));
}

void OutsourcedPartsPlanText::write() const { records::writeWholeFile(outsourcedPartsPlanTextFile, bytes_); }

}  // namespace workshops
