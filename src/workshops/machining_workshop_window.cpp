/*
 * Puts the controls of one machining unit's window on screen and leaves the work to the station
 * object, which receives them through bind. Opening runs the station's two parts in order on one
 * OpeningSteps and then reports. Closing first lets the station ask for a report, then gives the
 * menu entries back. Registration makes a factory for each machining unit, so one class serves
 * them all.
 */
#include "workshops/machining_workshop_window.h"

#include "platform/conventions.h"
#include "records/plant_units.h"
#include "workshops/unit_window.h"

namespace workshops {

using namespace platform;

// The station gets a reference to a window still under construction, so its constructor must not
// use the controls: they are null until design() runs.
MachiningWorkshopWindow::MachiningWorkshopWindow(Application& app, const char* name, std::int16_t unitId)
    : StationWindow(app, name),
      unitId_(unitId),
      station_(*this, unitId, planning::PublishedPlanVariant::MachiningWorkshop) {}

void MachiningWorkshopWindow::design() {
    designListFrame("生产情况表");
    Command3 = button("Command3", "生成日报表", 6750, 0, 1230, 330);
    Command4 = button("Command4", "打开日报表", 8550, 0, 1230, 330);
    Command5 = button("Command5", "改密码", 9765, 0, 1230, 330);
    Label4 = label("Label4", "安排加工", 225, 6840, 780, 240);
    Text6 = &add<TextBox>("Text6", 1035, 6840, 915, 270);
    Label5 = label("Label5", "在制品数", 2115, 6885, 825, 195);
    Text7 = &add<TextBox>("Text7", 2880, 6840, 915, 270);
    Label6 = label("Label6", "已完成数", 3915, 6885, 780, 195);
    Text8 = &add<TextBox>("Text8", 4725, 6840, 870, 270);
    Label10 = label("Label10", "次品", 5805, 6885, 420, 285);
    Text11 = &add<TextBox>("Text11", 6255, 6840, 870, 285);
    Label9 = label("Label9", "废品", 7335, 6885, 510, 240);
    Text10 = &add<TextBox>("Text10", 7785, 6840, 870, 285);
    Command2 = button("Command2", "写入数据", 9630, 6750, 1005, 330);
    // The order follows the members of MachiningControls, not the control numbers: Text10 (废品)
    // comes before Text11 (次品). Both are text boxes, so a swap would compile and cross the two
    // figures.
    station_.bind({bg1, Text6, Text7, Text8, Text10, Text11, Command2, Command3, Command4, Label7, Label8, Label1});
    Command5->Click = [this] { Command5_Click(); };
}

void MachiningWorkshopWindow::Form_Load() {
    placeAtFixedPosition(*this);
    OpeningSteps steps(app());
    station_.openStart(steps);
    station_.openList(steps);
    steps.report();
}

void MachiningWorkshopWindow::Command5_Click() { handOverAsUnit(*this, unitId_, "cjrgm"); }

bool MachiningWorkshopWindow::Form_QueryUnload(UnloadMode) {
    station_.queryClose(machiningClosePrompt);
    giveBackUnitEntries(app(), unitId_);
    return false;
}

void registerMachiningWorkshopWindows(Application& application) {
    Application* app = &application;
    for (const records::PlantUnit& unit : records::plantUnits()) {
        if (unit.kind != records::UnitKind::Machining) continue;
        const char* name = unit.windowName;
        const std::int16_t unitId = unit.unitId;
        // The factory runs after the loop has moved on, so it captures copies of the pointers and
        // the id, not the loop's reference.
        application.registerWindow(
            name, [app, name, unitId] { return std::make_unique<MachiningWorkshopWindow>(*app, name, unitId); });
    }
}

}  // namespace workshops
