#include "planning/assembly_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "planning/listed_records.h"
#include "planning/plan_file.h"
#include "planning/working_copies.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace planning {

using records::PartRecord;

namespace {
// Part `partNo` of a list read from a working copy; nullptr when the list holds no such part.
template <class Part>
const Part* numberedPart(const std::vector<Part>& list, int partNo) {
    if (partNo < 1 || static_cast<std::size_t>(partNo) > list.size()) return nullptr;
    return &list[static_cast<std::size_t>(partNo - 1)];
}
}  // namespace

const std::vector<PartRecord>& WorkingCopyReader::parts(const std::string& modelKey) {
    auto [at, added] = copies_.try_emplace(modelKey);
    if (!added) return at->second;
    // A key that cannot name a file holds no part; a copy that cannot be read is noted.
    std::string path;
    if (!records::skipFailingStep([&] { path = records::workingPartFilePath(modelKey); })) return at->second;
    try {
        at->second = readPartList(path);
    } catch (const records::FileFailure& failure) {
        if (!failure_) failure_ = failure;
    }
    return at->second;
}

const PartRecord* WorkingCopyReader::part(const std::string& modelKey, int partNo) {
    return numberedPart(parts(modelKey), partNo);
}

std::int32_t assemblyStock(const PartRecord& part) { return part.isOutsourced() ? part.purchasedStock : part.stock; }

std::optional<std::int64_t> partQuotient(std::int64_t stock, std::int32_t qtyPerProduct) {
    if (qtyPerProduct <= 0) return std::nullopt;
    return static_cast<std::int64_t>(std::floor(static_cast<double>(stock) / static_cast<double>(qtyPerProduct)));
}

namespace {

bool isBorrowedLine(const PartRecord& part) { return !part.lendingProduct.trimmed().empty(); }

std::int64_t limited(std::int64_t quotient) { return std::clamp<std::int64_t>(quotient, 0, assemblableCap); }

// What the analysis needs of one part: the whole record costs a kilobyte in memory, these a few
// bytes.
struct PartFigures {
    std::int32_t qtyPerProduct = 0;
    std::int32_t stock = 0;  // the stock it is assembled from
    bool blank = false;
    std::string lendingProduct;  // trimmed; empty for an own part
    std::int16_t lendingPartNo = 0;

    static PartFigures of(const PartRecord& part) {
        return {part.qtyPerProduct, assemblyStock(part), part.isBlankPart(), part.lendingProduct.trimmed(),
                part.lendingPartNo};
    }
    bool borrowed() const { return !lendingProduct.empty(); }
};

// The least quotient of the own parts; none when no own part counts.
template <class Parts, class Figures>
std::optional<std::int64_t> ownPartsFigure(const Parts& parts, Figures figuresOf) {
    std::optional<std::int64_t> least;
    for (const auto& each : parts) {
        const PartFigures& part = figuresOf(each);
        if (part.borrowed() || part.blank) continue;
        const auto q = partQuotient(part.stock, part.qtyPerProduct);
        if (!q) continue;
        least = std::min(least.value_or(assemblableCap), limited(*q));
    }
    return least;
}

// The quotient a borrowing line gets from its lending part (null: the lending part was not
// found); none when the line does not count.
std::optional<std::int64_t> lendingQuotient(const PartFigures& borrowingLine, const PartFigures* lender) {
    // A part nobody holds cannot be taken from stock.
    if (lender == nullptr) return partQuotient(0, borrowingLine.qtyPerProduct);
    if (lender->blank) return std::nullopt;
    return partQuotient(lender->stock, borrowingLine.qtyPerProduct);
}

// The assemblable quantity of a product from its parts' figures, with `lenderOf` finding the
// lending part of a borrowing line.
template <class Parts, class Figures, class Lender>
std::int32_t quantityOf(const Parts& parts, Figures figuresOf, Lender lenderOf) {
    const std::optional<std::int64_t> own = ownPartsFigure(parts, figuresOf);
    bool counted = own.has_value();
    std::int64_t quantity = own.value_or(assemblableCap);
    for (const auto& each : parts) {
        const PartFigures& part = figuresOf(each);
        if (!part.borrowed()) continue;
        const auto q = lendingQuotient(part, lenderOf(part));
        if (!q) continue;
        counted = true;
        quantity = std::min(quantity, limited(*q));
    }
    return counted ? static_cast<std::int32_t>(quantity) : 0;
}

}  // namespace

LendingFigure lendingFigure(const PartRecord& borrowingLine, WorkingCopyReader& copies) {
    LendingFigure figure;
    figure.lender = copies.part(borrowingLine.lendingProduct.trimmed(), borrowingLine.lendingPartNo);
    const std::optional<PartFigures> lender =
        figure.lender ? std::optional<PartFigures>(PartFigures::of(*figure.lender)) : std::nullopt;
    figure.quotient = lendingQuotient(PartFigures::of(borrowingLine), lender ? &*lender : nullptr);
    return figure;
}

namespace {

// The mark of an own part against the quantity m at that point: available, limiting, or none (a
// blank part, or one without a quantity per product).
std::string ownPartMark(const PartRecord& part, std::int64_t m) {
    std::string mark;
    if (part.isBlankPart()) return mark;
    if (const auto q = partQuotient(assemblyStock(part), part.qtyPerProduct)) {
        if (*q > 0) mark = "  √";
        if (limited(*q) == m) mark = " x√";
    }
    return mark;
}

}  // namespace

PartView partView(const std::string& modelKey, WorkingCopyReader& copies) {
    PartView view;
    const auto& parts = copies.parts(modelKey);
    const std::optional<std::int64_t> own = ownPartsFigure(parts, PartFigures::of);
    bool counted = own.has_value();
    std::int64_t m = own.value_or(assemblableCap);
    for (const auto& part : parts) {
        PartViewRow row;
        row.line = part;
        row.figures = part;
        if (isBorrowedLine(part)) {
            row.borrowed = true;
            const LendingFigure lending = lendingFigure(part, copies);
            row.figures = lending.lender != nullptr ? *lending.lender : PartRecord{};
            row.mark = " 借";
            if (lending.quotient) {
                counted = true;
                m = std::min(m, limited(*lending.quotient));
                if (limited(*lending.quotient) == m) row.mark = " x 借";
            }
        } else {
            row.mark = ownPartMark(part, m);
        }
        view.rows.push_back(std::move(row));
    }
    view.quantity = counted ? static_cast<std::int32_t>(m) : 0;
    // A copy that cannot be read was said already; its closing row stays empty.
    records::skipFailingStep([&] {
        view.closing = records::readIfPresent<PartRecord>(records::workingPartFilePath(modelKey),
                                                          static_cast<std::int64_t>(parts.size()) + 1);
    });
    view.closingMark = ownPartMark(view.closing, m);
    return view;
}

std::int32_t assemblableQuantity(const std::string& modelKey, WorkingCopyReader& copies) {
    std::optional<PartFigures> lender;
    return quantityOf(copies.parts(modelKey), PartFigures::of, [&](const PartFigures& line) -> const PartFigures* {
        const PartRecord* part = copies.part(line.lendingProduct, line.lendingPartNo);
        if (part == nullptr) return nullptr;
        lender = PartFigures::of(*part);
        return &*lender;
    });
}

std::map<std::string, records::PlanLineRecord> planTotalLines(std::string_view planPath) {
    std::map<std::string, records::PlanLineRecord> totals;
    if (planPath.empty()) return totals;
    std::vector<records::PlanLineRecord> lines;
    records::skipFailingStep([&] {
        lines = readListedRecords<records::PlanLineRecord>(planPath, maxPlanLines);
        // The record that ends the plan is looked at too.
        if (lines.size() < static_cast<std::size_t>(maxPlanLines) && records::fileExists(planPath)) {
            records::RecordFile plan(planPath, records::PlanLineRecord::length);
            lines.push_back(plan.read<records::PlanLineRecord>(static_cast<std::int64_t>(lines.size()) + 1));
        }
    });
    std::string previousModel;
    for (const auto& line : lines) {
        if (line.isTotalLine() && !previousModel.empty()) totals[previousModel] = line;
        previousModel = line.modelKey.trimmed();
    }
    return totals;
}

namespace {

// The figures of every working copy an analysis meets, each copy read once.
class FigureReader {
public:
    const std::vector<PartFigures>& parts(const std::string& modelKey) {
        auto [at, added] = copies_.try_emplace(modelKey);
        if (!added) return at->second;
        // A key that cannot name a file holds no part; a copy that cannot be read is noted.
        std::string path;
        if (!records::skipFailingStep([&] { path = records::workingPartFilePath(modelKey); })) return at->second;
        try {
            const records::Bytes bytes = readListedBytes(path, PartRecord::length, records::maxPartNumber);
            PartRecord part;
            at->second.reserve(bytes.size() / PartRecord::length);
            for (std::size_t offset = 0; offset < bytes.size(); offset += PartRecord::length) {
                records::decodeRecordInto(part, bytes.data() + offset, PartRecord::length);
                at->second.push_back(PartFigures::of(part));
            }
        } catch (const records::FileFailure& failure) {
            if (!failure_) failure_ = failure;
        }
        return at->second;
    }
    const std::optional<records::FileFailure>& failure() const { return failure_; }
    const PartFigures* part(const std::string& modelKey, int partNo) { return numberedPart(parts(modelKey), partNo); }

private:
    std::map<std::string, std::vector<PartFigures>> copies_;
    std::optional<records::FileFailure> failure_;
};

}  // namespace

std::vector<AnalysedProduct> analyseSummaryPlan(const std::vector<records::PlanLineRecord>& summary,
                                                std::optional<records::FileFailure>* unreadable) {
    FigureReader copies;
    std::vector<AnalysedProduct> products;
    products.reserve(summary.size());
    int row = 0;
    for (const auto& line : summary) {
        AnalysedProduct product;
        product.row = ++row;
        product.model = line.modelKey.trimmed();
        if (!product.model.empty())
            product.quantity = quantityOf(
                copies.parts(product.model), [](const PartFigures& part) -> const PartFigures& { return part; },
                [&](const PartFigures& borrowing) {
                    return copies.part(borrowing.lendingProduct, borrowing.lendingPartNo);
                });
        products.push_back(std::move(product));
    }
    if (unreadable) *unreadable = copies.failure();
    return products;
}

namespace {

// The changed records of one deduction, file by file, so that every figure is worked out before
// anything is written and a part borrowed twice loses both shares.
class DeductionPlan {
public:
    explicit DeductionPlan(WorkingCopyReader& copies) : copies_(copies) {}
    // Takes `amount` from the stock the part is assembled from; false when it leaves the range.
    bool take(const std::string& modelKey, int partNo, std::int64_t amount) {
        auto& changed = files_[modelKey];
        auto at = changed.find(partNo);
        if (at == changed.end()) {
            const PartRecord* part = copies_.part(modelKey, partNo);
            if (part == nullptr) return true;
            at = changed.emplace(partNo, *part).first;
        }
        PartRecord& part = at->second;
        if (part.isBlankPart()) return true;
        std::int32_t& figure = part.isOutsourced() ? part.purchasedStock : part.stock;
        const std::int64_t left = std::int64_t{figure} - amount;
        if (left < std::numeric_limits<std::int32_t>::min() || left > std::numeric_limits<std::int32_t>::max())
            return false;
        figure = static_cast<std::int32_t>(left);
        return true;
    }
    // A copy that cannot be written (or flushed) is passed over and the others are still
    // written; the first such copy is returned for the window to say.
    std::optional<records::FileFailure> write() const {
        std::optional<records::FileFailure> first;
        for (const auto& [modelKey, changed] : files_) {
            try {
                records::RecordFile file(records::workingPartFilePath(modelKey), PartRecord::length);
                for (const auto& [partNo, part] : changed) file.write(partNo, part);
                file.close();
            } catch (const records::FileFailure& failure) {
                if (!first) first = failure;
            }
        }
        return first;
    }

private:
    WorkingCopyReader& copies_;
    std::map<std::string, std::map<int, PartRecord>> files_;
};

bool fitsProduct(std::int64_t a, std::int64_t b) {
    const double product = static_cast<double>(a) * static_cast<double>(b);
    return std::fabs(product) < 9e15;
}

}  // namespace

bool deductAssembly(const std::string& modelKey, std::int64_t quantity,
                    std::optional<records::FileFailure>* unwritten) {
    WorkingCopyReader copies;
    DeductionPlan plan(copies);
    const auto& parts = copies.parts(modelKey);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PartRecord& part = parts[i];
        if (part.qtyPerProduct <= 0) continue;
        if (!fitsProduct(part.qtyPerProduct, quantity)) return false;
        const std::int64_t amount = std::int64_t{part.qtyPerProduct} * quantity;
        const bool inRange = isBorrowedLine(part) ? plan.take(part.lendingProduct.trimmed(), part.lendingPartNo, amount)
                                                  : plan.take(modelKey, static_cast<int>(i + 1), amount);
        if (!inRange) return false;
    }
    const auto failure = plan.write();
    if (unwritten && failure && !*unwritten) *unwritten = failure;
    return true;
}

}  // namespace planning
