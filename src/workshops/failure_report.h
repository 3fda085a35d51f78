#pragma once
// Failures of a unit window's file work shown the way the dispatcher shows them, so that a
// window can report one and still finish its own steps.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/application.h"
#include "platform/conventions.h"

namespace workshops {

// Runs `work`; a failure that ends it is shown as the failure Warning. False when it failed.
bool runReportingFailure(platform::Application& app, const std::function<void()>& work);

// The steps of an opening, as every window has them.
using platform::OpeningSteps;

}  // namespace workshops
