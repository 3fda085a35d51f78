#pragma once
// Steps every assembly and machining-and-assembly window takes: reading the signing user, naming
// itself in the current-unit record, handing over to a dialog as this unit, the retried opening
// step and the failure it reports.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/application.h"
#include "platform/window.h"

namespace assembly {

// Shows a caught failure as the record layer's failure Warning.
void reportFailure(platform::Application& app, const std::exception_ptr& failure);

// The unit user who logged in last (cjqm.DAT); a missing file gives a blank name and stays
// missing. A read that fails keeps `userName` and is reported.
void readSigningUser(platform::Application& app, std::string& userName);

// Record 1 of cjcm.DAT with this window's unit id and the name it held; throws on failure.
void nameCurrentUnit(std::int16_t unitId);

// Runs an opening step; a failing step runs once more, and a second failure is reported.
// False when the step failed twice.
bool runOpeningStep(platform::Application& app, const std::function<void()>& step);

// The window writes its unit id and trimmed caption to cjcm.DAT, so that the dialog (report
// picker, password change) serves and gives back this window, then hands over to it.
void handOverAsUnit(platform::Window& window, std::int16_t unitId, std::string_view dialog);

// Closing: the window's own main-menu entry and the production submenu are enabled again.
void giveBackUnitEntries(platform::Application& app, std::int16_t unitId);

}  // namespace assembly
