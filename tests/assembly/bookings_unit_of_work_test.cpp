// A booking's two files, the report line and the record it books on, as one unit of work in the
// parts warehouse (normal and stocktake), the finished-goods warehouse and the assembly writes:
// a failure at any write, flush or rename leaves both as before, is told, and the retry books
// once; a kill at any of them is completed or taken back when the window next opens. And a
// report line whose number is damaged is never written over.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "app/program.h"
#include "assembly/assembly_fixture.h"
#include "platform/conventions.h"
#include "records/assembly_daily_report_record.h"
#include "records/finished_goods_daily_report_record.h"
#include "records/parts_warehouse_daily_report_record.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "support/failing_io.h"
#include "warehouse/cprk.h"
#include "warehouse/sjsr.h"
#include "warehouse/warehouse_fixture.h"

namespace assemblytest {
namespace {

using testsupport::FailingCall;
using testsupport::IoCall;

constexpr const char* partFile = "MOLVA\\XTWJ\\ljk\\A100.dat";
constexpr const char* partsReport = "MOLVA\\报表文件\\20260305B.ddb";
constexpr const char* goodsPlan = "MOLVA\\计划文件\\20260305JH.ddj";
constexpr const char* goodsReport = "MOLVA\\报表文件\\20260305B.CPB";
constexpr const char* releasedPlan = "MOLVA\\计划文件\\20260301JH.ddj";

// One booking: its window, how it is made ready (window opened, pick made, boxes typed), the
// button that books, and its two files.
struct Booking {
    const char* name;
    const char* window;
    std::function<void()> prepare;
    const char* confirm;
    std::vector<std::string> files;
};

using Snapshot = std::map<std::string, std::optional<std::vector<std::uint8_t>>>;

class BookingUnitOfWorkTest : public AssemblyTest {
protected:
    BookingUnitOfWorkTest() {
        records::RecordFile catalogue(records::productCatalogueFile, records::ProductRecord::length);
        records::ProductRecord product;
        product.productNo = 1;
        product.model = "A100";
        catalogue.write(1, product);
        writeParts("A100", {{"轴", 1, {}, 0, 0, 0, 10}}, false);
        records::saveRecord(records::departmentLastUserFile, 1, records::LastUserRecord{"仓管"});
        writePlan(goodsPlan, {warehousetest::orderLine("A100", 10), warehousetest::totalLine(50, 1, 2, 3)});
        writePickedPlan(goodsPlan);
        writeOrders({{"A100", 40}});
        writeSlots({{"A100", 18}, {"A100", 16}});
        writePlanOf("20260301JH.ddj", {"A100", ""});
        writeUnitUser("张三");
    }

    std::vector<Booking> bookings() {
        auto& parts = app.window<warehouse::sjsr>();
        auto& goods = app.window<warehouse::cprk>();
        return {
            {"parts receipt",
             "sjsr",
             [this, &parts] {
                 parts.show();
                 app.select(*parts.List1, 0);
                 app.select(*parts.List2, 0);
                 app.type(*parts.Text6, "5");
             },
             "Command1",
             {partFile, partsReport}},
            {"parts stocktake",
             "sjsr",
             [this, &parts] {
                 parts.show();
                 app.select(*parts.List1, 0);
                 app.select(*parts.List2, 0);
                 app.click(*parts.Command3);
                 app.type(*parts.Text8, "40");
             },
             "Command1",
             {partFile, partsReport}},
            {"finished goods",
             "cprk",
             [this, &goods] {
                 goods.show();
                 app.cell(*goods.bg1, 1, 1, platform::CellAction::Click);
                 app.type(*goods.Text2, "10");
             },
             "Command1",
             {goodsPlan, goodsReport}},
            {"assembly",
             "zj3a",
             [this] {
                 open("zj3a", "三装");
                 pick("zj3a", "bg2", 1);
                 type("zj3a", "Text4", "7");
             },
             "Command1",
             {releasedPlan, "MOLVA\\报表文件\\20260305三装.ZPB"}},
            {"machining and assembly",
             "zj1a",
             [this] {
                 open("zj1a", "一装");
                 pick("zj1a", "bg2", 1);
                 type("zj1a", "Text4", "7");
             },
             "Command1",
             {releasedPlan, "MOLVA\\报表文件\\20260305一装.ZPB"}},
        };
    }

    Snapshot snapshot(const Booking& b) {
        Snapshot files;
        for (const auto& path : b.files)
            files[path] = records::fileAbsent(path) ? std::nullopt : std::optional(testsupport::readFileBytes(path));
        return files;
    }
    void restore(const Snapshot& files) {
        for (const auto& [path, bytes] : files) {
            if (bytes) testsupport::writeFileBytes(path, *bytes);
            else if (!records::fileAbsent(path)) records::deleteFile(path);
        }
    }
    std::string journal(const Booking& b) { return std::string("MOLVA\\XTWJ\\") + b.window + ".jnl"; }
    void book(const Booking& b) { click(b.window, b.confirm); }
    void close(const Booking& b) { app.closeWindow(*app.window(b.window)); }
    // The files before and after a clean booking; the window is closed and the files as before.
    std::pair<Snapshot, Snapshot> beforeAndAfter(const Booking& b) {
        b.prepare();
        const Snapshot before = snapshot(b);
        book(b);
        const Snapshot after = snapshot(b);
        EXPECT_NE(before, after);
        close(b);
        restore(before);
        takeMessages();
        return {before, after};
    }
    int callsOfABooking(const Booking& b, IoCall kind, const Snapshot& before) {
        b.prepare();
        int calls = 0;
        {
            FailingCall counting(kind, 0);
            book(b);
            calls = counting.calls();
        }
        close(b);
        restore(before);
        return calls;
    }
};

TEST_F(BookingUnitOfWorkTest, AFailureAtEveryWriteFlushAndRenameLeavesNeitherIsToldAndTheRetryBooksOnce) {
    for (const Booking& b : bookings()) {
        SCOPED_TRACE(b.name);
        const auto [before, after] = beforeAndAfter(b);
        for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
            const int calls = callsOfABooking(b, kind, before);
            ASSERT_GT(calls, 0);
            for (int at = 1; at <= calls; ++at) {
                SCOPED_TRACE(std::string(testsupport::ioCallName(kind)) + " " + std::to_string(at));
                b.prepare();
                {
                    FailingCall failing(kind, at);
                    book(b);
                    EXPECT_TRUE(failing.failed());
                }
                const auto told = takeMessages();
                ASSERT_EQ(told.size(), 1u);
                EXPECT_NE(told[0].find("MOLVA"), std::string::npos) << told[0];
                EXPECT_EQ(snapshot(b), before);
                EXPECT_TRUE(records::fileAbsent(journal(b)));
                // Booked again, the line is added once and the figure moved once.
                book(b);
                EXPECT_EQ(takeMessages(), std::vector<std::string>{});
                EXPECT_EQ(snapshot(b), after);
                close(b);
                restore(before);
            }
        }
    }
}

TEST_F(BookingUnitOfWorkTest, AKilledBookingIsCompletedOrTakenBackWhenTheWindowNextOpens) {
    const std::vector<std::string> settled{" 上次中断的写入已经完成（",
                                           " 上次中断的写入没有完成，已经撤销，请重新输入（"};
    for (const Booking& b : bookings()) {
        SCOPED_TRACE(b.name);
        const auto [before, after] = beforeAndAfter(b);
        bool tornSeen = false;
        for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
            const int calls = callsOfABooking(b, kind, before);
            for (int at = 1; at <= calls; ++at) {
                SCOPED_TRACE(std::string("killed at ") + testsupport::ioCallName(kind) + " " + std::to_string(at));
                b.prepare();
                EXPECT_EQ(testsupport::runKilledAt(kind, at, [&] { book(b); }), 9);
                const Snapshot left = snapshot(b);
                if (left != before && left != after) tornSeen = true;
                const bool journalLeft = !records::fileAbsent(journal(b));
                close(b);
                takeMessages();
                b.prepare();
                const Snapshot now = snapshot(b);
                EXPECT_TRUE(now == before || now == after) << "the two files disagree";
                EXPECT_TRUE(records::fileAbsent(journal(b)));
                const auto told = takeMessages();
                if (journalLeft) {
                    ASSERT_EQ(told.size(), 1u);
                    EXPECT_TRUE(told[0].starts_with(settled[0]) || told[0].starts_with(settled[1])) << told[0];
                    EXPECT_EQ(told[0].starts_with(settled[0]), now == after) << told[0];
                } else {
                    EXPECT_EQ(told, std::vector<std::string>{});
                }
                close(b);
                restore(before);
            }
        }
        // The kills did fall between the two files.
        EXPECT_TRUE(tornSeen);
    }
}

// The next start settles a killed booking before any window opens, so a record another window
// writes into before the booking's window is opened again keeps that write.
TEST_F(BookingUnitOfWorkTest, TheNextStartSettlesAKilledBookingBeforeAnyWindowWritesOverIt) {
    for (const Booking& b : bookings()) {
        SCOPED_TRACE(b.name);
        const auto [before, after] = beforeAndAfter(b);
        const int calls = callsOfABooking(b, IoCall::Write, before);
        for (int at = 1; at <= calls; ++at) {
            SCOPED_TRACE("killed at write " + std::to_string(at));
            b.prepare();
            EXPECT_EQ(testsupport::runKilledAt(IoCall::Write, at, [&] { book(b); }), 9);
            close(b);
            takeMessages();
            if (records::fileAbsent(journal(b))) continue;
            {
                platform::HeadlessServices nextHandles;
                platform::Application next(platform::makeHeadlessServices(nextHandles, {}), data.root());
                app::setUpProgram(next);
                app::startProgram(next);
                const auto& shown = nextHandles.messages->shown();
                ASSERT_EQ(shown.size(), 1u);
                EXPECT_TRUE(shown[0].text.starts_with(" 上次中断的写入")) << shown[0].text;
            }
            EXPECT_TRUE(records::fileAbsent(journal(b)));
            const Snapshot settled = snapshot(b);
            EXPECT_TRUE(settled == before || settled == after) << "the two files disagree";
            // Another window writes the booked record (the first file) before the booking's window opens.
            std::vector<std::uint8_t> written = *settled.at(b.files[0]);
            written.back() ^= 0x5a;
            testsupport::writeFileBytes(b.files[0], written);
            b.prepare();
            EXPECT_EQ(takeMessages(), std::vector<std::string>{});
            EXPECT_EQ(testsupport::readFileBytes(b.files[0]), written);
            close(b);
            restore(before);
        }
    }
}

// Both files written, only the journal's removal failed: the booking stands and is not said to
// have failed, so nobody books it again; the journal left is settled as completed.
TEST_F(BookingUnitOfWorkTest, ABookingWhoseJournalCannotBeRemovedStandsAndIsNotToldAsFailed) {
    for (const Booking& b : bookings()) {
        SCOPED_TRACE(b.name);
        const auto [before, after] = beforeAndAfter(b);
        b.prepare();
        {
            testsupport::FailingDeleteOf failing(".jnl");
            book(b);
            EXPECT_EQ(failing.failures(), 1);
        }
        EXPECT_EQ(takeMessages(), std::vector<std::string>{});
        EXPECT_EQ(snapshot(b), after);
        close(b);
        b.prepare();
        const auto told = takeMessages();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].starts_with(" 上次中断的写入已经完成（")) << told[0];
        EXPECT_EQ(snapshot(b), after);
        EXPECT_TRUE(records::fileAbsent(journal(b)));
        close(b);
        restore(before);
    }
}

TEST_F(BookingUnitOfWorkTest, AReportLineWhoseNumberIsDamagedIsNeverWrittenOver) {
    // Line 1 lost its number yet holds data; line 2 is whole.
    struct Report {
        const char* booking;
        std::string path;
        std::size_t length;
    };
    const Report reports[] = {
        {"parts receipt", partsReport, records::PartsWarehouseDailyReportRecord::length},
        {"finished goods", goodsReport, records::FinishedGoodsDailyReportRecord::length},
        {"assembly", "MOLVA\\报表文件\\20260305三装.ZPB", records::AssemblyDailyReportRecord::length}};
    const auto all = bookings();
    for (const Report& r : reports) {
        SCOPED_TRACE(r.booking);
        const Booking& b =
            *std::find_if(all.begin(), all.end(), [&](const Booking& x) { return x.name == std::string(r.booking); });
        std::vector<std::uint8_t> damaged(2 * r.length, 0);
        for (std::size_t i = 2; i < 12; ++i) damaged[i] = '7';
        damaged[r.length] = 2;
        for (std::size_t i = r.length + 2; i < r.length + 12; ++i) damaged[i] = '8';
        testsupport::writeFileBytes(r.path, damaged);
        b.prepare();
        const Snapshot before = snapshot(b);
        book(b);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{platform::damagedFileText(r.path)});
        EXPECT_EQ(snapshot(b), before);
        close(b);
        // A wholly blank slot takes the line.
        std::fill(damaged.begin() + 2, damaged.begin() + 12, 0);
        testsupport::writeFileBytes(r.path, damaged);
        b.prepare();
        book(b);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{});
        EXPECT_EQ(records::RecordFile(r.path, r.length).leadingNumber(1), 1);
        EXPECT_EQ(testsupport::readFileBytes(r.path).size(), 2 * r.length);
        close(b);
    }
}

}  // namespace
}  // namespace assemblytest
