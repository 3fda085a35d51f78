#include "platform/qt/menus.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include "platform/qt/look.h"

namespace platform::qt {

MenuTree::MenuTree(ViewContext& context, std::function<void(MenuEntry&)> choose)
    : context_(context), choose_(std::move(choose)) {}

MenuTree::~MenuTree() {
    // Actions are children of this object and go with it; menus have no parent of their own.
    for (const auto& menu : menus_) delete menu.data();
}

void MenuTree::fill(QWidget* target, const std::vector<MenuEntry*>& entries, QWidget* shortcutScope) {
    for (MenuEntry* entry : entries) add(target, *entry, shortcutScope);
}

void MenuTree::add(QWidget* target, MenuEntry& entry, QWidget* shortcutScope) {
    Shown shown{&entry, nullptr, nullptr, entry.children()};
    if (!entry.children().empty()) {
        shown.menu = new QMenu();
        menus_.emplace_back(shown.menu);
        shown.action = shown.menu->menuAction();
        for (MenuEntry* child : entry.children()) add(shown.menu, *child, shortcutScope);
    } else {
        shown.action = new QAction(this);
        if (entry.isSeparator()) {
            shown.action->setSeparator(true);
        } else {
            MenuEntry* picked = &entry;
            connect(shown.action, &QAction::triggered, this, [this, picked] {
                if (!detached_ && !context_.refreshing()) choose_(*picked);
            });
        }
        if (shortcutScope != nullptr) {
            shown.action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            shortcutScope->addAction(shown.action);
        }
    }
    target->addAction(shown.action);
    shown_[&entry] = shown;
    refresh(entry);
}

bool MenuTree::refresh(const MenuEntry& entry) {
    auto it = shown_.find(&entry);
    if (it == shown_.end()) return false;
    const Shown& shown = it->second;
    if (shown.children != entry.children()) return false;
    QAction* action = shown.action;
    const QSignalBlocker blocker(action);
    if (shown.menu != nullptr) shown.menu->setTitle(toQString(entry.caption()));
    else if (!entry.isSeparator()) action->setText(toQString(entry.caption()));
    action->setEnabled(entry.enabled());
    action->setVisible(entry.visible());
    action->setToolTip(toQString(entry.toolTip()));
    if (shown.menu == nullptr && !entry.isSeparator()) {
        action->setCheckable(entry.checked());
        action->setChecked(entry.checked());
        action->setShortcut(shortcutKeys(entry.shortcut()));
    }
    return true;
}

QAction* MenuTree::actionOf(const MenuEntry& entry) const {
    auto it = shown_.find(&entry);
    return it == shown_.end() ? nullptr : it->second.action;
}

MenuEntry* MenuTree::entryOf(const QAction* action) const {
    if (action == nullptr) return nullptr;
    for (const auto& [control, shown] : shown_)
        if (shown.action == action) return shown.entry;
    return nullptr;
}

void KeyboardMenuBar::enterByKeyboard() {
    // The bar enters itself when Alt is pressed and let go alone; F10 says the same in the bar's
    // own terms, to the window as the keyboard would.
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(window(), &altDown);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(window(), &altUp);
}

bool KeyboardMenuBar::event(QEvent* event) {
    QAction* title = keysTitle();
    const bool handled = QMenuBar::event(event);
    if (event->type() == QEvent::WindowActivate && keptOutOfFront_) {
        keptOutOfFront_ = false;
        // The keys went elsewhere while the window was out of front: the bar lets go of them now.
        if (window()->focusWidget() != this) {
            QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
            QMenuBar::focusOutEvent(&left);
        }
    }
    // The bar forgets the highlighted title when it lays its titles out again (a resize, a title
    // changed) and when the pointer leaves it or moves over no title, while it keeps the keys: the
    // arrows, Enter and Alt would then act unseen, or not at all, until Esc. A menu open under
    // the title has the keys itself, and its Esc gives the title back.
    if (title != nullptr && activeAction() == nullptr && window()->focusWidget() == this &&
        (title->menu() == nullptr || !title->menu()->isVisible()))
        highlightAgain(title);
    return handled;
}

void KeyboardMenuBar::keyPressEvent(QKeyEvent* event) {
    QMenuBar::keyPressEvent(event);
    // Esc gives the keys back to the control that had them; when none had them, the bar lets go
    // of them all the same, so nothing stays highlighted and the arrows do nothing unseen.
    if (event->matches(QKeySequence::Cancel) && hasFocus()) {
        setActiveAction(nullptr);
        clearFocus();
    }
}

void KeyboardMenuBar::focusOutEvent(QFocusEvent* event) {
    // The window going out of front is no step of the keys: a window manager takes them for a
    // moment while it moves or resizes the window, and Qt may hear late of a menu that had them.
    // The bar keeps its title and the keys, which it has again when the window comes back.
    if (event->reason() == Qt::ActiveWindowFocusReason && keysTitle() != nullptr) {
        keptOutOfFront_ = true;
        return;
    }
    QMenuBar::focusOutEvent(event);
}

QAction* KeyboardMenuBar::keysTitle() const {
    // Only the keyboard gives the bar the focus; the window's focus stays there while it is out of front.
    return window()->focusWidget() == this ? activeAction() : nullptr;
}

void KeyboardMenuBar::highlightAgain(QAction* title) {
    QFocusEvent entered(QEvent::FocusIn, Qt::MenuBarFocusReason);
    QMenuBar::focusInEvent(&entered);
    QAction* const first = activeAction();
    for (qsizetype step = 0; step < actions().size() && activeAction() != nullptr && activeAction() != title; ++step) {
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QMenuBar::keyPressEvent(&right);
        if (activeAction() == first) break;  // the title is gone: the first one stays highlighted
    }
}

QKeySequence shortcutKeys(const std::string& shortcut) {
    QString keys = toQString(shortcut);
    if (keys.startsWith(QLatin1Char('^'))) keys = QStringLiteral("Ctrl+") + keys.mid(1);
    return QKeySequence::fromString(keys, QKeySequence::PortableText);
}

}  // namespace platform::qt
