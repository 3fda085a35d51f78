#include "assembly/assembly_workshop_view.h"

#include "assembly/machining_assembly_workshop_view.h"
#include "dialogs/window_frame.h"
#include "platform/conventions.h"
#include "records/values.h"
#include "workshops/failure_report.h"
#include "workshops/unit_window.h"

namespace assembly {

using namespace platform;

AssemblyWorkshopView::AssemblyWorkshopView(Application& app, const AssemblyWindowInstance& instance)
    : Window(app, instance.windowName), unitId_(instance.unitId), station_(*this, instance.unitId, session_) {}

void AssemblyWorkshopView::design() {
    setBackground(Background::WindowBackColour);
    dialogs::setInnerArea(*this, 12300, 7110);

    Label5 = &add<Label>("Label5", 120, 90, 4800, 285);
    bg2 = &add<Grid>("bg2", 0, 420, 4800, 2760);

    // The entry to the right of the orders: the model, three boxes under one another, the buttons.
    Label1 = &add<Label>("Label1", 5160, 480, 6300, 285);
    struct Box {
        Label** label;
        const char* labelName;
        const char* caption;
        TextBox** box;
        const char* boxName;
        int width;
    };
    const Box boxes[] = {{&Label2, "Label2", "完成数", &Text3, "Text3", 1500},
                         {&Label3, "Label3", "在制品", &Text4, "Text4", 1500},
                         {&Label4, "Label4", "备注", &Text5, "Text5", 4200}};
    int top = 960;
    for (const Box& b : boxes) {
        *b.label = &add<Label>(b.labelName, 5160, top + 45, 900, 270);
        (*b.label)->setCaption(b.caption);
        *b.box = &add<TextBox>(b.boxName, 6120, top, b.width, 330);
        top += 480;
    }
    Command1 = &add<CommandButton>("Command1", 6120, 2490, 1230, 390);
    Command2 = &add<CommandButton>("Command2", 7620, 2490, 1440, 390);
    Command2->setCaption("打开日报表");
    Command3 = &add<CommandButton>("Command3", 9330, 2490, 1230, 390);
    Command3->setCaption("改密码");

    Label6 = &add<Label>("Label6", 120, 3300, 2000, 270);
    Label6->setCaption("组装情况表");
    bg1 = &add<Grid>("bg1", 0, 3600, 12300, 3480);

    station_.bind({bg2, bg1, Label5, Label1, Text3, Text4, Text5, Command1});
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
}

void AssemblyWorkshopView::Form_Load() {
    placeAtFixedPosition(*this);
    session_.dateKey = records::dateKey(app().today());
    station_.reset();
    workshops::OpeningSteps steps(app());
    // An unreadable last-user file leaves the user of the previous opening.
    steps.run([this] { session_.userName = workshops::readUnitSigningUser(); });
    const auto nameAndList = [this] {
        workshops::nameUnitInCurrentUnit(unitId_);
        station_.gc1();
        station_.gc2();
    };
    // Tried once more; then the window opens with empty lists, and the failure is shown once.
    if (!steps.run(nameAndList) && !steps.run(nameAndList)) station_.showEmptyLists();
    steps.report();
}

void AssemblyWorkshopView::Command2_Click() { workshops::handOverAsUnit(*this, unitId_, "dkBB3"); }

void AssemblyWorkshopView::Command3_Click() { workshops::handOverAsUnit(*this, unitId_, "cjrgm"); }

bool AssemblyWorkshopView::Form_QueryUnload(UnloadMode) {
    workshops::giveBackUnitEntries(app(), unitId_);
    return false;
}

void registerAssemblyWindows(Application& app) {
    for (const AssemblyWindowInstance& instance : assemblyWindows)
        app.registerWindow(instance.windowName,
                           [&app, &instance] { return std::make_unique<AssemblyWorkshopView>(app, instance); });
    for (const MachiningAssemblyInstance& instance : machiningAssemblyWindows)
        app.registerWindow(instance.windowName,
                           [&app, &instance] { return std::make_unique<MachiningAssemblyWorkshopView>(app, instance); });
}

}  // namespace assembly
