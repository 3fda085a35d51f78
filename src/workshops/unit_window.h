#pragma once
// What every unit window does around its own station: naming itself in cjcm.DAT, handing over to
// the password change, a report picker or the text viewer, and giving back its menu entries when
// it closes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/conventions.h"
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

// The user who logged in last in the unit account family (cjqm.DAT); blank when nobody has. A
// missing file is not created; a file that cannot be read throws.
std::string readUnitSigningUser();

// The unit user a window signs its writes with: read when the window opens. A last-user file that
// is there but cannot be read is said by the opening's steps, and read again at each write, whose
// failure refuses it, so nothing is signed without its user.
class SigningUser {
public:
    void readAtOpening(platform::OpeningSteps& steps);
    // The user to sign with; read again while the opening could not read it (a failure throws).
    std::string forWrite() const;
    const std::string& name() const { return name_; }

private:
    std::string name_;
    bool read_ = true;
};

}  // namespace workshops
