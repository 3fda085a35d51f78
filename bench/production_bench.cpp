// The production department's heavy operations on a generated plant: the parts explosion and
// the rebuild of the published parts plan (which every workshop entry runs), each against
// copying the same part files, at the plant's size (300 products x 150 parts, each part with a
// route file of three steps) and at five times as many products.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "planning/parts_explosion.h"
#include "planning/published_parts_plan.h"
#include "records/data_path.h"
#include "records/part_record.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"

namespace {

using namespace records;

constexpr int kPartsPerProduct = 150;

void writeWhole(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A data folder with `products` products in the summary plan, their part files and working
// copies, and a route file of three steps for every part, all route files in one folder.
class Plant {
public:
    explicit Plant(int products) : products_(products) {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-plant-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
        root_ = pattern;
        for (const char* folder : {"MOLVA/XTWJ/ljk", "MOLVA/XTWJ/ljkb", "MOLVA/XTWJ/CJWJ", "MOLVA/copies"})
            std::filesystem::create_directories(root_ / folder);
        Bytes summary;
        for (int p = 1; p <= products; ++p) {
            const std::string key = modelKey(p);
            PlanLineRecord line;
            line.lineNo = static_cast<std::int16_t>(p);
            line.modelKey = key;
            line.plannedQty = 10 + p % 7;
            const Bytes encodedLine = encodeRecord(line);
            summary.insert(summary.end(), encodedLine.begin(), encodedLine.end());
            Bytes parts;
            for (int n = 1; n <= kPartsPerProduct; ++n) {
                PartRecord part;
                part.partNo = static_cast<std::int16_t>(n);
                part.name = "零件" + std::to_string(n);
                part.qtyPerProduct = 1 + n % 4;
                part.stock = n;
                part.signature = "2026-3-5 9:05:33/王五";
                // Every tenth part is borrowed from the previous product.
                if (n % 10 == 0 && p > 1) {
                    part.lendingProduct = modelKey(p - 1);
                    part.lendingPartNo = static_cast<std::int16_t>(n - 1);
                } else {
                    part.routeFile = routeFileName(key, part.name.value);
                    Bytes route;
                    for (std::int16_t step = 1; step <= 3; ++step) {
                        Bytes one(40, 0);
                        one[0] = static_cast<std::uint8_t>(step);
                        one[22] = static_cast<std::uint8_t>(step + 1);
                        route.insert(route.end(), one.begin(), one.end());
                    }
                    writeWhole(root_ / "MOLVA/XTWJ/CJWJ" / part.routeFile.value, route);
                }
                const Bytes encoded = encodeRecord(part);
                parts.insert(parts.end(), encoded.begin(), encoded.end());
            }
            writeWhole(root_ / "MOLVA/XTWJ/ljk" / (key + ".dat"), parts);
            writeWhole(root_ / "MOLVA/XTWJ/ljkb" / (key + ".dat"), parts);
        }
        writeWhole(root_ / "MOLVA/XTWJ/ljjh.dat", summary);
        setDataRoot(root_);
    }
    ~Plant() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    static std::string modelKey(int p) { return "YB" + std::to_string(p) + "-4D2"; }
    int products() const { return products_; }
    void use() const { setDataRoot(root_); }

    // Copying every part file once, as the working-copy refresh does: the yardstick.
    void copyPartFiles() const {
        for (int p = 1; p <= products_; ++p)
            copyFile(partFilePath(modelKey(p)), joinDataPath("MOLVA\\copies", modelKey(p) + ".dat"));
    }
    double copySeconds() const {
        const auto start = std::chrono::steady_clock::now();
        copyPartFiles();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    int products_;
    std::filesystem::path root_;
};

const Plant& plant(int products) {
    static std::map<int, std::unique_ptr<Plant>> plants;
    auto& made = plants[products];
    if (!made) made = std::make_unique<Plant>(products);
    made->use();
    return *made;
}

// Runs `operation` per iteration, after an untimed `prepare`, and reports its time as a multiple
// of copying the part files.
template <class Prepare, class Operation>
void timeAgainstCopying(benchmark::State& state, Prepare prepare, Operation operation) {
    const Plant& data = plant(static_cast<int>(state.range(0)));
    const double copy = data.copySeconds();
    double spent = 0;
    std::int64_t iteration = 0;
    for (auto _ : state) {
        prepare(data, iteration++);
        const auto start = std::chrono::steady_clock::now();
        operation();
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perRun = spent / static_cast<double>(state.iterations());
    state.counters["parts"] = static_cast<double>(data.products()) * kPartsPerProduct;
    state.counters["copy_ms"] = copy * 1000;
    state.counters["x_copy"] = perRun / copy;
}

void BM_PartsExplosion(benchmark::State& state) {
    timeAgainstCopying(state, [](const Plant&, std::int64_t) {}, [] { benchmark::DoNotOptimize(planning::explodePartsPlan(10)); });
}
BENCHMARK(BM_PartsExplosion)->Arg(300)->Arg(1500)->Unit(benchmark::kMillisecond)->UseRealTime();

// As after a workshop entry: one part of the plant has new figures.
void BM_RebuildPublishedPartsPlan(benchmark::State& state) {
    auto bookEntry = [](const Plant& data, std::int64_t iteration) {
        const int product = static_cast<int>(iteration % data.products()) + 1;
        const auto partNo = static_cast<std::int16_t>(iteration % kPartsPerProduct + 1);
        RecordFile file(partFilePath(Plant::modelKey(product)), PartRecord::length);
        auto part = file.read<PartRecord>(partNo);
        part.wip = static_cast<std::int32_t>(iteration);
        file.write(partNo, part);
    };
    timeAgainstCopying(state, bookEntry, [] {
        benchmark::DoNotOptimize(planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::MachiningWorkshop));
    });
}
BENCHMARK(BM_RebuildPublishedPartsPlan)->Arg(300)->Arg(1500)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyPartFiles(benchmark::State& state) {
    const Plant& data = plant(static_cast<int>(state.range(0)));
    for (auto _ : state) data.copyPartFiles();
}
BENCHMARK(BM_CopyPartFiles)->Arg(300)->Arg(1500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
