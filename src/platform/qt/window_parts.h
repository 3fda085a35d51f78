#pragma once
// The pieces a shown window is made of on the desktop: the sub-window frame, and the client
// area that holds the controls and draws the window's background.
#include <QMdiSubWindow>
#include <QWidget>

#include <functional>

#include "platform/window.h"

namespace platform::qt {

// Paints a window's background and reports the mouse moving over the background itself.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent = nullptr);
    void setBackground(Background background);
    std::function<void()> mouseOverBackground;
    // A button pressed over the background itself, at x, y in twips.
    std::function<void(MouseButton, int, int)> mouseDownOnBackground;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Background background_ = Background::SystemColour;
};

// A sub-window whose close box asks the model; the model hides it when it agrees.
class ModelSubWindow : public QMdiSubWindow {
public:
    using QMdiSubWindow::QMdiSubWindow;
    std::function<void()> closeRequested;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// The brush of the main window's workspace for a background.
QBrush workspaceBrush(Background background, const QPalette& palette);

}  // namespace platform::qt
