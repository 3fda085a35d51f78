// Opening the route files of a plant (45,000 in one folder) by name, next to the same opens of
// the exact names with plain open().
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_folder.h"
#include "records/data_path.h"
#include "records/record_file.h"

namespace {

using namespace records;

constexpr int kRouteFiles = 45000;

std::string routeName(int n) { return "ZX-" + std::to_string(n / 150) + "B零件" + std::to_string(n % 150) + ".JG"; }

std::string otherCase(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

class RouteFolder {
public:
    RouteFolder() {
        const std::filesystem::path folder = folder_.root() / "MOLVA" / "XTWJ" / "CJWJ";
        std::filesystem::create_directories(folder);
        for (int n = 0; n < kRouteFiles; ++n) {
            const std::string path = (folder / routeName(n)).string();
            plainPaths_.push_back(path);
            ::close(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        }
        // A folder changed this instant is listed afresh each time; let it settle, as a plant's has.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    const std::filesystem::path& root() const { return folder_.root(); }
    const std::vector<std::string>& plainPaths() const { return plainPaths_; }

private:
    bench::BenchFolder folder_;
    std::vector<std::string> plainPaths_;
};

const RouteFolder& routeFolder() {
    static const RouteFolder folder;
    return folder;
}

// Opens every route file with plain open() (exact names, no flush, nothing resolved): the floor.
double plainOpenSeconds() {
    const std::vector<std::string>& paths = routeFolder().plainPaths();
    double least = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& path : paths) ::close(::open(path.c_str(), O_RDWR | O_CLOEXEC));
        least = std::min(least, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return least;
}

// Opens the route files through the file layer, spelt by `spelling`, and reports the time of one
// round against plain opens.
template <class Spelling>
void openAgainstPlain(benchmark::State& state, Spelling spelling) {
    setDataRoot(routeFolder().root());
    std::vector<std::string> names;
    for (int n = 0; n < kRouteFiles; ++n) names.push_back("MOLVA\\XTWJ\\CJWJ\\" + spelling(routeName(n)));
    // The folder's listing is held from the first round on.
    for (const std::string& name : names) RecordFile file(name, 40);
    double spent = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& name : names) RecordFile file(name, 40);
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetItemsProcessed(state.iterations() * kRouteFiles);
    state.counters["x_plain_open"] = spent / static_cast<double>(state.iterations()) / plainOpenSeconds();
}

void BM_OpenRouteFilesByName(benchmark::State& state) {
    openAgainstPlain(state, [](const std::string& name) { return name; });
}
BENCHMARK(BM_OpenRouteFilesByName)->Unit(benchmark::kMillisecond);

// Names spelt in another letter case than on disk: the folder's held listing answers (goal: at
// most 2 times plain opens).
void BM_OpenRouteFilesInAnotherCase(benchmark::State& state) { openAgainstPlain(state, otherCase); }
BENCHMARK(BM_OpenRouteFilesInAnotherCase)->Unit(benchmark::kMillisecond);

// Making many files in a row in a folder that has just changed, as a big parts plan does: each
// file made is added to the folder's remembered listing instead of the folder being read again.
constexpr int kNewFiles = 16000;

void BM_CreateFilesInAChangedFolder(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchFolder folder;
        std::filesystem::create_directories(folder.root() / "MOLVA" / "new");
        setDataRoot(folder.root());
        state.ResumeTiming();
        for (int n = 0; n < kNewFiles; ++n) RecordFile file("MOLVA\\new\\" + routeName(n), 40);
    }
    state.SetItemsProcessed(state.iterations() * kNewFiles);
}
BENCHMARK(BM_CreateFilesInAChangedFolder)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CreateFilesPlain(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchFolder folder;
        const std::filesystem::path dir = folder.root() / "MOLVA" / "new";
        std::filesystem::create_directories(dir);
        state.ResumeTiming();
        for (int n = 0; n < kNewFiles; ++n)
            ::close(::open((dir / routeName(n)).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    }
    state.SetItemsProcessed(state.iterations() * kNewFiles);
}
BENCHMARK(BM_CreateFilesPlain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
