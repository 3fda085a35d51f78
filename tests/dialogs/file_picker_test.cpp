// The six file pickers: their design, browsing, choosing, and whom they give input back to.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/dialog_fixture.h"
#include "dialogs/dialog_handoff_record.h"
#include "dialogs/dkwj.h"
#include "dialogs/kwj.h"
#include "dialogs/window_frame.h"
#include "platform/conventions.h"
#include "records/record_file.h"
#include "records/shell_records.h"

using namespace testsupport;
using dialogtest::DialogTest;
using platform::Window;

namespace {

struct Instance {
    const char* name;
    const char* caption;
    const char* folder;  // as the system names it
    const char* pattern;
    const char* matching;  // a file name the pattern takes, in another letter case
};

const Instance instances[] = {
    {"dkjh", "打开计划", "MOLVA\\计划文件", "*.ddj", "20260305JH.DDJ"},
    {"dkwj", "打开文本", "MOLVA\\文本文件", "*.txt", "汇总.TXT"},
    {"dkBB", "打开报表", "MOLVA\\报表文件", "*.ddb", "20260305b.DDB"},
    {"dkBB1", "打开报表", "MOLVA\\报表文件", "*.cpb", "20260305B.CPB"},
    {"dkBB2", "打开报表", "MOLVA\\报表文件", "*.CjB", "20260305一车间.cjb"},
    {"dkBB3", "打开报表", "MOLVA\\报表文件", "*.ZPB", "20260305装配.zpb"},
};

using FilePickerTest = DialogTest;

TEST_F(FilePickerTest, EachInstanceOpensWithItsDesignInTheDataRoot) {
    for (const Instance& instance : instances) {
        SCOPED_TRACE(instance.name);
        const std::string folder = instance.folder;
        touch(folder + "\\" + instance.matching);
        touch(folder + "\\other.dat");
        touch(instance.matching);  // a matching file in the data root itself

        auto& dialog = picker(instance.name);
        app.runGuarded([&] { dialog.show(); });
        ASSERT_TRUE(dialog.visible());
        EXPECT_EQ(dialog.caption(), instance.caption);
        EXPECT_EQ(std::make_pair(dialog.left(), dialog.top()), std::make_pair(0, 100));
        EXPECT_EQ(std::make_pair(dialog.width(), dialog.height()),
                  std::make_pair(6300 + dialogs::frameWidthTwips, 3225 + dialogs::frameHeightTwips));
        EXPECT_EQ(dialog.background(), platform::Background::WindowBackColour);
        EXPECT_EQ(dialog.File1->pattern(), instance.pattern);
        EXPECT_EQ(dialog.Command1->caption(), "打开 &D");
        EXPECT_FALSE(dialog.Command1->enabled());
        EXPECT_FALSE(dialog.Text1->enabled());
        EXPECT_EQ(dialog.Text1->text(), "");
        EXPECT_EQ(dialog.File1->left(), 2040);
        EXPECT_EQ(dialog.Dir1->height(), 2190);
        // Before the first change of directory the lists show the data root.
        EXPECT_EQ(dialog.File1->items(), std::vector<std::string>{instance.matching});
        EXPECT_EQ(dialog.Dir1->path(), ".");
        // The open path down to the data root, which is marked, then its folders.
        EXPECT_EQ(dialog.Dir1->items(), (std::vector<std::string>{holder(), data.root().filename().string(), "MOLVA"}));
        EXPECT_EQ(dialog.Dir1->currentIndex(), 1);
        EXPECT_EQ(dialog.Dir1->listIndex(), 1);
        EXPECT_EQ(dialog.Drive1->items(), (std::vector<std::string>{"/", holder()}));
        EXPECT_EQ(dialog.Drive1->fileName(), holder());

        // Opening any directory moves the file list to the instance's folder, letter case of the
        // pattern ignored.
        ASSERT_TRUE(app.chooseFile(*dialog.Dir1, "MOLVA"));
        EXPECT_EQ(dialog.File1->items(), std::vector<std::string>{instance.matching});
        EXPECT_EQ(dialog.File1->path(), folder);
        app.closeWindow(dialog);
        std::filesystem::remove(data.root() / instance.matching);
    }
}

TEST_F(FilePickerTest, ClickingAFileSetsTheRelativePathAndADirectoryEmptiesIt) {
    touch("MOLVA\\计划文件\\a.ddj");
    touch("a.ddj");
    auto& dialog = picker("dkjh");
    app.runGuarded([&] { dialog.show(); });
    // A file of the data root itself is named from the data root.
    ASSERT_TRUE(app.chooseFile(*dialog.File1, "a.ddj"));
    EXPECT_EQ(dialog.Text1->text(), "a.ddj");
    EXPECT_TRUE(dialog.Command1->enabled());

    clickFile("dkjh", "a.ddj");
    EXPECT_EQ(dialog.Text1->text(), "MOLVA\\计划文件\\a.ddj");
    EXPECT_TRUE(dialog.Command1->enabled());

    // A click on a directory entry empties the path and the open button goes grey with it.
    ASSERT_TRUE(app.clickDirectory(*dialog.Dir1, "计划文件"));
    EXPECT_EQ(dialog.Dir1->path(), "MOLVA");
    EXPECT_EQ(dialog.Text1->text(), "");
    EXPECT_FALSE(dialog.Command1->enabled());
    // An open with an empty path does nothing.
    dialog.Command1_Click();
    EXPECT_TRUE(dialog.visible());
    EXPECT_TRUE(readFileBytes("MOLVA\\XTWJ\\LSCD2.DAT").empty());

    // A double click on a directory entry opens it, and the file list shows the folder.
    app.closeWindow(dialog);
    app.runGuarded([&] { dialog.show(); });
    ASSERT_TRUE(app.clickDirectory(*dialog.Dir1, "MOLVA"));
    EXPECT_EQ(dialog.File1->path(), ".");
    ASSERT_TRUE(app.dblClick(*dialog.Dir1));
    EXPECT_EQ(dialog.Dir1->path(), "MOLVA");
    EXPECT_EQ(dialog.File1->path(), "MOLVA\\计划文件");
    EXPECT_EQ(dialog.File1->items(), std::vector<std::string>{"a.ddj"});

    // Opening any directory, the parent of the data root too, keeps the file list on the folder.
    ASSERT_TRUE(app.chooseFile(*dialog.Dir1, ".."));
    ASSERT_TRUE(app.chooseFile(*dialog.Dir1, ".."));
    EXPECT_EQ(dialog.Dir1->path(), "..");
    EXPECT_EQ(dialog.File1->path(), "MOLVA\\计划文件");
    // Leaving the drive list sends the directory list back to the data root, on the drive that
    // holds it; the file list keeps the instance's folder.
    ASSERT_TRUE(app.focus(*dialog.Drive1));
    ASSERT_TRUE(app.focus(*dialog.File1));
    EXPECT_EQ(dialog.Dir1->path(), ".");
    EXPECT_EQ(dialog.File1->items(), std::vector<std::string>{"a.ddj"});
}

TEST_F(FilePickerTest, EnterOpensTheChosenFolderAndHandsOnTheChosenFileAsADoubleClick) {
    touch("MOLVA\\计划文件\\a.ddj");
    auto& dialog = picker("dkjh");
    app.runGuarded([&] { dialog.show(); });
    ASSERT_TRUE(app.clickDirectory(*dialog.Dir1, "MOLVA"));
    ASSERT_TRUE(app.key(*dialog.Dir1, 13));
    EXPECT_EQ(dialog.Dir1->path(), "MOLVA");
    EXPECT_EQ(dialog.File1->path(), "MOLVA\\计划文件");
    // With no file chosen Enter hands nothing on.
    ASSERT_TRUE(app.key(*dialog.File1, 13));
    EXPECT_TRUE(dialog.visible());
    EXPECT_TRUE(readFileBytes("MOLVA\\XTWJ\\LSCD2.DAT").empty());
    ASSERT_TRUE(app.chooseFile(*dialog.File1, "a.ddj"));
    ASSERT_TRUE(app.key(*dialog.File1, 13));
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(fileHex("MOLVA\\XTWJ\\LSCD2.DAT"), recordHex("MOLVA\\计划文件\\a.ddj", 0));
}

TEST_F(FilePickerTest, ChoosingADriveMovesTheDirectoryListAndAnUnreadableOneIsReported) {
    touch("MOLVA\\计划文件\\a.ddj");
    data.makeFolder("U盘\\报表");
    const std::string stick = (data.root() / "U盘").string();
    const std::string gone = (data.root() / "gone").string();
    app.setDriveLister([&] { return std::vector<std::string>{"/", holder(), stick, gone}; });
    auto& dialog = picker("dkjh");
    app.runGuarded([&] { dialog.show(); });
    EXPECT_EQ(dialog.Drive1->listIndex(), 1);  // the drive of the data root

    // Another drive opens at its root, named absolutely; the file list keeps the folder.
    ASSERT_TRUE(app.chooseFile(*dialog.Drive1, stick));
    EXPECT_EQ(dialog.Dir1->path(), stick);
    EXPECT_EQ(dialog.Dir1->items(), (std::vector<std::string>{stick, "报表"}));
    EXPECT_EQ(dialog.Dir1->currentIndex(), 0);
    EXPECT_EQ(dialog.File1->items(), std::vector<std::string>{"a.ddj"});
    ASSERT_TRUE(app.chooseFile(*dialog.Dir1, "报表"));
    EXPECT_EQ(dialog.Dir1->items(), (std::vector<std::string>{stick, "报表"}));
    EXPECT_EQ(dialog.Dir1->currentIndex(), 1);

    // A drive that cannot be read is reported; the lists stay where they were.
    ASSERT_TRUE(app.chooseFile(*dialog.Drive1, gone));
    ASSERT_EQ(handles.messages->shown().size(), 1u);
    EXPECT_EQ(handles.messages->shown()[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(handles.messages->shown()[0].text, "无法读取驱动器：" + gone);
    EXPECT_EQ(dialog.Dir1->path(), stick + "/报表");
    EXPECT_EQ(dialog.Drive1->fileName(), stick);
    EXPECT_TRUE(dialog.visible());

    // "/" opens at the root; the data root's drive at the data root.
    ASSERT_TRUE(app.chooseFile(*dialog.Drive1, "/"));
    EXPECT_EQ(dialog.Dir1->path(), "/");
    EXPECT_EQ(dialog.Dir1->items().front(), "/");
    ASSERT_TRUE(app.chooseFile(*dialog.Drive1, holder()));
    EXPECT_EQ(dialog.Dir1->path(), ".");
    // Leaving the drive list keeps the drive chosen.
    ASSERT_TRUE(app.chooseFile(*dialog.Drive1, stick));
    ASSERT_TRUE(app.focus(*dialog.File1));
    EXPECT_EQ(dialog.Dir1->path(), stick);
    EXPECT_EQ(handles.messages->shown().size(), 1u);
}

TEST_F(FilePickerTest, APathTheFieldCannotHoldIsNeverHandedOn) {
    // "MOLVA\计划文件\" takes 15 bytes; a name of 45 bytes fills the 60-byte field exactly.
    const std::string fits = std::string(41, 'f') + ".ddj";
    const std::string tooLong = std::string(42, 'l') + ".ddj";
    touch("MOLVA\\计划文件\\" + fits);
    touch("MOLVA\\计划文件\\" + tooLong);
    dialogs::writeDialogHandoff(dialogs::planHandoffFile, "MOLVA\\计划文件\\old.ddj", 2);
    run("zdgz", "dkjht");
    auto& dialog = picker("dkjh");

    clickFile("dkjh", tooLong);
    EXPECT_FALSE(dialog.Command1->enabled());
    ASSERT_TRUE(app.dblClick(*dialog.File1));
    EXPECT_TRUE(dialog.visible());
    EXPECT_FALSE(window("zdgz").enabled());
    EXPECT_EQ(fileHex("MOLVA\\XTWJ\\LSCD2.DAT"), recordHex("MOLVA\\计划文件\\old.ddj", 2));

    ASSERT_TRUE(app.chooseFile(*dialog.File1, fits));
    ASSERT_TRUE(app.dblClick(*dialog.File1));
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(fileHex("MOLVA\\XTWJ\\LSCD2.DAT"), recordHex("MOLVA\\计划文件\\" + fits, 2));
}

// ---- the plan picker ----

// A caller's reload is its set-up step: it shows the plan handed back in Label8 (the last 14
// characters of its path: the plans here are named so) and switches the main window's
// change-password entry (off in the plan editor and the department, on in the finished-goods
// warehouse).
struct PlanCaller {
    const char* window;
    const char* command;
    int code;
    bool changePasswordAfterReload;
};
const PlanCaller planCallers[] = {
    {"jljh", "dkjht", 1, false}, {"zdgz", "dkjht", 2, false}, {"cprk", "Command3", 3, true}};

TEST_F(FilePickerTest, PlanPickerHandsThePlanOnAndHasItsCallerReload) {
    touch("MOLVA\\计划文件\\20260305JH.ddj");
    for (const PlanCaller& caller : planCallers) {
        SCOPED_TRACE(caller.window);
        dialogs::writeDialogHandoff(dialogs::planHandoffFile, "MOLVA\\计划文件\\old.ddj", 2);
        run(caller.window, caller.command);
        EXPECT_FALSE(window(caller.window).enabled());
        changePassword().setEnabled(!caller.changePasswordAfterReload);

        clickFile("dkjh", "20260305JH.ddj");
        ASSERT_TRUE(app.click(*picker("dkjh").Command1));
        EXPECT_FALSE(window("dkjh").visible());
        EXPECT_TRUE(window(caller.window).enabled());
        EXPECT_EQ(changePassword().enabled(), caller.changePasswordAfterReload);
        // The caller reloaded from what the picker wrote: the chosen path and its own code.
        EXPECT_EQ(fileHex("MOLVA\\XTWJ\\LSCD2.DAT"), recordHex("MOLVA\\计划文件\\20260305JH.ddj", caller.code));
        EXPECT_EQ(control(caller.window, "Label8").caption(), "20260305JH.ddj");
        app.closeWindow(window(caller.window));
    }
}

TEST_F(FilePickerTest, PlanPickerClosedWithoutAChoiceStillReloadsItsCaller) {
    touch("MOLVA\\计划文件\\20260302JH.ddj");
    for (const PlanCaller& caller : planCallers) {
        SCOPED_TRACE(caller.window);
        dialogs::writeDialogHandoff(dialogs::planHandoffFile, "MOLVA\\计划文件\\20260302JH.ddj", caller.code);
        run(caller.window, caller.command);
        const std::string written = fileHex("MOLVA\\XTWJ\\LSCD2.DAT");
        changePassword().setEnabled(!caller.changePasswordAfterReload);
        ASSERT_TRUE(app.closeWindow(window("dkjh")));
        EXPECT_FALSE(window("dkjh").visible());
        EXPECT_TRUE(window(caller.window).enabled());
        EXPECT_EQ(changePassword().enabled(), caller.changePasswordAfterReload);
        // The file keeps what the caller wrote: the plan editor reloads with no plan, the others
        // with the plan they had.
        EXPECT_EQ(fileHex("MOLVA\\XTWJ\\LSCD2.DAT"), written);
        EXPECT_EQ(control(caller.window, "Label8").caption(), caller.code == 1 ? "" : "20260302JH.ddj");
        app.closeWindow(window(caller.window));
    }
}

TEST_F(FilePickerTest, PlanPickerWithAnotherCodeGivesNothingBack) {
    app.runGuarded([&] { window("jljh").show(); });
    window("jljh").setEnabled(false);
    changePassword().setEnabled(true);
    dialogs::writeDialogHandoff(dialogs::planHandoffFile, "", 7);
    app.runGuarded([&] { window("dkjh").show(); });
    ASSERT_TRUE(app.closeWindow(window("dkjh")));
    EXPECT_FALSE(window("dkjh").visible());
    EXPECT_FALSE(window("jljh").enabled());
    EXPECT_TRUE(changePassword().enabled());  // the plan editor did not reload
}

TEST_F(FilePickerTest, PlanPickerThatNeverReadItsCallerGivesEveryOpenCallerItsInputBack) {
    for (const char* name : {"jljh", "zdgz"}) {
        app.runGuarded([&] { window(name).show(); });
        window(name).setEnabled(false);
    }
    changePassword().setEnabled(true);
    // The hand-off file cannot be read at the picker's first opening.
    std::filesystem::remove_all(data.root() / "MOLVA/XTWJ");
    const std::size_t shownBefore = handles.messages->shown().size();
    app.runGuarded([&] { window("dkjh").show(); });
    ASSERT_TRUE(window("dkjh").visible());
    ASSERT_TRUE(app.closeWindow(window("dkjh")));
    EXPECT_TRUE(window("jljh").enabled());
    EXPECT_TRUE(window("zdgz").enabled());
    EXPECT_FALSE(window("cprk").loaded());    // a caller that is not open stays closed
    EXPECT_TRUE(changePassword().enabled());  // neither reloaded
    EXPECT_EQ(handles.messages->shown().size(), shownBefore);
}

TEST_F(FilePickerTest, PlanPickerAskedForByASecondCallerReturnsTheFirstAsItWas) {
    touch("MOLVA\\计划文件\\20260303JH.ddj");
    touch("MOLVA\\计划文件\\20260304JH.ddj");
    dialogs::writeDialogHandoff(dialogs::planHandoffFile, "MOLVA\\计划文件\\20260303JH.ddj", 2);
    run("zdgz", "dkjht");
    run("cprk", "Command3");
    EXPECT_TRUE(window("zdgz").enabled());
    EXPECT_FALSE(window("cprk").enabled());
    changePassword().setEnabled(false);
    clickFile("dkjh", "20260304JH.ddj");
    ASSERT_TRUE(app.click(*picker("dkjh").Command1));
    EXPECT_TRUE(window("cprk").enabled());
    EXPECT_EQ(control("cprk", "Label8").caption(), "20260304JH.ddj");
    // Only the warehouse reloaded: the department would have switched the entry off again.
    EXPECT_TRUE(changePassword().enabled());
    EXPECT_EQ(control("zdgz", "Label8").caption(), "20260303JH.ddj");
    EXPECT_EQ(fileHex("MOLVA\\XTWJ\\LSCD2.DAT"), recordHex("MOLVA\\计划文件\\20260304JH.ddj", 3));
}

// ---- the text picker ----

// The plan editor offers its texts from the pop-up of its grid, which takes clicks only while a
// plan is open: it opens the plan through the plan picker. The department opens with the plan
// that LSCD2.DAT names.
class TextPickerTest : public FilePickerTest {
protected:
    void openWithPlan(std::string_view caller, const std::string& plan) {
        touch("MOLVA\\计划文件\\" + plan);
        if (caller == "jljh") {
            run("jljh", "dkjht");
            clickFile("dkjh", plan);
            ASSERT_TRUE(app.click(*picker("dkjh").Command1));
        } else {
            dialogs::writeDialogHandoff(dialogs::planHandoffFile, "MOLVA\\计划文件\\" + plan, 2);
            app.runGuarded([&] { window(caller).show(); });
        }
        ASSERT_EQ(control(caller, "Label8").caption(), plan);
    }
};

struct TextCaller {
    const char* window;
    const char* command;
    int code;
};
const TextCaller textCallers[] = {{"jljh", "schzwb", 1}, {"zdgz", "skwb", 2}};

TEST_F(TextPickerTest, TextPickerHandsTheTextToTheViewerWhichGivesTheCallerBack) {
    touch("MOLVA\\文本文件\\汇总.txt", records::toGbk("汇总计划\r\n第二行"));
    for (const TextCaller& caller : textCallers) {
        SCOPED_TRACE(caller.window);
        openWithPlan(caller.window, "20260306JH.ddj");
        run(caller.window, caller.command);
        EXPECT_EQ(fileHex("MOLVA\\XTWJ\\LSCD4.DAT"), recordHex("MOLVA\\计划文件\\20260306JH.ddj", caller.code));

        clickFile("dkwj", "汇总.txt");
        ASSERT_TRUE(app.dblClick(*picker("dkwj").File1));
        EXPECT_FALSE(window("dkwj").visible());
        EXPECT_FALSE(dynamic_cast<dialogs::dkwj&>(window("dkwj")).openedNext());
        EXPECT_EQ(fileHex("MOLVA\\XTWJ\\LSCD4.DAT"), recordHex("MOLVA\\文本文件\\汇总.txt", caller.code));
        ASSERT_TRUE(window("kwj").visible());
        EXPECT_EQ(control("kwj", "Text1").text(), "汇总计划\r\n第二行");
        // The picker left the caller to the viewer.
        EXPECT_FALSE(window(caller.window).enabled());
        ASSERT_TRUE(app.closeWindow(window("kwj")));
        EXPECT_TRUE(window(caller.window).enabled());
    }
}

TEST_F(TextPickerTest, TextPickerClosedWithoutAChoiceGivesTheCallerBack) {
    for (const TextCaller& textCaller : textCallers) {
        const char* caller = textCaller.window;
        SCOPED_TRACE(caller);
        openWithPlan(caller, "20260306JH.ddj");
        run(caller, textCaller.command);
        const std::string written = fileHex("MOLVA\\XTWJ\\LSCD4.DAT");
        ASSERT_TRUE(app.closeWindow(window("dkwj")));
        EXPECT_TRUE(window(caller).enabled());
        EXPECT_FALSE(window("kwj").visible());
        EXPECT_EQ(fileHex("MOLVA\\XTWJ\\LSCD4.DAT"), written);
    }
}

TEST_F(TextPickerTest, TextPickerAskedForByASecondCallerReturnsTheFirst) {
    openWithPlan("jljh", "20260306JH.ddj");
    openWithPlan("zdgz", "20260306JH.ddj");
    run("jljh", "schzwb");
    run("zdgz", "skwb");
    EXPECT_TRUE(window("jljh").enabled());
    EXPECT_FALSE(window("zdgz").enabled());
    ASSERT_TRUE(app.closeWindow(window("dkwj")));
    EXPECT_TRUE(window("zdgz").enabled());
}

// ---- the report pickers ----

struct ReportCase {
    const char* picker;
    const char* caller;
    const char* command;
    const char* report;
    const char* resultFile;
    const char* viewer;
    bool warehouse;  // given back by the viewer after a choice, with the change-password entry
    int unit;        // a unit report's viewer shows only a report whose first line is the unit's
    int lineLength;  // of the unit report, whose last two bytes hold the unit
};

const ReportCase reportCases[] = {
    {"dkBB", "sjsr", "Command2", "20260305B.ddb", "MOLVA\\XTWJ\\LSCD3.DAT", "sjsra", true, 0, 0},
    {"dkBB1", "cprk", "Command4", "20260305B.CPB", "MOLVA\\XTWJ\\LSCD3.DAT", "cpbb", true, 0, 0},
    {"dkBB2", "CJ3a", "Command4", "20260305三车间.CjB", "MOLVA\\XTWJ\\LSCD5.DAT", "kcjb", false, 4, 162},
    {"dkBB2", "zj2a", "Command5", "20260305二装.CjB", "MOLVA\\XTWJ\\LSCD5.DAT", "kcjb", false, 17, 162},
    {"dkBB3", "zj3a", "Command2", "20260305三装.ZPB", "MOLVA\\XTWJ\\LSCD5.DAT", "kcpb", false, 18, 124},
};

// One report line numbered 1: of the case's unit, or nothing for a warehouse report.
std::string reportContent(const ReportCase& c) {
    if (c.unit == 0) return {};
    std::string line(static_cast<std::size_t>(c.lineLength), '\0');
    line[0] = 1;
    line[line.size() - 2] = static_cast<char>(c.unit);
    return line;
}

TEST_F(FilePickerTest, ReportPickersHandTheReportToTheirViewer) {
    for (const ReportCase& c : reportCases) {
        SCOPED_TRACE(std::string(c.picker) + " from " + c.caller);
        touch(std::string("MOLVA\\报表文件\\") + c.report, reportContent(c));
        changePassword().setEnabled(true);
        run(c.caller, c.command);
        EXPECT_FALSE(window(c.caller).enabled());
        EXPECT_FALSE(changePassword().enabled());

        clickFile(c.picker, c.report);
        ASSERT_TRUE(app.click(*picker(c.picker).Command1));
        EXPECT_FALSE(window(c.picker).visible());
        EXPECT_EQ(fileHex(c.resultFile), recordHex(std::string("MOLVA\\报表文件\\") + c.report));
        ASSERT_TRUE(window(c.viewer).visible());
        // A warehouse waits for its viewer; a unit window takes input again at once. The
        // change-password entry stays off while a viewer is open.
        EXPECT_EQ(window(c.caller).enabled(), !c.warehouse);
        EXPECT_FALSE(changePassword().enabled());
        ASSERT_TRUE(app.closeWindow(window(c.viewer)));
        EXPECT_TRUE(window(c.caller).enabled());
        EXPECT_EQ(changePassword().enabled(), c.warehouse);
    }
    EXPECT_TRUE(handles.messages->shown().empty());
}

TEST_F(FilePickerTest, ReportPickersClosedWithoutAChoiceGiveTheCallerBack) {
    for (const ReportCase& c : reportCases) {
        SCOPED_TRACE(std::string(c.picker) + " from " + c.caller);
        changePassword().setEnabled(true);
        run(c.caller, c.command);
        ASSERT_TRUE(app.closeWindow(window(c.picker)));
        EXPECT_TRUE(window(c.caller).enabled());
        EXPECT_FALSE(window(c.viewer).visible());
        // dkBB and dkBB1 give the change-password entry back; the unit pickers leave it disabled.
        EXPECT_EQ(changePassword().enabled(), c.warehouse);
    }
}

TEST_F(FilePickerTest, WarehousePickerUsedOnceGivesTheCallerBackWhenClosedTheSecondTime) {
    touch("MOLVA\\报表文件\\a.ddb");
    run("sjsr", "Command2");
    clickFile("dkBB", "a.ddb");
    ASSERT_TRUE(app.click(*picker("dkBB").Command1));
    EXPECT_FALSE(window("sjsr").enabled());
    window("sjsra").setEnabled(true);
    // The viewer stays open; the warehouse opens the picker again (as if given back) and closes it.
    window("sjsr").setEnabled(true);
    run("sjsr", "Command2");
    ASSERT_TRUE(app.closeWindow(window("dkBB")));
    EXPECT_TRUE(window("sjsr").enabled());
}

TEST_F(FilePickerTest, UnitPickersGiveBackTheUnitOfTheCurrentUnitRecordWhenTheyClose) {
    // CJ3a opened last wrote unit 4.
    run("CJ3a", "Command4");
    ASSERT_TRUE(app.closeWindow(window("dkBB2")));
    EXPECT_TRUE(window("CJ3a").enabled());

    // A unit outside the picker's table gives nothing back, when no unit window asked for it.
    records::CurrentUnitRecord other;
    other.unitId = 13;
    records::RecordFile(records::currentUnitFile, records::CurrentUnitRecord::length).write(1, other);
    window("CJ3a").setEnabled(false);
    app.runGuarded([&] { window("dkBB2").show(); });
    ASSERT_TRUE(app.closeWindow(window("dkBB2")));
    EXPECT_FALSE(window("CJ3a").enabled());
    EXPECT_FALSE(window("CJ11a").loaded());
}

TEST_F(FilePickerTest, UnitPickersAskedForByAnotherUnitGiveTheFirstItsInputBack) {
    const struct {
        const char* picker;
        const char* first;
        const char* firstCommand;
        const char* second;
        const char* secondCommand;
    } cases[] = {
        {"dkBB2", "CJ3a", "Command4", "CJ4a", "Command4"},
        {"dkBB2", "zj1a", "Command5", "CJ10a", "Command4"},
        {"dkBB3", "zj1a", "Command2", "zj3a", "Command2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picker) + " from " + c.first + " then " + c.second);
        run(c.first, c.firstCommand);
        run(c.second, c.secondCommand);  // names itself in cjcm.DAT, then asks
        EXPECT_TRUE(window(c.first).enabled());
        EXPECT_FALSE(window(c.second).enabled());
        ASSERT_TRUE(app.closeWindow(window(c.picker)));
        EXPECT_TRUE(window(c.second).enabled());
    }
}

TEST_F(FilePickerTest, UnitPickerGivesBackTheUnitThatAskedThoughAnotherUnitOpenedSince) {
    run("zj1a", "Command2");  // wrote unit 16 and asked for dkBB3
    run("CJ3a", "Command4");  // opens, writes unit 4 and asks for dkBB2
    // cjcm.DAT names CJ3a now, which dkBB3 does not serve; zj1a asked for it all the same.
    ASSERT_TRUE(app.closeWindow(window("dkBB3")));
    EXPECT_TRUE(window("zj1a").enabled());
    EXPECT_FALSE(window("CJ3a").enabled());
    ASSERT_TRUE(app.closeWindow(window("dkBB2")));
    EXPECT_TRUE(window("CJ3a").enabled());
}

TEST_F(FilePickerTest, ReportPickerWhoseWriteFailsStaysOpenWithoutAViewer) {
    touch("MOLVA\\报表文件\\a.ddb");
    run("sjsr", "Command2");
    clickFile("dkBB", "a.ddb");
    std::filesystem::remove_all(data.root() / "MOLVA/XTWJ");
    ASSERT_TRUE(app.click(*picker("dkBB").Command1));
    EXPECT_TRUE(window("dkBB").visible());
    EXPECT_FALSE(window("sjsra").visible());
    EXPECT_TRUE(handles.messages->shown().empty());
    ASSERT_TRUE(app.closeWindow(window("dkBB")));
    EXPECT_TRUE(window("sjsr").enabled());
}

}  // namespace
