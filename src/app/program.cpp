/*
 * Connects the record layer, the window classes and the platform's Application before the first
 * window is shown. setUpProgram hands the Application callbacks for paths, file names, storable
 * characters, the main menu and failure texts, and registers the windows by class. startProgram
 * then fetches the main window from that registry, so it has to run second. While loading, the
 * main window asks bookingJournalsSettledAtStart which journals to settle.
 */
#include "app/program.h"

#include "access/access_windows.h"
#include "app/bt.h"
#include "app/dpz.h"
#include "assembly/assembly_workshop_view.h"
#include "assembly/assembly_station.h"
#include "dialogs/dialog_windows.h"
#include "masterdata/master_data.h"
#include "planning/jljh.h"
#include "planning/xglj.h"
#include "planning/zdgz.h"
#include "records/data_path.h"
#include "records/failure.h"
#include "records/fixed_text.h"
#include "records/plant_units.h"
#include "settings/qx.h"
#include "warehouse/cprk.h"
#include "warehouse/gy.h"
#include "warehouse/sjsr.h"
#include "warehouse/warehouse_windows.h"
#include "workshops/workshop_windows.h"

namespace app {

void setUpProgram(platform::Application& application) {
    records::setDataRoot(application.dataRoot());
    application.setPathResolver([](std::string_view path) { return records::resolveDataPath(path); });
    application.setFileNameReader([](std::string_view name) { return records::displayName(name); });
    application.setUnstorableCharacterFinder(records::firstCharacterNotInGbk);
    // The main window is looked up when the menu is asked for, not here, as DPZ is registered only
    // on the next line.
    application.setMainMenu([&application]() -> platform::MainMenu& { return application.window<DPZ>(); });
    application.registerWindow<DPZ>();
    application.registerWindow<bt>();
    accounts::registerAccessWindows(application);
    masterdata::registerMasterDataWindows(application);
    dialogs::registerDialogWindows(application);
    application.registerWindow<settings::qx>();
    application.registerWindow<planning::jljh>();
    application.registerWindow<planning::zdgz>();
    application.registerWindow<planning::xglj>();
    application.registerWindow<warehouse::gy>();
    workshops::registerWorkshopWindows(application);
    assembly::registerAssemblyWindows(application);
    warehouse::registerWarehouseWindows(application);
    application.setFailureText([](const std::exception& failure) -> std::string {
        // Tested before OperationFailure, so an overflow keeps its own wording whatever else the
        // exception derives from. A failure of neither type falls through to the general text with
        // what() alone.
        if (const auto* overflow = dynamic_cast<const records::OverflowFailure*>(&failure))
            return std::string(overflow->what()) + "：" + overflow->where();
        if (const auto* fileFailure = dynamic_cast<const records::OperationFailure*>(&failure))
            return "文件操作失败：" + fileFailure->where() + "\r\n" + fileFailure->what();
        return std::string("操作失败：") + failure.what();
    });
}

// The two warehouse journals come first, then one for each plant unit that assembles, found by its
// window name. A new window that books must be added here to be settled at the start.
std::vector<bookings::BookingJournal> bookingJournalsSettledAtStart() {
    std::vector<bookings::BookingJournal> journals{warehouse::sjsr::bookingJournal(),
                                                   warehouse::cprk::bookingJournal()};
    for (const records::PlantUnit& unit : records::plantUnits())
        if (unit.assembles()) journals.push_back(assembly::assemblyBookingJournal(unit.windowName));
    return journals;
}

void startProgram(platform::Application& application) { application.start(application.window<DPZ>()); }

}  // namespace app
