/*
 * Writes text lines as GBK bytes with CR LF endings, gathering them into large pieces so that a
 * long report needs little memory.
 */
#include "planning/text_report.h"

#include "records/fixed_text.h"
#include "records/record_file.h"

namespace planning {

void writeTextReport(std::string_view definedPath, const std::vector<std::string>& lines) {
    writeTextReport(definedPath, [&](const TextLineSink& put) {
        for (const auto& line : lines) put(line);
    });
}

void writeTextReport(std::string_view definedPath, const std::function<void(const TextLineSink&)>& produce) {
    constexpr std::size_t piece = 1 << 20;
    records::writeWholeFileInPieces(definedPath, [&](const auto& write) {
        std::string bytes;
        auto put = [&] {
            write(records::Bytes(bytes.begin(), bytes.end()));
            bytes.clear();
        };
        produce([&](std::string_view line) {
            records::appendGbk(bytes, line);
            bytes += "\r\n";
            // The size is tested after a whole line, so a piece may run somewhat past 1 MiB but
            // never splits a line.
            if (bytes.size() >= piece) put();
        });
        if (!bytes.empty()) put();
    });
}

// 30 becomes " 30 " and -5 becomes "-5 ".
std::string printedNumber(std::int64_t value) {
    return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

}  // namespace planning
