// The script lines of the scenario runner, against a small window of every control kind: each
// input reaches its control, each expectation passes on what is there and fails, with what it
// found, on what is not; answers must fit the boxes they answer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/conventions.h"
#include "scenario/scenario_runner.h"
#include "support/test_support.h"

using namespace platform;

namespace {

// Gives the script lines controls to act on and wires their events so that input leaves a trace an
// expectation can read: Check1 and Dir1 write into Text1, Command1 shows a notice, and the menu
// entry b1 closes the window. The scripts rely on the control names and the item order set here,
// so a change to either changes their expected results.
class TrialWindow : public Window {
public:
    static constexpr const char* windowName = "TW";
    explicit TrialWindow(Application& app) : Window(app, windowName) {}

protected:
    void design() override {
        auto& check = add<CheckBox>("Check1", 0, 0, 1000, 300);
        add<OptionButton>("Option1", 0, 300, 1000, 300);
        add<OptionButton>("Option2", 0, 600, 1000, 300);
        auto& text1 = add<TextBox>("Text1", 0, 900, 1000, 300);
        add<TextBox>("Text2", 0, 1200, 1000, 300);
        auto& combo = add<ComboBox>("Combo1", 0, 1500, 1000, 300);
        combo.addItem("甲");
        combo.addItem("乙");
        auto& grid = add<Grid>("bg1", 2000, 0, 4000, 2000);
        auto& tabs = add<TabControl>("SSTab1", 0, 2000, 3000, 1000);
        tabs.setTabCaptions({"一", "二"});
        add<Calendar>("ca1", 3000, 2000, 2000, 2000);
        auto& label = add<Label>("Label1", 0, 4000, 1000, 300);
        auto& notice = add<CommandButton>("Command1", 1000, 4000, 1000, 300);
        auto& dir = add<DirectoryList>("Dir1", 2000, 4000, 1000, 1000);
        // The parent entry is hidden and still opens as a pop-up. Its entry b1 can be chosen by a
        // script only while that pop-up is open.
        auto& menu = addMenu("b", "b", nullptr);
        menu.setVisible(false);
        auto& entry = addMenu("b1", "退出", &menu);
        entry.Click = [this] { unload(); };
        // This handler serves a right click on a grid cell, while a right click on the window
        // itself arrives in Form_MouseDown. Both paths open the same menu b, so a script can test
        // each of them with the same expectation.
        grid.MouseDown = [this, &menu](MouseButton button, int, int) {
            if (button == MouseButton::Right) popupMenu(menu, PopupAlignment::Centre);
        };
        // The handler runs after the box has changed its value: the first click finds 1 and writes
        // "checked".
        check.Click = [&text1, &check] { text1.setText(check.value() ? "checked" : ""); };
        notice.Click = [this] { showMessage(app(), MessageKind::Notice, "完成"); };
        dir.Click = [&text1, &dir] { text1.setText(dir.fileName()); };
        setHoverLabels({&label});
    }
    // The grid gets its columns here because findControl can return bg1 only once design() has
    // added it.
    void Form_Load() override {
        auto* grid = static_cast<Grid*>(findControl("bg1"));
        setUpGrid(*grid, {{600, "序号"}, {1200, "名称"}});
    }
    void Form_MouseDown(MouseButton button, int, int) override {
        if (button == MouseButton::Right) popupMenu(*static_cast<MenuEntry*>(findControl("b")));
    }
};

// An empty second window, needed to test which window is in front: opening it puts TW behind, and
// closing either one brings the other forward.
class OtherWindow : public Window {
public:
    static constexpr const char* windowName = "TW2";
    explicit OtherWindow(Application& app) : Window(app, windowName) {}

protected:
    void design() override {}
};

// The folder and the output stream belong to the fixture, so they outlive the Scenario that run()
// destroys on return. Two runs in one test therefore share their data files.
class RunnerTest : public ::testing::Test {
protected:
    // Runs `script` in a fresh program with the trial windows; returns what the runner printed.
    std::string run(const std::string& script) {
        scenario::Scenario scenario("trial.scn", data.root(), printed);
        // Registration comes before the script runs, because the script opens these windows by
        // name.
        scenario.app().registerWindow<TrialWindow>();
        scenario.app().registerWindow<OtherWindow>();
        std::istringstream lines(script);
        scenario.run(lines);
        failures = scenario.failures();
        // The stream gathers the text of every run in a test, so a caller that runs twice empties
        // `printed` in between, or the second result would begin with the first one's lines.
        return printed.str();
    }

    testsupport::TempDataFolder data;
    std::ostringstream printed;
    std::size_t failures = 0;
};

// Passes when no step fails. The script's order matters: the pop-up entry that unloads TW comes
// near the end, and TW2 must be open by then so that it can become the active window.
TEST_F(RunnerTest, EveryLineReachesItsControlAndExpectationsHold) {
    data.makeFolder("MOLVA\\XTWJ");
    // The two letters give the bytes 78 78 that the script expects. The script names the file in
    // lower case, so the lookup must ignore case.
    std::ofstream(data.root() / "MOLVA" / "XTWJ" / "CD1.DAT") << "xx";
    const std::string printedText = run(R"(
show TW
expect focus TW.Check1
click TW.Check1
expect value TW.Check1 1
expect text TW.Text1 "checked"
click TW.Option2
expect value TW.Option2 1
expect value TW.Option1 0
select TW.Combo1 1
expect selected TW.Combo1 1
type TW.Combo1 乙
expect selected TW.Combo1 -1
expect row TW.bg1 0 1
keydown TW.bg1 40
expect row TW.bg1 1
expect focus TW.bg1
tab TW.SSTab1 1
expect tab TW.SSTab1 1
expect focus TW.SSTab1
date TW.ca1 2026-03-09
expect date TW.ca1 2026-03-09
hover TW.Label1
expect border TW.Label1 true
hover TW
expect border TW.Label1 false
dirclick TW.Dir1 MOLVA
expect selected TW.Dir1 2
expect text TW.Text1 "MOLVA"
expect file MOLVA\xtwj\cd1.dat exists
expect file MOLVA\XTWJ\LS2.DAT absent
expect bytes MOLVA\xtwj\cd1.dat "7878"
rightclick TW
expect popup TW.b
show TW2
expect active TW2
activate TW
expect active TW
cell TW.bg1 1 1 right
expect popup TW.b
popup TW.b1
expect open TW false
expect active TW2
expect no-message
)");
    EXPECT_EQ(failures, 0u) << printedText;
}

// Each script holds exactly one failing step, or one thing left over at its end, and the failure
// line must say what was there instead.
TEST_F(RunnerTest, ExpectationsThatDoNotHoldSayWhatWasFound) {
    data.makeFolder("MOLVA\\XTWJ");
    // Only CD4.DAT is created, so the cases on CD1.DAT meet an absent file. The letters "ab" are
    // the bytes 6162, which is what the case expecting 6162ff finds.
    std::ofstream(data.root() / "MOLVA" / "XTWJ" / "CD4.DAT") << "ab";
    struct Case {
        const char* lines;
        // Only the ending is compared, so a case need not repeat the script name and line number.
        // The cases on leftovers include the number, which for the end of the script is that of
        // its last line.
        const char* printed;  // the failure line's ending
    };
    const Case cases[] = {
        {"show TW\nexpect value TW.Check1 1", "expect value TW.Check1 1 / found 0\n"},
        {"show TW\nexpect focus TW.Text2", "expect focus TW.Text2 / found Check1\n"},
        {"show TW\nexpect row TW.bg1 1 0", "expect row TW.bg1 1 0 / found 0 1\n"},
        {"show TW\nexpect selected TW.Combo1 0", "expect selected TW.Combo1 0 / found -1\n"},
        {"show TW\nexpect tab TW.SSTab1 1", "expect tab TW.SSTab1 1 / found 0\n"},
        {"show TW\ndate TW.ca1 2026-03-09\nexpect date TW.ca1 2026-03-10", "/ found 2026-03-09\n"},
        {"show TW\nexpect popup TW.b", "expect popup TW.b / found none open\n"},
        {"show TW\nexpect border TW.Label1 true", "/ found false\n"},
        {"show TW\nexpect active TW2", "expect active TW2 / found TW\n"},
        {"expect file MOLVA\\XTWJ\\CD1.DAT exists", "/ it is absent\n"},
        {"expect bytes MOLVA\\XTWJ\\CD1.DAT \"\"", "/ it is absent\n"},
        {"expect bytes MOLVA\\XTWJ\\CD4.DAT \"6162ff\"", "/ found \"6162\"\n"},
        {"show TW\npopup TW.b1", "popup TW.b1 / ignored (no pop-up open)\n"},
        {"show TW\nrightclick TW\nclick TW.Check1\npopup TW.b1", "popup TW.b1 / ignored (no pop-up open)\n"},
        {"show TW\nshow TW2\nclose TW2\nactivate TW", "activate TW / ignored (in front already)\n"},
        {"show TW\ndirclick TW.Dir1 nowhere", "/ ignored (no \"nowhere\" listed)\n"},
        // An answer that does not fit the box fails the step that showed the box.
        {"show TW\nanswer yes\nclick TW.Command1\nexpect message notice \"完成\"",
         "click TW.Command1 / answer yes to a notice box (a queued answer must fit the box it answers)\n"},
        // An answer left over fails the next expect no-message.
        {"show TW\nanswer ok\nexpect no-message", "expect no-message / 1 queued answer(s) left unused\n"},
        // ... and, without one, the end of the script.
        {"show TW\nanswer ok", ":2: (end of script) / 1 queued answer(s) left unused\n"},
        // A box the script never looked at fails the end of the script, named ...
        {"show TW\nclick TW.Command1\nclick TW.Command1\nexpect open TW true",
         ":4: (end of script) / notice \"完成\" and 1 more left unchecked\n"},
        // ... once only: expect no-message reports it and the end does not again.
        {"show TW\nclick TW.Command1\nexpect no-message", "expect no-message / found notice \"完成\"\n"},
        // The boxes of a program that ended go with it: restart reports the one left unchecked.
        {"start\nshow TW\nclick TW.Command1\nclick DPZ.TC\nrestart\nexpect ended false",
         ":5: restart / the ended program left notice \"完成\" unchecked\n"},
    };
    for (const Case& c : cases) {
        printed.str("");
        const std::string out = run(c.lines);
        // The count guards against a script that fails at an earlier step as well, which the
        // comparison of the ending alone would not notice.
        EXPECT_EQ(failures, 1u) << c.lines << "\n" << out;
        EXPECT_TRUE(out.ends_with(c.printed)) << c.lines << "\n" << out;
    }
}

// The counterpart of the misfit case: OK fits the notice box that refuses Yes. The box uses up the
// answer and the expectation uses up the box, so nothing is left for the last line to report.
TEST_F(RunnerTest, AnAnswerThatFitsPasses) {
    EXPECT_EQ(run("show TW\nanswer ok\nclick TW.Command1\nexpect message notice \"完成\"\nexpect no-message\n"), "");
    EXPECT_EQ(failures, 0u);
}

}  // namespace

namespace {

TEST_F(RunnerTest, RestartStartsTheProgramAgainOverTheSameFolderOnceItEnded) {
    EXPECT_EQ(run("today 2026-03-06 08:00:00\nstart\nrestart\n"), "trial.scn:3: restart / the program has not ended\n");
    printed.str("");
    EXPECT_EQ(run("today 2026-03-06 08:00:00\nstart\nclick DPZ.TC\nexpect ended true\nrestart\n"
                  "expect ended false\nexpect open DPZ false\nstart\nexpect open DPZ true\n"
                  "expect file MOLVA\\XTWJ\\CJWJ exists\n"),
              "");
    EXPECT_EQ(failures, 0u);
}

}  // namespace
