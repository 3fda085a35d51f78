#pragma once
// The unit of work of a shop-floor window's booking: its journal, and settling what a kill or a
// failure left of it.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/application.h"
#include "platform/conventions.h"

namespace workshops {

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
