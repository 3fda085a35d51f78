// The assemblable-product analysis of the production department at plant scale: 1000 products
// on the summary plan, 150 parts each as in a plant (every fourth product borrows a part of the one before),
// and the open plan of 1000 to 27000 lines whose total lines give each row its plan figures.
// The list is built with one pass over the plan; the per-product rescan of the plan is measured
// beside it for comparison.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "app/program.h"
#include "bench_folder.h"
#include "dialogs/dialog_handoff.h"
#include "planning/assembly_analysis.h"
#include "planning/listed_records.h"
#include "planning/working_copies.h"
#include "planning/zdgz.h"
#include "platform/application.h"
#include "records/data_path.h"
#include "records/part_record.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"
#include "records/summary_source_record.h"
#include "records/values.h"

namespace {

using namespace records;

constexpr int kProducts = 1000;
constexpr int kPartsPerProduct = 150;

std::string productKey(int n) { return "YB" + std::to_string(1000 + n) + "-4D"; }
std::string planPathFor(int lines) { return "MOLVA\\计划文件\\" + std::to_string(lines) + "JH.ddj"; }

// The plant, made once: part files and their working copies, the summary plan, and plans of
// several lengths. Three lines per group (two order lines and a total line), models in turn.
class Plant {
public:
    Plant() {
        setDataRoot(folder_.root());
        for (const char* dir : {"MOLVA", "MOLVA\\XTWJ", "MOLVA\\XTWJ\\ljk", "MOLVA\\XTWJ\\ljkb", "MOLVA\\计划文件"})
            createDataDirectory(dir);
        RecordFile summary(summaryPlanFile, PlanLineRecord::length);
        for (int p = 0; p < kProducts; ++p) {
            const std::string key = productKey(p);
            PlanLineRecord line;
            line.lineNo = static_cast<std::int16_t>(p + 1);
            line.modelKey = key;
            line.plannedQty = 20;
            summary.write(p + 1, line);
            Bytes list;
            for (int i = 1; i <= kPartsPerProduct; ++i) {
                PartRecord part;
                part.partNo = static_cast<std::int16_t>(i);
                part.name = "零件" + std::to_string(i);
                part.qtyPerProduct = 1 + i % 3;
                part.stock = 50 + (p * 7 + i * 13) % 400;
                if (i == 3) part.outsourcedFlag = "7654", part.purchasedStock = 90;
                if (i == 5) part.blankPartFlag = "1357";
                if (i == kPartsPerProduct && p % 4 == 3) {
                    part.lendingProduct = productKey(p - 1);
                    part.lendingPartNo = 1;
                }
                const Bytes encoded = encodeRecord(part);
                list.insert(list.end(), encoded.begin(), encoded.end());
            }
            // The whole list in one write each, so that making the plant takes one flush per file.
            for (const std::string& path : {partFilePath(key), workingPartFilePath(key)}) {
                RecordFile file(path, list.size());
                file.writeBytes(1, list);
            }
        }
        for (int lines : {1000, 3000, 9000, 27000}) {
            RecordFile plan(planPathFor(lines), PlanLineRecord::length);
            for (int n = 1; n <= lines; ++n) {
                PlanLineRecord line;
                line.lineNo = static_cast<std::int16_t>(n);
                const int group = (n - 1) / 3;
                if (n % 3 == 0) {
                    line.lineKind = totalLineKind;
                    line.orderNo = "合计：";
                    line.stock = group;
                    line.plannedQty = 40;
                } else {
                    line.modelKey = productKey(group % kProducts);
                    line.orderNo = "D2026-" + std::to_string(n);
                    line.plannedQty = 20;
                }
                plan.write(n, line);
            }
        }
    }
    const std::filesystem::path& root() const { return folder_.root(); }

private:
    bench::BenchFolder folder_;
};

const Plant& plant() {
    static const Plant made;
    setDataRoot(made.root());
    return made;
}

// Every summary-plan product with its assemblable quantity, from freshly read working copies.
std::vector<planning::AnalysedProduct> analysedProducts() {
    return planning::analyseSummaryPlan(planning::readSummaryPlan());
}

// What the list build computes: every product's quantity and its total line, one plan pass.
void BM_AssemblableList(benchmark::State& state) {
    plant();
    const std::string plan = planPathFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto products = analysedProducts();
        const auto totals = planning::planTotalLines(plan);
        std::int64_t figures = 0;
        for (const auto& product : products)
            if (auto at = totals.find(product.model); at != totals.end())
                figures += product.quantity + at->second.stock;
        benchmark::DoNotOptimize(figures);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AssemblableList)->Arg(1000)->Arg(3000)->Arg(9000)->Arg(27000)->Unit(benchmark::kMillisecond)->Complexity();

// The same result with the plan read again for every product.
void BM_AssemblableListRescanPerProduct(benchmark::State& state) {
    plant();
    const std::string plan = planPathFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto products = analysedProducts();
        std::int64_t figures = 0;
        for (const auto& product : products) {
            const auto lines = planning::readListedRecords<PlanLineRecord>(plan, 32767);
            std::string previous;
            for (const auto& line : lines) {
                if (line.isTotalLine() && previous == product.model) figures += product.quantity + line.stock;
                previous = line.modelKey.trimmed();
            }
        }
        benchmark::DoNotOptimize(figures);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AssemblableListRescanPerProduct)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();

// The whole command as the window runs it on a plan of 3000 lines: the list written into the
// grid and the selection table.
void BM_AssemblableListInTheWindow(benchmark::State& state) {
    const Plant& made = plant();
    platform::HeadlessServices handles;
    platform::Application app(platform::makeHeadlessServices(handles, makeLocalTime(2026, 3, 5, 9, 5, 33)),
                              made.root());
    app::setUpProgram(app);
    app::startProgram(app);
    {
        SummarySourceRecord source;
        source.planName = "3000JH.ddj";
        RecordFile(summarySourceFile, SummarySourceRecord::length).write(1, source);
        dialogs::writeDialogHandoff(dialogs::planHandoffFile, planPathFor(3000), 2);
    }
    auto& window = app.window<planning::zdgz>();
    window.show();
    window.assembly.gc20();
    for (auto _ : state) {
        window.bg1->clear();
        window.assembly.gc14();
        window.assembly.gc16();
    }
    benchmark::DoNotOptimize(window.bg1->cell(1, 2));
}
BENCHMARK(BM_AssemblableListInTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace
