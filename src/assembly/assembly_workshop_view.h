#pragma once
// The assembly workshops zj3a (unit 18) and zj4a (unit 19): one window class whose instances
// differ in their unit alone. The window carries the assembly station, its password button and
// the button that opens the workshop's daily reports.
#include "assembly/assembly_station_window.h"
#include "platform/application.h"

namespace assembly {

class AssemblyWorkshopView : public AssemblyStationWindow {
public:
    AssemblyWorkshopView(platform::Application& app, const records::PlantUnit& unit)
        : AssemblyStationWindow(app, unit) {}

    platform::Label* Label1 = nullptr;  // 型号：

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;
};

// Makes zj1a..zj4a and the report viewer kcpb known to the application.
void registerAssemblyWindows(platform::Application& app);

}  // namespace assembly
