// The program over the damaged and legacy files of tests/data: a data folder from the plant's
// Windows PCs opens as it is, names that are not GBK show as replacement characters, and the
// catalogue and the part list show cut records and numbers at their limits without a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "masterdata/dp2.h"
#include "platform/application.h"
#include "records/part_record.h"
#include "records/product_record.h"
#include "records/shell_records.h"
#include "records/values.h"
#include "support/test_support.h"

using testsupport::corpusBytes;
using testsupport::writeFileBytes;

namespace {

// A started program over a data folder laid out before it starts.
class CorpusProgramTest : public ::testing::Test {
protected:
    CorpusProgramTest() : data(false) {}

    void start() {
        app.emplace(platform::makeHeadlessServices(handles, records::makeLocalTime(2026, 3, 5, 9, 5, 33)), data.root());
        app::setUpProgram(*app);
        app->runGuarded([&] { app::startProgram(*app); });
    }
    std::string menuCaption(const char* entry) { return app->window("DPZ")->findControl(entry)->caption(); }
    masterdata::DP2& partListOf(int listIndex) {
        auto& window = app->window<masterdata::DP2>();
        app->runGuarded([&] { window.show(); });
        EXPECT_TRUE(app->select(*window.List1, listIndex));
        return window;
    }
    // The folder's entries, as spelt on disk.
    static std::vector<std::string> entries(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempDataFolder data;
    platform::HeadlessServices handles;
    std::optional<platform::Application> app;
};

TEST_F(CorpusProgramTest, AFolderFromThePlantsWindowsPcsOpensWithItsOwnSpelling) {
    testsupport::copyCorpusFolder("windows_plant");
    start();
    EXPECT_EQ(menuCaption("cj1"), "一车间");
    EXPECT_EQ(menuCaption("CJ2"), "二车间");
    auto& parts = partListOf(0);
    EXPECT_NE(parts.List1->item(0).find("YB2160-4"), std::string::npos) << parts.List1->item(0);
    EXPECT_EQ(parts.bg1->cell(1, 1), "机座");
    EXPECT_EQ(parts.bg1->cell(2, 1), "端盖");
    EXPECT_TRUE(handles.messages->shown().empty());
    // No second folder or file spelt the defined way beside the plant's own.
    const auto cpwj = entries(data.root() / "MOLVA/XTWJ/CPWJ");
    const auto xtwj = entries(data.root() / "MOLVA/XTWJ");
    for (const auto& [names, spellings] : {std::pair{cpwj, std::vector<std::string>{"cjmc.dat", "CJMC.DAT"}},
                                           std::pair{cpwj, std::vector<std::string>{"CPWJ1.dat", "cpwj1.DAT"}},
                                           std::pair{xtwj, std::vector<std::string>{"ljk", "LJK"}}}) {
        const auto spelt = [&](const std::string& n) { return n == spellings[0] || n == spellings[1]; };
        EXPECT_EQ(std::count_if(names.begin(), names.end(), spelt), 1) << spellings[1];
    }
}

TEST_F(CorpusProgramTest, APartFileNamedInGbkOnDiskIsThePartFileOfItsChineseModelKey) {
    testsupport::copyCorpusFolder("windows_plant");
    const auto folder = data.root() / "MOLVA/XTWJ/LJK";
    const auto before = entries(folder);
    start();
    auto& parts = partListOf(1);
    EXPECT_NE(parts.List1->item(1).find("泵80"), std::string::npos) << parts.List1->item(1);
    EXPECT_EQ(parts.bg1->cell(1, 1), "叶轮");
    EXPECT_EQ(parts.bg1->cell(1, 2), "3");
    EXPECT_TRUE(handles.messages->shown().empty());
    // The file on disk is the one read: no file of the same name in UTF-8 is made beside it.
    EXPECT_EQ(entries(folder), before);
}

TEST_F(CorpusProgramTest, UnitNamesThatAreNotGbkNameTheMenuWithReplacementCharacters) {
    data.makeFolder("MOLVA\\XTWJ\\CPWJ");
    writeFileBytes(records::unitNamesFile, corpusBytes("unit_names_invalid_gbk.dat"));
    start();
    EXPECT_EQ(menuCaption("cj1"), "一\xEF\xBF\xBD车间");
    EXPECT_EQ(menuCaption("CJ2"), "€二车间");
    EXPECT_EQ(menuCaption("CJ3"), "四车间");
    EXPECT_EQ(testsupport::readFileBytes(records::unitNamesFile), corpusBytes("unit_names_invalid_gbk.dat"));
}

TEST_F(CorpusProgramTest, TheCatalogueAndPartListShowCutRecordsAndNumbersAtTheirLimits) {
    data.makeFolder("MOLVA\\XTWJ\\CPWJ");
    data.makeFolder("MOLVA\\XTWJ\\ljk");
    writeFileBytes(records::productCatalogueFile, corpusBytes("catalogue_cut.dat"));
    writeFileBytes("MOLVA\\XTWJ\\ljk\\YB2160-4.dat", corpusBytes("parts_at_limits.dat"));
    writeFileBytes("MOLVA\\XTWJ\\ljk\\IS80-65.dat", corpusBytes("parts_cut_in_character.dat"));
    start();
    auto& limits = partListOf(0);
    ASSERT_EQ(limits.List1->listCount(), 3);
    EXPECT_NE(limits.List1->item(2).find("KZ300A"), std::string::npos) << limits.List1->item(2);
    EXPECT_EQ(limits.bg1->cell(1, 1), "上限");
    EXPECT_EQ(limits.bg1->cell(2, 1), "下限");
    EXPECT_EQ(limits.bg1->cell(3, 1), "末号");
    auto& cut = partListOf(1);
    EXPECT_EQ(cut.bg1->cell(1, 1), "轴");
    EXPECT_TRUE(cut.bg1->cell(2, 1).starts_with("齿\xEF\xBF\xBD")) << cut.bg1->cell(2, 1);
    EXPECT_TRUE(handles.messages->shown().empty());
    // Looking changes nothing.
    EXPECT_EQ(testsupport::readFileBytes("MOLVA\\XTWJ\\ljk\\YB2160-4.dat"), corpusBytes("parts_at_limits.dat"));
    EXPECT_EQ(testsupport::readFileBytes(records::productCatalogueFile), corpusBytes("catalogue_cut.dat"));
}

}  // namespace
