#include "platform/qt/control_view.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <string>

#include "platform/qt/control_kinds.h"
#include "platform/qt/look.h"

namespace platform::qt {

namespace {

// Shown itself and, on a tab control, standing on the tab shown; Qt hides what is inside a
// hidden container by itself.
bool shownOnItsPage(const Control& control) {
    if (!control.visible()) return false;
    const Control* container = control.container();
    if (container == nullptr || container->kind() != ControlKind::TabControl || control.containerPage() < 0)
        return true;
    return static_cast<const TabControl*>(container)->tab() == control.containerPage();
}

// Focus that a person moved; focus Qt restores when a window or a menu comes back is not news.
bool movedByUser(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

MouseButton modelButton(Qt::MouseButton button) {
    if (button == Qt::RightButton) return MouseButton::Right;
    if (button == Qt::MiddleButton) return MouseButton::Middle;
    return MouseButton::Left;
}

// Bytes a shown text takes in its record field.
int fieldWidth(const QString& text, bool lineBreaks) {
    return storedWidth(text.toStdString()) + (lineBreaks ? static_cast<int>(text.count(u'\n')) : 0);
}

// The text without halves of character pairs; `caret` moves back over those dropped before it.
QString withoutHalves(const QString& text, int& caret) {
    QString whole;
    whole.reserve(text.size());
    const int at = caret;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            whole += text[i];
            whole += text[++i];
        } else if (text[i].isSurrogate()) {
            if (i < at) --caret;
        } else {
            whole += text[i];
        }
    }
    return whole;
}

}  // namespace

FittedEdit fitEdit(const QString& before, const QString& edited, int caret, int limit, bool lineBreaks) {
    const QString after = withoutHalves(edited, caret);
    if (limit <= 0 || fieldWidth(after, lineBreaks) <= limit) return {after, caret};
    // The insertion ends at the caret when what follows the caret is the end of the old text;
    // otherwise (an undo, a drop) it is what lies between the parts both texts share.
    qsizetype suffix = after.size() - caret;
    if (caret < 0 || suffix < 0 || suffix > before.size() || !before.endsWith(QStringView(after).mid(caret))) {
        suffix = 0;
        const qsizetype shorter = std::min(before.size(), after.size());
        while (suffix < shorter && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
    }
    qsizetype prefix = 0;
    const qsizetype common = std::min(before.size(), after.size()) - suffix;
    while (prefix < common && before[prefix] == after[prefix]) ++prefix;
    // A pair is kept or inserted whole.
    if (prefix > 0 && after[prefix - 1].isHighSurrogate()) --prefix;
    if (suffix > 0 && after[after.size() - suffix].isLowSurrogate()) --suffix;
    const QString head = after.left(prefix);
    const QString tail = after.right(suffix);
    const int room = limit - fieldWidth(head, lineBreaks) - fieldWidth(tail, lineBreaks);
    QString typed = after.mid(prefix, after.size() - prefix - suffix);
    if (lineBreaks) typed.replace(u'\n', QStringLiteral("\r\n"));
    std::string piece = typed.toStdString();
    piece.resize(room > 0 ? offsetWithinWidth(piece, room) : 0);
    if (!piece.empty() && piece.back() == '\r') piece.pop_back();  // a line break is kept whole
    QString inserted = QString::fromStdString(piece);
    if (lineBreaks) inserted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return {head + inserted + tail, static_cast<int>(prefix + inserted.size())};
}

ControlView::ControlView(ViewContext& context, Control& control, QWidget* widget)
    : context_(context), control_(control), widget_(widget) {}

ControlView::~ControlView() { delete widget_.data(); }

void ControlView::refresh() {
    QWidget* widget = widget_;
    if (widget == nullptr || detached_) return;
    const QSignalBlocker blocker(widget);
    QWidget* parent = context_.parentFor(control_);
    if (parent != nullptr && widget->parentWidget() != parent) widget->setParent(parent);
    refreshGeometry();
    widget->setEnabled(control_.enabled());
    widget->setToolTip(toQString(control_.toolTip()));
    const Look look{control_.foreColour(), control_.backColour(), control_.enabled(),
                    control_.fontTenths(), control_.fontName(),   control_.bold()};
    if (look_ != look) {
        look_ = look;
        widget->setFont(controlFont(control_));
        refreshColours();
    }
    refreshContent();
    widget->setVisible(shownOnItsPage(control_));
}

void ControlView::refreshGeometry() {
    widget_->setGeometry(pixels(control_.left()), pixels(control_.top()), std::max(0, pixels(control_.width())),
                         std::max(0, pixels(control_.height())));
}

void ControlView::refreshColours() {
    // A control that is itself disabled keeps the greyed look; one inside a disabled window keeps
    // its colours, as the window's own drawing does not change.
    QPalette palette;
    const bool allGroups = control_.enabled();
    auto put = [&](QPalette::ColorRole role, const QColor& colour) {
        if (allGroups) {
            palette.setColor(role, colour);
        } else {
            palette.setColor(QPalette::Active, role, colour);
            palette.setColor(QPalette::Inactive, role, colour);
        }
    };
    const Colour fore = control_.foreColour();
    const Colour back = control_.backColour();
    if (!fore.isDefault)
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) put(role, toQColor(fore));
    if (!back.isDefault)
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) put(role, toQColor(back));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(!back.isDefault);
}

void ControlView::watchKeys(QWidget* widget) {
    keySource_ = widget;
    widget->installEventFilter(this);
}

void ControlView::watchMouse(QWidget* widget, bool tracked) {
    mouseSource_ = widget;
    widget->setMouseTracking(tracked);
    widget->installEventFilter(this);
}

bool ControlView::eventFilter(QObject* watched, QEvent* event) {
    if (detached_ || context_.refreshing()) return false;
    if (watched == keySource_) {
        if (event->type() == QEvent::FocusIn) {
            if (movedByUser(static_cast<QFocusEvent*>(event)->reason()) && control_.window().focus() != &control_)
                send([this](Application& app) { return app.focus(control_); });
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            auto& key = static_cast<QKeyEvent&>(*event);
            // Alt with a character that no access key or menu took (a disabled button's access
            // key) does nothing: the letter is never typed.
            const Qt::KeyboardModifiers held = key.modifiers();
            if ((held & Qt::AltModifier) && !(held & (Qt::ControlModifier | Qt::MetaModifier)) &&
                !key.text().isEmpty() && key.text().front().isPrint())
                return true;
            return keyPressed(key);
        }
    }
    if (watched == mouseSource_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: return mouseInput(static_cast<QMouseEvent&>(*event));
            default: break;
        }
    }
    return false;
}

bool ControlView::keyPressed(QKeyEvent& event) {
    // A widget that does not type keeps its own handling of a key the handler changed.
    return pressTypedKey(event, true).outcome == TypedKey::Used;
}

ControlView::TypedKey ControlView::pressTypedKey(QKeyEvent& event, bool takesEnter) {
    const int code = characterCode(event);
    if (code == 0) return {TypedKey::Pass, 0};
    const int surviving = send([&](Application& app) { return app.pressKey(control_, code); });
    if (surviving == 0 || detached_ || (surviving == 13 && !takesEnter)) return {TypedKey::Used, 0};
    if (surviving == code) return {TypedKey::Pass, code};
    return {TypedKey::Replace, surviving};
}

void ControlView::sendMouseDown(QMouseEvent& event) {
    if (!control_.MouseDown) return;
    const MouseButton button = modelButton(event.button());
    const int x = static_cast<int>(event.position().x() * 15);
    const int y = static_cast<int>(event.position().y() * 15);
    send([&](Application& app) { return app.mouseDown(control_, button, x, y); });
}

bool ControlView::mouseInput(QMouseEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
            sendMouseDown(event);
            if (event.button() == Qt::LeftButton) send([this](Application& app) { return app.click(control_); });
            break;
        case QEvent::MouseButtonDblClick:
            if (event.button() == Qt::LeftButton) send([this](Application& app) { return app.dblClick(control_); });
            break;
        case QEvent::MouseMove:
            // Hover marks come back through the model; nothing of this widget to redraw.
            send([this](Application& app) { return app.mouseMove(control_); }, false);
            break;
        default: break;
    }
    return false;
}

int characterCode(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return 0;
        default: break;
    }
    // Shortcuts such as copy and paste are the widget's, not a typed character.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    const QList<uint> characters = event.text().toUcs4();
    if (characters.isEmpty()) return 0;
    const uint character = characters.front();
    return character >= 32 && character != 127 ? static_cast<int>(character) : 0;
}

QString characterText(int code) {
    const char32_t character = static_cast<char32_t>(code);
    return QString::fromUcs4(&character, 1);
}

void typeInto(QLineEdit& line, int code) {
    if (code == 8) line.backspace();
    else if (code >= 32) line.insert(characterText(code));
}

Qt::Alignment horizontalAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right: return Qt::AlignRight;
        case Alignment::Centre: return Qt::AlignHCenter;
        case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

std::unique_ptr<ControlView> makeControlView(ViewContext& context, Control& control, QWidget* parent) {
    switch (control.kind()) {
        case ControlKind::MenuEntry: return nullptr;
        case ControlKind::Grid: return makeGridView(context, static_cast<Grid&>(control), parent);
        case ControlKind::ComboBox:
        case ControlKind::ListBox:
        case ControlKind::DriveList:
        case ControlKind::DirectoryList:
        case ControlKind::FileList: return makeListView(context, control, parent);
        default: return makeSimpleView(context, control, parent);
    }
}

}  // namespace platform::qt
