/*
 * Checks a picked path at both ends of its way through a hand-off file: pathFitsField before it is
 * stored, handedPath when a reader takes it back and warns of one that no picker could have given.
 */
#include "dialogs/handed_path.h"

#include "platform/conventions.h"
#include "records/data_path.h"
#include "records/fixed_text.h"

namespace dialogs {

namespace {

// One component of a path: no folder in it, and nothing the file layer would read as a step.
bool plainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The cast keeps the bytes of Chinese text, negative where char is signed, from counting as
    // control characters.
    for (char c : name)
        if (c == '\\' || c == '/' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

bool startsWithFolder(std::string_view path, std::string_view folder) {
    // The size test runs first, so the index stays inside the path.
    return path.size() > folder.size() && path[folder.size()] == '\\' &&
           records::equalsIgnoringCase(path.substr(0, folder.size()), folder);
}

}  // namespace

bool pathFitsField(std::string_view path) {
    // "MOLVA\计划文件\" alone takes 6 + 8 + 1 = 15 bytes, which leaves 45 for the file name.
    const std::string stored = records::toGbk(path);
    return stored.size() <= 60 && records::fromGbk(stored) == path;
}

bool pickerCanGive(std::string_view path, const PickerFiles& files) {
    const std::string_view folder = files.folder;
    const std::string_view name = startsWithFolder(path, folder) ? path.substr(folder.size() + 1) : path;
    return plainName(name) && records::matchesPattern(name, files.pattern) && !records::leadsThroughLink(path);
}

std::optional<std::string> handedPath(platform::Application& app, std::string_view path, const PickerFiles& files) {
    if (path.empty()) return std::string();
    if (pickerCanGive(path, files)) return std::string(path);
    platform::showMessage(app, platform::MessageKind::Warning, " 文件路径不对，没有打开：" + std::string(path) + " ！");
    return std::nullopt;
}

}  // namespace dialogs
