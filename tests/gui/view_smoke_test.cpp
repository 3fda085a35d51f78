// The desktop view draws the toolkit's windows and hands what a user does to the dispatcher.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/qt/desktop_services.h"
#include "platform/qt/desktop_view.h"
#include "gui/qt_application.h"

using namespace platform;
using guitest::ensureQtApplication;

namespace {

// A window with the controls the tests drive. Its handlers write what happened into plain fields,
// so a test acts on a Qt widget, reads those fields at once, then runs the event loop and reads
// the widgets to see the model drawn.
class PlanWindow : public Window {
public:
    static constexpr const char* windowName = "PlanWindow";
    explicit PlanWindow(Application& app) : Window(app, windowName) {}

    Label* Label1 = nullptr;
    TextBox* Text1 = nullptr;
    TextBox* Text2 = nullptr;
    CommandButton* Command1 = nullptr;
    CommandButton* Command2 = nullptr;
    Grid* Grid1 = nullptr;
    ListBox* List1 = nullptr;
    MenuEntry* mnuClose = nullptr;
    std::vector<std::string> listEvents;
    // Codes seen by Text1's KeyPress, the swallowed ones included, since they are stored before
    // the filter.
    std::vector<int> keys;
    int confirmations = 0;
    // Returned by Form_QueryUnload(): true makes the window refuse to close.
    bool refuseClose = false;

protected:
    void design() override {
        setCaption("生产计划");
        move(1500, 750);
        resize(9000, 6000);
        Label1 = &add<Label>("Label1", 150, 150, 3000, 450);
        Label1->setCaption("零部件库");
        Text1 = &add<TextBox>("Text1", 150, 750, 3000, 330);
        Command1 = &add<CommandButton>("Command1", 3300, 750, 1200, 330);
        Command1->setCaption("确认");
        Text2 = &add<TextBox>("Text2", 150, 1100, 3000, 330);
        Command2 = &add<CommandButton>("Command2", 4600, 750, 1200, 330);
        Command2->setCaption("退出");
        // Unloads the window from inside the click of one of its own buttons, so the view must
        // keep that button alive until the click has returned.
        Command2->Click = [this] { unload(); };
        List1 = &addListBox("List1", 6000, 150, 2500, 1200);
        for (const char* item : {"车间 1", "车间 2", "车间 3"}) List1->addItem(item);
        List1->Click = [this] { listEvents.push_back("Click " + std::to_string(List1->listIndex())); };
        List1->DblClick = [this] { listEvents.push_back("DblClick"); };
        MenuEntry& file = addMenu("mnuFile", "文件", nullptr);
        mnuClose = &addMenu("mnuClose", "关闭", &file);
        mnuClose->Click = [this] { unload(); };
        Grid1 = &add<Grid>("Grid1", 150, 1500, 8000, 3000);
        // The key comes by reference: setting it to 0 keeps # out of the box, though it has been
        // recorded.
        Text1->KeyPress = [this](int& key) {
            keys.push_back(key);
            if (key == '#') key = 0;
        };
        Command1->Click = [this] {
            ++confirmations;
            Label1->setCaption("已确认");
        };
        setHoverLabels({Label1});
        enterMovesFocus(*Text1, *Text2);
    }
    // Widths are in twips: 1500 and 3000 become columns of 100 and 200 pixels. The titles go into
    // row 0, which the table shows as its header.
    void Form_Load() override { setUpGrid(*Grid1, {{1500, " 编号"}, {3000, " 名称"}}); }
    bool Form_QueryUnload(UnloadMode) override { return refuseClose; }
};

// Marked as the main window, so its caption and menus appear on the desktop view itself, not on a
// sub window.
class MainFrame : public Window {
public:
    static constexpr const char* windowName = "MainFrame";
    explicit MainFrame(Application& app) : Window(app, windowName) { setMainWindow(true); }

    MenuEntry* topic = nullptr;
    MenuEntry* password = nullptr;
    int helpRequests = 0;

protected:
    void design() override {
        setCaption("计划系统");
        resize(14400, 10800);
        MenuEntry& help = addMenu("bzt", "帮助", nullptr);
        topic = &addMenu("bz", "帮助主题", &help);
        // A caption of - makes a separator, which still counts among the menu's entries.
        addMenu("a1", "-", &help);
        password = &addMenu("gmm", "改密码", &help);
        // Starts disabled so that the test can see both states: grey when first drawn, enabled
        // after a later change.
        password->setEnabled(false);
        topic->setShortcut("F1");
        topic->Click = [this] { ++helpRequests; };
    }
};

// Delivers one mouse event straight to the widget, handled before the call returns. The button
// counts as held on a press or double click and as no longer held on release, the way Qt reports
// it.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Sends the press alone, without a release. QLineEdit inserts the event's text, not its key code,
// so text must match key.
void pressKey(QWidget* widget, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

class DesktopViewTest : public ::testing::Test, protected guitest::DesktopFixture {
protected:
    DesktopViewTest() : DesktopFixture(std::filesystem::temp_directory_path()) {}
    PlanWindow& shownPlan() { return shownWindow<PlanWindow>(); }
};

TEST_F(DesktopViewTest, ShownWindowIsASubWindowAtItsPlaceWithItsControls) {
    PlanWindow& window = shownPlan();
    QMdiSubWindow* sub = view->subWindowOf(window);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->geometry(), QRect(100, 50, 600, 400));  // 15 twips a pixel
    EXPECT_EQ(sub->windowTitle(), QString::fromUtf8("生产计划"));

    auto* button = widgetOf<QPushButton>(*window.Command1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8("确认"));
    // 3300 / 15 = 220, 750 / 15 = 50, 1200 / 15 = 80 and 330 / 15 = 22, measured from the parent
    // widget's corner.
    EXPECT_EQ(button->geometry(), QRect(220, 50, 80, 22));

    // The table reads the Grid itself: 5000 rows with row 0 as the header, widths in pixels.
    auto* table = widgetOf<QTableView>(*window.Grid1);
    ASSERT_NE(table, nullptr);
    const QAbstractItemModel* model = table->model();
    EXPECT_EQ(model->rowCount(), maxGridRows);
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QString::fromUtf8(" 名称"));
    EXPECT_EQ(table->columnWidth(1), 200);
    // The header row's 400 twips, rounded: it stands in the band above the cells.
    EXPECT_EQ(table->horizontalHeader()->height(), 27);

    window.unload();
    QApplication::processEvents();
    EXPECT_EQ(view->subWindowOf(window), nullptr);
    EXPECT_TRUE(view->mdiArea()->subWindowList().isEmpty());
}

// Counts the item model's signals: however many cells a handler writes, the view is to send one
// dataChanged, and a reset only when the number of rows or columns changes.
TEST_F(DesktopViewTest, ModelChangesAreDrawnOnceWhenEventsRun) {
    PlanWindow& window = shownPlan();
    auto* label = widgetOf<QLabel>(*window.Label1);
    auto* table = widgetOf<QTableView>(*window.Grid1);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(table, nullptr);
    int cellUpdates = 0, resets = 0;
    QObject::connect(table->model(), &QAbstractItemModel::dataChanged, [&] { ++cellUpdates; });
    QObject::connect(table->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });

    // A listing writes every cell of the grid in one handler.
    for (int row = 1; row < maxGridRows; ++row) {
        // Row 0 holds the titles, so the loop starts at 1: 4999 rows of two cells make 9998
        // writes.
        window.Grid1->setCell(row, 0, std::to_string(row));
        window.Grid1->setCell(row, 1, "零件 " + std::to_string(row));
    }
    window.Label1->setCaption("已列出");
    EXPECT_EQ(label->text(), QString::fromUtf8("零部件库"));  // not yet: drawing waits for the event loop
    EXPECT_EQ(cellUpdates, 0);

    QApplication::processEvents();
    EXPECT_EQ(label->text(), QString::fromUtf8("已列出"));
    EXPECT_EQ(cellUpdates, 1);
    // The shape has not changed, so there is no reset, which would also drop the table's
    // selection.
    EXPECT_EQ(resets, 0);
    const QAbstractItemModel* model = table->model();
    EXPECT_EQ(model->data(model->index(maxGridRows - 1, 1)).toString(), QString::fromUtf8("零件 4999"));

    // Moving the current cell redraws the grid without losing the header row's height.
    window.Grid1->setRow(7);
    QApplication::processEvents();
    EXPECT_EQ(table->horizontalHeader()->height(), 27);

    // A change of shape resets the table once.
    window.Grid1->setRows(3);
    window.Grid1->setCols(3);
    QApplication::processEvents();
    EXPECT_EQ(resets, 1);
    // The pointer taken before the reset still serves: the view keeps the same item model instead
    // of replacing it.
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->columnCount(), 3);
}

TEST_F(DesktopViewTest, UserInputGoesThroughTheDispatcher) {
    PlanWindow& window = shownPlan();
    // QApplication::focusWidget() gives nothing unless one of the program's windows is active, so
    // the focus check further down depends on this.
    ASSERT_TRUE(guitest::makeActive(*view));

    auto* button = widgetOf<QPushButton>(*window.Command1);
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(window.confirmations, 1);
    QApplication::processEvents();
    EXPECT_EQ(widgetOf<QLabel>(*window.Label1)->text(), QString::fromUtf8("已确认"));

    // A control the model disables is disabled on screen and its clicks go nowhere.
    window.Command1->setEnabled(false);
    QApplication::processEvents();
    EXPECT_FALSE(button->isEnabled());
    button->click();
    EXPECT_EQ(window.confirmations, 1);

    // KeyPress sees each key first; a swallowed key is not typed, Enter reaches it too.
    auto* edit = widgetOf<QLineEdit>(*window.Text1);
    ASSERT_NE(edit, nullptr);
    pressKey(edit, Qt::Key_A, "a");
    pressKey(edit, Qt::Key_NumberSign, "#");
    // Both keys reach the handler, but # was set to 0 there, so only a gets into the text.
    EXPECT_EQ(window.keys, (std::vector<int>{'a', '#'}));
    EXPECT_EQ(window.Text1->text(), "a");
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), "a");

    // Enter runs the window's Enter chain: the model moves the focus, and the screen follows.
    pressKey(edit, Qt::Key_Return, "\r");
    // The model's focus moves inside the key press; the widget's focus follows when events run,
    // hence two separate checks.
    EXPECT_EQ(window.focus(), window.Text2);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), view->widgetOf(*window.Text2));

    // The mouse over a hover label marks it with a border, over the background clears it.
    auto* label = widgetOf<QLabel>(*window.Label1);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    EXPECT_TRUE(window.Label1->border());
    QApplication::processEvents();
    EXPECT_EQ(label->frameShape(), QFrame::Box);
}

TEST_F(DesktopViewTest, ListClicksAreOneClickEachAndDoubleClicksOneDblClick) {
    PlanWindow& window = shownPlan();
    auto* list = widgetOf<QListWidget>(*window.List1);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    // An item view receives its mouse events through its viewport, and visualItemRect() gives
    // places in the viewport's coordinates, so the events are sent there.
    QWidget* rows = list->viewport();
    const QPoint second = list->visualItemRect(list->item(1)).center();

    sendMouse(rows, QEvent::MouseButtonPress, second);
    sendMouse(rows, QEvent::MouseButtonRelease, second);
    // A press and its release together make one Click, with index 1 for the second item.
    EXPECT_EQ(window.listEvents, (std::vector<std::string>{"Click 1"}));

    // Clicking the chosen item again is a click too; a double click adds only DblClick.
    sendMouse(rows, QEvent::MouseButtonPress, second);
    sendMouse(rows, QEvent::MouseButtonRelease, second);
    sendMouse(rows, QEvent::MouseButtonDblClick, second);
    sendMouse(rows, QEvent::MouseButtonRelease, second);
    // The double click comes as press, release, double-click event, release, the order Qt uses;
    // the last release must not add a third Click.
    EXPECT_EQ(window.listEvents, (std::vector<std::string>{"Click 1", "Click 1", "DblClick"}));

    // Choosing in code moves the highlight without a Click.
    window.List1->setListIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(window.listEvents.size(), 3u);
}

// Tries four ways of closing in turn: the close box refused, the box accepted, the window's own
// button, its own menu. The last two start with show(), which loads the same window object again.
TEST_F(DesktopViewTest, CloseBoxLeavesTheDecisionToTheModel) {
    PlanWindow& window = shownPlan();
    window.refuseClose = true;
    // close() is put to the model through Form_QueryUnload(), so while refuseClose is true both
    // the window and its sub window must survive.
    view->subWindowOf(window)->close();
    QApplication::processEvents();
    EXPECT_TRUE(window.visible());
    ASSERT_NE(view->subWindowOf(window), nullptr);
    EXPECT_TRUE(view->subWindowOf(window)->isVisible());

    window.refuseClose = false;
    view->subWindowOf(window)->close();
    QApplication::processEvents();
    EXPECT_FALSE(window.loaded());
    EXPECT_EQ(view->subWindowOf(window), nullptr);

    // A window closed by a button of its own: the button's widget outlives its click.
    window.show();
    QApplication::processEvents();
    // Looked up anew, since the widgets of the earlier sub window went with it.
    auto* exit = widgetOf<QPushButton>(*window.Command2);
    ASSERT_NE(exit, nullptr);
    exit->click();
    EXPECT_FALSE(window.loaded());
    QApplication::processEvents();
    EXPECT_EQ(view->subWindowOf(window), nullptr);

    // The same from an entry of the window's own menu bar.
    window.show();
    QApplication::processEvents();
    QAction* close = view->actionOf(*window.mnuClose);
    ASSERT_NE(close, nullptr);
    close->trigger();
    EXPECT_FALSE(window.loaded());
    QApplication::processEvents();
    EXPECT_TRUE(view->mdiArea()->subWindowList().isEmpty());
}

TEST_F(DesktopViewTest, MainWindowCarriesCaptionMenusAndWorkspaceColour) {
    auto& main = app.window<MainFrame>();
    app.start(main);
    QApplication::processEvents();
    EXPECT_EQ(view->windowTitle(), QString::fromUtf8("计划系统"));
    EXPECT_EQ(view->mdiArea()->background().color(), QColor(57, 164, 251));

    const QList<QAction*> bar = view->menuBar()->actions();
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar[0]->text(), QString::fromUtf8("帮助"));
    QMenu* help = bar[0]->menu();
    ASSERT_NE(help, nullptr);
    const QList<QAction*> entries = help->actions();
    // Three with the separator, so the password entry is at index 2.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_FALSE(entries[2]->isEnabled());

    view->actionOf(*main.topic)->trigger();
    EXPECT_EQ(main.helpRequests, 1);
    main.password->setEnabled(true);
    QApplication::processEvents();
    EXPECT_TRUE(view->actionOf(*main.password)->isEnabled());
}

TEST_F(DesktopViewTest, PictureShowsSubWindowsOnTheirBackgroundInAChineseFont) {
    PlanWindow& window = shownPlan();
    // Guards the ink count below: a font without Chinese characters could still put marks in the
    // label and pass.
    EXPECT_TRUE(QFontMetrics(QApplication::font()).inFontUcs4(U'零'));

    const QImage picture = view->grabPicture();
    ASSERT_FALSE(picture.isNull());
    QWidget* label = view->widgetOf(*window.Label1);
    QWidget* client = label->parentWidget();
    // Five pixels in from this corner nothing covers the background: the grid ends near 543 by 300
    // pixels, the window near 600 by 400. The picture's pixels are addressed in the view's own
    // coordinates, hence mapTo().
    const QPoint corner = client->mapTo(view.get(), QPoint(client->width() - 5, client->height() - 5));
    EXPECT_EQ(picture.pixelColor(corner), QColor(57, 164, 251));

    // The caption is drawn: the label's area is not all background.
    const QRect area(label->mapTo(view.get(), QPoint(0, 0)), label->size());
    // The label is 200 by 30 pixels, 6000 in all; more than 20 off the background colour is enough
    // to show that text was drawn, whatever the font's shapes.
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixelColor(x, y) != QColor(57, 164, 251)) ++inked;
    EXPECT_GT(inked, 20);
}

// There is no fixture here, so the test must see to a QApplication itself before a widget can be
// made. The boxes are built and read but not run, so nothing waits for an answer.
TEST(DesktopMessageBoxes, EachKindHasItsButtonsIconAndDefault) {
    ensureQtApplication();
    auto confirm = makeMessageBox(MessageKind::Confirm, "提示信息", "删除吗？");
    EXPECT_EQ(confirm->windowTitle(), QString::fromUtf8("提示信息"));
    EXPECT_EQ(confirm->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    // No is the default, so an Enter pressed out of habit does not confirm.
    EXPECT_EQ(confirm->defaultButton(), confirm->button(QMessageBox::No));
    EXPECT_EQ(confirm->icon(), QMessageBox::Warning);

    auto stop = makeMessageBox(MessageKind::Stop, "提示信息", "错误");
    EXPECT_EQ(stop->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(stop->icon(), QMessageBox::Critical);
    auto notice = makeMessageBox(MessageKind::Notice, "Corvane", "完成");
    EXPECT_EQ(notice->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(notice->icon(), QMessageBox::NoIcon);
}

}  // namespace
