#pragma once
// What the assembly windows zj3a, zj4a and the machining-and-assembly windows zj1a, zj2a share: the
// unit they serve and the assembly station's controls in the upper part of the window.
#include <cstdint>

#include "assembly/assembly_station.h"
#include "platform/window.h"
#include "platform/conventions.h"
#include "records/plant_units.h"
#include "workshops/station_window.h"

namespace assembly {

class AssemblyStationWindow : public workshops::DesignedWindow {
public:
    platform::Grid *bg1 = nullptr, *bg2 = nullptr;
    platform::Label *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    platform::TextBox *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    // 写入, 打开日报表 (assembly reports), 改密码.
    platform::CommandButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

    std::int16_t unitId() const { return unitId_; }

    void Command2_Click();
    void Command3_Click();

protected:
    AssemblyStationWindow(platform::Application& app, const records::PlantUnit& unit);

    // Lays out the assembly station from the top of the window, its report grid `reportHeight`
    // high, with the model label named `modelLabel`, and binds the station to it.
    void designAssemblyStation(const char* modelLabel, int reportHeight);
    // Opening: the orders listed; tried once more, then the lists are left empty.
    void listOrders(platform::OpeningSteps& steps);

    std::int16_t unitId_;
    UnitSession session_;
    AssemblyStation assembly_;
};

}  // namespace assembly
