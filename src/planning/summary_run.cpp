/*
 * Totals the order lines of a plan model by model and writes the results to the plan, the summary
 * plan, the summary text and the source record. runSummary drives it: planSummary checks the range
 * and lists the totals without touching a file, summaryPlanText and totalLineOf turn that list
 * into text and records, and the files are written last. Plan rows count from 1 throughout, while
 * the vector of lines counts from 0.
 */
#include "planning/summary_run.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "planning/plan_file.h"
#include "planning/text_report.h"
#include "records/data_path.h"
#include "records/failure.h"
#include "records/record_file.h"
#include "records/summary_source_record.h"

namespace planning {

using records::PlanLineRecord;

namespace {

std::string rowPair(int above, int below) {
    return "第 " + std::to_string(above) + " 行与第 " + std::to_string(below) + " 行";
}

// Guards the later casts to the 32-bit quantity fields, whose largest value is 2147483647.
bool fitsLong(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

// Walks the rows once, adding up a group until a blank row closes it. With model A on rows 1 and
// 2, ordering 10 and 20, and last = 2, the walk ends at row 3; if that row is blank it becomes the
// total line with 30 ordered. The first problem found returns a refusal without any totals.
SummaryPlan planSummary(const std::vector<PlanLineRecord>& lines, int first, int last) {
    SummaryPlan plan;
    auto refused = [](std::string notice) { return SummaryPlan{{}, std::move(notice)}; };
    const int count = static_cast<int>(lines.size());
    // Rows outside the plan read as empty records, so the row just past the last line can close a
    // group like a real blank line.
    auto line = [&](int row) { return row >= 1 && row <= count ? lines[row - 1] : PlanLineRecord{}; };
    auto modelAt = [&](int row) { return line(row).modelKey.trimmed(); };

    // A range that begins below the first line of its model would total only part of it.
    if (first >= 2 && !modelAt(first).empty() && modelAt(first - 1) == modelAt(first))
        return refused(rowPair(first - 1, first) + "是同一型号，汇总点不能选在型号的中间 ！");
    // The row after the range takes part; past the end of the plan only the first empty record.
    const int end = std::min(last + 1, count + 1);
    int groupLines = 0;
    // previousModel follows every row, blank ones included, and shows a change of model between
    // neighbours. lastModel keeps the last name seen, because the blank row that closes the group
    // has none of its own.
    std::string lastModel, previousModel;
    // Summed in 64 bits so that the sum itself does not wrap before fitsLong judges it: 2000000000
    // plus 200000000 gives 2200000000, which is refused.
    std::int64_t orderTotal = 0, plannedTotal = 0;
    for (int row = first; row <= end; ++row) {
        const PlanLineRecord read = line(row);
        const std::string model = read.modelKey.trimmed();
        if (!model.empty()) {
            if (groupLines >= 1 && model != previousModel)
                return refused(rowPair(row - 1, row) + "，不同的型号之间没有留出‘合计’用的空行，不能汇总 ！");
            ++groupLines;
            lastModel = model;
            orderTotal += read.orderQty;
            plannedTotal += read.plannedQty;
        } else {
            // A blank line right after another blank or total line closes no group: it stays.
            if (groupLines >= 1) {
                if (!fitsLong(orderTotal) || !fitsLong(plannedTotal))
                    return refused("第 " + std::to_string(row) + " 行的合计超出数值范围，不能汇总 ！");
                // The line is kept as read, because totalLineOf builds the total line on top of
                // it.
                plan.totals.push_back({row, lastModel, orderTotal, plannedTotal, read});
            }
            groupLines = 0;
            orderTotal = plannedTotal = 0;
        }
        previousModel = model;
    }
    if (groupLines >= 1) return refused(rowPair(end - 1, end) + "是同一型号，汇总点不能选在型号的中间 ！");
    // Every total needs its own slot, so this limit also keeps runSummary from placing totals
    // beyond the slots it has emptied.
    if (static_cast<int>(plan.totals.size()) > records::summaryPlanSlots)
        return refused(" 合计行超过汇总计划的 " + std::to_string(records::summaryPlanSlots) + " 个位置，不能汇总 ！");
    return plan;
}

// Starts from the old line, so fields not set here keep their values. The casts rely on
// planSummary having refused totals that do not fit.
PlanLineRecord totalLineOf(const SummaryTotal& total, const std::string& signature) {
    PlanLineRecord line = total.before;
    line.lineNo = static_cast<std::int16_t>(total.row);
    // The key must stay blank: planSummary then takes an existing total line as the blank row that
    // closes its group, and a repeated run recalculates it instead of adding it to the orders.
    line.modelKey = "";
    line.orderNo = "合计：";
    line.orderDate = "--";
    line.deliveryDate = "--";
    line.orderQty = static_cast<std::int32_t>(total.orderTotal);
    line.plannedQty = static_cast<std::int32_t>(total.plannedTotal);
    // What the finished-goods warehouse booked on a total line stays with it; a blank line
    // starts from nothing.
    if (!total.before.isTotalLine()) {
        line.stock = 0;
        line.wip = 0;
        line.receivedTotal = 0;
    }
    line.lineKind = records::totalLineKind;
    line.signature = signature;
    return line;
}

// Slots are numbered in list order from 1, the same way runSummary numbers the records, so the
// text and the summary plan agree.
std::vector<std::string> summaryPlanText(const std::string& runDate, const std::vector<SummaryTotal>& totals) {
    std::vector<std::string> text{"   " + runDate + "日， 汇总计划 "};
    int slot = 0;
    for (const auto& total : totals) {
        text.emplace_back();
        text.push_back("  " + std::to_string(++slot) + ". 型号规格：" + total.model + "  订量合计：" +
                       printedNumber(total.orderTotal) + "  计划生产：" + printedNumber(total.plannedTotal));
    }
    return text;
}

std::string summaryTextPath(const std::string& dateKey) {
    return records::joinDataPath(records::textFolder, dateKey + "汇总计划.txt");
}

std::string runSummary(const SummaryRequest& request) {
    std::vector<PlanLineRecord> lines;
    records::Bytes planBytes;
    // The plan is read twice: as decoded lines for the checks, and as raw bytes into which only
    // the total lines are placed, so that the other records go back unchanged.
    if (!records::abandonOnFailure([&] {
            lines = readPlanLines(openPlan(request.planPath));
            planBytes = records::readWholeRecordFile(request.planPath);
        }))
        return " 打不开计划文件，不能汇总 ！";
    const SummaryPlan summary = planSummary(lines, request.first, request.last);
    if (!summary.refusal.empty()) return summary.refusal;

    records::Bytes slotBytes, sourceBytes;
    if (!records::abandonOnFailure([&] {
            slotBytes = records::readWholeRecordFile(records::summaryPlanFile);
            sourceBytes = records::readWholeRecordFile(records::summarySourceFile);
        }))
        return " 打不开汇总计划文件，不能汇总 ！";
    // The text is written ahead of the three data files, so a refusal here leaves the plan, the
    // summary plan and the source record untouched.
    if (!records::abandonOnFailure(
            [&] { writeTextReport(request.textPath, summaryPlanText(request.runDate, summary.totals)); }))
        return " 不能建立汇总文本，不能汇总 ！";

    // Every check passed: the summary plan is emptied and filled from slot 1. Each file is
    // worked out whole and replaces the old one only when written completely, so a failure
    // leaves the previous summary as it was; records past the slots stay as they are.
    const std::size_t slotsLength = static_cast<std::size_t>(records::summaryPlanSlots) * PlanLineRecord::length;
    // A shorter file is grown to the full number of slots before each of them is emptied.
    if (slotBytes.size() < slotsLength) slotBytes.resize(slotsLength, 0);
    const records::Bytes empty = records::encodeRecord(PlanLineRecord{});
    for (int k = 1; k <= records::summaryPlanSlots; ++k) records::placeRecord(slotBytes, k, empty);
    int k = 0;
    for (const auto& total : summary.totals) {
        PlanLineRecord slot;
        // Slots are filled without gaps whatever the plan rows are: totals on rows 3 and 7 take
        // slots 1 and 2.
        slot.lineNo = static_cast<std::int16_t>(++k);
        slot.modelKey = total.model;
        slot.plannedQty = static_cast<std::int32_t>(total.plannedTotal);
        records::placeRecord(slotBytes, k, records::encodeRecord(slot));
        PlanLineRecord line = totalLineOf(total, request.signature);
        line.lineNo = static_cast<std::int16_t>(total.row);
        records::placeRecord(planBytes, total.row, records::encodeRecord(line));
    }
    records::SummarySourceRecord named;
    named.planName = request.planName;
    named.spare14 = 1;
    records::placeRecord(sourceBytes, 1, records::encodeRecord(named));
    // The source record goes last, so it is not rewritten to name this plan until both the slots
    // and the total lines are written.
    records::writeWholeFile(records::summaryPlanFile, slotBytes);
    records::writeWholeFile(request.planPath, planBytes);
    records::writeWholeFile(records::summarySourceFile, sourceBytes);
    return {};
}

}  // namespace planning
