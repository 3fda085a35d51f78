#pragma once
// The text viewer: shows the text report named in LSCD4.DAT and gives the window that asked for
// it (by its text-viewer caller code) its input back when it closes. It only shows: nothing typed
// into the box is saved, and it writes no file.
#include "dialogs/dialog_handoff.h"
#include "dialogs/dialog_handoff_record.h"
#include "platform/window.h"

namespace dialogs {

class kwj : public platform::Window, public HandoffDialog {
public:
    static constexpr const char* windowName = "kwj";
    explicit kwj(platform::Application& app) : Window(app, windowName) {}

    platform::TextBox* Text1 = nullptr;
    // The start of a text that is shown; a longer text is cut there, and the viewer says so.
    static constexpr std::size_t shownBytes = 4 * 1024 * 1024;

    // The record of the last opening that could read LSCD4.DAT; its code is the caller.
    const DialogHandoffRecord& handoff() const { return handoff_; }

    // Asked for by another caller while open: reads LSCD4.DAT again, gives the previous caller
    // its input back when the caller changes, and shows the new text.
    void requestedAgain() override;

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void showHandedText();

    DialogHandoffRecord handoff_;
};

}  // namespace dialogs
