// The cost of the flush on close for one saved action: one record written to a part file of 150
// records and a daily-report line appended, with and without the flush.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "records/data_path.h"
#include "records/file_io.h"
#include "records/record_file.h"

namespace {

using namespace records;

// The flush skipped, to measure what it adds.
class NoFlush : public FileIo {
public:
    int fdatasync(int) override { return 0; }
};

class ActionFolder {
public:
    ActionFolder() : folder_(std::filesystem::current_path()) {
        std::filesystem::create_directories(root() / "MOLVA" / "XTWJ" / "ljk");
        std::filesystem::create_directories(root() / "MOLVA" / "报表文件");
        setDataRoot(root());
        RecordFile part("MOLVA\\XTWJ\\ljk\\ZX-1B.dat", 344);
        for (int n = 1; n <= 150; ++n) part.writeBytes(n, Bytes(344, static_cast<std::uint8_t>(n)));
    }
    const std::filesystem::path& root() const { return folder_.root(); }

private:
    bench::BenchFolder folder_;
};

const ActionFolder& actionFolder() {
    static const ActionFolder folder;
    return folder;
}

void saveOneAction(std::int64_t n) {
    {
        RecordFile part("MOLVA\\XTWJ\\ljk\\ZX-1B.dat", 344);
        part.writeBytes(1 + n % 150, Bytes(344, static_cast<std::uint8_t>(n)));
    }
    RecordFile report("MOLVA\\报表文件\\20260305B.ddb", 158);
    report.writeBytes(1 + n % 1000, Bytes(158, static_cast<std::uint8_t>(n)));
}

void BM_SaveOneActionFlushed(benchmark::State& state) {
    setDataRoot(actionFolder().root());
    std::int64_t n = 0;
    for (auto _ : state) saveOneAction(n++);
}
BENCHMARK(BM_SaveOneActionFlushed)->Unit(benchmark::kMicrosecond);

void BM_SaveOneActionUnflushed(benchmark::State& state) {
    setDataRoot(actionFolder().root());
    NoFlush noFlush;
    FileIo* before = setFileIo(&noFlush);
    std::int64_t n = 0;
    for (auto _ : state) saveOneAction(n++);
    setFileIo(before);
}
BENCHMARK(BM_SaveOneActionUnflushed)->Unit(benchmark::kMicrosecond);

}  // namespace
