#pragma once
// The viewer of an assembly workshop's daily report (.ZPB): the unit report viewer over the
// assembly report's grid.
#include "platform/application.h"
#include "workshops/daily_report_viewer.h"

namespace assembly {

class kcpb : public workshops::DailyReportViewer {
public:
    static constexpr const char* windowName = "kcpb";
    explicit kcpb(platform::Application& app);
};

}  // namespace assembly
