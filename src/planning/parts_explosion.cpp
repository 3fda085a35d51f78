#include "planning/parts_explosion.h"

#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "planning/explosion_journal.h"
#include "planning/listed_records.h"
#include "planning/working_copies.h"
#include "records/failure.h"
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
    struct Product {
        std::string key;
        // Index: part number - 1; a part the run does not touch has none.
        std::vector<std::optional<std::int64_t>> totals;

        std::int64_t& total(int partNo) {
            const auto at = static_cast<std::size_t>(partNo - 1);
            if (totals.size() <= at) totals.resize(at + 1);
            if (!totals[at]) totals[at] = 0;
            return *totals[at];
        }
    };
    Product& product(const std::string& key) {
        auto [at, added] = index_.try_emplace(key, nullptr);
        if (added) at->second = &products_.emplace_back(Product{key, {}});
        return *at->second;
    }
    const std::deque<Product>& products() const { return products_; }

private:
    std::map<std::string, Product*> index_;
    std::deque<Product> products_;  // stays where it is as products are added
};

// What a run needs of one part of a working copy: a plant's decoded part lists would take a
// kilobyte a part.
struct ExplodedPart {
    std::int32_t qtyPerProduct = 0;
    std::int16_t lendingPartNo = 0;
    std::string lender;  // the lending product, trimmed; empty for an own part
};

// Parts lists read once per run: the walked working copies and the lenders' part files (of which
// only the number of parts counts). A file that does not exist has no parts; one that cannot be
// read is a failure that refuses the run.
class PartLists {
public:
    const std::vector<ExplodedPart>& working(const std::string& key) {
        auto [at, added] = working_.try_emplace(key);
        if (!added) return at->second;
        std::string file;
        // A name that cannot name a file has no parts.
        if (!records::skipFailingStep([&] { file = records::workingPartFilePath(key); })) return at->second;
        using records::PartRecord;
        const records::Bytes bytes = readListedBytes(file, PartRecord::length, records::maxPartNumber);
        at->second.reserve(bytes.size() / PartRecord::length);
        for (std::size_t offset = 0; offset < bytes.size(); offset += PartRecord::length) {
            const std::uint8_t* part = bytes.data() + offset;
            at->second.push_back(
                {records::readStoredField<&PartRecord::qtyPerProduct>(part),
                 records::readStoredField<&PartRecord::lendingPartNo>(part),
                 records::trimmedStoredText(records::storedFieldBytes<&PartRecord::lendingProduct>(part))});
        }
        read_.insert(file);
        return at->second;
    }
    std::size_t lenderParts(const std::string& key) {
        auto [at, added] = lenders_.try_emplace(key, 0);
        if (!added) return at->second;
        std::string file;
        if (!records::skipFailingStep([&] { file = records::partFilePath(key); })) return at->second;
        at->second = readListedBytes(file, records::PartRecord::length, records::maxPartNumber).size() /
                     records::PartRecord::length;
        read_.insert(file);
        return at->second;
    }
    // Whether the file was read by this run (a file that was there and could not be read
    // stopped it).
    bool wasRead(const std::string& file) const { return read_.contains(file); }

private:
    std::map<std::string, std::vector<ExplodedPart>> working_;
    std::map<std::string, std::size_t> lenders_;
    std::set<std::string> read_;
};

// The figures of one product as written into its working copy and its part file; the part file
// must be readable even when the walk followed the working copy.
void addFigures(std::vector<FileFigures>& files, const RunPlan::Product& product, double surplusPercent,
                const PartLists& lists) {
    std::string working, part;
    if (!records::skipFailingStep([&] {
            working = records::workingPartFilePath(product.key);
            part = records::partFilePath(product.key);
        }))
        return;
    FileFigures figures;
    for (std::size_t i = 0; i < product.totals.size(); ++i)
        if (const auto& planned = product.totals[i])
            figures.parts.push_back({static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(*planned),
                                     requiredQuantity(*planned, surplusPercent)});
    for (const std::string& path : {working, part}) {
        // Throws when it is there but cannot be read.
        if (!lists.wasRead(path)) records::readFileStart(path, 0);
        figures.path = path;
        files.push_back(figures);
    }
}

}  // namespace

ExplosionOutcome explodePartsPlan(double surplusPercent) {
    ExplosionOutcome outcome;
    if (!(surplusPercent >= lowestSurplusPercent)) {
        outcome.status = ExplosionOutcome::Status::SurplusRefused;
        return outcome;
    }
    auto stopped = [&](ExplosionOutcome::Status status, const records::OperationFailure* failure) {
        outcome.status = status;
        outcome.unresolvedBorrowedParts = 0;
        if (failure) {
            outcome.failedFile = failure->where();
            outcome.failure = failure->what();
        }
        // The published plan must wait for a run that completes.
        records::skipFailingStep([] { markPartsPlanIncomplete(); });
        return outcome;
    };

    // The dry pass: every part of a product on the plan is zeroed, and so is every lent part
    // that one of them borrows, so a second run never adds a borrowed requirement twice.
    RunPlan plan;
    std::vector<FileFigures> files;
    try {
        const std::vector<records::PlanLineRecord> lines = readSummaryPlan();
        PartLists lists;
        bool inRange = true;
        for (const auto& line : lines) {
            if (line.plannedQty == 0) continue;
            const std::string key = line.modelKey.trimmed();
            if (key.empty()) continue;
            const auto& parts = lists.working(key);
            if (parts.empty()) continue;
            RunPlan::Product& own = plan.product(key);
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const auto& part = parts[i];
                const int partNo = static_cast<int>(i + 1);
                std::int64_t& ownTotal = own.total(partNo);
                const std::int64_t quantity = std::int64_t{line.plannedQty} * part.qtyPerProduct;
                inRange = inRange && fitsLong(quantity);
                const std::string& lender = part.lender;
                if (lender.empty()) {
                    ownTotal += quantity;
                    continue;
                }
                const int lentPartNo = part.lendingPartNo;
                if (lentPartNo < 1 || static_cast<std::size_t>(lentPartNo) > lists.lenderParts(lender)) {
                    ++outcome.unresolvedBorrowedParts;
                    continue;
                }
                plan.product(lender).total(lentPartNo) += quantity;
            }
        }
        for (const auto& product : plan.products())
            for (const auto& planned : product.totals) {
                if (!planned) continue;
                inRange = inRange && fitsLong(*planned);
                if (inRange && !records::skipFailingStep([&] { requiredQuantity(*planned, surplusPercent); }))
                    inRange = false;
            }
        if (!inRange) return stopped(ExplosionOutcome::Status::OutOfRange, nullptr);
        // The working copy first, then the part file, product by product.
        for (const auto& product : plan.products()) addFigures(files, product, surplusPercent, lists);
    } catch (const records::OperationFailure& failure) {
        return stopped(ExplosionOutcome::Status::Unreadable, &failure);
    }

    try {
        writeExplosionJournal(files);
    } catch (const records::OperationFailure& failure) {
        return stopped(ExplosionOutcome::Status::Failed, &failure);
    }
    try {
        applyExplosionFigures(files);
    } catch (const records::OperationFailure& failure) {
        // The journal stays: the next opening of the department completes the run.
        outcome.status = ExplosionOutcome::Status::Failed;
        outcome.failedFile = failure.where();
        outcome.failure = failure.what();
    }
    return outcome;
}

}  // namespace planning
