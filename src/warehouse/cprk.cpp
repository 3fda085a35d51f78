/*
 * Shows a plan file in a grid and books issues, receipts and stocktakes on the total line of the
 * model clicked, together with a line in the day's report. gc6 loads the plan named in the handoff
 * file, and a click on a row then fixes the model, its total line and the figures shown.
 * Command1_Click checks that state against the file as it stands at that moment before it hands
 * both changes over as one booking. gc4 drops the target line, so after it nothing can be booked
 * until a row is clicked again.
 */
#include "warehouse/cprk.h"

#include <initializer_list>
#include <vector>

#include "bookings/report_line_booking.h"
#include "dialogs/dialog_callers.h"
#include "dialogs/handed_path.h"
#include "planning/listed_records.h"
#include "planning/plan_file.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/main_menu.h"
#include "platform/typed_input.h"
#include "records/data_path.h"
#include "records/failure.h"
#include "records/finished_goods_daily_report_record.h"
#include "records/plan_line_record.h"
#include "records/plant_units.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "records/values.h"
#include "warehouse/warehouse_report.h"

namespace warehouse {

using namespace platform;
using records::FinishedGoodsDailyReportRecord;
using records::PlanLineRecord;

namespace {

std::string number(std::int64_t value) { return std::to_string(value); }

// Sums are formed in 64 bits and tested here before they are narrowed to the 32-bit fields of the
// records.
bool fitsLong(std::int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

}  // namespace

void cprk::design() {
    setCaption("产品入库");
    setBackground(Background::WindowBackColour);
    resize(12300, 8100);

    Label7 = &add<Label>("Label7", 120, 150, 1300, 300);
    Label7->setCaption("计划文件名：");
    Label8 = &add<Label>("Label8", 1420, 150, 2700, 300);
    Command3 = &add<CommandButton>("Command3", 4300, 60, 1600, 450);
    Command3->setCaption("打开计划 &L");
    Command4 = &add<CommandButton>("Command4", 6100, 60, 2300, 450);
    Command4->setCaption("打开已有的报表 &B");
    Label2 = &add<Label>("Label2", 120, 620, 3000, 300);
    Label2->setCaption("库存情况列表");
    Label2->setFont(11, true);
    bg1 = &add<Grid>("bg1", 120, 950, 11940, 5000);
    bg1->setFont("宋体", 90);
    Label6 = &add<Label>("Label6", 120, 6080, 9000, 330);
    Label6->setFont(11, true);

    // The entry row: 盘库 left of the boxes, 写入 right of them, each box under its caption.
    Command2 = &add<CommandButton>("Command2", 120, 6800, 1200, 450);
    Command2->setCaption("盘库");
    struct Box {
        const char* label;
        const char* caption;
        const char* box;
    };
    const Box boxes[] = {{"Label4", "现库存数", "Text3"},
                         {"Label1", "今日出库", "Text1"},
                         {"Label3", "今日入库", "Text2"},
                         {"Label5", "今日在制品", "Text4"}};
    Label* labels[4]{};
    TextBox* texts[4]{};
    for (int i = 0; i < 4; ++i) {
        // The boxes start at 1500, 2900, 4300 and 5700. Each is 1300 wide, so the last ends at
        // 7000, just short of Command1 at 7200.
        const int x = 1500 + i * 1400;
        labels[i] = &add<Label>(boxes[i].label, x, 6560, 1300, 270);
        labels[i]->setCaption(boxes[i].caption);
        texts[i] = &add<TextBox>(boxes[i].box, x, 6860, 1300, 330);
    }
    // These assignments must follow the order of the boxes table. The numbers in the names do not
    // match the positions: Label1 and Text1 stand second in the row.
    Label4 = labels[0], Label1 = labels[1], Label3 = labels[2], Label5 = labels[3];
    Text3 = texts[0], Text1 = texts[1], Text2 = texts[2], Text4 = texts[3];
    Text3->setEnabled(false);
    Command1 = &add<CommandButton>("Command1", 7200, 6800, 1300, 450);
    Command1->setCaption("写入 &R");
    // Working fields, never shown.
    TextBox** hidden[] = {&Text5, &Text6, &Text7, &Text8};
    for (int i = 0; i < 4; ++i) {
        *hidden[i] = &add<TextBox>("Text" + std::to_string(5 + i), 9000 + i * 600, 6860, 500, 330);
        (*hidden[i])->setVisible(false);
    }

    setTabOrder({Text3, Text1, Text2, Text4, Command1});
    for (TextBox* box : {Text3, Text1, Text2, Text4}) enterMovesFocusOn(*box);
    bg1->Click = [this] { bg1_Click(); };
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Command4->Click = [this] { Command4_Click(); };
}

void cprk::Form_Load() {
    placeAtFixedPosition(*this);
    setBackground(Background::WindowBackColour);
    OpeningSteps steps(app());
    steps.run([this] {
        // While an assembly workshop records work in process, this window leaves it to them.
        const bool assemblyNamed =
            records::anyUnitNamed([](const records::PlantUnit& unit) { return unit.assembles(); });
        Text4->setVisible(!assemblyNamed);
        if (assemblyNamed) Label5->setCaption("");
    });
    steps.report();
    // Settling comes before gc6 reads the plan, so the grid opens with the figures as they are
    // once an interrupted booking has been dealt with.
    bookings::settleUnfinishedWrite(app(), bookingJournal(), bookings::Settling::AtOpening);
    gc6();
}

bool cprk::Form_QueryUnload(UnloadMode) {
    auto& main = app().mainMenu();
    main.setDepartmentGroupEnabled(true);
    // Turns off the password change that gc6 turned on.
    main.setPasswordChangeEnabled(false);
    return false;
}

// The first pattern has to keep matching the report name that Command1_Click builds, which is the
// day key followed by B.CPB. A change to one needs the same change to the other.
bookings::BookingJournal cprk::bookingJournal() {
    // A plan is picked in its folder or in the current directory.
    return bookings::bookingJournal(
        windowName, {records::unitFile<FinishedGoodsDailyReportRecord>({records::reportFolder}, "????????B.CPB", true),
                     records::unitFile<PlanLineRecord>({records::planFolder, ""}, "*.ddj", false)});
}

void cprk::gc6() {
    app().mainMenu().setPasswordChangeEnabled(true);
    // A file that cannot be read is said, once, and never taken as empty: the user name is read
    // again at the booking, which it signs.
    OpeningSteps steps(app());
    steps.run([this] { signingUser_.readAtOpening(); });
    // The columns are set up before anything is loaded, because gc3 only fills cells.
    gc1();
    steps.run([this] { gc2(); });
    // The caption set by gc2 doubles as the sign that a plan is loaded. A path that handedPath
    // does not accept empties it, and the test below then clears planPath_ and disables the grid.
    if (!records::trimText(Label8->caption()).empty() &&
        !dialogs::handedPath(app(), records::trimText(Text7->text()), dialogs::planFiles))
        Label8->setCaption("");
    if (!records::trimText(Label8->caption()).empty()) {
        // This has to be set before gc3, which returns at once on an empty path.
        planPath_ = records::trimText(Text7->text());
        steps.run([this] { gc3(); });
        bg1->setEnabled(true);
    } else {
        planPath_.clear();
        bg1->setEnabled(false);
    }
    gc4();
    steps.report();
}

void cprk::gc1() {
    // The column order is shared with the cells array in gc3, and bg1_Click reads the model from
    // column 1. Moving a column means changing all three places.
    setUpGrid(*bg1, {{860, "  序号"},
                     {2200, "        型号规格"},
                     {1000, "  定单号"},
                     {1000, " 交货时间"},
                     {1000, " 现库存数"},
                     {1000, " 在制品数"},
                     {1250, "  计划生产"},
                     {3000, "              签名"}});
    showFirstCell(*bg1);
}

void cprk::gc2() {
    // A missing record names no plan; reading does not make the file.
    handoff_ = records::fileAbsent(dialogs::planHandoffFile) ? dialogs::DialogHandoffRecord{}
                                                             : dialogs::readDialogHandoff(dialogs::planHandoffFile);
    // The hidden Text7 carries the path itself for gc6, while Label8 shows only a display name
    // made from it.
    Text7->setText(handoff_.path.value());
    Label8->setCaption(planning::planDisplayName(handoff_.path.trimmed()));
}

void cprk::gc3() {
    if (planPath_.empty()) return;
    // The header occupies one grid row, hence the limit of one less. The record at index 0 goes to
    // row 1.
    const auto lines = planning::readListedRecords<PlanLineRecord>(planPath_, maxGridRows - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PlanLineRecord& line = lines[i];
        const std::string cells[] = {number(line.lineNo),         line.modelKey.trimmed(), line.orderNo.trimmed(),
                                     line.deliveryDate.trimmed(), number(line.stock),      number(line.wip),
                                     number(line.plannedQty),     line.signature.trimmed()};
        for (int col = 0; col < 8; ++col) bg1->setTextMatrix(static_cast<int>(i + 1), col, cells[col]);
    }
}

// Clears the entry boxes and the target. With targetLine_ at 0, Command1_Click returns before it
// reads anything. Whether Text3 is enabled and which model is picked are left alone, and
// showBooked resets those itself.
void cprk::gc4() {
    for (TextBox* box : {Text1, Text2, Text3, Text4}) box->setText("");
    for (TextBox* box : {Text1, Text2, Text4}) box->setEnabled(false);
    Command1->setEnabled(false);
    targetLine_ = 0;
}

// Returns the 1-based record number of the model's last total line, or 0 if there is none. The
// model is taken from the line just above the total, so the search starts at the second record. If
// records 1 and 2 are model A, 3 a total, 4 model B, 5 a total, 6 model A and 7 a total, then A
// gives 7 and B gives 5.
int cprk::lastTargetOf(const std::string& model) const {
    if (planPath_.empty() || records::fileAbsent(planPath_)) return 0;
    const auto lines = planning::readListedRecords<PlanLineRecord>(planPath_, planning::maxPlanLines);
    int target = 0;
    for (std::size_t k = 1; k < lines.size(); ++k)
        if (lines[k].isTotalLine() && lines[k - 1].modelKey.trimmed() == model) target = static_cast<int>(k + 1);
    return target;
}

void cprk::bg1_Click() {
    // The header row names no model.
    const std::string model = bg1->row() < 1 ? std::string() : records::trimText(bg1->cell(bg1->row(), 1));
    Text6->setText(model);
    if (model.empty()) {
        gc4();
        return;
    }
    // Receipts and issues typed for another model are not booked on this one.
    if (model != pickedModel_)
        for (TextBox* box : {Text1, Text2}) box->setText("");
    pickedModel_ = model;
    Label6->setCaption("产品型号：" + model);
    const int target = lastTargetOf(model);
    if (target == 0) {
        // Nothing to book on: no figures, no booking.
        gc4();
        return;
    }
    const PlanLineRecord total = records::RecordFile(planPath_, PlanLineRecord::length).read<PlanLineRecord>(target);
    // With several groups, the boxes show, and a booking goes to, the last of their total lines.
    targetLine_ = target;
    // The texts as shown are kept so that Command1_Click can tell a figure the user changed from
    // one merely displayed. An unchanged figure must not overwrite what another booking has stored
    // since the click.
    shownStock_ = number(total.stock);
    shownWip_ = number(total.wip);
    Text3->setText(shownStock_);
    Text4->setText(shownWip_);
    for (TextBox* box : {Text1, Text2, Text4}) box->setEnabled(true);
    Command1->setEnabled(true);
}

void cprk::Command1_Click() {
    if (targetLine_ < 1 || pickedModel_.empty()) return;
    const bool taking = stocktake();
    // Every box is read before anything is written.
    TypedInputCheck check(app());
    // A box that fails counts as 0 just so that the remaining boxes can still be read; the test of
    // passed() below ends the booking before that 0 is used.
    auto typed = [&](TextBox& box) -> std::int32_t { return check.long32(box).value_or(0); };
    const std::int32_t issued = typed(*Text1);
    const std::int32_t received = typed(*Text2);
    const std::int32_t stockTyped = typed(*Text3);
    const std::int32_t wipTyped = typed(*Text4);
    if (!check.passed()) return;
    // What a kill or a failure left of the last booking is settled before the plan is read. Once
    // it settled one, this booking stops, keeping what was typed: one more press books it from the
    // figures as they are now, which the plan shows.
    const bookings::BookingJournal journal = bookingJournal();
    switch (bookings::settleUnfinishedWrite(app(), journal, bookings::Settling::AtBooking)) {
        case bookings::Settled::Refused: return;
        case bookings::Settled::Something: warnOnFailure(app(), [this] { showPlan(); }); return;
        case bookings::Settled::Nothing: break;
    }
    const std::string user = signingUser_.forWrite();

    // The plan may have changed since the click. If a line added above moved the model's last
    // total from record 7 to 8, writing to 7 would overwrite a different line.
    if (lastTargetOf(pickedModel_) != targetLine_) {
        showMessage(app(), MessageKind::Warning, recordChangedText);
        return;
    }
    // The line as it stands now: an assembly workshop or another booking may have written it.
    const PlanLineRecord stored =
        records::RecordFile(planPath_, PlanLineRecord::length).read<PlanLineRecord>(targetLine_);
    // Starting from the stored record keeps the fields this booking does not touch, such as the
    // planned quantity, as they are in the file now.
    PlanLineRecord line = stored;
    if (taking) {
        // A stocktake sets the stock to the typed count, if it was changed, and restarts both
        // running totals at zero. Issues and receipts typed alongside it leave the plan line's
        // stock alone but still go into the report line.
        if (Text3->text() != shownStock_) line.stock = stockTyped;
        line.issuedTotal = 0;
        line.receivedTotal = 0;
    } else {
        // An ordinary booking works from the stored figures, not from the stock box. A stored
        // stock of 100 with 30 issued and 50 received becomes 120, and the two totals grow by 30
        // and 50.
        const std::int64_t stock = std::int64_t{stored.stock} - issued + received;
        const std::int64_t issuedTotal = std::int64_t{stored.issuedTotal} + issued;
        const std::int64_t receivedTotal = std::int64_t{stored.receivedTotal} + received;
        if (!fitsLong(issuedTotal)) check.outOfRange(*Text1);
        if (!fitsLong(receivedTotal) || !fitsLong(stock)) check.outOfRange(*Text2);
        if (!check.passed()) return;
        line.stock = static_cast<std::int32_t>(stock);
        line.issuedTotal = static_cast<std::int32_t>(issuedTotal);
        line.receivedTotal = static_cast<std::int32_t>(receivedTotal);
    }
    // Applies to both kinds of booking. While Text4 is hidden for an assembly workshop its text
    // stays as bg1_Click set it, so the workshop's stored figure is kept.
    if (Text4->text() != shownWip_) line.wip = wipTyped;
    const std::string signature = records::makeSignature(app().now(), user);
    line.signature = signature;

    // The booking's own day names the report and dates its line.
    const std::string day = records::dateKey(app().now());
    FinishedGoodsDailyReportRecord reportLine;
    reportLine.reportDate = day;
    // The asterisk marks a stocktake in the report: model X1 is entered as *X1.
    reportLine.modelKey = (taking ? "*" : "") + pickedModel_;
    // Stock and work in process come from the plan line as it will stand after the booking, so the
    // report and the plan agree even where the box showed an older figure.
    reportLine.stock = line.stock;
    reportLine.receivedToday = received;
    reportLine.issuedToday = issued;
    reportLine.wip = line.wip;
    reportLine.signature = signature;
    // The plan change travels with the report line under the same journal that
    // settleUnfinishedWrite was given above, so the two belong to one booking. Writing the plan
    // line separately would take it out of that arrangement.
    bookings::bookReportLine<FinishedGoodsDailyReportRecord>(
        app(), journal, {reportPath(day + "B.CPB"), records::finishedGoodsReportMaxLines},
        [&](const FinishedGoodsDailyReportRecord*) {
            return bookings::BookedLine<FinishedGoodsDailyReportRecord>{
                reportLine, {records::recordChange(planPath_, targetLine_, line)}};
        },
        [this] { showBooked(); });
}

// Closing the stock box means the next stocktake needs 盘库 pressed again. With pickedModel_ empty,
// the next click counts as a new model even on the same row.
void cprk::showBooked() {
    Text3->setEnabled(false);
    gc4();
    pickedModel_.clear();
    showPlan();
}

// Reloads the grid without touching the entry boxes or the target line. That lets Command1_Click
// call it after settling an earlier booking and still keep what the user typed.
void cprk::showPlan() {
    gc1();
    gc3();
}

// The stock box then stays open while other rows are clicked, since neither bg1_Click nor gc4
// disables it; showBooked does.
void cprk::Command2_Click() { Text3->setEnabled(true); }

void cprk::Command3_Click() {
    // The current path and this window's caller code are written before the dialog is opened, as
    // the handoff file is how they are passed on.
    records::unguarded([this] {
        dialogs::writeDialogHandoff(dialogs::planHandoffFile, handoff_.path.value(),
                                    dialogs::PlanPickerCallerCode::cprk);
    });
    dialogs::openDialog(*this, "dkjh");
}

void cprk::Command4_Click() { dialogs::openDialog(*this, "dkBB1"); }

}  // namespace warehouse
