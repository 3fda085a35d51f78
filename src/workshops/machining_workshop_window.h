#pragma once
// The windows of the ten machining workshops, CJ1a..CJ10a: one window of the machining station
// each, differing only in the unit and the window name.
#include <cstdint>

#include "platform/application.h"
#include "platform/window.h"
#include "workshops/machining_workshop_view.h"
#include "workshops/station_window.h"

namespace workshops {

inline constexpr const char* machiningClosePrompt = "今天改写的数据还没生成报表，现在是否生成报表 ?  ";

class MachiningWorkshopWindow : public StationWindow {
public:
    MachiningWorkshopWindow(platform::Application& app, const char* name, std::int16_t unitId);

    platform::Label *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label9 = nullptr, *Label10 = nullptr;
    platform::TextBox *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text10 = nullptr, *Text11 = nullptr;
    platform::CommandButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr;

    MachiningWorkshopView& station() { return station_; }
    std::int16_t unitId() const { return unitId_; }

    void Command5_Click();  // 改密码

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    std::int16_t unitId_;
    MachiningWorkshopView station_;
};

// The windows of the machining workshops of records/plant_units.
void registerMachiningWorkshopWindows(platform::Application& application);

}  // namespace workshops
