// The main window's start-up, its record writes byte for byte, and what it does on failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/dpz.h"
#include "app/program.h"
#include "platform/application.h"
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
    for (const char* folder : {"MOLVA", "MOLVA/XTWJ", "MOLVA/XTWJ/CPWJ", "MOLVA/XTWJ/ljk", "MOLVA/XTWJ/CJWJ",
                               "MOLVA/XTWJ/ncnw", "MOLVA/计划文件", "MOLVA/报表文件", "MOLVA/bfwj", "MOLVA/文本文件",
                               "MOLVA/XTWJ/ljkb"})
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
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\ncnw\\gzcd.ls")), hexText(hexBytes("CFB5CDB3C9E8D6C3202020202020202004" "00")));
}

TEST_F(MainWindowTest, MissingFoldersLeaveTheMenuWorkingWithoutAMessage) {
    start();
    std::filesystem::remove_all(data.root() / "MOLVA");
    app.click(entry("jljhb"));
    EXPECT_TRUE(handles.messages->shown().empty());
    EXPECT_FALSE(entry("jljhb").enabled());
    EXPECT_TRUE(app.window("DZKS")->visible());
}

TEST_F(MainWindowTest, UnitEntryWritesTheCurrentUnitAndAFailureIsAWarning) {
    start();
    // Unit 2 named "一车间" and enabled.
    writeFileBytes("MOLVA\\XTWJ\\CPWJ\\cjmc.dat",
                   hexBytes(std::string(44, '0') + "D2BBB3B5BCE4" + "2020202020202020202020202020" + "0200"));
    auto& dpz = app.window<app::DPZ>();
    entry("cj1").setVisible(true);  // hidden at start-up, when the file was empty
    app.click(entry("cj1"));
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\cjcm.DAT")), hexText(hexBytes("0200D2BBB3B5BCE42020202020202020202020202020")));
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
