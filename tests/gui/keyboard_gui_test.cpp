// The keyboard as a clerk uses it: a list box chooses only what it shows highlighted, Alt with a
// letter never types it, the list or grid that has the keys is seen (an empty list too), the menu
// bar shows the title Alt and the arrow keys have reached, a window with pages opens with the keys
// on its page and turns its pages by the keys, Ctrl+W closes a child window, and every file picker
// opens its folder and hands its file on by Enter.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/dpz.h"
#include "dialogs/dialog_handoff_record.h"
#include "dialogs/file_picker_dialog.h"
#include "dialogs/report_path_record.h"
#include "gui/pictures.h"
#include "gui/program_on_screen.h"
#include "gui/qt_application.h"
#include "gui/typing.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/qt/desktop_view.h"
#include "records/data_path.h"
#include "records/plant_units.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "settings/qx.h"
#include "access/account_record.h"
#include "access/department_user_record.h"
#include "access/dzks.h"
#include "support/test_support.h"

using namespace platform;

namespace {

class Desk : public Window {
public:
    static constexpr const char* windowName = "Desk";
    explicit Desk(Application& app) : Window(app, windowName) {}

    TextBox* Text1 = nullptr;
    ListBox* List1 = nullptr;
    ListBox* List2 = nullptr;
    ComboBox* Combo1 = nullptr;
    CommandButton* Command1 = nullptr;
    Grid* bg1 = nullptr;
    Grid* bg2 = nullptr;
    MenuEntry* wj = nullptr;
    int listClicks = 0;
    int buttonClicks = 0;

protected:
    void design() override {
        setCaption("键盘");
        resize(14000, 8000);
        Text1 = &add<TextBox>("Text1", 150, 150, 2000, 330);
        List1 = &add<ListBox>("List1", 150, 600, 2000, 1500);
        List2 = &add<ListBox>("List2", 2300, 600, 2000, 1500);
        Combo1 = &add<ComboBox>("Combo1", 150, 2300, 2000, 330);
        Command1 = &add<CommandButton>("Command1", 2300, 2300, 1500, 450);
        Command1->setCaption("确认 &Y");
        bg1 = &add<Grid>("bg1", 150, 3000, 4000, 2000);
        bg2 = &add<Grid>("bg2", 4300, 3000, 4000, 2000);
        List1->Click = [this] { ++listClicks; };
        Command1->Click = [this] { ++buttonClicks; };
        wj = &addMenu("wj", "文件", nullptr);
        addMenu("dk", "打开", wj);
        addMenu("bz", "帮助", nullptr);
    }
    void Form_Load() override {
        for (ListBox* list : {List1, List2})
            for (const char* part : {"机座", "端盖", "转轴", "轴承"}) list->addItem(part);
        Combo1->addItem("1 张三");
        Combo1->setListIndex(0);
        for (Grid* grid : {bg1, bg2}) {
            setUpGrid(*grid, {{600, "序号"}, {2000, "名称"}});
            for (int row = 1; row <= 4; ++row) grid->setCell(row, 0, std::to_string(row));
            grid->setRow(2);
            grid->setCol(1);
        }
    }
};

// Two lists of one size: one empty, one with a blank entry, which looks empty until the keys
// mark its first row.
class Shelf : public Window {
public:
    static constexpr const char* windowName = "Shelf";
    explicit Shelf(Application& app) : Window(app, windowName) {}
    TextBox* Text1 = nullptr;
    ListBox* List1 = nullptr;
    ListBox* List2 = nullptr;

protected:
    void design() override {
        setCaption("空表");
        resize(7000, 4000);
        Text1 = &add<TextBox>("Text1", 150, 150, 2000, 330);
        List1 = &add<ListBox>("List1", 150, 600, 2000, 1500);
        List2 = &add<ListBox>("List2", 2300, 600, 2000, 1500);
        List2->addItem(" ");
    }
};

// A window with pages: a box on each of the first two, the tab clicks written down.
class Pages : public Window {
public:
    static constexpr const char* windowName = "Pages";
    explicit Pages(Application& app) : Window(app, windowName) {}
    TabControl* SSTab1 = nullptr;
    TextBox* Text1 = nullptr;
    TextBox* Text2 = nullptr;
    std::vector<std::string> log;

protected:
    void design() override {
        setCaption("分页");
        resize(7000, 4500);
        SSTab1 = &add<TabControl>("SSTab1", 60, 60, 6600, 3600);
        SSTab1->setTabCaptions({"用户", "车间", "组装"});
        Text1 = &add<TextBox>("Text1", 300, 600, 2000, 330);
        Text1->setContainer(SSTab1, 0);
        Text2 = &add<TextBox>("Text2", 300, 600, 2000, 330);
        Text2->setContainer(SSTab1, 1);
        SSTab1->TabClick = [this](int previous) { log.push_back("TabClick " + std::to_string(previous)); };
        SSTab1->Click = [this] { log.push_back("Click"); };
    }
    bool Form_QueryUnload(UnloadMode mode) override {
        log.push_back(mode == UnloadMode::UserClose ? "QueryUnload user" : "QueryUnload code");
        return false;
    }
};

class Other : public Window {
public:
    static constexpr const char* windowName = "Other";
    explicit Other(Application& app) : Window(app, windowName) {}

protected:
    void design() override {
        move(9000, 4000);
        resize(4000, 3000);
        add<TextBox>("Text1", 150, 150, 2000, 330);
    }
};

// A window whose only menu is the pop-up on its background, hidden from its menu bar.
class Backdrop : public Window {
public:
    static constexpr const char* windowName = "Backdrop";
    explicit Backdrop(Application& app) : Window(app, windowName) {}
    TextBox* Text1 = nullptr;

protected:
    void design() override {
        setCaption("背景菜单");
        resize(5000, 3000);
        Text1 = &add<TextBox>("Text1", 150, 150, 2000, 330);
        MenuEntry& popup = addMenu("mnuPopup", "", nullptr);
        popup.setVisible(false);
        addMenu("TC", "退出", &popup);
    }
};

// A key pressed where the keys are now.
void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(code), modifiers);
    QApplication::processEvents();
}

struct DeskData {
    DeskData() { records::setDataRoot(data.root()); }
    testsupport::TempDataFolder data;
};

class KeyboardTest : public ::testing::Test, protected DeskData, protected guitest::DesktopFixture {
protected:
    KeyboardTest() : DesktopFixture(data.root()) {
        app.registerWindow<Desk>();
        app.registerWindow<Other>();
        app.registerWindow<Shelf>();
        app.registerWindow<Pages>();
    }

    // The window in front with the keys.
    template <class W>
    W& inFront() {
        W& w = shownWindow<W>();
        EXPECT_TRUE(guitest::makeActive(*view));
        QApplication::processEvents();
        return w;
    }

    // The desk in front with the keys, the focus in Text1.
    Desk& desk() {
        Desk& w = inFront<Desk>();
        app.focus(*w.Text1);
        QApplication::processEvents();
        return w;
    }
};

// The rows a list shows highlighted.
std::vector<int> highlightedRows(const QListWidget& list) {
    std::vector<int> rows;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected()) rows.push_back(row);
    return rows;
}

TEST_F(KeyboardTest, AListChoosesOnlyTheEntryItShowsHighlighted) {
    Desk& w = desk();
    auto* list = widgetOf<QListWidget>(*w.List1);
    ASSERT_NE(list, nullptr);
    struct Step {
        const char* what;
        int key;
        int chosen;
        int clicks;
    };
    const Step steps[] = {
        {"Tab into the list", Qt::Key_Tab, -1, 0}, {"down: the first entry", Qt::Key_Down, 0, 1},
        {"space keeps it", Qt::Key_Space, 0, 1},   {"down again: the second", Qt::Key_Down, 1, 2},
        {"up: the first again", Qt::Key_Up, 0, 3},
    };
    const QImage withoutKeys = list->grab().toImage();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        key(step.key);
        EXPECT_NE(list->grab().toImage(), withoutKeys);  // the keys are seen there, chosen or not
        EXPECT_EQ(app.window<Desk>().focus(), w.List1);
        EXPECT_EQ(w.List1->listIndex(), step.chosen);
        EXPECT_EQ(highlightedRows(*list), step.chosen < 0 ? std::vector<int>{} : std::vector<int>{step.chosen});
        EXPECT_EQ(w.listClicks, step.clicks);
    }
}

TEST_F(KeyboardTest, AListGivenTheFocusByTheProgramOrItsWindowComingForwardChoosesNothing) {
    Desk& w = desk();
    auto* list = widgetOf<QListWidget>(*w.List1);
    ASSERT_NE(list, nullptr);
    app.focus(*w.List1);
    QApplication::processEvents();
    ASSERT_TRUE(list->hasFocus());
    // Another window in front, then the desk brought forward again: the list gets the keys back.
    shownWindow<Other>();
    ASSERT_FALSE(list->hasFocus());
    view->mdiArea()->setActiveSubWindow(view->subWindowOf(w));
    QApplication::processEvents();
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(w.List1->listIndex(), -1);
    EXPECT_TRUE(highlightedRows(*list).empty());
    EXPECT_EQ(w.listClicks, 0);
    // Nothing was made current unseen either: ↓ chooses the first entry.
    key(Qt::Key_Down);
    EXPECT_EQ(w.List1->listIndex(), 0);
    EXPECT_EQ(highlightedRows(*list), std::vector<int>{0});
    EXPECT_EQ(w.listClicks, 1);
}

TEST_F(KeyboardTest, AltWithALetterNeverTypesIt) {
    Desk& w = desk();
    w.Text1->setText("abc");
    w.Command1->setEnabled(false);
    QApplication::processEvents();
    struct Target {
        const char* what;
        Control* control;
        std::string text;
    };
    const Target targets[] = {{"text box", w.Text1, "abc"}, {"combo", w.Combo1, "1 张三"}};
    for (const Target& target : targets) {
        SCOPED_TRACE(target.what);
        app.focus(*target.control);
        QApplication::processEvents();
        key(Qt::Key_Y, Qt::AltModifier);  // the disabled button's access key
        key(Qt::Key_G, Qt::AltModifier);  // nobody's
        EXPECT_EQ(target.control->text(), target.text);
        EXPECT_EQ(w.buttonClicks, 0);
    }
    // Enabled, the button takes its key.
    w.Command1->setEnabled(true);
    QApplication::processEvents();
    app.focus(*w.Text1);
    QApplication::processEvents();
    key(Qt::Key_Y, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.buttonClicks == 1; }));  // pressed as if by the mouse
    EXPECT_EQ(w.Text1->text(), "abc");
}

TEST_F(KeyboardTest, AltEntersTheMenuBarOfTheWindowWithTheKeysAndEscGivesThemBack) {
    Desk& w = desk();
    QWidget* text = view->widgetOf(*w.Text1);
    ASSERT_TRUE(text->hasFocus());
    QTest::keyPress(text, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(text, Qt::Key_Alt, Qt::NoModifier);
    QApplication::processEvents();
    auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar, view->menuBar());
    EXPECT_TRUE(view->subWindowOf(w)->isAncestorOf(bar));
    EXPECT_EQ(bar->activeAction(), bar->actions().front());
    key(Qt::Key_Escape);
    EXPECT_TRUE(text->hasFocus());
    EXPECT_EQ(app.window<Desk>().focus(), w.Text1);
}

// The picture of one row of a list or one cell of a grid.
QImage rowPicture(QAbstractItemView& view, const QModelIndex& index) {
    QApplication::processEvents();
    return view.viewport()->grab(view.visualRect(index)).toImage();
}

TEST_F(KeyboardTest, TheListOrGridWithTheKeysIsSeen) {
    Desk& w = desk();
    w.List1->setListIndex(1);
    w.List2->setListIndex(1);
    QApplication::processEvents();
    struct Pair {
        const char* what;
        Control* first;
        Control* second;
    };
    const Pair pairs[] = {{"lists", w.List1, w.List2}, {"grids", w.bg1, w.bg2}};
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.what);
        auto* first = qobject_cast<QAbstractItemView*>(view->widgetOf(*pair.first));
        auto* second = qobject_cast<QAbstractItemView*>(view->widgetOf(*pair.second));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        const QModelIndex firstCurrent = first->currentIndex();
        const QModelIndex secondCurrent = second->currentIndex();
        ASSERT_TRUE(firstCurrent.isValid());
        ASSERT_EQ(firstCurrent.row(), secondCurrent.row());
        ASSERT_EQ(firstCurrent.column(), secondCurrent.column());

        app.focus(*w.Text1);
        const QImage withoutKeys = rowPicture(*first, firstCurrent);
        app.focus(*pair.first);
        const QImage firstWithKeys = rowPicture(*first, firstCurrent);
        const QImage secondWithout = rowPicture(*second, secondCurrent);
        EXPECT_NE(firstWithKeys, withoutKeys);
        EXPECT_NE(firstWithKeys, secondWithout);
        EXPECT_EQ(secondWithout, withoutKeys);
        // The keys go over: the look goes with them.
        app.focus(*pair.second);
        EXPECT_EQ(rowPicture(*second, secondCurrent), firstWithKeys);
        EXPECT_EQ(rowPicture(*first, firstCurrent), withoutKeys);
        EXPECT_EQ(w.List1->listIndex(), 1);
    }
    guitest::savePicture(*view, "keyboard_focus");
}

TEST_F(KeyboardTest, AnEmptyListWithTheKeysShowsTheMarkOfAFirstRow) {
    Shelf& w = inFront<Shelf>();
    auto* empty = widgetOf<QListWidget>(*w.List1);
    auto* blank = widgetOf<QListWidget>(*w.List2);
    ASSERT_TRUE(empty && blank);
    app.focus(*w.Text1);
    QApplication::processEvents();
    const QImage withoutKeys = empty->grab().toImage();
    ASSERT_EQ(blank->grab().toImage(), withoutKeys);  // a blank entry, nothing chosen, looks empty

    app.focus(*w.List2);
    QApplication::processEvents();
    const QImage blankWithKeys = blank->grab().toImage();
    ASSERT_NE(blankWithKeys, withoutKeys);
    // The keys go to the empty list: it shows the same mark, where its first row would stand.
    key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(app.window<Shelf>().focus(), w.List1);
    EXPECT_EQ(empty->grab().toImage(), blankWithKeys);
    EXPECT_EQ(blank->grab().toImage(), withoutKeys);
    EXPECT_EQ(w.List1->listIndex(), -1);
    guitest::savePicture(*view, "keyboard_empty_list");
    app.focus(*w.Text1);
    QApplication::processEvents();
    EXPECT_EQ(empty->grab().toImage(), withoutKeys);
}

TEST_F(KeyboardTest, AWindowWithPagesOpensWithTheKeysOnItsPageAndTurnsThemByTheKeys) {
    Pages& w = inFront<Pages>();
    auto* bar = view->widgetOf(*w.SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(w.focus(), w.Text1);
    EXPECT_EQ(QApplication::focusWidget(), view->widgetOf(*w.Text1));
    struct Step {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        int page;
    };
    const Step steps[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier, 2},
        {"Ctrl+PgDn from the last: the first", Qt::Key_PageDown, Qt::ControlModifier, 0},
        {"Ctrl+Shift+Tab from the first: the last", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, 1},
    };
    int shown = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        w.log.clear();
        key(step.key, step.modifiers);
        EXPECT_EQ(w.SSTab1->tab(), step.page);
        EXPECT_EQ(bar->currentIndex(), step.page);
        // Once, as a click on that page's tab: its tabs take the keys.
        EXPECT_EQ(w.log, (std::vector<std::string>{"TabClick " + std::to_string(shown), "Click"}));
        EXPECT_EQ(w.focus(), w.SSTab1);
        EXPECT_TRUE(bar->hasFocus());
        shown = step.page;
    }
    guitest::savePicture(*view, "keyboard_pages");
}

TEST_F(KeyboardTest, CtrlWClosesAChildWindowThroughItsClosingSteps) {
    Pages& w = inFront<Pages>();
    app.focus(*w.Text1);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), view->widgetOf(*w.Text1));
    w.log.clear();
    key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(app.window<Pages>().loaded());
    EXPECT_EQ(app.window<Pages>().log, std::vector<std::string>{"QueryUnload user"});
}

// The main window's menu bar by the keyboard.
class MenuKeys : public ::testing::Test {
protected:
    MenuKeys() { ensureActive(); }
    void ensureActive() { ASSERT_TRUE(guitest::makeActive(*screen.view)); }

    QMenuBar* bar() { return screen.view->menuBar(); }

    // Alt pressed and let go alone, as a clerk does before the arrow keys.
    void alt() {
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus != nullptr ? focus : screen.view->window();
        QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(target, Qt::Key_Alt, Qt::NoModifier);
        QApplication::processEvents();
    }
    void key(Qt::Key code) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, code);
        QApplication::processEvents();
    }

    // The picture of a title as the menu bar draws it now.
    QImage titlePicture(QAction* title) {
        QApplication::processEvents();
        return bar()->grab(bar()->actionGeometry(title)).toImage();
    }

    guitest::ProgramOnScreen screen;
};

TEST_F(MenuKeys, AltAndTheArrowsHighlightTheTitleTheyReach) {
    auto& dpz = screen.app.window<app::DPZ>();
    QAction* first = screen.view->actionOf(*dpz.sjkjl);
    QAction* second = screen.view->actionOf(*dpz.jljhb);
    QAction* last = screen.view->actionOf(*dpz.TC);
    ASSERT_TRUE(first && second && last);
    const QImage plainFirst = titlePicture(first), plainSecond = titlePicture(second), plainLast = titlePicture(last);

    struct Step {
        const char* what;
        Qt::Key key;  // 0: Alt
        QAction* highlighted;
    };
    const Step steps[] = {
        {"Alt", Qt::Key(0), first},
        {"right", Qt::Key_Right, second},
        {"left", Qt::Key_Left, first},
        {"left from the first: the last", Qt::Key_Left, last},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.key == 0) alt();
        else key(step.key);
        EXPECT_TRUE(bar()->hasFocus());
        EXPECT_EQ(bar()->activeAction(), step.highlighted);
        for (auto [title, plain] : {std::pair{first, plainFirst}, {second, plainSecond}, {last, plainLast}}) {
            if (title == step.highlighted) EXPECT_NE(titlePicture(title), plain) << title->text().toStdString();
            else EXPECT_EQ(titlePicture(title), plain) << title->text().toStdString();
        }
    }
    guitest::savePicture(*screen.view, "DPZ_menu_by_keys");
    // Esc leaves the menu bar; nothing is highlighted and nothing ran.
    key(Qt::Key_Escape);
    EXPECT_FALSE(bar()->hasFocus());
    EXPECT_EQ(bar()->activeAction(), nullptr);
    EXPECT_EQ(titlePicture(last), plainLast);
    EXPECT_EQ(screen.app.shownWindows().size(), 2u);
    // F10 enters it as Alt does.
    QTest::keyClick(screen.view.operator->(), Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_TRUE(bar()->hasFocus());
    EXPECT_EQ(bar()->activeAction(), first);
    EXPECT_NE(titlePicture(first), plainFirst);
}

// A window whose only menu is a pop-up on its background has a menu bar that shows no title: Alt
// and F10 enter the main window's, as from a window without menus, and Esc gives the keys back to
// the box that had them. The department login is such a window.
TEST_F(MenuKeys, AltAndF10FromAWindowWhoseOnlyMenuIsAPopUpEnterTheMainMenuBar) {
    Application& app = screen.app;
    app.registerWindow<Backdrop>();
    auto& dpz = app.window<app::DPZ>();
    QAction* first = screen.view->actionOf(*dpz.sjkjl);
    const struct {
        const char* what;
        std::function<Control&()> open;  // shows the window; the box that has the keys
        QAction* second;                 // the title → reaches from the first
    } windows[] = {
        {"a window of our own",
         [&]() -> Control& {
             auto& backdrop = app.window<Backdrop>();
             app.runGuarded([&] { backdrop.show(); });
             app.focus(*backdrop.Text1);
             return *backdrop.Text1;
         },
         screen.view->actionOf(*dpz.jljhb)},
        // The login disables 建立计划 and the other department entries while it is open.
        {"the department login",
         [&]() -> Control& {
             app.click(*dpz.jljhb);
             return *app.window<accounts::DZKS>().Combo1;
         },
         screen.view->actionOf(*dpz.CK)},
    };
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } entries[] = {{"Alt", Qt::Key_Alt, Qt::AltModifier}, {"F10", Qt::Key_F10, Qt::NoModifier}};
    for (const auto& window : windows) {
        SCOPED_TRACE(window.what);
        Control& box = window.open();
        QApplication::processEvents();
        QWidget* boxWidget = screen.view->widgetOf(box);
        ASSERT_NE(boxWidget, nullptr);
        const auto boxHasTheKeys = [&] {
            QWidget* focus = QApplication::focusWidget();
            return focus != nullptr && (focus == boxWidget || boxWidget->isAncestorOf(focus));
        };
        ASSERT_TRUE(QTest::qWaitFor(boxHasTheKeys));
        std::string typed;
        for (const auto& entry : entries) {
            SCOPED_TRACE(entry.what);
            QWidget* focus = QApplication::focusWidget();
            QTest::keyPress(focus, entry.key, entry.modifiers);
            QTest::keyRelease(focus, entry.key, Qt::NoModifier);
            // F10 is a shortcut, which enters the bar once the key is handled.
            ASSERT_TRUE(QTest::qWaitFor([&] { return bar()->hasFocus(); }));
            EXPECT_EQ(bar()->activeAction(), first);
            key(Qt::Key_Right);
            EXPECT_EQ(bar()->activeAction(), window.second);
            key(Qt::Key_Escape);
            EXPECT_TRUE(boxHasTheKeys());
            EXPECT_EQ(bar()->activeAction(), nullptr);
            // What is typed now goes into the box.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a"));
            QApplication::processEvents();
            typed += "a";
            EXPECT_EQ(box.text(), typed);
        }
        app.closeWindow(box.window());
        QApplication::processEvents();
    }
}

// Also when the main window was resized or moved since the title was highlighted, by the user or
// by a window manager placing it, and when it went out of front meanwhile, as it does while a window
// manager holds the keys to move it: the title and the keys stay with the menu bar.
TEST_F(MenuKeys, DownOpensTheHighlightedMenuOnItsFirstEnabledEntry) {
    auto& dpz = screen.app.window<app::DPZ>();
    QAction* warehouse = screen.view->actionOf(*dpz.CK);
    QWidget& window = *screen.view;
    const QImage plainWarehouse = titlePicture(warehouse);
    QWidget elsewhere;  // a window of another program
    elsewhere.resize(200, 100);
    struct Case {
        const char* what;
        QSize size;       // the window's size meanwhile
        QPoint shift;     // and how far it moved
        bool outOfFront;  // and whether another window was in front meanwhile
    };
    const Case cases[] = {
        {"as it stands", window.size(), {}, false},
        {"resized", window.size() - QSize(100, 60), {}, false},
        {"moved", window.size() - QSize(100, 60), {40, 30}, false},
        {"resized back and moved back", window.size(), {-40, -30}, false},
        {"out of front, resized and moved", window.size() - QSize(100, 60), {40, 30}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alt();
        key(Qt::Key_Right);
        key(Qt::Key_Right);  // 仓库
        ASSERT_EQ(bar()->activeAction(), warehouse);
        if (c.outOfFront) {
            elsewhere.show();
            ASSERT_TRUE(guitest::makeActive(elsewhere));
        }
        const QPoint to = window.pos() + c.shift;
        window.resize(c.size);
        window.move(to);
        if (c.outOfFront) {
            ASSERT_TRUE(guitest::makeActive(window));
            elsewhere.hide();
        }
        ASSERT_TRUE(guitest::waitForWindowManager());
        EXPECT_EQ(window.size(), c.size);
        EXPECT_EQ(window.pos(), to);
        EXPECT_TRUE(bar()->hasFocus());
        EXPECT_EQ(bar()->activeAction(), warehouse);
        EXPECT_NE(titlePicture(warehouse), plainWarehouse);
        key(Qt::Key_Down);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* firstEnabled = nullptr;
        for (QAction* entry : menu->actions())
            if (firstEnabled == nullptr && entry->isVisible() && entry->isEnabled() && !entry->isSeparator())
                firstEnabled = entry;
        ASSERT_NE(firstEnabled, nullptr);
        EXPECT_EQ(menu->activeAction(), firstEnabled);
        // Esc closes the menu, and again leaves the bar.
        key(Qt::Key_Escape);
        if (bar()->hasFocus()) key(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(bar()->hasFocus());
        ensureActive();
    }
}

// The whole program by the keys alone.
class ProgramKeys : public ::testing::Test {
protected:
    ProgramKeys() { EXPECT_TRUE(guitest::makeActive(*screen.view)); }

    void show(Window& window) {
        screen.app.runGuarded([&] { window.show(); });
        QApplication::processEvents();
    }

    guitest::ProgramOnScreen screen;
};

// The keypad's Enter as the main one: a clerk entering figures keeps a hand there.
TEST_F(ProgramKeys, EveryPickerOpensItsFolderAndHandsItsFileOnByEitherEnter) {
    Application& app = screen.app;
    struct Picker {
        const char* name;
        const char* folder;
        const char* file;
        const char* handedTo;
        bool report;  // a report path record, else a dialog hand-off record
    };
    const Picker pickers[] = {
        {"dkjh", "MOLVA\\计划文件", "20260305JH.ddj", "MOLVA\\XTWJ\\LSCD2.DAT", false},
        {"dkwj", "MOLVA\\文本文件", "汇总计划.txt", "MOLVA\\XTWJ\\LSCD4.DAT", false},
        {"dkBB", "MOLVA\\报表文件", "20260305B.ddb", "MOLVA\\XTWJ\\LSCD3.DAT", true},
        {"dkBB1", "MOLVA\\报表文件", "20260305B.cpb", "MOLVA\\XTWJ\\LSCD3.DAT", true},
        {"dkBB2", "MOLVA\\报表文件", "20260305一车间.CjB", "MOLVA\\XTWJ\\LSCD5.DAT", true},
        {"dkBB3", "MOLVA\\报表文件", "20260305总装.ZPB", "MOLVA\\XTWJ\\LSCD5.DAT", true},
    };
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } enters[] = {{"Enter", Qt::Key_Return, Qt::NoModifier}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& enter : enters)
        for (const Picker& picker : pickers) {
            SCOPED_TRACE(std::string(picker.name) + " by " + enter.what);
            const std::string folder = picker.folder;
            const std::string path = folder + "\\" + picker.file;
            testsupport::writeFileBytes(path, {});
            std::filesystem::remove(testsupport::literalPath(picker.handedTo));  // nothing handed on yet
            // Callers that give nothing back: the pickers' closing steps enable and reload nobody.
            dialogs::writeDialogHandoff(dialogs::planHandoffFile, "", 0);
            dialogs::writeDialogHandoff(dialogs::textHandoffFile, "", 0);
            records::RecordFile(records::currentUnitFile, records::CurrentUnitRecord::length)
                .write(1, records::CurrentUnitRecord{});
            auto& dialog = dynamic_cast<dialogs::FilePickerDialog&>(*app.window(picker.name));
            show(dialog);
            ASSERT_TRUE(dialog.visible());
            ASSERT_EQ(dialog.focus(), dialog.Drive1);

            key(Qt::Key_Tab);
            ASSERT_EQ(dialog.focus(), dialog.Dir1);
            key(Qt::Key_Down);
            ASSERT_EQ(dialog.Dir1->fileName(), "MOLVA");
            EXPECT_EQ(dialog.File1->path(), ".");
            // Enter opens the folder as a double click does: the file list shows the picker's folder.
            key(enter.key, enter.modifiers);
            EXPECT_EQ(dialog.Dir1->path(), "MOLVA");
            EXPECT_EQ(dialog.File1->path(), folder);
            EXPECT_EQ(dialog.File1->items(), std::vector<std::string>{picker.file});
            EXPECT_EQ(dialog.focus(), dialog.Dir1);
            guitest::savePicture(*screen.view, std::string(picker.name) + "_by_keys");

            key(Qt::Key_Tab);
            ASSERT_EQ(dialog.focus(), dialog.File1);
            key(Qt::Key_Down);
            ASSERT_EQ(dialog.Text1->text(), path);
            // Enter on the chosen file hands it on as a double click does, and the picker closes.
            key(enter.key, enter.modifiers);
            EXPECT_FALSE(dialog.visible());
            const std::string handed = picker.report
                                           ? records::RecordFile(picker.handedTo, dialogs::ReportPathRecord::length)
                                                 .read<dialogs::ReportPathRecord>(1)
                                                 .path.trimmed()
                                           : dialogs::readDialogHandoff(picker.handedTo).path.trimmed();
            EXPECT_EQ(handed, path);
            // The viewer it opened goes, so the next picker comes forward alone.
            for (Window* shown : app.shownWindows())
                if (!shown->isMainWindow()) app.closeWindow(*shown);
            QApplication::processEvents();
        }
}

TEST_F(ProgramKeys, TheSettingsOpenWithTheKeysInTheUserBoxAndTurnTheirPagesByTheKeys) {
    auto& qx = screen.app.window<settings::qx>();
    show(qx);
    ASSERT_TRUE(qx.visible());
    EXPECT_EQ(qx.focus(), qx.Combo1);
    // A name typed at once goes into the user box.
    guitest::enter(QApplication::focusWidget(), guitest::Way::Keys, QStringLiteral("张三"));
    EXPECT_EQ(qx.Combo1->text(), "张三");
    auto* bar = screen.view->widgetOf(*qx.SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(qx.SSTab1->tab(), 1);
    EXPECT_EQ(bar->tabText(bar->currentIndex()), QStringLiteral("系统名称与车间名称"));
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(bar->tabText(bar->currentIndex()), QStringLiteral("设置组装车间组装项"));
    guitest::savePicture(*screen.view, "qx_by_keys");
    key(Qt::Key_PageUp, Qt::ControlModifier);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(qx.SSTab1->tab(), 0);
    // Leaving the box loaded the typed name as a new user's: 确认 takes it.
    EXPECT_TRUE(qx.Command1->enabled());
    EXPECT_TRUE(screen.handles.messages->shown().empty());
}

// The first user by the keys, as the README gives them: Enter leaves the user box for 退出, and
// 确认's own key saves the name; the program goes on.
TEST_F(ProgramKeys, TheFirstUserIsSavedByEnterThenAltY) {
    auto& qx = screen.app.window<settings::qx>();
    show(qx);
    guitest::enter(QApplication::focusWidget(), guitest::Way::Keys, QStringLiteral("张三"));
    key(Qt::Key_Return);
    EXPECT_EQ(qx.focus(), qx.Command3);
    key(Qt::Key_Y, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !records::readIfPresent<accounts::DepartmentUserRecord>(accounts::departmentUsersFile, 1).isFree();
    }));
    EXPECT_EQ(records::readIfPresent<accounts::DepartmentUserRecord>(accounts::departmentUsersFile, 1).name.trimmed(),
              "张三");
    EXPECT_FALSE(screen.app.ended());
    EXPECT_EQ(qx.focus(), qx.Combo1);
    EXPECT_TRUE(screen.handles.messages->shown().empty());
}

// Once there are users the box shows the first, and leaving it would load that user, with its
// warning when that user alone holds the settings right: the keys start on the page tabs, and
// turning the pages says nothing.
TEST_F(ProgramKeys, TheSettingsWithUsersOpenWithTheKeysOnTheirTabs) {
    accounts::DepartmentUserRecord user;
    user.userNo = 1;
    user.name = "张三";
    user.rights[3] = accounts::DepartmentUserRecord::rightGranted;
    records::saveRecord(accounts::departmentUsersFile, 1, user);
    auto& qx = screen.app.window<settings::qx>();
    show(qx);
    ASSERT_TRUE(qx.visible());
    EXPECT_EQ(qx.focus(), qx.SSTab1);
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(qx.SSTab1->tab(), 1);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(qx.SSTab1->tab(), 0);
    EXPECT_TRUE(screen.handles.messages->shown().empty());
}

// A first-use password change has every control disabled, so no control takes the keys; Ctrl+W
// still closes it as its close box does, and the entry that opened it is given back.
TEST_F(ProgramKeys, CtrlWClosesAFirstUsePasswordChangeWhoseControlsAreAllDisabled) {
    Application& app = screen.app;
    auto& dpz = app.window<app::DPZ>();
    records::UnitNameRecord unit;
    unit.name = "加工组装车间";
    unit.enableCode = 16;
    records::saveRecord(records::unitNamesFile, 16, unit);
    MenuEntry& workshopEntry = *dpz.unitEntry(16);
    workshopEntry.setVisible(true);
    const struct {
        const char* what;
        MenuEntry& entry;
        const char* login;
        const char* change;
        const char* accounts;
    } cases[] = {
        {"建立数据库", *dpz.sjkjl, "BCPRM1", "BCPMM1", accounts::administratorAccountFile},
        {"a workshop without accounts", workshopEntry, "cjrm", "cjrgm", records::findPlantUnit(16)->accountFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app.click(c.entry);
        app.click(*app.window(c.login)->findControl("Command1"));
        QApplication::processEvents();
        Window& change = *app.window(c.change);
        ASSERT_TRUE(change.visible());
        ASSERT_FALSE(c.entry.enabled());
        ASSERT_TRUE(guitest::takesTheKeys(*screen.view));
        key(Qt::Key_W, Qt::ControlModifier);
        EXPECT_FALSE(change.loaded());
        EXPECT_EQ(screen.view->subWindowOf(change), nullptr);
        EXPECT_TRUE(c.entry.enabled());
        EXPECT_TRUE(screen.handles.messages->shown().empty());
        // Nothing was set up: the accounts are still to be made at the next login.
        EXPECT_TRUE(records::readIfPresent<accounts::AccountRecord>(c.accounts, 1).isFree());
    }
}

}  // namespace
