#include "dialogs/dialog_handoff.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/conventions.h"
#include "records/data_path.h"
#include "records/fixed_text.h"
#include "records/record_file.h"

namespace dialogs {

namespace {

template <std::size_t N>
std::string_view lookUp(const std::array<std::pair<std::int16_t, const char*>, N>& table, std::int16_t key) {
    for (const auto& [code, name] : table)
        if (code == key) return name;
    return {};
}

constexpr std::array<std::pair<std::int16_t, const char*>, 3> planCallers{{
    {PlanPickerCallerCode::jljh, "jljh"},
    {PlanPickerCallerCode::zdgz, "zdgz"},
    {PlanPickerCallerCode::cprk, "cprk"},
}};

constexpr std::array<std::pair<std::int16_t, const char*>, 4> textCallers{{
    {TextViewerCallerCode::jljh, "jljh"},
    {TextViewerCallerCode::zdgz, "zdgz"},
    {TextViewerCallerCode::gy, "gy"},
    {TextViewerCallerCode::CJ11a, "CJ11a"},
}};

constexpr std::array<std::pair<std::int16_t, const char*>, 12> machiningUnits{{
    {2, "CJ1a"},
    {3, "CJ2a"},
    {4, "CJ3a"},
    {5, "CJ4a"},
    {6, "CJ5a"},
    {7, "CJ6a"},
    {8, "CJ7a"},
    {9, "CJ8a"},
    {10, "CJ9a"},
    {11, "CJ10a"},
    {16, "zj1a"},
    {17, "zj2a"},
}};

constexpr std::array<std::pair<std::int16_t, const char*>, 4> assemblyUnits{{
    {16, "zj1a"},
    {17, "zj2a"},
    {18, "zj3a"},
    {19, "zj4a"},
}};

}  // namespace

std::string_view planPickerCaller(std::int16_t callerCode) { return lookUp(planCallers, callerCode); }
std::string_view textViewerCaller(std::int16_t callerCode) { return lookUp(textCallers, callerCode); }
std::string_view machiningReportCaller(std::int16_t unitId) { return lookUp(machiningUnits, unitId); }
std::string_view assemblyReportCaller(std::int16_t unitId) { return lookUp(assemblyUnits, unitId); }

void writeDialogHandoff(std::string_view file, std::string_view path, std::int16_t callerCode) {
    DialogHandoffRecord record;
    record.path = records::trimText(path);
    record.callerCode = callerCode;
    records::saveRecord(file, 1, record);
}

DialogHandoffRecord readDialogHandoff(std::string_view file) {
    return records::RecordFile(file, DialogHandoffRecord::length).read<DialogHandoffRecord>(1);
}

void writeReportPath(std::string_view file, std::string_view path) {
    ReportPathRecord record;
    record.path = records::trimText(path);
    records::saveRecord(file, 1, record);
}

bool pathFitsField(std::string_view path) {
    const std::string stored = records::toGbk(path);
    return stored.size() <= 60 && records::fromGbk(stored) == path;
}

void openDialog(platform::Window& caller, std::string_view dialog) {
    caller.setEnabled(false);
    showDialog(caller.app(), dialog);
    platform::Application& app = caller.app();
    platform::Window* window = app.isRegistered(dialog) ? app.window(dialog) : nullptr;
    if (window == nullptr || !window->loaded()) return;
    if (auto* asked = dynamic_cast<HandoffDialog*>(window)) asked->requestedBy(caller);
}

void showDialog(platform::Application& app, std::string_view dialog) {
    platform::Window* window = app.isRegistered(dialog) ? app.window(dialog) : nullptr;
    if (window == nullptr) return;
    if (window->loaded())
        if (auto* asked = dynamic_cast<HandoffDialog*>(window)) asked->requestedAgain();
    window->show();
}

void enableWindow(platform::Application& app, std::string_view name) {
    if (name.empty() || !app.isRegistered(name)) return;
    if (platform::Window* window = app.window(name)) window->setEnabled(true);
}

void reloadPlanPickerCaller(platform::Application& app, std::string_view name) {
    if (name.empty() || !app.isRegistered(name)) return;
    platform::Window* window = app.window(name);
    if (window == nullptr || !window->loaded()) return;
    if (auto* caller = dynamic_cast<PlanPickerCaller*>(window)) caller->reloadFromPlanHandoff();
}

}  // namespace dialogs

namespace dialogs {

namespace {

// One component of a path: no folder in it, and nothing the file layer would read as a step.
bool plainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '\\' || c == '/' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

bool startsWithFolder(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path[folder.size()] == '\\' &&
           records::equalsIgnoringCase(path.substr(0, folder.size()), folder);
}

// Whether the path leads through a link: the named entry is one, or a folder on the way is.
bool throughLink(std::string_view path) {
    const int fd = records::openDataFile(path, O_PATH | O_NOFOLLOW);
    if (fd < 0) return errno == ELOOP;
    struct stat info {};
    const bool link = ::fstat(fd, &info) == 0 && S_ISLNK(info.st_mode);
    ::close(fd);
    return link;
}

}  // namespace

bool pickerCanGive(std::string_view path, const PickerFiles& files) {
    const std::string_view folder = files.folder;
    const std::string_view name = startsWithFolder(path, folder) ? path.substr(folder.size() + 1) : path;
    return plainName(name) && records::matchesPattern(name, files.pattern) && !throughLink(path);
}

std::optional<std::string> handedPath(platform::Application& app, std::string_view path, const PickerFiles& files) {
    if (path.empty()) return std::string();
    if (pickerCanGive(path, files)) return std::string(path);
    platform::showMessage(app, platform::MessageKind::Warning, refusedPathText(path));
    return std::nullopt;
}

std::string refusedPathText(std::string_view path) { return " 文件路径不对，没有打开：" + std::string(path) + " ！"; }

}  // namespace dialogs
