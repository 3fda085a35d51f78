// The program's registry of windows against the unit table: each unit window is made by the class
// the table names, so that a search for a window name finds the code that serves it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "app/program.h"
#include "assembly/assembly_workshop_view.h"
#include "assembly/machining_assembly_workshop_view.h"
#include "platform/application.h"
#include "records/plant_units.h"
#include "support/test_support.h"
#include "workshops/cj11a.h"
#include "workshops/machining_workshop_window.h"

namespace {

template <typename Class>
bool isA(platform::Window* window) {
    return dynamic_cast<Class*>(window) != nullptr;
}

TEST(Program, EachUnitWindowIsMadeByTheClassTheUnitTableNames) {
    testsupport::TempDataFolder data;
    platform::HeadlessServices handles;
    platform::Application app(platform::makeHeadlessServices(handles, {}), data.root());
    app::setUpProgram(app);
    const std::map<std::string, std::function<bool(platform::Window*)>> classes{
        {"workshops::MachiningWorkshopWindow", isA<workshops::MachiningWorkshopWindow>},
        {"workshops::CJ11a", isA<workshops::CJ11a>},
        {"assembly::MachiningAssemblyWorkshopView", isA<assembly::MachiningAssemblyWorkshopView>},
        {"assembly::AssemblyWorkshopView", isA<assembly::AssemblyWorkshopView>},
    };
    for (const records::PlantUnit& unit : records::plantUnits()) {
        SCOPED_TRACE(unit.windowName);
        ASSERT_TRUE(app.isRegistered(unit.windowName));
        const auto is = classes.find(unit.windowClass);
        ASSERT_NE(is, classes.end()) << unit.windowClass;
        EXPECT_TRUE(is->second(app.window(unit.windowName)));
    }
}

}  // namespace
