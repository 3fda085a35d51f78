#include "planning/jljh.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <initializer_list>

#include "dialogs/dialog_callers.h"
#include "dialogs/handed_path.h"
#include "planning/plan_file.h"
#include "planning/summary_run.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/main_menu.h"
#include "platform/typed_input.h"
#include "records/failure.h"
#include "records/record_file.h"
#include "records/signing_user.h"
#include "records/values.h"

namespace planning {

using namespace platform;
using records::PlanLineRecord;

namespace {

const std::vector<GridColumn> planColumns{
    {700, " 序号"},    {2150, "       型号规格"},
    {820, " 定单号"},  {820, "定货数量"},
    {820, "定货时间"}, {820, "交货时间"},
    {820, "现库存数"}, {820, "在制品数"},
    {820, "计划生产"}, {3000, "              签名"},
    {-1, ""},          {-1, ""},
};

std::string eightDigitDate(Day day) {
    const std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

int characterCount(const std::string& text) {
    int count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

jljh::jljh(Application& app) : Window(app, windowName) {}

void jljh::design() {
    setCaption("建立计划");
    resize(14250, 9750);

    Label7 = &add<Label>("Label7", 120, 150, 1200, 300);
    Label7->setCaption("计划文件名：");
    Label8 = &add<Label>("Label8", 1320, 150, 2400, 300);
    Label3 = &add<Label>("Label3", 3900, 150, 1000, 300);
    Label3->setCaption("型号规格:");
    Label11 = &add<Label>("Label11", 4900, 150, 3700, 300);
    Label13 = &add<Label>("Label13", 8700, 150, 3400, 300);

    Label1 = &add<Label>("Label1", 120, 540, 1500, 270);
    Label1->setCaption("产品列表");
    List1 = &addListBox("List1", 120, 810, 3600, 2900);

    Text2 = &add<TextBox>("Text2", 3900, 810, 1100, 315);
    Text3 = &add<TextBox>("Text3", 5060, 810, 1900, 315);
    Text4 = &add<TextBox>("Text4", 7020, 810, 800, 315);
    Text5 = &add<TextBox>("Text5", 7880, 810, 800, 315);
    Text1 = &add<TextBox>("Text1", 8740, 810, 3360, 315);

    Label9 = &add<Label>("Label9", 3900, 1320, 1400, 270);
    Label9->setCaption("定单号");
    Label4 = &add<Label>("Label4", 5400, 1320, 1200, 270);
    Label4->setCaption("定货数量");
    Label10 = &add<Label>("Label10", 6660, 1320, 1200, 270);
    Label10->setCaption("定货时间");
    Label5 = &add<Label>("Label5", 7920, 1320, 1200, 270);
    Label5->setCaption("交货时间");
    Label6 = &add<Label>("Label6", 9180, 1320, 1200, 270);
    Label6->setCaption("计划生产");
    Text10 = &add<TextBox>("Text10", 3900, 1590, 1440, 315);
    Text7 = &add<TextBox>("Text7", 5400, 1590, 1200, 315);
    Text11 = &add<TextBox>("Text11", 6660, 1590, 1200, 315);
    Text8 = &add<TextBox>("Text8", 7920, 1590, 1200, 315);
    Text9 = &add<TextBox>("Text9", 9180, 1590, 1200, 315);
    // The plan line's fields: order number 20 bytes, the two dates 8.
    Text10->setMaxLength(20);
    Text11->setMaxLength(8);
    Text8->setMaxLength(8);
    Text9->setToolTip("输入完成后请按回车键  ");
    Command1 = &add<CommandButton>("Command1", 10560, 1530, 1300, 420);
    Command1->setCaption("写入 &R");

    Label12 = &add<Label>("Label12", 3900, 2100, 3600, 300);
    Label12->setToolTip(" 点击可去除 ");
    Label12->setForeColour(Colour::rgb(192, 0, 0));
    Label12->setVisible(false);

    Command5 = &add<CommandButton>("Command5", 3900, 2520, 600, 450);
    Command5->setCaption("↑");
    Command7 = &add<CommandButton>("Command7", 4560, 2520, 600, 450);
    Command7->setCaption("↓");
    Command6 = &add<CommandButton>("Command6", 5220, 2520, 600, 450);
    Command6->setCaption("×");
    Text6 = &add<TextBox>("Text6", 8000, 2580, 1900, 315);
    Text12 = &add<TextBox>("Text12", 9960, 2580, 1900, 315);

    Label2 = &add<Label>("Label2", 120, 3840, 2000, 270);
    Label2->setCaption("工作计划列表");
    bg1 = &add<Grid>("bg1", 120, 4110, 13900, 4900);
    // Eight-digit dates fit the narrow date columns only in a small font.
    bg1->setFont(9);

    ca1 = &add<Calendar>("ca1", 6660, 1950, 3400, 2700);
    ca1->setVisible(false);

    jlxjh = &addMenu("jlxjh", "建立新计划", nullptr);
    dkjht = &addMenu("dkjht", "  打开计划", nullptr);
    ggmm = &addMenu("ggmm", "  更改密码", nullptr);
    xtbz = &addMenu("xtbz", "  帮    助", nullptr);
    // The grid's pop-up menu: a top-level menu kept out of the menu bar.
    a = &addMenu("a", "a", nullptr);
    a->setVisible(false);
    hj = &addMenu("hj", "汇总合计", a);
    dkhj = &addMenu("dkhj", "选择汇总点", hj);
    addMenu("hj1", "-", hj);
    jshj = &addMenu("jshj", "开始汇总", hj);
    addMenu("hj2", "-", hj);
    sxxd = &addMenu("sxxd", "刷新汇总点", hj);
    addMenu("a1", "-", a);
    bfjh = &addMenu("bfjh", "备份计划", a);
    addMenu("a2", "-", a);
    hyjh = &addMenu("hyjh", "恢复备份", a);
    addMenu("a3", "-", a);
    schzwb = &addMenu("schzwb", "速查汇总文本", a);

    // Enter walks the entry boxes; in the last one it readies the write.
    enterMovesFocus(*Text10, *Text7);
    enterMovesFocus(*Text7, *Text11);
    enterMovesFocus(*Text11, *Text8);
    enterMovesFocus(*Text8, *Text9);
    Text9->KeyPress = [this](int& key) { Text9_KeyPress(key); };
    List1->Click = [this] { List1_Click(); };
    Command1->Click = [this] { Command1_Click(); };
    Text11->Click = [this] { showCalendar(1); };
    Text8->Click = [this] { showCalendar(2); };
    ca1->DateClick = [this](Day picked) { ca1_DateClick(picked); };
    ca1->LostFocus = [this] { ca1_LostFocus(); };
    bg1->Click = [this] { bg1_Click(); };
    bg1->MouseDown = [this](MouseButton button, int, int) { bg1_MouseDown(button); };
    Label12->Click = [this] { Label12_Click(); };
    Command5->Click = [this] { Command5_Click(); };
    Command7->Click = [this] { Command7_Click(); };
    Command6->Click = [this] { Command6_Click(); };
    jlxjh->Click = [this] { jlxjh_Click(); };
    dkjht->Click = [this] { dkjht_Click(); };
    ggmm->Click = [this] { ggmm_Click(); };
    xtbz->Click = [this] { xtbz_Click(); };
    schzwb->Click = [this] { schzwb_Click(); };
    dkhj->Click = [this] { dkhj_Click(); };
    sxxd->Click = [this] { sxxd_Click(); };
    jshj->Click = [this] { jshj_Click(); };
    bfjh->Click = [this] { bfjh_Click(); };
    hyjh->Click = [this] { hyjh_Click(); };
}

void jljh::Form_Load() {
    placeAtFixedPosition(*this);
    setBackground(Background::WindowBackColour);
    ca1->setValue(app().today());
    gc14();
}

bool jljh::Form_QueryUnload(UnloadMode) {
    app().mainMenu().setDepartmentGroupEnabled(true);
    return false;
}

std::string jljh::openPlanPath() const {
    const std::string path = records::trimText(planPath_);
    return path.empty() ? planPathOf(newPlanName_) : path;
}

std::string jljh::signature() { return records::makeSignature(app().now(), signingUser_); }

// ---- initialisation ----

void jljh::gc14() {
    windowDateKey_ = records::dateKey(app().now());
    newPlanName_ = newPlanName(windowDateKey_);
    ca1->setVisible(false);
    // An unreadable file signs with no user, never with the user of an earlier opening.
    signingUser_ = records::lastUserOrNone(records::departmentLastUserFile);
    List1->clear();
    gc1();
    gc2();
    gc10();
    // A catalogue that cannot be read leaves the list empty; the window still opens.
    warnOnFailure(app(), [this] { fillProductList(); });
    for (Control* control : std::initializer_list<Control*>{Text7, Text8, Text9, Text10, Text11, Command1, Command5,
                                                            Command6, Command7, List1, bg1, jshj, hj})
        control->setEnabled(false);
    app().mainMenu().setPasswordChangeEnabled(false);
    planPath_.clear();
    summaryPickMode_ = false;
    if (!records::trimText(Label8->caption()).empty()) {
        if (const auto path = dialogs::handedPath(app(), handoff_.path.trimmed(), dialogs::planFiles)) {
            planPath_ = *path;
            gc3();
        } else {
            Label8->setCaption("");
        }
    }
    markedRow_ = 0;
}

void jljh::gc1() {
    for (TextBox* box : {Text1, Text2, Text3, Text4, Text5}) box->setText("");
    Label8->setCaption("");
    Label11->setCaption("");
    gc6();
}

void jljh::gc2() {
    setUpGrid(*bg1, planColumns);
    shownRows_ = 0;
    gridShowsPlan_ = false;
}

void jljh::gc3() {
    List1->setEnabled(true);
    bg1->setEnabled(true);
}

void jljh::gc6() {
    for (TextBox* box : {Text7, Text8, Text9, Text10, Text11}) box->setText("");
}

void jljh::gc10() {
    records::skipFailingStep([this] {
        const auto read = dialogs::readDialogHandoff(dialogs::planHandoffFile);
        handoff_ = read;
        Label8->setCaption(planDisplayName(read.path.trimmed()));
    });
}

void jljh::gc11() {
    for (Control* control :
         std::initializer_list<Control*>{Text7, Text8, Text9, Text10, Text11, Command5, Command6, Command7, hj})
        control->setEnabled(true);
}

void jljh::fillProductList() {
    records::RecordFile catalogue(records::productCatalogueFile, records::ProductRecord::length);
    for (std::int64_t n = 1;; ++n) {
        const auto product = catalogue.read<records::ProductRecord>(n);
        if (product.productNo < 1) break;
        List1->addItem(numberedItem(product.productNo, records::modelKey(product)));
    }
}

// ---- the product and the grid ----

void jljh::List1_Click() {
    gc6();
    const long n = itemNumber(List1->item(List1->listIndex()));
    if (n > 0) {
        product_ = records::RecordFile(records::productCatalogueFile, records::ProductRecord::length)
                       .read<records::ProductRecord>(n);
        selectedProductNo_ = static_cast<int>(n);
        Label13->setCaption("名称：" + product_.name.trimmed());
        Text2->setText(product_.series.trimmed());
        Text3->setText(product_.model.trimmed());
        Text4->setText(product_.option1.trimmed());
        Text5->setText(product_.option2.trimmed());
        Text1->setText(records::trimText(Text2->text() + Text3->text() + Text4->text() + Text5->text()));
        Label11->setCaption(Text1->text());
        gc11();
    }
    Text10->setFocus();
    // A plan that is there but cannot be read is said once, never shown as an empty plan.
    OpeningSteps steps(app());
    steps.run([this] { gc5(); });
    steps.run([this] { gc12(); });
    steps.report();
}

void jljh::showLine(int row, const PlanLineRecord& line) {
    // Row and column are chosen cell by cell, so the current cell ends on the last one filled.
    const std::string texts[] = {std::to_string(line.lineNo),     line.modelKey.trimmed(),
                                 line.orderNo.trimmed(),          std::to_string(line.orderQty),
                                 line.orderDate.trimmed(),        line.deliveryDate.trimmed(),
                                 std::to_string(line.stock),      std::to_string(line.wip),
                                 std::to_string(line.plannedQty), line.signature.trimmed()};
    bg1->setRow(row);
    for (int col = 0; col < 10; ++col) {
        bg1->setCol(col);
        bg1->setCellText(texts[col]);
    }
}

void jljh::gc5() {
    const auto plan = openPlan(openPlanPath());
    const auto lines = readPlanLines(plan);
    const int count = static_cast<int>(lines.size());
    lineBuffer_ = readPlanRecord(plan, count + 1);
    markedLineInBuffer_ = false;
    if (count >= 1) {
        for (int row = 1; row <= count; ++row) showLine(row, lines[row - 1]);
        showLine(count + 1, lineBuffer_);
    }
    // Rows of a longer plan shown before (a restored backup may be shorter) are emptied.
    const int filled = count >= 1 ? count + 1 : 0;
    for (int row = filled + 1; row <= shownRows_; ++row)
        for (int col = 0; col < bg1->cols(); ++col) bg1->setTextMatrix(row, col, "");
    shownRows_ = filled;
    nextFreeRow_ = count + 1;
    gridShowsPlan_ = true;
}

void jljh::carryFiguresFrom(const std::vector<PlanLineRecord>& lines) {
    carriedStock_ = 0;
    carriedWip_ = 0;
    const std::string model = records::trimText(Text1->text());
    for (const auto& line : lines) {
        if (line.modelKey.trimmed() != model) continue;
        carriedStock_ = line.stock;
        carriedWip_ = line.wip;
    }
}

void jljh::gc12() {
    const auto plan = openPlan(openPlanPath());
    const auto lines = readPlanLines(plan);
    carryFiguresFrom(lines);
    carriedFromPlan_ = openPlanPath();
    lineBuffer_ = readPlanRecord(plan, static_cast<int>(lines.size()) + 1);
    markedLineInBuffer_ = false;
}

void jljh::gc13() {
    if (selectedProductNo_ < 1) return;
    const auto read = records::RecordFile(records::productCatalogueFile, records::ProductRecord::length)
                          .read<records::ProductRecord>(selectedProductNo_);
    bg1->setTextMatrix(nextFreeRow_, 0, std::to_string(selectedProductNo_));
    bg1->setTextMatrix(nextFreeRow_, 1, records::modelKey(read));
    bg1->setTextMatrix(nextFreeRow_, 6, std::to_string(read.stock));
    bg1->setTextMatrix(nextFreeRow_, 7, std::to_string(read.wip));
}

// ---- entering and writing a line ----

void jljh::Text9_KeyPress(int& key) {
    if (key != 13) return;
    key = 0;
    Command1->setEnabled(true);
    Command1->setFocus();
}

void jljh::showCalendar(int target) {
    calendarTarget_ = target;
    ca1->setVisible(true);
}

void jljh::ca1_DateClick(Day picked) {
    TextBox* box = calendarTarget_ == 1 ? Text11 : Text8;
    box->setText(eightDigitDate(picked));
    box->setSelStart(characterCount(box->text()));
    ca1->setVisible(false);
}

void jljh::ca1_LostFocus() {
    ca1->setVisible(false);
    Text9->setFocus();
}

void jljh::Command1_Click() {
    Command1->setEnabled(false);
    gc4();
}

void jljh::gc4() {
    const std::string model = records::trimText(Label11->caption());
    if (model.empty()) {
        showMessage(app(), MessageKind::Notice, "没有选择产品的型号规格 ！");
        List1->setFocus();
        return;
    }
    // The boxes and the mark stay on a wrong figure, so the planner can correct it.
    platform::TypedInputCheck check(app());
    const std::int32_t orderQty = check.long32(*Text7).value_or(0);
    const std::int32_t plannedQty = check.long32(*Text9).value_or(0);
    // A character the plan file cannot hold would be stored as "?".
    for (Control* box : std::initializer_list<Control*>{Text10, Text11, Text8}) check.storable(*box);
    if (!check.passed()) return;
    if (plannedQty > 0) {
        // The carried figures belong to the picked product: a line of another model (a marked
        // line) keeps its own, and the catalogue is left alone.
        const bool pickedModel = model == records::trimText(Text1->text()) && selectedProductNo_ > 0;
        PlanLineRecord line = lineBuffer_;
        {
            auto plan = openPlan(openPlanPath());
            const auto lines = readPlanLines(plan);
            // Carried as the plan stands now: an assembly workshop may have booked the model's work
            // in process since the product was picked. Figures carried from another plan stay.
            if (pickedModel && carriedFromPlan_ == openPlanPath()) carryFiguresFrom(lines);
            // A line rewritten right after its mark keeps what the editor does not set as the line
            // holds it now: an assembly workshop may have written its work in process since.
            if (markedRow_ > 0 && markedLineInBuffer_) line = readPlanRecord(plan, markedRow_);
            const std::int32_t ownStock = line.stock;
            const std::int32_t ownWip = line.wip;
            line.modelKey = model;
            line.orderNo = Text10->text();
            line.orderDate = Text11->text();
            line.orderQty = orderQty;
            line.deliveryDate = Text8->text();
            line.plannedQty = plannedQty;
            line.stock = pickedModel ? carriedStock_ : ownStock;
            line.wip = pickedModel ? carriedWip_ : ownWip;
            line.receivedTotal = 0;
            line.signature = signature();
            // Appended after the plan's own last line: the grid may not show this plan yet (a new
            // plan started while another was on show), and a line behind a gap would be lost.
            const int target = markedRow_ > 0 ? markedRow_ : static_cast<int>(lines.size()) + 1;
            // The slot that ends the lines may still hold a line whose number was damaged: it is
            // never written over.
            if (platform::refusedAsDamagedSlot(app(), markedRow_ != 0 || records::isFreeSlot(plan, target),
                                               openPlanPath()))
                return;
            writePlanLine(plan, target, line);
            // Closed here so that a failed flush is said, not passed over in the destructor.
            plan.close();
        }
        lineBuffer_ = line;
        markedLineInBuffer_ = false;
        if (pickedModel) {
            records::RecordFile catalogue(records::productCatalogueFile, records::ProductRecord::length);
            auto stored = catalogue.read<records::ProductRecord>(selectedProductNo_);
            stored.stock = carriedStock_;
            stored.wip = carriedWip_;
            catalogue.write(selectedProductNo_, stored);
            catalogue.close();
        }
    }
    markedRow_ = 0;
    clickedRow_ = 0;
    Label12->setVisible(false);
    gc5();
    gc6();
    Text10->setFocus();
}

// ---- marking and summary points ----

void jljh::bg1_Click() {
    const int row = bg1->row();
    clickedRow_ = row;
    if (row < 1 || row >= nextFreeRow_) return;
    markedRow_ = row;
    Label12->setCaption("序号 " + std::to_string(row) + " 有修改标记 ！");
    Label12->setVisible(true);
    gc9();
    if (summaryPickMode_) pickSummaryPoint(row);
}

void jljh::gc9() {
    lineBuffer_ = readPlanRecord(openPlan(openPlanPath()), markedRow_);
    markedLineInBuffer_ = true;
    Label11->setCaption(lineBuffer_.modelKey.trimmed());
    Text10->setText(lineBuffer_.orderNo.trimmed());
    Text7->setText(std::to_string(lineBuffer_.orderQty));
    Text11->setText(lineBuffer_.orderDate.trimmed());
    Text8->setText(lineBuffer_.deliveryDate.trimmed());
    Text9->setText(std::to_string(lineBuffer_.plannedQty));
    // Each box with the caret after its text, ready for a correction.
    for (TextBox* box : {Text10, Text7, Text11, Text8, Text9}) box->setSelStart(characterCount(box->text()));
}

void jljh::Label12_Click() { clearEditMark(); }

void jljh::clearEditMark() {
    Label12->setVisible(false);
    markedRow_ = 0;
}

void jljh::bg1_MouseDown(MouseButton button) {
    if (button == MouseButton::Right) popupMenu(*a);
}

void jljh::dkhj_Click() {
    if (!showMessage(app(), MessageKind::Confirm, "打开此项等于变更生产计划，确实要这样吗 ?")) return;
    // The summary plan is emptied only by a run that passed its checks.
    summaryPickMode_ = true;
    dkhj->setEnabled(false);
}

void jljh::pickSummaryPoint(int row) {
    if (records::trimText(bg1->cell(row, 1)).empty()) {
        summaryClickCount_ = 0;
        jshj->setEnabled(false);
        bg1->setCell(row, 0, "");
        showMessage(app(), MessageKind::Notice, " 无型号的行无效 ！");
        return;
    }
    if (summaryClickCount_ > 1) {
        summaryClickCount_ = 0;
        jshj->setEnabled(false);
    }
    if (summaryClickCount_ == 0) {
        summaryHead_ = row;
        bg1->setCell(row, 0, "头");
        app().beep();
    } else {
        summaryTail_ = row;
        bg1->setCell(row, 0, "     尾");
        jshj->setEnabled(true);
        app().beep();
    }
    ++summaryClickCount_;
}

void jljh::sxxd_Click() {
    summaryPickMode_ = false;
    summaryClickCount_ = 0;
    summaryHead_ = 0;
    summaryTail_ = 0;
    clickedRow_ = 0;
    dkhj->setEnabled(true);
    jshj->setEnabled(false);
}

void jljh::jshj_Click() {
    markedRow_ = 0;
    Label12->setCaption("");
    Label12->setVisible(false);
    jshj->setEnabled(false);
    SummaryRequest request;
    request.planPath = openPlanPath();
    request.planName = records::trimText(Label8->caption());
    request.textPath = summaryTextPath(windowDateKey_);
    request.first = std::min(summaryHead_, summaryTail_);
    request.last = std::max(summaryHead_, summaryTail_);
    request.runDate = records::dateKey(app().now());
    request.signature = signature();
    const std::string refusal = runSummary(request);
    if (!refusal.empty()) {
        // Picking stays on: a new head and tail can be chosen for another try.
        showMessage(app(), MessageKind::Notice, refusal);
        return;
    }
    gc5();
    gc6();
    summaryPickMode_ = false;
    Text10->setFocus();
    dkhj->setEnabled(true);
    showMessage(app(), MessageKind::Notice, "  已完成汇总 ！");
}

// ---- moves, blanking, backup and restore ----

void jljh::gc7(int p, int q) {
    const auto plan = openPlan(openPlanPath());
    exchangeHeld_[0] = readPlanRecord(plan, p);
    exchangeHeld_[1] = readPlanRecord(plan, q);
    lineBuffer_ = exchangeHeld_[1];
    markedLineInBuffer_ = false;
}

void jljh::gc8(int p, int q) {
    auto plan = openPlan(openPlanPath());
    writePlanLine(plan, q, movedLine(exchangeHeld_[0]));
    writePlanLine(plan, p, movedLine(exchangeHeld_[1]));
    plan.close();
    clickedRow_ = 0;
}

void jljh::exchange(int p, int q) {
    gc7(p, q);
    gc8(p, q);
    gc5();
}

void jljh::Command5_Click() {
    // No bound at the end of the plan, as "↓" has none: from the next free row it moves the last
    // line down; from further down it writes two empty lines there, behind zero records. Like "↓",
    // it moves nothing of a plan the grid does not show.
    if (gridShowsPlan_ && clickedRow_ - 1 >= 1) exchange(clickedRow_, clickedRow_ - 1);
    clearEditMark();
}

void jljh::Command7_Click() {
    // No bound at the end of the plan: on the next free row the exchange of two empty positions
    // appends two empty lines, the way a planner opens the blank lines a summary needs. The header
    // row has no position, and a grid laid out anew shows no plan whose rows could be moved.
    const int row = bg1->row();
    if (gridShowsPlan_ && row >= 1) exchange(row, row + 1);
    clearEditMark();
}

void jljh::Command6_Click() {
    const int row = bg1->row();
    if (row >= 1 && row < nextFreeRow_) {
        // The line keeps its own issued total and kind, whichever line was read last.
        auto plan = openPlan(openPlanPath());
        lineBuffer_ = blankedLine(readPlanRecord(plan, row), row);
        markedLineInBuffer_ = false;
        writePlanLine(plan, row, lineBuffer_);
        plan.close();
        clearEditMark();
        gc5();
    }
    clickedRow_ = 0;
}

void jljh::bfjh_Click() {
    if (records::skipFailingStep([this] { records::copyFile(openPlanPath(), records::planBackupFile); }))
        showMessage(app(), MessageKind::Notice, " 已完成备份计划！");
}

void jljh::hyjh_Click() {
    if (!showMessage(app(), MessageKind::Confirm, "真得确认恢复备份吗 ?")) return;
    records::skipFailingStep([this] { records::copyFile(records::planBackupFile, openPlanPath()); });
    // The figures carried before came from the plan as it was: they stay as carried.
    carriedFromPlan_.clear();
    records::skipFailingStep([this] { gc5(); });
    gc6();
    Text10->setFocus();
}

// ---- menus ----

void jljh::jlxjh_Click() {
    records::skipFailingStep([] { records::deleteFile(dialogs::planHandoffFile); });
    gc2();
    gc3();
    Text10->setFocus();
    Label8->setCaption(newPlanName_);
    planPath_.clear();
    // The emptied grid shows no line of the new plan until a product is picked: a mark, a click
    // or a row of the plan shown before must not reach it.
    clearEditMark();
    clickedRow_ = 0;
    nextFreeRow_ = 1;
}

void jljh::dkjht_Click() {
    Text1->setText("");
    dialogs::writeDialogHandoff(dialogs::planHandoffFile, "", dialogs::PlanPickerCallerCode::jljh);
    dialogs::openDialog(*this, "dkjh");
}

void jljh::ggmm_Click() {
    records::saveRecord(records::passwordCallerFile, 1, records::PasswordCallerRecord{1});
    dialogs::openDialog(*this, "AMM");
}

void jljh::xtbz_Click() { app().showHelp(app().dataRoot() / "Corvane帮助.HLP"); }

void jljh::schzwb_Click() {
    records::skipFailingStep([this] {
        dialogs::writeDialogHandoff(dialogs::textHandoffFile, handoff_.path.trimmed(),
                                    dialogs::TextViewerCallerCode::jljh);
    });
    dialogs::openDialog(*this, "dkwj");
}

}  // namespace planning
