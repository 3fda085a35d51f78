// What the desktop view adds to the toolkit's rules: a click in a text box is its Click, the
// grid's current cell follows the arrow keys and the code, the file lists open in the data root,
// the caret is the model's, fonts keep their family and tenths, and a disabled window keeps its
// close box shut.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gui/qt_application.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/qt/desktop_view.h"
#include "support/test_support.h"

using namespace platform;

namespace {

// Tests the link between the model's windows and their Qt widgets in both directions. Some tests
// send mouse and key events to a widget and then read the model; others change the model, let Qt
// process its events and then read the widget. The handlers set in design() write to one log, so a
// test can check which events came, how often and in what order. The control pointers are null
// until design() has run, so a test gets its window from shown() before touching them.
class DeskWindow : public Window {
public:
    static constexpr const char* windowName = "Desk";
    explicit DeskWindow(Application& app) : Window(app, windowName) {}

    TextBox* Text1 = nullptr;
    TextBox* Text2 = nullptr;
    Grid* bg1 = nullptr;
    DirectoryList* Dir1 = nullptr;
    FileList* File1 = nullptr;
    std::vector<std::string> log;

protected:
    void design() override {
        setCaption("桌面");
        resize(12000, 7000);
        Text1 = &add<TextBox>("Text1", 150, 150, 2000, 330);
        Text2 = &add<TextBox>("Text2", 150, 600, 6000, 2000);
        Text2->setMultiLine(true);
        bg1 = &add<Grid>("bg1", 6300, 150, 5000, 3000);
        Dir1 = &add<DirectoryList>("Dir1", 150, 3300, 2500, 2500);
        File1 = &add<FileList>("File1", 2800, 3300, 3000, 2500);
        File1->setPattern("*.ddj");
        Text1->Click = [this] { log.push_back("Text1.Click"); };
        Dir1->Click = [this] { log.push_back("Dir1.Click " + Dir1->fileName()); };
        Dir1->Change = [this] { log.push_back("Dir1.Change " + Dir1->path().string()); };
        File1->Click = [this] { log.push_back("File1.Click " + File1->fileName()); };
    }
    void Form_Load() override {
        setUpGrid(*bg1, {{600, "序号"}, {2000, "名称"}, {1000, "数量"}});
        // The cells are filled from row 1, and column 2 stays unfilled. The last cell written is
        // row 5, column 1, which is where the grid test expects the current cell to start.
        for (int row = 1; row <= 5; ++row) {
            bg1->setCell(row, 0, std::to_string(row));
            bg1->setCell(row, 1, "零件 " + std::to_string(row));
        }
    }
    void Form_MouseDown(MouseButton button, int, int) override {
        log.push_back(button == MouseButton::Right ? "Form.MouseDown right" : "Form.MouseDown");
    }
};

class BackWindow : public Window {
public:
    static constexpr const char* windowName = "Back";
    explicit BackWindow(Application& app) : Window(app, windowName) {}
    // Tests compare this with a value taken just before the step they check, since showing and
    // activating the window beforehand may have raised it already.
    int activations = 0;

protected:
    void design() override { resize(4000, 3000); }
    void Form_Activate() override { ++activations; }
};

// Sends a single event, so a whole click takes two calls, a press and a release. The position is
// in the widget's own coordinates, and the handlers have run by the time it returns.
void click(QWidget* widget, QPoint at, QEvent::Type type = QEvent::MouseButtonPress,
           Qt::MouseButton button = Qt::LeftButton) {
    // Qt reports the buttons still down after the event, so the one being released is no longer
    // among them.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Only the press is sent. A text box inserts `text`, not the key code, so a letter needs both;
// arrow keys need the code alone.
void pressKey(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// The data folder comes first: the program is made over it.
struct DeskData {
    // One matching file lies in the root and one two folders down, so a list that looked into
    // sub-folders would show two. Each stream is a temporary, closed at the end of its statement,
    // so the files are complete before the program starts.
    DeskData() {
        data.makeFolder("MOLVA\\计划文件");
        std::ofstream(data.root() / "MOLVA" / "计划文件" / "20260305JH.ddj") << "x";
        std::ofstream(data.root() / "旧计划.ddj") << "x";
    }
    testsupport::TempDataFolder data;
};

// Bases are built in the order written here and destroyed in reverse. DeskData must stay ahead of
// DesktopFixture, whose constructor is given data.root(); the folder then also outlasts the
// program.
class DeskTest : public ::testing::Test, protected DeskData, protected guitest::DesktopFixture {
protected:
    DeskTest() : DesktopFixture(data.root()) {
        app.registerWindow<DeskWindow>();
        app.registerWindow<BackWindow>();
    }
    DeskWindow& shown() { return shownWindow<DeskWindow>(); }
};

TEST_F(DeskTest, AClickInATextBoxReachesItsClick) {
    DeskWindow& w = shown();
    auto* line = widgetOf<QLineEdit>(*w.Text1);
    ASSERT_NE(line, nullptr);
    click(line, QPoint(5, 5));
    click(line, QPoint(5, 5), QEvent::MouseButtonRelease);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Text1.Click"}));
    EXPECT_EQ(w.focus(), w.Text1);
}

TEST_F(DeskTest, TheGridsCurrentCellFollowsTheArrowKeysAndTheCode) {
    DeskWindow& w = shown();
    auto* table = widgetOf<QTableView>(*w.bg1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->currentIndex(), table->model()->index(5, 1));  // the last cell listed
    table->setFocus();
    // From row 2, column 1, two Downs and one Right must end at row 4, column 2.
    ASSERT_TRUE(app.cell(*w.bg1, 2, 1, CellAction::Click));
    pressKey(table, Qt::Key_Down);
    pressKey(table, Qt::Key_Down);
    pressKey(table, Qt::Key_Right);
    EXPECT_EQ(w.bg1->row(), 4);
    EXPECT_EQ(w.bg1->col(), 2);
    EXPECT_EQ(table->currentIndex(), table->model()->index(4, 2));
    pressKey(table, Qt::Key_Up);
    EXPECT_EQ(w.bg1->row(), 3);

    w.bg1->setRow(1);
    w.bg1->setCol(0);
    QApplication::processEvents();
    EXPECT_EQ(table->currentIndex(), table->model()->index(1, 0));

    // A cell chosen by code far below is marked without scrolling; an arrow key then scrolls to it.
    const int top = table->verticalScrollBar()->value();
    // Only the row is set, so the column stays 0 from the step above. Row 4000 is far past the
    // five filled rows, so any scrolling would show in the scroll bar's value.
    w.bg1->setRow(4000);
    QApplication::processEvents();
    EXPECT_EQ(table->currentIndex(), table->model()->index(4000, 0));
    EXPECT_EQ(table->verticalScrollBar()->value(), top);
    pressKey(table, Qt::Key_Down);
    EXPECT_EQ(w.bg1->row(), 4001);
    EXPECT_GT(table->verticalScrollBar()->value(), top);
}

TEST_F(DeskTest, FileListsOpenInTheDataRoot) {
    // The data root's parent is offered as a drive, so the open path is just two rows, the drive
    // and the root, and MOLVA is row 2.
    const std::string holder = data.root().parent_path().string();
    app.setDriveLister([holder] { return std::vector<std::string>{"/", holder}; });
    DeskWindow& w = shown();
    w.Dir1->refresh();
    QApplication::processEvents();
    auto* files = widgetOf<QListWidget>(*w.File1);
    auto* dirs = widgetOf<QListWidget>(*w.Dir1);
    ASSERT_NE(files, nullptr);
    ASSERT_NE(dirs, nullptr);
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QString::fromUtf8("旧计划.ddj"));
    // The open path (the drive, then the data root, bold and chosen), then the sub-folders.
    ASSERT_EQ(dirs->count(), 3);
    EXPECT_EQ(dirs->item(0)->text(), QString::fromStdString(holder));
    EXPECT_EQ(dirs->item(1)->text(), QString::fromStdString(data.root().filename().string()));
    EXPECT_EQ(dirs->item(2)->text(), QString("MOLVA"));
    EXPECT_EQ(dirs->currentRow(), 1);
    EXPECT_TRUE(dirs->item(1)->font().bold());
    EXPECT_FALSE(dirs->item(2)->font().bold());
    EXPECT_FALSE(dirs->item(0)->icon().isNull());
    EXPECT_TRUE(w.log.empty());  // drawing the chosen row is no click

    // One click chooses the directory; a double click opens it.
    QWidget* rows = dirs->viewport();
    const QPoint molva = dirs->visualItemRect(dirs->item(2)).center();
    click(rows, molva);
    click(rows, molva, QEvent::MouseButtonRelease);
    EXPECT_EQ(w.Dir1->path(), ".");
    // Qt delivers the second press of a double click as this event in place of a press. The log
    // must therefore hold one Click, from the first press, and then one Change.
    click(rows, molva, QEvent::MouseButtonDblClick);
    click(rows, molva, QEvent::MouseButtonRelease);
    EXPECT_EQ(w.Dir1->path(), "MOLVA");
    QApplication::processEvents();
    // The drive, the root and MOLVA now form the open path, with the sub-folder below them, so the
    // chosen row moves from 1 to 2.
    ASSERT_EQ(dirs->count(), 4);
    EXPECT_EQ(dirs->item(3)->text(), QString::fromUtf8("计划文件"));
    EXPECT_EQ(dirs->currentRow(), 2);
    EXPECT_TRUE(dirs->item(2)->font().bold());
    EXPECT_EQ(w.log, (std::vector<std::string>{"Dir1.Click MOLVA", "Dir1.Change MOLVA"}));
}

TEST_F(DeskTest, TheCaretIsTheModelsBothWays) {
    DeskWindow& w = shown();
    auto* line = widgetOf<QLineEdit>(*w.Text1);
    ASSERT_NE(line, nullptr);
    w.Text1->setText("一二  ");
    // Positions count characters, not bytes: 2 is behind both Chinese characters, which take six
    // bytes in UTF-8. The x typed there goes before the two blanks, and the caret moves to 3.
    w.Text1->setSelStart(2);  // after the last character that is not blank
    QApplication::processEvents();
    EXPECT_EQ(line->cursorPosition(), 2);
    line->setFocus();
    pressKey(line, Qt::Key_X, "x");
    EXPECT_EQ(w.Text1->text(), "一二x  ");
    EXPECT_EQ(w.Text1->selStart(), 3);
    line->setCursorPosition(1);  // the user moves the caret
    EXPECT_EQ(w.Text1->selStart(), 1);
    // Qt leaves its own cursor at the end of this selection, at 2, while the model's selStart must
    // be the beginning, 0.
    line->setSelection(0, 2);
    EXPECT_EQ(w.Text1->selStart(), 0);
    EXPECT_EQ(w.Text1->selLength(), 2);

    // In a box of several lines a line break is one place on screen and two in the text.
    auto* area = widgetOf<QPlainTextEdit>(*w.Text2);
    ASSERT_NE(area, nullptr);
    w.Text2->setText("ab\r\ncd");
    // The model counts both \r and \n, so 5 lies between c and d; on screen the break counts once,
    // which makes it 4.
    w.Text2->setSelStart(5);
    QApplication::processEvents();
    EXPECT_EQ(area->textCursor().position(), 4);
}

TEST_F(DeskTest, TheReportFontIsFixedPitchInTenthsOfAPoint) {
    DeskWindow& w = shown();
    w.Text2->setFont("宋体", 105);
    QApplication::processEvents();
    QWidget* box = view->widgetOf(*w.Text2);
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 10.5);
    // Columns line up: a Chinese character is as wide as two Latin ones.
    const QFontMetrics metrics(box->font());
    // Widths are measured instead of asking for the family name, so a substitute font passes if it
    // keeps these proportions. The i and W below are a narrow and a wide letter, equal only in a
    // fixed pitch.
    EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8("零")), 2 * metrics.horizontalAdvance(QString("a")));
    EXPECT_EQ(metrics.horizontalAdvance(QString("i")), metrics.horizontalAdvance(QString("W")));
}

TEST_F(DeskTest, ADisabledWindowKeepsItsCloseBoxShut) {
    DeskWindow& w = shown();
    w.setEnabled(false);
    QApplication::processEvents();
    view->subWindowOf(w)->close();
    QApplication::processEvents();
    EXPECT_TRUE(w.visible());
    w.setEnabled(true);
    QApplication::processEvents();
    // The same close that was refused above now unloads the window, and does so before the call
    // returns, as no events are processed ahead of the check.
    view->subWindowOf(w)->close();
    EXPECT_FALSE(w.loaded());
}

TEST_F(DeskTest, WhenTheFrontWindowClosesTheModelsNextOneComesForwardOnce) {
    auto& back = shownWindow<BackWindow>();
    DeskWindow& w = shown();
    ASSERT_TRUE(app.activate(back));
    ASSERT_TRUE(app.activate(w));
    QApplication::processEvents();
    // Taken once the earlier activations have settled. When the front window goes, the model and
    // the MDI area can each bring the next one forward; if both ran Form_Activate, the count would
    // rise by 2.
    const int before = back.activations;
    w.unload();
    QApplication::processEvents();
    EXPECT_EQ(back.activations, before + 1);
    EXPECT_EQ(app.activeWindow(), &back);
    EXPECT_EQ(view->mdiArea()->activeSubWindow(), view->subWindowOf(back));
}

TEST_F(DeskTest, AWindowBroughtForwardWhileDisabledRunsItsActivateStepOnceEnabled) {
    auto& caller = shownWindow<BackWindow>();
    DeskWindow& dialog = shown();
    // The dialog hand-off: the caller waits disabled; the dialog closes before enabling it.
    caller.setEnabled(false);
    const int before = caller.activations;
    dialog.unload();
    QApplication::processEvents();
    // The caller is already the active window here, but its Form_Activate is held back until it is
    // enabled.
    EXPECT_EQ(app.activeWindow(), &caller);
    EXPECT_EQ(caller.activations, before);
    caller.setEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(caller.activations, before + 1);
    EXPECT_EQ(view->mdiArea()->activeSubWindow(), view->subWindowOf(caller));
    // Enabled again later, it is not activated again.
    caller.setEnabled(false);
    // The held activation was used up the first time, so this enabling must leave the count at
    // before + 1.
    caller.setEnabled(true);
    EXPECT_EQ(caller.activations, before + 1);
}

TEST_F(DeskTest, ARightPressOnTheBackgroundIsTheWindowsMouseDown) {
    DeskWindow& w = shown();
    QWidget* client = view->widgetOf(*w.Text1)->parentWidget();
    // The corner is clear of all controls: they end at 11300 across and 5800 down in a window of
    // 12000 by 7000. A press on a control would not test the background.
    click(client, QPoint(client->width() - 5, client->height() - 5), QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Form.MouseDown right"}));
}

}  // namespace
