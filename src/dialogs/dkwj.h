#pragma once
// The text picker: hands the chosen text to the text viewer kwj through LSCD4.DAT; without a
// choice it gives its caller (jljh or zdgz) its input back.
#include "dialogs/dialog_handoff.h"
#include "dialogs/dialog_handoff_record.h"
#include "dialogs/file_picker_dialog.h"

namespace dialogs {

class dkwj : public FilePickerDialog, public HandoffDialog {
public:
    static constexpr const char* windowName = "dkwj";
    explicit dkwj(platform::Application& app);

    const DialogHandoffRecord& handoff() const { return handoff_; }
    // True once the chosen text was handed to the viewer; false again after every close.
    bool openedNext() const { return openedNext_; }

    void requestedAgain() override;

protected:
    void readParameters() override;
    void handOn(const std::string& path) override;
    void returnToCaller() override;

private:
    DialogHandoffRecord handoff_;
    bool openedNext_ = false;
};

}  // namespace dialogs
