#include "warehouse/warehouse_report.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/application.h"

#include "platform/conventions.h"
#include "records/data_path.h"
#include "records/failure.h"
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


std::string reportPath(std::string_view fileName) { return records::joinDataPath(reportFolder, fileName); }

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

bool bookLine(platform::Application& app, std::string_view reportPath, int maxLines,
              const std::function<records::Bytes(int lineNo)>& encodeLine, std::size_t recordLength,
              const std::function<void()>& writeRecord) {
    const int lineNo = firstFreeLine(reportPath, recordLength, maxLines);
    if (lineNo < 1) {
        platform::showMessage(app, platform::MessageKind::Warning, reportFullText(maxLines));
        return false;
    }
    std::int64_t lengthBefore = 0;
    {
        records::RecordFile report(reportPath, recordLength);
        lengthBefore = report.byteLength();
        report.writeBytes(lineNo, encodeLine(lineNo));
        report.close();
    }
    try {
        writeRecord();
    } catch (const records::OperationFailure&) {
        // The line was appended: the file gets its old length back; a line written into a free
        // record inside the file becomes free again.
        records::skipFailingStep([&] {
            const auto appendedAt = static_cast<std::int64_t>(lineNo - 1) * static_cast<std::int64_t>(recordLength);
            if (appendedAt >= lengthBefore) {
                std::error_code error;
                std::filesystem::resize_file(records::resolveDataPath(reportPath),
                                             static_cast<std::uintmax_t>(lengthBefore), error);
                if (!error) return;
            }
            records::RecordFile report(reportPath, recordLength);
            report.writeBytes(lineNo, records::Bytes(recordLength, 0));
            report.close();
        });
        throw;
    }
    return true;
}

}  // namespace detail

}  // namespace warehouse
