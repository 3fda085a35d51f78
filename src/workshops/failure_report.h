#pragma once
// Failures of a unit window's file work shown the way the dispatcher shows them, so that a
// window can report one and still finish its own steps.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "platform/conventions.h"
#include "records/unit_of_work.h"

namespace workshops {

// Runs `work`; a failure that ends it is shown as the failure Warning. False when it failed.
bool runReportingFailure(platform::Application& app, const std::function<void()>& work);

// The journal of the writes a shop-floor window makes as one unit of work (a booking's report
// line and the record it books on): MOLVA\XTWJ\<window>.jnl, and the kinds of file that
// booking writes, the only files a journal of it may name.
struct BookingJournal {
    std::string path;
    std::vector<records::UnitFile> files;
};
std::string unitOfWorkJournal(std::string_view windowName);
BookingJournal bookingJournal(std::string_view windowName, std::vector<records::UnitFile> files);

// When a journal is settled: at the program's start, at its window's opening, at a booking.
enum class Settling { AtStart, AtOpening, AtBooking };
enum class Settled {
    Nothing,    // no journal was left
    Something,  // a unit left was completed or taken back, and the user told so
    Refused,    // it cannot be settled, told by a Warning: nothing may be written over it
};
// Settles what a kill or a failure left of the window's last unit of work and tells the user what
// became of it. A Warning the start said is not said again by the window's opening.
Settled settleUnfinishedWrite(platform::Application& app, const BookingJournal& journal, Settling when);

// " 记帐记录已损坏，没有写入，请核对日报表和所记数据后删除此文件：<journal> ！"
std::string damagedJournalText(std::string_view journalPath);

// The steps of an opening, as every window has them.
using platform::OpeningSteps;

}  // namespace workshops
