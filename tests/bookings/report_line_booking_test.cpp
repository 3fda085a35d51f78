// The write every shop-floor booking makes: where its report line goes (over the line it replaces
// while the report still holds it, else into the first free record), the refusals that write
// nothing, and the record it books on written with the line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bookings/report_line_booking.h"
#include "planning/production_fixture.h"
#include "records/assembly_daily_report_record.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"
#include "support/test_support.h"

namespace bookingstest {
namespace {

using Line = records::AssemblyDailyReportRecord;
const std::string report = "MOLVA\\报表文件\\20260305三装.ZPB";
constexpr const char* plan = "MOLVA\\计划文件\\20260301JH.ddj";

class ReportLineBookingTest : public productiontest::ProductionTest {};

TEST_F(ReportLineBookingTest, TheLineGoesOverTheOneItReplacesWhileHeldElseIntoTheFirstFreeRecord) {
    const std::string full = " 日报表已记满 3 行，没有写入 ！";
    const std::string damaged = " 文件已损坏，没有写入：" + report + " ！";
    struct Case {
        const char* what;
        int linesInUse;       // lines 1.. of the report, line n planned 10 * n
        bool damagedAfter;    // the record after them lost its number yet holds data
        int replace;          // the line the booking writes over; 0 none
        int writtenAt;        // 0: refused, nothing written
        int replacedPlanned;  // the planned quantity of the line handed over as replaced; -1 none
        std::string refusal;
    };
    const Case cases[] = {
        {"into the first free record", 1, false, 0, 2, -1, ""},
        {"into the last line there is", 2, false, 0, 3, -1, ""},
        {"into a full report", 3, false, 0, 0, -1, full},
        {"over a line of a full report", 3, false, 2, 2, 20, ""},
        {"over a line the report no longer holds", 1, false, 2, 2, -1, ""},
        {"into a record that holds data", 1, true, 0, 0, -1, damaged},
        {"over a line no longer held whose record holds data", 1, true, 2, 0, -1, damaged},
    };
    const auto journal = bookings::bookingJournal("zj3a", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        records::Bytes bytes;
        for (int n = 1; n <= c.linesInUse + (c.damagedAfter ? 1 : 0); ++n) {
            Line line;
            line.lineNo = static_cast<std::int16_t>(n > c.linesInUse ? 0 : n);
            line.modelKey = "A" + std::to_string(n);
            line.plannedQty = 10 * n;
            const records::Bytes record = records::encodeRecord(line);
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        testsupport::writeFileBytes(report, bytes);
        testsupport::writeFileBytes(plan, records::Bytes(records::PlanLineRecord::length, 0));
        records::PlanLineRecord booked;
        booked.wip = 7;

        std::optional<int> replacedPlanned;
        bool shown = false;
        bookings::bookReportLine<Line>(
            app, journal, {report, 3, c.replace},
            [&](const Line* replaced) {
                replacedPlanned = replaced ? replaced->plannedQty : -1;
                bookings::BookedLine<Line> line;
                line.line.modelKey = "NEW";
                line.records.push_back(records::recordChange(plan, 1, booked));
                return line;
            },
            [&] { shown = true; });

        EXPECT_EQ(takeMessages(), c.refusal.empty() ? std::vector<std::string>{} : std::vector{c.refusal});
        EXPECT_EQ(shown, c.writtenAt != 0);
        const auto planLine =
            records::RecordFile(plan, records::PlanLineRecord::length).read<records::PlanLineRecord>(1);
        if (c.writtenAt == 0) {
            // Refused before the booking's own reads: nothing is asked of it and nothing written.
            EXPECT_FALSE(replacedPlanned.has_value());
            EXPECT_EQ(testsupport::readFileBytes(report), bytes);
            EXPECT_EQ(planLine.wip, 0);
            continue;
        }
        EXPECT_EQ(replacedPlanned, c.replacedPlanned);
        EXPECT_EQ(planLine.wip, 7);
        const records::RecordFile file(report, Line::length);
        for (int n = 1; n <= std::max(c.linesInUse, c.writtenAt); ++n) {
            const Line line = file.read<Line>(n);
            EXPECT_EQ(line.lineNo, n) << n;
            EXPECT_EQ(line.modelKey.trimmed(), n == c.writtenAt ? "NEW" : "A" + std::to_string(n)) << n;
        }
    }
}

}  // namespace
}  // namespace bookingstest
