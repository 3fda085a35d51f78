#pragma once
// The desktop implementations of the services: message boxes, beep, help, program end; with
// the machine's clock and the folder lock for the single-instance test.
#include <QMessageBox>

#include <memory>

#include "platform/services.h"

namespace platform {

class QtMessageBoxes : public MessageBoxes {
public:
    bool show(MessageKind kind, const std::string& title, const std::string& text) override;
};

// The window a message box belongs over: the front window inside the program's main window,
// else the main window itself; null when nothing is on screen.
QWidget* messageOwner();
// Where a box of `size` stands over `owner`: centred on it (Qt would centre it on the main
// window), moved as little as it takes to be wholly on the screen.
QPoint placeOver(QSize size, const QWidget& owner);

// The box of a kind, ready to run: its buttons, icon and default button. A Confirm box has Yes
// and No with No the default, so Enter answers No.
void fillMessageBox(QMessageBox& box, MessageKind kind, const std::string& title, const std::string& text);
std::unique_ptr<QMessageBox> makeMessageBox(MessageKind kind, const std::string& title, const std::string& text,
                                            QWidget* parent = nullptr);

class QtBeeper : public Beeper {
public:
    void beep() override;
};

// A help file that is missing, or that nothing on the desktop can open, is told in a Notice.
class QtHelpViewer : public HelpViewer {
public:
    explicit QtHelpViewer(MessageBoxes& messages) : messages_(messages) {}
    void open(const std::filesystem::path& helpFile) override;

private:
    MessageBoxes& messages_;
};

// The process ends at once: no window is asked to close.
class ImmediateProgramEnd : public ProgramEnd {
public:
    void endNow() override;
};

Services makeDesktopServices();

// Without XDG_RUNTIME_DIR (a session started without a login manager, or under xvfb-run) Qt
// complains at every start and uses a shared default. This gives it a folder of the user's own,
// readable by nobody else, before Qt starts; a folder already named is left as it is.
void provideRuntimeFolder();

}  // namespace platform
