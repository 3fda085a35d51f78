#pragma once
// How windows open the shared dialogs and get their results without modal dialogs: the caller
// disables itself, leaves record 1 of a hand-off file and shows the dialog; the dialog reads the
// record, writes its result the same way and, when it closes, enables the caller again (chosen
// by the caller code, by the current unit, or fixed); the plan picker also has its caller reload.
// Here the windows' side: showing, enabling and reloading. The records and their files are in
// dialog_handoff_record.h and report_path_record.h, the caller codes in dialog_callers.h, and the
// rule for a handed path in handed_path.h.
#include <string_view>

#include "platform/application.h"

namespace dialogs {

// The caller's side: disables `caller` and shows `dialog` (showDialog); a dialog that is open then
// learns which window asked (HandoffDialog::requestedBy).
void openDialog(platform::Window& caller, std::string_view dialog);
// Shows a dialog or viewer; one that is open already is first told that it is asked for again
// (HandoffDialog). A dialog that does not exist is skipped.
void showDialog(platform::Application& app, std::string_view dialog);

// The dialog's side: enables a window again; a name that names no window does nothing.
void enableWindow(platform::Application& app, std::string_view name);
// Has the plan picker's caller reload itself from LSCD2.DAT (PlanPickerCaller), when that window
// is open; any other window, or none, is left alone.
void reloadPlanPickerCaller(platform::Application& app, std::string_view name);

// A window the plan picker returns to: jljh (gc14), zdgz (gc21) and cprk (gc6) implement it
// with their re-initialise procedure.
class PlanPickerCaller {
public:
    // Reloads the window from the plan path in record 1 of LSCD2.DAT.
    virtual void reloadFromPlanHandoff() = 0;

protected:
    ~PlanPickerCaller() = default;
};

// A dialog that a second caller may ask for while it is open.
class HandoffDialog {
public:
    // Runs before the open dialog is brought forward for a new caller, which has just written its
    // hand-off record and disabled itself.
    virtual void requestedAgain() = 0;
    // The window that asked, when it asked through openDialog: runs after the dialog's opening or
    // after requestedAgain. Dialogs that learn their caller from a hand-off file ignore it.
    virtual void requestedBy(platform::Window& caller) { (void)caller; }

protected:
    ~HandoffDialog() = default;
};

}  // namespace dialogs
