#pragma once
// The machining-and-assembly workshops zj1a (unit 16) and zj2a (unit 17): the assembly station in
// the upper part of the window and the machining station in the lower part, each with its own
// controls, picks and writes; they share the day, the signing user and the unit.
#include <cstdint>

#include "assembly/assembly_station.h"
#include "platform/application.h"
#include "platform/window.h"
#include "workshops/machining_workshop_view.h"

namespace assembly {

inline constexpr const char* machiningAssemblyClosePrompt = "今天改写的零部件数据还没生成报表，现在是否生成报表 ?  ";

struct MachiningAssemblyInstance {
    const char* windowName;
    std::int16_t unitId;
};

inline constexpr MachiningAssemblyInstance machiningAssemblyWindows[] = {{"zj1a", 16}, {"zj2a", 17}};

class MachiningAssemblyWorkshopView : public platform::Window {
public:
    MachiningAssemblyWorkshopView(platform::Application& app, const MachiningAssemblyInstance& instance);

    // Assembly station.
    platform::Grid *bg1 = nullptr, *bg2 = nullptr;
    platform::Label *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
                    *Label16 = nullptr;
    platform::TextBox *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    platform::CommandButton *Command1 = nullptr, *Command2 = nullptr;
    // Both: 改密码.
    platform::CommandButton* Command3 = nullptr;
    // Machining station.
    platform::Grid* bg3 = nullptr;
    platform::Label *Label1 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr,
                    *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr;
    platform::TextBox *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr, *Text18 = nullptr, *Text19 = nullptr;
    platform::CommandButton *Command4 = nullptr, *Command5 = nullptr, *Command6 = nullptr;

    AssemblyStation& assemblyStation() { return assembly_; }
    workshops::MachiningWorkshopView& machiningStation() { return machining_; }

    void Command2_Click();
    void Command3_Click();

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    platform::Label* label(const char* name, const char* caption, int left, int top, int width, int height);
    platform::CommandButton* button(const char* name, const char* caption, int left, int top, int width, int height);

    std::int16_t unitId_;
    UnitSession session_;
    AssemblyStation assembly_;
    workshops::MachiningWorkshopView machining_;
};

}  // namespace assembly
