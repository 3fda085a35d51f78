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

// The journal of the writes a shop-floor window makes as one unit of work (a booking's report
// line and the record it books on): MOLVA\XTWJ\<window>.jnl.
std::string unitOfWorkJournal(std::string_view windowName);
// Settles what a kill or a failure left of the window's last unit of work and tells the user what
// became of it. False, told by the failure Warning, while it cannot be settled: nothing may be
// written over it then.
bool settleUnfinishedWrite(platform::Application& app, std::string_view journalPath);

// The steps of an opening, as every window has them.
using platform::OpeningSteps;

}  // namespace workshops
