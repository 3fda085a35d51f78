#pragma once
// How many units of each summary-plan product the parts in the working copies still allow, the
// marks of one product's parts, and the deduction of an assembly quantity from the working
// copies. Everything here reads MOLVA\XTWJ\ljkb only; the master part files are never touched.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/failure.h"
#include "records/part_record.h"
#include "records/plan_line_record.h"

namespace planning {

// No product is ever shown as assemblable more often than this.
inline constexpr std::int32_t assemblableCap = 10000;

// The working copies read for one analysis: each file is read once however many products
// borrow from it. A copy that is missing or cannot be read holds no part.
class WorkingCopyReader {
public:
    const std::vector<records::PartRecord>& parts(const std::string& modelKey);
    // Part `partNo` of a product's working copy; nullptr when the copy holds no such part.
    const records::PartRecord* part(const std::string& modelKey, int partNo);
    // The first working copy that was there but could not be read: its product counted with no
    // parts, and the window says so.
    const std::optional<records::FileFailure>& failure() const { return failure_; }

private:
    std::map<std::string, std::vector<records::PartRecord>> copies_;
    std::optional<records::FileFailure> failure_;
};

// The stock a part is assembled from: the purchased stock of an outsourced part, the stock of
// any other.
std::int32_t assemblyStock(const records::PartRecord& part);
// How many products a stock serves at a quantity per product, rounded toward minus infinity;
// none when the quantity per product is 0 or less (such a part is not counted).
std::optional<std::int64_t> partQuotient(std::int64_t stock, std::int32_t qtyPerProduct);

// A borrowing line's lending part and the quotient it gives the borrowing product: the lender's
// stock at the borrowing line's quantity per product. An unknown lending part has no stock.
struct LendingFigure {
    const records::PartRecord* lender = nullptr;  // nullptr: the lending part was not found
    std::optional<std::int64_t> quotient;         // none: the line does not count
};
LendingFigure lendingFigure(const records::PartRecord& borrowingLine, WorkingCopyReader& copies);

// The assemblable quantity of a product: the least quotient of its counted parts (own parts that
// are not blank, and borrowed parts through their lenders), never below 0 nor above the cap. A
// product with no counted part has nothing to assemble: 0.
std::int32_t assemblableQuantity(const std::string& modelKey, WorkingCopyReader& copies);

// One row of the part view of a product.
struct PartViewRow {
    std::string mark;             // "", "  √", " x√", " 借", " x 借"
    records::PartRecord line;     // the record of the product's own working copy
    records::PartRecord figures;  // whose figures the row shows: the lending part of a borrowed line
    bool borrowed = false;
};
struct PartView {
    std::vector<PartViewRow> rows;  // row j = part j
    std::int32_t quantity = 0;      // the product's assemblable quantity
    // The record that ends the part list (zeros past the end of the copy) and its mark: the
    // view shows it in the row after the last part, under the product's summary.
    records::PartRecord closing;
    std::string closingMark;
};
PartView partView(const std::string& modelKey, WorkingCopyReader& copies);

// The total line of every model of a plan file, found in one pass: a line of kind 132 right
// after a line of the model; the last such line wins.
std::map<std::string, records::PlanLineRecord> planTotalLines(std::string_view planPath);

// The analysis of the whole summary plan: one row per summary-plan line, in plan order.
struct AnalysedProduct {
    int row = 0;  // the line's position in the summary plan, from 1
    std::string model;
    std::int32_t quantity = 0;
};
// Reads each working copy once and keeps of every part only the figures the analysis needs, so
// that a plant's part lists are never held decoded all at once.
// `unreadable`, when given, receives the first working copy that was there but could not be read
// (its product counts with no parts).
std::vector<AnalysedProduct> analyseSummaryPlan(const std::vector<records::PlanLineRecord>& summary,
                                                std::optional<records::FileFailure>* unreadable = nullptr);

// Takes `quantity` products from the working copies: every own part that is not blank loses
// quantity per product x quantity of its stock (an outsourced part of its purchased stock), and
// every borrowed line takes the same from its lending part, at the borrowing line's quantity per
// product; the borrowing line's own figures stay. Parts with a quantity per product of 0 or less
// are passed over. Nothing is written when a figure would leave the 32-bit range (false). A copy
// that cannot be written or flushed is passed over; `unwritten`, when given and still empty,
// receives the first such copy.
bool deductAssembly(const std::string& modelKey, std::int64_t quantity,
                    std::optional<records::FileFailure>* unwritten = nullptr);

}  // namespace planning
