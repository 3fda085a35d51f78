#include "bookings/report_line_booking.h"

#include <string>

#include "platform/conventions.h"
#include "records/record_list.h"

namespace bookings {

namespace {

// Only the line number of a report line, to find the first free one.
struct LineNumber {
    static constexpr std::size_t length = 2;
    std::int16_t lineNo = 0;
    template <class IO>
    void fields(IO& io) {
        io(lineNo);
    }
};

// The lines in use: line 1 up to the first whose number is below 1, at most maxLines. A missing
// report holds none and stays missing.
int linesInUse(std::string_view reportPath, std::size_t recordLength, int maxLines) {
    if (!records::fileExists(reportPath)) return 0;
    const records::RecordFile file(reportPath, recordLength);
    int inUse = maxLines;
    records::readRecordList<LineNumber>(file, maxLines, records::ListForm::Plain,
                                        [&](std::int64_t n, const LineNumber&, bool terminator) {
                                            if (terminator) inUse = static_cast<int>(n) - 1;
                                        });
    return inUse;
}

}  // namespace

namespace detail {

void bookReportLine(platform::Application& app, const BookingJournal& journal, const BookedReport& report,
                    std::size_t lineLength,
                    const std::function<EncodedBooking(int lineNo, const records::Bytes* replaced)>& book,
                    const std::function<void()>& showBooked) {
    const int inUse = linesInUse(report.path, lineLength, report.maxLines);
    const bool replacing = report.replace >= 1 && report.replace <= inUse;
    const int lineNo = replacing ? report.replace : inUse + 1;
    if (lineNo > report.maxLines) {
        platform::showMessage(app, platform::MessageKind::Warning, platform::reportFullText(report.maxLines));
        return;
    }
    // A line in use is written over only as the one replaced.
    if (platform::refusedAsDamagedSlot(app, replacing || records::isFreeSlot(report.path, lineLength, lineNo),
                                       report.path))
        return;
    std::optional<records::Bytes> replaced;
    if (replacing) replaced = records::RecordFile(report.path, lineLength).readBytes(lineNo);
    EncodedBooking booked = book(lineNo, replaced ? &*replaced : nullptr);
    std::vector<records::RecordChange> changes{
        records::RecordChange{std::string(report.path), lineLength, lineNo, std::move(booked.line)}};
    for (records::RecordChange& change : booked.records) changes.push_back(std::move(change));
    records::writeAsOneUnit(journal.path, changes);
    showStandingBooking(app, showBooked);
}

}  // namespace detail

}  // namespace bookings
