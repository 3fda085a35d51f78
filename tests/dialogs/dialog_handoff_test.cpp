// The hand-off records byte for byte, the caller codes, and the dialogs registered without the
// windows they give input back to.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_callers.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/dialog_handoff_record.h"
#include "dialogs/dkjh.h"
#include "dialogs/handed_path.h"
#include "dialogs/report_path_record.h"

using namespace testsupport;
using dialogtest::DialogTest;

namespace {

// Writes "20", the blank's byte in hex, once per padding byte, so blanks(40) is 80 characters
// standing for 40 bytes of an expected record.
std::string blanks(int count) {
    std::string hex;
    for (int i = 0; i < count; ++i) hex += "20";
    return hex;
}

TEST(DialogHandoffRecords, AreLaidOutByteForByte) {
    TempDataFolder data;
    data.makeFolder("MOLVA\\XTWJ");
    // The path is stored trimmed, in GBK ("计划文件" is BCC6 BBAE CEC4 BCFE), blank-padded to 60
    // bytes; the caller code follows, little-endian.
    dialogs::writeDialogHandoff(dialogs::planHandoffFile, "  MOLVA\\计划文件\\a.ddj ", 3);
    // The path takes 20 bytes (6 for "MOLVA\", 8 for the four Chinese characters, 6 for "\a.ddj"),
    // so 40 blanks fill the field and code 3 brings the record to 62. The two leading blanks and
    // the trailing one of the input must not reach the file.
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\LSCD2.DAT")),
              hexText(hexBytes("4D4F4C56415CBCC6BBAECEC4BCFE5C612E64646A" + blanks(40) + "0300")));
    EXPECT_EQ(dialogs::readDialogHandoff(dialogs::planHandoffFile).path.trimmed(), "MOLVA\\计划文件\\a.ddj");

    dialogs::writeReportPath(dialogs::unitReportPathFile, "x.CjB");
    // A report path has no caller code behind it: 5 bytes of name and 55 blanks are the whole
    // record, with the letter case kept as given.
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\LSCD5.DAT")), hexText(hexBytes("782E436A42" + blanks(55))));
    // A later write replaces record 1 and nothing else.
    dialogs::writeReportPath(dialogs::unitReportPathFile, "y");
    // One record's length after two writes shows that the second did not append; an append would
    // give 120.
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\LSCD5.DAT").size(), 60u);
}

TEST(DialogHandoffRecords, PathFitsFieldOnlyWhenItReadsBackTheSame) {
    const std::string folder = "MOLVA\\计划文件\\";  // 15 bytes in GBK
    auto repeated = [](const std::string& text, int times) {
        std::string all;
        for (int i = 0; i < times; ++i) all += text;
        return all;
    };
    // 15 + 45 fills the 60 bytes exactly, and one letter more no longer fits.
    EXPECT_TRUE(dialogs::pathFitsField(folder + repeated("a", 45)));
    EXPECT_FALSE(dialogs::pathFitsField(folder + repeated("a", 46)));
    // Each added character takes two bytes after an odd 15, so the length steps from 59 to 61 and
    // the limit must be counted in GBK bytes, not characters.
    EXPECT_TRUE(dialogs::pathFitsField(folder + repeated("计", 22)));     // 59 bytes
    EXPECT_FALSE(dialogs::pathFitsField(folder + repeated("计", 23)));    // 61 bytes
    EXPECT_FALSE(dialogs::pathFitsField("MOLVA\\\xF0\x9F\x98\x80.txt"));  // nothing in GBK holds it
    // An empty path becomes an all-blank field, which trims back to empty.
    EXPECT_TRUE(dialogs::pathFitsField(""));
}

// A code has meaning only together with its lookup: 3 is cprk for the plan picker but gy for the
// text viewer. Codes without a window, including the gap at 12 and 13 in the machining lookup,
// give an empty name.
TEST(CallerCodes, NameTheirWindows) {
    struct Case {
        std::string_view (*lookUp)(std::int16_t);
        std::int16_t code;
        std::string_view window;
    };
    const Case cases[] = {
        {dialogs::planPickerCaller, 1, "jljh"},       {dialogs::planPickerCaller, 2, "zdgz"},
        {dialogs::planPickerCaller, 3, "cprk"},       {dialogs::planPickerCaller, 0, ""},
        {dialogs::planPickerCaller, 4, ""},           {dialogs::textViewerCaller, 1, "jljh"},
        {dialogs::textViewerCaller, 2, "zdgz"},       {dialogs::textViewerCaller, 3, "gy"},
        {dialogs::textViewerCaller, 13, "CJ11a"},     {dialogs::textViewerCaller, 4, ""},
        {dialogs::machiningReportCaller, 2, "CJ1a"},  {dialogs::machiningReportCaller, 11, "CJ10a"},
        {dialogs::machiningReportCaller, 12, ""},     {dialogs::machiningReportCaller, 13, ""},
        {dialogs::machiningReportCaller, 16, "zj1a"}, {dialogs::machiningReportCaller, 17, "zj2a"},
        {dialogs::machiningReportCaller, 18, ""},     {dialogs::assemblyReportCaller, 15, ""},
        {dialogs::assemblyReportCaller, 16, "zj1a"},  {dialogs::assemblyReportCaller, 19, "zj4a"},
        {dialogs::assemblyReportCaller, 4, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lookUp(c.code), c.window) << c.code;
}

// The dialogs alone, as a program that has none of their callers: giving input back goes nowhere.
class DialogsWithoutCallers : public DialogTest {
protected:
    // Passing false makes the fixture register the dialog windows alone, so the callers named by
    // the codes do not exist.
    DialogsWithoutCallers() : DialogTest(false) {}
};

TEST_F(DialogsWithoutCallers, ReturningToAWindowThatDoesNotExistIsHarmless) {
    // Guards the test's premise: were jljh registered, the steps below would pass without
    // exercising a missing caller.
    ASSERT_FALSE(app.isRegistered("jljh"));
    touch("MOLVA\\计划文件\\a.ddj");
    // Code 1 is the plan picker's code for jljh, so confirming the choice aims at the window just
    // shown to be absent.
    dialogs::writeDialogHandoff(dialogs::planHandoffFile, "", 1);
    app.runGuarded([&] { window("dkjh").show(); });
    clickFile("dkjh", "a.ddj");
    EXPECT_TRUE(app.click(*picker("dkjh").Command1));
    EXPECT_FALSE(window("dkjh").visible());
    // The choice is still recorded although nobody receives it: the path replaces the empty one
    // and code 1 stays.
    EXPECT_EQ(fileHex("MOLVA\\XTWJ\\LSCD2.DAT"), recordHex("MOLVA\\计划文件\\a.ddj", 1));

    // These dialogs are closed without a choice, which must also work with no caller to go back
    // to.
    for (const char* name : {"dkwj", "dkBB", "dkBB1", "dkBB2", "dkBB3", "kwj"}) {
        app.runGuarded([&] { window(name).show(); });
        EXPECT_TRUE(app.closeWindow(window(name))) << name;
        EXPECT_FALSE(window(name).visible()) << name;
    }
    // Covers both the confirmed pick and the closed dialogs: a missing caller is passed over
    // silently, not reported to the user.
    EXPECT_TRUE(handles.messages->shown().empty());
    // Looking for the caller must not have registered it along the way.
    EXPECT_FALSE(app.isRegistered("jljh"));
}

}  // namespace

namespace {

// A handed path counts only when it names a file directly in the current directory or directly
// inside its picker's folder, and one of the picker's kind.
TEST(HandedPaths, AreUsedOnlyDirectlyInsideTheirFolderOrTheCurrentDirectoryAndOfThePickersKind) {
    // Many refused rows differ from an accepted one in a single point: "计划文件x" merely starts like
    // the folder, "addj" lacks the dot, and "a/b.ddb" hides a subfolder behind a forward slash.
    // 20260305B.ddb is accepted for parts reports and refused for finished goods, so the folder
    // alone does not decide.
    const struct {
        const char* path;
        dialogs::PickerFiles files;
        bool used;
    } cases[] = {
        {"MOLVA\\计划文件\\20260305JH.ddj", dialogs::planFiles, true},
        {"molva\\计划文件\\a.ddj", dialogs::planFiles, true},
        {"MOLVA\\报表文件\\20260305B.ddb", dialogs::partsReportFiles, true},
        {"MOLVA\\文本文件\\配套供应.txt", dialogs::textFiles, true},
        {"MOLVA\\..\\escaped.ddj", dialogs::planFiles, false},
        {"MOLVA\\计划文件\\..\\bjm.DAT", dialogs::planFiles, false},
        {"MOLVA\\计划文件\\sub\\a.ddj", dialogs::planFiles, false},
        {"MOLVA\\计划文件\\..", dialogs::planFiles, false},
        {"MOLVA\\计划文件\\", dialogs::planFiles, false},
        {"MOLVA\\计划文件x\\a.ddj", dialogs::planFiles, false},
        {"MOLVA\\XTWJ\\ncnw\\XTSXD.DAT", dialogs::planFiles, false},
        {"MOLVA\\报表文件\\a/b.ddb", dialogs::partsReportFiles, false},
        {"a.ddj", dialogs::planFiles, true},
        {".", dialogs::planFiles, false},
        {"..", dialogs::planFiles, false},
        {"/etc/passwd", dialogs::planFiles, false},
        {"C:\\a.ddj", dialogs::planFiles, false},
        // The picker's pattern, letter case aside, as the plant's PCs spell the names.
        {"notes.ini", dialogs::planFiles, false},
        {"victim.txt", dialogs::planFiles, false},
        {"A.DDJ", dialogs::planFiles, true},
        {"MOLVA\\计划文件\\a.ddj.bak", dialogs::planFiles, false},
        {"MOLVA\\计划文件\\a.ddjx", dialogs::planFiles, false},
        {"MOLVA\\计划文件\\addj", dialogs::planFiles, false},
        {"MOLVA\\报表文件\\20260305B.ddb", dialogs::finishedGoodsReportFiles, false},
        {"MOLVA\\报表文件\\20260305B.CPB", dialogs::finishedGoodsReportFiles, true},
        {"MOLVA\\报表文件\\20260305一车间.cjb", dialogs::machiningReportFiles, true},
        {"MOLVA\\报表文件\\20260305一车间.CjB", dialogs::assemblyReportFiles, false},
        {"MOLVA\\报表文件\\20260305总装.zpb", dialogs::assemblyReportFiles, true},
        {"MOLVA\\文本文件\\配套供应.TXT", dialogs::textFiles, true},
        {"MOLVA\\文本文件\\配套供应.ddj", dialogs::textFiles, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The test creates none of these files, so an accepted path need not exist; the answer
        // here rests on its spelling and the picker's kind.
        EXPECT_EQ(dialogs::pickerCanGive(c.path, c.files), c.used);
    }
}

}  // namespace
