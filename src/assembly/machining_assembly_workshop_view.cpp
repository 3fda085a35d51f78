#include "assembly/machining_assembly_workshop_view.h"

#include "dialogs/window_frame.h"
#include "platform/conventions.h"
#include "workshops/failure_report.h"
#include "workshops/unit_window.h"

namespace assembly {

using namespace platform;

MachiningAssemblyWorkshopView::MachiningAssemblyWorkshopView(Application& app, const MachiningAssemblyInstance& instance)
    : Window(app, instance.windowName),
      unitId_(instance.unitId),
      assembly_(*this, instance.unitId, session_),
      machining_(*this, instance.unitId, planning::PublishedPlanVariant::MachiningAndAssembly) {}

Label* MachiningAssemblyWorkshopView::label(const char* name, const char* caption, int left, int top, int width,
                                            int height) {
    auto& made = add<Label>(name, left, top, width, height);
    made.setCaption(caption);
    return &made;
}

CommandButton* MachiningAssemblyWorkshopView::button(const char* name, const char* caption, int left, int top,
                                                     int width, int height) {
    auto& made = add<CommandButton>(name, left, top, width, height);
    made.setCaption(caption);
    return &made;
}

void MachiningAssemblyWorkshopView::design() {
    dialogs::setInnerArea(*this, 12300, 9360);
    setBackground(Background::WindowBackColour);

    // The assembly station: orders at the upper left, the entry to their right, the day's report below.
    Label5 = label("Label5", "", 120, 60, 4800, 285);
    bg2 = &add<Grid>("bg2", 0, 360, 4800, 2160);
    Label16 = label("Label16", "", 5160, 420, 6300, 285);
    Label2 = label("Label2", "完成数", 5160, 885, 900, 270);
    Text3 = &add<TextBox>("Text3", 6120, 840, 1500, 330);
    Label3 = label("Label3", "在制品", 5160, 1335, 900, 270);
    Text4 = &add<TextBox>("Text4", 6120, 1290, 1500, 330);
    Label4 = label("Label4", "备注", 5160, 1785, 900, 270);
    Text5 = &add<TextBox>("Text5", 6120, 1740, 4200, 330);
    Command1 = button("Command1", "写入", 6120, 2160, 1230, 360);
    Command2 = button("Command2", "打开日报表", 7620, 2160, 1440, 360);
    Command3 = button("Command3", "改密码", 9330, 2160, 1230, 360);
    Label6 = label("Label6", "组装情况表", 120, 2610, 2000, 270);
    bg1 = &add<Grid>("bg1", 0, 2880, 12300, 2400);

    // The machining station: its title row, the parts, the picked part's figures.
    Label13 = label("Label13", "生产情况表", 405, 5415, 1230, 240);
    Label14 = label("Label14", "计划代号：", 2070, 5415, 1050, 240);
    Label15 = label("Label15", "", 3015, 5415, 3300, 285);
    Command6 = button("Command6", "生成日报表", 6750, 5370, 1230, 330);
    Command5 = button("Command5", "打开日报表", 8550, 5370, 1230, 330);
    bg3 = &add<Grid>("bg3", 0, 5730, 12300, 2880);
    bg3->setFont(7);
    Label7 = label("Label7", "", 180, 8670, 2940, 240);
    Label8 = label("Label8", "", 3195, 8670, 2355, 285);
    Label12 = label("Label12", "安排加工", 225, 9000, 780, 240);
    Text14 = &add<TextBox>("Text14", 1035, 8955, 915, 285);
    Label11 = label("Label11", "在制品数", 2115, 9000, 825, 240);
    Text15 = &add<TextBox>("Text15", 2880, 8955, 915, 285);
    Label1 = label("Label1", "已完成数", 3915, 9000, 780, 240);
    Text16 = &add<TextBox>("Text16", 4725, 8955, 870, 285);
    Label10 = label("Label10", "次品", 5805, 9000, 420, 240);
    Text19 = &add<TextBox>("Text19", 6255, 8955, 870, 285);
    Label9 = label("Label9", "废品", 7335, 9000, 510, 240);
    Text18 = &add<TextBox>("Text18", 7785, 8955, 870, 285);
    Command4 = button("Command4", "写入数据", 9630, 8925, 1005, 330);

    assembly_.bind({bg2, bg1, Label5, Label16, Text3, Text4, Text5, Command1});
    machining_.bind({bg3, Text14, Text15, Text16, Text18, Text19, Command4, Command6, Command5, Label7, Label8, Label15});
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
}

void MachiningAssemblyWorkshopView::Form_Load() {
    placeAtFixedPosition(*this);
    workshops::OpeningSteps steps(app());
    // The day, the signing user and the unit in cjcm.DAT, taken once for both stations.
    machining_.openStart(steps);
    session_.dateKey = machining_.dateKey();
    session_.userName = machining_.signingUser();
    assembly_.reset();
    const auto listOrders = [this] {
        assembly_.gc1();
        assembly_.gc2();
    };
    if (!steps.run(listOrders) && !steps.run(listOrders)) assembly_.showEmptyLists();
    // Every opening rebuilds the published parts plan, also when only the assembly station is used.
    machining_.openList(steps);
    steps.report();
}

void MachiningAssemblyWorkshopView::Command2_Click() { workshops::handOverAsUnit(*this, unitId_, "dkBB3"); }

void MachiningAssemblyWorkshopView::Command3_Click() { workshops::handOverAsUnit(*this, unitId_, "cjrgm"); }

bool MachiningAssemblyWorkshopView::Form_QueryUnload(UnloadMode) {
    // Only the machining write leaves a report due; the assembly lines are in the report already.
    machining_.queryClose(machiningAssemblyClosePrompt);
    workshops::giveBackUnitEntries(app(), unitId_);
    return false;
}

}  // namespace assembly
