/*
 * Lays out the assembly station's controls, binds them to the station and runs the listing part of
 * an opening. The layout must come before the listing, because the station reaches the grids and
 * boxes only through the pointers bound here. Clicks on the two grids and on the write button go
 * to the station, while the other two buttons hand over to another window on behalf of this unit.
 */
#include "assembly/assembly_station_window.h"

#include "records/assembly_daily_report_record.h"
#include "workshops/unit_window.h"

namespace assembly {

using namespace platform;

// The station keeps a reference to session_, so the day and user that Form_Load fills in later
// reach it without another call.
AssemblyStationWindow::AssemblyStationWindow(Application& app, const records::PlantUnit& unit)
    : DesignedWindow(app, unit.windowName), unitId_(unit.unitId), assembly_(*this, unit.unitId, session_) {}

void AssemblyStationWindow::designAssemblyStation(const char* modelLabel, int reportHeight) {
    // The orders at the upper left, the entry to their right, the day's report below across the window.
    Label5 = label("Label5", "", 120, 60, 4800, 285);
    bg2 = &add<Grid>("bg2", 0, 360, 4800, 2160);
    Label* model = label(modelLabel, "", 5160, 420, 6300, 285);
    Label2 = label("Label2", "完成数", 5160, 885, 900, 270);
    Text3 = &add<TextBox>("Text3", 6120, 840, 1500, 330);
    Label3 = label("Label3", "在制品", 5160, 1335, 900, 270);
    Text4 = &add<TextBox>("Text4", 6120, 1290, 1500, 330);
    Label4 = label("Label4", "备注", 5160, 1785, 900, 270);
    Text5 = &add<TextBox>("Text5", 6120, 1740, 4200, 330);
    // The remark's field holds 30 bytes.
    Text5->setMaxLength(static_cast<int>(decltype(records::AssemblyDailyReportRecord::remark)::width));
    Command1 = button("Command1", "写入", 6120, 2160, 1230, 360);
    Command2 = button("Command2", "打开日报表", 7620, 2160, 1440, 360);
    Command3 = button("Command3", "改密码", 9330, 2160, 1230, 360);
    Label6 = label("Label6", "组装情况表", 120, 2610, 2000, 270);
    bg1 = &add<Grid>("bg1", 0, 2880, 12300, reportHeight);

    // The order follows the fields of AssemblyControls: the order grid bg2 stands before the
    // report grid bg1, and swapping two controls of one type would still compile.
    assembly_.bind({bg2, bg1, Label5, model, Text3, Text4, Text5, Command1});
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
}

void AssemblyStationWindow::listOrders(platform::OpeningSteps& steps) {
    assembly_.reset();
    // A write a kill left unfinished is settled before the window is used.
    bookings::settleUnfinishedWrite(app(), assemblyBookingJournal(name()), bookings::Settling::AtOpening);
    const auto list = [this] {
        assembly_.gc1();
        assembly_.gc2();
    };
    // The list can be run again as a whole because gc1 and gc2 each set up their grid afresh.
    if (!steps.run(list) && !steps.run(list)) assembly_.showEmptyLists();
}

void AssemblyStationWindow::Command2_Click() { workshops::handOverAsUnit(*this, unitId_, "dkBB3"); }

void AssemblyStationWindow::Command3_Click() { workshops::handOverAsUnit(*this, unitId_, "cjrgm"); }

}  // namespace assembly
