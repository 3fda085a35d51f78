#pragma once
// The write of a shop-floor booking (sjsr, cprk, the assembly workshops): its line in the day's
// report and the records it books on, as one unit of work in the window's journal, and the
// booking shown once it stands.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "bookings/booking_journal.h"
#include "platform/application.h"
#include "records/record_file.h"
#include "records/unit_of_work.h"

namespace bookings {

// The day's report a booking writes its line into.
struct BookedReport {
    std::string_view path;
    int maxLines = 0;
    // A line in use that the booking writes over (an assembly workshop correcting one of its own
    // lines); 0, or a line the report no longer holds, takes the first free line.
    int replace = 0;
};

// What a booking writes: its report line (numbered where it goes) and the records it books on.
template <class Line>
struct BookedLine {
    Line line;
    std::vector<records::RecordChange> records;
};

// Books a line of `report` with the records it books on as one unit of work in the window's
// journal: both are written or neither. The line goes over the line it replaces, else into the
// first free record (the first whose line number is below 1); a full report, or a free record that
// still holds data (a line whose number was damaged), is refused with its Warning and nothing is
// written. Past those checks `book(replaced)` gives the line and its records (`replaced`: the line
// written over, or null), so what it reads is read after the report. A failure that stops the
// write takes both back and goes on to the dispatcher. Once written, `showBooked` shows the
// booking; a failure of that is told as a booking that stands (showStandingBooking). The caller
// has settled what a kill or a failure left of its last booking.
template <class Line>
void bookReportLine(platform::Application& app, const BookingJournal& journal, const BookedReport& report,
                    const std::function<BookedLine<Line>(const Line* replaced)>& book,
                    const std::function<void()>& showBooked);

namespace detail {

struct EncodedBooking {
    records::Bytes line;
    std::vector<records::RecordChange> records;
};
void bookReportLine(platform::Application& app, const BookingJournal& journal, const BookedReport& report,
                    std::size_t lineLength,
                    const std::function<EncodedBooking(int lineNo, const records::Bytes* replaced)>& book,
                    const std::function<void()>& showBooked);

}  // namespace detail

template <class Line>
void bookReportLine(platform::Application& app, const BookingJournal& journal, const BookedReport& report,
                    const std::function<BookedLine<Line>(const Line* replaced)>& book,
                    const std::function<void()>& showBooked) {
    detail::bookReportLine(
        app, journal, report, Line::length,
        [&book](int lineNo, const records::Bytes* replaced) {
            std::optional<Line> old;
            if (replaced) old = records::decodeRecord<Line>(*replaced);
            BookedLine<Line> booked = book(old ? &*old : nullptr);
            booked.line.lineNo = static_cast<std::int16_t>(lineNo);
            return detail::EncodedBooking{records::encodeRecord(booked.line), std::move(booked.records)};
        },
        showBooked);
}

}  // namespace bookings
