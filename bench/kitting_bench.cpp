// The kitting-supply listing at plant scale: a full summary plan of 1000 products with 30 parts
// each, one material used by every third part. A listing reads the summary plan once and each
// product's part file once; the text of a full collection of 5000 totals is laid out beside it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_folder.h"
#include "records/data_path.h"
#include "records/part_record.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"
#include "warehouse/kitting_supply.h"
#include "warehouse/kitting_supply_text.h"

namespace {

using namespace records;

constexpr int kProducts = 1000;
constexpr int kPartsPerProduct = 30;

class Plant {
public:
    Plant() {
        setDataRoot(folder_.root());
        for (const char* dir : {"MOLVA", "MOLVA\\XTWJ", "MOLVA\\XTWJ\\ljk"}) createDataDirectory(dir);
        RecordFile summary(summaryPlanFile, PlanLineRecord::length);
        for (int p = 0; p < kProducts; ++p) {
            const std::string key = "YB" + std::to_string(1000 + p);
            PlanLineRecord line;
            line.lineNo = static_cast<std::int16_t>(p + 1);
            line.modelKey = key;
            line.plannedQty = 10;
            summary.write(p + 1, line);
            RecordFile parts(partFilePath(key), PartRecord::length);
            for (int i = 1; i <= kPartsPerProduct; ++i) {
                PartRecord part;
                part.partNo = static_cast<std::int16_t>(i);
                part.name = "零件" + std::to_string(i);
                part.material = i % 3 == 0 ? "HT200" : "45#";
                part.attribute1 = 1.25f * static_cast<float>(i);
                part.attribute2 = 1.5f * static_cast<float>(i);
                part.requiredQty = 10 * i;
                parts.write(i, part);
            }
        }
    }

private:
    bench::BenchFolder folder_;
};

Plant& plant() {
    static Plant made;
    return made;
}

void BM_KittingMaterialListing(benchmark::State& state) {
    plant();
    for (auto _ : state) {
        auto listing = warehouse::listKitting(warehouse::KittingView::Materials, "HT200");
        benchmark::DoNotOptimize(listing);
    }
}
BENCHMARK(BM_KittingMaterialListing)->Unit(benchmark::kMillisecond);

void BM_KittingTextOfAFullCollection(benchmark::State& state) {
    const std::vector<warehouse::KittingTotal> collected(warehouse::kittingSlots,
                                                         {"HT200", 123456.0, 7890.125, "9876.5"});
    for (auto _ : state) {
        auto lines = warehouse::kittingSupplyTextLines("毛重", "净重", collected);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_KittingTextOfAFullCollection)->Unit(benchmark::kMillisecond);

}  // namespace
