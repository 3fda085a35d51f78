#pragma once
// The logins, the password changes and the master-data menu made known to the Application.
#include "platform/application.h"

namespace accounts {

void registerAccessWindows(platform::Application& application);

}  // namespace accounts
