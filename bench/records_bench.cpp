// Reading a whole record file: the 4,999 records of a file of 344-byte records, read and looked
// at, next to one read() of the same bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "records/data_path.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "planning/listed_records.h"

namespace {

using namespace records;

// A plan line of 344 bytes: ten text fields, half of them Chinese, and numbers of each type.
struct PlanLineRecord {
    static constexpr std::size_t length = 344;
    std::int16_t lineNo = 0;
    FixedText<16> planKey;
    FixedText<24> model;
    FixedText<40> productName;
    FixedText<30> drawingNo;
    FixedText<40> customer;
    std::int32_t quantity = 0;
    std::int32_t finished = 0;
    std::int16_t priority = 0;
    std::int16_t workshop = 0;
    float unitWeight = 0;
    float unitPrice = 0;
    FixedText<10> dueDate;
    FixedText<20> material;
    FixedText<12> planner;
    FixedText<100> remarks;
    FixedText<30> signature;

    template <class IO>
    void fields(IO& io) {
        io(lineNo);
        io(planKey);
        io(model);
        io(productName);
        io(drawingNo);
        io(customer);
        io(quantity);
        io(finished);
        io(priority);
        io(workshop);
        io(unitWeight);
        io(unitPrice);
        io(dueDate);
        io(material);
        io(planner);
        io(remarks);
        io(signature);
    }
};

constexpr std::int64_t kRecords = 4999;
constexpr const char* kPath = "MOLVA\\plan.dat";

// A temporary data folder holding the plan file, made once for every benchmark.
class PlanFile {
public:
    PlanFile() {
        setDataRoot(folder_.root());
        createDataDirectory("MOLVA");
        RecordFile file(kPath, PlanLineRecord::length);
        for (std::int64_t n = 1; n <= kRecords; ++n) {
            const auto i = static_cast<std::int16_t>(n);
            PlanLineRecord r;
            r.lineNo = i;
            r.planKey = "P2026-" + std::to_string(n);
            r.model = "ZX-" + std::to_string(n % 97) + "B";
            r.productName = "立式加工中心主轴箱" + std::to_string(n % 13);
            r.drawingNo = "DWG-" + std::to_string(100000 + n);
            r.customer = "华东精密机械有限公司";
            r.quantity = static_cast<std::int32_t>(n * 3);
            r.finished = static_cast<std::int32_t>(n);
            r.priority = static_cast<std::int16_t>(n % 5);
            r.workshop = static_cast<std::int16_t>(n % 4 + 1);
            r.unitWeight = 12.5f + static_cast<float>(n % 10);
            r.unitPrice = 1999.0f;
            r.dueDate = "20260305";
            r.material = "Q235-A";
            r.planner = "计划员王";
            r.remarks = "加急：先完成粗加工，再送热处理车间。";
            r.signature = "2026-3-5 9:05:33/王工";
            file.write(n, r);
        }
    }
    const std::filesystem::path& root() const { return folder_.root(); }

private:
    bench::BenchFolder folder_;
};

const PlanFile& planFile() {
    static const PlanFile file;
    return file;
}

// One read() of the whole file (opened and closed): the floor the readers are measured against.
double oneReadSeconds() {
    const std::string path = (planFile().root() / "MOLVA" / "plan.dat").string();
    std::vector<char> buffer(kRecords * PlanLineRecord::length + 1);
    const auto start = std::chrono::steady_clock::now();
    constexpr int rounds = 200;
    for (int i = 0; i < rounds; ++i) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

// Runs `read` per iteration and reports it against one read() of the bytes.
template <class Read>
void readAgainstOneRead(benchmark::State& state, Read read) {
    planFile();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) read();
    const double perRun = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                          static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["x_one_read"] = perRun / oneReadSeconds();
}

// The production department's reader: the listed records of the file as one list, then a text
// and a number of every record looked at, as its callers do (goal: within 10 times one read()).
void BM_PlanningReaderEveryRecord(benchmark::State& state) {
    readAgainstOneRead(state, [] {
        const auto records = planning::readListedRecords<PlanLineRecord>(kPath, kRecords);
        std::int64_t total = 0;
        for (const auto& r : records) total += r.quantity + static_cast<std::int64_t>(r.productName.value().size());
        benchmark::DoNotOptimize(total);
    });
}
BENCHMARK(BM_PlanningReaderEveryRecord)->Unit(benchmark::kMillisecond);

// What a window does: open the file, scan the table and look at a text and a number of every
// record, close.
void BM_ReadAndDecodeEveryRecord(benchmark::State& state) {
    readAgainstOneRead(state, [] {
        RecordFile file(kPath, PlanLineRecord::length);
        std::int64_t total = 0;
        readRecordList<PlanLineRecord>(
            file, kRecords, ListForm::Plain, [&](std::int64_t, const PlanLineRecord& r, bool) {
                total += r.quantity + static_cast<std::int64_t>(r.productName.value().size());
            });
        benchmark::DoNotOptimize(total);
    });
}
BENCHMARK(BM_ReadAndDecodeEveryRecord)->Unit(benchmark::kMillisecond);

// The floor: the same bytes with one read() (opened and closed like the file above).
void BM_ReadWholeFileOnce(benchmark::State& state) {
    const std::string path = (planFile().root() / "MOLVA" / "plan.dat").string();
    std::vector<char> buffer(kRecords * PlanLineRecord::length + 1);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        if (got != static_cast<ssize_t>(buffer.size() - 1)) state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * kRecords * PlanLineRecord::length);
}
BENCHMARK(BM_ReadWholeFileOnce)->Unit(benchmark::kMillisecond);

// The same reads, record by record, with no decoding.
void BM_ReadEveryRecordRaw(benchmark::State& state) {
    planFile();
    for (auto _ : state) {
        RecordFile file(kPath, PlanLineRecord::length);
        std::int64_t total = 0;
        for (std::int64_t n = 1; n <= kRecords; ++n) total += file.readBytes(n)[0];
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * kRecords * PlanLineRecord::length);
}
BENCHMARK(BM_ReadEveryRecordRaw)->Unit(benchmark::kMillisecond);

}  // namespace
