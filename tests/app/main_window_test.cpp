// The main window's start-up, its record writes byte for byte, and what it does on failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/dpz.h"
#include "app/program.h"
#include "platform/application.h"
#include "records/values.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    explicit MainWindowTest(bool withMolva = false)
        : data(withMolva), app(platform::makeHeadlessServices(handles, {}), data.root()) {
        app::setUpProgram(app);
    }
    app::DPZ& start() {
        app::startProgram(app);
        return app.window<app::DPZ>();
    }
    platform::MenuEntry& entry(const char* name) {
        return *static_cast<platform::MenuEntry*>(app.window<app::DPZ>().findControl(name));
    }

    TempDataFolder data;
    platform::HeadlessServices handles;
    platform::Application app;
};

TEST_F(MainWindowTest, FirstStartCreatesTheDataTreeAndAnEmptyUnitNamesFile) {
    start();
    for (const char* folder :
         {"MOLVA", "MOLVA/XTWJ", "MOLVA/XTWJ/CPWJ", "MOLVA/XTWJ/ljk", "MOLVA/XTWJ/CJWJ", "MOLVA/XTWJ/ncnw",
          "MOLVA/计划文件", "MOLVA/报表文件", "MOLVA/bfwj", "MOLVA/文本文件", "MOLVA/XTWJ/ljkb"})
        EXPECT_TRUE(std::filesystem::is_directory(data.root() / folder)) << folder;
    EXPECT_TRUE(std::filesystem::exists(data.root() / "MOLVA/XTWJ/CPWJ/cjmc.dat"));
    EXPECT_EQ(std::filesystem::file_size(data.root() / "MOLVA/XTWJ/CPWJ/cjmc.dat"), 0u);
    EXPECT_TRUE(handles.messages->shown().empty());
}

TEST_F(MainWindowTest, ASecondCopyTouchesNoFile) {
    handles.instance->anotherRunning = true;
    start();
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(std::filesystem::exists(data.root() / "MOLVA"));
}

TEST_F(MainWindowTest, DepartmentEntriesWriteTheChoiceAndTheKeptPasswordCaller) {
    start();
    // Right after the start the production department has no caller code to keep: 0.
    app.click(entry("ddgzb"));
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\CD1.DAT")), hexText(hexBytes("0000")));
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\ncnw\\gzcd.ls")),
              // "生 产 部" in GBK, blank-padded to 16 bytes, then code 3
              hexText(hexBytes("C9FA20B2FA20B2BF20202020202020200300")));
    app.closeWindow(*app.window("DZKS"));

    app.click(entry("sjsrb"));
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\CD1.DAT")), hexText(hexBytes("0400")));
    app.closeWindow(*app.window("DZKS"));
    // The production department keeps the parts warehouse's code.
    app.click(entry("ddgzb"));
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\CD1.DAT")), hexText(hexBytes("0400")));
    app.closeWindow(*app.window("DZKS"));

    app.click(entry("sjkjl"));  // database set-up writes the kept code as well
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\CD1.DAT")), hexText(hexBytes("0400")));
    app.closeWindow(*app.window("BCPRM1"));

    app.click(entry("xtszb"));
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\CD1.DAT")), hexText(hexBytes("0300")));
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\ncnw\\gzcd.ls")),
              hexText(hexBytes("CFB5CDB3C9E8D6C3202020202020202004"
                               "00")));
}

// A department entry whose choice or caller file cannot be written says so and opens no login:
// the login would otherwise read an older choice and open another department's login.
struct BlockedEntry {
    const char* entry;
    const char* blockedFile;  // made a folder, so it cannot be written
    const char* login;
    bool opens;
};

class DepartmentEntryWriteFailure : public MainWindowTest, public ::testing::WithParamInterface<BlockedEntry> {};

TEST_P(DepartmentEntryWriteFailure, ShowsTheFailureAndOpensNoLogin) {
    const BlockedEntry& c = GetParam();
    start();
    std::filesystem::create_directory(literalPath(c.blockedFile));
    app.click(entry(c.entry));
    EXPECT_EQ(app.window(c.login)->visible(), c.opens);
    if (c.opens) {
        EXPECT_TRUE(handles.messages->shown().empty());
        return;
    }
    ASSERT_EQ(handles.messages->shown().size(), 1u);
    const auto& shown = handles.messages->shown()[0];
    EXPECT_EQ(shown.kind, platform::MessageKind::Warning);
    EXPECT_EQ(shown.text, std::string("文件操作失败：") + c.blockedFile + "\r\n无法打开文件");
    // The group stays enabled, so the user can choose again once the file is writable.
    for (const char* name : {"sjkjl", "jljhb", "sjsrb", "ddgzb", "xtszb", "cprka", "ptgy"})
        EXPECT_TRUE(entry(name).enabled()) << name;
}

INSTANTIATE_TEST_SUITE_P(Entries, DepartmentEntryWriteFailure,
                         ::testing::Values(BlockedEntry{"jljhb", "MOLVA\\XTWJ\\ncnw\\gzcd.ls", "DZKS", false},
                                           BlockedEntry{"jljhb", "MOLVA\\XTWJ\\CD1.DAT", "DZKS", false},
                                           BlockedEntry{"ddgzb", "MOLVA\\XTWJ\\ncnw\\gzcd.ls", "DZKS", false},
                                           BlockedEntry{"ddgzb", "MOLVA\\XTWJ\\CD1.DAT", "DZKS", false},
                                           BlockedEntry{"ptgy", "MOLVA\\XTWJ\\CD1.DAT", "DZKS", false},
                                           BlockedEntry{"sjkjl", "MOLVA\\XTWJ\\CD1.DAT", "BCPRM1", false},
                                           BlockedEntry{"sjkjl", "MOLVA\\XTWJ\\ncnw\\gzcd.ls", "BCPRM1", true}));

TEST_F(MainWindowTest, AnOverflowIsReportedAsAnOverflowNotAsAFileFailure) {
    start();
    app.runGuarded([] { records::toLong(3e10); });
    ASSERT_EQ(handles.messages->shown().size(), 1u);
    const auto& shown = handles.messages->shown()[0];
    EXPECT_EQ(shown.kind, platform::MessageKind::Warning);
    EXPECT_EQ(shown.text.find("文件操作失败"), std::string::npos) << shown.text;
    EXPECT_TRUE(shown.text.starts_with("数值溢出：")) << shown.text;
}

TEST_F(MainWindowTest, UnitEntryWritesTheCurrentUnitAndAFailureIsAWarning) {
    start();
    // Unit 2 named "一车间" and enabled.
    writeFileBytes("MOLVA\\XTWJ\\CPWJ\\cjmc.dat",
                   hexBytes(std::string(44, '0') + "D2BBB3B5BCE4" + "2020202020202020202020202020" + "0200"));
    auto& dpz = app.window<app::DPZ>();
    entry("cj1").setVisible(true);  // hidden at start-up, when the file was empty
    app.click(entry("cj1"));
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\cjcm.DAT")),
              hexText(hexBytes("0200D2BBB3B5BCE42020202020202020202020202020")));
    EXPECT_FALSE(entry("cj1").enabled());
    EXPECT_EQ(dpz.unitId(), 2);
    app.closeWindow(*app.window("cjrm"));

    // Without the system folder the write fails: the user is told which file, and nothing more
    // of the entry runs.
    std::filesystem::remove_all(data.root() / "MOLVA");
    app.click(entry("cj1"));
    ASSERT_EQ(handles.messages->shown().size(), 1u);
    EXPECT_EQ(handles.messages->shown()[0].kind, platform::MessageKind::Warning);
    EXPECT_NE(handles.messages->shown()[0].text.find("cjmc.dat"), std::string::npos);
    EXPECT_TRUE(entry("cj1").enabled());
    EXPECT_FALSE(app.window("cjrm")->visible());
    EXPECT_FALSE(app.ended());
}

TEST_F(MainWindowTest, HelpOpensTheHelpFileOfTheCurrentFolder) {
    start();
    app.click(entry("bz"));
    ASSERT_EQ(handles.help->opened().size(), 1u);
    EXPECT_EQ(handles.help->opened()[0], data.root() / "Corvane帮助.HLP");
    EXPECT_EQ(entry("bz").shortcut(), "F1");
}

}  // namespace
