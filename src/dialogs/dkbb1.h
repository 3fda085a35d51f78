#pragma once
// The daily-report picker of the finished-goods warehouse cprk and its viewer cpbb.
#include "dialogs/report_picker_dialog.h"

namespace dialogs {

class dkBB1 : public ReportPickerDialog {
public:
    static constexpr const char* windowName = "dkBB1";
    explicit dkBB1(platform::Application& app);
};

}  // namespace dialogs
