#pragma once
// A window's menu entries as QMenu and QAction objects: the menu bar, and pop-up menus.
#include <QKeySequence>
#include <QMenuBar>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/qt/control_view.h"

class QAction;
class QMenu;
class QWidget;

namespace platform::qt {

class MenuTree : public QObject {
public:
    // `choose` runs when a user picks an entry.
    MenuTree(ViewContext& context, std::function<void(MenuEntry&)> choose);
    ~MenuTree() override;

    // Adds `entries` and everything below them to `target` (a menu bar or a menu). With a
    // `shortcutScope`, shortcuts work only while the focus is inside it.
    void fill(QWidget* target, const std::vector<MenuEntry*>& entries, QWidget* shortcutScope = nullptr);
    // Draws one entry from the model; false when its children have changed, so the tree must be
    // built again.
    bool refresh(const MenuEntry& entry);
    bool holds(const Control* control) const { return shown_.count(control) != 0; }
    QAction* actionOf(const MenuEntry& entry) const;
    MenuEntry* entryOf(const QAction* action) const;
    // The window has left the screen: picking an entry does nothing from now on.
    void detach() { detached_ = true; }

private:
    struct Shown {
        MenuEntry* entry;
        QAction* action;
        QMenu* menu;  // null for an entry without children
        std::vector<MenuEntry*> children;
    };
    void add(QWidget* target, MenuEntry& entry, QWidget* shortcutScope);

    ViewContext& context_;
    std::function<void(MenuEntry&)> choose_;
    std::unordered_map<const Control*, Shown> shown_;
    std::vector<QPointer<QMenu>> menus_;
    bool detached_ = false;
};

// A menu bar the keyboard enters with Alt or F10, its first title highlighted; Esc leaves it.
// While the keys are in it, it shows the title they highlighted through whatever else comes to
// the bar meanwhile (its titles laid out anew as the window is resized, the pointer leaving it, the
// window going out of front and back as a window manager moves it), until the keys leave it.
class KeyboardMenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;
    // Enters the bar as Alt pressed alone does (F10).
    void enterByKeyboard();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The title the keys highlighted, while they are in this bar (its window in front or not).
    QAction* keysTitle() const;
    // Highlights `title` again as the keys first reached it: the first title, then to the right.
    void highlightAgain(QAction* title);

    bool keptOutOfFront_ = false;  // the window went out of front with the keys in the bar
};

// "F1", "Ctrl+S" or the older "^S" form as a key sequence.
QKeySequence shortcutKeys(const std::string& shortcut);

}  // namespace platform::qt
