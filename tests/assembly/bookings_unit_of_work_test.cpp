// A booking's two files, the report line and the record it books on, as one unit of work in the
// parts warehouse (normal and stocktake), the finished-goods warehouse and the assembly writes:
// a failure at any write, flush or rename leaves both as before, is told, and the retry books
// once; a kill at any of them is completed or taken back when the window next opens; what another
// window wrote in between is kept and the booking is never made twice. A hand-edited journal
// writes nothing, and a report line whose number is damaged is never written over.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "access/department_user_record.h"
#include "app/program.h"
#include "assembly/assembly_fixture.h"
#include "platform/conventions.h"
#include "records/assembly_daily_report_record.h"
#include "records/finished_goods_daily_report_record.h"
#include "records/part_record.h"
#include "records/parts_warehouse_daily_report_record.h"
#include "records/plan_line_record.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "support/failing_io.h"
#include "warehouse/cprk.h"
#include "warehouse/sjsr.h"
#include "warehouse/warehouse_fixture.h"
#include "bookings/booking_journal.h"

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
// button that books, its two files (the booked record's first), and another window's write to
// the booked record, of a figure the booking leaves alone.
struct Booking {
    const char* name;
    const char* window;
    std::function<void()> prepare;
    const char* confirm;
    std::vector<std::string> files;
    std::function<void()> otherWrite;
};

// Another window's figure written into record n of a file, the rest of the record as it stands.
template <class R, class Field>
std::function<void()> writeOf(const char* path, std::int64_t n, Field R::*field, Field value) {
    return [=] {
        auto record = records::RecordFile(path, R::length).read<R>(n);
        record.*field = value;
        records::saveRecord(path, n, record);
    };
}

const std::vector<std::string> settledTexts{" 上次中断的写入已经完成（",
                                            " 上次中断的写入没有完成，已经撤销，请重新输入（"};

// Bytes as a journal entry holds them.
std::string hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (std::uint8_t b : bytes) text += "0123456789abcdef"[b >> 4], text += "0123456789abcdef"[b & 15];
    return text.empty() ? std::string("-") : text;
}

using Snapshot = std::map<std::string, std::optional<std::vector<std::uint8_t>>>;

// Where two snapshots part, for a readable failure.
std::string difference(const Snapshot& a, const Snapshot& b) {
    for (const auto& [path, bytes] : a) {
        const auto& other = b.at(path);
        if (bytes == other) continue;
        if (!bytes || !other) return path + (bytes ? " is missing" : " is there");
        std::size_t at = 0;
        while (at < bytes->size() && at < other->size() && (*bytes)[at] == (*other)[at]) ++at;
        return path + " from byte " + std::to_string(at) + " (lengths " + std::to_string(bytes->size()) + ", " +
               std::to_string(other->size()) + ")";
    }
    return "";
}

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
             {partFile, partsReport},
             writeOf(partFile, 1, &records::PartRecord::wip, 7)},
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
             {partFile, partsReport},
             writeOf(partFile, 1, &records::PartRecord::wip, 7)},
            {"finished goods",
             "cprk",
             [this, &goods] {
                 goods.show();
                 app.cell(*goods.bg1, 1, 1, platform::CellAction::Click);
                 app.type(*goods.Text2, "10");
             },
             "Command1",
             {goodsPlan, goodsReport},
             writeOf(goodsPlan, 2, &records::PlanLineRecord::plannedQty, 77)},
            {"assembly",
             "zj3a",
             [this] {
                 open("zj3a", "三装");
                 pick("zj3a", "bg2", 1);
                 type("zj3a", "Text4", "7");
             },
             "Command1",
             {releasedPlan, "MOLVA\\报表文件\\20260305三装.ZPB"},
             writeOf(releasedPlan, 1, &records::PlanLineRecord::plannedQty, 77)},
            {"machining and assembly",
             "zj1a",
             [this] {
                 open("zj1a", "一装");
                 pick("zj1a", "bg2", 1);
                 type("zj1a", "Text4", "7");
             },
             "Command1",
             {releasedPlan, "MOLVA\\报表文件\\20260305一装.ZPB"},
             writeOf(releasedPlan, 1, &records::PlanLineRecord::plannedQty, 77)},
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
    // Another window's write on the files before a clean booking, before it and after it.
    struct OtherWrite {
        Snapshot withOther, bookedWithOther, bookedThenOther;
    };
    OtherWrite otherWriteOn(const Booking& b, const Snapshot& before, const Snapshot& after) {
        OtherWrite other;
        b.otherWrite();
        other.withOther = snapshot(b);
        b.prepare();
        book(b);
        other.bookedWithOther = snapshot(b);
        close(b);
        restore(after);
        b.otherWrite();
        other.bookedThenOther = snapshot(b);
        restore(before);
        takeMessages();
        return other;
    }
    // After a failure or a kill and another window's write: the next booking (or opening, when
    // `opened`) settles what was left and says so, naming the record the other window wrote,
    // which keeps that write, and stops there; the report and the record agree; a booking after a
    // take-back books once.
    void expectSettledKeepingTheOtherWrite(const Booking& b, bool journalLeft, bool opened, const OtherWrite& other) {
        if (!opened) book(b);
        const auto told = takeMessages();
        EXPECT_TRUE(records::fileAbsent(journal(b)));
        if (journalLeft) {
            ASSERT_EQ(told.size(), 1u);
            const bool completed = told[0].starts_with(settledTexts[0]);
            EXPECT_TRUE(completed || told[0].starts_with(settledTexts[1])) << told[0];
            EXPECT_NE(told[0].find(b.files[0]), std::string::npos) << told[0];
            EXPECT_EQ(difference(snapshot(b), completed ? other.bookedThenOther : other.withOther), "") << told[0];
            if (completed) return;
        } else {
            EXPECT_EQ(told, std::vector<std::string>{});
        }
        if (snapshot(b) == other.withOther) {
            if (!opened) {
                close(b);
                b.prepare();
            }
            book(b);
            EXPECT_EQ(takeMessages(), std::vector<std::string>{});
        }
        EXPECT_EQ(difference(snapshot(b), other.bookedWithOther), "");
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

// Another window writes the booked record between a booking cut short and its settle: every call
// from the n-th on failed (the device then recovered), so the booking, which could not be taken
// back, was said to be one that may stand, and the retry settles it first and stops; or the
// booking was killed and its settle at the start failed, so the window's opening settles it. The
// other window's write stays either way.
TEST_F(BookingUnitOfWorkTest, ABookingCutShortIsSettledKeepingWhatAnotherWindowWroteSince) {
    for (const bool killed : {false, true}) {
        for (const Booking& b : bookings()) {
            SCOPED_TRACE(b.name);
            const auto [before, after] = beforeAndAfter(b);
            const auto other = otherWriteOn(b, before, after);
            for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
                const int calls = callsOfABooking(b, kind, before);
                for (int at = 1; at <= calls; ++at) {
                    SCOPED_TRACE(std::string(killed ? "killed at " : "failing from ") + testsupport::ioCallName(kind) +
                                 " " + std::to_string(at));
                    b.prepare();
                    if (killed) {
                        EXPECT_EQ(testsupport::runKilledAt(kind, at, [&] { book(b); }), 9);
                    } else {
                        testsupport::FailingFrom failing(kind, at);
                        book(b);
                    }
                    const auto told = takeMessages();
                    if (!killed) {
                        ASSERT_EQ(told.size(), 1u);
                        // A booking that may stand is never told as simply failed.
                        if (told[0].find("这次写入可能已经生效") == std::string::npos) {
                            EXPECT_EQ(snapshot(b), before) << told[0];
                        }
                    }
                    const bool journalLeft = !records::fileAbsent(journal(b));
                    if (killed) close(b);
                    b.otherWrite();
                    if (killed) b.prepare();
                    expectSettledKeepingTheOtherWrite(b, journalLeft, killed, other);
                    close(b);
                    restore(before);
                }
            }
        }
    }
}

TEST_F(BookingUnitOfWorkTest, AKilledBookingIsCompletedOrTakenBackWhenTheWindowNextOpens) {
    const std::vector<std::string>& settled = settledTexts;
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
        const auto other = otherWriteOn(b, before, after);
        // Settled as the window opens, or by the next booking after another window wrote the
        // booked record: completed either way, that write kept and the booking not made twice.
        for (const bool written : {false, true}) {
            SCOPED_TRACE(written ? "another window wrote since" : "opened again");
            b.prepare();
            {
                testsupport::FailingDeleteOf failing(".jnl");
                book(b);
                EXPECT_EQ(failing.failures(), 1);
            }
            EXPECT_EQ(takeMessages(), std::vector<std::string>{});
            EXPECT_EQ(snapshot(b), after);
            if (written) {
                b.otherWrite();
                b.prepare();  // the next booking, in the window still open
                expectSettledKeepingTheOtherWrite(b, true, false, other);
            } else {
                close(b);
                b.prepare();
                const auto told = takeMessages();
                ASSERT_EQ(told.size(), 1u);
                EXPECT_TRUE(told[0].starts_with(settledTexts[0])) << told[0];
                EXPECT_EQ(snapshot(b), after);
                EXPECT_TRUE(records::fileAbsent(journal(b)));
            }
            close(b);
            restore(before);
        }
    }
}

// A journal is data from the disk: one that names a file its booking does not write, or records
// that do not fit the file, writes nothing. Its Warning is said once at the start, not again at the
// window's opening, and refuses each booking until the journal is dealt with.
TEST_F(BookingUnitOfWorkTest, AHandEditedJournalWritesNothingAndIsSaidOnceAtTheStart) {
    const std::string journalPath = "MOLVA\\XTWJ\\sjsr.jnl";
    const std::string victim = "victim.dat";
    const std::size_t partLength = records::PartRecord::length;
    const std::size_t userLength = accounts::DepartmentUserRecord::length;
    testsupport::writeFileBytes(victim, std::vector<std::uint8_t>(partLength, 'v'));
    testsupport::writeFileBytes(accounts::departmentUsersFile, std::vector<std::uint8_t>(userLength, 'u'));
    testsupport::writeFileBytes(partsReport, {});
    const auto part = testsupport::readFileBytes(partFile);
    const auto size = [](std::size_t n) { return std::to_string(n); };
    const std::string zeros = hex(std::vector<std::uint8_t>(partLength, 0));
    const std::string userZeros = hex(std::vector<std::uint8_t>(userLength, 0));
    const std::string reportZeros = hex(std::vector<std::uint8_t>(records::PartsWarehouseDailyReportRecord::length, 0));
    struct Case {
        const char* name;
        std::string entry;  // C length n oldLength old new path
    };
    const Case cases[] = {
        {"a file beside MOLVA", "C " + size(partLength) + " 1 " + size(partLength) + " " +
                                    hex(std::vector<std::uint8_t>(partLength, 'v')) + " " + zeros + " " + victim},
        {"the department users", "C " + size(userLength) + " 1 " + size(userLength) + " " +
                                     hex(std::vector<std::uint8_t>(userLength, 'u')) + " " + userZeros + " " +
                                     accounts::departmentUsersFile},
        {"a part file by another record length",
         "C 4 1 " + size(part.size()) + " " + hex({part.begin(), part.begin() + 4}) + " 00000000 " + partFile},
        {"a part record far past the end",
         "C " + size(partLength) + " 1000 " + size(part.size()) + " - " + zeros + " " + partFile},
        {"a part file said to have been empty", "C " + size(partLength) + " 1 0 - " + hex(part) + " " + partFile},
        {"a part file said to have been a terabyte",
         "C " + size(partLength) + " 1 1000000000000 " + hex(part) + " " + zeros + " " + partFile},
        {"a report line far past the end",
         "C " + size(records::PartsWarehouseDailyReportRecord::length) + " 50 0 - " + reportZeros + " " + partsReport},
    };
    const std::vector<std::string> watched{partFile, partsReport, victim, accounts::departmentUsersFile};
    const auto files = [&] {
        std::vector<std::vector<std::uint8_t>> bytes;
        for (const auto& path : watched) bytes.push_back(testsupport::readFileBytes(path));
        return bytes;
    };
    const auto unchanged = files();
    const std::vector<std::string> damaged{bookings::damagedJournalText(journalPath)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "unit of work 1\n" + c.entry + "\nend\n";
        testsupport::writeFileBytes(journalPath, std::vector<std::uint8_t>(text.begin(), text.end()));
        platform::HeadlessServices handles;
        platform::Application next(platform::makeHeadlessServices(handles, {}), data.root());
        app::setUpProgram(next);
        app::startProgram(next);
        const auto told = [&] {
            std::vector<std::string> texts;
            for (const auto& shown : handles.messages->shown()) texts.push_back(shown.text);
            return texts;
        };
        EXPECT_EQ(told(), damaged);
        auto& parts = next.window<warehouse::sjsr>();
        parts.show();
        EXPECT_EQ(told(), damaged);
        next.select(*parts.List1, 0);
        next.select(*parts.List2, 0);
        next.type(*parts.Text6, "5");
        next.click(*parts.Command1);
        EXPECT_EQ(told(), std::vector<std::string>(2, damaged[0]));
        EXPECT_EQ(files(), unchanged);
        EXPECT_FALSE(records::fileAbsent(journalPath));
    }
}

// The assembly workshops' reports share one folder: a journal of zj1a that writes a line of
// zj2a's report, or its own line over one of zj2a's, is damaged and touches nothing.
TEST_F(BookingUnitOfWorkTest, AnAssemblyJournalWritesOnlyItsOwnWorkshopsLines) {
    const std::string journalPath = "MOLVA\\XTWJ\\zj1a.jnl";
    const std::string report = "MOLVA\\报表文件\\20260305二装.ZPB";
    const auto line = [](std::int16_t n, std::int16_t unitId, std::int32_t completed) {
        records::AssemblyDailyReportRecord record;
        record.lineNo = n;
        record.reportDate = "20260305";
        record.modelKey = "A100";
        record.completedQty = completed;
        record.unitId = unitId;
        return records::encodeRecord(record);
    };
    // zj2a's line 1, and a line 2 of zj1a's id that a take-back would give zj2a's bytes.
    const auto zj2aLine = line(1, 17, 5);
    const auto zj1aLine = line(2, 16, 5);
    std::vector<std::uint8_t> bytes = zj2aLine;
    bytes.insert(bytes.end(), zj1aLine.begin(), zj1aLine.end());
    testsupport::writeFileBytes(report, bytes);
    const std::string length = std::to_string(records::AssemblyDailyReportRecord::length);
    const std::string fileLength = std::to_string(bytes.size());
    struct Case {
        const char* name;
        std::string entry;  // n old new, taken back
    };
    const Case cases[] = {
        {"zj1a's line written back over zj2a's", "1 " + fileLength + " " + hex(line(1, 16, 99)) + " " + hex(zj2aLine)},
        {"a line of zj2a's written back over zj1a's",
         "2 " + fileLength + " " + hex(line(2, 17, 99)) + " " + hex(zj1aLine)},
    };
    const std::vector<std::string> damaged{bookings::damagedJournalText(journalPath)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "unit of work 0\nC " + length + " " + c.entry + " " + report + "\nend\n";
        testsupport::writeFileBytes(journalPath, std::vector<std::uint8_t>(text.begin(), text.end()));
        platform::HeadlessServices handles;
        platform::Application next(platform::makeHeadlessServices(handles, {}), data.root());
        app::setUpProgram(next);
        app::startProgram(next);
        std::vector<std::string> told;
        for (const auto& shown : handles.messages->shown()) told.push_back(shown.text);
        EXPECT_EQ(told, damaged);
        EXPECT_EQ(testsupport::readFileBytes(report), bytes);
        EXPECT_FALSE(records::fileAbsent(journalPath));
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
