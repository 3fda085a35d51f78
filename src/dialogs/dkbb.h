#pragma once
// The daily-report picker of the parts warehouse sjsr and its viewer sjsra.
#include "dialogs/report_picker_dialog.h"

namespace dialogs {

class dkBB : public ReportPickerDialog {
public:
    static constexpr const char* windowName = "dkBB";
    explicit dkBB(platform::Application& app);
};

}  // namespace dialogs
