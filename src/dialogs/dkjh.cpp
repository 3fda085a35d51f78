#include "dialogs/dkjh.h"

#include "dialogs/dialog_callers.h"
#include "records/failure.h"

namespace dialogs {

dkjh::dkjh(platform::Application& app) : FilePickerDialog(app, windowName, {"打开计划", planFiles}) {}

void dkjh::readParameters() {
    // An unreadable file leaves the caller of the previous opening.
    records::abandonOnFailure([&] {
        handoff_ = readDialogHandoff(planHandoffFile);
        callerKnown_ = true;
    });
}

void dkjh::requestedAgain() {
    const std::int16_t previous = handoff_.callerCode;
    const bool previousKnown = callerKnown_;
    readParameters();
    // The window that asked first gets its input back; only the new caller reloads later.
    if (previousKnown && handoff_.callerCode != previous) enableWindow(app(), planPickerCaller(previous));
}

void dkjh::handOn(const std::string& path) {
    // A failed write still closes the picker: the caller reloads what the file holds.
    records::skipFailingStep([&] { writeDialogHandoff(planHandoffFile, path, handoff_.callerCode); });
    unload();
}

void dkjh::returnToCaller() {
    if (!callerKnown_) {
        // No caller was ever read: give every open plan-picker caller its input back, so that
        // none is left disabled; none reloads, since nothing says which one asked.
        for (std::int16_t code : {PlanPickerCallerCode::jljh, PlanPickerCallerCode::zdgz, PlanPickerCallerCode::cprk}) {
            const std::string_view name = planPickerCaller(code);
            if (app().isRegistered(name) && app().window(name)->loaded()) enableWindow(app(), name);
        }
        return;
    }
    const std::string_view caller = planPickerCaller(handoff_.callerCode);
    if (caller.empty()) return;
    enableWindow(app(), caller);
    unload();
    reloadPlanPickerCaller(app(), caller);
}

}  // namespace dialogs
