#pragma once
// The four daily-report pickers: they hand the chosen report to a report viewer through LSCD3.DAT
// or LSCD5.DAT. dkBB and dkBB1 return to a warehouse window, dkBB2 and dkBB3 to the unit window
// of the current-unit record.
#include <cstdint>
#include <string_view>

#include "dialogs/dialog_handoff.h"
#include "dialogs/file_picker_dialog.h"
#include "dialogs/handed_path.h"

namespace dialogs {

class ReportPickerDialog : public FilePickerDialog, public HandoffDialog {
public:
    struct Report {
        PickerFiles files;
        const char* resultFile;  // LSCD3.DAT or LSCD5.DAT
        const char* viewer;      // the viewer shown after a choice
        // dkBB, dkBB1: the window given back when no report was opened; null for the unit pickers.
        const char* warehouse;
        // dkBB2, dkBB3: the unit window for the unit id of the current-unit record.
        std::string_view (*unitWindow)(std::int16_t unitId);
    };

    // dkBB, dkBB1: true once the chosen report was handed to the viewer; false after every close.
    bool openedNext() const { return openedNext_; }

    // dkBB2, dkBB3 asked for by another unit window while open: the unit window that asked before
    // gets its input back, as the picker now serves the new one.
    void requestedAgain() override;
    void requestedBy(platform::Window& caller) override;

protected:
    ReportPickerDialog(platform::Application& app, std::string name, Report report);

    void readParameters() override;
    void handOn(const std::string& path) override;
    void returnToCaller() override;

private:
    // The unit window the current-unit record names now; empty when it cannot be read or names
    // no window of this picker.
    std::string_view unitNamedNow();
    // Gives the unit window that asked before its input back once another has asked.
    void giveBackEarlierUnit();

    Report report_;
    bool openedNext_ = false;
    // dkBB2, dkBB3: the unit window that asked for the picker last (the one that named itself in
    // the current-unit record before it asked).
    std::string_view askingUnit_;
    std::string_view earlierUnit_;  // asked before askingUnit_, not yet given back
};

}  // namespace dialogs
