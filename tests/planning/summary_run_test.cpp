// The summary run: which ranges it accepts, the total lines, slots, text and bjm.DAT it writes,
// and that a refused run writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "planning/plan_file.h"
#include "planning/summary_run.h"
#include "records/failure.h"
#include "records/record_file.h"
#include "records/summary_source_record.h"
#include "support/failing_io.h"
#include "support/test_support.h"

using namespace testsupport;
using records::PlanLineRecord;

namespace {

// Only the model and the two quantities vary between lines. Stock 7 and wip 3 are not zero, so a
// new total line showing 0 for both proves that a run does not add these fields up.
PlanLineRecord order(const char* model, std::int32_t orderQty, std::int32_t plannedQty) {
    PlanLineRecord line;
    line.modelKey = model;
    line.orderNo = "A1";
    line.orderDate = "20260301";
    line.deliveryDate = "20260401";
    line.orderQty = orderQty;
    line.plannedQty = plannedQty;
    line.stock = 7;
    line.wip = 3;
    return line;
}

// A line without a model key. It parts one model's block from the next and is the place where the
// total of the block above it goes.
PlanLineRecord blank() { return PlanLineRecord{}; }

// Works on its own copy, so the caller's lines stay as they were. Numbers start at 1, like the
// rows named in refusals; the longest plan here has 2002 lines, which fits the 16-bit field.
std::vector<PlanLineRecord> numbered(std::vector<PlanLineRecord> lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].lineNo = static_cast<std::int16_t>(i + 1);
    return lines;
}

// Both names are relative to the data folder and use backslashes, so a test that hands them to
// std::filesystem itself has to pass them through literalPath first.
const char* const planPath = "MOLVA\\计划文件\\20260305JH.ddj";
const char* const textPath = "MOLVA\\文本文件\\20260305汇总计划.txt";

std::filesystem::path fixture() {
    // Beside tests/data in the source tree, wherever the build put this file's own name.
    return std::filesystem::path(CORVANE_TEST_DATA_DIR).parent_path() /
           "scenarios/planning_summary.expected/MOLVA/文本文件/20260305汇总计划.txt";
}

// Takes a real path, while readFileBytes is given data-folder names. Binary mode keeps line ends
// as stored. A file that cannot be opened yields no bytes and no error, so a missing fixture shows
// up as a mismatch.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SummaryRange, AcceptsOrRefusesRanges) {
    // Lines 1-2 DP100A, 3 blank, 4-5 XT200, 6 blank, 7 XT300 (no blank before the end).
    const auto plan = numbered({order("DP100A", 10, 8), order("DP100A", 5, 4), blank(), order("XT200", 20, 18),
                                order("XT200", 1, 1), blank(), order("XT300", 2, 2)});
    // An empty refusal means the range is accepted. Both fields are checked for each case, so a
    // refused range must also come back without totals.
    struct Case {
        int first, last;
        std::vector<int> totalRows;
        std::string refusal;
    };
    // Each edge of a range is compared with its neighbour outside. 1 to 5 is accepted and its
    // second total lands on row 6, one past the range; 4 to 4 cuts XT200 at its lower edge, and 2
    // to 5 cuts DP100A at its upper edge.
    const Case cases[] = {
        {1, 5, {3, 6}, ""},
        {4, 4, {}, "第 4 行与第 5 行是同一型号，汇总点不能选在型号的中间 ！"},
        {2, 5, {}, "第 1 行与第 2 行是同一型号，汇总点不能选在型号的中间 ！"},
        // The tail's model runs on past the range: nothing is written, not even earlier totals.
        {1, 4, {}, "第 4 行与第 5 行是同一型号，汇总点不能选在型号的中间 ！"},
        // The last model of the plan: the empty record past the end becomes its total line.
        {7, 7, {8}, ""},
        {4, 7, {6, 8}, ""},
    };
    for (const auto& c : cases) {
        const auto summary = planning::planSummary(plan, c.first, c.last);
        std::vector<int> rows;
        for (const auto& total : summary.totals) rows.push_back(total.row);
        EXPECT_EQ(summary.refusal, c.refusal) << c.first << ".." << c.last;
        EXPECT_EQ(rows, c.totalRows) << c.first << ".." << c.last;
    }
}

TEST(SummaryRange, ModelsMeetingWithoutBlankLineAreNamed) {
    const auto plan = numbered({order("A", 1, 1), order("A", 1, 1), blank(), order("A", 1, 1), order("A", 1, 1),
                                order("A", 1, 1), order("A", 1, 1), order("A", 1, 1), order("B", 1, 1), blank()});
    EXPECT_EQ(planning::planSummary(plan, 4, 9).refusal,
              "第 8 行与第 9 行，不同的型号之间没有留出‘合计’用的空行，不能汇总 ！");
}

TEST(SummaryRange, BlankLineAfterABlankOrTotalLineStaysBlank) {
    // The range 1 to 4 yields two totals: A on row 2 and B on row 5. Row 3 follows a total
    // directly and has no model lines of its own to sum, so it gets none.
    auto plan = numbered({order("A", 4, 3), blank(), blank(), order("B", 2, 2), blank()});
    plan[2].lineKind = records::totalLineKind;  // an old total line right after another
    const auto summary = planning::planSummary(plan, 1, 4);
    ASSERT_EQ(summary.refusal, "");
    ASSERT_EQ(summary.totals.size(), 2u);
    EXPECT_EQ(summary.totals[0].row, 2);
    EXPECT_EQ(summary.totals[0].model, "A");
    EXPECT_EQ(summary.totals[0].orderTotal, 4);
    EXPECT_EQ(summary.totals[0].plannedTotal, 3);
    EXPECT_EQ(summary.totals[1].row, 5);
    EXPECT_EQ(summary.totals[1].model, "B");
}

TEST(SummaryRange, SumsBeyondThirtyTwoBitsAndMoreTotalsThanSlotsAreRefused) {
    // 2,000,000,000 twice makes 4,000,000,000, above the 32-bit limit of 2,147,483,647. The
    // refusal names row 3, where the total would have gone, not the lines that were added.
    const auto wide = numbered({order("A", 2'000'000'000, 1), order("A", 2'000'000'000, 1), blank()});
    EXPECT_EQ(planning::planSummary(wide, 1, 2).refusal, "第 3 行的合计超出数值范围，不能汇总 ！");

    std::vector<PlanLineRecord> many;
    for (int i = 0; i < 1001; ++i) {
        many.push_back(order("A", 1, 1));
        many.push_back(blank());
    }
    const auto summary = planning::planSummary(numbered(many), 1, 2001);
    EXPECT_EQ(summary.refusal, " 合计行超过汇总计划的 1000 个位置，不能汇总 ！");
    EXPECT_TRUE(summary.totals.empty());
}

class SummaryRunTest : public DataFolderTest {
protected:
    SummaryRunTest() {
        for (const char* folder : {"MOLVA\\XTWJ", "MOLVA\\计划文件", "MOLVA\\文本文件"}) data.makeFolder(folder);
    }
    // Records count from 1 and the vector from 0. The plan file is local to this call, so it is
    // closed before a test starts a run on the same path.
    void writePlan(const std::vector<PlanLineRecord>& lines) {
        auto plan = planning::openPlan(planPath);
        for (std::size_t i = 0; i < lines.size(); ++i) planning::writePlanLine(plan, static_cast<int>(i + 1), lines[i]);
    }
    // Opens the plan afresh, so the checks see what was stored in the file and not what a test
    // still holds in memory.
    std::vector<PlanLineRecord> readPlan() { return planning::readPlanLines(planning::openPlan(planPath)); }
    // Only the range differs between requests. The fields are filled by position, so their order
    // has to match SummaryRequest; the last text is the one that total lines carry as their
    // signature.
    planning::SummaryRequest request(int first, int last) {
        return {planPath, "20260305JH.ddj", textPath, first, last, "20260305", "2026-3-5 9:05:33/planner"};
    }
};

TEST_F(SummaryRunTest, WritesTotalLinesSlotsTextAndSource) {
    // XT200 has no blank line after it, so its total has to extend the plan from four lines to
    // five.
    writePlan({order("DP100A", 10, 8), order("DP100A", 5, 4), blank(), order("XT200", 20, 18)});
    // An old summary with more slots than this one: every slot is emptied first.
    {
        // Three old slots against two new totals: slot 3 is the one that would still read OLD if a
        // run only overwrote the slots it needs. The enclosing block closes the file before the
        // run.
        records::RecordFile slots(records::summaryPlanFile, PlanLineRecord::length);
        for (int k = 1; k <= 3; ++k) {
            PlanLineRecord old;
            old.lineNo = static_cast<std::int16_t>(k);
            old.modelKey = "OLD";
            slots.write(k, old);
        }
    }
    EXPECT_EQ(planning::runSummary(request(1, 4)), "");

    const auto lines = readPlan();
    ASSERT_EQ(lines.size(), 5u);  // the total of the last model went past the end
    for (int row : {3, 5}) {
        const auto& total = lines[row - 1];
        EXPECT_EQ(total.lineNo, row);
        // The total line in the plan carries no model; the model is found in the matching slot of
        // the summary plan, checked further down.
        EXPECT_EQ(total.modelKey.trimmed(), "");
        EXPECT_EQ(total.orderNo.trimmed(), "合计：");
        EXPECT_EQ(total.orderDate.trimmed(), "--");
        EXPECT_EQ(total.deliveryDate.trimmed(), "--");
        EXPECT_EQ(total.lineKind, 132);
        EXPECT_EQ(total.stock, 0);
        EXPECT_EQ(total.wip, 0);
        EXPECT_EQ(total.signature.trimmed(), "2026-3-5 9:05:33/planner");
    }
    // 10 + 5 ordered and 8 + 4 planned for DP100A; XT200 has a single line, so its total repeats
    // 20 and 18.
    EXPECT_EQ(lines[2].orderQty, 15);
    EXPECT_EQ(lines[2].plannedQty, 12);
    EXPECT_EQ(lines[4].orderQty, 20);
    EXPECT_EQ(lines[4].plannedQty, 18);

    records::RecordFile slots(records::summaryPlanFile, PlanLineRecord::length);
    // The file has its full 1000 records even though two totals were written. A slot is numbered
    // by its own place, so DP100A has number 1 here while its total is on plan row 3.
    EXPECT_EQ(slots.recordCount(), 1000);
    const auto first = slots.read<PlanLineRecord>(1);
    EXPECT_EQ(first.lineNo, 1);
    EXPECT_EQ(first.modelKey.trimmed(), "DP100A");
    EXPECT_EQ(first.plannedQty, 12);
    EXPECT_EQ(slots.read<PlanLineRecord>(2).modelKey.trimmed(), "XT200");
    EXPECT_EQ(slots.leadingNumber(3), 0);

    // bjm.DAT: the plan's name blank-padded to 14 bytes, then 1.
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\bjm.DAT")), hexText(std::string_view("20260305JH.ddj\x01\x00", 16)));
    EXPECT_EQ(readFileBytes(textPath), fileBytes(fixture()));
}

TEST_F(SummaryRunTest, SummarisingAgainKeepsWhatTheWarehouseBookedOnTotalLines) {
    writePlan({order("DP100A", 10, 8), blank()});
    ASSERT_EQ(planning::runSummary(request(1, 1)), "");
    {
        // Stands in for bookings made between two runs. The whole record is read, changed and
        // written back so that its other fields survive, and the block closes the plan before the
        // second run.
        auto plan = planning::openPlan(planPath);
        auto total = plan.read<PlanLineRecord>(2);
        total.stock = 6;
        total.wip = 2;
        total.issuedTotal = 4;
        total.receivedTotal = 9;
        plan.write(2, total);
        auto line = plan.read<PlanLineRecord>(1);
        line.plannedQty = 11;
        plan.write(1, line);
    }
    ASSERT_EQ(planning::runSummary(request(1, 1)), "");
    const auto total = readPlan()[1];
    // The planned total is worked out anew, 11 in place of 8, while the four booked figures stay.
    // Zero stock and wip therefore apply to a line that becomes a total for the first time.
    EXPECT_EQ(total.plannedQty, 11);
    EXPECT_EQ(total.stock, 6);
    EXPECT_EQ(total.wip, 2);
    EXPECT_EQ(total.issuedTotal, 4);
    EXPECT_EQ(total.receivedTotal, 9);
}

TEST_F(SummaryRunTest, RefusedOrFailingRunWritesNothing) {
    writePlan({order("DP100A", 10, 8), blank(), order("XT200", 1, 1), order("XT300", 1, 1)});
    PlanLineRecord slot;
    slot.lineNo = 1;
    slot.modelKey = "KEPT";
    records::RecordFile(records::summaryPlanFile, PlanLineRecord::length).write(1, slot);
    const auto planBefore = readFileBytes(planPath);
    const auto slotsBefore = readFileBytes(records::summaryPlanFile);

    EXPECT_EQ(planning::runSummary(request(1, 3)),
              "第 3 行与第 4 行，不同的型号之间没有留出‘合计’用的空行，不能汇总 ！");
    // The text is a link leading out of the data folder: it is not written through.
    std::ofstream(data.root() / "outside.txt") << "outside";
    // The link can be created because no run has yet written the text; an existing file of that
    // name would make this call throw.
    std::filesystem::create_symlink(data.root() / "outside.txt", literalPath(textPath));
    EXPECT_EQ(planning::runSummary(request(1, 1)), " 不能建立汇总文本，不能汇总 ！");
    EXPECT_EQ(fileBytes(data.root() / "outside.txt"), std::vector<std::uint8_t>({'o', 'u', 't', 's', 'i', 'd', 'e'}));
    EXPECT_EQ(readFileBytes(planPath), planBefore);
    // The text folder is gone: the range is fine, but nothing may be written.
    std::filesystem::remove_all(literalPath("MOLVA\\文本文件"));
    EXPECT_EQ(planning::runSummary(request(1, 1)), " 不能建立汇总文本，不能汇总 ！");
    EXPECT_EQ(readFileBytes(planPath), planBefore);
    std::filesystem::remove_all(literalPath("MOLVA\\计划文件"));
    // Both folders are missing by now, and the refusal names the plan, so a plan that cannot be
    // opened is reported ahead of the text.
    EXPECT_EQ(planning::runSummary(request(1, 1)), " 打不开计划文件，不能汇总 ！");

    // Checked once at the end, this covers all four refused runs. An empty result for bjm.DAT
    // means that none of them wrote to it.
    EXPECT_EQ(readFileBytes(records::summaryPlanFile), slotsBefore);
    EXPECT_TRUE(readFileBytes("MOLVA\\XTWJ\\bjm.DAT").empty());
}

}  // namespace

namespace {

// A failure at any write, flush or rename of a summary stops it with the file named, and leaves
// each of its files as before or as after: never a summary plan blanked half-way.
TEST_F(SummaryRunTest, AFailureAtEveryWriteFlushAndRenameLeavesEachFileBeforeOrAfter) {
    using testsupport::FailingCall;
    using testsupport::IoCall;
    writePlan({order("DP100A", 10, 8), blank(), order("XT200", 20, 18), blank()});
    PlanLineRecord old;
    old.lineNo = 1;
    old.modelKey = "OLD";
    records::RecordFile(records::summaryPlanFile, PlanLineRecord::length).write(1, old);
    const std::vector<std::string> files = {records::summaryPlanFile, planPath, "MOLVA\\XTWJ\\bjm.DAT"};
    // A snapshot of the three files in the order of the list; index i means the same file in
    // before, after and now.
    auto contents = [&] {
        std::vector<std::vector<std::uint8_t>> now;
        for (const auto& file : files) now.push_back(readFileBytes(file));
        return now;
    };
    // Each file is removed first, so one that was empty in the snapshot, as bjm.DAT is before the
    // first run, is absent again and not left over from the last run.
    auto restore = [&](const std::vector<std::vector<std::uint8_t>>& saved) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            std::filesystem::remove(literalPath(files[i]));
            if (!saved[i].empty()) writeFileBytes(files[i], saved[i]);
        }
    };
    const auto before = contents();
    ASSERT_EQ(planning::runSummary(request(1, 4)), "");
    const auto after = contents();
    for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
        restore(before);
        int calls = 0;
        {
            // The loop below counts calls from 1, so position 0 hits none of them: this run goes
            // through and only tells how many calls there are to fail.
            FailingCall counting(kind, 0);
            planning::runSummary(request(1, 4));
            calls = counting.calls();
        }
        // Without any calls the loop below would not run, and the test would pass without having
        // tried a failure.
        ASSERT_GT(calls, 0);
        for (int at = 1; at <= calls; ++at) {
            SCOPED_TRACE(std::string(testsupport::ioCallName(kind)) + " " + std::to_string(at));
            // Restoring happens while no FailingCall is alive; otherwise its own writes would be
            // counted or made to fail.
            restore(before);
            bool failed = false;
            {
                FailingCall failing(kind, at);
                // A run may report the failure as a refusal text or as a FileFailure; either
                // counts, but ending with an empty text does not.
                try {
                    failed = !planning::runSummary(request(1, 4)).empty();
                } catch (const records::FileFailure&) {
                    failed = true;
                }
            }
            EXPECT_TRUE(failed);
            const auto now = contents();
            // Each file is judged by itself, so one may already be new while another is still old.
            // What may not occur is content that matches neither snapshot.
            for (std::size_t i = 0; i < files.size(); ++i)
                EXPECT_TRUE(now[i] == before[i] || now[i] == after[i]) << files[i];
        }
    }
}

}  // namespace
