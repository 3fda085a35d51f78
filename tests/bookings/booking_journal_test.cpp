// A booking's two files, the report line and the record it books on, as one unit of work in the
// parts warehouse (normal and stocktake), the finished-goods warehouse and the assembly writes:
// a failure at any write, flush or rename leaves both as before, is told, and the retry books
// once; a kill at any of them is completed or taken back when the window next opens; what another
// window wrote in between is kept and the booking is never made twice. A hand-edited journal
// writes nothing, and a report line whose number is damaged is never written over.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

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
#include "records/values.h"
#include "support/failing_io.h"
#include "support/wait_bound.h"
#include "warehouse/cprk.h"
#include "warehouse/sjsr.h"
#include "warehouse/warehouse_fixture.h"

namespace bookingstest {

using assemblytest::AssemblyTest;

namespace {

using testsupport::FailingCall;
using testsupport::IoCall;

constexpr const char* partFile = "MOLVA\\XTWJ\\ljk\\A100.dat";
constexpr const char* partsReport = "MOLVA\\报表文件\\20260305B.ddb";
constexpr const char* goodsPlan = "MOLVA\\计划文件\\20260305JH.ddj";
constexpr const char* goodsReport = "MOLVA\\报表文件\\20260305B.CPB";
constexpr const char* releasedPlan = "MOLVA\\计划文件\\20260301JH.ddj";

// One booking: its window, how it is made ready (window opened, pick made, boxes typed), the box
// typed last and its text, the button that books, its two files (the booked record's first),
// other windows' writes to the booked record of figures the booking leaves alone (one it does not
// book, and where there is one, one it books elsewhere but not here), and another window's write
// of the very figure it moves.
// The record a booking books on: record n of its file, of this kind (the signature the field at
// `signatureAt`), and the length of the report's lines.
struct BookedRecord {
    std::int64_t n;
    records::UnitFile kind;
    std::size_t signatureAt;
    std::size_t reportLineLength;
};

struct Booking {
    const char* name;
    const char* window;
    std::function<void()> prepare;
    const char* typedBox;
    const char* typed;
    const char* confirm;
    std::vector<std::string> files;
    std::vector<std::function<void()>> otherWrites;
    std::function<void()> movedWrite;
    BookedRecord booked;
    // Another window writes the booked record again with nothing changed but its signature.
    std::function<void()> restamp;
};

// Another window's figure written into record n of a file, the rest of the record as it stands,
// signed by that window as every window signs what it writes.
template <class R, class Field>
std::function<void()> writeOf(const char* path, std::int64_t n, Field R::*field, Field value,
                              const std::string& signature) {
    return [=] {
        auto record = records::RecordFile(path, R::length).read<R>(n);
        record.*field = value;
        record.signature = signature;
        records::saveRecord(path, n, record);
    };
}

template <class R, class Line>
BookedRecord bookedRecord(std::int64_t n) {
    R blank{}, signedOnly{};
    signedOnly.signature = std::string(30, 'x');
    const auto a = records::encodeRecord(blank), b = records::encodeRecord(signedOnly);
    const auto at = static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin());
    return {n, records::unitFile<R>({}, "", false), at, Line::length};
}

const std::vector<std::string> settledTexts{" 上次中断的写入已经完成（",
                                            " 上次中断的写入没有完成，已经撤销，请重新输入（"};
// Said after the settle's message when a booking found a journal and so was not made.
const std::string notBooked = " 本次没有写入，请核对后重新写入 ！";

// The files a journal names, in its order.
std::vector<std::string> filesOfJournal(const std::string& path) {
    const auto bytes = testsupport::readFileBytes(path);
    std::vector<std::string> files;
    std::size_t at = 0;
    const std::string text(bytes.begin(), bytes.end());
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.starts_with("C ")) {
            // C length n oldLength old new path: the path follows the sixth blank.
            std::size_t from = 0;
            for (int blanks = 0; blanks < 6; ++blanks) from = line.find(' ', from) + 1;
            files.push_back(line.substr(from));
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return files;
}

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
        // The parts warehouse on the first part (its stocktake begun when asked), a box typed.
        const auto partsTyped = [this, &parts](const char* box, const char* text, bool stocktake = false) {
            return [this, &parts, box, text, stocktake] {
                parts.show();
                app.select(*parts.List1, 0);
                app.select(*parts.List2, 0);
                if (stocktake) app.click(*parts.Command3);
                type("sjsr", box, text);
            };
        };
        // The finished-goods warehouse on the plan's first line, a box typed.
        const auto goodsTyped = [this, &goods](const char* box, const char* text) {
            return [this, &goods, box, text] {
                goods.show();
                app.cell(*goods.bg1, 1, 1, platform::CellAction::Click);
                type("cprk", box, text);
            };
        };
        // Every other window signs what it writes, as the parts-plan review or the planning does.
        const std::string other = records::makeSignature(app.now(), "计划员");
        using records::PartRecord;
        using records::PlanLineRecord;
        const BookedRecord part = bookedRecord<PartRecord, records::PartsWarehouseDailyReportRecord>(1);
        const BookedRecord goodsLine = bookedRecord<PlanLineRecord, records::FinishedGoodsDailyReportRecord>(2);
        const BookedRecord releasedLine = bookedRecord<PlanLineRecord, records::AssemblyDailyReportRecord>(1);
        const auto partWrites = [&] {
            return std::vector<std::function<void()>>{writeOf(partFile, 1, &PartRecord::wip, 7, other),
                                                      writeOf(partFile, 1, &PartRecord::purchasedStock, 3, other)};
        };
        const auto restampOf = [&](const char* path, std::int64_t n, auto record) {
            return [=] {
                auto stamped = records::RecordFile(path, decltype(record)::length).template read<decltype(record)>(n);
                stamped.signature = other;
                records::saveRecord(path, n, stamped);
            };
        };
        const auto restampedPart = restampOf(partFile, 1, PartRecord{});
        const auto stockSet = writeOf(partFile, 1, &PartRecord::stock, 999, other);
        const auto review = writeOf(partFile, 1, &PartRecord::requiredQty, 12, other);
        const auto partsBooking = [&](const char* name, const char* box, const char* text, bool stocktake,
                                      std::vector<std::function<void()>> others, std::function<void()> moved) {
            return Booking{name,
                           "sjsr",
                           partsTyped(box, text, stocktake),
                           box,
                           text,
                           "Command1",
                           {partFile, partsReport},
                           std::move(others),
                           std::move(moved),
                           part,
                           restampedPart};
        };
        const auto goodsBooking = [&](const char* name, const char* box, const char* text,
                                      std::vector<std::function<void()>> others, std::function<void()> moved) {
            return Booking{name,
                           "cprk",
                           goodsTyped(box, text),
                           box,
                           text,
                           "Command1",
                           {goodsPlan, goodsReport},
                           std::move(others),
                           std::move(moved),
                           goodsLine,
                           restampOf(goodsPlan, 2, PlanLineRecord{})};
        };
        // The assembly workshops move the plan line's work in process alone, unsigned.
        const auto assemblyBooking = [&](const char* name, const char* window, const char* caption) {
            const std::string unit(window);
            return Booking{name,
                           window,
                           [this, unit, caption] {
                               open(unit, caption);
                               pick(unit, "bg2", 1);
                               type(unit, "Text4", "7");
                           },
                           "Text4",
                           "7",
                           "Command1",
                           {releasedPlan, "MOLVA\\报表文件\\20260305" + std::string(caption) + ".ZPB"},
                           {writeOf(releasedPlan, 1, &PlanLineRecord::plannedQty, 77, other)},
                           writeOf(releasedPlan, 1, &PlanLineRecord::wip, 999, other),
                           releasedLine,
                           restampOf(releasedPlan, 1, PlanLineRecord{})};
        };
        return {
            partsBooking("parts receipt", "Text6", "5", false, partWrites(), stockSet),
            partsBooking("parts issue", "Text7", "4", false, partWrites(), stockSet),
            partsBooking("parts stocktake", "Text8", "40", true, partWrites(), stockSet),
            // The booking changes none of the part's stock figures, only its planned purchase (and
            // its signature); the parts-plan review writes its required quantity.
            partsBooking("parts planned purchase alone", "Text14", "9", false, {review},
                         writeOf(partFile, 1, &PartRecord::plannedPurchase, 999, other)),
            // Only a text field and the signature move.
            partsBooking("parts arrival date alone", "Text15", "20260320", false, {review},
                         writeOf(partFile, 1, &PartRecord::arrivalDate, records::FixedText<8>("20261111"), other)),
            // A receipt moves the line's stock and its received total: the write that moves the
            // very figures the booking moves sets both.
            goodsBooking("finished goods", "Text2", "10",
                         {writeOf(goodsPlan, 2, &PlanLineRecord::plannedQty, 77, other),
                          writeOf(goodsPlan, 2, &PlanLineRecord::issuedTotal, 55, other)},
                         [=] {
                             writeOf(goodsPlan, 2, &PlanLineRecord::stock, 999, other)();
                             writeOf(goodsPlan, 2, &PlanLineRecord::receivedTotal, 888, other)();
                         }),
            goodsBooking("finished goods work in process alone", "Text4", "6",
                         {writeOf(goodsPlan, 2, &PlanLineRecord::plannedQty, 77, other)},
                         writeOf(goodsPlan, 2, &PlanLineRecord::wip, 999, other)),
            assemblyBooking("assembly", "zj3a", "三装"),
            assemblyBooking("machining and assembly", "zj1a", "一装"),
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
    OtherWrite otherWriteOn(const Booking& b, const std::function<void()>& write, const Snapshot& before,
                            const Snapshot& after) {
        OtherWrite other;
        write();
        other.withOther = snapshot(b);
        b.prepare();
        book(b);
        other.bookedWithOther = snapshot(b);
        close(b);
        restore(after);
        write();
        other.bookedThenOther = snapshot(b);
        restore(before);
        takeMessages();
        return other;
    }
    // After a failure or a kill and another window's write: the next booking (or opening, when
    // `opened`) settles what was left and says so, naming the record the other window wrote,
    // which keeps that write; a booking stops there, says it was not made and keeps what was
    // typed; the report and the record agree; one more press after a take-back books once.
    void expectSettledKeepingTheOtherWrite(const Booking& b, bool journalLeft, bool opened, const OtherWrite& other) {
        if (!opened) book(b);
        const auto told = takeMessages();
        EXPECT_TRUE(records::fileAbsent(journal(b)));
        if (journalLeft) {
            ASSERT_EQ(told.size(), opened ? 1u : 2u);
            const bool completed = told[0].starts_with(settledTexts[0]);
            EXPECT_TRUE(completed || told[0].starts_with(settledTexts[1])) << told[0];
            EXPECT_NE(told[0].find(b.files[0]), std::string::npos) << told[0];
            EXPECT_EQ(difference(snapshot(b), completed ? other.bookedThenOther : other.withOther), "") << told[0];
            if (!opened) {
                EXPECT_EQ(told[1], notBooked);
                EXPECT_EQ(control(b.window, b.typedBox).text(), b.typed);
                EXPECT_TRUE(control(b.window, b.confirm).enabled());
            }
            if (completed) return;
        } else {
            EXPECT_EQ(told, std::vector<std::string>{});
        }
        if (snapshot(b) == other.withOther) {
            book(b);
            EXPECT_EQ(takeMessages(), std::vector<std::string>{});
        }
        EXPECT_EQ(difference(snapshot(b), other.bookedWithOther), "");
    }
    // Makes the booking ready and books it, killed at the at-th call of the kind or failing from it on.
    void bookCutShort(const Booking& b, bool killed, IoCall kind, int at) {
        b.prepare();
        if (killed) {
            EXPECT_EQ(testsupport::runKilledAt(kind, at, [&] { book(b); }), 9);
        } else {
            testsupport::FailingFrom failing(kind, at);
            book(b);
        }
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
            for (std::size_t w = 0; w < b.otherWrites.size(); ++w) {
                SCOPED_TRACE("other write " + std::to_string(w));
                const auto& otherWrite = b.otherWrites[w];
                const auto other = otherWriteOn(b, otherWrite, before, after);
                for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
                    const int calls = callsOfABooking(b, kind, before);
                    for (int at = 1; at <= calls; ++at) {
                        SCOPED_TRACE(std::string(killed ? "killed at " : "failing from ") +
                                     testsupport::ioCallName(kind) + " " + std::to_string(at));
                        bookCutShort(b, killed, kind, at);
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
                        otherWrite();
                        if (killed) b.prepare();
                        expectSettledKeepingTheOtherWrite(b, journalLeft, killed, other);
                        close(b);
                        restore(before);
                    }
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
        const auto other = otherWriteOn(b, b.otherWrites.back(), before, after);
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
                b.otherWrites.back()();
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

// A journal whose outcome the window's opening told but could not remove: the failure is told too,
// naming it; it stays, and the next press settles it again, with the same words, and books nothing.
TEST_F(BookingUnitOfWorkTest, AJournalTheOpeningCannotRemoveIsToldStaysAndTheNextPressIsRefused) {
    for (const Booking& b : bookings()) {
        SCOPED_TRACE(b.name);
        const auto [before, after] = beforeAndAfter(b);
        b.prepare();
        {
            testsupport::FailingDeleteOf failing(".jnl");
            book(b);  // booked, its journal left
            close(b);
            b.prepare();
            EXPECT_EQ(failing.failures(), 2);
        }
        const std::string completed = std::string(" 上次中断的写入已经完成（") + b.window + ".jnl）！";
        EXPECT_EQ(takeMessages(),
                  (std::vector<std::string>{completed, "文件操作失败：" + journal(b) + "\r\n无法删除文件"}));
        EXPECT_FALSE(records::fileAbsent(journal(b)));
        EXPECT_EQ(snapshot(b), after);
        book(b);  // the journal removable again
        EXPECT_EQ(takeMessages(), (std::vector<std::string>{completed, notBooked}));
        EXPECT_TRUE(records::fileAbsent(journal(b)));
        EXPECT_EQ(snapshot(b), after);
        close(b);
        restore(before);
    }
}

// A journal is data from the disk: one that names a file its booking does not write, a link, records
// that do not fit the file, no record at all, or more than any booking writes, writes nothing. Its
// Warning is said once at the start, not again at the window's opening, and refuses each booking
// until the journal is dealt with. A FIFO in its place is refused so too, as a file that cannot
// be opened, before anything waits on it.
TEST_F(BookingUnitOfWorkTest, AHandEditedJournalWritesNothingAndIsSaidOnceAtTheStart) {
    const std::string victim = "victim.dat";
    const std::size_t partLength = records::PartRecord::length;
    const std::size_t userLength = accounts::DepartmentUserRecord::length;
    const std::size_t planLength = records::PlanLineRecord::length;
    testsupport::writeFileBytes(victim, std::vector<std::uint8_t>(partLength, 'v'));
    testsupport::writeFileBytes(accounts::departmentUsersFile, std::vector<std::uint8_t>(userLength, 'u'));
    testsupport::writeFileBytes(partsReport, {});
    // A plan outside the data folder, and links to it beside MOLVA and to the part file beside it.
    std::string outsideFolder = (std::filesystem::temp_directory_path() / "outside-XXXXXX").string();
    ASSERT_NE(::mkdtemp(outsideFolder.data()), nullptr);
    const std::filesystem::path outsidePlan = std::filesystem::path(outsideFolder) / "outside.ddj";
    { std::ofstream(outsidePlan, std::ios::binary) << std::string(planLength, 'o'); }
    struct Removed {
        std::string folder;
        ~Removed() { std::filesystem::remove_all(folder); }
    } removed{outsideFolder};
    std::filesystem::create_symlink(outsidePlan, data.root() / "evil.ddj");
    std::filesystem::create_symlink("A100.dat", data.root() / "MOLVA" / "XTWJ" / "ljk" / "B200.dat");
    const auto part = testsupport::readFileBytes(partFile);
    const auto size = [](std::size_t n) { return std::to_string(n); };
    const std::string zeros = hex(std::vector<std::uint8_t>(partLength, 0));
    const std::string userZeros = hex(std::vector<std::uint8_t>(userLength, 0));
    const std::string reportZeros = hex(std::vector<std::uint8_t>(records::PartsWarehouseDailyReportRecord::length, 0));
    const auto journalOf = [](const char* header, const std::string& entry) {
        return std::string(header) + "\n" + entry + "\nend\n";
    };
    // A journal that would settle, but for what is wrong with it.
    const std::string takenBack = journalOf("unit of work 1", "C " + size(partLength) + " 1 " + size(part.size()) +
                                                                  " " + hex(part) + " " + zeros + " " + partFile);
    struct Case {
        const char* name;
        const char* window;
        std::string journal;  // empty: a FIFO in its place, which no read may wait on
    };
    const Case cases[] = {
        {"a file beside MOLVA", "sjsr",
         journalOf("unit of work 1", "C " + size(partLength) + " 1 " + size(partLength) + " " +
                                         hex(std::vector<std::uint8_t>(partLength, 'v')) + " " + zeros + " " + victim)},
        {"the department users", "sjsr",
         journalOf("unit of work 1", "C " + size(userLength) + " 1 " + size(userLength) + " " +
                                         hex(std::vector<std::uint8_t>(userLength, 'u')) + " " + userZeros + " " +
                                         accounts::departmentUsersFile)},
        {"a part file by another record length", "sjsr",
         journalOf("unit of work 1", "C 4 1 " + size(part.size()) + " " + hex({part.begin(), part.begin() + 4}) +
                                         " 00000000 " + partFile)},
        {"a part record far past the end", "sjsr",
         journalOf("unit of work 1",
                   "C " + size(partLength) + " 1000 " + size(part.size()) + " - " + zeros + " " + partFile)},
        {"a part file said to have been empty", "sjsr",
         journalOf("unit of work 1", "C " + size(partLength) + " 1 0 - " + hex(part) + " " + partFile)},
        {"a part file said to have been a terabyte", "sjsr",
         journalOf("unit of work 1",
                   "C " + size(partLength) + " 1 1000000000000 " + hex(part) + " " + zeros + " " + partFile)},
        {"a report line far past the end", "sjsr",
         journalOf("unit of work 1", "C " + size(records::PartsWarehouseDailyReportRecord::length) + " 50 0 - " +
                                         reportZeros + " " + partsReport)},
        // Taken back, these two would write zeros through the link into the part file.
        {"a link to the part file beside it", "sjsr",
         journalOf("unit of work 0", "C " + size(partLength) + " 1 " + size(part.size()) + " " + zeros + " " +
                                         hex(part) + " MOLVA\\XTWJ\\ljk\\B200.dat")},
        {"a link beside MOLVA to a plan outside the data folder", "cprk",
         journalOf("unit of work 0", "C " + size(planLength) + " 1 " + size(planLength) + " " +
                                         hex(std::vector<std::uint8_t>(planLength, 0)) + " " +
                                         hex(std::vector<std::uint8_t>(planLength, 'o')) + " evil.ddj")},
        {"no record", "sjsr", "unit of work 1\nend\n"},
        {"a FIFO", "sjsr", ""},
        {"a FIFO", "cprk", ""},
        {"longer than any booking writes", "sjsr", takenBack + std::string(1 << 20, '\n')},
    };
    const std::vector<std::string> watched{partFile,  partsReport, victim, accounts::departmentUsersFile,
                                           goodsPlan, goodsReport};
    const auto files = [&] {
        std::vector<std::vector<std::uint8_t>> bytes;
        for (const auto& path : watched)
            bytes.push_back(records::fileAbsent(path) ? std::vector<std::uint8_t>{} : testsupport::readFileBytes(path));
        std::ifstream in(outsidePlan, std::ios::binary);
        bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return bytes;
    };
    const auto unchanged = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string journalPath = std::string("MOLVA\\XTWJ\\") + c.window + ".jnl";
        const std::vector<std::string> damaged{c.journal.empty()
                                                   ? "文件操作失败：" + journalPath + "\r\n无法打开文件"
                                                   : " 记帐记录已损坏，没有写入，请核对日报表和所记数据后删除此文件：" +
                                                         journalPath + " ！"};
        if (c.journal.empty()) ASSERT_EQ(::mkfifo(testsupport::literalPath(journalPath).c_str(), 0644), 0);
        else testsupport::writeFileBytes(journalPath, std::vector<std::uint8_t>(c.journal.begin(), c.journal.end()));
        std::optional<testsupport::WaitBound> fifoBound;  // an open that waits on the FIFO ends the test, naming it
        if (c.journal.empty()) fifoBound.emplace(journalPath);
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
        if (c.window == std::string("sjsr")) {
            auto& parts = next.window<warehouse::sjsr>();
            parts.show();
            EXPECT_EQ(told(), damaged);
            next.select(*parts.List1, 0);
            next.select(*parts.List2, 0);
            next.type(*parts.Text6, "5");
            next.click(*parts.Command1);
        } else {
            auto& goods = next.window<warehouse::cprk>();
            goods.show();
            EXPECT_EQ(told(), damaged);
            next.cell(*goods.bg1, 1, 1, platform::CellAction::Click);
            next.type(*goods.Text2, "10");
            next.click(*goods.Command1);
        }
        EXPECT_EQ(told(), std::vector<std::string>(2, damaged[0]));
        EXPECT_EQ(files(), unchanged);
        EXPECT_FALSE(records::fileAbsent(journalPath));
        records::deleteFile(journalPath);
    }
    // The journal the last case padded settles unpadded, as a check that it was refused for its
    // length alone.
    testsupport::writeFileBytes("MOLVA\\XTWJ\\sjsr.jnl", std::vector<std::uint8_t>(takenBack.begin(), takenBack.end()));
    auto& parts = app.window<warehouse::sjsr>();
    parts.show();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 上次中断的写入没有完成，已经撤销，请重新输入（sjsr.jnl）！"});
    EXPECT_EQ(files(), unchanged);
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
    const std::vector<std::string> damaged{
        " 记帐记录已损坏，没有写入，请核对日报表和所记数据后删除此文件：MOLVA\\XTWJ\\zj1a.jnl ！"};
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

// Another window moves the very figure of the booked record that a booking cut short moves, and
// signs it: the record cannot tell whether the booking reached it. Nor can its report line: one
// written comes before the record in the order the booking writes, and one missing may have been
// cut back by another program. The settle writes nothing, removes the journal once told and
// names the booking's files that are there for checking; a booking that found the journal is not
// made and keeps its entry.
TEST_F(BookingUnitOfWorkTest, ASettleThatCannotKnowWhetherTheBookingReachedARecordWritesNothing) {
    std::set<bool> lineStatesSeen;
    for (const bool killed : {false, true}) {
        for (const Booking& b : bookings()) {
            SCOPED_TRACE(b.name);
            const auto [before, after] = beforeAndAfter(b);
            for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
                const int calls = callsOfABooking(b, kind, before);
                for (int at = 1; at <= calls; ++at) {
                    SCOPED_TRACE(std::string(killed ? "killed at " : "failing from ") + testsupport::ioCallName(kind) +
                                 " " + std::to_string(at));
                    bookCutShort(b, killed, kind, at);
                    takeMessages();
                    const bool left = !records::fileAbsent(journal(b));
                    const auto named = left ? filesOfJournal(journal(b)) : std::vector<std::string>{};
                    // The report as the cut left it: holding none of the booking (as before, or
                    // made empty) or its line.
                    const auto& reportBefore = before.at(b.files[1]);
                    const auto reportLeft = snapshot(b).at(b.files[1]);
                    const bool lineWritten =
                        reportLeft != reportBefore && !(!reportBefore && reportLeft && reportLeft->empty());
                    if (killed) close(b);
                    b.movedWrite();
                    const Snapshot moved = snapshot(b);
                    if (killed) b.prepare();
                    else book(b);
                    const auto told = takeMessages();
                    EXPECT_TRUE(records::fileAbsent(journal(b)));
                    if (std::find(named.begin(), named.end(), b.files[0]) != named.end()) {
                        ASSERT_EQ(named, (std::vector<std::string>{b.files[1], b.files[0]}));
                        ASSERT_EQ(told.size(), killed ? 1u : 2u);
                        lineStatesSeen.insert(lineWritten);
                        const std::string files = (moved.at(b.files[1]) ? b.files[1] + "、" : "") + b.files[0];
                        EXPECT_EQ(told[0], " 上次中断的写入不能确定是否完成（" + std::string(b.window) +
                                               ".jnl），文件保留未动，请核对：" + files + " ！");
                        if (!killed) {
                            EXPECT_EQ(told[1], notBooked);
                            EXPECT_EQ(control(b.window, b.typedBox).text(), b.typed);
                            EXPECT_TRUE(control(b.window, b.confirm).enabled());
                        }
                        // Nothing is written, but the day's report that the window's opening
                        // makes, empty, when there is none.
                        const Snapshot now = snapshot(b);
                        EXPECT_EQ(now.at(b.files[0]), moved.at(b.files[0]));
                        const auto& report = now.at(b.files[1]);
                        const auto& wanted = moved.at(b.files[1]);
                        EXPECT_TRUE(report == wanted || (!wanted && report && report->empty()));
                    }
                    close(b);
                    restore(before);
                }
            }
        }
    }
    EXPECT_EQ(lineStatesSeen, (std::set<bool>{false, true}));
}

// What another window or program may do between a booking cut short and its settle.
enum class Since {
    Nothing,
    UnrelatedFieldSigned,
    MovedFigureSet,
    LineCutBack,
    ReportRemoved,
    LineAppended,
    Restamped,
    LineCutBackAndMovedFigureSet,
    ReportRemovedAndMovedFigureSet,
};

// Whatever a kill or a failure left and whatever another window or program did since, the settle
// says only what is so: "已经完成" only when both the report and the record hold the booking,
// "已经撤销" only when neither does (a record the booking had reached is given back), after which
// one more press books it exactly once; and it says
// it cannot know only where the files do not tell, writing nothing then and naming every file of
// the booking that is there.
TEST_F(BookingUnitOfWorkTest, TheSettleSaysOnlyWhatIsSoWhateverAnotherWindowOrProgramDidSince) {
    const Since everyAction[] = {Since::Nothing,
                                 Since::UnrelatedFieldSigned,
                                 Since::MovedFigureSet,
                                 Since::LineCutBack,
                                 Since::ReportRemoved,
                                 Since::LineAppended,
                                 Since::Restamped,
                                 Since::LineCutBackAndMovedFigureSet,
                                 Since::ReportRemovedAndMovedFigureSet};
    std::map<std::string, int> seen;
    for (const Booking& b : bookings()) {
        SCOPED_TRACE(b.name);
        const auto [before, after] = beforeAndAfter(b);
        const std::string& record = b.files[0];
        const std::string& report = b.files[1];
        const std::size_t lineLength = b.booked.reportLineLength;
        // The booking's line: appended to the report as it was.
        const std::size_t lineAt = before.at(report) ? before.at(report)->size() : 0;
        ASSERT_EQ(after.at(report)->size(), lineAt + lineLength);
        const std::vector<std::uint8_t> bookedLine(after.at(report)->begin() + static_cast<std::ptrdiff_t>(lineAt),
                                                   after.at(report)->end());
        // The fields of the record the booking moves, its signature aside.
        const auto recordBytes = [&](const Snapshot& files) {
            const auto& bytes = files.at(record);
            const std::size_t at = static_cast<std::size_t>(b.booked.n - 1) * b.booked.kind.recordLength;
            return std::vector<std::uint8_t>(
                bytes->begin() + static_cast<std::ptrdiff_t>(at),
                bytes->begin() + static_cast<std::ptrdiff_t>(at + b.booked.kind.recordLength));
        };
        std::vector<records::FieldBytes> moved;
        for (const records::FieldBytes& field : b.booked.kind.fields) {
            const auto was = recordBytes(before), is = recordBytes(after);
            if (field.offset != b.booked.signatureAt &&
                !std::equal(was.begin() + field.offset, was.begin() + field.offset + field.width,
                            is.begin() + field.offset))
                moved.push_back(field);
        }
        ASSERT_FALSE(moved.empty());
        const auto sameMoved = [&](const Snapshot& files, const Snapshot& as) {
            const auto now = recordBytes(files), wanted = recordBytes(as);
            return std::all_of(moved.begin(), moved.end(), [&](const records::FieldBytes& f) {
                return std::equal(now.begin() + f.offset, now.begin() + f.offset + f.width, wanted.begin() + f.offset);
            });
        };
        const auto lineHeld = [&](const Snapshot& files) {
            const auto& bytes = files.at(report);
            return bytes && bytes->size() >= lineAt + lineLength &&
                   std::equal(bookedLine.begin(), bookedLine.end(),
                              bytes->begin() + static_cast<std::ptrdiff_t>(lineAt));
        };
        const auto linesOf = [&](const Snapshot& files) {
            return files.at(report) ? files.at(report)->size() / lineLength : 0;
        };
        std::function<void(Since)> act;
        act = [&](Since action) {
            switch (action) {
                case Since::Nothing: break;
                case Since::UnrelatedFieldSigned: b.otherWrites.front()(); break;
                case Since::MovedFigureSet: b.movedWrite(); break;
                case Since::Restamped: b.restamp(); break;
                case Since::LineCutBack:
                    if (!records::fileAbsent(report) && testsupport::readFileBytes(report).size() > lineAt) {
                        auto bytes = testsupport::readFileBytes(report);
                        bytes.resize(lineAt);
                        testsupport::writeFileBytes(report, bytes);
                    }
                    break;
                case Since::ReportRemoved:
                    if (!records::fileAbsent(report)) records::deleteFile(report);
                    break;
                case Since::LineCutBackAndMovedFigureSet:
                    act(Since::LineCutBack);
                    act(Since::MovedFigureSet);
                    break;
                case Since::ReportRemovedAndMovedFigureSet:
                    act(Since::ReportRemoved);
                    act(Since::MovedFigureSet);
                    break;
                case Since::LineAppended: {
                    // Another program's line after the last one the report holds.
                    auto bytes =
                        records::fileAbsent(report) ? std::vector<std::uint8_t>{} : testsupport::readFileBytes(report);
                    std::vector<std::uint8_t> line = bookedLine;
                    const auto number = static_cast<std::int16_t>(bytes.size() / lineLength + 1);
                    line[0] = static_cast<std::uint8_t>(number & 0xff);
                    line[1] = static_cast<std::uint8_t>(number >> 8);
                    line.back() ^= 0x5a;
                    bytes.insert(bytes.end(), line.begin(), line.end());
                    testsupport::writeFileBytes(report, bytes);
                    break;
                }
            }
        };
        for (const bool killed : {true, false}) {
            for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
                const int calls = callsOfABooking(b, kind, before);
                for (int at = 1; at <= calls; ++at) {
                    for (const Since action : everyAction) {
                        SCOPED_TRACE(std::string(killed ? "killed at " : "failing from ") +
                                     testsupport::ioCallName(kind) + " " + std::to_string(at) + ", then action " +
                                     std::to_string(static_cast<int>(action)));
                        bookCutShort(b, killed, kind, at);
                        takeMessages();
                        if (records::fileAbsent(journal(b))) {
                            close(b);
                            restore(before);
                            continue;
                        }
                        const Snapshot left = snapshot(b);
                        const bool lineWritten = lineHeld(left);
                        const bool recordWritten = sameMoved(left, after) && !sameMoved(left, before);
                        if (killed) close(b);
                        act(action);
                        const Snapshot acted = snapshot(b);
                        if (killed) b.prepare();
                        else book(b);
                        const auto told = takeMessages();
                        const Snapshot settled = snapshot(b);
                        EXPECT_TRUE(records::fileAbsent(journal(b)));
                        ASSERT_EQ(told.size(), killed ? 1u : 2u);
                        if (!killed) {
                            EXPECT_EQ(told[1], notBooked);
                        }
                        const std::string name = std::string(b.window) + ".jnl";
                        if (told[0].starts_with(" 上次中断的写入已经完成（" + name + "）")) {
                            ++seen["completed"];
                            EXPECT_TRUE(lineHeld(settled)) << told[0];
                            EXPECT_TRUE(sameMoved(settled, after)) << told[0];
                        } else if (told[0].starts_with(" 上次中断的写入没有完成，已经撤销，请重新输入（" + name +
                                                       "）")) {
                            ++seen["taken back"];
                            EXPECT_FALSE(lineHeld(settled)) << told[0];
                            EXPECT_FALSE(sameMoved(settled, after)) << told[0];
                            if (recordWritten) EXPECT_NE(settled.at(record), acted.at(record)) << told[0];
                            // One more press books it once: one line more, and the record moved.
                            book(b);
                            EXPECT_EQ(takeMessages(), std::vector<std::string>{});
                            const Snapshot rebooked = snapshot(b);
                            EXPECT_EQ(linesOf(rebooked), linesOf(settled) + 1);
                            EXPECT_NE(recordBytes(rebooked), recordBytes(settled));
                        } else {
                            ++seen["undetermined"];
                            // Nothing written (but the day's report the window's opening makes,
                            // empty, when there is none); the files that are there named.
                            std::string files = acted.at(report) ? report : "";
                            files += (files.empty() ? "" : "、") + record;
                            EXPECT_EQ(told[0], " 上次中断的写入不能确定是否完成（" + name +
                                                   "），文件保留未动，请核对：" + files + " ！");
                            EXPECT_EQ(settled.at(record), acted.at(record));
                            const auto& reportNow = settled.at(report);
                            EXPECT_TRUE(reportNow == acted.at(report) ||
                                        (!acted.at(report) && reportNow && reportNow->empty()));
                            // The files decide everywhere else: the moved figure set anew leaves the
                            // record unable to tell, and a line missing tells nothing of it.
                            const bool figureSet = action == Since::MovedFigureSet ||
                                                   action == Since::LineCutBackAndMovedFigureSet ||
                                                   action == Since::ReportRemovedAndMovedFigureSet;
                            const bool decidable =
                                !figureSet &&
                                !((action == Since::LineCutBack || action == Since::ReportRemoved) && recordWritten) &&
                                !(action == Since::LineAppended && !(lineWritten && recordWritten));
                            EXPECT_FALSE(decidable) << "the files tell";
                        }
                        close(b);
                        restore(before);
                    }
                }
            }
        }
    }
    EXPECT_GT(seen["completed"], 0);
    EXPECT_GT(seen["taken back"], 0);
    EXPECT_GT(seen["undetermined"], 0);
}

// A receipt of 5 on 轴 cut short, and the parts-plan review writing 轴's required quantity since
// (signing it): what the settle says at sjsr's opening, word for word.
TEST_F(BookingUnitOfWorkTest, AReceiptCutShortIsToldWordForWordWhateverHappenedToItsFilesSince) {
    const Booking b = bookings().front();
    ASSERT_EQ(std::string(b.name), "parts receipt");
    const auto [before, after] = beforeAndAfter(b);
    const auto review =
        writeOf(partFile, 1, &records::PartRecord::requiredQty, 50, records::makeSignature(app.now(), "计划员"));
    // Killed at the write of the part, the report line written.
    int lineOnly = 0;
    for (int at = 1; lineOnly == 0; ++at) {
        ASSERT_LT(at, 20);
        b.prepare();
        EXPECT_EQ(testsupport::runKilledAt(IoCall::Write, at, [&] { book(b); }), 9);
        close(b);
        const Snapshot left = snapshot(b);
        if (left.at(partsReport) == after.at(partsReport) && left.at(partFile) == before.at(partFile)) lineOnly = at;
        restore(before);
        if (!records::fileAbsent(journal(b))) records::deleteFile(journal(b));
    }
    const auto bothWritten = [&] {
        b.prepare();
        testsupport::FailingDeleteOf failing(".jnl");
        book(b);
        close(b);
    };
    const auto reportLine = [&] {
        b.prepare();
        EXPECT_EQ(testsupport::runKilledAt(IoCall::Write, lineOnly, [&] { book(b); }), 9);
        close(b);
    };
    const auto appendLine = [&] {
        auto bytes = testsupport::readFileBytes(partsReport);
        // The receipt's own line stands last; without it (a booking that was not made) there is none to copy.
        ASSERT_GE(bytes.size(), records::PartsWarehouseDailyReportRecord::length) << "no line in the report";
        std::vector<std::uint8_t> line(bytes.end() - records::PartsWarehouseDailyReportRecord::length, bytes.end());
        line[0] = 2;
        line.back() ^= 0x5a;
        bytes.insert(bytes.end(), line.begin(), line.end());
        testsupport::writeFileBytes(partsReport, bytes);
    };
    const std::string undetermined = " 上次中断的写入不能确定是否完成（sjsr.jnl），文件保留未动，请核对：";
    struct Case {
        const char* name;
        std::function<void()> cut, since;
        std::string told;
        bool written;  // the settle writes: the report line taken back
    };
    const Case cases[] = {
        {"both written, the report removed", bothWritten,
         [&] {
             records::deleteFile(partsReport);
             review();
         },
         undetermined + "MOLVA\\XTWJ\\ljk\\A100.dat ！", false},
        {"both written, the line cut back", bothWritten,
         [&] {
             testsupport::writeFileBytes(partsReport, *before.at(partsReport));
             review();
         },
         undetermined + "MOLVA\\报表文件\\20260305B.ddb、MOLVA\\XTWJ\\ljk\\A100.dat ！", false},
        {"the line written", reportLine, review,
         " 上次中断的写入没有完成，已经撤销，请重新输入（sjsr.jnl），这些文件已被另外改写，保留未动，请核对：MOLVA\\XTWJ\\ljk\\A100.dat ！",
         true},
        {"the line written, another after it", reportLine, appendLine,
         undetermined + "MOLVA\\报表文件\\20260305B.ddb、MOLVA\\XTWJ\\ljk\\A100.dat ！", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.cut();
        takeMessages();
        ASSERT_FALSE(records::fileAbsent(journal(b)));
        c.since();
        const Snapshot acted = snapshot(b);
        b.prepare();
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.told});
        EXPECT_TRUE(records::fileAbsent(journal(b)));
        const Snapshot now = snapshot(b);
        EXPECT_EQ(now.at(partFile), acted.at(partFile));
        // Taken back, the report is as before the receipt; else as it was left, or made empty by
        // the window's opening where there was none.
        if (c.written) EXPECT_EQ(now.at(partsReport), before.at(partsReport));
        else if (acted.at(partsReport)) EXPECT_EQ(now.at(partsReport), acted.at(partsReport));
        else EXPECT_EQ(now.at(partsReport), std::optional(std::vector<std::uint8_t>{}));
        close(b);
        restore(before);
    }
}

// Message boxes that end the process, as a kill would, the moment the first one is shown.
class KilledAtTheFirstBox : public platform::MessageBoxes {
public:
    bool show(platform::MessageKind, const std::string&, const std::string&) override { ::_exit(9); }
};

// A kill at any point of the start's settle (a write, flush or rename of its take-back, or with
// its message on screen), or a failure of any of those calls, loses nothing of what it would
// tell: the journal stays until the message was shown, and the next start settles the same and
// says the same, naming the same records another window wrote.
TEST_F(BookingUnitOfWorkTest, AKillOrAFailureAtAnyPointOfASettleLeavesItsOutcomeToBeToldAtTheNextStart) {
    // Starts the program on the data folder; the texts it told.
    const auto start = [&](const std::function<void(platform::Services&)>& adapt = {}) {
        platform::HeadlessServices handles;
        platform::Services services = platform::makeHeadlessServices(handles, {});
        if (adapt) adapt(services);
        platform::Application next(std::move(services), data.root());
        app::setUpProgram(next);
        app::startProgram(next);
        std::vector<std::string> told;
        for (const auto& shown : handles.messages->shown()) told.push_back(shown.text);
        return told;
    };
    std::set<std::string> outcomes;
    for (const Booking& b : bookings()) {
        SCOPED_TRACE(b.name);
        const auto [before, after] = beforeAndAfter(b);
        for (const IoCall bookingKind : {IoCall::Write, IoCall::Flush}) {
            const int calls = callsOfABooking(b, bookingKind, before);
            for (int at = 1; at <= calls; ++at) {
                // Since the kill: nothing, another window's write of a figure the booking leaves
                // alone, or of the very figure it moves.
                for (const int since : {0, 1, 2}) {
                    SCOPED_TRACE(std::string("killed at ") + testsupport::ioCallName(bookingKind) + " " +
                                 std::to_string(at) +
                                 (since == 1   ? ", another figure written since"
                                  : since == 2 ? ", the moved figure set since"
                                               : ""));
                    b.prepare();
                    EXPECT_EQ(testsupport::runKilledAt(bookingKind, at, [&] { book(b); }), 9);
                    close(b);
                    takeMessages();
                    if (records::fileAbsent(journal(b))) {
                        restore(before);
                        continue;
                    }
                    if (since == 1) b.otherWrites.front()();
                    if (since == 2) b.movedWrite();
                    Snapshot left = snapshot(b);
                    left[journal(b)] = testsupport::readFileBytes(journal(b));
                    // What a settle that runs to its end says and leaves.
                    const auto told = start();
                    ASSERT_EQ(told.size(), 1u);
                    outcomes.insert(told[0].substr(0, told[0].find("（")));
                    const Snapshot settled = snapshot(b);
                    // Killed at each write, flush and rename of the settle, and at its message.
                    std::vector<std::pair<IoCall, int>> points;
                    for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
                        restore(left);
                        int settleCalls = 0;
                        {
                            FailingCall counting(kind, 0);
                            start();
                            settleCalls = counting.calls();
                        }
                        for (int k = 1; k <= settleCalls; ++k) points.emplace_back(kind, k);
                    }
                    points.emplace_back(IoCall::Write, 0);  // the message
                    for (const auto& [kind, k] : points) {
                        for (const bool onward : {false, true}) {
                            if (k == 0) continue;
                            SCOPED_TRACE(std::string("the settle's ") + testsupport::ioCallName(kind) + " " +
                                         std::to_string(k) + " failing" + (onward ? ", and every call after it" : ""));
                            restore(left);
                            if (onward) {
                                testsupport::FailingFrom failing(kind, k);
                                start();
                            } else {
                                FailingCall failing(kind, k);
                                start();
                            }
                            if (records::fileAbsent(journal(b))) continue;  // that call came after the settle
                            EXPECT_EQ(start(), told);
                            EXPECT_EQ(difference(snapshot(b), settled), "");
                            EXPECT_TRUE(records::fileAbsent(journal(b)));
                        }
                    }
                    for (const auto& [kind, k] : points) {
                        SCOPED_TRACE(k == 0 ? std::string("killed at the message")
                                            : std::string("killed at the settle's ") + testsupport::ioCallName(kind) +
                                                  " " + std::to_string(k));
                        restore(left);
                        const pid_t child = ::fork();
                        if (child == 0) {
                            if (k == 0) {
                                start([](platform::Services& s) {
                                    s.messages = std::make_unique<KilledAtTheFirstBox>();
                                });
                            } else {
                                testsupport::KilledAt killing(kind, k);
                                start();
                            }
                            ::_exit(0);
                        }
                        int status = 0;
                        ASSERT_EQ(::waitpid(child, &status, 0), child);
                        ASSERT_TRUE(WIFEXITED(status));
                        if (WEXITSTATUS(status) != 9) continue;  // that call came after the settle
                        ASSERT_FALSE(records::fileAbsent(journal(b)));
                        EXPECT_EQ(start(), told);
                        EXPECT_EQ(difference(snapshot(b), settled), "");
                        EXPECT_TRUE(records::fileAbsent(journal(b)));
                    }
                    restore(before);
                    if (!records::fileAbsent(journal(b))) records::deleteFile(journal(b));
                }
            }
        }
    }
    // The three outcomes were among those killed.
    EXPECT_EQ(outcomes.size(), 3u);
}

// Every read fails once a booking's journal is removed, as a device that stops answering just
// after the booking was written.
class FailingReadsAfterTheJournal : public records::FileIo {
public:
    FailingReadsAfterTheJournal() : before_(records::setFileIo(this)) {}
    ~FailingReadsAfterTheJournal() override { records::setFileIo(before_); }
    FailingReadsAfterTheJournal(const FailingReadsAfterTheJournal&) = delete;
    FailingReadsAfterTheJournal& operator=(const FailingReadsAfterTheJournal&) = delete;
    bool failed() const { return failed_; }
    int unlinkat(int folder, const char* name, int flags) override {
        const int done = FileIo::unlinkat(folder, name, flags);
        if (done == 0 && std::string_view(name).ends_with(".jnl")) removed_ = true;
        return done;
    }
    ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset) override {
        if (!removed_) return FileIo::pread(fd, buffer, size, offset);
        failed_ = true;
        errno = EIO;
        return -1;
    }

private:
    records::FileIo* before_;
    bool removed_ = false;
    bool failed_ = false;
};

// A failure of what follows a booking once its files are written (the report or the plan read
// again to show it) is told as such: the booking stands, and nobody is invited to book it twice.
TEST_F(BookingUnitOfWorkTest, AFailureAfterTheBookingWasWrittenSaysTheBookingStands) {
    const std::map<std::string, std::string> told{
        {"parts receipt", "文件操作失败：MOLVA\\报表文件\\20260305B.ddb\r\n无法读取文件\r\n这次写入已经生效"},
        {"parts stocktake", "文件操作失败：MOLVA\\报表文件\\20260305B.ddb\r\n无法读取文件\r\n这次写入已经生效"},
        {"parts issue", "文件操作失败：MOLVA\\报表文件\\20260305B.ddb\r\n无法读取文件\r\n这次写入已经生效"},
        {"parts arrival date alone",
         "文件操作失败：MOLVA\\报表文件\\20260305B.ddb\r\n无法读取文件\r\n这次写入已经生效"},
        {"parts planned purchase alone",
         "文件操作失败：MOLVA\\报表文件\\20260305B.ddb\r\n无法读取文件\r\n这次写入已经生效"},
        {"finished goods", "文件操作失败：MOLVA\\计划文件\\20260305JH.ddj\r\n无法读取文件\r\n这次写入已经生效"},
        {"finished goods work in process alone",
         "文件操作失败：MOLVA\\计划文件\\20260305JH.ddj\r\n无法读取文件\r\n这次写入已经生效"},
        {"assembly", "文件操作失败：MOLVA\\报表文件\\20260305三装.ZPB\r\n无法读取文件\r\n这次写入已经生效"},
        {"machining and assembly",
         "文件操作失败：MOLVA\\报表文件\\20260305一装.ZPB\r\n无法读取文件\r\n这次写入已经生效"},
    };
    for (const Booking& b : bookings()) {
        SCOPED_TRACE(b.name);
        const auto [before, after] = beforeAndAfter(b);
        b.prepare();
        {
            FailingReadsAfterTheJournal failing;
            book(b);
            EXPECT_TRUE(failing.failed());
        }
        EXPECT_EQ(takeMessages(), std::vector<std::string>{told.at(b.name)});
        EXPECT_EQ(snapshot(b), after);
        EXPECT_FALSE(control(b.window, b.confirm).enabled());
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
        EXPECT_EQ(takeMessages(), std::vector<std::string>{" 文件已损坏，没有写入：" + r.path + " ！"});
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
}  // namespace bookingstest
