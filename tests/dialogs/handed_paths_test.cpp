// Every reader of a hand-off file over the paths a picker can give and the paths it cannot: a
// file of the picker's kind in the current directory or directly in the picker's folder is opened;
// anything else is refused with the Warning naming it, and nothing is opened or written.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "dialogs/dialog_handoff_record.h"
#include "dialogs/handed_path.h"
#include "dialogs/kwj.h"
#include "dialogs/report_path_record.h"
#include "planning/jljh.h"
#include "planning/zdgz.h"
#include "records/assembly_daily_report_record.h"
#include "records/data_path.h"
#include "records/finished_goods_daily_report_record.h"
#include "records/parts_warehouse_daily_report_record.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "records/values.h"
#include "records/workshop_daily_report_record.h"
#include "support/test_support.h"
#include "warehouse/cprk.h"
#include "warehouse/warehouse_report_viewer.h"
#include "workshops/daily_report_viewer.h"

namespace handedpathstest {
namespace {

namespace fs = std::filesystem;

// One reader: where its hand-off lies, the picker's folder, the extension its pattern takes, a
// file it can show, and whether it shows that file now.
struct Reader {
    const char* window;
    const char* folder;
    const char* extension;
    std::function<void(const std::string& path)> handOver;
    std::function<void(const std::string& definedPath)> writeShown;
    std::function<bool(platform::Window& window)> shows;
};

template <class R>
void writeRecord(const std::string& definedPath, R record) {
    records::saveRecord(definedPath, 1, record);
}

class HandedPathsTest : public ::testing::Test {
protected:
    HandedPathsTest()
        : data(false),
          app(platform::makeHeadlessServices(handles, records::makeLocalTime(2026, 3, 5, 9, 5, 33)), data.root()) {
        app::setUpProgram(app);
        app::startProgram(app);
    }

    testsupport::TempDataFolder data;
    platform::HeadlessServices handles;
    platform::Application app;

    std::vector<Reader> readers() {
        auto plan = [](const std::string& path) {
            records::PlanLineRecord line;
            line.lineNo = 1;
            line.modelKey = "A100";
            line.plannedQty = 5;
            writeRecord(path, line);
        };
        auto planHandOver = [](std::int16_t code) {
            return
                [code](const std::string& path) { dialogs::writeDialogHandoff(dialogs::planHandoffFile, path, code); };
        };
        auto warehouseReport = [](const std::string& path) {
            dialogs::writeReportPath(dialogs::warehouseReportPathFile, path);
        };
        auto unitReport = [](const std::string& path) { dialogs::writeReportPath(dialogs::unitReportPathFile, path); };
        auto gridShows = [](int col) {
            return [col](platform::Window& w) {
                return static_cast<warehouse::WarehouseReportViewer&>(w).bg1->cell(1, col) == "A100";
            };
        };
        auto linesShown = [](platform::Window& w) {
            return w.loaded() && static_cast<workshops::DailyReportViewer&>(w).linesShown() > 0;
        };
        return {
            {"jljh", records::planFolder, ".ddj", planHandOver(1), plan,
             [](platform::Window& w) { return !static_cast<planning::jljh&>(w).planPath().empty(); }},
            {"zdgz", records::planFolder, ".ddj", planHandOver(2), plan,
             [](platform::Window& w) { return static_cast<planning::zdgz&>(w).bg1->cell(1, 1) == "A100"; }},
            {"cprk", records::planFolder, ".ddj", planHandOver(3), plan,
             [](platform::Window& w) { return static_cast<warehouse::cprk&>(w).bg1->cell(1, 1) == "A100"; }},
            {"kwj", records::textFolder, ".txt",
             [](const std::string& path) { dialogs::writeDialogHandoff(dialogs::textHandoffFile, path, 3); },
             [](const std::string& path) {
                 testsupport::writeFileBytes(path, {'A', '1', '0', '0'});
             },
             [](platform::Window& w) { return static_cast<dialogs::kwj&>(w).Text1->text() == "A100"; }},
            {"sjsra", records::reportFolder, ".ddb", warehouseReport,
             [](const std::string& path) {
                 records::PartsWarehouseDailyReportRecord line;
                 line.lineNo = 1;
                 line.modelKey = "A100";
                 writeRecord(path, line);
             },
             gridShows(1)},
            {"cpbb", records::reportFolder, ".CPB", warehouseReport,
             [](const std::string& path) {
                 records::FinishedGoodsDailyReportRecord line;
                 line.lineNo = 1;
                 line.modelKey = "A100";
                 writeRecord(path, line);
             },
             gridShows(1)},
            {"kcjb", records::reportFolder, ".CjB", unitReport,
             [](const std::string& path) {
                 records::WorkshopDailyReportRecord line;
                 line.lineNo = 1;
                 line.modelKey = "A100";
                 line.unitId = 2;
                 writeRecord(path, line);
             },
             linesShown},
            {"kcpb", records::reportFolder, ".ZPB", unitReport,
             [](const std::string& path) {
                 records::AssemblyDailyReportRecord line;
                 line.lineNo = 1;
                 line.modelKey = "A100";
                 line.unitId = 2;
                 writeRecord(path, line);
             },
             linesShown},
        };
    }
};

TEST_F(HandedPathsTest, EveryReaderOpensWhatThePickerCanGiveAndRefusesTheRest) {
    // The unit viewers show reports of the current unit only; every report here is unit 2's.
    records::CurrentUnitRecord unit;
    unit.unitId = 2;
    unit.unitName = "一车间";
    records::saveRecord(records::currentUnitFile, 1, unit);
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.window);
        const std::string name = std::string(reader.window) + reader.extension;
        const std::string inFolder = records::joinDataPath(reader.folder, name);
        const std::string elsewhere = records::joinDataPath("MOLVA\\XTWJ", name);
        // Every place a path may name holds a file the reader would show.
        for (const std::string& place :
             std::vector<std::string>{name, inFolder, elsewhere, records::joinDataPath("MOLVA", name)})
            reader.writeShown(place);
        const auto secret = testsupport::readFileBytes(elsewhere);
        const std::string linked = "link-" + name;
        fs::create_symlink(testsupport::literalPath(elsewhere), testsupport::literalPath(linked));
        fs::create_symlink(testsupport::literalPath(elsewhere),
                           testsupport::literalPath(records::joinDataPath(reader.folder, linked)));
        // Files the reader would show, but not of its picker's kind, and of it in another letter case.
        const std::string otherKind = std::string(reader.window) + ".ini";
        const std::string victim = std::string("victim") + (reader.extension == std::string(".txt") ? ".ddj" : ".txt");
        std::string otherCase = reader.window;
        for (char c : std::string(reader.extension))
            otherCase += std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                                     : static_cast<char>(std::toupper(c));
        for (const std::string& place : {otherKind, victim, records::joinDataPath(reader.folder, otherKind),
                                         records::joinDataPath(reader.folder, otherCase)})
            reader.writeShown(place);
        const auto victimBytes = testsupport::readFileBytes(victim);
        const std::string absolute = (data.root() / name).string();
        ASSERT_LE(absolute.size(), 60u) << "the absolute path must fit the path field";

        const struct {
            std::string path;
            bool opened;
        } cases[] = {
            {name, true},                                                  // the current directory
            {inFolder, true},                                              // the picker's folder
            {records::joinDataPath("molva", inFolder.substr(6)), true},    // letter case aside
            {elsewhere, false},                                            // another folder of MOLVA
            {records::joinDataPath(reader.folder, "..\\" + name), false},  // up out of the folder
            {"..\\" + name, false},
            {absolute, false},
            {linked, false},  // links, wherever they lie
            {records::joinDataPath(reader.folder, linked), false},
            {"", false},
            {otherKind, false},  // a file of another kind, wherever it lies
            {victim, false},
            {records::joinDataPath(reader.folder, otherKind), false},
            {records::joinDataPath(reader.folder, otherCase), true},  // the pattern's letter case aside
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path);
            reader.handOver(c.path);
            platform::Window& viewer = *app.window(reader.window);
            const std::size_t before = handles.messages->shown().size();
            app.runGuarded([&] { viewer.show(); });
            EXPECT_EQ(reader.shows(viewer), c.opened);
            std::vector<std::string> warnings;
            for (std::size_t i = before; i < handles.messages->shown().size(); ++i)
                if (handles.messages->shown()[i].kind == platform::MessageKind::Warning)
                    warnings.push_back(handles.messages->shown()[i].text);
            if (c.opened || c.path.empty()) EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings[0]);
            else EXPECT_EQ(warnings, std::vector<std::string>{" 文件路径不对，没有打开：" + c.path + " ！"});
            if (viewer.loaded()) {
                viewer.setEnabled(true);
                app.closeWindow(viewer);
            }
        }
        EXPECT_EQ(testsupport::readFileBytes(elsewhere), secret);
        EXPECT_EQ(testsupport::readFileBytes(victim), victimBytes);
    }
}

}  // namespace
}  // namespace handedpathstest
