/*
 * Shows dialogs and wakes their callers by window name, asking whether a name is registered before
 * fetching its window, so that an unknown name is passed over.
 */
#include "dialogs/dialog_handoff.h"

namespace dialogs {

void openDialog(platform::Window& caller, std::string_view dialog) {
    caller.setEnabled(false);
    // Shown before the test below, so that a dialog this call has just loaded learns its caller as
    // well as one that was open already.
    showDialog(caller.app(), dialog);
    platform::Application& app = caller.app();
    platform::Window* window = app.isRegistered(dialog) ? app.window(dialog) : nullptr;
    if (window == nullptr || !window->loaded()) return;
    if (auto* asked = dynamic_cast<HandoffDialog*>(window)) asked->requestedBy(caller);
}

void showDialog(platform::Application& app, std::string_view dialog) {
    platform::Window* window = app.isRegistered(dialog) ? app.window(dialog) : nullptr;
    if (window == nullptr) return;
    // Has to be tested before show(), after which a first opening would look like a repeated one.
    if (window->loaded())
        if (auto* asked = dynamic_cast<HandoffDialog*>(window)) asked->requestedAgain();
    window->show();
}

void enableWindow(platform::Application& app, std::string_view name) {
    if (name.empty() || !app.isRegistered(name)) return;
    if (platform::Window* window = app.window(name)) window->setEnabled(true);
}

void reloadPlanPickerCaller(platform::Application& app, std::string_view name) {
    if (name.empty() || !app.isRegistered(name)) return;
    platform::Window* window = app.window(name);
    if (window == nullptr || !window->loaded()) return;
    if (auto* caller = dynamic_cast<PlanPickerCaller*>(window)) caller->reloadFromPlanHandoff();
}

}  // namespace dialogs
