#pragma once
// Wiring of the program: every window class made known to the Application, and the start.
#include <vector>

#include "bookings/booking_journal.h"
#include "platform/application.h"

namespace app {

// Registers every window class by name, points the record layer at the Application's data
// folder and words escaped file failures for the dispatcher's Warning.
void setUpProgram(platform::Application& application);

// The journals of every window that books, settled at the start before any window opens.
std::vector<bookings::BookingJournal> bookingJournalsSettledAtStart();

// Starts the program: the main window DPZ is shown and its load step runs.
void startProgram(platform::Application& application);

}  // namespace app
