#pragma once
// The drives that the drive lists of the file pickers offer. On this system a drive is a
// file-system root the user can reach, named by its absolute folder, in this order:
//   1. "/", always;
//   2. the user's home folder;
//   3. every file system mounted at or under /media, /mnt or /run/media/<user> (USB sticks,
//      other disks, network shares), sorted by folder;
// each listed once, and, apart from "/", only when the user can list it. The drive that holds a
// folder is the deepest drive that the folder lies in (the home folder, not "/", holds the files
// under it).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the drive rule is applied to.
struct DriveSource {
    std::vector<std::string> mountPoints;  // of every mounted file system
    std::string home;                      // the user's home folder; empty when unknown
    std::string user;                      // the user's login name; empty when unknown
};

// This computer's now: the mount table /proc/self/mounts, $HOME and the login name.
DriveSource currentDriveSource();
// The mount points of a table in the /proc/self/mounts form, blanks and other escaped characters
// ("\040") decoded.
std::vector<std::string> parseMountTable(std::string_view table);
// The drives of `source` by the rule above; `readable` says whether the user can list a folder.
std::vector<std::string> reachableDrives(const DriveSource& source,
                                         const std::function<bool(const std::string&)>& readable);
// Whether the user can list a folder: it exists, is a folder, and may be read and entered.
bool folderReadable(const std::filesystem::path& folder);
// The index of the deepest of `drives` that holds `folder` (absolute); -1 when none does.
int driveHolding(const std::vector<std::string>& drives, const std::filesystem::path& folder);

}  // namespace platform
