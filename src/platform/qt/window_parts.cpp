#include "platform/qt/window_parts.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/conventions.h"
#include "platform/qt/look.h"

namespace platform::qt {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void ClientArea::setBackground(Background background) {
    background_ = background;
    update();
}

void ClientArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    switch (background_) {
        case Background::WindowBackColour: painter.fillRect(rect(), toQColor(windowBackColour)); break;
        case Background::LoginPicture:
            // The picture sits at the top left, unscaled; beyond it the window's own colour.
            painter.fillRect(rect(), palette().window());
            painter.drawImage(QPoint(0, 0), loginPicture());
            break;
        case Background::SystemColour: painter.fillRect(rect(), palette().window()); break;
    }
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    // Moves over a control that does not track the mouse arrive here too; only the bare
    // background counts.
    if (childAt(event->position().toPoint()) == nullptr && mouseOverBackground) mouseOverBackground();
    QWidget::mouseMoveEvent(event);
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    if (childAt(event->position().toPoint()) == nullptr && mouseDownOnBackground) {
        const MouseButton button = event->button() == Qt::RightButton    ? MouseButton::Right
                                   : event->button() == Qt::MiddleButton ? MouseButton::Middle
                                                                         : MouseButton::Left;
        mouseDownOnBackground(button, static_cast<int>(event->position().x() * 15),
                              static_cast<int>(event->position().y() * 15));
    }
    QWidget::mousePressEvent(event);
}

void ModelSubWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (closeRequested) closeRequested();
}

void ModelSubWindow::mousePressEvent(QMouseEvent* event) {
    // The caption bar acts on the button it last saw the mouse over. A window uncovered under a
    // still mouse (a viewer closed over its caller) saw none, and the click would be lost.
    if (event->buttons() == event->button()) {
        QMouseEvent hover(QEvent::MouseMove, event->position(), event->globalPosition(), Qt::NoButton, Qt::NoButton,
                          event->modifiers());
        QMdiSubWindow::mouseMoveEvent(&hover);
    }
    QMdiSubWindow::mousePressEvent(event);
}

QBrush workspaceBrush(Background background, const QPalette& palette) {
    switch (background) {
        case Background::WindowBackColour: return QBrush(toQColor(windowBackColour));
        case Background::LoginPicture: return QBrush(loginPicture());
        case Background::SystemColour: break;
    }
    return palette.dark();
}

}  // namespace platform::qt
