// What a clerk meets on the desktop beyond the toolkit's rules: who is in front after a dialog,
// what chooses a combo item, where the grid's cell is, where Tab and clicks go, Chinese
// names, buttons, calendars and message boxes, and the caption-bar buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "gui/pictures.h"
#include "gui/qt_application.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/qt/desktop_services.h"
#include "platform/qt/desktop_view.h"
#include "platform/qt/look.h"
#include "records/data_path.h"
#include "records/fixed_text.h"
#include "support/test_support.h"

using namespace platform;

namespace {

// The main test window. design() makes the controls and wires their handlers; Form_Load() uses the
// pointers set there, so design() has to run first. Nothing here deletes the controls.
class Clerk : public Window {
public:
    static constexpr const char* windowName = "Clerk";
    explicit Clerk(Application& app) : Window(app, windowName) {}

    TextBox* Text1 = nullptr;
    ComboBox* Combo1 = nullptr;
    Grid* bg1 = nullptr;
    CommandButton* Command1 = nullptr;
    Frame* Frame1 = nullptr;
    Label* Label1 = nullptr;
    PictureBox* Picture1 = nullptr;
    Label* Label2 = nullptr;
    Calendar* ca1 = nullptr;
    // Filled only by the handlers wired in design(), each writing the control's name and the
    // event. The tests compare the whole vector, so another handler that logs would make their
    // exact comparisons fail.
    std::vector<std::string> log;

protected:
    void design() override {
        setCaption("职员");
        // Sizes and places are in the window's own units, not pixels; the tests turn them into
        // pixels with qt::pixels before comparing them with widgets.
        resize(14000, 8000);
        Text1 = &add<TextBox>("Text1", 150, 150, 2000, 330);
        Combo1 = &add<ComboBox>("Combo1", 150, 600, 2000, 330);
        // This style gives the combo a box to type in. The typing test needs the Qt combo's
        // lineEdit(), and stops at once if there is none.
        Combo1->setComboStyle(ListControl::ComboStyle::DropDownCombo);
        bg1 = &add<Grid>("bg1", 2400, 150, 5000, 3000);
        Command1 = &add<CommandButton>("Command1", 150, 1100, 1500, 450);
        Command1->setCaption("确认");
        Frame1 = &add<Frame>("Frame1", 150, 3400, 3000, 1500);
        Label1 = &add<Label>("Label1", 300, 400, 1500, 300);
        Label1->setContainer(Frame1);
        Label1->setCaption("框内");
        Picture1 = &add<PictureBox>("Picture1", 3300, 3400, 3000, 1500);
        Label2 = &add<Label>("Label2", 300, 400, 1500, 300);
        Label2->setContainer(Picture1);
        Label2->setCaption("图内");
        ca1 = &add<Calendar>("ca1", 7600, 150, 3600, 2700);
        Combo1->Click = [this] { log.push_back("Combo1.Click"); };
        // The list names its element type because the four pointers are of three different types.
        // Each handler captures c by value: it runs long after the loop, when the loop variable is
        // gone.
        for (Control* c : std::initializer_list<Control*>{Frame1, Label1, Picture1, Label2}) {
            c->Click = [this, c] { log.push_back(c->name() + ".Click"); };
            c->DblClick = [this, c] { log.push_back(c->name() + ".DblClick"); };
        }
    }
    void Form_Load() override {
        Combo1->addItem("车床");
        Combo1->addItem("铣床");
        setUpGrid(*bg1, {{600, "序号"}, {2000, "名称"}, {1000, "数量"}});
        // Row 0 is the caption row, so the data starts at row 1. Sixty rows are more than the
        // grid's height shows, which the paging and scrolling tests rely on.
        for (int row = 1; row <= 60; ++row) bg1->setCell(row, 0, std::to_string(row));
        // The five blanks at the end are deliberate: GridCellsEndingInBlanksAreNotShownCut expects
        // the table to give this text without them.
        bg1->setCell(1, 1, "YB2160-4D2B5     ");
        // The grid starts on cell (1, 1), the first one outside the fixed row and column; the key
        // test counts its moves from here.
        bg1->setRow(1);
        bg1->setCol(1);
    }
};

// A dialog of fixed size, used as the window in front of Clerk, as the holder of the folder and
// file lists, and as a window standing away from the screen's corner.
class Picker : public Window {
public:
    static constexpr const char* windowName = "Picker";
    explicit Picker(Application& app) : Window(app, windowName) {}
    CommandButton* Command1 = nullptr;
    DirectoryList* Dir1 = nullptr;
    FileList* File1 = nullptr;

protected:
    void design() override {
        setCaption("选择");
        setFrame(WindowFrame::FixedDialog);
        // AClickOnACloseBoxUncoveredWithoutAMouseMoveClosesItsWindow gives Clerk these same four
        // numbers so that the two windows coincide. Change them in both places or its close boxes
        // no longer line up.
        move(6000, 3000);
        resize(6000, 4000);
        Command1 = &add<CommandButton>("Command1", 150, 150, 1500, 450);
        Dir1 = &add<DirectoryList>("Dir1", 150, 700, 2500, 2500);
        File1 = &add<FileList>("File1", 2800, 700, 3000, 2500);
    }
};

// A window with a title and no caption buttons. It asks for no place of its own, and the message
// box test counts on it standing near the top left, where a long box has to be pushed back onto
// the screen.
class Panel : public Window {
public:
    static constexpr const char* windowName = "Panel";
    explicit Panel(Application& app) : Window(app, windowName) {}

protected:
    void design() override {
        setFrame(WindowFrame::TitleOnly);
        resize(4000, 3000);
    }
};

// Sends a left-button event straight to the widget, with no search for what lies under the point,
// so the caller picks the receiver and gives the point in its pixels. `held` is the buttons still
// down after the event: a release passes Qt::NoButton.
void mouse(QWidget* widget, QPoint at, QEvent::Type type, Qt::MouseButtons held = Qt::LeftButton) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Sends only the press, with no release and no text, to the given widget whether or not it has the
// focus. sendEvent returns after the widget has handled it, so results can be checked on the next
// line.
void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &event);
}

// The data folder comes first: the program is made over it.
struct ClerkData {
    // The member is constructed before this body runs, though it is declared below, so root() can
    // be used here.
    ClerkData() { records::setDataRoot(data.root()); }
    testsupport::TempDataFolder data;
};

// The order of the bases matters: they are constructed from left to right, and DesktopFixture
// takes data.root(). With ClerkData after it, the folder would be read before it exists. Going
// down, the fixture ends before its folder does.
class DesktopConventionsTest : public ::testing::Test, protected ClerkData, protected guitest::DesktopFixture {
protected:
    DesktopConventionsTest() : DesktopFixture(data.root()) {
        app.registerWindow<Clerk>();
        app.registerWindow<Picker>();
        app.registerWindow<Panel>();
    }
    Clerk& clerk() { return shownWindow<Clerk>(); }
};

TEST_F(DesktopConventionsTest, AfterADialogClosesItsCallerIsInFrontWithTheFocus) {
    Clerk& w = clerk();
    // A known place for the focus, so that the last check can tell it came back to the same box.
    app.focus(*w.Text1);
    // The dialog hand-off: the caller disabled, the dialog in front; closing the dialog brings
    // the caller forward while it is still disabled, and enables it just after.
    w.setEnabled(false);
    Picker& dialog = shownWindow<Picker>();
    ASSERT_EQ(view->mdiArea()->activeSubWindow(), view->subWindowOf(dialog));
    ASSERT_TRUE(app.click(*dialog.Command1));
    dialog.unload();
    w.setEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(app.activeWindow(), &w);
    EXPECT_EQ(view->mdiArea()->activeSubWindow(), view->subWindowOf(w));
    // Asks the sub-window for the child it would give the focus to, which does not depend on the
    // desktop itself having the keys.
    EXPECT_EQ(view->subWindowOf(w)->focusWidget(), view->widgetOf(*w.Text1));
}

TEST_F(DesktopConventionsTest, TypingAnItemsTextIntoAnEditableComboChoosesNothing) {
    Clerk& w = clerk();
    auto* combo = qobject_cast<QComboBox*>(view->widgetOf(*w.Combo1));
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->lineEdit(), nullptr);
    combo->setFocus();
    combo->lineEdit()->setFocus();
    // A key event with no key code but with text: a QLineEdit inserts the text, so both characters
    // arrive in one event. They spell the second item exactly, the case where a combo might take
    // typing for a choice.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("铣床"));
    QApplication::sendEvent(combo->lineEdit(), &typed);
    EXPECT_EQ(w.Combo1->text(), "铣床");
    // Leaving the box.
    view->widgetOf(*w.Text1)->setFocus();
    // Qt delivers focus events only in an active window, so moving the focus may not tell the line
    // edit anything. Sending the event by hand makes sure the box sees itself being left.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(combo->lineEdit(), &out);
    QApplication::processEvents();
    EXPECT_EQ(w.Combo1->listIndex(), -1);
    EXPECT_TRUE(w.log.empty());
    // Choosing from the list chooses.
    combo->activated(1);
    EXPECT_EQ(w.Combo1->listIndex(), 1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Combo1.Click"}));
}

TEST_F(DesktopConventionsTest, EveryWayTheGridMovesItsCellMovesRowAndCol) {
    Clerk& w = clerk();
    auto* table = qobject_cast<QTableView*>(view->widgetOf(*w.bg1));
    ASSERT_NE(table, nullptr);
    table->setFocus();
    // The table's current cell is the model's, and it is marked.
    const auto expectSame = [&](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(table->currentIndex().row(), w.bg1->row());
        EXPECT_EQ(table->currentIndex().column(), w.bg1->col());
        EXPECT_EQ(table->selectionModel()->selectedIndexes(), QModelIndexList{table->currentIndex()});
    };
    press(table, Qt::Key_PageDown);
    // How far a page goes depends on the font and the row height, so only a lower bound is
    // checked: from row 1 it must pass row 3.
    EXPECT_GT(w.bg1->row(), 3);
    expectSame("PageDown");
    press(table, Qt::Key_PageUp);
    expectSame("PageUp");
    press(table, Qt::Key_End);
    EXPECT_EQ(w.bg1->col(), 2);
    expectSame("End");
    press(table, Qt::Key_Home);
    EXPECT_EQ(w.bg1->col(), 1);  // the first column that is not fixed
    expectSame("Home");
    press(table, Qt::Key_End, Qt::ControlModifier);
    // rows() counts the caption row 0 too, so the last row is one less.
    EXPECT_EQ(w.bg1->row(), w.bg1->rows() - 1);
    expectSame("Ctrl+End");
    press(table, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(w.bg1->row(), 1);
    expectSame("Ctrl+Home");

    // A press on one cell dragged to another.
    table->scrollToTop();
    QWidget* cells = table->viewport();
    const QPoint from = table->visualRect(table->model()->index(2, 1)).center();
    const QPoint to = table->visualRect(table->model()->index(5, 2)).center();
    mouse(cells, from, QEvent::MouseButtonPress);
    mouse(cells, to, QEvent::MouseMove);
    mouse(cells, to, QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(w.bg1->row(), 5);
    EXPECT_EQ(w.bg1->col(), 2);
    expectSame("drag");
}

TEST_F(DesktopConventionsTest, TheFixedRowAndColumnStayInPlaceWhileTheGridScrolls) {
    Clerk& w = clerk();
    w.bg1->setColWidth(2, 6000);  // wider than the grid: it scrolls sideways too
    for (int row = 1; row <= 60; ++row) w.bg1->setTextMatrix(row, 2, std::to_string(row * 10));
    QApplication::processEvents();
    auto* table = qobject_cast<QTableView*>(view->widgetOf(*w.bg1));
    ASSERT_NE(table, nullptr);
    QScrollBar* down = table->verticalScrollBar();
    QScrollBar* across = table->horizontalScrollBar();
    // Without something to scroll, setValue would stay at 0 and the pictures would match for the
    // wrong reason.
    ASSERT_GT(down->maximum(), 0);
    ASSERT_GT(across->maximum(), 0);
    // The caption row along the top and the 序号 column down the left of the grid's face.
    const QPoint origin = table->contentsRect().topLeft();
    // The caption row is as high as the larger of 240 units and the text with 4 pixels to spare. A
    // font 17 pixels high, for example, asks for 21. If the grid works out its row height
    // differently, the strips below must follow.
    const int captionHeight = std::max(qt::pixels(240), table->fontMetrics().height() + 4);
    // Twenty pixels are left off the far end of each strip because grab also draws child widgets,
    // and a scroll bar's moving slider would make the pictures differ.
    const QRect captionRow(origin, QSize(table->contentsRect().width() - 20, captionHeight - 1));
    const QRect numberColumn(origin, QSize(qt::pixels(600) - 1, table->contentsRect().height() - 20));
    // Pending events are handled first, so that the picture shows the grid after the scroll and
    // not before it.
    const auto face = [&](const QRect& part) {
        QApplication::processEvents();
        return table->grab(part).toImage();
    };
    const QImage captionsAtTop = face(captionRow);
    const QImage numbersAtLeft = face(numberColumn);
    down->setValue(10);
    EXPECT_EQ(face(captionRow), captionsAtTop);
    across->setValue(across->maximum());
    EXPECT_NE(face(numberColumn), numbersAtLeft);  // the rows below the caption moved up
    // Only the downward scroll is undone; the grid is still at its far right. The column matching
    // its first picture therefore shows that sideways scrolling leaves it in place.
    down->setValue(0);
    EXPECT_EQ(face(numberColumn), numbersAtLeft);
    down->setValue(10);
    guitest::savePicture(*view, "grid_scrolled");

    // A right press on a caption seen there names the caption's cell.
    const QPoint caption = origin + QPoint(qt::pixels(600) / 2, captionHeight / 2);
    // Which child widget lies under the caption is not assumed: it is looked up, and the point is
    // turned into its pixels. The event is built by hand because mouse() sends only the left
    // button.
    QWidget* under = table->childAt(caption);
    ASSERT_NE(under, nullptr);
    const QPoint at = under->mapFrom(table, caption);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(at), under->mapToGlobal(QPointF(at)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(under, &right);
    EXPECT_EQ(w.bg1->mouseRow(), 0);
    EXPECT_EQ(w.bg1->mouseCol(), 0);
}

TEST_F(DesktopConventionsTest, TabLeavesAGridForTheNextControl) {
    Clerk& w = clerk();
    auto* table = qobject_cast<QTableView*>(view->widgetOf(*w.bg1));
    ASSERT_NE(table, nullptr);
    // With this property on, a QTableView uses Tab to go from cell to cell; off, Tab passes along
    // the window's focus chain.
    EXPECT_FALSE(table->tabKeyNavigation());
}

TEST_F(DesktopConventionsTest, ALabelInsideAFrameOrPictureTakesItsClicksAlone) {
    Clerk& w = clerk();
    for (Label* label : {w.Label1, w.Label2}) {
        SCOPED_TRACE(label->name());
        w.log.clear();
        QWidget* widget = view->widgetOf(*label);
        ASSERT_NE(widget, nullptr);
        // Qt reports a double click as press, release, double-click, release, with no second
        // press. The exact log shows that the last release adds no further Click, and that the
        // frame or picture around the label, which logs to the same vector, hears nothing.
        mouse(widget, QPoint(3, 3), QEvent::MouseButtonPress);
        mouse(widget, QPoint(3, 3), QEvent::MouseButtonRelease, Qt::NoButton);
        mouse(widget, QPoint(3, 3), QEvent::MouseButtonDblClick);
        mouse(widget, QPoint(3, 3), QEvent::MouseButtonRelease, Qt::NoButton);
        EXPECT_EQ(w.log, (std::vector<std::string>{label->name() + ".Click", label->name() + ".DblClick"}));
    }
}

TEST_F(DesktopConventionsTest, AWindowUnloadedWhileDisabledOpensEnabled) {
    Clerk& w = clerk();
    w.setEnabled(false);
    w.unload();
    QApplication::processEvents();
    // Shows the same window again: `w` still refers to it after unload(), and the checks below
    // read both its own state and that of its new sub-window.
    clerk();
    EXPECT_TRUE(w.enabled());
    ASSERT_NE(view->subWindowOf(w), nullptr);
    EXPECT_TRUE(view->subWindowOf(w)->isEnabled());
}

TEST_F(DesktopConventionsTest, FileListsShowNamesStoredInGbkInChineseAndChooseThem) {
    // Set before the picker is shown, so that its lists are read through it. Names on disk are GBK
    // bytes; the reader turns them into the text that is shown and matched.
    app.setFileNameReader([](std::string_view name) { return records::displayName(name); });
    const std::string folder = records::toGbk("计划文件");
    std::filesystem::create_directories(data.root() / folder);
    std::ofstream(data.root() / (records::toGbk("旧计划") + ".ddj")) << "x";
    std::ofstream(data.root() / "ab.ddj") << "x";
    Picker& picker = shownWindow<Picker>();
    // 旧计划 is six bytes in GBK, so matching by bytes would miss it. ab.ddj, with two characters,
    // must stay out, which leaves the single entry expected below.
    picker.File1->setPattern("???.ddj");  // three characters, not three bytes
    QApplication::processEvents();
    auto* files = qobject_cast<QListWidget*>(view->widgetOf(*picker.File1));
    auto* dirs = qobject_cast<QListWidget*>(view->widgetOf(*picker.Dir1));
    ASSERT_NE(files, nullptr);
    ASSERT_NE(dirs, nullptr);
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QString::fromUtf8("旧计划.ddj"));
    EXPECT_TRUE(dirs->findItems(QString::fromUtf8("计划文件"), Qt::MatchExactly).size() == 1);
    // Chosen, the file is the one on disk.
    const QPoint at = files->visualItemRect(files->item(0)).center();
    mouse(files->viewport(), at, QEvent::MouseButtonPress);
    mouse(files->viewport(), at, QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(picker.File1->fileName(), "旧计划.ddj");
    // fileName() gives the name as shown, not its GBK bytes; resolveDataPath has to lead from it
    // back to the file written above.
    EXPECT_TRUE(std::filesystem::exists(records::resolveDataPath(picker.File1->fileName())));
}

TEST_F(DesktopConventionsTest, AFocusedButtonShowsAMark) {
    Clerk& w = clerk();
    // A widget has the focus only in an active window, so without this the hasFocus() check below
    // could not pass.
    ASSERT_TRUE(guitest::makeActive(*view));
    QWidget* button = view->widgetOf(*w.Command1);
    ASSERT_NE(button, nullptr);
    const QImage plain = button->grab().toImage();
    app.focus(*w.Command1);
    QApplication::processEvents();
    ASSERT_TRUE(button->hasFocus());
    EXPECT_NE(button->grab().toImage(), plain);
}

TEST_F(DesktopConventionsTest, MessageBoxesAndCalendarsSpeakChinese) {
    auto confirm = makeMessageBox(MessageKind::Confirm, "提示信息", "删除吗？");
    // With their keys, as the plant's message boxes show them: 是(Y), 否(N).
    EXPECT_TRUE(confirm->button(QMessageBox::Yes)->text().startsWith(QString::fromUtf8("是")));
    EXPECT_TRUE(confirm->button(QMessageBox::No)->text().startsWith(QString::fromUtf8("否")));
    auto notice = makeMessageBox(MessageKind::Notice, "Corvane", "完成");
    EXPECT_EQ(notice->button(QMessageBox::Ok)->text(), QString::fromUtf8("确定"));

    Clerk& w = clerk();
    w.ca1->setValue(Day{std::chrono::year{2026} / 12 / 12});
    QApplication::processEvents();
    auto* calendar = view->widgetOf(*w.ca1)->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    // The name Qt gives the month button inside QCalendarWidget; it is the only way to reach that
    // button from outside.
    auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QString::fromUtf8("十二月"));
    // QLocale counts days from 1 for Monday.
    EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat), QString::fromUtf8("周一"));
}

TEST_F(DesktopConventionsTest, TheCalendarShowsAllItsWeekRowsAndItsFrame) {
    Clerk& w = clerk();
    w.ca1->move(7600, 150, 2400, 1800);  // less room than a month needs
    QApplication::processEvents();
    auto* frame = qobject_cast<QFrame*>(view->widgetOf(*w.ca1));
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->frameShape(), QFrame::NoFrame);
    auto* calendar = frame->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    // The control was given 2400 by 1800 units, so the calendar must have grown past that to its
    // smallest usable size, and the frame with it, while the top left corner stays where it was
    // put.
    EXPECT_GE(calendar->height(), calendar->minimumSizeHint().height());
    EXPECT_GE(calendar->width(), calendar->minimumSizeHint().width());
    EXPECT_TRUE(frame->contentsRect().contains(calendar->geometry()));
    EXPECT_EQ(frame->pos(), QPoint(qt::pixels(7600), qt::pixels(150)));
    guitest::savePicture(*view, "calendar");
}

TEST_F(DesktopConventionsTest, SongIsAMingFace) {
    const QString family = qt::installedFamily("宋体");
    EXPECT_EQ(family, QString("AR PL UMing CN"));
    QFont font(family);
    // QFontInfo names the face Qt really uses, not the one asked for, so a silent substitute would
    // show here. The test therefore needs this font installed.
    EXPECT_EQ(QFontInfo(font).family(), family);
}

TEST_F(DesktopConventionsTest, GridCellsEndingInBlanksAreNotShownCut) {
    Clerk& w = clerk();
    auto* table = qobject_cast<QTableView*>(view->widgetOf(*w.bg1));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->model()->index(1, 1).data().toString(), QString("YB2160-4D2B5"));
}

TEST_F(DesktopConventionsTest, AWindowShowsOnlyTheCaptionButtonsItCanUse) {
    clerk();
    Picker& picker = shownWindow<Picker>();
    Panel& panel = shownWindow<Panel>();
    // Masks off the other window flags, so each comparison is about these three buttons alone.
    const Qt::WindowFlags buttons =
        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    EXPECT_EQ(view->subWindowOf(app.window<Clerk>())->windowFlags() & buttons, buttons);
    EXPECT_EQ(view->subWindowOf(picker)->windowFlags() & buttons,
              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    EXPECT_EQ(view->subWindowOf(panel)->windowFlags() & buttons, Qt::WindowFlags());
    // Equal limits mean that the user cannot resize the window, which is why a maximize button
    // would be of no use on it.
    EXPECT_EQ(view->subWindowOf(picker)->minimumSize(), view->subWindowOf(picker)->maximumSize());
}

// The middle of a sub-window's close box, in the sub-window's own pixels.
QPoint closeBoxOf(QMdiSubWindow& sub) {
    QStyleOptionTitleBar option;
    option.initFrom(&sub);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub.windowFlags();
    option.titleBarState = sub.windowState();
    option.rect = QRect(0, 0, sub.width(), sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &sub));
    return sub.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &sub).center();
}

TEST_F(DesktopConventionsTest, AClickOnACloseBoxUncoveredWithoutAMouseMoveClosesItsWindow) {
    // A viewer opened exactly over its caller, close box over close box.
    Clerk& caller = clerk();
    caller.move(6000, 3000);
    caller.resize(6000, 4000);
    Picker& viewer = shownWindow<Picker>();
    QMdiSubWindow* callerSub = view->subWindowOf(caller);
    QMdiSubWindow* viewerSub = view->subWindowOf(viewer);
    ASSERT_NE(callerSub, nullptr);
    ASSERT_NE(viewerSub, nullptr);
    const QPoint box = closeBoxOf(*viewerSub);
    // The rest of the test depends on this. The windows have different caption buttons, yet both
    // close boxes must be at one point on the screen, so that `box`, worked out for the viewer,
    // also serves for the caller.
    ASSERT_EQ(callerSub->mapToGlobal(closeBoxOf(*callerSub)), viewerSub->mapToGlobal(box));
    mouse(viewerSub, box, QEvent::MouseMove, Qt::NoButton);
    mouse(viewerSub, box, QEvent::MouseButtonPress);
    mouse(viewerSub, box, QEvent::MouseButtonRelease, Qt::NoButton);
    QApplication::processEvents();
    ASSERT_FALSE(viewer.loaded());
    // The mouse has not moved: the next click lands on the caller's close box.
    mouse(callerSub, box, QEvent::MouseButtonPress);
    mouse(callerSub, box, QEvent::MouseButtonRelease, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_FALSE(caller.loaded());
}

// Where a box shown over `window` stands on the screen, as Qt has laid it out.
QRect boxPlace(Window& window, MessageKind kind, const std::string& text) {
    QRect place;
    // Set before the box is shown, because show() returns only once the box is closed. The timer
    // fires in the box's own event loop, measures it and accepts it; the captured `place` is still
    // alive then.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        place = box->frameGeometry();
        box->accept();
    });
    window.show();  // a handler opens the window and tells something at once
    QtMessageBoxes().show(kind, "Corvane", text);
    return place;
}

TEST_F(DesktopConventionsTest, AMessageBoxIsCentredOnTheWindowThatShowsItAndWhollyOnScreen) {
    clerk();
    const std::string longText =
        "    产品种类：指是什么产品，例如：机械、电子等。名称：产品的名称。类别：指该品种的分类。"
        "型号规格：指该品种的型号规格。   例：YB2160-4 D2 B5 电机。  属性为 机械电器; 名称为 电机; "
        "类别为 YB2; 型号规格为 160-4 其它1为 D2; 其它2为 B5。注意：分隔号  -  必须写在数据前。 ";
    struct Case {
        const char* what;
        Window& window;
        MessageKind kind;
        std::string text;
    };
    const Case cases[] = {
        {"short notice over a window off to the right", app.window<Picker>(), MessageKind::Notice, "完成"},
        {"long stop over a window at the top left", app.window<Panel>(), MessageKind::Stop, longText},
        {"long notice over a window at the top left", app.window<Panel>(), MessageKind::Notice, longText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect box = boxPlace(c.window, c.kind, c.text);
        ASSERT_FALSE(box.isNull());
        QMdiSubWindow* sub = view->subWindowOf(c.window);
        ASSERT_NE(sub, nullptr);
        const QRect screen = sub->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
        // Centred on the window, as far as the screen lets it be.
        const QPoint centre = sub->mapToGlobal(sub->rect().center());
        // Half the box's width left of the centre, then held within the screen. On a screen 1024
        // wide with a box of 400, a centre at 150 gives -50, held at 0; one at 900 gives 700, held
        // at 624. QRect::right() is the last pixel inside, hence the + 1.
        const int left = std::clamp(centre.x() - box.width() / 2, screen.left(), screen.right() + 1 - box.width());
        const int top = std::clamp(centre.y() - box.height() / 2, screen.top(), screen.bottom() + 1 - box.height());
        // The distances across and down are added, and 4 pixels in all are allowed, which covers
        // the rounding of halves.
        EXPECT_LE((box.topLeft() - QPoint(left, top)).manhattanLength(), 4)
            << box.x() << "," << box.y() << " against " << left << "," << top;
    }
}

TEST_F(DesktopConventionsTest, AfterAMessageBoxTheFocusIsBackInTheFrontWindow) {
    Clerk& w = clerk();
    ASSERT_TRUE(guitest::makeActive(*view));
    app.focus(*w.Text1);
    QApplication::processEvents();
    QWidget* text = view->widgetOf(*w.Text1);
    ASSERT_EQ(QApplication::focusWidget(), text);
    bool boxActive = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        // Waits inside the box's event loop until the box really has the keys. Otherwise the main
        // window might never have lost them, and getting them back would prove nothing.
        boxActive = QTest::qWaitFor([box] { return guitest::takesTheKeys(*box); });
        box->close();
    });
    QtMessageBoxes().show(MessageKind::Warning, "Corvane", "输入的名称与密码不同 !");
    ASSERT_TRUE(boxActive);
    // Without a window manager nobody else gives the focus back: the keys would go nowhere.
    EXPECT_TRUE(QTest::qWaitFor([&] { return guitest::takesTheKeys(*view); }));
    EXPECT_EQ(QApplication::focusWidget(), text);
}

// Uses no fixture, so it makes sure of the QApplication itself. The scripted boxes record what
// they are told, and are declared before the viewer that refers to them so that they outlive it.
TEST(DesktopHelp, AMissingHelpFileIsToldInANotice) {
    guitest::ensureQtApplication();
    testsupport::TempDataFolder data;
    ScriptedMessageBoxes messages;
    QtHelpViewer help(messages);
    help.open(data.root() / "Corvane帮助.HLP");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Notice);
    EXPECT_EQ(messages.shown()[0].title, "Corvane");
    EXPECT_NE(messages.shown()[0].text.find("Corvane帮助.HLP"), std::string::npos);
}

}  // namespace
