#pragma once
// The machining-and-assembly workshops zj1a (unit 16) and zj2a (unit 17): the assembly station in
// the upper part of the window and the machining station in the lower part, each with its own
// controls, picks and writes; they share the day, the signing user and the unit.
#include "assembly/assembly_station_window.h"
#include "platform/application.h"
#include "workshops/machining_workshop_view.h"

namespace assembly {

inline constexpr const char* machiningAssemblyClosePrompt = "今天改写的零部件数据还没生成报表，现在是否生成报表 ?  ";

class MachiningAssemblyWorkshopView : public AssemblyStationWindow {
public:
    MachiningAssemblyWorkshopView(platform::Application& app, const records::PlantUnit& unit);

    platform::Label* Label16 = nullptr;  // the assembly station's 型号：
    // Machining station.
    platform::Grid* bg3 = nullptr;
    platform::Label *Label1 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr,
                    *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr;
    platform::TextBox *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr, *Text18 = nullptr, *Text19 = nullptr;
    platform::CommandButton *Command4 = nullptr, *Command5 = nullptr, *Command6 = nullptr;

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    workshops::MachiningWorkshopView machining_;
};

}  // namespace assembly
