/*
 * Builds the text in memory, then passes all its lines to the shared report writer in one call.
 * The line count doesn't depend on the input: 3 heading lines and 2 for each of 5000 slots make
 * 10003. Totals beyond the last slot are left out.
 */
#include "warehouse/kitting_supply_text.h"

#include "planning/text_report.h"
#include "records/fixed_text.h"

namespace warehouse {

namespace {

// A number field: a blank (or the minus sign), the number as the grid shows it, one blank; an
// empty field writes nothing.
std::string numberField(const std::optional<double>& value) {
    if (!value) return {};
    const bool negative = *value < 0;
    // The number is formatted without its sign, so the minus takes the place of the leading blank
    // and the field's width stays the same.
    return (negative ? "-" : " ") + generalNumber(negative ? -*value : *value) + " ";
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

}  // namespace

std::vector<std::string> kittingSupplyTextLines(std::string_view caption1, std::string_view caption2,
                                                const std::vector<KittingTotal>& collected) {
    std::vector<std::string> lines;
    lines.reserve(3 + 2 * kittingSlots);
    lines.push_back(blanks(14) + "配套供应文本文件");
    lines.push_back("");
    lines.push_back("    名称" + std::string("          所需数量") + blanks(13) + records::trimText(caption1) +
                    blanks(14) + records::trimText(caption2));
    const KittingTotal freeSlot;
    for (std::size_t slot = 0; slot < kittingSlots; ++slot) {
        // With 2 totals collected, slots 0 and 1 show them and slots 2 to 4999 all read the one
        // default-made freeSlot.
        const KittingTotal& total = slot < collected.size() ? collected[slot] : freeSlot;
        lines.push_back("");
        lines.push_back(" " + total.item + blanks(11) + numberField(total.quantityTotal) + blanks(14) +
                        numberField(total.weight1Total) + blanks(13) + total.weight2Text);
    }
    return lines;
}

void writeKittingSupplyText(std::string_view caption1, std::string_view caption2,
                            const std::vector<KittingTotal>& collected) {
    planning::writeTextReport(kittingSupplyTextPath, kittingSupplyTextLines(caption1, caption2, collected));
}

}  // namespace warehouse
