// Events that code raises as a user does, focus that follows the tab order and the controls'
// state, the caret of text boxes, fonts, and the life of a window object: loaded by its
// caption, unloaded from inside its own closing steps, activated when it comes to the front.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/conventions.h"

using namespace platform;

namespace {

class EventsWindow : public Window {
public:
    static constexpr const char* windowName = "Events";
    explicit EventsWindow(Application& app) : Window(app, windowName) {}

    // The pointers are null until design() fills them. Tests use them straight after app.window,
    // before show(), so the controls have to exist while the window is still unloaded.
    CheckBox* Check1 = nullptr;
    CheckBox* Check2 = nullptr;
    OptionButton* Option1 = nullptr;
    OptionButton* Option2 = nullptr;
    ComboBox* Combo1 = nullptr;
    TextBox* Text1 = nullptr;
    TextBox* Text2 = nullptr;
    TextBox* Text3 = nullptr;
    TabControl* SSTab1 = nullptr;
    TextBox* Text4 = nullptr;  // on page 0 of SSTab1
    CommandButton* Command1 = nullptr;
    // All handlers write to this one log, so a test can compare the order of events across
    // controls and also see that no further event came.
    std::vector<std::string> log;
    int loads = 0, activations = 0;

protected:
    void design() override {
        Check1 = &add<CheckBox>("Check1", 0, 0, 1000, 300);
        Check2 = &add<CheckBox>("Check2", 0, 300, 1000, 300);
        Option1 = &add<OptionButton>("Option1", 0, 600, 1000, 300);
        Option2 = &add<OptionButton>("Option2", 0, 900, 1000, 300);
        Combo1 = &add<ComboBox>("Combo1", 0, 1200, 2000, 300);
        Text1 = &add<TextBox>("Text1", 2000, 0, 1000, 300);
        Text2 = &add<TextBox>("Text2", 2000, 300, 1000, 300);
        Text3 = &add<TextBox>("Text3", 2000, 600, 1000, 300);
        SSTab1 = &add<TabControl>("SSTab1", 0, 2000, 5000, 2000);
        SSTab1->setTabCaptions({"一", "二"});
        Text4 = &add<TextBox>("Text4", 100, 2500, 1000, 300);
        // Page 0 is the page in front at first, so Text4 can take the focus until page 1 is
        // chosen.
        Text4->setContainer(SSTab1, 0);
        Command1 = &add<CommandButton>("Command1", 3000, 0, 1000, 300);
        // Values set while the design is built raise nothing.
        Check2->Click = [this] { log.push_back("Check2.Click"); };
        Check2->setValue(1);
        // This replaces the handler Check2 had during the design. The value is read when the event
        // runs, so the log shows the new state; box is captured by value because the loop variable
        // is gone by then.
        for (auto* box : {Check1, Check2})
            box->Click = [this, box] { log.push_back(box->name() + ".Click " + std::to_string(box->value())); };
        for (auto* option : {Option1, Option2})
            option->Click = [this, option] { log.push_back(option->name() + ".Click"); };
        Combo1->addItem("车床");
        Combo1->addItem("铣床");
        // Both handlers log the index as it is during the event. A Change with -1 thus shows that
        // the chosen item was already dropped before the handler ran.
        Combo1->Click = [this] { log.push_back("Combo1.Click " + std::to_string(Combo1->listIndex())); };
        Combo1->Change = [this] { log.push_back("Combo1.Change " + std::to_string(Combo1->listIndex())); };
        // Only the text boxes report a lost focus; leaving a button, check box or combo puts
        // nothing in the log.
        for (auto* box : {Text1, Text2, Text3, Text4})
            box->LostFocus = [this, box] { log.push_back(box->name() + ".LostFocus"); };
        // The argument is the page that was left, not the one chosen: going from page 0 to page 1
        // logs 0.
        SSTab1->TabClick = [this](int previous) { log.push_back("SSTab1.TabClick " + std::to_string(previous)); };
    }
    void Form_Load() override { ++loads; }
    void Form_Activate() override { ++activations; }
};

// A picker that hands back from its own closing steps: it unloads itself and then runs its
// caller's procedure, which must find it closed.
class HandBackWindow : public Window {
public:
    static constexpr const char* windowName = "HandBack";
    explicit HandBackWindow(Application& app) : Window(app, windowName) {}
    // Chooses the closing step from which the window unloads itself, so that one class covers both
    // places.
    enum class Where { QueryUnload, Unload } unloadsFrom = Where::QueryUnload;
    std::vector<std::string> log;

protected:
    void design() override {}
    bool Form_QueryUnload(UnloadMode) override {
        log.push_back("query");
        if (unloadsFrom == Where::QueryUnload) handBack();
        // Returning false lets the closing go on; true is not used by the windows here.
        return false;
    }
    bool Form_Unload() override {
        log.push_back("unload");
        if (unloadsFrom == Where::Unload) handBack();
        return false;
    }

private:
    // Calls unload() while a closing is already under way, then reads loaded() at once. The nested
    // call must therefore finish the unloading before it returns, and must not start the step it
    // was called from again.
    void handBack() {
        unload();
        log.push_back(std::string("caller runs, picker ") + (loaded() ? "open" : "closed"));
    }
};

// Its closing steps fail until told otherwise, as a save on closing may.
class FailingCloseWindow : public Window {
public:
    static constexpr const char* windowName = "FailingClose";
    explicit FailingCloseWindow(Application& app) : Window(app, windowName) {}
    enum class Where { QueryUnload, Unload } failsIn = Where::QueryUnload;
    // Public, so a test can let the first attempt fail and the next one succeed on the same
    // window.
    bool failing = true;
    std::vector<std::string> log;

protected:
    void design() override {}
    bool Form_QueryUnload(UnloadMode) override {
        // Logged before the throw, so a step that fails still shows that it was reached.
        log.push_back("query");
        if (failing && failsIn == Where::QueryUnload) throw std::runtime_error("磁盘已满");
        return false;
    }
    bool Form_Unload() override {
        log.push_back("unload");
        if (failing && failsIn == Where::Unload) throw std::runtime_error("磁盘已满");
        return false;
    }
};

class OtherWindow : public Window {
public:
    static constexpr const char* windowName = "Other";
    explicit OtherWindow(Application& app) : Window(app, windowName) {}
    int activations = 0;

protected:
    void design() override { add<TextBox>("Text1", 0, 0, 1000, 300); }
    void Form_Activate() override { ++activations; }
};

class EventsTest : public ::testing::Test {
protected:
    EventsTest() : app(makeHeadlessServices(handles, {}), ".") {
        app.registerWindow<EventsWindow>();
        app.registerWindow<HandBackWindow>();
        app.registerWindow<OtherWindow>();
    }
    // The log is cleared after show(), so events from opening the window do not reach a test. The
    // counters loads and activations are not reset here; tests that need a difference take their
    // own starting value.
    EventsWindow& shown() {
        auto& window = app.window<EventsWindow>();
        window.show();
        window.log.clear();
        return window;
    }

    // Has to stay above app: members are built in the order they are declared, and building app
    // already passes handles to makeHeadlessServices. It also outlives app on the way down.
    HeadlessServices handles;
    Application app;
};

TEST_F(EventsTest, ValuesChangedByCodeRunClickAndAUserClickRunsItOnce) {
    auto& w = shown();
    EXPECT_EQ(w.Check2->value(), 1);  // set at design, without a Click
    w.Check1->setValue(1);
    w.Check1->setValue(1);  // no change, no Click
    w.Option2->setValue(true);
    // Three assignments give two events, since the second one on Check1 changes nothing.
    EXPECT_EQ(w.log, (std::vector<std::string>{"Check1.Click 1", "Option2.Click"}));

    w.log.clear();
    ASSERT_TRUE(app.click(*w.Check1));
    ASSERT_TRUE(app.click(*w.Option1));
    ASSERT_TRUE(app.click(*w.Option1));  // chosen already: still one Click per click
    // The user's click turns Check1 from 1 back to 0. Choosing Option1 clears Option2, and the log
    // shows no Click from Option2 for that.
    EXPECT_EQ(w.log, (std::vector<std::string>{"Check1.Click 0", "Option1.Click", "Option1.Click"}));
    EXPECT_FALSE(w.Option2->value());
}

TEST_F(EventsTest, ATypedComboTextLeavesNoItemChosenAndAMouseChoiceRunsOnlyClick) {
    auto& w = shown();
    ASSERT_TRUE(app.select(*w.Combo1, 1));
    EXPECT_EQ(w.Combo1->text(), "铣床");
    // Typing drops the chosen item by the act itself, not by comparing texts. As the text stays
    // the same, this adds no Change to the log; the one Change there comes from the key x.
    ASSERT_TRUE(app.type(*w.Combo1, "铣床"));  // even the very text of the item
    EXPECT_EQ(w.Combo1->listIndex(), -1);
    ASSERT_TRUE(app.select(*w.Combo1, 0));
    ASSERT_TRUE(app.key(*w.Combo1, 'x'));
    EXPECT_EQ(w.log, (std::vector<std::string>{"Combo1.Click 1", "Combo1.Click 0", "Combo1.Change -1"}));
    // Code writing another text than the chosen item's leaves none chosen either.
    w.Combo1->setListIndex(1);
    w.Combo1->setText("刨床");
    EXPECT_EQ(w.Combo1->listIndex(), -1);
    // A combo's typed text stops at its field's bytes, as a text box's; code may set more.
    w.Combo1->setMaxLength(5);
    // The limit counts bytes, and a Chinese character takes two: two characters make 4, and a
    // third would make 6, over the limit of 5. The single-byte text below is cut after five
    // characters.
    ASSERT_TRUE(app.type(*w.Combo1, "数控车床"));
    EXPECT_EQ(w.Combo1->text(), "数控");
    ASSERT_TRUE(app.type(*w.Combo1, "CK6140A"));
    EXPECT_EQ(w.Combo1->text(), "CK614");
    w.Combo1->setText("数控车床");
    EXPECT_EQ(w.Combo1->text(), "数控车床");
}

TEST_F(EventsTest, ChoosingATabTakesTheFocusSoTheOldControlLosesItFirst) {
    auto& w = shown();
    ASSERT_TRUE(app.focus(*w.Text4));
    w.log.clear();
    ASSERT_TRUE(app.chooseTab(*w.SSTab1, 1));
    // The box on the page being left reports first, while TabClick follows with the page that was
    // left. A LostFocus handler thus runs before the handler for the new page.
    EXPECT_EQ(w.log, (std::vector<std::string>{"Text4.LostFocus", "SSTab1.TabClick 0"}));
    EXPECT_EQ(w.focus(), w.SSTab1);
}

TEST_F(EventsTest, HidingOrDisablingTheFocusedControlMovesTheFocusOnAtOnce) {
    // The name is printed when a case fails. The lambdas capture nothing, which is what lets them
    // be held as plain function pointers; the window comes in as an argument.
    struct Case {
        const char* what;
        void (*takeAway)(EventsWindow&);
    };
    const Case cases[] = {
        {"hidden", [](EventsWindow& w) { w.Text1->setVisible(false); }},
        {"disabled", [](EventsWindow& w) { w.Text1->setEnabled(false); }},
        {"its page left in code",
         [](EventsWindow& w) {
             // Text1 is moved to page 0, still in front, and disappears when page 1 is set. The
             // expected log has no TabClick, so a page set by code raises none, unlike one the
             // user chooses.
             w.Text1->setContainer(w.SSTab1, 0);
             w.SSTab1->setTab(1);
         }},
    };
    for (const Case& c : cases) {
        auto& w = shown();
        ASSERT_TRUE(app.focus(*w.Text1));
        w.log.clear();
        c.takeAway(w);
        EXPECT_EQ(w.log, (std::vector<std::string>{"Text1.LostFocus"})) << c.what;
        EXPECT_EQ(w.focus(), w.Text2) << c.what;  // the next in tab order
        // Ends the case with the window unloaded. The next case must be able to focus Text1 again,
        // which a box left hidden or disabled would not allow.
        w.unload();
    }
}

TEST_F(EventsTest, TheTabOrderGivesTheFirstFocusAndTheEnterChain) {
    auto& w = app.window<EventsWindow>();
    // Set before show(), because showing is what gives the first focus. The three named controls
    // get 0, 1 and 2; the others follow behind them, so Check1, the first one added, gets 3.
    w.setTabOrder({w.Text3, w.Text1, w.Command1});
    EXPECT_EQ(w.Text3->tabIndex(), 0);
    EXPECT_EQ(w.Check1->tabIndex(), 3);
    w.enterMovesFocusOn(*w.Text3);
    w.enterMovesFocusOn(*w.Text1);
    w.show();
    EXPECT_EQ(w.focus(), w.Text3);
    // Key 13 is Enter. It moves on along the order set above, from Text3 to Text1 and then to
    // Command1, though Command1 was added last.
    ASSERT_TRUE(app.key(*w.Text3, 13));
    EXPECT_EQ(w.focus(), w.Text1);
    ASSERT_TRUE(app.key(*w.Text1, 13));
    EXPECT_EQ(w.focus(), w.Command1);
    // Setting one index moves the others on.
    w.Command1->setTabIndex(0);
    // Command1 goes from 2 to 0, and Text3, which held 0, is pushed to 1.
    EXPECT_EQ(w.Text3->tabIndex(), 1);
}

TEST_F(EventsTest, TheCaretTakesWhatTheUserTypes) {
    auto& w = shown();
    w.Text1->setText("AB  ");
    EXPECT_EQ(w.Text1->selStart(), 0);  // code filling a box leaves the caret at the start
    w.Text1->setSelStart(2);
    ASSERT_TRUE(app.key(*w.Text1, 'x'));
    EXPECT_EQ(w.Text1->text(), "ABx  ");
    EXPECT_EQ(w.Text1->selStart(), 3);
    w.Text1->setSelStart(1);
    // Selects the two characters after A, so the typed y replaces both: ABx becomes Ay, with the
    // trailing blanks kept.
    w.Text1->setSelLength(2);
    ASSERT_TRUE(app.key(*w.Text1, 'y'));
    EXPECT_EQ(w.Text1->text(), "Ay  ");
    // Key 8 is Backspace. The caret stands after y, so two strokes take away y and A and stop at
    // 0, in front of the blanks.
    ASSERT_TRUE(app.key(*w.Text1, 8));
    ASSERT_TRUE(app.key(*w.Text1, 8));
    EXPECT_EQ(w.Text1->text(), "  ");
    EXPECT_EQ(w.Text1->selStart(), 0);

    // Chinese characters count one place each, and two bytes of the length; the length stops
    // typing at the caret too.
    w.Text2->setText("一二");
    w.Text2->setSelStart(1);
    w.Text2->setMaxLength(5);
    // The two characters take 4 bytes, and a makes 5, the limit. The b would make 6 and is
    // dropped, yet the key call still returns true, so its result does not tell whether text went
    // in.
    ASSERT_TRUE(app.key(*w.Text2, 'a'));
    ASSERT_TRUE(app.key(*w.Text2, 'b'));
    EXPECT_EQ(w.Text2->text(), "一a二");
    EXPECT_EQ(w.Text2->selStart(), 2);
    // A position past the end is brought back to the length, here three characters, not the five
    // bytes they take.
    w.Text2->setSelStart(99);
    EXPECT_EQ(w.Text2->selStart(), 3);

    w.Text2->setText("车床  ");
    w.Text2->setCaretAfterText();
    // The trailing blanks do not count as text, so the caret lands after the second character and
    // not at 4.
    EXPECT_EQ(w.Text2->selStart(), 2);

    ASSERT_TRUE(app.type(*w.Text3, "零件"));
    EXPECT_EQ(w.Text3->selStart(), 2);  // after what was typed
}

TEST_F(EventsTest, FontsHaveAFamilyAndTenthsOfAPoint) {
    auto& w = shown();
    // The two forms of setFont use different units: with a family name the size is in tenths, 105
    // for 10.5 points, and without one it is in whole points, so 12 is read back as 120 tenths.
    w.Text1->setFont("宋体", 105);
    EXPECT_EQ(w.Text1->fontName(), "宋体");
    EXPECT_EQ(w.Text1->fontTenths(), 105);
    w.Text2->setFont(12, true);
    EXPECT_EQ(w.Text2->fontTenths(), 120);
    EXPECT_EQ(w.Text2->fontSize(), 12);
    EXPECT_TRUE(w.Text2->bold());
}

TEST_F(EventsTest, AWindowUnloadedFromItsOwnClosingStepsUnloadsOnce) {
    for (auto where : {HandBackWindow::Where::QueryUnload, HandBackWindow::Where::Unload}) {
        auto& picker = app.window<HandBackWindow>();
        picker.unloadsFrom = where;
        picker.log.clear();
        picker.show();
        ASSERT_TRUE(app.closeWindow(picker));
        EXPECT_FALSE(picker.loaded());
        // The same log is expected for both places. Unloading from the query step still runs the
        // unload step, once; unloading from the unload step repeats neither.
        EXPECT_EQ(picker.log, (std::vector<std::string>{"query", "unload", "caller runs, picker closed"}));
    }
}

TEST_F(EventsTest, AClosingStepThatFailsLeavesTheWindowToBeAskedAgain) {
    for (auto where : {FailingCloseWindow::Where::QueryUnload, FailingCloseWindow::Where::Unload}) {
        auto& w = app.window<FailingCloseWindow>();
        w.failsIn = where;
        w.failing = true;
        w.log.clear();
        w.show();
        app.closeWindow(w);  // the failure is shown as a Warning and the window stays
        EXPECT_TRUE(w.loaded());
        w.failing = false;
        w.log.clear();
        ASSERT_TRUE(app.closeWindow(w));
        EXPECT_FALSE(w.loaded());
        // The second attempt starts at the query again even when the first had got as far as the
        // unload step, so a half-done closing leaves no trace in the order of steps.
        EXPECT_EQ(w.log, (std::vector<std::string>{"query", "unload"}));
    }
}

TEST_F(EventsTest, ADisabledWindowIgnoresItsCloseBox) {
    auto& w = shown();
    w.setEnabled(false);
    // A refused closing returns false and leaves the window loaded; once it is enabled again, the
    // same call succeeds.
    EXPECT_FALSE(app.closeWindow(w));
    EXPECT_TRUE(w.loaded());
    w.setEnabled(true);
    EXPECT_TRUE(app.closeWindow(w));
    EXPECT_FALSE(w.loaded());
}

TEST_F(EventsTest, SettingTheCaptionOfAClosedWindowOpensItFirst) {
    auto& w = app.window<EventsWindow>();
    w.setEnabled(false);  // enabling or disabling opens nothing
    EXPECT_FALSE(w.loaded());
    w.setEnabled(true);
    // Loading runs Form_Load but does not show the window. The later show() finds it loaded and
    // must not run Form_Load a second time, or anything set in between could be overwritten.
    w.setCaption("一车间");
    EXPECT_TRUE(w.loaded());
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(w.loads, 1);
    EXPECT_EQ(w.caption(), "一车间");
    w.show();
    EXPECT_EQ(w.loads, 1);
}

TEST_F(EventsTest, TheWindowThatComesToTheFrontRunsItsActivateStep) {
    auto& w = shown();
    auto& other = app.window<OtherWindow>();
    other.show();
    // Read after the other window has come to the front, so the difference counts only the
    // activation caused by closing it.
    const int before = w.activations;
    ASSERT_TRUE(app.closeWindow(other));
    EXPECT_EQ(app.activeWindow(), &w);
    EXPECT_EQ(w.activations, before + 1);
    // Closing a window behind the front one activates nothing.
    other.show();
    ASSERT_TRUE(app.activate(w));
    // Read after activate(), which may itself raise the counter. From here on only the unloading
    // of the window behind could change it.
    const int activations = w.activations;
    other.unload();
    EXPECT_EQ(w.activations, activations);
}

}  // namespace
