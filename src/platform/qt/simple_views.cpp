// Widgets of the controls that show one value: labels, text boxes, buttons, check and option
// buttons, frames, pictures, lines, calendars and tab controls.
#include <QCalendarWidget>
#include <QLocale>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <chrono>

#include "platform/qt/control_kinds.h"
#include "platform/qt/look.h"

namespace platform::qt {

namespace {

// ---- labels, frames and pictures: clickable, with the hover mark as a border ----

class LabelView : public ControlView {
public:
    LabelView(ViewContext& context, Control& control, QWidget* parent)
        : ControlView(context, control, new QLabel(parent)), label_(static_cast<QLabel*>(widget())) {
        label_->setTextFormat(Qt::PlainText);
        label_->setWordWrap(true);
        watchMouse(label_);
    }

protected:
    void refreshContent() override {
        label_->setText(toQString(control_.caption()));
        label_->setAlignment(horizontalAlignment(control_.alignment()) | Qt::AlignTop);
        label_->setFrameStyle(control_.border() ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    }

    // The label's clicks and moves are its own: a frame or picture box around it does not get
    // them as well.
    bool mouseInput(QMouseEvent& event) override {
        ControlView::mouseInput(event);
        return true;
    }

private:
    QLabel* label_;
};

class FrameView : public ControlView {
public:
    FrameView(ViewContext& context, Control& control, QWidget* parent)
        : ControlView(context, control, new QGroupBox(parent)), box_(static_cast<QGroupBox*>(widget())) {
        watchMouse(box_);
    }
    QWidget* childArea() const override { return box_; }

protected:
    void refreshContent() override { box_->setTitle(toQString(control_.caption())); }

private:
    QGroupBox* box_;
};

// A picture box draws its named picture at its top left over its back colour.
class PictureWidget : public QFrame {
public:
    using QFrame::QFrame;
    void setPicture(QPixmap picture) {
        picture_ = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        if (picture_.isNull()) return;
        QPainter painter(this);
        painter.drawPixmap(contentsRect().topLeft(), picture_);
    }

private:
    QPixmap picture_;
};

class PictureView : public ControlView {
public:
    PictureView(ViewContext& context, PictureBox& picture, QWidget* parent)
        : ControlView(context, picture, new PictureWidget(parent)),
          picture_(picture),
          canvas_(static_cast<PictureWidget*>(widget())) {
        watchMouse(canvas_);
    }
    QWidget* childArea() const override { return canvas_; }

protected:
    void refreshContent() override {
        canvas_->setFrameStyle(control_.border() ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
        if (picture_.picture() != shownPicture_) {
            shownPicture_ = picture_.picture();
            canvas_->setPicture(namedPicture(shownPicture_));
        }
    }

private:
    PictureBox& picture_;
    PictureWidget* canvas_;
    std::string shownPicture_;
};

// ---- lines ----

class LineWidget : public QWidget {
public:
    explicit LineWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void setLine(QPoint from, QPoint to, QColor colour) {
        from_ = from;
        to_ = to;
        colour_ = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(colour_, 1));
        painter.drawLine(from_, to_);
    }

private:
    QPoint from_, to_;
    QColor colour_;
};

class LineView : public ControlView {
public:
    LineView(ViewContext& context, Line& line, QWidget* parent)
        : ControlView(context, line, new LineWidget(parent)),
          line_(line),
          stroke_(static_cast<LineWidget*>(widget())) {}

protected:
    // The widget is the box around the two ends.
    void refreshGeometry() override {
        const QPoint from(pixels(line_.x1), pixels(line_.y1));
        const QPoint to(pixels(line_.x2), pixels(line_.y2));
        const QRect box = QRect(from, to).normalized();
        stroke_->setGeometry(box.x(), box.y(), box.width() + 1, box.height() + 1);
        const QColor colour = line_.foreColour().isDefault ? QColor(Qt::black) : toQColor(line_.foreColour());
        stroke_->setLine(from - box.topLeft(), to - box.topLeft(), colour);
    }
    void refreshColours() override {}
    void refreshContent() override {}

private:
    Line& line_;
    LineWidget* stroke_;
};

// ---- text boxes ----

QString shownText(const TextBox& box) {
    QString text = toQString(box.text());
    if (box.multiLine()) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// Caret places: the model counts characters of its text (a line break "\r\n" is two), the
// widget UTF-16 units of what it shows (a line break is one).
int widgetPlace(const TextBox& box, int characters) {
    const std::string& text = box.text();
    QString before = QString::fromUtf8(text.data(), static_cast<qsizetype>(characterOffset(text, characters)));
    if (box.multiLine()) before.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return static_cast<int>(before.size());
}

int modelPlace(const TextBox& box, const QString& shown, int place) {
    QString before = shown.left(place);
    if (box.multiLine()) before.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return characterCount(before.toStdString());
}

class TextBoxView : public ControlView {
public:
    TextBoxView(ViewContext& context, TextBox& box, QWidget* parent)
        : ControlView(context, box,
                      box.multiLine() ? static_cast<QWidget*>(new QPlainTextEdit(parent))
                                      : static_cast<QWidget*>(new QLineEdit(parent))),
          box_(box),
          line_(qobject_cast<QLineEdit*>(widget())),
          area_(qobject_cast<QPlainTextEdit*>(widget())) {
        if (line_ != nullptr) {
            connect(line_, &QLineEdit::textEdited, this, [this] { sendText(); });
            connect(line_, &QLineEdit::cursorPositionChanged, this, [this] { sendCaret(); });
            connect(line_, &QLineEdit::selectionChanged, this, [this] { sendCaret(); });
        } else {
            connect(area_, &QPlainTextEdit::textChanged, this, [this] { sendText(); });
            connect(area_, &QPlainTextEdit::cursorPositionChanged, this, [this] { sendCaret(); });
            connect(area_, &QPlainTextEdit::selectionChanged, this, [this] { sendCaret(); });
        }
        watchKeys(widget());
        // A click in the box is the box's Click (the date boxes open their calendars so).
        watchMouse(line_ != nullptr ? static_cast<QWidget*>(line_) : area_->viewport(), false);
    }

protected:
    void refreshContent() override {
        const QString text = shownText(box_);
        if (line_ != nullptr) {
            // Code may set a text longer than a user may type; the widget must not cut it.
            const int limit = box_.maxLength() > 0 ? std::max(box_.maxLength(), static_cast<int>(text.size())) : 32767;
            line_->setMaxLength(limit);
            line_->setEchoMode(box_.passwordChar() != 0 ? QLineEdit::Password : QLineEdit::Normal);
            // The box shows its own password character ("*"), not the style's bullet; password
            // boxes also keep the input method off.
            if (box_.passwordChar() != 0) {
                line_->setStyleSheet(QString("QLineEdit { lineedit-password-character: %1; }")
                                         .arg(static_cast<int>(static_cast<unsigned char>(box_.passwordChar()))));
                line_->setAttribute(Qt::WA_InputMethodEnabled, false);
            }
            line_->setReadOnly(box_.locked());
            line_->setAlignment(horizontalAlignment(box_.alignment()) | Qt::AlignVCenter);
            if (line_->text() != text) line_->setText(text);
            // The model's caret and selection.
            const int start = widgetPlace(box_, box_.selStart());
            const int end = widgetPlace(box_, box_.selStart() + box_.selLength());
            if (end > start) {
                if (line_->selectionStart() != start || line_->selectionLength() != end - start)
                    line_->setSelection(start, end - start);
            } else if (line_->hasSelectedText() || line_->cursorPosition() != start) {
                line_->setCursorPosition(start);
            }
        } else {
            area_->setReadOnly(box_.locked());
            if (area_->toPlainText() != text) area_->setPlainText(text);
            const int start = widgetPlace(box_, box_.selStart());
            const int end = widgetPlace(box_, box_.selStart() + box_.selLength());
            QTextCursor cursor = area_->textCursor();
            if (cursor.anchor() != start || cursor.position() != end) {
                cursor.setPosition(start);
                cursor.setPosition(end, QTextCursor::KeepAnchor);
                area_->setTextCursor(cursor);
            }
        }
    }

    // KeyPress sees the key first; a key it lets through the widget types itself, a key it
    // changed is typed here instead.
    bool keyPressed(QKeyEvent& event) override {
        // A single line has no place for Enter.
        const TypedKey key = pressTypedKey(event, area_ != nullptr);
        if (key.outcome == TypedKey::Replace) typeInstead(key.code);
        return key.outcome != TypedKey::Pass;
    }

private:
    void typeInstead(int code) {
        if (line_ != nullptr) {
            typeInto(*line_, code);
        } else {
            QTextCursor cursor = area_->textCursor();
            if (code == 8) cursor.deletePreviousChar();
            else if (code == 13) cursor.insertText(QStringLiteral("\n"));
            else if (code >= 32) cursor.insertText(characterText(code));
        }
        sendText();
    }

    QString widgetText() const { return line_ != nullptr ? line_->text() : area_->toPlainText(); }
    int widgetCaret() const { return line_ != nullptr ? line_->cursorPosition() : area_->textCursor().position(); }

    // The edit goes to the model cut to the box's bytes; the model's text and caret are drawn back.
    void sendText() {
        const FittedEdit edit =
            fitEdit(shownText(box_), widgetText(), widgetCaret(), box_.maxLength(), box_.multiLine());
        QString text = edit.text;
        if (box_.multiLine()) text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        const std::string typed = text.toStdString();
        const int caret = modelPlace(box_, edit.text, edit.caret);
        send([&](Application& app) { return app.type(control_, typed, caret); });
    }

    // The user moved the caret or the selection: the model keeps it, nothing runs.
    void sendCaret() {
        if (detached() || context_.refreshing() || widgetText() != shownText(box_)) return;
        const QString shown = widgetText();
        int start = 0, end = 0;
        if (line_ != nullptr) {
            start = line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
            end = line_->hasSelectedText() ? line_->selectionEnd() : start;
        } else {
            const QTextCursor cursor = area_->textCursor();
            start = cursor.selectionStart();
            end = cursor.selectionEnd();
        }
        const int from = modelPlace(box_, shown, start);
        const int length = modelPlace(box_, shown, end) - from;
        if (from == box_.selStart() && length == box_.selLength()) return;
        box_.setSelStart(from);
        box_.setSelLength(length);
    }

    TextBox& box_;
    QLineEdit* line_;
    QPlainTextEdit* area_;
};

// ---- buttons ----

class ButtonView : public ControlView {
public:
    ButtonView(ViewContext& context, Control& control, QWidget* parent)
        : ControlView(context, control, new QPushButton(parent)), button_(static_cast<QPushButton*>(widget())) {
        button_->setAutoDefault(false);
        connect(button_, &QPushButton::clicked, this,
                [this] { send([this](Application& app) { return app.click(control_); }); });
        watchKeys(button_);
    }

protected:
    void refreshContent() override { button_->setText(toQString(control_.caption())); }

    // Enter presses the focused button as the space bar does; the widget handles the space bar.
    bool keyPressed(QKeyEvent& event) override {
        if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
        send([this](Application& app) { return app.key(control_, 13); });
        return true;
    }

private:
    QPushButton* button_;
};

// Check and option buttons: the widget flips itself on a click, the model decides the state.
class CheckBoxView : public ControlView {
public:
    CheckBoxView(ViewContext& context, CheckBox& box, QWidget* parent)
        : ControlView(context, box, new QCheckBox(parent)), box_(box), check_(static_cast<QCheckBox*>(widget())) {
        connect(check_, &QCheckBox::clicked, this,
                [this] { send([this](Application& app) { return app.click(control_); }); });
        watchKeys(check_);
    }

protected:
    void refreshContent() override {
        check_->setText(toQString(box_.caption()));
        check_->setTristate(box_.value() == 2);
        check_->setCheckState(box_.value() == 2   ? Qt::PartiallyChecked
                              : box_.value() == 1 ? Qt::Checked
                                                  : Qt::Unchecked);
    }

private:
    CheckBox& box_;
    QCheckBox* check_;
};

class OptionView : public ControlView {
public:
    OptionView(ViewContext& context, OptionButton& option, QWidget* parent)
        : ControlView(context, option, new QRadioButton(parent)),
          option_(option),
          radio_(static_cast<QRadioButton*>(widget())) {
        // The model clears the other options of the container; Qt's own grouping would fight it.
        radio_->setAutoExclusive(false);
        connect(radio_, &QRadioButton::clicked, this,
                [this] { send([this](Application& app) { return app.click(control_); }); });
        watchKeys(radio_);
    }

protected:
    void refreshContent() override {
        radio_->setText(toQString(option_.caption()));
        radio_->setChecked(option_.value());
    }

private:
    OptionButton& option_;
    QRadioButton* radio_;
};

// ---- calendar ----

QDate toQDate(Day day) {
    const std::chrono::year_month_day date{day};
    return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

Day toDay(QDate date) {
    return Day{std::chrono::year{date.year()} / std::chrono::month{static_cast<unsigned>(date.month())} /
               std::chrono::day{static_cast<unsigned>(date.day())}};
}

// The month in a plain frame. It takes at least the room it needs for all six week rows and
// its frame, growing from its place when the window gives it less.
class CalendarView : public ControlView {
public:
    static constexpr int frameWidth = 1;

    CalendarView(ViewContext& context, Calendar& calendar, QWidget* parent)
        : ControlView(context, calendar, new QFrame(parent)),
          calendar_(calendar),
          month_(new QCalendarWidget(widget())) {
        auto* frame = static_cast<QFrame*>(widget());
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(frameWidth);
        month_->move(frameWidth, frameWidth);
        month_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // Month and weekday names in Chinese, whatever the machine's own language.
        month_->setLocale(QLocale(QLocale::Chinese, QLocale::China));
        // "一" to "日" over the days: the month fits the narrow room the windows give it.
        month_->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        connect(month_, &QCalendarWidget::clicked, this,
                [this](QDate date) { send([&](Application& app) { return app.pickDate(calendar_, toDay(date)); }); });
        watchKeys(focusTarget());
    }
    // The month's table takes the focus for the calendar.
    QWidget* focusTarget() const override { return month_->focusProxy() != nullptr ? month_->focusProxy() : month_; }

protected:
    void refreshGeometry() override {
        const QSize needed = month_->minimumSizeHint();
        const QSize given(pixels(calendar_.width()) - 2 * frameWidth, pixels(calendar_.height()) - 2 * frameWidth);
        const QSize inner = given.expandedTo(needed);
        month_->resize(inner);
        widget()->setGeometry(pixels(calendar_.left()), pixels(calendar_.top()), inner.width() + 2 * frameWidth,
                              inner.height() + 2 * frameWidth);
    }
    void refreshContent() override {
        month_->setSelectedDate(toQDate(calendar_.value()));
        refreshGeometry();  // with the font now in force
    }

private:
    Calendar& calendar_;
    QCalendarWidget* month_;
};

// ---- tab control: the tabs along the top, the page below; the controls on a page stand at
// their place inside the whole control ----

class TabWidget : public QWidget {
public:
    explicit TabWidget(QWidget* parent) : QWidget(parent), page_(new QFrame(this)), bar_(new QTabBar(this)) {
        page_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        bar_->setDrawBase(false);
        bar_->setExpanding(false);
    }
    QTabBar* bar() const { return bar_; }
    void placeParts() {
        const int barHeight = bar_->sizeHint().height();
        bar_->setGeometry(0, 0, width(), barHeight);
        page_->setGeometry(0, barHeight - 1, width(), std::max(0, height() - barHeight + 1));
    }

protected:
    void resizeEvent(QResizeEvent*) override { placeParts(); }

private:
    QFrame* page_;
    QTabBar* bar_;
};

class TabView : public ControlView {
public:
    TabView(ViewContext& context, TabControl& tabs, QWidget* parent)
        : ControlView(context, tabs, new TabWidget(parent)), tabs_(tabs), pages_(static_cast<TabWidget*>(widget())) {
        connect(pages_->bar(), &QTabBar::currentChanged, this, [this](int tab) {
            if (tab >= 0) send([&](Application& app) { return app.chooseTab(tabs_, tab); });
        });
        watchKeys(pages_->bar());
    }
    QWidget* childArea() const override { return pages_; }
    QWidget* focusTarget() const override { return pages_->bar(); }

protected:
    void refreshContent() override {
        QTabBar* bar = pages_->bar();
        const QSignalBlocker blocker(bar);
        const auto& captions = tabs_.tabCaptions();
        while (bar->count() > tabs_.tabCount()) bar->removeTab(bar->count() - 1);
        while (bar->count() < tabs_.tabCount()) bar->addTab(QString());
        for (int tab = 0; tab < tabs_.tabCount(); ++tab)
            bar->setTabText(tab, toQString(captions[static_cast<std::size_t>(tab)]));
        bar->setCurrentIndex(tabs_.tab());
        pages_->placeParts();
    }

private:
    TabControl& tabs_;
    TabWidget* pages_;
};

}  // namespace

std::unique_ptr<ControlView> makeSimpleView(ViewContext& context, Control& control, QWidget* parent) {
    switch (control.kind()) {
        case ControlKind::Label: return std::make_unique<LabelView>(context, control, parent);
        case ControlKind::TextBox:
            return std::make_unique<TextBoxView>(context, static_cast<TextBox&>(control), parent);
        case ControlKind::CommandButton: return std::make_unique<ButtonView>(context, control, parent);
        case ControlKind::CheckBox:
            return std::make_unique<CheckBoxView>(context, static_cast<CheckBox&>(control), parent);
        case ControlKind::OptionButton:
            return std::make_unique<OptionView>(context, static_cast<OptionButton&>(control), parent);
        case ControlKind::Frame: return std::make_unique<FrameView>(context, control, parent);
        case ControlKind::PictureBox:
            return std::make_unique<PictureView>(context, static_cast<PictureBox&>(control), parent);
        case ControlKind::Line: return std::make_unique<LineView>(context, static_cast<Line&>(control), parent);
        case ControlKind::Calendar:
            return std::make_unique<CalendarView>(context, static_cast<Calendar&>(control), parent);
        case ControlKind::TabControl:
            return std::make_unique<TabView>(context, static_cast<TabControl&>(control), parent);
        default: return nullptr;
    }
}

}  // namespace platform::qt
