/*
 * Runs the production department's window: it shows the open work plan in the upper grid and the
 * parts of the summary plan in the lower one, and from there makes, lists, reviews and publishes
 * the parts plan. The menus and controls built at design time lead either to handlers here or to
 * the assembly member, which works on the same grids. Loading finishes an interrupted parts-plan
 * run first, then refreshes the working copies, takes over the handed plan path and fills the
 * upper grid. Making the plan runs the explosion with the typed surplus percentage and lists the
 * result again. Dialogs and unit windows get their input through small record files that must be
 * written before they open. The caption of Label8 serves as the open plan's name, and an empty one
 * means that no plan is open.
 */
#include "planning/zdgz.h"

#include <initializer_list>
#include <optional>
#include <utility>

#include "dialogs/dialog_callers.h"
#include "dialogs/handed_path.h"
#include "dialogs/window_frame.h"
#include "planning/explosion_journal.h"
#include "planning/listed_records.h"
#include "planning/parts_plan_text.h"
#include "planning/plan_file.h"
#include "planning/published_parts_plan.h"
#include "planning/working_copies.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/main_menu.h"
#include "platform/typed_input.h"
#include "records/failure.h"
#include "records/memory.h"
#include "records/parts_plan_made_record.h"
#include "records/plant_units.h"
#include "records/published_part_record.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "records/values.h"

namespace planning {

using namespace platform;

// One row per unit window, in menu order: menu name, design caption, unit id, the separator placed
// before the entry (nullptr for none) and the button switched off when the window opens. units_
// and separators_ are indexed by the row's position, not by the unit id: CJ2 stands at index 1 but
// has id 3. The ids have gaps, so never compute one from the other.
const std::array<zdgz::UnitEntry, 15> zdgz::unitEntries{{
    {"cj1", "CJ1", 2, nullptr, "Command5"},
    {"CJ2", "CJ2", 3, "B10", "Command5"},
    {"CJ3", "CJ3", 4, "B11", "Command5"},
    {"CJ4", "CJ4", 5, "B12", "Command5"},
    {"CJ5", "CJ5", 6, "B13", "Command5"},
    {"CJ6", "CJ6", 7, "B14", "Command5"},
    {"CJ7", "CJ7", 8, "B15", "Command5"},
    {"CJ8", "CJ8", 9, "B16", "Command5"},
    {"CJ9", "CJ9", 10, "B17", "Command5"},
    {"CJ10", "CJ10", 11, "B18", "Command5"},
    {"cj11", "cj11", 13, "b19", "Command3"},
    {"zj1", "zj1", 16, "a20", "Command3"},
    {"zj2", "zj2", 17, "a22", "Command3"},
    {"zj3", "zj3", 18, "a23", "Command3"},
    {"zj4", "zj4", 19, "a24", "Command3"},
}};

namespace {

// The notices of the parts-plan commands.
constexpr const char* confirmRemake = "确实要重新制定零部件计划吗 ?";
constexpr const char* explosionDone = " 预定零部件计划完成！";
constexpr const char* publicationDone = " 已生成零部件正式计划与文本 ！";
constexpr const char* noSummaryPlan = " 没有生产汇总计划，此项不能完成！";
constexpr const char* surplusRefused = " 全部需要数增加的百分数不能小于 -100 ！";
constexpr const char* quantityOutOfRange = " 零部件数量超出范围，不能制定零部件计划 ！";
constexpr const char* partsPlanIncompleteText = " 零部件计划不完整，请重新制作后再发布 ！";
constexpr const char* interruptedRunCompleted = " 上次中断的零部件计划已补做完成（ljbs1.jnl）！";

// Takes 64 bits so that differences and products of 32-bit plan figures reach the text without
// being cut.
std::string number(std::int64_t value) { return std::to_string(value); }

}  // namespace

// Creates the controls and menus first and connects the handlers after them, because the
// connecting lines dereference the pointers set above. Names given here matter beyond the window,
// as controls can be looked up by name, which openUnitWindow does on the unit windows.
void zdgz::design() {
    setCaption("生 产 部");
    setBackground(Background::WindowBackColour);
    // The client area of 11700 x 7320 twips under the menu bar.
    dialogs::setInnerArea(*this, 11700, 7320 + 300);

    Label2 = &addLabel("Label2", "工作计划列表", 75, 45, 3600, 255);
    Label7 = &addLabel("Label7", "计划文件名：", 6300, 45, 1200, 255);
    Label8 = &addLabel("Label8", "", 7500, 45, 4100, 255);
    bg1 = &add<Grid>("bg1", 75, 315, 11595, 3240);
    // Eight-digit dates and four-character headers fit the 800-twip columns only in a small font.
    bg1->setFont(9);
    Label1 = &addLabel("Label1", "", 75, 3585, 3600, 255);
    bg2 = &add<Grid>("bg2", 75, 3825, 11595, 3540);
    bg2->setFont(9);

    // The surplus percentage of the parts plan, beside the parts grid's status line.
    Label4 = &addLabel("Label4", "全部需要数增加", 5400, 3585, 1500, 255);
    Text5 = &add<TextBox>("Text5", 6930, 3540, 900, 270);
    Label5 = &addLabel("Label5", "％", 7860, 3585, 300, 255);
    Command2 = &add<CommandButton>("Command2", 8250, 3525, 900, 290);
    Command2->setCaption("加入");

    // The assembly plan list and its release button.
    Label3 = &addLabel("Label3", "组装计划列表", 7800, 3585, 1800, 255);
    // The list lies over the right part of bg2: 7800 + 3870 and 75 + 11595 both end at 11670. Its
    // heading Label3 also takes the place of Label5 and Command2 on the status line, so the
    // surplus entry and the assembly list cannot sensibly be visible together.
    List1 = &addListBox("List1", 7800, 3825, 3870, 3000);
    Command1 = &add<CommandButton>("Command1", 10500, 6930, 1100, 380);
    Command1->setCaption("发布");
    Text2 = &add<TextBox>("Text2", 75, 3825, 900, 270);
    // Work boxes, never shown.
    Text1 = &add<TextBox>("Text1", 0, 0, 100, 270);
    Text3 = &add<TextBox>("Text3", 0, 0, 100, 270);
    Text4 = &add<TextBox>("Text4", 0, 0, 100, 270);
    // These start hidden and are shown on demand; showSurplusEntry switches the four surplus
    // controls, and refreshPlanView hides the assembly ones again.
    for (Control* hidden : std::initializer_list<Control*>{Label4, Text5, Label5, Command2, Label3, List1, Command1,
                                                           Text2, Text1, Text3, Text4})
        hidden->setVisible(false);

    // Menus.
    auto menu = [&](const char* name, const char* caption, MenuEntry* parent) {
        return &addMenu(name, caption, parent);
    };
    wj = menu("wj", "  文  件   ", nullptr);
    dkjht = menu("dkjht", "打开计划文件 ", wj);
    menu("a5", "-", wj);
    sxjhb = menu("sxjhb", "刷新计划列表", wj);
    DDGZ = menu("DDGZ", " 零件计划 ", nullptr);
    ZDLJJH = menu("ZDLJJH", "制作零件计划", DDGZ);
    menu("a1", "-", DDGZ);
    xgljjh = menu("xgljjh", "查看零部件情况", DDGZ);
    xgljjh->setShortcut("F6");
    zjjht = menu("zjjht", " 可组装产品情况 ", nullptr);
    sxsj = menu("sxsj", "刷新数据", zjjht);
    sxsj->setShortcut("F2");
    menu("a4", "-", zjjht);
    zjjha = menu("zjjha", "查看可组装产品情况", zjjht);
    zjjh = menu("zjjh", "查看可组装产品情况", zjjha);
    zjjh->setShortcut("F3");
    menu("a6", "-", zjjha);
    xzjl = menu("xzjl", "选择性制定组装计划", zjjha);
    menu("a7", "-", zjjht);
    sctxt = menu("sctxt", "生成正式组装计划", zjjht);
    sctxt->setShortcut("F4");
    menu("a8", "-", zjjht);
    skwb = menu("skwb", "速看文本文件", zjjht);
    skwb->setShortcut("F5");
    CJQK = menu("CJQK", " 车    间  ", nullptr);
    for (std::size_t i = 0; i < unitEntries.size(); ++i) {
        const UnitEntry& unit = unitEntries[i];
        separators_[i] = unit.separator ? menu(unit.separator, "-", CJQK) : nullptr;
        units_[i] = menu(unit.entry, unit.designCaption, CJQK);
        // The handler keeps a reference to the table row, which stays valid after the loop because
        // unitEntries is a static table and not a local copy.
        units_[i]->Click = [this, &unit] { openUnitWindow(unit); };
    }
    ggmm = menu("ggmm", " 更改密码  ", nullptr);
    xtbz = menu("xtbz", " 帮    助 ", nullptr);
    // a2 and b are top-level menus kept invisible in the menu bar; they exist only as popups, a2
    // for a right click on bg2 and b for one on bg1. Several of their entries repeat menu bar
    // commands, so a change of enabled state usually has to be made on both twins.
    a2 = menu("a2", "a2", nullptr);
    a2->setVisible(false);
    jlkzzqk = menu("jlkzzqk", "记入选择计划", a2);
    menu("a3", "-", a2);
    xgkzz = menu("xgkzz", "修改可组装产品数量", a2);
    menu("a9", "-", a2);
    scljwb = menu("scljwb", "生成车间用零部件计划", a2);
    b = menu("b", "b", nullptr);
    b->setVisible(false);
    sxjhbb = menu("sxjhbb", "刷新计划列表", b);
    menu("b5", "-", b);
    zjjhb = menu("zjjhb", "查看可组装产品情况", b);
    menu("b1", "-", b);
    qxxzjla = menu("qxxzjla", "- 制定新组装计划 -", b);
    menu("a21", "-", b);
    xzjlb = menu("xzjlb", "选择性制定组装计划", b);
    menu("b2", "-", b);
    sctxtb = menu("sctxtb", "生成正式组装计划", b);
    menu("b3", "-", b);
    skwbb = menu("skwbb", "速看文本文件", b);
    menu("b4", "-", b);
    xgljjhb = menu("xgljjhb", "查看零零部件情况", b);

    dkjht->Click = [this] { dkjht_Click(); };
    sxjhb->Click = [this] { sxjhb_Click(); };
    sxjhbb->Click = [this] { sxjhbb_Click(); };
    ZDLJJH->Click = [this] { ZDLJJH_Click(); };
    xgljjh->Click = [this] { xgljjh_Click(); };
    xgljjhb->Click = [this] { xgljjh_Click(); };
    skwb->Click = [this] { skwb_Click(); };
    skwbb->Click = [this] { skwb_Click(); };
    ggmm->Click = [this] { ggmm_Click(); };
    xtbz->Click = [this] { xtbz_Click(); };
    scljwb->Click = [this] { scljwb_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    enterMovesFocus(*Text5, *Command2);
    bg1->MouseDown = [this](MouseButton button, int, int) {
        if (button == MouseButton::Right) popupMenu(*b, PopupAlignment::Centre);
    };
    bg2->MouseDown = [this](MouseButton button, int, int) {
        if (button == MouseButton::Right) popupMenu(*a2, PopupAlignment::Centre);
    };
    bg2->Click = [this] { bg2_Click(); };
    // The assembly side.
    zjjh->Click = [this] { assembly.zjjh_Click(); };
    zjjhb->Click = [this] { assembly.zjjh_Click(); };
    xzjl->Click = [this] { assembly.xzjl_Click(); };
    xzjlb->Click = [this] { assembly.xzjl_Click(); };
    sctxt->Click = [this] { assembly.sctxt_Click(); };
    sctxtb->Click = [this] { assembly.sctxt_Click(); };
    qxxzjla->Click = [this] { assembly.qxxzjla_Click(); };
    sxsj->Click = [this] { assembly.sxsj_Click(); };
    xgkzz->Click = [this] { assembly.xgkzz_Click(); };
    jlkzzqk->Click = [this] { assembly.jlkzzqk_Click(); };
    Command1->Click = [this] { assembly.Command1_Click(); };
    bg1->Click = [this] { assembly.bg1_Click(); };
    bg1->DblClick = [this] { assembly.bg1_DblClick(); };
    Text2->KeyPress = [this](int& keyAscii) { assembly.Text2_KeyPress(keyAscii); };
    Text2->LostFocus = [this] { assembly.Text2_LostFocus(); };
    bg2->DblClick = [this] { bg2_DblClick(); };
}

void zdgz::Form_Load() {
    setBackground(Background::WindowBackColour);
    move(0, 0);
    GC25();
    // A parts-plan run cut short is completed before the working copies are rebuilt from the
    // part files, or the department is told that the plan must be made again.
    switch (recoverInterruptedExplosion()) {
        case ExplosionRecovery::Nothing: break;
        case ExplosionRecovery::Completed: showMessage(app(), MessageKind::Notice, interruptedRunCompleted); break;
        case ExplosionRecovery::Incomplete: showMessage(app(), MessageKind::Warning, partsPlanIncompleteText); break;
    }
    gc21();
}

// Enables the main menu's department group again for every unload mode, as the mode is not looked
// at.
bool zdgz::Form_QueryUnload(UnloadMode) {
    app().mainMenu().setDepartmentGroupEnabled(true);
    return false;
}

// Finds the menu entry by unit id through the position in the table. An id without a row, such as
// 12, gives null; openUnitWindow may use the result unchecked because it passes an id taken from
// the table itself.
MenuEntry* zdgz::unitEntry(std::int16_t unitId) const {
    for (std::size_t i = 0; i < unitEntries.size(); ++i)
        if (unitEntries[i].unitId == unitId) return units_[i];
    return nullptr;
}

// Whether a plan is open is read from the caption, so clearing Label8 is what closes the plan for
// the checks that ask for this name.
std::string zdgz::openPlanName() const { return records::trimText(Label8->caption()); }

// ---- start-up and the plan -------------------------------------------------------------------

void zdgz::gc21() {
    // Drops the published parts plan at start-up; scljwb_Click builds it anew through gc23. A
    // failing deletion does not stop the start.
    records::skipFailingStep([] { records::deleteFile(records::publishedPartsPlanFile); });
    // Everything that depends on a plan or on a listing starts disabled, and the steps below
    // enable only what their data allows. An early failure therefore leaves the commands off.
    for (MenuEntry* entry : {xgljjh, xgkzz, jlkzzqk, DDGZ, zjjht, zjjhb, sxjhb, sctxt, sctxtb, xzjl, xzjlb, xgljjhb,
                             sxjhbb, skwbb, scljwb})
        entry->setEnabled(false);
    app().mainMenu().setPasswordChangeEnabled(false);
    // The order counts: gc12 refreshes the working copies, gc1 lays out the empty grid, and gc2
    // sets Text3 and Label8, on which the tests below rely.
    gc12();
    gc1();
    gc2();
    // A handed path that handedPath does not resolve counts as no plan: the name is cleared, so
    // the next test takes the branch that empties planPath_.
    if (!openPlanName().empty() && !dialogs::handedPath(app(), records::trimText(Text3->text()), dialogs::planFiles))
        Label8->setCaption("");
    if (!openPlanName().empty()) {
        // planPath_ must be set before gc3, which returns at once while it is empty.
        planPath_ = records::trimText(Text3->text());
        setPlanEntriesEnabled(true);
        gc3();
    } else {
        planPath_.clear();
    }
    // A missing or unreadable record leaves made as constructed; only a flag that parses to 1
    // enables the two entries. They sit under DDGZ, which itself needs an open plan, so the flag
    // alone does not make them reachable.
    records::PartsPlanMadeRecord made;
    records::skipFailingStep([&] {
        if (records::fileExists(records::partsPlanMadeFile))
            made = records::RecordFile(records::partsPlanMadeFile, records::PartsPlanMadeRecord::length)
                       .read<records::PartsPlanMadeRecord>(1);
    });
    if (records::parseNumber(made.madeFlag.value()) == 1) {
        ZDLJJH->setEnabled(true);
        xgljjh->setEnabled(true);
    }
    gc4();
    records::releaseFreedMemory();
}

// Covers only the entries that need nothing more than an open plan. The others switched off by
// gc21 have conditions of their own: scljwb, for example, is enabled by gc8 once the summary plan
// has lines.
void zdgz::setPlanEntriesEnabled(bool enabled) {
    for (MenuEntry* entry : {DDGZ, zjjht, sxjhb, zjjhb, xgljjhb, sxjhbb, skwbb}) entry->setEnabled(enabled);
}

// Takes the plan chosen in the picker from the hand-off file into handoff_, Text3 and Label8.
// handoff_ is reset first, so a missing file gives an empty path, and a failing read cannot leave
// the caller code or path of an earlier hand-off behind.
void zdgz::gc2() {
    records::abandonOnFailure([this] {
        handoff_ = dialogs::DialogHandoffRecord{};
        if (records::fileExists(dialogs::planHandoffFile))
            handoff_ = records::RecordFile(dialogs::planHandoffFile, dialogs::DialogHandoffRecord::length)
                           .read<dialogs::DialogHandoffRecord>(1);
        Text3->setText(handoff_.path.value());
        Label8->setCaption(planDisplayName(records::trimText(Text3->text())));
    });
}

// Lays out the columns in the order in which gc3 fills them, 0 to 11; gc3 writes nothing into the
// last one, of width -1. A column moved here must be moved in the cells of gc3 too.
void zdgz::gc1() {
    setUpGrid(*bg1, {{600, " 序号"},
                     {2200, "        型号规格"},
                     {820, " 定单号"},
                     {820, "定货数量"},
                     {820, "定货时间"},
                     {820, "交货时间"},
                     {820, "现库存数"},
                     {820, "入库合计"},
                     {820, "在制品数"},
                     {820, "计划生产"},
                     {820, "   余"},
                     {3000, "              签名"},
                     {-1, ""}});
    showFirstCell(*bg1);
}

void zdgz::gc3() {
    if (planPath_.empty()) return;
    std::vector<records::PlanLineRecord> lines;
    // A plan that cannot be read is said so once; the window stays usable.
    warnOnFailure(app(), [&] { lines = readListedRecords<records::PlanLineRecord>(planPath_, 32767); });
    // Row 0 holds the headers, so one row fewer than maxGridRows is left for plan lines; lines
    // beyond that are not shown.
    const int rows = std::min<int>(static_cast<int>(lines.size()), maxGridRows - 1);
    for (int n = 1; n <= rows; ++n) {
        // heldLine is a member and keeps the last line shown after the loop ends.
        heldLine = lines[static_cast<std::size_t>(n - 1)];
        const auto& line = heldLine;
        // Only a total line has a remainder, the received total less the planned quantity: 120
        // received against 150 planned shows -30. Other lines show 0. The subtraction is done in
        // 64 bits so that it cannot overflow.
        const std::int64_t remainder =
            line.isTotalLine() ? std::int64_t{line.receivedTotal} - line.plannedQty : std::int64_t{0};
        const std::string cells[] = {number(line.lineNo),     line.modelKey.trimmed(),    line.orderNo.trimmed(),
                                     number(line.orderQty),   line.orderDate.trimmed(),   line.deliveryDate.trimmed(),
                                     number(line.stock),      number(line.receivedTotal), number(line.wip),
                                     number(line.plannedQty), number(remainder),          line.signature.trimmed()};
        for (int col = 0; col < 12; ++col) bg1->setTextMatrix(n, col, cells[col]);
    }
}

// Puts the window back to the plain listing of plan and parts. From the popup, the selective
// assembly entries and the edit box Text2 are left as they are; from the menu bar they are
// switched off as well. Clearing viewMode_ ends the plan-making view, while "k" keeps the double
// click on the parts grid working.
void zdgz::refreshPlanView(bool fromPopup) {
    Label2->setCaption("状态 -- 工作计划列表");
    Label1->setCaption("零部件列表");
    xgkzz->setEnabled(false);
    jlkzzqk->setEnabled(false);
    sctxt->setEnabled(false);
    if (!fromPopup) {
        xzjl->setEnabled(false);
        xzjlb->setEnabled(false);
        Text2->setVisible(false);
    }
    List1->setVisible(false);
    Label3->setVisible(false);
    Command1->setVisible(false);
    gc1();
    gc3();
    gc8();
    viewMode_.clear();
    partsGridMode_ = "k";
}

void zdgz::sxjhb_Click() { refreshPlanView(false); }
void zdgz::sxjhbb_Click() { refreshPlanView(true); }

// Tells the picker who called it by writing the caller code into the hand-off record before the
// dialog opens. The change is made on a copy, and handoff_ takes the code only after the record
// was saved, so the two do not drift apart when saving fails.
void zdgz::dkjht_Click() {
    records::unguarded([this] {
        dialogs::DialogHandoffRecord record = handoff_;
        record.callerCode = dialogs::PlanPickerCallerCode::zdgz;
        records::saveRecord(dialogs::planHandoffFile, 1, record);
        handoff_.callerCode = record.callerCode;
    });
    dialogs::openDialog(*this, "dkjh");
}

// Works like dkjht_Click, but the record goes into the text viewer's own hand-off file, so the
// plan hand-off on disk stays unchanged.
void zdgz::skwb_Click() {
    records::unguarded([this] {
        dialogs::DialogHandoffRecord record = handoff_;
        record.callerCode = dialogs::TextViewerCallerCode::zdgz;
        records::saveRecord(dialogs::textHandoffFile, 1, record);
        handoff_.callerCode = record.callerCode;
    });
    dialogs::openDialog(*this, "dkwj");
}

void zdgz::ggmm_Click() {
    records::unguarded([] { records::saveRecord(records::passwordCallerFile, 1, records::PasswordCallerRecord{2}); });
    dialogs::openDialog(*this, "AMM");
}

void zdgz::xtbz_Click() {
    records::skipFailingStep([this] { app().showHelp(app().dataRoot() / "Corvane帮助.HLP"); });
}

// ---- working copies and the summary-plan check -------------------------------------------------

void zdgz::gc12() {
    // A failed refresh is reported and nothing more; gc21 carries on with its next step.
    if (const auto failure = refreshWorkingCopies()) app().showFailure(*failure);
}

// The warning form of the summary check. gc8 ignores the result and lists the parts all the same,
// whereas ZDLJJH_Click and scljwb_Click use the refusing form and stop when it fails.
bool zdgz::gc24() { return checkSummaryPlan(app(), openPlanName(), SummaryCheck::Warning, partsPlanWarning); }

// ---- the parts plan ---------------------------------------------------------------------------

void zdgz::showSurplusEntry(bool shown) {
    for (Control* control : std::initializer_list<Control*>{Text5, Label4, Label5, Command2})
        control->setVisible(shown);
}

// Makes the parts plan from the open summary plan, after the check and the user's confirmation,
// since making it again replaces the figures. The first run takes the percentage already in Text5,
// 0 when empty; the entry stays visible afterwards so that a percentage can be typed and applied
// with Command2.
void zdgz::ZDLJJH_Click() {
    if (!checkSummaryPlan(app(), openPlanName(), SummaryCheck::Refusing, partsPlanRefusal)) return;
    if (!showMessage(app(), MessageKind::Confirm, confirmRemake)) return;
    Label1->setCaption("状态 -- 零部件计划");
    Label2->setCaption("工作计划列表");
    viewMode_ = "lbjjh";
    xgkzz->setEnabled(false);
    Text2->setVisible(false);
    xgljjh->setEnabled(true);
    for (MenuEntry* entry : {jlkzzqk, xzjl, xzjlb}) entry->setEnabled(false);
    showSurplusEntry(true);
    if (!gc30()) return;
    std::string done = explosionDone;
    // gc30 has stored the outcome in lastExplosion_, so the count belongs to this run. Borrowed
    // parts whose lender was not found were left out of the figures, and the notice says how many.
    if (lastExplosion_.unresolvedBorrowedParts > 0)
        done += "其中 " + number(lastExplosion_.unresolvedBorrowedParts) + " 个借用零件找不到被借用的零件，没有计入。";
    showMessage(app(), MessageKind::Notice, done);
}

// The typed surplus percentage; an empty box is 0. Null after the Warning for a box that does
// not hold a number, which keeps what was typed and takes the focus.
std::optional<double> zdgz::typedSurplus() {
    platform::TypedInputCheck check(app());
    // An empty box yields no number and becomes 0, and so does a box with wrong text; only
    // passed() tells the two apart, so it must be asked before the percentage is used.
    const double percent = check.number(*Text5).value_or(0);
    if (!check.passed()) return std::nullopt;
    return percent;
}

void zdgz::Command2_Click() {
    // A refused percentage leaves the box up to be corrected.
    const std::optional<double> percent = typedSurplus();
    if (!percent) return;
    // Written as a negated >= so that a value that is not a number is refused too. A percentage
    // equal to the limit passes.
    if (!(*percent >= lowestSurplusPercent)) {
        showMessage(app(), MessageKind::Notice, surplusRefused);
        return;
    }
    // The box is hidden but keeps its text, which gc30 reads again.
    showSurplusEntry(false);
    gc30();
}

// Runs the explosion with the typed percentage and turns its outcome into messages, returning true
// only for a completed plan. Text5 is emptied only then, so after a refusal or failure the typed
// percentage is still there, and after a success the next run starts from 0 again.
bool zdgz::gc30() {
    const std::optional<double> percent = typedSurplus();
    if (!percent) return false;
    gc3();
    lastExplosion_ = explodePartsPlan(*percent);
    records::releaseFreedMemory();
    const ExplosionOutcome& outcome = lastExplosion_;
    switch (outcome.status) {
        case ExplosionOutcome::Status::SurplusRefused:
            showMessage(app(), MessageKind::Notice, surplusRefused);
            return false;
        case ExplosionOutcome::Status::OutOfRange:
            showMessage(app(), MessageKind::Notice, quantityOutOfRange);
            return false;
        case ExplosionOutcome::Status::Unreadable:
        case ExplosionOutcome::Status::Failed:
            // The file that failed, and that the plan cannot be published as it stands.
            showMessage(app(), MessageKind::Warning,
                        app().failureText(records::FileFailure(outcome.failedFile, outcome.failure)) + "\r\n" +
                            partsPlanIncompleteText);
            // A run with status Failed gets the parts listed again, so that the grid shows what
            // the working copies now hold; after Unreadable the old listing stays.
            if (outcome.status == ExplosionOutcome::Status::Failed) gc8();
            return false;
        case ExplosionOutcome::Status::Done: break;
    }
    gc8();
    Text5->setText("");
    return true;
}

// Fifteen columns that gc8 and gc11 address by fixed numbers, so a column inserted here shifts
// both of them.
void zdgz::gc4() {
    setUpGrid(*bg2, {{600, " 序号"},
                     {2200, "        型号规格"},
                     {800, "  状态 "},
                     {1600, "    零件名称"},
                     {800, " 需要数"},
                     {800, " 库存数"},
                     {800, " 毛坯数"},
                     {800, "安排加工"},
                     {800, "在制品数"},
                     {800, "已完成数"},
                     {800, "外购库存"},
                     {800, "计划外购"},
                     {820, "到贷时间"},
                     {2200, "         标记"},
                     {3000, "              签名"}});
    showFirstCell(*bg2);
}

// Fills the stock and progress columns of row ii from heldPart, which the caller must set first.
// Columns 0 to 4 and 13 are missing on purpose: gc8 writes those itself, and column 13 names the
// borrowed part.
void zdgz::gc11(int ii) {
    const auto& part = heldPart;
    const std::pair<int, std::string> cells[] = {{5, number(part.stock)},
                                                 {6, number(part.blankStock)},
                                                 {7, number(part.scheduledQty)},
                                                 {8, number(part.wip)},
                                                 {9, number(part.completedQty)},
                                                 {10, number(part.purchasedStock)},
                                                 {11, number(part.plannedPurchase)},
                                                 {12, part.arrivalDate.value()},
                                                 {14, part.signature.value()}};
    for (const auto& [col, text] : cells) bg2->setTextMatrix(ii, col, text);
}

// Lists the parts of each summary plan line from the working part files. i is the grid row and
// advances per part, while n counts plan lines, so the number and model key appear only on the
// first part of a model.
void zdgz::gc8() {
    gc24();
    gc4();
    // Replaces the status header set by gc4, because this listing marks borrowed parts in column
    // 2.
    bg2->setTextMatrix(0, 2, "  借用 ");
    std::vector<records::PlanLineRecord> lines;
    if (!warnOnFailure(app(), [&] { lines = readSummaryPlan(); })) {
        scljwb->setEnabled(false);
        return;
    }
    // The first working copy that cannot be read is said once, after the listing.
    std::optional<records::FileFailure> unreadable;
    int i = 1;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // Once the grid is full no further working copy is read.
        if (i >= maxGridRows) {
            // Leaves heldLine on the last plan line, as a complete pass through the loop would
            // have done.
            heldLine = lines.back();
            break;
        }
        heldLine = lines[n];
        const std::string key = heldLine.modelKey.trimmed();
        const std::int32_t planned = heldLine.plannedQty;
        bg2->setTextMatrix(i, 0, number(static_cast<std::int64_t>(n) + 1));
        bg2->setTextMatrix(i, 1, key);
        // A line with nothing planned has no parts listed and does not advance i, so the next line
        // writes its number and key over the same row. The same happens when the part file gives
        // no parts.
        if (planned == 0) continue;
        std::vector<records::PartRecord> parts;
        std::string path;
        // A key from which no path can be formed is passed over without a message; an unreadable
        // file is remembered and reported below.
        if (!records::skipFailingStep([&] { path = records::workingPartFilePath(key); })) continue;
        try {
            // Only the parts the grid still has rows for are read.
            parts = readListedRecords<records::PartRecord>(path, maxGridRows - i);
        } catch (const records::FileFailure& failure) {
            if (!unreadable) unreadable = failure;
        }
        // After a failed read parts is still empty, so the loop does nothing and the listing goes
        // on with the next model.
        for (const auto& part : parts) {
            // Rows past the grid's last are not shown.
            if (i >= maxGridRows) break;
            heldPart = part;
            bg2->setTextMatrix(i, 2, "");
            bg2->setTextMatrix(i, 3, part.name.trimmed());
            bg2->setTextMatrix(i, 4, number(part.requiredQty));
            // A part without a lending product is the model's own and shows its stored figures
            // through gc11. A borrowed one shows the lender and the borrowed part's name instead,
            // and its stock columns stay empty.
            if (part.lendingProduct.trimmed().empty()) {
                gc11(i);
            } else {
                bg2->setTextMatrix(i, 0, "");
                bg2->setTextMatrix(i, 2, "  √");
                bg2->setTextMatrix(i, 1, part.lendingProduct.value());
                bg2->setTextMatrix(i, 13, part.borrowedPartName.value());
                // The need is worked out from this line's plan and not taken from the stored
                // required quantity: 3 per product with 40 planned shows 120. Widening the first
                // factor makes the product 64-bit.
                bg2->setTextMatrix(i, 4, number(std::int64_t{part.qtyPerProduct} * planned));
            }
            ++i;
        }
    }
    // Publishing needs at least one summary line; unreadable working copies do not disable it
    // here, as scljwb_Click tests for an incomplete plan itself.
    scljwb->setEnabled(!lines.empty());
    if (unreadable) app().showFailure(*unreadable);
    if (lines.empty()) showMessage(app(), MessageKind::Notice, noSummaryPlan);
}

// Lists the parts as they stand without running the explosion. The mode "k" lets a double click on
// the grid open the review.
void zdgz::xgljjh_Click() {
    Label1->setCaption("零部件情况");
    xgkzz->setEnabled(false);
    Text2->setVisible(false);
    for (MenuEntry* entry : {jlkzzqk, xzjl, xzjlb}) entry->setEnabled(false);
    partsGridMode_ = "k";
    gc8();
}

void zdgz::bg2_Click() { Text2->setVisible(false); }

void zdgz::bg2_DblClick() {
    // Either mode is enough: "lbjjh" is set by making the plan, "k" by the plain listings.
    if (viewMode_ == "lbjjh" || partsGridMode_ == "k") gc9();
}

// Opens the review for the model in the current cell. The text is compared with the model keys of
// the summary plan, so a cell holding a quantity or a part name normally matches nothing and the
// double click has no effect. An unreadable summary plan gives no lines and ends the same way.
void zdgz::gc9() {
    const std::string cellText = bg2->text();
    const std::string key = records::trimText(cellText);
    if (key.empty()) return;
    std::vector<records::PlanLineRecord> lines;
    records::skipFailingStep([&] { lines = readSummaryPlan(); });
    for (const auto& line : lines) {
        if (line.modelKey.trimmed() != key) continue;
        // The model goes to the review in its own file; the plan hand-off keeps the open plan.
        records::unguarded([&] {
            dialogs::DialogHandoffRecord review;
            review.path = cellText;
            review.callerCode = handoff_.callerCode;
            records::saveRecord(dialogs::reviewHandoffFile, 1, review);
        });
        dialogs::openDialog(*this, "xglj");
        return;
    }
}

// ---- publication ------------------------------------------------------------------------------

void zdgz::gc23() {
    rebuildPublishedPartsPlan(PublishedPlanVariant::Publication, publicationPlanCode(app().today(), openPlanName()));
}

void zdgz::scljwb_Click() {
    // Only the summarised plan is published, so the plan code names the plan the figures come from.
    if (!checkSummaryPlan(app(), openPlanName(), SummaryCheck::Refusing, partsPlanRefusal)) return;
    if (partsPlanIncomplete()) {
        showMessage(app(), MessageKind::Warning, partsPlanIncompleteText);
        return;
    }
    // Both steps run only after the two checks above: first the text, then the published plan
    // file, whose code is formed from today's date and the open plan's name.
    records::unguarded([this] { writePartsPlanText(app().today()); });
    records::unguarded([this] { gc23(); });
    records::releaseFreedMemory();
    showMessage(app(), MessageKind::Notice, publicationDone);
}

// ---- unit windows -----------------------------------------------------------------------------

void zdgz::GC25() {
    // Sized 21 so that a record number, which is also the unit id, serves directly as the index; 0
    // and 1 stay unused.
    std::array<records::UnitNameRecord, 21> names{};
    // Unreadable names leave the option off.
    records::skipFailingStep([&] {
        records::RecordFile file(records::unitNamesFile, records::UnitNameRecord::length);
        for (int n = 2; n <= 20; ++n) names[static_cast<std::size_t>(n)] = file.read<records::UnitNameRecord>(n);
    });
    // Record 14 belongs to no row of unitEntries; it switches the whole unit menu, which
    // disappears unless this record is enabled.
    if (!names[14].enabledAs(14)) {
        CJQK->setVisible(false);
        return;
    }
    int hidden = 0;
    for (std::size_t i = 0; i < unitEntries.size(); ++i) {
        const auto& unit = names[static_cast<std::size_t>(unitEntries[i].unitId)];
        // An enabled unit takes its stored name as caption, a disabled one disappears with its
        // separator. A record that is neither keeps the design caption and stays visible, so it
        // also keeps the menu from being hidden below.
        if (unit.enabledAs(unitEntries[i].unitId)) {
            units_[i]->setCaption(unit.name.trimmed());
        } else if (unit.disabled()) {
            units_[i]->setVisible(false);
            if (separators_[i] != nullptr) separators_[i]->setVisible(false);
            ++hidden;
        }
    }
    // Hidden only when no entry is left to choose.
    if (hidden == static_cast<int>(unitEntries.size())) CJQK->setVisible(false);
}

// Writes the id and name of the unit about to open as record 1 of the current unit file. It relies
// on launchUnitId being set beforehand, and an id without a table row is written with an empty
// name.
void zdgz::gc26() {
    std::string name;
    for (const UnitEntry& unit : unitEntries)
        if (unit.unitId == launchUnitId)
            name = records::RecordFile(records::unitNamesFile, records::UnitNameRecord::length)
                       .read<records::UnitNameRecord>(launchUnitId)
                       .name.trimmed();
    records::RecordFile current(records::currentUnitFile, records::CurrentUnitRecord::length);
    current.write(1, records::CurrentUnitRecord{launchUnitId, name});
    current.close();
}

// Records the unit before showing its window, so that the current unit file already names it when
// the window loads. The file is written even if no window is found, in which case nothing else
// changes.
void zdgz::openUnitWindow(const UnitEntry& unit) {
    launchUnitId = unit.unitId;
    gc26();
    const records::PlantUnit* plantUnit = records::findPlantUnit(unit.unitId);
    Window* window = plantUnit != nullptr ? app().window(plantUnit->windowName) : nullptr;
    if (window == nullptr) return;
    // The caption comes from the menu entry, so it carries the name that GC25 read from the unit
    // names.
    window->setCaption(unitEntry(unit.unitId)->caption());
    app().mainMenu().setProductionMenuEnabled(false);
    if (Control* button = window->findControl(unit.passwordButton)) button->setEnabled(false);
    window->show();
}

}  // namespace planning
