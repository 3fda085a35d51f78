#pragma once
// The shared dialogs made known to the Application by name: the six file pickers and the text
// viewer.
#include "platform/application.h"

namespace dialogs {

void registerDialogWindows(platform::Application& application);

}  // namespace dialogs
