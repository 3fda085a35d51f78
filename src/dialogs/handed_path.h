#pragma once
// The paths a picker hands over through a hand-off file, and the one rule by which every reader
// of such a file takes them: a damaged or planted path never leads elsewhere in the data folder
// or out of it, nor to a file of another kind.
#include <optional>
#include <string>
#include <string_view>

#include "platform/application.h"
#include "records/data_path.h"
#include "records/plan_line_record.h"

namespace dialogs {

// What a picker lists: the files of its folder, or of the current directory, that match its pattern
// (letter case ignored).
struct PickerFiles {
    const char* folder;
    const char* pattern;
};
inline constexpr PickerFiles planFiles{records::planFolder, "*.ddj"};                   // dkjh
inline constexpr PickerFiles textFiles{records::textFolder, "*.txt"};                   // dkwj
inline constexpr PickerFiles partsReportFiles{records::reportFolder, "*.ddb"};          // dkBB
inline constexpr PickerFiles finishedGoodsReportFiles{records::reportFolder, "*.cpb"};  // dkBB1
inline constexpr PickerFiles machiningReportFiles{records::reportFolder, "*.CjB"};      // dkBB2
inline constexpr PickerFiles assemblyReportFiles{records::reportFolder, "*.ZPB"};       // dkBB3

// Whether a path can be stored in a 60-byte path field so that a reader gets the same path back:
// at most 60 bytes in GBK, and nothing GBK cannot hold.
bool pathFitsField(std::string_view path);

// Whether the picker can have given the path: a file directly in the current directory or
// directly in the picker's folder (letter case aside) whose name matches the picker's pattern,
// and no link, which the pickers never list.
bool pickerCanGive(std::string_view path, const PickerFiles& files);
// The path a reader of a hand-off file goes on with: the path itself when the picker can have
// given it, empty when the file names none; for any other path the Warning
// " 文件路径不对，没有打开：<path> ！" is shown and nullopt returned, and the reader opens and
// writes nothing.
std::optional<std::string> handedPath(platform::Application& app, std::string_view path, const PickerFiles& files);

}  // namespace dialogs
