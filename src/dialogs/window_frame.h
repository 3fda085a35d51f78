#pragma once
// A window's size is its outer size, frame and title bar included, while the dialogs are laid out
// by their inner area: they add the frame a child window gets on the desktop.
#include "platform/window.h"

namespace dialogs {

inline constexpr int frameWidthTwips = 120;   // both side borders
inline constexpr int frameHeightTwips = 450;  // the title bar and the bottom border

inline void setInnerArea(platform::Window& window, int width, int height) {
    window.resize(width + frameWidthTwips, height + frameHeightTwips);
}

}  // namespace dialogs
