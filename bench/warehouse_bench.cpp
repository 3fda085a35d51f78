// A parts-warehouse booking on a day's report that already holds many lines: the report is
// scanned for its first free line and reloaded into the grid after every booking.
#include <benchmark/benchmark.h>

#include <cstring>

#include "app/program.h"
#include "bench_folder.h"
#include "platform/application.h"
#include "records/data_path.h"
#include "records/part_record.h"
#include "records/parts_warehouse_daily_report_record.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/values.h"
#include "warehouse/sjsr.h"

namespace {

using namespace records;

// Sets up a headless program with one product and one part in its files, then times only the click
// on Command1. The range argument is the number of lines the report holds before the click.
void BM_PartsBookingOnALongReport(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    bench::BenchFolder folder;
    platform::HeadlessServices handles;
    platform::Application app(platform::makeHeadlessServices(handles, makeLocalTime(2026, 3, 5, 9, 5, 33)),
                              folder.root());
    app::setUpProgram(app);
    app::startProgram(app);
    ProductRecord product;
    product.productNo = 1;
    product.model = "YB2160";
    RecordFile(productCatalogueFile, ProductRecord::length).write(1, product);
    PartRecord part;
    part.partNo = 1;
    part.name = "机座";
    RecordFile(partFilePath("YB2160"), PartRecord::length).write(1, part);
    const char* report = "MOLVA\\报表文件\\20260305B.ddb";
    // One block for the whole report, zero in every byte except the line numbers filled in below.
    Bytes all(PartsWarehouseDailyReportRecord::length * static_cast<std::size_t>(lines), 0);
    for (int n = 1; n <= lines; ++n) {
        const auto lineNo = static_cast<std::int16_t>(n);
        std::memcpy(all.data() + static_cast<std::size_t>(n - 1) * PartsWarehouseDailyReportRecord::length, &lineNo, 2);
    }
    auto& window = app.window<warehouse::sjsr>();
    for (auto _ : state) {
        // Rebuilding the report and filling in the window stay outside the measured time. The file
        // is deleted and written afresh so that a line booked in one iteration does not lengthen
        // the report for the next.
        state.PauseTiming();
        if (fileExists(report)) deleteFile(report);
        RecordFile(report, PartsWarehouseDailyReportRecord::length).writeBytes(1, all);
        window.show();
        app.select(*window.List1, 0);
        app.select(*window.List2, 0);
        app.type(*window.Text6, "1");
        state.ResumeTiming();
        app.click(*window.Command1);
    }
    benchmark::DoNotOptimize(window.bg1->cell(1, 0));
}
BENCHMARK(BM_PartsBookingOnALongReport)->Arg(1000)->Arg(4999)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
