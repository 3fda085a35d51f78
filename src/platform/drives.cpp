/*
 * Works out which folders count as drives and which of them holds a given folder.
 * currentDriveSource gathers the mount points, home and login name; reachableDrives filters them
 * through a readability test that the caller passes in, so the rule itself never touches the disk.
 * driveHolding then searches such a list. Paths are compared in the plain form made by
 * plainFolder, by text alone, so symbolic links are not resolved.
 */
#include "platform/drives.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

namespace {

// A folder without "." and ".." steps or a trailing separator.
fs::path plainFolder(const fs::path& folder) {
    fs::path plain = folder.lexically_normal();
    // A trailing separator leaves an empty last component, which would spoil comparisons:
    // "/media/usb/" becomes "/media/usb". The root has no file name either and is kept as it is.
    if (!plain.has_filename() && plain != plain.root_path()) plain = plain.parent_path();
    return plain;
}

// Whether `inner` is `outer` or lies under it, by whole components.
bool liesIn(const fs::path& inner, const fs::path& outer) {
    // Both paths are held in named variables because the iterators below point into them.
    const fs::path a = plainFolder(outer), b = plainFolder(inner);
    auto ai = a.begin(), bi = b.begin();
    // Comparing components rather than characters keeps "/mnt2" out of "/mnt", while "/mnt/usb"
    // and "/mnt" itself are in.
    for (; ai != a.end(); ++ai, ++bi)
        if (bi == b.end() || *ai != *bi) return false;
    return true;
}

// The mount table escapes blanks, tabs, line breaks and backslashes as three octal digits.
std::string unescapeMountPoint(std::string_view field) {
    std::string plain;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash not followed by three octal digits is copied unchanged.
        const bool octal =
            field[i] == '\\' && i + 3 < field.size() &&
            std::all_of(field.begin() + static_cast<long>(i) + 1, field.begin() + static_cast<long>(i) + 4,
                        [](char c) { return c >= '0' && c <= '7'; });
        if (octal) {
            // For "\040" this is 0 * 64 + 4 * 8 + 0 = 32, a blank.
            plain += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            plain += field[i];
        }
    }
    return plain;
}

// The account entry of the effective user comes first, the USER variable second; an empty result
// means neither is known.
std::string loginName() {
    if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_name != nullptr)
        return entry->pw_name;
    const char* user = std::getenv("USER");
    return user != nullptr ? user : "";
}

}  // namespace

DriveSource currentDriveSource() {
    DriveSource source;
    std::ifstream table("/proc/self/mounts");
    // If the table cannot be opened the text is empty, which gives no mount points rather than an
    // error.
    source.mountPoints = parseMountTable(std::string(std::istreambuf_iterator<char>(table), {}));
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        const passwd* entry = ::getpwuid(::geteuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    // Copied before loginName runs, since its own getpwuid call may overwrite the entry that home
    // points into.
    source.home = home != nullptr ? home : "";
    source.user = loginName();
    return source;
}

std::vector<std::string> parseMountTable(std::string_view table) {
    std::vector<std::string> points;
    std::istringstream lines{std::string(table)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string device, point;
        // The mount point is the second field. Blanks inside it are still escaped at this stage,
        // so splitting at white space cannot cut it; a line with fewer than two fields is skipped.
        if (fields >> device >> point) points.push_back(unescapeMountPoint(point));
    }
    return points;
}

std::vector<std::string> reachableDrives(const DriveSource& source,
                                         const std::function<bool(const std::string&)>& readable) {
    // The root goes in without asking readable, so the result is never empty.
    std::vector<std::string> drives{"/"};
    auto add = [&](const fs::path& folder) {
        const std::string name = plainFolder(folder).string();
        if (name.empty() || name.front() != '/') return;
        // The plain name makes repeats visible, such as a home folder that is also a mount point;
        // it keeps its earlier place in the list.
        if (std::find(drives.begin(), drives.end(), name) != drives.end() || !readable(name)) return;
        drives.push_back(name);
    };
    if (!source.home.empty()) add(source.home);

    std::vector<fs::path> places{"/media", "/mnt"};
    // With an empty user the path would be /run/media/ itself and would admit the mounts of every
    // user.
    if (!source.user.empty()) places.push_back(fs::path("/run/media") / source.user);
    std::vector<std::string> mounted;
    for (const std::string& point : source.mountPoints)
        for (const fs::path& place : places)
            if (liesIn(point, place)) mounted.push_back(plainFolder(point).string());
    std::sort(mounted.begin(), mounted.end());
    for (const std::string& point : mounted) add(point);
    return drives;
}

bool folderReadable(const fs::path& folder) {
    std::error_code error;
    // The error_code form makes a failed lookup count as false instead of throwing. Listing needs
    // read permission, entering needs execute permission.
    return fs::is_directory(folder, error) && ::access(folder.c_str(), R_OK | X_OK) == 0;
}

int driveHolding(const std::vector<std::string>& drives, const fs::path& folder) {
    int found = -1;
    std::size_t depth = 0;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const fs::path drive = plainFolder(drives[i]);
        const auto steps = static_cast<std::size_t>(std::distance(drive.begin(), drive.end()));
        // With "/" (1 step) and "/home/user" (3 steps), the folder "/home/user/docs" gives index
        // 1. Between equal depths the earlier drive wins.
        if (liesIn(folder, drive) && (found < 0 || steps > depth)) {
            found = static_cast<int>(i);
            depth = steps;
        }
    }
    return found;
}

}  // namespace platform
