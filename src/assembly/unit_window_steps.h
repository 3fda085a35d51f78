#pragma once
// Steps every assembly and machining-and-assembly window takes: reading the signing user, naming
// itself in the current-unit record, handing over to a dialog as this unit, giving back its menu
// entries.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/application.h"
#include "platform/window.h"

namespace assembly {

// The unit user who logged in last (cjqm.DAT); a missing file gives a blank name and stays
// missing. A file that cannot be read throws.
std::string readSigningUser();

// Record 1 of cjcm.DAT with this window's unit id and the name it held; throws on failure.
void nameCurrentUnit(std::int16_t unitId);

// The window writes its unit id and trimmed caption to cjcm.DAT, so that the dialog (report
// picker, password change) serves and gives back this window, then hands over to it.
void handOverAsUnit(platform::Window& window, std::int16_t unitId, std::string_view dialog);

// Closing: the window's own main-menu entry and the production submenu are enabled again.
void giveBackUnitEntries(platform::Application& app, std::int16_t unitId);

}  // namespace assembly
