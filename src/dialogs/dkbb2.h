#pragma once
// The daily-report picker of the machining workshops and their viewer kcjb.
#include "dialogs/report_picker_dialog.h"

namespace dialogs {

class dkBB2 : public ReportPickerDialog {
public:
    static constexpr const char* windowName = "dkBB2";
    explicit dkBB2(platform::Application& app);
};

}  // namespace dialogs
