/*
 * Lists what can be assembled, takes quantities for chosen products out of the working copies, and
 * releases the result as assembly orders. An analysis fills the bg1 grid and the selection table;
 * choosing a product shows its parts in bg2, and a quantity is then deducted by gc17 and recorded
 * by gc19. Generating the plan deducts the entries not deducted yet, copies the survivors to the
 * release table and starts the list afresh, so the later release reads only that copy. In
 * selective mode, marked by "k", the selection table holds just the products recorded one by one.
 */
#include "planning/assembly_plan.h"

#include <initializer_list>

#include "planning/assembly_analysis.h"
#include "planning/assembly_order_text.h"
#include "planning/working_copies.h"
#include "planning/zdgz.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/typed_input.h"
#include "records/failure.h"
#include "records/memory.h"
#include "records/values.h"

namespace planning {

using namespace platform;

namespace {

constexpr const char* noSummaryPlan = " 没有生产汇总计划，此项不能完成！";
constexpr const char* analysisDone = " 可组装产品情况已筛选完成 ！";
constexpr const char* noQuantity = " 没有输入数据 ！";
constexpr const char* noQuantitySelective = " 没有点在有 * 的所在行或是没有输入数据 ！";
constexpr const char* quantityOutOfRange = " 组装数量超出范围，不能记入组装计划 ！";
constexpr const char* selectionFull = " 组装计划已记满 1000 项，不能再记入 ！";
constexpr const char* noPlanGenerated = " 数据不完整或是操作错误没有生成产品组装计划 ！";
constexpr const char* refreshedForNewPlan = " 已刷新数据，可以制定新组装计划了 ！";
constexpr const char* refreshed = " 已完成数据刷新 ！";
constexpr const char* released = " 数据已生成产品组装指令文本文件 ！";
constexpr const char* releaseEmpty = " 组装计划列表中没有产品，不能发布 ！";
constexpr const char* releaseOtherPlan = " 生成组装计划后又打开了其他计划，请重新生成组装计划后再发布 ！";
constexpr const char* releaseFailed = " 产品组装指令没有全部生成，请检查后重新发布 ！";

// " 12" or "-12": a blank stands where a minus sign would.
std::string signedForm(std::int64_t value) {
    return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
}
std::string bareForm(std::int64_t value) { return std::to_string(value); }

bool inSummaryPlan(const std::string& model) {
    if (model.empty()) return false;
    // The plan is read at each call. One that cannot be read leaves no lines, so the model then
    // counts as not in the plan.
    std::vector<records::PlanLineRecord> lines;
    records::skipFailingStep([&] { lines = readSummaryPlan(); });
    for (const auto& line : lines)
        if (line.modelKey.trimmed() == model) return true;
    return false;
}

void writePlanFigures(Grid& grid, int row, const records::PlanLineRecord& total) {
    // These fill columns 3 to 7. The last is received minus planned, widened to 64 bits so that
    // the subtraction cannot overflow: 40 received of 100 planned shows "-60".
    const std::int64_t figures[] = {total.stock, total.plannedQty, total.receivedTotal, total.issuedTotal,
                                    std::int64_t{total.receivedTotal} - total.plannedQty};
    for (int i = 0; i < 5; ++i) grid.setTextMatrix(row, 3 + i, signedForm(figures[i]));
}

}  // namespace

// ---- the assemblable list ------------------------------------------------------------------------

void AssemblyPlanning::gc14() {
    const char* headers[] = {"  序号",   "        型号规格", "可组装数量", "现库存数", "计划生产",
                             "入库合计", "出库合计",         "   余",      "被选标记"};
    for (int col = 0; col < 9; ++col) w_.bg1->setTextMatrix(0, col, headers[col]);
    for (int col = 9; col < w_.bg1->cols(); ++col) w_.bg1->setTextMatrix(0, col, "");
    showFirstCell(*w_.bg1);
}

void AssemblyPlanning::gc15(int row, const std::string& model) {
    // Reads the open plan again for a single row, where gc16 uses totals read once for the whole
    // list. A model without a total line leaves the row's figures as they stand.
    const auto totals = planTotalLines(w_.planPath());
    if (auto at = totals.find(model); at != totals.end()) writePlanFigures(*w_.bg1, row, at->second);
}

double AssemblyPlanning::typedQuantity() const {
    // Only a whole typed number counts: "3,000" or "12个" is no quantity of 3 or 12.
    const auto typed = platform::parseTypedNumber(w_.Text2->text());
    // Zero stands for "no usable quantity": text that is no number and numbers of zero or below
    // give the same result, so callers only test for above 0.
    return typed && *typed > 0 ? *typed : 0;
}

bool AssemblyPlanning::typedQuantityRefused(bool leavingTheBox) {
    const std::string typed = w_.Text2->text();
    const bool saidJustNow = refusalSaidOnLeaving_ == typed;
    // Cleared on every call, so the remembered text silences one repeat only. With "12个" typed,
    // leaving the box warns, the quantity step right after it refuses silently, and a further
    // attempt warns again.
    refusalSaidOnLeaving_.reset();
    if (platform::isBlankText(typed) || platform::parseTypedNumber(typed)) return false;
    // A right click on the grid leaves the box before its pop-up entry runs the quantity step:
    // one mistake, said once.
    if (leavingTheBox || !saidJustNow) showMessage(w_.app(), MessageKind::Warning, platform::notANumberText);
    if (leavingTheBox) refusalSaidOnLeaving_ = typed;
    return true;
}

bool AssemblyPlanning::typedQuantityPending(const std::string& model) const {
    // A typed quantity below 1 is refused, so it never stands in a row.
    return !editedModel_.empty() && records::trimText(editedModel_) == model && typedQuantity() >= 1;
}

// Read failures are collected here and shown by gc16. An unreadable summary plan leaves an empty
// summary, and the rest of the analysis still runs on it.
AssemblyPlanning::Analysis AssemblyPlanning::analyse() const {
    Analysis analysis;
    try {
        analysis.summary = readSummaryPlan();
    } catch (const records::FileFailure& failure) {
        analysis.failures.push_back(failure);
    }
    std::optional<records::FileFailure> unreadableCopy;
    analysis.products = analyseSummaryPlan(analysis.summary, &unreadableCopy);
    if (unreadableCopy) analysis.failures.push_back(*unreadableCopy);
    // One pass over the open plan serves every row.
    analysis.totals = planTotalLines(w_.planPath());
    return analysis;
}

void AssemblyPlanning::gc16() {
    // The empty Analysis only gives the reference below something to bind to; with a held analysis
    // no file is read here.
    const Analysis fresh = heldAnalysis_ ? Analysis{} : analyse();
    const Analysis& analysis = heldAnalysis_ ? *heldAnalysis_ : fresh;
    const auto& summary = analysis.summary;
    const auto& totals = analysis.totals;
    // What could not be read is said at every list built from it.
    for (const auto& failure : analysis.failures) w_.app().showFailure(failure);
    for (const auto& product : analysis.products) {
        std::int64_t quantity = product.quantity;
        // The typed quantity replaces the analysed one for its own product, even where the
        // analysis found none to assemble. If it does not fit a 32-bit number, the analysed
        // quantity stays.
        if (typedQuantityPending(product.model)) {
            records::skipFailingStep([&] { quantity = records::toLong(typedQuantity()); });
        } else if (quantity < 1) {
            continue;
        }
        // Each product keeps the row the analysis gave it, so skipped products leave empty rows
        // and the row number also serves as the index into the selection table.
        const int r = product.row;
        if (r >= maxGridRows) continue;
        w_.bg1->setTextMatrix(r, 0, signedForm(r));
        w_.bg1->setTextMatrix(r, 1, product.model);
        w_.bg1->setTextMatrix(r, 2, bareForm(quantity));
        // An entry whose quantity was already taken from the working copies keeps it, so what is
        // released is what was deducted.
        Entry& entry = selectionTable_[static_cast<std::size_t>(r)];
        if (!(entry.inUse() && entry.deducted)) entry = Entry{r, product.model, bareForm(quantity), false};
        if (auto at = totals.find(product.model); at != totals.end()) writePlanFigures(*w_.bg1, r, at->second);
    }
    // The typed text applies to one build of the list; left in place, it would also be taken for
    // the next quantity step.
    w_.Text2->setText("");
    editedModel_.clear();
    if (summary.empty()) showMessage(w_.app(), MessageKind::Notice, noSummaryPlan);
}

void AssemblyPlanning::gc18() {
    w_.xzjl->setEnabled(true);
    w_.xzjlb->setEnabled(true);
    // In selective mode this undoes the two lines above and also blocks plan generation from the
    // menus.
    if (selectiveMode_ == "k")
        for (MenuEntry* entry : {w_.xzjl, w_.xzjlb, w_.sctxt, w_.sctxtb}) entry->setEnabled(false);
    w_.bg1->clear();
    gc14();
    gc16();
}

void AssemblyPlanning::gc20() {
    w_.Label2->setCaption("状态 -- 产品可组装情况");
    w_.Label1->setCaption("可组装产品的零件情况");
    w_.scljwb->setEnabled(false);
    // bg1_Click and xgkzz_Click do nothing unless this view mode is set.
    w_.setViewMode("zjzz");
    entryCount_ = 0;
    gc18();
}

void AssemblyPlanning::zjjh_Click() {
    if (!checkSummaryPlan(w_.app(), records::trimText(w_.Label8->caption()), SummaryCheck::Refusing,
                          assemblyPlanRefusal))
        return;
    // Nothing the analysis reads changes between the list shown before the notice and the one
    // shown after it: both are built from one analysis.
    const Analysis analysis = analyse();
    heldAnalysis_ = &analysis;
    // heldAnalysis_ points at a local variable. The guard is declared after it and so is destroyed
    // first, which resets the pointer on every way out, exceptions included, before the analysis
    // is gone.
    struct Release {
        const Analysis*& held;
        ~Release() { held = nullptr; }
    } release{heldAnalysis_};
    gc20();
    showMessage(w_.app(), MessageKind::Notice, analysisDone);
    w_.bg1->clear();
    gc14();
    gc16();
    records::releaseFreedMemory();
}

// ---- the part view -------------------------------------------------------------------------------

void AssemblyPlanning::gc10() {
    Grid& bg1 = *w_.bg1;
    Grid& bg2 = *w_.bg2;
    const int row = bg1.row();
    const std::string model = records::trimText(bg1.cell(row, 1));
    // A row without a model, or with one outside the summary plan, leaves the part view and its
    // remembered row unchanged.
    if (!inSummaryPlan(model)) return;
    w_.gc4();
    bg2.setTextMatrix(1, 0, signedForm(row));
    bg2.setTextMatrix(1, 1, model);
    WorkingCopyReader copies;
    const PartView view = partView(model, copies);
    if (copies.failure()) w_.app().showFailure(*copies.failure());
    int j = 0;
    for (const auto& part : view.rows) {
        if (++j >= maxGridRows) break;
        bg2.setTextMatrix(j, 2, part.mark);
        bg2.setTextMatrix(j, 3, part.line.name.trimmed());
        bg2.setTextMatrix(j, 4, signedForm(part.line.requiredQty));
        if (part.borrowed) {
            bg2.setTextMatrix(j, 1, part.line.lendingProduct.trimmed());
            bg2.setTextMatrix(j, 13, part.line.borrowedPartName.value());
        }
        // gc11 is given only the row number, so heldPart has to be set before the call.
        w_.heldPart = part.figures;
        w_.gc11(j);
    }
    // The record that ends the list takes the next row like a part; the product's summary
    // goes over its first three columns.
    const int closingRow = j + 1;
    // After three parts the closing record goes to row 4. When the loop stopped at the grid limit,
    // this test fails and no closing row is written.
    if (closingRow < maxGridRows) {
        bg2.setTextMatrix(closingRow, 2, view.closingMark);
        bg2.setTextMatrix(closingRow, 3, view.closing.name.trimmed());
        bg2.setTextMatrix(closingRow, 4, signedForm(view.closing.requiredQty));
        w_.heldPart = view.closing;
        w_.gc11(closingRow);
    }
    if (view.quantity > 0 && closingRow < maxGridRows) {
        bg2.setTextMatrix(closingRow, 0, " *");
        bg2.setTextMatrix(closingRow, 1, model);
        bg2.setTextMatrix(closingRow, 2, bareForm(view.quantity));
        w_.app().beep();
    }
    // gc19 writes its result to this remembered row, and Text2_LostFocus takes the model from here
    // as the one the typed quantity belongs to.
    partViewModel_ = model;
    partViewRow_ = row;
    w_.setPartsGridMode("");
    if (w_.viewMode() == "zjzz") w_.xgkzz->setEnabled(true);
}

void AssemblyPlanning::bg1_Click() {
    w_.Text2->setVisible(false);
    if (w_.viewMode() != "zjzz") return;
    w_.Label1->setCaption("状态 -- 产品可组装情况表");
    gc10();
}

// ---- choosing quantities -------------------------------------------------------------------------

int AssemblyPlanning::firstFreeEntry() const {
    for (int e = 1; e <= tableSize; ++e)
        if (!selectionTable_[static_cast<std::size_t>(e)].inUse()) return e;
    // One past the table means it is full; callers compare with tableSize before using the result
    // as an index.
    return tableSize + 1;
}

void AssemblyPlanning::emptySelectionTable() { selectionTable_.fill(Entry{}); }

AssemblyPlanning::QuantityOutcome AssemblyPlanning::gc17() {
    const bool selective = selectiveMode_ == "k";
    const std::string model = records::trimText(w_.bg1->cell(w_.bg1->row(), 1));
    if (!inSummaryPlan(model)) {
        gc10();
        return QuantityOutcome::NotFound;
    }
    // A text in the box on show that is no number refuses the step, never passed over for the
    // quantity the grid offers.
    if (w_.Text2->visible() && typedQuantityRefused(false)) return QuantityOutcome::Refused;
    // Column 2 of the row marked * holds the quantity the part view offers, while part rows hold a
    // mark there. So the current bg2 row matters unless a quantity was typed, which takes
    // precedence on the next line.
    double quantity = records::parseNumber(w_.bg2->cell(w_.bg2->row(), 2));
    if (typedQuantity() > 0) quantity = typedQuantity();
    // Tested before rounding, so 0.6 is refused whatever whole number it would round to.
    if (quantity < 1) {
        showMessage(w_.app(), MessageKind::Notice, selective ? noQuantitySelective : noQuantity);
        return QuantityOutcome::Refused;
    }
    // Checked before anything is deducted, so that gc19 is sure to find a free entry for the
    // deduction.
    if (selective && firstFreeEntry() > tableSize) {
        showMessage(w_.app(), MessageKind::Notice, selectionFull);
        return QuantityOutcome::Refused;
    }
    // Rounded once: the whole number deducted is the number recorded and released.
    std::int32_t whole = 0;
    if (!records::skipFailingStep([&] { whole = records::toLong(quantity); })) {
        showMessage(w_.app(), MessageKind::Notice, quantityOutOfRange);
        return QuantityOutcome::Refused;
    }
    // A product's entry of the all-products plan holds one quantity: typing another one takes
    // only the difference from the working copies.
    std::int64_t toDeduct = whole;
    // With 5 already deducted for this row, typing 8 leaves 3 to deduct and typing 2 leaves -3.
    // Selective entries are not indexed by row, so they take the full quantity each time.
    if (!selective && w_.bg1->row() >= 1 && w_.bg1->row() <= tableSize) {
        const Entry& entry = selectionTable_[static_cast<std::size_t>(w_.bg1->row())];
        if (entry.inUse() && entry.deducted && entry.model == model)
            toDeduct -= static_cast<std::int64_t>(records::parseNumber(entry.quantity));
    }
    std::optional<records::FileFailure> unwritten;
    if (!deductAssembly(model, toDeduct, &unwritten)) {
        showMessage(w_.app(), MessageKind::Notice, quantityOutOfRange);
        return QuantityOutcome::Refused;
    }
    // A working copy the deduction could not write is said; the others carry the deduction.
    if (unwritten) w_.app().showFailure(*unwritten);
    w_.app().beep();
    deductedModel_ = model;
    // The full quantity is kept, not the difference just deducted, because the entry must state
    // the product's whole planned number.
    deductedQuantity_ = whole;
    // Builds the part view again after the deduction and sets the row that gc19 will write to.
    gc10();
    return QuantityOutcome::Deducted;
}

void AssemblyPlanning::gc19() {
    const std::string& model = deductedModel_;
    const int r = partViewRow_;
    if (r < 1 || r >= maxGridRows) return;
    w_.bg1->setRow(r);
    w_.bg1->setCol(2);
    int e = r;
    if (selectiveMode_ == "k") {
        // Selective entries are numbered in the order chosen: with entries 1 and 2 in use, a
        // product in row 7 becomes entry 3, and its grid row shows 3 as its number.
        e = firstFreeEntry();
    } else {
        // Replaces the increment the caller has just made; in selective mode that increment
        // stands.
        entryCount_ = r;
    }
    w_.bg1->setTextMatrix(r, 0, signedForm(e));
    if (e >= 1 && e <= tableSize)
        selectionTable_[static_cast<std::size_t>(e)] = Entry{e, model, bareForm(deductedQuantity_), true};
    w_.bg1->setTextMatrix(r, 1, model);
    w_.bg1->setTextMatrix(r, 2, bareForm(deductedQuantity_));
    w_.bg1->setTextMatrix(r, 8, " √");
    gc15(r, model);
    w_.Text2->setText("");
    editedModel_.clear();
}

void AssemblyPlanning::xgkzz_Click() {
    if (w_.viewMode() != "zjzz") return;
    w_.Text2->setVisible(true);
    w_.Text2->setFocus();
}

void AssemblyPlanning::Text2_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    // Moving the focus off the box brings on Text2_LostFocus, which carries out the quantity step.
    w_.bg2->setFocus();
}

void AssemblyPlanning::Text2_LostFocus() {
    if (typedQuantityRefused(true)) return;
    if (!(typedQuantity() > 0)) return;
    // Hidden before gc17 runs, which skips its own check of the text when the box is not visible;
    // that check has already passed here.
    w_.Text2->setVisible(false);
    w_.bg2->setRow(1);
    w_.bg2->setCol(1);
    editedModel_ = partViewModel_;
    if (gc17() != QuantityOutcome::Deducted) return;
    ++entryCount_;
    gc19();
}

void AssemblyPlanning::jlkzzqk_Click() {
    if (gc17() != QuantityOutcome::Deducted) return;
    w_.xzjl->setEnabled(true);
    ++entryCount_;
    gc19();
}

void AssemblyPlanning::xzjl_Click() {
    w_.xzjl->setEnabled(false);
    w_.xzjlb->setEnabled(false);
    // gc16 has filled the table with every assemblable product. Without emptying it, generating
    // the plan would deduct all of them along with the chosen ones.
    emptySelectionTable();
    w_.jlkzzqk->setEnabled(true);
    selectiveMode_ = "k";
}

// ---- the plan and its release --------------------------------------------------------------------

void AssemblyPlanning::gc27() {
    std::optional<records::FileFailure> unwritten;
    for (int k = 1; k <= tableSize; ++k) {
        Entry& entry = selectionTable_[static_cast<std::size_t>(k)];
        if (!entry.inUse() || entry.deducted) continue;
        std::int32_t quantity = 0;
        const bool whole =
            records::skipFailingStep([&] { quantity = records::toLong(records::parseNumber(entry.quantity)); });
        // What cannot be taken from the working copies is not planned.
        if (!whole || quantity < 1 || !deductAssembly(entry.model, quantity, &unwritten)) {
            // A cleared entry is no longer in use, so gc28 leaves it out of the release list.
            entry = Entry{};
            continue;
        }
        // The rounded number replaces the text, so the release states exactly what was deducted.
        entry.quantity = bareForm(quantity);
        entry.deducted = true;
        w_.app().beep();
    }
    // The first working copy that could not be written is said once, after every entry.
    if (unwritten) w_.app().showFailure(*unwritten);
}

void AssemblyPlanning::gc28() {
    w_.List1->clear();
    releaseTable_.fill(Entry{});
    bool any = false;
    for (int k = 1; k <= tableSize; ++k) {
        const Entry& entry = selectionTable_[static_cast<std::size_t>(k)];
        if (!entry.inUse()) continue;
        // Entries keep their index, so unused ones leave gaps in this table as well; gc29 skips
        // them.
        releaseTable_[static_cast<std::size_t>(k)] = entry;
        w_.List1->addItem(signedForm(k) + "." + entry.model + ";  " + entry.quantity);
        any = true;
    }
    if (!any) showMessage(w_.app(), MessageKind::Notice, noPlanGenerated);
}

void AssemblyPlanning::gc22() {
    // The list type is spelled out because the controls have different classes and no common type
    // could be deduced from the braces.
    for (Control* control : std::initializer_list<Control*>{w_.List1, w_.Label3, w_.Command1})
        control->setVisible(true);
    // The order matters: gc27 drops what cannot be deducted, gc28 copies the rest, and only then
    // may the table be emptied. gc20 fills it again from the working copies as they stand after
    // the deductions.
    gc27();
    gc28();
    releasePlanName_ = records::trimText(w_.Label8->caption());
    emptySelectionTable();
    gc20();
    // The table now holds fresh entries not deducted yet, and generating again would deduct those
    // too. refreshForNewPlan turns sctxt on again.
    for (MenuEntry* entry : {w_.sctxt, w_.sctxtb, w_.xzjl, w_.xzjlb}) entry->setEnabled(false);
}

void AssemblyPlanning::gc29() {
    std::vector<ReleasedLine> lines;
    for (int k = 1; k <= tableSize; ++k) {
        const Entry& entry = releaseTable_[static_cast<std::size_t>(k)];
        if (entry.inUse()) lines.push_back({entry.rowNo, entry.model, entry.quantity});
    }
    // Releasing nothing would only wipe the orders released before.
    if (lines.empty()) {
        showMessage(w_.app(), MessageKind::Notice, releaseEmpty);
        return;
    }
    // The orders carry the plan name stored when the list was generated, so the release is refused
    // once another plan is open.
    if (records::trimText(w_.Label8->caption()) != releasePlanName_) {
        showMessage(w_.app(), MessageKind::Notice, releaseOtherPlan);
        return;
    }
    // The date is that of the release, not of the generation. The release table is kept, so a
    // failed release can be repeated.
    const bool complete = releaseAssemblyOrders(records::dateKey(w_.app().today()), releasePlanName_, lines);
    showMessage(w_.app(), MessageKind::Notice, complete ? released : releaseFailed);
}

// ---- starting again ------------------------------------------------------------------------------

void AssemblyPlanning::refreshForNewPlan(const char* doneNotice) {
    if (!checkSummaryPlan(w_.app(), records::trimText(w_.Label8->caption()), SummaryCheck::Refusing,
                          assemblyPlanRefusal))
        return;
    for (Control* control : std::initializer_list<Control*>{w_.List1, w_.Label3, w_.Command1})
        control->setVisible(false);
    w_.sctxt->setEnabled(true);
    w_.sctxtb->setEnabled(true);
    w_.gc12();
    w_.jlkzzqk->setEnabled(false);
    // Both the mode and the table must be cleared before gc20: gc18 would disable the menus again
    // while the mode is "k", and gc16 would keep entries already deducted.
    selectiveMode_.clear();
    emptySelectionTable();
    w_.gc4();
    gc20();
    showMessage(w_.app(), MessageKind::Notice, doneNotice);
}

void AssemblyPlanning::qxxzjla_Click() { refreshForNewPlan(refreshedForNewPlan); }
void AssemblyPlanning::sxsj_Click() { refreshForNewPlan(refreshed); }

}  // namespace planning
