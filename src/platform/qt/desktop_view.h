#pragma once
// The desktop view of the window toolkit: a main window with an MDI area in which every other
// shown window is a sub-window, each control a widget at its twips place. The model stays the
// truth: changes it reports are drawn, and what a user does goes to the dispatcher.
#include <QImage>
#include <QMainWindow>

#include <functional>
#include <memory>

#include "platform/application.h"
#include "platform/view.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;

namespace platform {

class DesktopView : public QMainWindow, public ViewListener {
    Q_OBJECT

public:
    // Needs a QApplication. Must be destroyed before the Application.
    explicit DesktopView(Application& app);
    ~DesktopView() override;

    // Makes this the Application's view; windows shown already are drawn at once.
    void attach();
    // Attaches and starts the program with `start` (the main window's load step); this window
    // appears only after that step, so a refused start shows its notice and nothing else.
    // False when the program ended during the start.
    bool startProgram(const std::function<void()>& start);

    // Draws every change reported so far now, instead of when the event loop next runs.
    void refreshNow();
    // A picture of the main window with every shown sub-window, after pending changes are drawn.
    QImage grabPicture();

    QMdiArea* mdiArea() const;
    // The sub-window of a shown window; null for the main window and for windows not shown.
    QMdiSubWindow* subWindowOf(const Window& window) const;
    // The widget of a control of a shown window; null for menu entries and controls not shown.
    QWidget* widgetOf(const Control& control) const;
    // The action of a menu entry of a shown window's menu bar.
    QAction* actionOf(const MenuEntry& entry) const;

    void windowShown(Window& window) override;
    void windowHidden(Window& window) override;
    void windowChanged(Window& window) override;
    void windowActivated(Window& window) override;
    void controlChanged(Control& control) override;
    void focusChanged(Window& window, Control* control) override;
    void popupMenu(Window& window, MenuEntry& menu, PopupAlignment alignment) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
