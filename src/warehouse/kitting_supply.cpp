/*
 * Works out which parts of the planned products use one chosen item, and how much of it they need,
 * without touching the window. listKitting reads the summary plan, passes each product key through
 * PlannedPartFiles to get a part file at most once, and compares one field of each part with the
 * item. Matches become text lines and running sums, and the sums end up in the listing's total. A
 * file that cannot be read leaves its exception in the listing while the remaining products are
 * still processed.
 */
#include "warehouse/kitting_supply.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "planning/working_copies.h"
#include "records/data_path.h"
#include "records/failure.h"
#include "records/fixed_text.h"
#include "records/part_record.h"

namespace warehouse {

namespace {

// Indexed by the numeric value of KittingView, so the rows must stay in the order of its
// enumerators.
constexpr KittingViewInfo viewInfos[] = {
    {"零件名称", "零件名称列表", "ljm.DAT"},
    {"材料", "材料列表", "CL.DAT"},
    {"标准件代号", "标准件代号列表", "ly.dat"},
};

// The part field the view compares with the item.
std::string comparedField(KittingView view, const records::PartRecord& part) {
    switch (view) {
        case KittingView::PartNames: return part.name.trimmed();
        case KittingView::Materials: return part.material.trimmed();
        case KittingView::StandardCodes: return part.standardPartCode.trimmed();
    }
    return {};
}

// The part file of a planned product, read once per listing: a key that names no file, or the
// same file under another spelling, gives nothing.
class PlannedPartFiles {
public:
    // The resolved path is marked as seen before the caller reads the file, so a file that fails
    // to read is not tried again for a later summary line.
    std::optional<std::string> firstVisit(const std::string& key) {
        if (key.empty() || !records::isSafeFileName(key)) return std::nullopt;
        std::string path = records::partFilePath(key);
        if (!seen_.insert(records::resolveDataPath(path).string()).second) return std::nullopt;
        return path;
    }

private:
    std::set<std::string> seen_;
};

}  // namespace

const KittingViewInfo& kittingViewInfo(KittingView view) { return viewInfos[static_cast<int>(view)]; }

double kittingWeight(float attribute, std::int32_t requiredQty) {
    return std::floor(static_cast<double>(attribute) * requiredQty * 1000 + 0.05) / 1000;
}

std::string generalNumber(double value) {
    if (!std::isfinite(value)) return "溢出";
    // Also catches negative zero, which would otherwise come out as "-0".
    if (value == 0) return "0";
    // 15 significant digits as mantissa and exponent, then written out in full.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string digits;
    const char* at = buffer;
    for (; *at != 'e'; ++at)
        if (*at != '.') digits += *at;
    const int exponent = std::atoi(at + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string text;
    // With 1234.5 the digits are 12345 and the exponent 3, so the point falls after 4 digits. With
    // 0.05 the digits are 5 and point is -1, which puts one zero after "0.". With 1500 the digits
    // 15 are padded to 4 places.
    const int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) {
        text = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        text = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        text = digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
    }
    return value < 0 ? "-" + text : text;
}

KittingListing listKitting(KittingView view, std::string_view itemText) {
    const std::string item = records::trimText(itemText);
    const bool materialView = view == KittingView::Materials;
    KittingListing listing;
    // Call only from inside a catch block: std::current_exception is null elsewhere. Later
    // failures do not replace the first.
    auto noteFailure = [&listing] {
        if (!listing.firstFailure) listing.firstFailure = std::current_exception();
    };

    std::vector<records::PlanLineRecord> summary;
    try {
        summary = planning::readSummaryPlan();
    } catch (const records::OperationFailure&) {
        noteFailure();
    }
    // Also reached when the plan could not be read; the caller then gets firstFailure but no
    // total.
    if (summary.empty()) return listing;

    // Quantities are whole numbers below 2^53 even summed over every part: exact in a double.
    double quantitySum = 0, weight1Sum = 0, weight2Sum = 0;
    PlannedPartFiles partFiles;
    for (std::size_t i = 0; i < summary.size(); ++i) {
        // Every summary line plans above 0; a damaged line that plans nothing is no product.
        if (summary[i].plannedQty == 0) continue;
        // Zero lines are skipped before firstVisit, so they do not use up the file's one visit and
        // a later line of the same product can still list it.
        const std::string key = summary[i].modelKey.trimmed();
        std::vector<records::PartRecord> parts;
        try {
            const auto path = partFiles.firstVisit(key);
            if (!path) continue;
            parts = planning::readPartList(*path);
        } catch (const records::OperationFailure&) {
            noteFailure();
            continue;
        }
        bool productShown = false;
        for (const auto& part : parts) {
            const std::string lender = part.lendingProduct.trimmed();
            listing.partRead = true;
            listing.lastName = part.name.trimmed();
            listing.lastStandardCode = part.standardPartCode.trimmed();
            listing.lastLender = lender;
            // The last-read fields are set above this test because they must also follow parts
            // that do not match.
            if (comparedField(view, part) != item) continue;
            KittingLine line;
            if (!productShown) {
                line[0] = key;
                line[1] = std::to_string(i + 1);
                productShown = true;
            }
            line[2] = part.name.trimmed();
            line[3] = std::to_string(part.requiredQty);
            quantitySum += part.requiredQty;
            if (materialView) {
                // Each weight is cut to thousandths before it is summed, so the total agrees with
                // the lines shown: two parts of 0.0004 each count as 0, not as 0.0008.
                const double weight1 = kittingWeight(part.attribute1, part.requiredQty);
                const double weight2 = kittingWeight(part.attribute2, part.requiredQty);
                weight1Sum += weight1;
                weight2Sum += weight2;
                line[4] = generalNumber(weight1);
                line[5] = generalNumber(weight2);
            } else {
                line[4] = line[5] = "0";
            }
            listing.lines.push_back(std::move(line));
            // The borrowed mark on a line of its own below, so the product's key stays in view.
            if (!lender.empty()) listing.lines.push_back({"  借 ", "", part.name.trimmed(), "", "", "", lender});
        }
    }

    // Built even when no part matched, with a quantity of 0. Outside the material view the weight
    // fields stay empty, which the window shows as blank cells.
    KittingTotal total;
    total.item = item;
    total.quantityTotal = quantitySum;
    if (materialView) {
        total.weight1Total = weight1Sum;
        total.weight2Text = generalNumber(weight2Sum);
    }
    listing.total = std::move(total);
    return listing;
}

}  // namespace warehouse
