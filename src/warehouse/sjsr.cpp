#include "warehouse/sjsr.h"

#include <initializer_list>
#include <optional>

#include "bookings/report_line_booking.h"
#include "dialogs/dialog_handoff.h"
#include "planning/listed_records.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/main_menu.h"
#include "platform/typed_input.h"
#include "records/data_path.h"
#include "records/failure.h"
#include "records/part_record.h"
#include "records/parts_warehouse_daily_report_record.h"
#include "records/plant_units.h"
#include "records/route_step_record.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "records/values.h"
#include "warehouse/parts_report_grid.h"
#include "warehouse/warehouse_report.h"

namespace warehouse {

using namespace platform;
using records::PartRecord;
using records::PartsWarehouseDailyReportRecord;

namespace {

constexpr Colour captionColour = Colour::rgb(192, 0, 0);
constexpr Colour borrowedCaptionColour = Colour::rgb(255, 255, 0);
constexpr Colour entryBoxColour = Colour::rgb(192, 255, 255);

std::string number(std::int64_t value) { return std::to_string(value); }

// Which stock figure a booking moves: an outsourced part's purchased stock (also when it is
// marked blank as well), a blank part's blank stock, any other part's stock.
enum class PartKind { Ordinary, Blank, Outsourced };

PartKind kindOf(const PartRecord& part) {
    if (part.isOutsourced()) return PartKind::Outsourced;
    if (part.isBlankPart()) return PartKind::Blank;
    return PartKind::Ordinary;
}

template <class Part>
auto& stockOf(Part& part, PartKind kind) {
    switch (kind) {
        case PartKind::Outsourced: return part.purchasedStock;
        case PartKind::Blank: return part.blankStock;
        case PartKind::Ordinary: break;
    }
    return part.stock;
}

bool isBorrowed(const PartRecord& part) { return !part.lendingProduct.trimmed().empty(); }

}  // namespace

void sjsr::design() {
    setCaption("零部件库");
    setBackground(Background::WindowBackColour);
    resize(14200, 9600);

    Label11 = &add<Label>("Label11", 120, 60, 3000, 270);
    Label11->setCaption("产品列表");
    List1 = &addListBox("List1", 120, 330, 3800, 2400);
    Label12 = &add<Label>("Label12", 4080, 60, 2400, 270);
    Label12->setCaption("零件名列表");
    List2 = &addListBox("List2", 4080, 330, 2600, 2400);
    Label15 = &add<Label>("Label15", 6900, 330, 7900, 450);
    Label15->setFont(14, true);
    Label15->setForeColour(captionColour);
    Command3 = &add<CommandButton>("Command3", 6900, 1100, 1200, 450);
    Command3->setCaption("盘库");
    Command3->setToolTip("点此键后“库存数”可输入数据 ");
    Command2 = &add<CommandButton>("Command2", 8300, 1100, 2300, 450);
    Command2->setCaption("打开已有的报表 &B");

    // The entry row, each box under its caption, the confirm button at its right end.
    struct Box {
        const char* label;
        const char* caption;
        const char* box;
    };
    const Box boxes[] = {{"Label1", "库存数", "Text8"},    {"Label2", "新入库", "Text6"},
                         {"Label3", "今出库", "Text7"},    {"Label4", "毛坯数", "Text9"},
                         {"Label5", "安排加工", "Text10"}, {"Label6", "在制品数", "Text11"},
                         {"Label7", "已完成数", "Text12"}, {"Label8", "外购库存", "Text13"},
                         {"Label9", "计划外购", "Text14"}, {"Label10", "到贷时间", "Text15"}};
    Label* labels[10]{};
    TextBox* texts[10]{};
    for (int i = 0; i < 10; ++i) {
        const int x = 120 + i * 1240;
        labels[i] = &add<Label>(boxes[i].label, x, 2850, 1150, 270);
        labels[i]->setCaption(boxes[i].caption);
        texts[i] = &add<TextBox>(boxes[i].box, x, 3150, 1150, 330);
    }
    Label1 = labels[0], Label2 = labels[1], Label3 = labels[2], Label4 = labels[3], Label5 = labels[4];
    Label6 = labels[5], Label7 = labels[6], Label8 = labels[7], Label9 = labels[8], Label10 = labels[9];
    Text8 = texts[0], Text6 = texts[1], Text7 = texts[2], Text9 = texts[3], Text10 = texts[4];
    Text11 = texts[5], Text12 = texts[6], Text13 = texts[7], Text14 = texts[8], Text15 = texts[9];
    for (TextBox* box : {Text6, Text7}) box->setBackColour(entryBoxColour);
    for (TextBox* box : {Text8, Text9, Text13, Text10}) box->setEnabled(false);
    Command1 = &add<CommandButton>("Command1", 12560, 3060, 1300, 450);
    Command1->setCaption("确认 &Y");

    Label13 = &add<Label>("Label13", 120, 3700, 3000, 300);
    Label13->setCaption("输入请况列表");
    Label13->setFont(11, true);
    Label14 = &add<Label>("Label14", 6000, 3720, 4000, 300);
    Label14->setCaption("注：* 为盘库后的输入标记");
    bg1 = &add<Grid>("bg1", 120, 4050, 13820, 4950);
    bg1->setFont("宋体", 90);
    ca1 = &add<Calendar>("ca1", 9500, 3550, 3300, 2850);
    ca1->setVisible(false);

    setTabOrder({List1, List2, Text8, Text6, Text7, Text9, Text11, Text12, Text13, Text14, Text15, Command1});
    for (TextBox* box : {Text8, Text6, Text7, Text9, Text11, Text12, Text13, Text14}) enterMovesFocusOn(*box);

    List1->Click = [this] { List1_Click(); };
    List2->Click = [this] { List2_Click(); };
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Text15->Click = [this] { Text15_Click(); };
    ca1->DateClick = [this](Day picked) { ca1_DateClick(picked); };
    ca1->LostFocus = [this] { ca1->setVisible(false); };
}

void sjsr::Form_Load() {
    placeAtFixedPosition(*this);
    ca1->setValue(app().today());
    reportFile_ = records::dateKey(app().today()) + "B.ddb";
    setBackground(Background::WindowBackColour);
    Label15->setCaption("");
    ca1->setVisible(false);
    Command1->setEnabled(false);
    chosenModelKey_.clear();
    partFile_.clear();
    loadedPartNo_ = 0;
    app().mainMenu().setPasswordChangeEnabled(true);

    OpeningSteps steps(app());
    steps.run([this] {
        // While a machining workshop keeps work in process and completed figures, and the
        // outsourcing office the purchase plan, this window only shows them.
        if (records::anyUnitNamed(
                [](const records::PlantUnit& unit) { return unit.kind == records::UnitKind::Machining; }))
            for (TextBox* box : {Text11, Text12}) box->setEnabled(false);
        if (readIfPresent<records::UnitNameRecord>(records::unitNamesFile, records::outsourcingUnitId)
                .enabledAs(records::outsourcingUnitId))
            for (TextBox* box : {Text14, Text15}) box->setEnabled(false);
    });
    gc3();
    // A booking a kill left unfinished is settled before the day's report is shown.
    bookings::settleUnfinishedWrite(app(), bookingJournal(), bookings::Settling::AtOpening);
    steps.run([this] { gc1(); });
    gc4();
    steps.run([this] { gc5(); });
    steps.run([this] { gc6(); });
    steps.report();
}

bool sjsr::Form_QueryUnload(UnloadMode) {
    records::skipFailingStep([this] { gc7(); });
    auto& main = app().mainMenu();
    main.setDepartmentGroupEnabled(true);
    main.setPasswordChangeEnabled(false);
    return false;
}

bookings::BookingJournal sjsr::bookingJournal() {
    return bookings::bookingJournal(
        windowName, {records::unitFile<PartsWarehouseDailyReportRecord>({records::reportFolder}, "????????B.ddb", true),
                     records::unitFile<PartRecord>({records::partFolder}, "*.dat", false)});
}

std::string sjsr::reportPath() const { return warehouse::reportPath(reportFile_); }

bool sjsr::stocktake() const { return Text8->enabled(); }

void sjsr::gc1() {
    List1->clear();
    for (const auto& product :
         planning::readListedRecords<records::ProductRecord>(records::productCatalogueFile, 32767))
        List1->addItem(numberedItem(product.productNo, records::modelKey(product)));
}

void sjsr::gc2() {
    List2->clear();
    // A product without a part file lists nothing; the file is not made here.
    for (const auto& part : planning::readListedRecords<PartRecord>(partFile_, records::maxPartNumber))
        List2->addItem(numberedItem(part.partNo, part.name.trimmed()));
}

void sjsr::gc3() {
    for (TextBox* box : {Text6, Text7, Text8, Text9, Text10, Text11, Text12, Text13, Text14, Text15}) box->setText("");
    Label15->setForeColour(captionColour);
}

void sjsr::gc4() {
    setUpGrid(*bg1, partsReportColumns("              签名"));
    showFirstCell(*bg1);
}

void sjsr::gc5() {
    // The day's report is there from the opening on, empty until the first booking.
    if (records::fileAbsent(reportPath()))
        records::RecordFile(reportPath(), PartsWarehouseDailyReportRecord::length).close();
    // The grid holds maxGridRows - 1 lines; a longer report shows its first ones.
    readReportLines<PartsWarehouseDailyReportRecord>(
        reportPath(), maxGridRows - 1,
        [this](int row, const PartsWarehouseDailyReportRecord& line) { showPartsReportLine(*bg1, row, line); });
}

void sjsr::gc6() { signingUser_.readAtOpening(); }

void sjsr::gc7() {
    const std::string path = reportPath();
    if (!records::fileExists(path)) return;
    // Only a report without a booking goes: one whose first line number is damaged may still hold
    // the day's lines.
    if (records::isBlankRecord(records::readWholeRecordFile(path))) records::deleteFile(path);
}

void sjsr::List1_Click() {
    gc3();
    Command1->setEnabled(false);
    loadedPartNo_ = 0;
    const std::string item = List1->item(List1->listIndex());
    const long productNo = itemNumber(item);
    // An item without a key (a deleted product) offers no parts.
    const std::size_t keyAt = item.find("    ");
    List2->setEnabled(keyAt != std::string::npos && !records::trimText(item.substr(keyAt)).empty());
    // A part file that cannot be read is said, never listed as empty.
    warnOnFailure(app(), [&] {
        if (productNo < 1) return;
        const auto product = readIfPresent<records::ProductRecord>(records::productCatalogueFile, productNo);
        const std::string key = records::modelKey(product);
        if (key.empty()) return;
        const std::string file = records::partFilePath(key);
        chosenModelKey_ = key;
        partFile_ = file;
        gc2();
    });
}

void sjsr::List2_Click() {
    gc3();
    // No booking until every box holds the figures of the part now chosen.
    Command1->setEnabled(false);
    loadedPartNo_ = 0;
    const long chosen = itemNumber(List2->item(List2->listIndex()));
    warnOnFailure(app(), [&] {
        if (chosen < 1 || records::fileAbsent(partFile_)) return;
        PartRecord part = records::RecordFile(partFile_, PartRecord::length).read<PartRecord>(chosen);
        long partNo = chosen;
        const bool borrowed = isBorrowed(part);
        if (borrowed) {
            // A borrowed part's figures belong to the lender's part: shown, not booked here. A
            // lender without a part file shows a blank part; nothing is made for it.
            const std::string lenderKey = part.lendingProduct.trimmed();
            const std::string lenderFile = records::partFilePath(lenderKey);
            partNo = part.lendingPartNo;
            part = records::fileAbsent(lenderFile)
                       ? PartRecord{}
                       : records::RecordFile(lenderFile, PartRecord::length).read<PartRecord>(partNo);
            chosenModelKey_ = lenderKey;
            partFile_ = lenderFile;
            List2->setEnabled(false);
            Label15->setForeColour(borrowedCaptionColour);
            app().beep();
        }
        Label15->setCaption(chosenModelKey_ + " " + part.name.trimmed());
        filled_ = {part.name.trimmed(),          number(part.stock),
                   number(part.blankStock),      number(part.wip),
                   number(part.completedQty),    number(part.purchasedStock),
                   number(part.plannedPurchase), part.arrivalDate.value()};
        Text8->setText(filled_.stock);
        Text9->setText(filled_.blankStock);
        Text10->setText(number(part.scheduledQty));
        Text11->setText(filled_.wip);
        Text12->setText(filled_.completed);
        Text13->setText(filled_.purchasedStock);
        Text14->setText(filled_.plannedPurchase);
        Text15->setText(filled_.arrivalDate);
        if (borrowed) return;
        loadedPartNo_ = static_cast<int>(partNo);
        Command1->setEnabled(true);
    });
}

std::optional<sjsr::Entry> sjsr::readEntry() {
    // Every box is read before anything is written; a box the user left as filled keeps the
    // part's figure as the file holds it by now (another window may have written it since).
    TypedInputCheck check(app());
    auto typed = [&](TextBox& box) -> std::int32_t { return check.long32(box).value_or(0); };
    Entry entry;
    entry.stocktake = stocktake();
    entry.received = typed(*Text6);
    entry.issued = typed(*Text7);
    auto changed = [&](TextBox& box, const std::string& filled) {
        const std::int32_t value = typed(box);
        return box.text() != filled ? std::optional<std::int32_t>(value) : std::nullopt;
    };
    entry.stock = changed(*Text8, filled_.stock);
    entry.blankStock = changed(*Text9, filled_.blankStock);
    entry.wip = changed(*Text11, filled_.wip);
    entry.completed = changed(*Text12, filled_.completed);
    entry.purchasedStock = changed(*Text13, filled_.purchasedStock);
    entry.plannedPurchase = changed(*Text14, filled_.plannedPurchase);
    if (Text15->text() != filled_.arrivalDate) entry.arrivalDate = check.date(*Text15).value_or("");
    if (!check.passed()) return std::nullopt;
    return entry;
}

std::optional<PartRecord> sjsr::applyEntry(const PartRecord& stored, const Entry& entry, const std::string& signature) {
    PartRecord part = stored;
    if (entry.stocktake) {
        // A stocktake overwrites the counted figures; the receipt and issue only go to the report.
        if (entry.stock) part.stock = *entry.stock;
        if (entry.blankStock) part.blankStock = *entry.blankStock;
        if (entry.purchasedStock) part.purchasedStock = *entry.purchasedStock;
    } else {
        const PartKind kind = kindOf(part);
        const std::int64_t moved = std::int64_t{stockOf(part, kind)} + entry.received - entry.issued;
        if (moved < INT32_MIN || moved > INT32_MAX) {
            TypedInputCheck check(app());
            check.outOfRange(*Text6);
            check.passed();
            return std::nullopt;
        }
        stockOf(part, kind) = static_cast<std::int32_t>(moved);
    }
    if (entry.wip) part.wip = *entry.wip;
    if (entry.completed) part.completedQty = *entry.completed;
    if (entry.plannedPurchase) part.plannedPurchase = *entry.plannedPurchase;
    if (entry.arrivalDate) part.arrivalDate = *entry.arrivalDate;
    part.signature = signature;
    return part;
}

PartsWarehouseDailyReportRecord sjsr::reportLineFor(const PartRecord& part, const Entry& entry) const {
    PartsWarehouseDailyReportRecord line;
    line.reportDate = reportFile_.substr(0, 8);
    line.modelKey = records::trimText(chosenModelKey_);
    // The mark stays; a long name loses its end at a character boundary.
    line.partName = (entry.stocktake ? "*" : "") + part.name.trimmed();
    line.receivedToday = entry.received;
    line.issuedToday = entry.issued;
    line.requiredQty = part.requiredQty;
    line.plannedQty = part.plannedQty;
    if (entry.stocktake) {
        line.stock = part.stock;
        line.blankStock = part.blankStock;
        line.purchasedStock = part.purchasedStock;
    } else {
        // Outside a stocktake only the figure of the part's kind is reported.
        PartRecord reported;
        const PartKind kind = kindOf(part);
        stockOf(reported, kind) = stockOf(part, kind);
        line.stock = reported.stock;
        line.blankStock = reported.blankStock;
        line.purchasedStock = reported.purchasedStock;
    }
    line.scheduledQty = part.scheduledQty;
    line.wip = part.wip;
    line.completedQty = part.completedQty;
    line.plannedPurchase = part.plannedPurchase;
    line.arrivalDate = part.arrivalDate.trimmed();
    line.signature = part.signature;
    return line;
}

void sjsr::Command1_Click() {
    if (loadedPartNo_ < 1) return;
    const auto entry = readEntry();
    if (!entry) return;
    // What a kill or a failure left of the last booking is settled before anything is read. Once
    // it settled one, this booking stops, keeping what was typed: one more press books it from the
    // figures as they are now, which the report shows.
    const bookings::BookingJournal journal = bookingJournal();
    switch (bookings::settleUnfinishedWrite(app(), journal, bookings::Settling::AtBooking)) {
        case bookings::Settled::Refused: return;
        case bookings::Settled::Something: warnOnFailure(app(), [this] { showReport(); }); return;
        case bookings::Settled::Nothing: break;
    }
    // A signature needs the user: a last-user file that could not be read at the opening is read
    // again, and its failure refuses the booking.
    const std::string user = signingUser_.forWrite();
    if (records::fileAbsent(partFile_)) {
        showMessage(app(), MessageKind::Warning, recordChangedText);
        return;
    }
    const PartRecord stored = records::RecordFile(partFile_, PartRecord::length).read<PartRecord>(loadedPartNo_);
    if (stored.partNo != loadedPartNo_ || stored.name.trimmed() != filled_.name || isBorrowed(stored)) {
        showMessage(app(), MessageKind::Warning, recordChangedText);
        return;
    }
    const auto part = applyEntry(stored, *entry, records::makeSignature(app().now(), user));
    if (!part) return;
    bookings::bookReportLine<PartsWarehouseDailyReportRecord>(
        app(), journal, {reportPath(), records::partsWarehouseReportMaxLines},
        [&](const PartsWarehouseDailyReportRecord*) {
            return bookings::BookedLine<PartsWarehouseDailyReportRecord>{
                reportLineFor(*part, *entry), {records::recordChange(partFile_, loadedPartNo_, *part)}};
        },
        [this] { showBooked(); });
}

void sjsr::showReport() {
    gc4();
    gc5();
}

void sjsr::showBooked() {
    Command1->setEnabled(false);
    loadedPartNo_ = 0;
    for (TextBox* box : {Text8, Text9, Text13}) box->setEnabled(false);
    gc3();
    gc5();
}

void sjsr::Command2_Click() { dialogs::openDialog(*this, "dkBB"); }

void sjsr::Command3_Click() {
    for (TextBox* box : {Text8, Text9, Text13}) box->setEnabled(true);
}

void sjsr::Text15_Click() {
    ca1->setVisible(true);
    ca1->setFocus();
}

void sjsr::ca1_DateClick(Day picked) {
    // The digits come from the picked date itself, whatever the system's date form.
    Text15->setText(records::dateKey(picked));
    Text15->setSelStart(8);
    ca1->setVisible(false);
}

}  // namespace warehouse
