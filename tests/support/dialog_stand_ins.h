#pragma once
// Test-only stand-ins for the windows around the shared dialogs that other modules build: the
// callers (jljh, zdgz, cprk, sjsr, gy, CJ1a..CJ11a, zj1a..zj4a) with the commands that open the
// dialogs, doing what those commands write and show, and the report viewers (sjsra, cpbb, kcjb,
// kcpb) with what they read when they open and give back when they close.
//
// Each shows in `handoffPath` the trimmed path it last read of its hand-off file, and in the
// labels `LSCD2` to `LSCD5` those files of MOLVA\XTWJ in hex as they were then (the button
// `readHandoffs` shows them as they are now); the plan callers count in `reloads` how often the
// plan picker had them reload.
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"

namespace testsupport {

// Registers the stand-ins of the given window names, replacing what the program registered under
// those names. Returns the names it has no stand-in for.
std::vector<std::string> registerDialogStandIns(platform::Application& app, const std::vector<std::string>& names);

// Every window name that has a stand-in.
std::vector<std::string> dialogStandInNames();

// How often the plan picker had a stand-in reload (0 for a window that is no stand-in).
int standInReloads(platform::Application& app, std::string_view name);

}  // namespace testsupport
