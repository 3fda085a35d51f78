#include "warehouse/warehouse_report.h"

#include "platform/application.h"
#include "platform/conventions.h"
#include "records/data_path.h"
#include "records/record_list.h"

namespace warehouse {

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

}  // namespace

std::string reportPath(std::string_view fileName) { return records::joinDataPath(records::reportFolder, fileName); }

int firstFreeLine(std::string_view reportPath, std::size_t recordLength, int maxLines) {
    if (!records::fileExists(reportPath)) return 1;
    const records::RecordFile file(reportPath, recordLength);
    int free = 0;
    records::readRecordList<LineNumber>(file, maxLines, records::ListForm::Plain,
                                        [&](std::int64_t n, const LineNumber&, bool terminator) {
                                            if (terminator) free = static_cast<int>(n);
                                        });
    return free;
}

namespace detail {

bool bookLine(platform::Application& app, std::string_view journal, std::string_view reportPath, int maxLines,
              const std::function<records::Bytes(int lineNo)>& encodeLine, std::size_t recordLength,
              const records::RecordChange& record) {
    const int lineNo = firstFreeLine(reportPath, recordLength, maxLines);
    if (lineNo < 1) {
        platform::showMessage(app, platform::MessageKind::Warning, reportFullText(maxLines));
        return false;
    }
    if (platform::refusedAsDamagedSlot(app, records::isFreeSlot(reportPath, recordLength, lineNo), reportPath))
        return false;
    records::writeAsOneUnit(
        journal, {records::RecordChange{std::string(reportPath), recordLength, lineNo, encodeLine(lineNo)}, record});
    return true;
}

}  // namespace detail

}  // namespace warehouse
