#pragma once
// The widget of each control kind, made by makeControlView.
#include <memory>

#include "platform/qt/control_view.h"

namespace platform::qt {

// Labels, text boxes, buttons, check and option buttons, frames, pictures, lines, calendars and
// tab controls.
std::unique_ptr<ControlView> makeSimpleView(ViewContext& context, Control& control, QWidget* parent);
// List and combo boxes, drive, directory and file lists.
std::unique_ptr<ControlView> makeListView(ViewContext& context, Control& control, QWidget* parent);
std::unique_ptr<ControlView> makeGridView(ViewContext& context, Grid& grid, QWidget* parent);

// Horizontal alignment of text for the model's alignment.
Qt::Alignment horizontalAlignment(Alignment alignment);

}  // namespace platform::qt
