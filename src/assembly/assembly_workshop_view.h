#pragma once
// The assembly workshops zj3a (unit 18) and zj4a (unit 19): one window class whose instances
// differ in their unit id alone. The window carries the assembly station, its password button
// and the button that opens the workshop's daily reports.
#include <cstdint>
#include <string>

#include "assembly/assembly_station.h"
#include "platform/application.h"
#include "platform/window.h"

namespace assembly {

struct AssemblyWindowInstance {
    const char* windowName;
    std::int16_t unitId;
};

inline constexpr AssemblyWindowInstance assemblyWindows[] = {{"zj3a", 18}, {"zj4a", 19}};

class AssemblyWorkshopView : public platform::Window {
public:
    AssemblyWorkshopView(platform::Application& app, const AssemblyWindowInstance& instance);

    platform::Grid *bg1 = nullptr, *bg2 = nullptr;
    platform::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
                    *Label6 = nullptr;
    platform::TextBox *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    platform::CommandButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

    AssemblyStation& station() { return station_; }
    const UnitSession& session() const { return session_; }

    void Command2_Click();
    void Command3_Click();

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    std::int16_t unitId_;
    UnitSession session_;
    AssemblyStation station_;
};

// Makes zj1a..zj4a known to the application.
void registerAssemblyWindows(platform::Application& app);

}  // namespace assembly
