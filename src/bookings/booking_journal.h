#pragma once
// The booking journals of the shop-floor windows (the warehouses and the assembly workshops): a
// window's journal, the files its booking may write, and settling what a kill or a failure left
// of its last booking, told to the user.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "records/unit_of_work.h"

namespace bookings {

// The journal of the writes a shop-floor window makes as one unit of work (a booking's report
// line and the record it books on): MOLVA\XTWJ\<window>.jnl, and the kinds of file that
// booking writes, the only files a journal of it may name.
struct BookingJournal {
    std::string path;
    std::vector<records::UnitFile> files;
};
BookingJournal bookingJournal(std::string_view windowName, std::vector<records::UnitFile> files);

// When a journal is settled: at the program's start, at its window's opening, at a booking.
enum class Settling { AtStart, AtOpening, AtBooking };
enum class Settled {
    Nothing,    // no journal was left
    Something,  // a unit left was completed, taken back or could not be told either, and the user told so
    Refused,    // it cannot be settled, told by a Warning: nothing may be written over it
};
// Settles what a kill or a failure left of the window's last unit of work and tells the user what
// became of it; the journal goes only once that was told. A Warning the start said is not said again by the window's opening. At a booking,
// Something stops the booking, which is told so after the settle's message (notBookedText): the
// window keeps what was typed for one more press.
Settled settleUnfinishedWrite(platform::Application& app, const BookingJournal& journal, Settling when);

inline constexpr const char* notBookedText = " 本次没有写入，请核对后重新写入 ！";

// Shows a booking whose files are written and whose journal is gone. A failure of that is told
// as the dispatcher words it with bookingStandsNote added, never as a failed booking, which would
// invite booking it again.
void showStandingBooking(platform::Application& app, const std::function<void()>& show);
inline constexpr const char* bookingStandsNote = "\r\n这次写入已经生效";

// " 记帐记录已损坏，没有写入，请核对日报表和所记数据后删除此文件：<journal> ！"
std::string damagedJournalText(std::string_view journalPath);

}  // namespace bookings
