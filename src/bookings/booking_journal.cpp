#include "bookings/booking_journal.h"

#include "platform/conventions.h"

namespace bookings {

BookingJournal bookingJournal(std::string_view windowName, std::vector<records::UnitFile> files) {
    return BookingJournal{"MOLVA\\XTWJ\\" + std::string(windowName) + ".jnl", std::move(files)};
}

std::string damagedJournalText(std::string_view journalPath) {
    return " 记帐记录已损坏，没有写入，请核对日报表和所记数据后删除此文件：" + std::string(journalPath) + " ！";
}

namespace {

std::string joined(const std::vector<std::string>& paths) {
    std::string text;
    for (const auto& path : paths) text += (text.empty() ? "" : "、") + path;
    return text;
}

}  // namespace

Settled settleUnfinishedWrite(platform::Application& app, const BookingJournal& journal, Settling when) {
    records::SettledUnit settled;
    std::string failure;
    try {
        settled = records::settleInterruptedUnit(journal.path, journal.files);
    } catch (const records::DamagedJournalFailure&) {
        failure = damagedJournalText(journal.path);
    } catch (const std::exception& e) {
        failure = app.failureText(e);
    }
    const std::string toldAtStart = "settled at start " + journal.path;
    if (!failure.empty()) {
        if (when == Settling::AtStart) app.keepNote(toldAtStart, failure);
        if (when != Settling::AtOpening || app.note(toldAtStart) != failure)
            platform::showMessage(app, platform::MessageKind::Warning, failure);
        return Settled::Refused;
    }
    if (!app.note(toldAtStart).empty()) app.keepNote(toldAtStart, {});
    if (settled.outcome == records::InterruptedUnit::None) return Settled::Nothing;
    const std::string name = journal.path.substr(journal.path.rfind('\\') + 1);
    using records::InterruptedUnit;
    const auto warn = [&](const std::string& text) {
        platform::showMessage(app, platform::MessageKind::Warning, text);
    };
    if (settled.outcome == InterruptedUnit::Undetermined) {
        // Nothing of it was written: the files the booking touched are named, not called rewritten.
        warn(" 上次中断的写入不能确定是否完成（" + name + "）" +
             (settled.toCheck.empty() ? "" : "，文件保留未动，请核对：" + joined(settled.toCheck) + " ") + "！");
    } else {
        const bool completed = settled.outcome == InterruptedUnit::Completed;
        const std::string told = completed ? " 上次中断的写入已经完成（" + name + "）"
                                           : " 上次中断的写入没有完成，已经撤销，请重新输入（" + name + "）";
        if (!settled.toCheck.empty())
            warn(told + "，这些文件已被另外改写，保留未动，请核对：" + joined(settled.toCheck) + " ！");
        else if (completed) platform::showMessage(app, platform::MessageKind::Notice, told + "！");
        else warn(told + "！");
    }
    // The journal goes only now that its outcome was told: a kill before this leaves it, and the
    // next settle finds the same outcome and tells it. One that cannot be removed is told, and is
    // settled again at the next use.
    try {
        records::forgetSettledUnit(journal.path);
    } catch (const std::exception& e) {
        platform::showMessage(app, platform::MessageKind::Warning, app.failureText(e));
        return Settled::Refused;
    }
    // The booking that found the journal is not made, whatever became of the last one: it is made
    // by one more press, from the figures as they are now.
    if (when == Settling::AtBooking) platform::showMessage(app, platform::MessageKind::Notice, notBookedText);
    return Settled::Something;
}

void showStandingBooking(platform::Application& app, const std::function<void()>& show) {
    try {
        show();
    } catch (const std::exception& failure) {
        platform::showMessage(app, platform::MessageKind::Warning, app.failureText(failure) + bookingStandsNote);
    }
}

}  // namespace bookings
