// Text typed, pasted or committed by an input method on screen stops where the box's record field
// ends, counted in code page 936 bytes as the toolkit counts them: the piece inserted is cut to
// whole characters, the text around it stays, and the caret stands after what was kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>

#include "gui/qt_application.h"
#include "gui/typing.h"
#include "platform/application.h"
#include "support/test_support.h"

using namespace platform;
using guitest::enter;
using guitest::Way;

namespace {

// Gives the tests boxes with byte limits. Each case sets a starting text through the model, enters
// more through the widget that draws it, then compares both sides, so a cut made only on screen or
// only in the model shows up as a difference.
class FieldWindow : public Window {
public:
    static constexpr const char* windowName = "Fields";
    explicit FieldWindow(Application& app) : Window(app, windowName) {}
    // Null until design() fills it in, as are the two pointers below.
    TextBox* Text1 = nullptr;
    TextBox* Text2 = nullptr;
    ComboBox* Combo1 = nullptr;

protected:
    void design() override {
        resize(8000, 4000);
        Text1 = &add<TextBox>("Text1", 150, 150, 3000, 330);
        // Six bytes: three Chinese characters, or six ASCII letters.
        Text1->setMaxLength(6);
        Text2 = &add<TextBox>("Text2", 150, 600, 3000, 1200);
        Text2->setMultiLine(true);
        // A line break takes two of these eight bytes, so a\r\nb uses four and leaves room for two
        // Chinese characters.
        Text2->setMaxLength(8);
        Combo1 = &add<ComboBox>("Combo1", 150, 2000, 3000, 330);
        Combo1->setMaxLength(6);
    }
};

// A base of the test class, not a member, since bases are built in the order they are listed: the
// folder must exist before DesktopFixture is given its root, and it is destroyed after
// DesktopFixture.
struct Data {
    testsupport::TempDataFolder data;
};

class TypingLimitsTest : public ::testing::Test, protected Data, protected guitest::DesktopFixture {
protected:
    TypingLimitsTest() : DesktopFixture(data.root()) { app.registerWindow<FieldWindow>(); }
};

// The cases share two boxes, so each turn sets text and selection afresh. Room is the limit less
// the bytes that stay: pasting over bc in abcdef leaves four bytes, so one Chinese character goes
// in and the caret lands at 2. In the multi-line box abcdef leaves two bytes: x takes one, and the
// break needs two, so it is dropped with what follows.
TEST_F(TypingLimitsTest, TextBoxesStopAtTheirBytesWithTheTextAroundKept) {
    FieldWindow& w = shownWindow<FieldWindow>();
    const struct {
        const char* what;
        bool multiLine;
        const char* before;
        int selStart, selLength;
        Way way;
        const char* entered;
        const char* after;
        int caret;  // in characters, a line break two
    } cases[] = {
        {"keys past the end", false, "", 0, 0, Way::Keys, "一二三四", "一二三", 3},
        {"keys inside", false, "ab", 1, 0, Way::Keys, "一二三", "a一二b", 3},
        {"keys into a full box", false, "一二三", 1, 0, Way::Keys, "四", "一二三", 1},
        {"paste inside", false, "ab", 1, 0, Way::Paste, "一二三四", "a一二b", 3},
        {"paste over a selection", false, "abcdef", 1, 2, Way::Paste, "一二三", "a一def", 2},
        {"commit past the end", false, "abc", 3, 0, Way::Commit, "一二三", "abc一", 4},
        {"commit inside", false, "ab", 1, 0, Way::Commit, "一二三", "a一二b", 3},
        {"a pair with one byte left", false, "abcde", 5, 0, Way::Keys, "😀", "abcde", 5},
        {"a pair that fits", false, "abcd", 4, 0, Way::Keys, "😀", "abcd😀", 5},
        {"a Korean syllable", false, "abcd", 2, 0, Way::Commit, "한", "ab한cd", 3},
        {"a line break counts two", true, "a\r\nb", 1, 0, Way::Paste, "一二三", "a一二\r\nb", 3},
        {"a line break is not halved", true, "abcdef", 3, 0, Way::Paste, "x\ny", "abcxdef", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextBox& box = c.multiLine ? *w.Text2 : *w.Text1;
        box.setText(c.before);
        box.setSelStart(c.selStart);
        box.setSelLength(c.selLength);
        // The widget takes over the model's text and selection when events run; entering before
        // that would edit the previous case's text.
        QApplication::processEvents();
        QWidget* widget = view->widgetOf(box);
        ASSERT_NE(widget, nullptr);
        widget->setFocus();
        enter(widget, c.way, QString::fromUtf8(c.entered));
        EXPECT_EQ(box.text(), c.after);
        EXPECT_EQ(box.selStart(), c.caret);
        EXPECT_EQ(box.selLength(), 0);
        // The screen shows the model's text whole, with the caret after what was kept.
        auto onScreen = [](std::string text) {
            return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        };
        const std::string after = c.after;
        // The model counts characters and Qt counts UTF-16 units, so the caret is turned into a
        // byte offset and the text before it measured as a QString. For abcd😀 the caret is 5 in
        // the model and 6 on screen.
        const int caret = static_cast<int>(onScreen(after.substr(0, characterOffset(after, c.caret))).size());
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            EXPECT_EQ(line->text(), onScreen(after));
            EXPECT_FALSE(line->hasSelectedText());
            EXPECT_EQ(line->cursorPosition(), caret);
        } else {
            auto* area = qobject_cast<QPlainTextEdit*>(widget);
            ASSERT_NE(area, nullptr);
            // QPlainTextEdit gives a line break back as a single \n, which is why onScreen() folds
            // \r\n before comparing.
            EXPECT_EQ(area->toPlainText(), onScreen(after));
            EXPECT_FALSE(area->textCursor().hasSelection());
            EXPECT_EQ(area->textCursor().position(), caret);
        }
    }
}

TEST_F(TypingLimitsTest, AnEditableComboStopsAtItsBytesWithTheCaretAfterWhatWasKept) {
    FieldWindow& w = shownWindow<FieldWindow>();
    // A QComboBox has a line edit only while it is editable, so a null here means the view drew a
    // fixed list.
    QLineEdit* edit = widgetOf<QComboBox>(*w.Combo1)->lineEdit();
    ASSERT_NE(edit, nullptr);
    const struct {
        const char* before;
        int caret;  // on screen
        Way way;
        const char* entered;
        const char* after;
        int caretAfter;
    } cases[] = {
        {"", 0, Way::Keys, "一二三四", "一二三", 3},
        {"ab", 1, Way::Paste, "一二三四", "a一二b", 3},
        {"ab", 1, Way::Commit, "一二三", "a一二b", 3},
        {"abcde", 5, Way::Keys, "😀", "abcde", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + c.entered);
        w.Combo1->setText(c.before);
        QApplication::processEvents();
        edit->setFocus();
        edit->setCursorPosition(c.caret);
        enter(edit, c.way, QString::fromUtf8(c.entered));
        EXPECT_EQ(w.Combo1->text(), c.after);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.after));
        EXPECT_EQ(edit->cursorPosition(), c.caretAfter);
    }
}

}  // namespace
