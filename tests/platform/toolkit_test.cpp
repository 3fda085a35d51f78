// The rules the window toolkit carries: focus and the Enter chain, window objects across a
// close, the dispatcher's refusals and its handling of failures, hover marks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/typed_input.h"

using namespace platform;

namespace {

// The handlers write to one log in the order they run, so a test can compare a whole sequence of
// events and not just the final state.
class FormWindow : public Window {
public:
    static constexpr const char* windowName = "Form1";
    explicit FormWindow(Application& app) : Window(app, windowName) {}

    TextBox* Text1 = nullptr;
    TextBox* Text2 = nullptr;
    CommandButton* Command1 = nullptr;
    CommandButton* Command2 = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    std::vector<std::string> log;
    int confirmPresses = 0;  // a value of the window object, not of a control

protected:
    // A closed window comes back with the captions and handlers given here. What must survive a
    // close belongs in a member of the window, as confirmPresses does.
    void design() override {
        Text1 = &add<TextBox>("Text1", 100, 100, 1000, 300);
        Text2 = &add<TextBox>("Text2", 100, 500, 1000, 300);
        Command1 = &add<CommandButton>("Command1", 100, 900, 1000, 300);
        Command2 = &add<CommandButton>("Command2", 1200, 900, 1000, 300);
        Label1 = &add<Label>("Label1", 100, 1300, 1000, 300);
        Label2 = &add<Label>("Label2", 1200, 1300, 1000, 300);
        Command1->setCaption("确认 &Y");
        // The limit counts stored bytes: ten letters, or five Chinese characters at two bytes
        // each.
        Text1->setMaxLength(10);
        Text1->LostFocus = [this] { log.push_back("Text1.LostFocus"); };
        Text2->GotFocus = [this] { log.push_back("Text2.GotFocus"); };
        Text2->LostFocus = [this] { log.push_back("Text2.LostFocus"); };
        // The key comes by reference, and setting it to 0 swallows it. Logging first keeps a
        // swallowed key on record: '#' appears as 35 although it does not reach the text.
        Text1->KeyPress = [this](int& key) {
            log.push_back("Text1.KeyPress " + std::to_string(key) + " [" + Text1->text() + "]");
            if (key == '#') key = 0;
        };
        // Enter in Text1 leaves no KeyPress entry in the log; the focus events are all that the
        // Enter test expects to see.
        enterMovesFocus(*Text1, *Text2);
        Command1->Click = [this] {
            ++confirmPresses;
            log.push_back("Command1.Click");
        };
        // The running handler belongs to a control of the very window it unloads, so the
        // dispatcher has to cope with that when the handler returns.
        Command2->Click = [this] { unload(); };
        // The hover mark is the label's border. Moving over one label marks it, and moving over
        // the window's background clears both.
        setHoverLabels({Label1, Label2});
    }
    void Form_Load() override { log.push_back("Form_Load"); }
};

// The application runs on headless services with a fixed clock. Tests give input through app and
// read messages and the program's end from handles.
class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest() : app(makeHeadlessServices(handles, records_time()), ".") { app.registerWindow<FormWindow>(); }
    static LocalTime records_time() {
        using namespace std::chrono;
        return local_days{year{2026} / 3 / 5} + hours{9} + minutes{5} + seconds{33};
    }
    // Clearing the log after show() drops the Form_Load entry, so tests compare just what their
    // own input causes. A second call in one test returns the same window object.
    FormWindow& shownForm() {
        auto& form = app.window<FormWindow>();
        form.show();
        form.log.clear();
        return form;
    }

    // Declared before app because app's initialiser fills it; members are constructed in the order
    // of declaration.
    HeadlessServices handles;
    Application app;
};

TEST_F(ToolkitTest, EnterMovesTheFocusAndLostFocusFiresBeforeTheNextClick) {
    auto& form = shownForm();
    ASSERT_TRUE(app.focus(*form.Text1));
    ASSERT_TRUE(app.key(*form.Text1, 13));
    EXPECT_EQ(form.focus(), form.Text2);
    // A click moves the focus to the button before pressing it, so what Text2 does on losing the
    // focus is finished when the Click handler runs.
    ASSERT_TRUE(app.click(*form.Command1));
    EXPECT_EQ(form.log,
              (std::vector<std::string>{"Text1.LostFocus", "Text2.GotFocus", "Text2.LostFocus", "Command1.Click"}));
    // Enter on a button presses it.
    ASSERT_TRUE(app.key(*form.Command1, 13));
    // One press came from the mouse click and one from Enter.
    EXPECT_EQ(form.confirmPresses, 2);
}

TEST_F(ToolkitTest, KeyPressSeesTheTextBeforeTheKeyAndMaySwallowIt) {
    auto& form = shownForm();
    // type() replaces the whole text and raises no KeyPress, which is why the log starts with 'c',
    // code 99. key() goes through the handler.
    app.type(*form.Text1, "ab");
    app.key(*form.Text1, 'c');
    app.key(*form.Text1, '#');
    // Code 8 is Backspace. The handler still sees "abc", and the character is removed afterwards.
    app.key(*form.Text1, 8);
    EXPECT_EQ(form.Text1->text(), "ab");
    EXPECT_EQ(form.log, (std::vector<std::string>{"Text1.KeyPress 99 [ab]", "Text1.KeyPress 35 [abc]",
                                                  "Text1.KeyPress 8 [abc]"}));
    // Typing stops at the box's length in stored bytes, a Chinese character counting two and
    // never half.
    app.type(*form.Text1, "一二三四五六七八九十十一");
    // Five characters fill the ten bytes; the text typed before is gone, not extended.
    EXPECT_EQ(form.Text1->text(), "一二三四五");
    app.type(*form.Text1, "a一二三四五");
    // The letter and four characters make 9 bytes. A fifth character would need 11, so the last
    // byte stays unused.
    EXPECT_EQ(form.Text1->text(), "a一二三四");
    app.type(*form.Text1, "零件 No.12345");
    // Two Chinese characters, a space and "No." take 8 bytes, which leaves room for two digits.
    EXPECT_EQ(form.Text1->text(), "零件 No.12");
}

TEST_F(ToolkitTest, ClosingKeepsTheWindowObjectAndResetsItsControls) {
    auto& form = shownForm();
    app.type(*form.Text1, "typed");
    form.Command1->setCaption("changed");
    app.click(*form.Command1);
    TextBox* before = form.Text1;
    ASSERT_TRUE(app.closeWindow(form));
    EXPECT_FALSE(form.visible());
    EXPECT_EQ(&app.window<FormWindow>(), &form);
    form.show();
    // The count is kept with the window object, while the text and the caption return to their
    // design values.
    EXPECT_EQ(form.confirmPresses, 1);
    EXPECT_EQ(form.Text1->text(), "");
    EXPECT_EQ(form.Command1->caption(), "确认 &Y");
    EXPECT_NE(before, nullptr);
    // The controls' events are bound again.
    app.click(*form.Command1);
    EXPECT_EQ(form.confirmPresses, 2);
    // The log was cleared after the first showing, so this one entry comes from loading the window
    // again.
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "Form_Load"), 1);
}

TEST_F(ToolkitTest, AHandlerMayUnloadItsOwnWindow) {
    auto& form = shownForm();
    ASSERT_TRUE(app.click(*form.Command2));
    EXPECT_FALSE(form.loaded());
    EXPECT_TRUE(app.shownWindows().empty());
}

TEST_F(ToolkitTest, DisabledOrHiddenTargetsIgnoreInput) {
    auto& form = shownForm();
    form.Command1->setEnabled(false);
    EXPECT_FALSE(app.click(*form.Command1));
    form.Command1->setEnabled(true);
    form.Command1->setVisible(false);
    EXPECT_FALSE(app.click(*form.Command1));
    form.Command1->setVisible(true);
    // Disabling the window blocks its controls although each is itself enabled and visible.
    form.setEnabled(false);
    EXPECT_FALSE(app.click(*form.Command1));
    EXPECT_FALSE(app.type(*form.Text1, "x"));
    EXPECT_FALSE(app.key(*form.Text1, 13));
    form.setEnabled(true);
    EXPECT_TRUE(app.click(*form.Command1));
    // Of the four clicks tried, just the last reached the handler.
    EXPECT_EQ(form.confirmPresses, 1);
}

TEST_F(ToolkitTest, AnEscapedFailureIsAWarningAndTheProgramGoesOn) {
    auto& form = shownForm();
    app.setFailureText([](const std::exception& e) { return std::string("失败：") + e.what(); });
    form.Command1->Click = [] { throw std::runtime_error("磁盘"); };
    // The click counts as delivered even though its handler threw: the exception becomes a message
    // and does not reach the caller.
    EXPECT_TRUE(app.click(*form.Command1));
    ASSERT_EQ(handles.messages->shown().size(), 1u);
    EXPECT_EQ(handles.messages->shown()[0].kind, MessageKind::Warning);
    EXPECT_EQ(handles.messages->shown()[0].title, "提示信息");
    EXPECT_EQ(handles.messages->shown()[0].text, "失败：磁盘");
    EXPECT_FALSE(app.ended());
}

TEST_F(ToolkitTest, EndingTheProgramStopsTheHandlerAndAllFurtherInput) {
    auto& form = shownForm();
    // Control does not return from endProgram() to the handler, so "after" is not logged, yet the
    // click itself still reports true.
    form.Command1->Click = [&] {
        form.log.push_back("before");
        app.endProgram();
        form.log.push_back("after");
    };
    EXPECT_TRUE(app.click(*form.Command1));
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(handles.programEnd->ended);
    EXPECT_EQ(form.log.back(), "before");
    EXPECT_FALSE(app.click(*form.Command2));
    // Command2 would have unloaded the form, so a form still loaded proves that its handler did
    // not run.
    EXPECT_TRUE(form.loaded());
}

TEST_F(ToolkitTest, HoverMarkFollowsTheMouseAndTheBackgroundClearsIt) {
    auto& form = shownForm();
    app.mouseMove(*form.Label1);
    EXPECT_TRUE(form.Label1->border());
    EXPECT_FALSE(form.Label2->border());
    app.mouseMove(*form.Label2);
    EXPECT_TRUE(form.Label2->border());
    app.mouseMoveOverWindow(form);
    EXPECT_FALSE(form.Label1->border());
    EXPECT_FALSE(form.Label2->border());
}

TEST_F(ToolkitTest, MessageKindsHaveTheirTitlesAndConfirmAnswersNoOnEnter) {
    EXPECT_FALSE(showMessage(app, MessageKind::Confirm, "删除？"));  // nothing queued: Enter = No
    // The answer has to be queued before the message is shown, since showMessage returns the
    // result of that answer.
    handles.messages->queue(Answer::Yes);
    EXPECT_TRUE(showMessage(app, MessageKind::Confirm, "删除？"));
    handles.messages->queue(Answer::Yes);
    EXPECT_FALSE(showMessage(app, MessageKind::Notice, "完成"));  // only a Confirm has a Yes
    showMessage(app, MessageKind::Stop, "停");
    const auto& shown = handles.messages->shown();
    ASSERT_EQ(shown.size(), 4u);
    // Messages 0 and 1 are the Confirms, 2 the Notice and 3 the Stop; the Notice has a title of
    // its own.
    EXPECT_EQ(shown[2].title, "Corvane");
    EXPECT_EQ(shown[0].title, "提示信息");
    EXPECT_EQ(shown[3].title, "提示信息");
}

// The directory list drives the file list, and picks from the file list and the calendar go into
// one vector, so their order can be checked too.
class PickerWindow : public Window {
public:
    static constexpr const char* windowName = "Picker";
    explicit PickerWindow(Application& app) : Window(app, windowName) {}
    FileList* File1 = nullptr;
    DirectoryList* Dir1 = nullptr;
    TabControl* SSTab1 = nullptr;
    TextBox* Text1 = nullptr;
    OptionButton* Option1 = nullptr;
    OptionButton* Option2 = nullptr;
    Calendar* ca1 = nullptr;
    std::vector<std::string> picked;

protected:
    void design() override {
        File1 = &add<FileList>("File1", 0, 0, 2000, 2000);
        Dir1 = &add<DirectoryList>("Dir1", 2000, 0, 2000, 2000);
        SSTab1 = &add<TabControl>("SSTab1", 0, 2000, 6000, 3000);
        SSTab1->setTabCaptions({"一", "二"});
        Text1 = &add<TextBox>("Text1", 100, 2500, 1000, 300);
        // Pages count from 0, so this puts the box on the second tab.
        Text1->setContainer(SSTab1, 1);
        Option1 = &add<OptionButton>("Option1", 100, 3000, 1000, 300);
        Option2 = &add<OptionButton>("Option2", 100, 3400, 1000, 300);
        ca1 = &add<Calendar>("ca1", 4000, 0, 2000, 2000);
        File1->Click = [this] { picked.push_back(File1->fileName()); };
        // Without this link the file list would keep its old folder when the user opens another
        // directory.
        Dir1->Change = [this] { File1->setPath(Dir1->path()); };
        ca1->DateClick = [this](Day day) {
            picked.push_back(std::to_string(static_cast<unsigned>(std::chrono::year_month_day(day).day())));
        };
    }
};

TEST_F(ToolkitTest, FileListsTabsOptionsAndCalendarFollowTheUser) {
    // The process id in the name keeps test runs at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / ("lists-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "报表文件");
    // Two names differ in the case of their extension and the third has another extension, so
    // "*.cpb" has to match two of the three whatever their case.
    for (const char* name : {"20260305B.CPB", "20260306b.cpb", "20260305一车间.CjB"})
        std::ofstream(folder / "报表文件" / name) << "x";
    app.registerWindow<PickerWindow>();
    auto& picker = app.window<PickerWindow>();
    picker.show();
    picker.File1->setPattern("*.cpb");
    picker.Dir1->setPath(folder);
    // Choosing in a directory list opens the folder, and its Change handler then passes the new
    // path to File1.
    ASSERT_TRUE(app.chooseFile(*picker.Dir1, "报表文件"));
    EXPECT_EQ(picker.File1->items(), (std::vector<std::string>{"20260305B.CPB", "20260306b.cpb"}));
    ASSERT_TRUE(app.chooseFile(*picker.File1, "20260306b.cpb"));
    // A file the pattern leaves out cannot be chosen and raises no Click, so picked does not gain
    // an entry.
    EXPECT_FALSE(app.chooseFile(*picker.File1, "20260305一车间.CjB"));

    // A control on the second page is out of reach until its tab is chosen.
    EXPECT_FALSE(app.type(*picker.Text1, "x"));
    ASSERT_TRUE(app.chooseTab(*picker.SSTab1, 1));
    EXPECT_TRUE(app.type(*picker.Text1, "x"));

    // Choosing the second option clears the first, with no handler involved.
    app.click(*picker.Option1);
    app.click(*picker.Option2);
    EXPECT_FALSE(picker.Option1->value());
    EXPECT_TRUE(picker.Option2->value());

    using namespace std::chrono;
    ASSERT_TRUE(app.pickDate(*picker.ca1, local_days{year{2026} / 3 / 9}));
    EXPECT_EQ(picker.ca1->value(), local_days{year{2026} / 3 / 9});
    EXPECT_EQ(picker.picked, (std::vector<std::string>{"20260306b.cpb", "9"}));
    std::filesystem::remove_all(folder);
}

TEST(GridSetUp, ShapesTheGridAndARefreshLeavesNoOldRows) {
    HeadlessServices handles;
    Application app(makeHeadlessServices(handles, {}), ".");
    app.registerWindow<FormWindow>();
    Grid grid(app.window<FormWindow>(), "bg1");
    const std::vector<GridColumn> columns{{800, "  序号"}, {2400, "    名称"}, {1200, "  数量"}};
    setUpGrid(grid, columns);
    // The header is row 0, so rows 1 to 4999 are left for data.
    EXPECT_EQ(grid.rows(), 5000);
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.rowHeight(0), 400);
    EXPECT_EQ(grid.colWidth(1), 2400);
    EXPECT_EQ(grid.cell(0, 1), "    名称");
    for (int r = 1; r <= 40; ++r) grid.setCell(r, 1, "old " + std::to_string(r));
    // The second set-up has to empty the grid: with 40 old rows and 10 new ones, rows 11 to 40
    // would otherwise still show old text.
    setUpGrid(grid, columns);
    for (int r = 1; r <= 10; ++r) grid.setCell(r, 1, "new " + std::to_string(r));
    EXPECT_EQ(grid.cell(10, 1), "new 10");
    for (int r = 11; r <= 40; ++r) EXPECT_EQ(grid.cell(r, 1), "") << r;
    EXPECT_EQ(grid.cell(0, 2), "  数量");
    // Writes outside the grid are dropped, reads outside it are empty.
    grid.setCell(5000, 0, "x");
    // Row 4999 is the last, so 5000 is the first index outside.
    EXPECT_EQ(grid.cell(5000, 0), "");
}

// The plain form has a leading space and the bare form has none; both put four spaces before the
// name. itemNumber reads the number back from either.
TEST(NumberedItems, CarryTheirRecordNumberBothWays) {
    struct Case {
        long number;
        std::string plain, bare;
    };
    const std::vector<Case> cases{{12, " 12    车床", "12    车床"},
                                  {7, " 7    车床", "7    车床"},
                                  {1000, " 1000    车床", "1000    车床"},
                                  {4999, " 4999    车床", "4999    车床"}};
    for (const auto& c : cases) {
        EXPECT_EQ(numberedItem(c.number, "车床"), c.plain);
        EXPECT_EQ(numberedItemBare(c.number, "车床"), c.bare);
        EXPECT_EQ(itemNumber(c.plain), c.number);
        EXPECT_EQ(itemNumber(c.bare), c.number);
    }
    // 0 means that the item carries no number, whether it is empty or has a name after the blanks.
    EXPECT_EQ(itemNumber(""), 0);
    EXPECT_EQ(itemNumber("   车床"), 0);
}

TEST(WindowPositions, ComeFromTheFixedTable) {
    EXPECT_EQ(fixedWindowPosition("DZKS"), std::make_pair(2500, 1800));
    EXPECT_EQ(fixedWindowPosition("bt"), std::make_pair(800, 1200));
    // (0, 0) is a real position in the table. A window without an entry gives an empty optional,
    // so callers must test for that and not for zeros.
    EXPECT_EQ(fixedWindowPosition("CJ7a"), std::make_pair(0, 0));
    EXPECT_EQ(fixedWindowPosition("dkBB2"), std::make_pair(0, 100));
    EXPECT_FALSE(fixedWindowPosition("DPZ").has_value());
}

TEST(FolderLock, AnotherCopyOnTheSameFolderIsSeenUntilTheFirstEnds) {
    const auto folder = std::filesystem::temp_directory_path() / ("lock-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The lock lasts as long as its guard, so the end of this scope is what lets the later
        // guard succeed.
        FolderLockGuard first;
        EXPECT_FALSE(first.isAnotherInstanceRunning(folder));
        FolderLockGuard second;
        EXPECT_TRUE(second.isAnotherInstanceRunning(folder));
    }
    FolderLockGuard later;
    EXPECT_FALSE(later.isAnotherInstanceRunning(folder));
    std::filesystem::remove_all(folder);
}

}  // namespace

// Blanks around the number are ignored, but one inside it refuses the text. A digit may be missing
// on one side of the point, as in ".5" and "3.", but not on both. Exponents and "&H10" are
// refused.
TEST(TypedInput, OnlyASignDigitsAndAPointMakeANumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12", 12},   {" -2 ", -2}, {"+3.5", 3.5}, {".5", 0.5}, {"3.", 3},    {"12abc", {}}, {"abc", {}}, {"1e3", {}},
        {"十二", {}}, {"-", {}},    {".", {}},     {"1 2", {}}, {"&H10", {}}, {"", {}},      {"   ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseTypedNumber(c.text), c.value);
    }
}

// 2024 is a leap year and 2023 is not, which decides the two 29 February cases. Month 13 and day 0
// fail too, and "2024-3-2" has eight characters but not eight digits.
TEST(TypedInput, AnEightDigitDateMustBeARealDay) {
    for (const char* good : {"20240320", "20240229", "19991231"}) EXPECT_TRUE(isEightDigitDate(good)) << good;
    for (const char* bad : {"20230229", "20241301", "20240100", "2024032", "2024-3-2", "abcdefgh", ""})
        EXPECT_FALSE(isEightDigitDate(bad)) << bad;
}

TEST_F(ToolkitTest, TheFirstWrongBoxOfAWriteIsReportedAndTakesTheFocus) {
    auto& form = shownForm();
    form.Text1->setText("7.5");
    form.Text2->setText("12abc");
    TypedInputCheck check(app);
    // 7.5 lies midway between 7 and 8 and goes to 8; by the same rule 6.5 would go to 6.
    EXPECT_EQ(check.integer16(*form.Text1), std::optional<std::int16_t>(8));  // ties go to the even one
    EXPECT_EQ(check.long32(*form.Text2), std::nullopt);
    EXPECT_FALSE(check.passed());
    ASSERT_EQ(handles.messages->shown().size(), 1u);
    EXPECT_EQ(handles.messages->shown()[0].text, " 输入的不是数字，没有写入 ！");
    // The focus moves to the wrong box and its text is left as typed, so the user can correct it.
    EXPECT_EQ(form.focus(), form.Text2);
    EXPECT_EQ(form.Text2->text(), "12abc");

    form.Text1->setText("40000");
    form.Text2->setText("");
    TypedInputCheck range(app);
    // 40000 is a number but exceeds 32767, the largest 16-bit value, so the range message applies.
    EXPECT_EQ(range.integer16(*form.Text1), std::nullopt);
    // An empty optional alone does not tell an empty box from a wrong one; passed() decides
    // whether to write.
    EXPECT_EQ(range.long32(*form.Text2), std::nullopt);  // an empty box is no failure
    EXPECT_FALSE(range.passed());
    EXPECT_EQ(handles.messages->shown().back().text, " 输入的数字超出范围，没有写入！");
    EXPECT_EQ(form.focus(), form.Text1);
}

TEST_F(ToolkitTest, ACharacterTheFilesCannotHoldIsOneMoreFailureOfTheSameCheck) {
    // The finder returns the character that cannot be stored, or an empty text when there is none.
    app.setUnstorableCharacterFinder(
        [](std::string_view text) { return text.find("😀") == std::string_view::npos ? "" : "😀"; });
    struct Case {
        const char* number;
        const char* remark;
        MessageKind kind;
        // Null marks the case in which the check passes and no message appears.
        const char* message;
        bool numberBoxFocused;
    };
    const Case cases[] = {
        // The first failing box of the write is the one said, whatever its rule.
        {"12abc", "轴😀承", MessageKind::Warning, " 输入的不是数字，没有写入 ！", true},
        // A Notice naming the character; the focus stays where the user left it.
        {"12", "轴😀承", MessageKind::Notice, "    字符“😀”不能存入文件，没有写入 ！", false},
        {"12", "轴承", MessageKind::Notice, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remark);
        auto& form = shownForm();
        // Starting from the button shows whether a failure moved the focus: a wrong number does,
        // an unstorable character does not.
        form.Command1->setFocus();
        // Messages pile up over the cases, so each one is measured against the count before it.
        const std::size_t before = handles.messages->shown().size();
        form.Text1->setText(c.number);
        form.Text2->setText(c.remark);
        TypedInputCheck check(app);
        check.long32(*form.Text1);
        // In the first case this box fails as well, yet one message is expected, and it is the one
        // for the number.
        check.storable(*form.Text2);
        EXPECT_EQ(check.passed(), c.message == nullptr);
        if (c.message == nullptr) {
            EXPECT_EQ(handles.messages->shown().size(), before);
            continue;
        }
        ASSERT_EQ(handles.messages->shown().size(), before + 1);
        EXPECT_EQ(handles.messages->shown().back().kind, c.kind);
        EXPECT_EQ(handles.messages->shown().back().text, c.message);
        // The cast gives both branches the common type Control*, since the two pointers are of
        // different classes.
        EXPECT_EQ(form.focus(), c.numberBoxFocused ? static_cast<Control*>(form.Text1) : form.Command1);
        // The same refusal outside a check.
        if (c.kind == MessageKind::Notice) {
            // Text1 holds "12" and is fine; Text2 alone brings about the refusal. The passing case
            // is also marked Notice but has already left the loop body.
            EXPECT_TRUE(refusedAsUnstorable(app, {form.Text1, form.Text2}));
            EXPECT_EQ(handles.messages->shown().back().text, c.message);
        }
    }
}
