// The production department's heavy operations on a generated plant: the explosion with the
// publication (the part files, the working copies, ljzjh.dat and the text) next to copying the
// same bytes without a flush, with one, and next to the same work in SQLite; the workshop entry
// (a rebuild of the published plan after one changed part); and how the opening, the
// explosion, the publication and the analysis grow from 200 to 1000 products.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "planning/parts_explosion.h"
#include "planning/parts_plan_text.h"
#include "planning/published_parts_plan.h"
#include "planning/zdgz.h"
#include "plant.h"
#include "platform/application.h"
#include "records/data_path.h"
#include "records/part_record.h"
#include "records/published_part_record.h"
#include "records/record_file.h"
#include "records/values.h"

namespace {

using namespace records;
using bench::Plant;

constexpr int kPartsPerProduct = 150;
const LocalDay kToday{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}}};

template <class Operation>
double secondsOf(Operation operation) {
    const auto start = std::chrono::steady_clock::now();
    operation();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const Plant& plant(int products) {
    static std::map<int, std::unique_ptr<Plant>> plants;
    auto& made = plants[products];
    if (!made) made = std::make_unique<Plant>(products, kPartsPerProduct);
    made->use();
    return *made;
}

// ---- yardsticks -------------------------------------------------------------------------------

void copyBytes(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    static std::vector<char> buffer(1 << 20);
    for (ssize_t got; in >= 0 && out >= 0 && (got = ::read(in, buffer.data(), buffer.size())) > 0;)
        if (::write(out, buffer.data(), static_cast<std::size_t>(got)) != got) break;
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
}

// Waits until nothing written so far is left unflushed, so that no step pays for the flushes of
// the one before (untimed).
void settle(const Plant& data) {
    const int fd = ::open(data.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::syncfs(fd);
    ::close(fd);
}

// The bytes an explosion with its publication writes, copied as `cp -r` copies them into a new
// folder: the part files, the working copies, ljzjh.dat and the text; `durable` adds one syncfs,
// so that they are on the disk as the program's files are.
void copyInvolvedBytes(const Plant& data, bool durable) {
    const auto molva = data.root() / "MOLVA";
    const auto copies = data.root() / "copies";
    for (const char* folder : {"ljk", "ljkb"}) {
        std::filesystem::create_directories(copies / folder);
        for (const auto& entry : std::filesystem::directory_iterator(molva / "XTWJ" / folder))
            copyBytes(entry.path(), copies / folder / entry.path().filename());
    }
    copyBytes(molva / "XTWJ" / "ljzjh.dat", copies / "ljzjh.dat");
    for (const auto& entry : std::filesystem::directory_iterator(molva / "文本文件"))
        copyBytes(entry.path(), copies / entry.path().filename());
    if (durable) settle(data);
}

// The least time of `runs` runs of `operation`, each after `prepare` (untimed): the machine's
// other work only ever adds to a run.
template <class Prepare, class Operation>
double leastSecondsOf(int runs, Prepare prepare, Operation operation) {
    double least = 1e9;
    for (int i = 0; i < runs; ++i) {
        prepare();
        least = std::min(least, secondsOf(operation));
    }
    return least;
}

// The same work in SQLite: the part lists and working copies as tables; the explosion updates the
// two figures of every part in one durable transaction, the publication rewrites the published
// table and the text in a second one.
class SqlitePlant {
public:
    explicit SqlitePlant(const Plant& data) {
        const std::string path = (data.root() / "plant.sqlite").string();
        std::filesystem::remove(path);
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("sqlite open");
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA journal_mode=DELETE");
        for (const char* table : {"parts", "working"})
            exec(std::string("CREATE TABLE ") + table +
                 " (product TEXT, partNo INTEGER, qty INTEGER, lender TEXT, lentNo INTEGER, planned INTEGER,"
                 " required INTEGER, record BLOB, PRIMARY KEY (product, partNo))");
        exec("CREATE TABLE summary (lineNo INTEGER PRIMARY KEY, product TEXT, planned INTEGER)");
        exec(
            "CREATE TABLE published (lineNo INTEGER PRIMARY KEY, product TEXT, partNo INTEGER, planned INTEGER,"
            " required INTEGER, record BLOB)");
        exec("BEGIN");
        sqlite3_stmt* insertSummary = prepare("INSERT INTO summary VALUES (?, ?, ?)");
        for (int p = 1; p <= data.products(); ++p) {
            sqlite3_bind_int(insertSummary, 1, p);
            sqlite3_bind_text(insertSummary, 2, Plant::modelKey(p).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insertSummary, 3, 10 + p % 7);
            step(insertSummary);
        }
        sqlite3_finalize(insertSummary);
        for (const char* table : {"parts", "working"}) {
            sqlite3_stmt* insert = prepare(std::string("INSERT INTO ") + table + " VALUES (?, ?, ?, ?, ?, 0, 0, ?)");
            for (int p = 1; p <= data.products(); ++p) {
                const std::string key = Plant::modelKey(p);
                RecordFile file(partFilePath(key), PartRecord::length);
                for (int n = 1; n <= data.parts(); ++n) {
                    const Bytes bytes = file.readBytes(n);
                    const auto part = decodeRecord<PartRecord>(bytes);
                    sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int(insert, 2, n);
                    sqlite3_bind_int(insert, 3, part.qtyPerProduct);
                    sqlite3_bind_text(insert, 4, part.lendingProduct.trimmed().c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int(insert, 5, part.lendingPartNo);
                    sqlite3_bind_blob(insert, 6, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
                    step(insert);
                }
            }
            sqlite3_finalize(insert);
        }
        exec("COMMIT");
        textPath_ = data.root() / "plant-sqlite.txt";
    }
    ~SqlitePlant() { sqlite3_close(db_); }

    void explodeAndPublish(double surplus) {
        // The explosion: totals worked out from the working copies, then both tables updated.
        std::map<std::pair<std::string, int>, std::int64_t> totals;
        exec("BEGIN");
        sqlite3_stmt* walk = prepare(
            "SELECT w.product, w.partNo, w.qty, w.lender, w.lentNo, s.planned FROM summary s JOIN working w"
            " ON w.product = s.product WHERE s.planned <> 0 ORDER BY s.lineNo, w.partNo");
        while (sqlite3_step(walk) == SQLITE_ROW) {
            const std::string product = reinterpret_cast<const char*>(sqlite3_column_text(walk, 0));
            const int partNo = sqlite3_column_int(walk, 1);
            const std::int64_t quantity = std::int64_t{sqlite3_column_int(walk, 2)} * sqlite3_column_int(walk, 5);
            const std::string lender = reinterpret_cast<const char*>(sqlite3_column_text(walk, 3));
            totals[{product, partNo}] += lender.empty() ? quantity : 0;
            if (!lender.empty()) totals[{lender, sqlite3_column_int(walk, 4)}] += quantity;
        }
        sqlite3_finalize(walk);
        for (const char* table : {"working", "parts"}) {
            sqlite3_stmt* update = prepare(std::string("UPDATE ") + table +
                                           " SET planned = ?, required = ? WHERE product = ? AND partNo = ?");
            for (const auto& [part, planned] : totals) {
                sqlite3_bind_int64(update, 1, planned);
                sqlite3_bind_int64(update, 2, requiredQuantity(planned, surplus));
                sqlite3_bind_text(update, 3, part.first.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_int(update, 4, part.second);
                step(update);
            }
            sqlite3_finalize(update);
        }
        exec("COMMIT");
        // The publication: the published lines and the text.
        exec("BEGIN");
        exec("DELETE FROM published");
        exec(
            "INSERT INTO published SELECT NULL, p.product, p.partNo, p.planned, p.required, p.record FROM summary s"
            " JOIN parts p ON p.product = s.product ORDER BY s.lineNo, p.partNo");
        std::ofstream text(textPath_, std::ios::binary | std::ios::trunc);
        sqlite3_stmt* lines = prepare("SELECT product, partNo, planned, required FROM published ORDER BY lineNo");
        while (sqlite3_step(lines) == SQLITE_ROW)
            text << sqlite3_column_text(lines, 0) << "  " << sqlite3_column_int(lines, 1) << "  "
                 << sqlite3_column_int(lines, 2) << "  " << sqlite3_column_int(lines, 3) << "\r\n";
        sqlite3_finalize(lines);
        exec("COMMIT");
    }

private:
    static std::int64_t requiredQuantity(std::int64_t planned, double surplus) {
        return planning::requiredQuantity(planned, surplus);
    }
    void exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return statement;
    }
    void step(sqlite3_stmt* statement) {
        if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(statement);
    }

    sqlite3* db_ = nullptr;
    std::filesystem::path textPath_;
};

// ---- the operations -----------------------------------------------------------------------------

// The published plan gone, as every opening of the department leaves it.
void removePublishedPlan() {
    if (fileExists(publishedPartsPlanFile)) deleteFile(publishedPartsPlanFile);
}

// The explosion and the publication as the department runs them; the published plan is deleted
// first, as every opening of the department deletes it.
void explodeAndPublish(std::int64_t iteration) {
    planning::explodePartsPlan(iteration % 2 == 0 ? 10 : 20);
    planning::writePartsPlanText(kToday);
    planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::Publication,
                                        planning::publicationPlanCode(kToday, Plant::planName));
}

void BM_ExplosionAndPublication(benchmark::State& state) {
    const Plant& data = plant(static_cast<int>(state.range(0)));
    explodeAndPublish(1);  // so that every file the copies copy exists
    double least = 1e9;
    std::int64_t iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removePublishedPlan();
        settle(data);
        state.ResumeTiming();
        least = std::min(least, secondsOf([&] { explodeAndPublish(iteration++); }));
    }
    auto freshCopy = [&] {
        std::filesystem::remove_all(data.root() / "copies");
        settle(data);
    };
    const double plain = leastSecondsOf(5, freshCopy, [&] { copyInvolvedBytes(data, false); });
    const double durable = leastSecondsOf(5, freshCopy, [&] { copyInvolvedBytes(data, true); });
    std::filesystem::remove_all(data.root() / "copies");
    SqlitePlant sqlite(data);
    sqlite.explodeAndPublish(20);
    const double inSqlite = leastSecondsOf(
        3, [&] { settle(data); }, [&] { sqlite.explodeAndPublish(10); });
    data.use();
    // Each the least of its runs.
    state.counters["ms"] = least * 1000;
    state.counters["plain_copy_ms"] = plain * 1000;
    state.counters["x_plain_copy_unflushed"] = least / plain;   // goal: at most 4
    state.counters["x_durable_copy_syncfs"] = least / durable;  // goal: at most 1.5
    state.counters["sqlite_over_ours"] = inSqlite / least;      // goal: at least 3
}
BENCHMARK(BM_ExplosionAndPublication)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

// A workshop entry: one part of the plant gets new figures and the published plan is rebuilt.
void BM_WorkshopEntry(benchmark::State& state) {
    const Plant& data = plant(static_cast<int>(state.range(0)));
    planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::MachiningWorkshop);
    // The part files of a plant were last changed a while ago.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    std::int64_t iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int product = static_cast<int>(iteration % data.products()) + 1;
        const auto partNo = static_cast<std::int16_t>(iteration % kPartsPerProduct + 1);
        ++iteration;
        {
            RecordFile file(partFilePath(Plant::modelKey(product)), PartRecord::length);
            auto part = file.read<PartRecord>(partNo);
            part.wip = static_cast<std::int32_t>(iteration);
            file.write(partNo, part);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::MachiningWorkshop));
    }
}
BENCHMARK(BM_WorkshopEntry)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The department over one plant: the window opened, as the department's login opens it.
class Department {
public:
    explicit Department(const Plant& data)
        : app_(platform::makeHeadlessServices(handles_, makeLocalTime(2026, 3, 5, 9, 5, 33)), data.root()) {
        app::setUpProgram(app_);
        app::startProgram(app_);
        window().show();
    }
    planning::zdgz& window() { return app_.window<planning::zdgz>(); }
    void open() { window().gc21(); }
    void analyse() { window().assembly.zjjh_Click(); }

private:
    platform::HeadlessServices handles_;
    platform::Application app_;
};

// How each operation grows from 200 to 1000 products: t(1000) / t(200), at most 5.25 for linear.
void BM_ScalingFrom200To1000Products(benchmark::State& state) {
    std::map<std::string, double> at200, at1000;
    for (auto _ : state) {
        for (int products : {200, 1000}) {
            const Plant& data = plant(products);
            auto& times = products == 200 ? at200 : at1000;
            Department department(data);
            // The least of five runs; an operation that writes waits for the disk first, so that
            // no run pays for the flushes of the one before.
            auto best = [&](auto operation, bool writes = false) {
                return leastSecondsOf(
                    5,
                    [&] {
                        if (writes) settle(data);
                    },
                    operation);
            };
            // The part files of a plant were last changed a while ago, and are on the disk.
            settle(data);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            times["open"] = best([&] { department.open(); });
            times["explosion"] = best([] { planning::explodePartsPlan(10); }, true);
            times["publication"] = best(
                [] {
                    removePublishedPlan();
                    planning::writePartsPlanText(kToday);
                    planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::Publication,
                                                        planning::publicationPlanCode(kToday, Plant::planName));
                },
                true);
            times["analysis"] = best([&] { department.analyse(); });
        }
    }
    for (const auto& [operation, seconds] : at1000) {
        state.counters[operation + "_1000_ms"] = seconds * 1000;
        state.counters[operation + "_x"] = seconds / at200[operation];  // goal: at most 5.25
    }
}
BENCHMARK(BM_ScalingFrom200To1000Products)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
