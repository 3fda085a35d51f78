#pragma once
// The daily-report picker of the assembly workshops and their viewer kcpb.
#include "dialogs/report_picker_dialog.h"

namespace dialogs {

class dkBB3 : public ReportPickerDialog {
public:
    static constexpr const char* windowName = "dkBB3";
    explicit dkBB3(platform::Application& app);
};

}  // namespace dialogs
