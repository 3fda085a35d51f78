/*
 * Builds and opens the window of a workshop that only assembles, and registers the assembly
 * windows by kind of unit. An opening fixes the day, reads the signing user, enters the unit and
 * then lists the orders, with one OpeningSteps object carried through to the final report. Closing
 * gives the unit's entries back.
 */
#include "assembly/assembly_workshop_view.h"

#include "assembly/kcpb.h"
#include "assembly/machining_assembly_workshop_view.h"
#include "dialogs/window_frame.h"
#include "platform/conventions.h"
#include "records/values.h"
#include "workshops/unit_window.h"

namespace assembly {

using namespace platform;

void AssemblyWorkshopView::design() {
    dialogs::setInnerArea(*this, 12300, 7110);
    setBackground(Background::WindowBackColour);
    designAssemblyStation("Label1", 4200);
    Label1 = static_cast<Label*>(findControl("Label1"));
}

void AssemblyWorkshopView::Form_Load() {
    placeAtFixedPosition(*this);
    // Taken once per opening: a window left open past midnight goes on using the report of the day
    // it was opened.
    session_.dateKey = records::dateKey(app().today());
    platform::OpeningSteps steps(app());
    steps.run([this] { session_.user.readAtOpening(); });
    const auto nameUnit = [this] { workshops::nameUnitInCurrentUnit(unitId_); };
    if (!steps.run(nameUnit)) steps.run(nameUnit);
    listOrders(steps);
    steps.report();
}

bool AssemblyWorkshopView::Form_QueryUnload(UnloadMode) {
    workshops::giveBackUnitEntries(app(), unitId_);
    return false;
}

void registerAssemblyWindows(Application& app) {
    app.registerWindow<kcpb>();
    // The factories capture each unit by reference, so the elements of plantUnits() must outlive
    // the registrations.
    for (const records::PlantUnit& unit : records::plantUnits()) {
        if (unit.kind == records::UnitKind::Assembly)
            app.registerWindow(unit.windowName,
                               [&app, &unit] { return std::make_unique<AssemblyWorkshopView>(app, unit); });
        else if (unit.kind == records::UnitKind::MachiningAndAssembly)
            app.registerWindow(unit.windowName,
                               [&app, &unit] { return std::make_unique<MachiningAssemblyWorkshopView>(app, unit); });
    }
}

}  // namespace assembly
