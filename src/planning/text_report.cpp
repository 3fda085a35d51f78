#include "planning/text_report.h"

#include <fstream>

#include "records/data_path.h"
#include "records/failure.h"
#include "records/fixed_text.h"

namespace planning {

void writeTextReport(std::string_view definedPath, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += records::toGbk(line) + "\r\n";
    std::ofstream file(records::resolveDataPath(definedPath), std::ios::binary | std::ios::trunc);
    if (!file) throw records::FileFailure(std::string(definedPath), "无法建立文件");
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) throw records::FileFailure(std::string(definedPath), "无法写入文件");
}

std::string printedNumber(std::int64_t value) {
    return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

}  // namespace planning
