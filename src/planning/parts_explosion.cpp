#include "planning/parts_explosion.h"

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "planning/working_copies.h"
#include "records/failure.h"
#include "records/parts_plan_made_record.h"
#include "records/record_file.h"
#include "records/values.h"

namespace planning {

std::int32_t requiredQuantity(std::int64_t planned, double surplusPercent) {
    const double r = static_cast<double>(planned);
    return records::toLong(r * surplusPercent / 100 + r);
}

namespace {

bool fitsLong(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// The new planned quantity of every part a run touches, product by product in the order met.
class RunPlan {
public:
    std::int64_t& total(const std::string& key, int partNo) {
        auto [at, added] = index_.try_emplace(key, products_.size());
        if (added) products_.push_back({key, {}});
        return products_[at->second].totals[partNo];
    }
    struct Product {
        std::string key;
        std::map<int, std::int64_t> totals;  // part number -> planned quantity
    };
    const std::vector<Product>& products() const { return products_; }

private:
    std::map<std::string, std::size_t> index_;
    std::vector<Product> products_;
};

// Parts lists read once per run: the walked working copies and the lenders' part files.
class PartLists {
public:
    const std::vector<records::PartRecord>& working(const std::string& key) {
        return load(working_, key, [&] { return records::workingPartFilePath(key); });
    }
    const std::vector<records::PartRecord>& lender(const std::string& key) {
        return load(lenders_, key, [&] { return records::partFilePath(key); });
    }

private:
    template <class Path>
    const std::vector<records::PartRecord>& load(std::map<std::string, std::vector<records::PartRecord>>& cache,
                                                 const std::string& key, Path path) {
        auto [at, added] = cache.try_emplace(key);
        // A name that cannot name a file, or a file that cannot be read, has no parts.
        if (added) records::skipFailingStep([&] { at->second = readPartList(path()); });
        return at->second;
    }
    std::map<std::string, std::vector<records::PartRecord>> working_, lenders_;
};

// Writes the new figures of one product into one of its files; returns the records that could
// not be written. A file that does not exist is left alone (a lender outside the summary plan
// has no working copy), and so is a record that holds no part there.
int writeFigures(const std::string& path, const std::map<int, std::int64_t>& totals, double surplusPercent) {
    const bool written = records::skipFailingStep([&] {
        if (!records::fileExists(path)) return;
        records::RecordFile file(path, records::PartRecord::length);
        for (const auto& [partNo, planned] : totals) {
            auto part = file.read<records::PartRecord>(partNo);
            if (part.partNo < 1) continue;
            part.plannedQty = static_cast<std::int32_t>(planned);
            part.requiredQty = requiredQuantity(planned, surplusPercent);
            file.write(partNo, part);
        }
        file.close();
    });
    return written ? 0 : static_cast<int>(totals.size());
}

}  // namespace

ExplosionOutcome explodePartsPlan(double surplusPercent) {
    ExplosionOutcome outcome;
    if (!(surplusPercent >= lowestSurplusPercent)) {
        outcome.status = ExplosionOutcome::Status::SurplusRefused;
        return outcome;
    }
    std::vector<records::PlanLineRecord> lines;
    if (!records::skipFailingStep([&] { lines = readSummaryPlan(); })) ++outcome.failedUpdates;

    // The dry pass: every part of a product on the plan is zeroed, and so is every lent part
    // that one of them borrows, so a second run never adds a borrowed requirement twice.
    RunPlan plan;
    PartLists lists;
    bool inRange = true;
    for (const auto& line : lines) {
        if (line.plannedQty == 0) continue;
        const std::string key = line.modelKey.trimmed();
        if (key.empty()) continue;
        const auto& parts = lists.working(key);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto& part = parts[i];
            const int partNo = static_cast<int>(i + 1);
            plan.total(key, partNo);
            const std::int64_t quantity = std::int64_t{line.plannedQty} * part.qtyPerProduct;
            inRange = inRange && fitsLong(quantity);
            const std::string lender = part.lendingProduct.trimmed();
            if (lender.empty()) {
                plan.total(key, partNo) += quantity;
                continue;
            }
            const int lentPartNo = part.lendingPartNo;
            if (lentPartNo < 1 || static_cast<std::size_t>(lentPartNo) > lists.lender(lender).size()) {
                ++outcome.unresolvedBorrowedParts;
                continue;
            }
            plan.total(lender, lentPartNo) += quantity;
        }
    }
    for (const auto& product : plan.products())
        for (const auto& [partNo, planned] : product.totals) {
            inRange = inRange && fitsLong(planned);
            if (inRange && !records::skipFailingStep([&] { requiredQuantity(planned, surplusPercent); }))
                inRange = false;
        }
    if (!inRange) {
        outcome.status = ExplosionOutcome::Status::OutOfRange;
        outcome.unresolvedBorrowedParts = 0;
        return outcome;
    }

    // The working copy first, then the part file, product by product.
    for (const auto& product : plan.products()) {
        std::string working, part;
        if (!records::skipFailingStep([&] {
                working = records::workingPartFilePath(product.key);
                part = records::partFilePath(product.key);
            }))
            continue;
        outcome.failedUpdates += writeFigures(working, product.totals, surplusPercent);
        outcome.failedUpdates += writeFigures(part, product.totals, surplusPercent);
    }
    if (!records::skipFailingStep([] {
            records::PartsPlanMadeRecord made;
            made.madeFlag = "1";
            records::RecordFile(records::partsPlanMadeFile, records::PartsPlanMadeRecord::length).write(1, made);
        }))
        ++outcome.failedUpdates;
    return outcome;
}

}  // namespace planning
