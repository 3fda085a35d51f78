#include "platform/qt/look.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "platform/conventions.h"

namespace platform::qt {

int pixels(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

QColor toQColor(Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

QString toQString(const std::string& text) { return QString::fromStdString(text); }

QString installedFamily(const std::string& family) {
    // The plant's report font is a Song (Ming) face whose Latin letters are half as wide as a
    // Chinese character, so the columns of the text reports line up; a fixed-pitch Hei face
    // stands in when no Ming face is installed.
    static const char* const songStyle[] = {"AR PL UMing CN", "AR PL SungtiL GB", "WenQuanYi Zen Hei Mono",
                                            "Noto Sans Mono CJK SC"};
    const QStringList installed = QFontDatabase::families();
    if (family == "宋体" || family == "新宋体" || family == "SimSun" || family == "NSimSun") {
        for (const char* candidate : songStyle)
            if (installed.contains(QString::fromLatin1(candidate))) return QString::fromLatin1(candidate);
        return {};
    }
    const QString named = toQString(family);
    return installed.contains(named) ? named : QString();
}

QFont controlFont(const Control& control) {
    QFont font = QApplication::font();
    if (!control.fontName().empty()) {
        const QString family = installedFamily(control.fontName());
        if (!family.isEmpty()) font.setFamily(family);
    }
    if (control.fontTenths() > 0) font.setPointSizeF(control.fontTenths() / 10.0);
    font.setBold(control.bold());
    return font;
}

void useChineseCapableFont() {
    // Captions and lists are Chinese; a font without the glyphs shows them as boxes.
    static const char* const preferred[] = {"WenQuanYi Zen Hei", "Noto Sans CJK SC", "Droid Sans Fallback"};
    const QStringList installed = QFontDatabase::families();
    for (const char* family : preferred) {
        if (!installed.contains(QString::fromLatin1(family))) continue;
        QFont font(QString::fromLatin1(family));
        font.setPointSize(9);
        QApplication::setFont(font);
        return;
    }
}

namespace {

constexpr char keysShownProperty[] = "corvaneShowsKeys";

bool showsKeys(const QWidget* widget) { return widget != nullptr && widget->property(keysShownProperty).toBool(); }

// Whether the keys go to `widget` now.
bool takesTheKeys(const QWidget* widget) {
    const QWidget* focus = QApplication::focusWidget();
    return widget != nullptr && focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
}

// The focused control is marked however the focus came there, by Tab, by a click or by the
// Enter chain; the standard style marks it only after the Tab key was used. Of two lists or two
// grids side by side, the one with the keys is seen: its chosen entry or current cell in the
// highlight colour with a dotted frame, the other's in grey. A menu bar the keyboard has entered
// (Alt or F10) shows its current title highlighted, as the mouse's open menu does.
class FocusMarkStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        withMark(option, [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ItemViewItem && showsKeys(widget)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
                QStyleOptionViewItem marked = *item;
                showKeyboardFocus(marked);
                QProxyStyle::drawControl(element, &marked, painter, widget);
                if ((marked.state & State_HasFocus) && takesTheKeys(widget)) drawFocusFrame(marked, painter);
                return;
            }
        }
        // The keys stay in the bar while its window is out of front, and the title with them.
        if (element == CE_MenuBarItem && (option->state & State_Selected) && widget != nullptr &&
            widget->window()->focusWidget() == widget) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem highlighted = *item;
                highlighted.state |= State_Sunken;
                QProxyStyle::drawControl(element, &highlighted, painter, widget);
                return;
            }
        }
        withMark(option, [&] { QProxyStyle::drawControl(element, option, painter, widget); });
    }

    // Alt enters one menu bar: that of the window the keys are in.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        const int standard = QProxyStyle::styleHint(hint, option, widget, returned);
        if (hint != SH_MenuBar_AltKeyNavigation || !standard || qobject_cast<const QMenuBar*>(widget) == nullptr)
            return standard;
        return widget == menuBarForKeys();
    }

private:
    static void drawFocusFrame(const QStyleOptionViewItem& item, QPainter* painter) {
        painter->save();
        const bool selected = item.state & State_Selected;
        painter->setPen(
            QPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(item.rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }

    template <class Draw>
    static void withMark(const QStyleOption* option, Draw&& draw) {
        if (option == nullptr || !(option->state & State_HasFocus)) return draw();
        // The option is the caller's, of a type only it knows: marked for this drawing only.
        auto* marked = const_cast<QStyleOption*>(option);
        const State before = marked->state;
        marked->state |= State_KeyboardFocusChange;
        draw();
        marked->state = before;
    }
};

// A window whose only menu is a pop-up (on its background) has a bar with nothing on it: the keys
// it took would go nowhere to be seen.
bool showsATitle(const QMenuBar& bar) {
    if (!bar.isVisible()) return false;
    const QList<QAction*> titles = bar.actions();
    return std::any_of(titles.begin(), titles.end(),
                       [](const QAction* title) { return title->isVisible() && !title->isSeparator(); });
}

}  // namespace

QMenuBar* menuBarForKeys() {
    QWidget* at = QApplication::focusWidget();
    if (at == nullptr) at = QApplication::activeWindow();
    for (; at != nullptr; at = at->parentWidget()) {
        if (auto* bar = qobject_cast<QMenuBar*>(at)) return bar;
        for (QMenuBar* bar : at->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
            if (showsATitle(*bar)) return bar;
    }
    return nullptr;
}

void showKeysOn(QWidget& view) { view.setProperty(keysShownProperty, true); }

void showKeyboardFocus(QStyleOptionViewItem& item) {
    if (!(item.state & QStyle::State_Selected) || !showsKeys(item.widget) || takesTheKeys(item.widget)) return;
    const QColor grey = item.palette.color(QPalette::Active, QPalette::Window).darker(118);
    const QColor text = item.palette.color(QPalette::Active, QPalette::Text);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        item.palette.setColor(group, QPalette::Highlight, grey);
        item.palette.setColor(group, QPalette::HighlightedText, text);
    }
}

void useFocusMarks() {
    if (dynamic_cast<FocusMarkStyle*>(QApplication::style()) != nullptr) return;
    QApplication::setStyle(new FocusMarkStyle());
}

void useChineseLanguage() {
    // Users read Chinese only: month and day names, and the buttons Qt names itself (确定, 是, 否),
    // whatever the machine's own locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    static QTranslator* translator = nullptr;
    if (translator != nullptr || QCoreApplication::instance() == nullptr) return;
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

const QImage& loginPicture() {
    static const QImage picture = [] {
        QImage image(loginPictureWidth, loginPictureHeight, QImage::Format_RGB32);
        image.fill(toQColor(loginPictureColour));
        return image;
    }();
    return picture;
}

const QPixmap& programIcon() {
    // Drawn rather than shipped: a blue tile with a white cog.
    static const QPixmap icon = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(windowBackColour).darker(130));
        painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
        painter.setBrush(Qt::white);
        painter.translate(16, 16);
        for (int tooth = 0; tooth < 8; ++tooth) {
            painter.drawRect(QRectF(-2.5, -12, 5, 6));
            painter.rotate(45);
        }
        painter.drawEllipse(QPointF(0, 0), 8, 8);
        painter.setBrush(toQColor(windowBackColour).darker(130));
        painter.drawEllipse(QPointF(0, 0), 3.5, 3.5);
        return pixmap;
    }();
    return icon;
}

QPixmap namedPicture(const std::string& name) {
    if (name == "login") return QPixmap::fromImage(loginPicture());
    if (name == "icon") return programIcon();
    return {};
}

}  // namespace platform::qt
