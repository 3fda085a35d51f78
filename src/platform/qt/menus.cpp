#include "platform/qt/menus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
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

void KeyboardMenuBar::keyPressEvent(QKeyEvent* event) {
    QMenuBar::keyPressEvent(event);
    // Esc gives the keys back to the control that had them; when none had them, the bar lets go
    // of them all the same, so nothing stays highlighted and the arrows do nothing unseen.
    if (event->matches(QKeySequence::Cancel) && hasFocus()) {
        setActiveAction(nullptr);
        clearFocus();
    }
}

void KeyboardMenuBar::resizeEvent(QResizeEvent* event) {
    QAction* highlighted = activeAction();
    QMenuBar::resizeEvent(event);
    // Laying its titles out anew, the bar forgets the highlighted one while it keeps the keys, so
    // that the arrows, Enter and Alt would do nothing until Esc. The keys find the title again as
    // they first did: the bar's first title, then to the right until the one highlighted. A menu
    // open under the title has the keys itself, and its Esc gives the title back.
    if (highlighted == nullptr || activeAction() != nullptr || !hasFocus() ||
        (highlighted->menu() != nullptr && highlighted->menu()->isVisible()))
        return;
    QFocusEvent entered(QEvent::FocusIn, Qt::MenuBarFocusReason);
    QMenuBar::focusInEvent(&entered);
    for (qsizetype step = 0; activeAction() != nullptr && activeAction() != highlighted && step < actions().size();
         ++step) {
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QMenuBar::keyPressEvent(&right);
    }
}

QKeySequence shortcutKeys(const std::string& shortcut) {
    QString keys = toQString(shortcut);
    if (keys.startsWith(QLatin1Char('^'))) keys = QStringLiteral("Ctrl+") + keys.mid(1);
    return QKeySequence::fromString(keys, QKeySequence::PortableText);
}

}  // namespace platform::qt
