// A generated plant through the paths that work on stored bytes and read only what changed: the
// explosion writes what decoding and encoding every record wrote, and the published parts plan
// rebuilt after workshop entries is the plan a rebuild from every part file writes, byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "planning/listed_records.h"
#include "planning/working_copies.h"
#include "planning/parts_explosion.h"
#include "planning/production_fixture.h"
#include "planning/published_parts_plan.h"
#include "records/data_path.h"
#include "records/published_part_record.h"

namespace productiontest {
namespace {

constexpr int kProducts = 8;
constexpr int kParts = 15;

std::string model(int p) { return "YB" + std::to_string(p) + "-4D"; }

class PlantTest : public ProductionTest {
protected:
    PlantTest() {
        std::vector<std::pair<std::string, int>> summary;
        for (int p = 1; p <= kProducts; ++p) {
            std::vector<Part> parts;
            for (int n = 1; n <= kParts; ++n) {
                // Every seventh part is borrowed from the product before.
                if (n % 7 == 0 && p > 1) parts.push_back({"借件" + std::to_string(n), 2, model(p - 1), n - 1});
                else parts.push_back({"零件" + std::to_string(n), 1 + n % 3, {}, 0, 0, 0, n * p});
            }
            writeParts(model(p), parts);
            summary.push_back({model(p), 5 + p});
        }
        writeSummaryPlan(summary);
    }

    static std::vector<std::uint8_t> published() { return testsupport::readFileBytes(records::publishedPartsPlanFile); }
    void bookEntry(int product, int partNo, std::int32_t wip) {
        auto record = part(model(product), partNo);
        record.wip = wip;
        writePartRecord(records::partFilePath(model(product)), partNo, record);
    }
    // Part files untouched for a while are known unchanged by their stamps alone: the clock that
    // tells so is stopped past every change made so far, in place of waiting, and any change made
    // after counts as fresh.
    static void letFilesSettle() { records::detail::settleChangesBeforeNow(); }
    ~PlantTest() override { records::detail::useRealSettleClock(); }
};

// The explosion as it was first written: every record of every part file and working copy
// decoded, its two figures set and the record encoded again.
std::map<std::string, std::vector<std::uint8_t>> explodedByDecoding(double surplus) {
    std::map<std::pair<std::string, int>, std::int64_t> totals;
    auto listed = [](const std::string& path) {
        return planning::readListedRecords<records::PartRecord>(path, records::maxPartNumber);
    };
    for (const auto& line : planning::readSummaryPlan()) {
        const std::string key = line.modelKey.trimmed();
        const auto parts = listed(records::workingPartFilePath(key));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const int partNo = static_cast<int>(i + 1);
            totals[{key, partNo}];
            const std::int64_t quantity = std::int64_t{line.plannedQty} * parts[i].qtyPerProduct;
            const std::string lender = parts[i].lendingProduct.trimmed();
            if (lender.empty()) totals[{key, partNo}] += quantity;
            else if (parts[i].lendingPartNo >= 1 &&
                     static_cast<std::size_t>(parts[i].lendingPartNo) <= listed(records::partFilePath(lender)).size())
                totals[{lender, parts[i].lendingPartNo}] += quantity;
        }
    }
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& [part, planned] : totals)
        for (const std::string& path : {records::workingPartFilePath(part.first), records::partFilePath(part.first)}) {
            if (!files.contains(path)) files[path] = testsupport::readFileBytes(path);
            auto& bytes = files[path];
            const std::size_t at = static_cast<std::size_t>(part.second - 1) * records::PartRecord::length;
            const records::Bytes stored(bytes.begin() + static_cast<long>(at),
                                        bytes.begin() + static_cast<long>(at + records::PartRecord::length));
            auto record = records::decodeRecord<records::PartRecord>(stored);
            record.plannedQty = static_cast<std::int32_t>(planned);
            record.requiredQty = planning::requiredQuantity(planned, surplus);
            const records::Bytes encoded = records::encodeRecord(record);
            std::copy(encoded.begin(), encoded.end(), bytes.begin() + static_cast<long>(at));
        }
    return files;
}

TEST_F(PlantTest, TheExplosionWritesWhatDecodingAndEncodingEveryRecordWrote) {
    // Stored bytes that no text gives back: a name in bytes that are no GBK, and blanks after zeros.
    records::RecordFile(records::partFilePath(model(3)), records::PartRecord::length).writeBytes(4, [&] {
        auto bytes = records::encodeRecord(part(model(3), 4));
        bytes[2] = 0xFF;
        bytes[3] = 0x20;
        bytes[26] = 0;
        return bytes;
    }());
    for (const double surplus : {0.0, 12.5, -100.0}) {
        SCOPED_TRACE(surplus);
        const auto expected = explodedByDecoding(surplus);
        ASSERT_EQ(planning::explodePartsPlan(surplus).status, planning::ExplosionOutcome::Status::Done);
        EXPECT_EQ(expected.size(), 2u * kProducts);
        for (const auto& [path, bytes] : expected) EXPECT_EQ(testsupport::readFileBytes(path), bytes) << path;
    }
}

TEST_F(PlantTest, ARebuildAfterEntriesWritesWhatARebuildFromNothingWrites) {
    planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::Publication, "20260305-20260305JH.ddj");
    letFilesSettle();
    const auto steps = std::vector<std::pair<const char*, std::function<void()>>>{
        {"one entry", [&] { bookEntry(5, 3, 77); }},
        {"entries in two products",
         [&] {
             bookEntry(1, 1, -4);
             bookEntry(kProducts, kParts, 123456);
         }},
        {"the same figure again", [&] { bookEntry(5, 3, 77); }},
        {"a part added to a product",
         [&] {
             writeParts(model(2), {{"新件", 1}}, false);
         }},
        {"a product's part file gone", [&] { records::deleteFile(records::partFilePath(model(7))); }},
        {"the published plan damaged",
         [&] {
             records::RecordFile(records::publishedPartsPlanFile, records::PublishedPartRecord::length)
                 .writeBytes(4, records::Bytes(records::PublishedPartRecord::length, 0x41));
         }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        const auto before = published();
        step();
        planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::MachiningWorkshop);
        const auto afterEntry = published();
        // The same plan, written anew, is rebuilt from every part file.
        testsupport::writeFileBytes(records::publishedPartsPlanFile, before);
        planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::MachiningWorkshop);
        EXPECT_EQ(afterEntry, published());
        letFilesSettle();
    }
}

// A refresh passes over the working copies it found equal while neither file has changed since;
// whatever changed either file, even right after a refresh, is copied again.
TEST_F(PlantTest, EveryRefreshLeavesEachWorkingCopyEqualToItsPartFile) {
    auto expectEqualCopies = [] {
        for (int p = 1; p <= kProducts; ++p)
            EXPECT_EQ(testsupport::readFileBytes(records::workingPartFilePath(model(p))),
                      testsupport::readFileBytes(records::partFilePath(model(p))))
                << model(p);
    };
    auto changeCopy = [&](int product) {
        auto record = part(model(product), 1, true);
        record.stock -= 3;
        writePartRecord(records::workingPartFilePath(model(product)), 1, record);
    };
    const auto steps = std::vector<std::pair<const char*, std::function<void()>>>{
        {"an entry in a part file", [&] { bookEntry(4, 2, 9); }},
        {"a working copy changed", [&] { changeCopy(6); }},
        {"both changed",
         [&] {
             bookEntry(2, 5, 1);
             changeCopy(2);
         }},
        {"a part added to a part file",
         [&] {
             writePartRecord(records::partFilePath(model(3)), kParts + 1, makePart(kParts + 1, {"新件", 1}));
         }},
    };
    ASSERT_FALSE(planning::refreshWorkingCopies());
    for (const bool settled : {true, false}) {
        for (const auto& [what, step] : steps) {
            SCOPED_TRACE(std::string(what) + (settled ? "" : ", right after the refresh"));
            // Twice while settled: the second refresh finds every copy equal by its stamps.
            if (settled) {
                letFilesSettle();
                ASSERT_FALSE(planning::refreshWorkingCopies());
            }
            step();
            ASSERT_FALSE(planning::refreshWorkingCopies());
            expectEqualCopies();
        }
    }
}

TEST_F(PlantTest, AnEntryMadeRightAfterARebuildIsPublished) {
    planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::MachiningWorkshop);
    // Within the same tick of the file system's clock the part file's stamp may not change.
    for (std::int32_t wip = 1; wip <= 3; ++wip) {
        bookEntry(3, 2, wip);
        planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::MachiningWorkshop);
        const auto lines = planning::readPublishedPartsPlan();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(kProducts * kParts));
        EXPECT_EQ(lines[2 * kParts + 1].wip, wip);
    }
}

}  // namespace
}  // namespace productiontest
