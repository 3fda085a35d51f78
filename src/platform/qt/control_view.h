#pragma once
// One desktop widget per toolkit control: the model is drawn into it, and what a user does with
// it goes to the Application's dispatcher.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "platform/application.h"

class QKeyEvent;
class QLineEdit;
class QMouseEvent;

namespace platform::qt {

// What a control's widget needs from the view that holds it.
class ViewContext {
public:
    virtual ~ViewContext() = default;
    virtual Application& application() = 0;
    // True while the view draws the model into widgets: nothing a widget reports then is input.
    virtual bool refreshing() const = 0;
    // Brackets user input that runs model code: widgets of windows that leave the screen meanwhile
    // are kept until the outermost input has returned. `changed` (null when gone) is redrawn
    // afterwards, as the model may have refused or altered the input.
    virtual void beginInput() = 0;
    virtual void endInput(Control* changed) = 0;
    // The widget that holds `control`'s widget: its container's inner area or the window's.
    virtual QWidget* parentFor(const Control& control) = 0;
};

class ControlView : public QObject {
public:
    ControlView(ViewContext& context, Control& control, QWidget* widget);
    ~ControlView() override;

    Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // Where the controls inside this one go: frames, picture boxes and tab controls.
    virtual QWidget* childArea() const { return nullptr; }
    // The widget that takes the keyboard focus for this control.
    virtual QWidget* focusTarget() const { return widget_; }

    // Draws the whole control from the model. The caller has stopped input for the duration.
    void refresh();
    // The control has left the screen (its object may go any moment): no more input from here.
    virtual void detach() { detached_ = true; }
    bool detached() const { return detached_; }

protected:
    virtual void refreshContent() = 0;
    virtual void refreshGeometry();
    virtual void refreshColours();
    // A key pressed in the focused widget; true when it is used up. The default runs KeyPress
    // and drops the key when the handler swallowed it.
    virtual bool keyPressed(QKeyEvent& event);
    // Mouse input on the widget named by watchMouse: by default a press is a Click, a double click
    // a DblClick and a move a MouseMove, as labels, pictures and frames have them.
    virtual bool mouseInput(QMouseEvent& event);

    // A key for a widget that types text itself: KeyPress sees it first and may swallow it or
    // change it. Pass leaves the key to the widget; Replace asks for `code` to be typed instead.
    struct TypedKey {
        enum { Pass, Used, Replace } outcome;
        int code;
    };
    TypedKey pressTypedKey(QKeyEvent& event, bool takesEnter);
    // MouseDown of the control, for a press on its widget.
    void sendMouseDown(QMouseEvent& event);

    // Focus and keys of `widget` reach the model; so do mouse events, with moves when `tracked`.
    void watchKeys(QWidget* widget);
    void watchMouse(QWidget* widget, bool tracked = true);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Runs one piece of user input through the dispatcher, unless the control has gone. With
    // `redraw` the widget is drawn from the model afterwards, undoing what the model refused.
    template <class Input>
    auto send(Input&& input, bool redraw = true) -> decltype(input(std::declval<Application&>())) {
        using Result = decltype(input(std::declval<Application&>()));
        if (detached_ || context_.refreshing()) return Result{};
        InputScope scope(*this, redraw);
        return input(context_.application());
    }

    ViewContext& context_;
    Control& control_;

private:
    struct InputScope {
        InputScope(ControlView& view, bool redraw) : view(view), redraw(redraw) { view.context_.beginInput(); }
        ~InputScope() { view.context_.endInput(redraw && !view.detached_ ? &view.control_ : nullptr); }
        ControlView& view;
        bool redraw;
    };

    struct Look {
        Colour fore, back;
        bool enabled;
        int fontTenths;
        std::string fontName;
        bool bold;
        bool operator==(const Look&) const = default;
    };

    QPointer<QWidget> widget_;
    std::optional<Look> look_;  // what was last drawn, as font and palette changes restyle
    QPointer<QObject> keySource_;
    QPointer<QObject> mouseSource_;
    bool detached_ = false;
};

// The character code a key press gives KeyPress (Enter 13, Backspace 8, Escape 27, printable
// characters); 0 for keys that have none.
int characterCode(const QKeyEvent& event);

// Types one character code into a line: 8 removes the character before the cursor.
void typeInto(QLineEdit& line, int code);
QString characterText(int code);

// A user's edit of a box that stores at most `limit` bytes (0: no limit), as the widget left
// it: `before` is the text shown before the edit, `edited` and `caret` the widget's text and caret
// now; with `lineBreaks` a shown line break is stored as two bytes (CR LF). The piece inserted is
// cut to the whole characters that fit, so the text around it stays as it was, and half a
// character pair the widget's own limit cut off is dropped. The caret follows what is kept.
struct FittedEdit {
    QString text;
    int caret;
};
FittedEdit fitEdit(const QString& before, const QString& edited, int caret, int limit, bool lineBreaks);

// Makes the widget for a control; null for menu entries, which live in menus.
std::unique_ptr<ControlView> makeControlView(ViewContext& context, Control& control, QWidget* parent);

}  // namespace platform::qt
