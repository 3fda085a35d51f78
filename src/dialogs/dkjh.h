#pragma once
// The plan picker: hands the chosen plan to jljh, zdgz or cprk through LSCD2.DAT and has the
// caller reload itself from it when it closes.
#include "dialogs/dialog_handoff.h"
#include "dialogs/dialog_handoff_record.h"
#include "dialogs/file_picker_dialog.h"

namespace dialogs {

class dkjh : public FilePickerDialog, public HandoffDialog {
public:
    static constexpr const char* windowName = "dkjh";
    explicit dkjh(platform::Application& app);

    // The record read when the picker last opened; its code is the caller.
    const DialogHandoffRecord& handoff() const { return handoff_; }

    void requestedAgain() override;

protected:
    void readParameters() override;
    void handOn(const std::string& path) override;
    void returnToCaller() override;

private:
    DialogHandoffRecord handoff_;
    bool callerKnown_ = false;  // false until LSCD2.DAT has once been read
};

}  // namespace dialogs
