#pragma once
// The release of an assembly plan: the order file MOLVA\XTWJ\czjh.DAT rebuilt with one
// AssemblyOrderRecord per line, and the text MOLVA\文本文件\<dateKey>产品组装指令.txt.
#include <string>
#include <string_view>
#include <vector>

namespace planning {

// One line of the release list.
struct ReleasedLine {
    int rowNo = 0;  // the product's row in the assemblable list, or its entry number
    std::string model;
    std::string quantity;  // as the list shows it
};

// The lines of the text (without line ends).
std::vector<std::string> assemblyOrderTextLines(std::string_view dateKey, const std::vector<ReleasedLine>& lines);
std::string assemblyOrderTextPath(std::string_view dateKey);

// Replaces the order file with these lines (records 1..n) and writes the text. Every step is
// tried; false when one of them failed.
bool releaseAssemblyOrders(std::string_view dateKey, std::string_view planName, const std::vector<ReleasedLine>& lines);

}  // namespace planning
