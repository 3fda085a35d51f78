/*
 * Offers three buttons that each close this menu and open another window. One flag, openedNext_,
 * tells the close whether it makes way for such a window or ends the administrators' work, and
 * only the latter gives the department entries back to the main menu.
 */
#include "access/dk.h"

#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/main_menu.h"

namespace accounts {

using namespace platform;

dk::dk(Application& app) : Window(app, windowName) {}

void dk::design() {
    setCaption("制造业Tessaly - 数据库建立");
    resize(5100, 3240);
    setFrame(WindowFrame::FixedDialog);
    Command1 = &add<CommandButton>("Command1", 1200, 420, 2700, 540);
    Command1->setCaption("产品基本信息 &A");
    Command2 = &add<CommandButton>("Command2", 1200, 1200, 2700, 540);
    Command2->setCaption("零件基本信息 &B");
    Command3 = &add<CommandButton>("Command3", 1200, 1980, 2700, 540);
    Command3->setCaption("更改密码 &C");
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
}

void dk::Form_Load() {
    placeAtFixedPosition(*this);
    setBackground(Background::WindowBackColour);
    openedNext_ = false;
    auto& main = app().mainMenu();
    main.setDatabaseEntryEnabled(false);
    main.setPasswordChangeEnabled(false);
}

void dk::openNext(const char* windowName) {
    // Set before unload, because the close reads it: set later, the department entries would be
    // enabled while the next window is opening.
    openedNext_ = true;
    unload();
    if (Window* next = app().window(windowName)) next->show();
}

bool dk::Form_QueryUnload(UnloadMode) {
    if (!openedNext_) app().mainMenu().setDepartmentGroupEnabled(true);
    // Cleared so that the next close starts from a plain exit.
    openedNext_ = false;
    return false;
}

}  // namespace accounts
