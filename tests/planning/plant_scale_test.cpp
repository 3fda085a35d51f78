// A generated plant through the paths that read only what changed: the published parts plan
// rebuilt after workshop entries is the plan a rebuild from nothing writes, byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "planning/production_fixture.h"
#include "planning/published_parts_plan.h"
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
                if (n % 7 == 0 && p > 1)
                    parts.push_back({"借件" + std::to_string(n), 2, model(p - 1), n - 1});
                else
                    parts.push_back({"零件" + std::to_string(n), 1 + n % 3, {}, 0, 0, 0, n * p});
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
    // Part files untouched for this long are known unchanged by their stamps alone.
    static void letFilesSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }
};

TEST_F(PlantTest, ARebuildAfterEntriesWritesWhatARebuildFromNothingWrites) {
    planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::Publication, "20260305-20260305JH.ddj");
    letFilesSettle();
    const auto steps = std::vector<std::pair<const char*, std::function<void()>>>{
        {"one entry", [&] { bookEntry(5, 3, 77); }},
        {"entries in two products", [&] {
             bookEntry(1, 1, -4);
             bookEntry(kProducts, kParts, 123456);
         }},
        {"the same figure again", [&] { bookEntry(5, 3, 77); }},
        {"a part added to a product", [&] { writeParts(model(2), {{"新件", 1}}, false); }},
        {"a product's part file gone", [&] { records::deleteFile(records::partFilePath(model(7))); }},
        {"the published plan damaged", [&] {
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
