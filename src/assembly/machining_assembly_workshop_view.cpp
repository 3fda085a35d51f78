#include "assembly/machining_assembly_workshop_view.h"

#include "dialogs/window_frame.h"
#include "platform/conventions.h"
#include "workshops/unit_window.h"

namespace assembly {

using namespace platform;

MachiningAssemblyWorkshopView::MachiningAssemblyWorkshopView(Application& app, const records::PlantUnit& unit)
    : AssemblyStationWindow(app, unit),
      machining_(*this, unit.unitId, planning::PublishedPlanVariant::MachiningAndAssembly) {}

void MachiningAssemblyWorkshopView::design() {
    dialogs::setInnerArea(*this, 12300, 9360);
    setBackground(Background::WindowBackColour);
    designAssemblyStation("Label16", 2400);
    Label16 = static_cast<Label*>(findControl("Label16"));

    // The machining station: its title row, the parts, the picked part's figures.
    Label13 = label("Label13", "生产情况表", 405, 5415, 1230, 240);
    Label14 = label("Label14", "计划代号：", 2070, 5415, 1050, 240);
    Label15 = label("Label15", "", 3015, 5415, 3300, 285);
    Command6 = button("Command6", "生成日报表", 6750, 5370, 1230, 330);
    Command5 = button("Command5", "打开日报表", 8550, 5370, 1230, 330);
    bg3 = &add<Grid>("bg3", 0, 5730, 12300, 2880);
    bg3->setFont(9);
    Label7 = label("Label7", "", 180, 8670, 2940, 240);
    Label8 = label("Label8", "", 3195, 8670, 2355, 285);
    struct Figure {
        Label** label;
        const char* labelName;
        const char* caption;
        TextBox** box;
        const char* boxName;
        int left, width;
    };
    const Figure figures[] = {{&Label12, "Label12", "安排加工", &Text14, "Text14", 225, 915},
                              {&Label11, "Label11", "在制品数", &Text15, "Text15", 2115, 915},
                              {&Label1, "Label1", "已完成数", &Text16, "Text16", 3915, 870},
                              {&Label10, "Label10", "次品", &Text19, "Text19", 5805, 870},
                              {&Label9, "Label9", "废品", &Text18, "Text18", 7335, 870}};
    for (const Figure& f : figures) {
        const int captionWidth = characterCount(f.caption) * 195;
        *f.label = label(f.labelName, f.caption, f.left, 9000, captionWidth, 240);
        *f.box = &add<TextBox>(f.boxName, f.left + captionWidth + 30, 8955, f.width, 285);
    }
    Command4 = button("Command4", "写入数据", 9630, 8925, 1005, 330);

    machining_.bind(
        {bg3, Text14, Text15, Text16, Text18, Text19, Command4, Command6, Command5, Label7, Label8, Label15});
}

void MachiningAssemblyWorkshopView::Form_Load() {
    placeAtFixedPosition(*this);
    platform::OpeningSteps steps(app());
    // The day, the signing user and the unit in cjcm.DAT, taken once for both stations.
    machining_.openStart(steps);
    session_.dateKey = machining_.dateKey();
    session_.user = machining_.signer();
    listOrders(steps);
    // Every opening rebuilds the published parts plan, also when only the assembly station is used.
    machining_.openList(steps);
    steps.report();
}

bool MachiningAssemblyWorkshopView::Form_QueryUnload(UnloadMode) {
    // Only the machining write leaves a report due; the assembly lines are in the report already.
    machining_.queryClose(machiningAssemblyClosePrompt);
    workshops::giveBackUnitEntries(app(), unitId_);
    return false;
}

}  // namespace assembly
