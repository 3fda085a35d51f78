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

// The box of a kind, ready to run: its buttons, icon and default button. A Confirm box has Yes
// and No with No the default, so Enter answers No.
std::unique_ptr<QMessageBox> makeMessageBox(MessageKind kind, const std::string& title, const std::string& text,
                                            QWidget* parent = nullptr);

class QtBeeper : public Beeper {
public:
    void beep() override;
};

class QtHelpViewer : public HelpViewer {
public:
    void open(const std::filesystem::path& helpFile) override;
};

// The process ends at once: no window is asked to close.
class ImmediateProgramEnd : public ProgramEnd {
public:
    void endNow() override;
};

Services makeDesktopServices();

}  // namespace platform
