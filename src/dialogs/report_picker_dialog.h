#pragma once
// The four daily-report pickers: they hand the chosen report to a report viewer through LSCD3.DAT
// or LSCD5.DAT. dkBB and dkBB1 return to a warehouse window, dkBB2 and dkBB3 to the unit window
// of the current-unit record.
#include <cstdint>
#include <string_view>

#include "dialogs/file_picker_dialog.h"

namespace dialogs {

class ReportPickerDialog : public FilePickerDialog {
public:
    struct Report {
        const char* pattern;
        const char* resultFile;  // LSCD3.DAT or LSCD5.DAT
        const char* viewer;      // the viewer shown after a choice
        // dkBB, dkBB1: the window given back when no report was opened; null for the unit pickers.
        const char* warehouse;
        // dkBB2, dkBB3: the unit window for the unit id of the current-unit record.
        std::string_view (*unitWindow)(std::int16_t unitId);
    };

    // dkBB, dkBB1: true once the chosen report was handed to the viewer; false after every close.
    bool openedNext() const { return openedNext_; }

protected:
    ReportPickerDialog(platform::Application& app, std::string name, Report report);

    void readParameters() override;
    void handOn(const std::string& path) override;
    void returnToCaller() override;

private:
    Report report_;
    bool openedNext_ = false;
};

}  // namespace dialogs
