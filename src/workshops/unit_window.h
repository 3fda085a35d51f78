#pragma once
// What every unit window does around its own station: naming itself in cjcm.DAT, handing over to
// the password change, a report picker or the text viewer, and giving back its menu entries when
// it closes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window.h"

namespace workshops {

// Record 1 of cjcm.DAT takes the window's unit id, its name kept (a unit window opening).
void nameUnitInCurrentUnit(std::int16_t unitId);

// Names the unit in cjcm.DAT with the window's trimmed caption, then disables the window and shows
// the dialog: the dialog serves, and gives input back to, this unit even while another unit window
// is open.
void handOverAsUnit(platform::Window& window, std::int16_t unitId, std::string_view dialog);

// The unit window closing: its main-menu entry and the production submenu DPZ.SCB are enabled.
void giveBackUnitEntries(platform::Application& app, std::int16_t unitId);

}  // namespace workshops
