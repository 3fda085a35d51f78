#include "warehouse/warehouse_report_viewer.h"

#include <filesystem>

#include "dialogs/dialog_handoff.h"
#include "dialogs/handed_path.h"
#include "dialogs/report_path_record.h"
#include "dialogs/window_frame.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/main_menu.h"
#include "records/data_path.h"
#include "records/failure.h"
#include "records/finished_goods_daily_report_record.h"
#include "records/parts_warehouse_daily_report_record.h"
#include "warehouse/parts_report_grid.h"
#include "warehouse/warehouse_report.h"

namespace warehouse {

using namespace platform;

namespace {

constexpr const char* partsTitle = "零部件库出入请况列表";
constexpr const char* finishedGoodsTitle = "成品库出入请况列表";

const WarehouseReportViewer::Kind partsKind{
    "sjsra", 11745, 6405, "Label13", 120, partsTitle, false, "sjsr", dialogs::partsReportFiles};
const WarehouseReportViewer::Kind finishedGoodsKind{
    "cpbb", 10605, 6675, "Label1", 105, finishedGoodsTitle, true, "cprk", dialogs::finishedGoodsReportFiles};

// A report date as stored, all eight characters; never-written bytes read as blanks.
std::string storedDate(const std::string& value) {
    std::string date = value;
    if (date.size() < 8) date.resize(8, ' ');
    return date;
}

// The folder part of a defined path ("" when it names a file of the current folder).
std::string folderOf(const std::string& path) {
    const std::size_t at = path.find_last_of('\\');
    return at == std::string::npos ? std::string() : path.substr(0, at);
}

}  // namespace

WarehouseReportViewer::WarehouseReportViewer(Application& app, const Kind& kind)
    : Window(app, kind.name), kind_(kind) {}

void WarehouseReportViewer::design() {
    setCaption("报表查看");
    setBackground(Background::WindowBackColour);
    dialogs::setInnerArea(*this, kind_.clientWidth, kind_.clientHeight);
    title = &add<Label>(kind_.titleLabel, 120, 60, 6000, 360);
    title->setCaption(kind_.initialTitle);
    title->setFont("宋体", kind_.titleTenths, true);
    title->setForeColour(Colour::rgb(255, 255, 0));
    if (kind_.stocktakeNote) {
        Label14 = &add<Label>("Label14", 6300, 90, 4000, 300);
        Label14->setCaption("注：* 为盘库后的输入标记");
        Label14->setForeColour(Colour::rgb(192, 64, 0));
    }
    bg1 = &add<Grid>("bg1", 120, 480, kind_.clientWidth - 240, kind_.clientHeight - 600);
    bg1->setFont("宋体", 90);
}

void WarehouseReportViewer::Form_Load() {
    placeAtFixedPosition(*this);
    setBackground(Background::WindowBackColour);
    app().mainMenu().setPasswordChangeEnabled(false);
    // A hand-off or a report that is there but cannot be read is said, never taken as none.
    std::string path;
    const bool handed = warnOnFailure(app(), [&] {
        path = readIfPresent<dialogs::ReportPathRecord>(dialogs::warehouseReportPathFile, 1).path.trimmed();
    });
    layOutGrid();
    if (!handed || path.empty()) return;
    if (!dialogs::handedPath(app(), path, kind_.handed)) return;
    warnOnFailure(app(), [&] {
        if (records::filePresent(path)) {
            showReport(path);
            return;
        }
        // Read only: a report that is not there shows as an empty one and is not made. A path
        // into a folder that does not exist opens nothing.
        const std::string folder = folderOf(path);
        if (folder.empty() || std::filesystem::is_directory(records::resolveDataPath(folder)))
            title->setCaption(emptyTitle());
    });
}

bool WarehouseReportViewer::Form_QueryUnload(UnloadMode) {
    dialogs::enableWindow(app(), kind_.warehouse);
    app().mainMenu().setPasswordChangeEnabled(true);
    return false;
}

sjsra::sjsra(Application& app) : WarehouseReportViewer(app, partsKind) {}

void sjsra::design() {
    WarehouseReportViewer::design();
    Label13 = title;
}

void sjsra::layOutGrid() {
    setUpGrid(*bg1, partsReportColumns("           报表人"));
    showFirstCell(*bg1);
}

std::string sjsra::emptyTitle() const { return std::string(8, ' ') + " # " + partsTitle; }

void sjsra::showReport(const std::string& path) {
    using records::PartsWarehouseDailyReportRecord;
    // The title is taken from the first record, whatever it holds.
    title->setCaption(storedDate(readIfPresent<PartsWarehouseDailyReportRecord>(path, 1).reportDate.value()) + " # " +
                      partsTitle);
    readReportLines<PartsWarehouseDailyReportRecord>(
        path, maxGridRows - 1, [this](int row, const PartsWarehouseDailyReportRecord& line) {
            showPartsReportLine(*bg1, row, line, TextCells::TrailingBlanksDropped);
        });
}

cpbb::cpbb(Application& app) : WarehouseReportViewer(app, finishedGoodsKind) {}

void cpbb::design() {
    WarehouseReportViewer::design();
    Label1 = title;
}

void cpbb::layOutGrid() {
    setUpGrid(*bg1, {{860, "  序号"},
                     {2200, "        型号规格"},
                     {1000, " 现库存数"},
                     {1000, " 今日入库"},
                     {1000, " 今日出库"},
                     {1000, " 在制品数"},
                     {3000, "              签名"},
                     {-1, ""}});
    showFirstCell(*bg1);
}

std::string cpbb::emptyTitle() const { return finishedGoodsTitle; }

void cpbb::showReport(const std::string& path) {
    using records::FinishedGoodsDailyReportRecord;
    auto number = [](std::int64_t value) { return std::to_string(value); };
    // Each booking carries its own day: the title ends with the date of the last line shown.
    readReportLines<FinishedGoodsDailyReportRecord>(
        path, records::finishedGoodsReportMaxLines, [&](int row, const FinishedGoodsDailyReportRecord& line) {
            title->setCaption(storedDate(line.reportDate.value()) + " # " + finishedGoodsTitle);
            // A text shows its leading blanks as stored.
            const std::string cells[] = {number(line.lineNo),
                                         records::trimRight(line.modelKey.value()),
                                         number(line.stock),
                                         number(line.receivedToday),
                                         number(line.issuedToday),
                                         number(line.wip),
                                         records::trimRight(line.signature.value())};
            for (int col = 0; col < 7; ++col) bg1->setTextMatrix(row, col, cells[col]);
        });
}

}  // namespace warehouse
