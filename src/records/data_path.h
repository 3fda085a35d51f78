#pragma once
// Data paths: defined with backslashes ("MOLVA\XTWJ\CD1.DAT") relative to the data root,
// resolved on disk with '/' and matched case-insensitively component by component.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace records {

// The folders of the day's reports and of the texts the planning windows write.
inline constexpr const char* reportFolder = "MOLVA\\报表文件";
inline constexpr const char* textFolder = "MOLVA\\文本文件";

// The folder that holds MOLVA; the current directory unless set (tests set a temporary one).
void setDataRoot(const std::filesystem::path& root);
const std::filesystem::path& dataRoot();

// The on-disk path of a defined path. Each component that exists under another letter case (or
// as GBK bytes) is taken as it exists; missing components keep the spelling given. A folder's
// listing is remembered while its modification time stays the same.
std::filesystem::path resolveDataPath(std::string_view definedPath);

// Opens a data file as open(2) would, with the flags given (O_CLOEXEC is added): the name as spelt
// is tried first, then the spelling on disk in another letter case (or in GBK, as a folder
// unpacked from a Windows archive holds it); with O_CREAT a missing file is made with the spelling
// given. No link inside the data folder is followed out of it (ELOOP), though MOLVA itself may be
// one. Nothing is opened so as to wait: a FIFO or a device opens without blocking (its caller
// refuses what is no regular file). -1 with errno on failure.
int openDataFile(std::string_view definedPath, int flags);
// Whether a defined path leads through a link: its last component is one, or a folder on the way
// inside the data folder is (MOLVA itself may be one, as above).
bool leadsThroughLink(std::string_view definedPath);
// Opens (O_PATH) the folder that holds a defined path's last component, resolved as above, and
// tells that component's spelling on disk (as given when it is missing). -1 with errno.
int openDataFolder(std::string_view definedPath, std::string* lastName);

// Joins defined path components with a backslash.
std::string joinDataPath(std::string_view folder, std::string_view name);

// Creates one directory; false when it cannot (it exists already, its parent is missing, ...).
bool createDataDirectory(std::string_view definedPath);

// Names of the regular files in a defined folder whose name matches `pattern` ('*' and '?',
// letter case ignored), as spelt on disk (GBK names read as text), sorted; hidden names are left
// out. A missing folder lists nothing.
std::vector<std::string> listDataFiles(std::string_view definedFolder, std::string_view pattern);
bool matchesPattern(std::string_view name, std::string_view pattern);
// Two names as the file layer compares them: ASCII letter case aside, Chinese byte for byte.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// A file or folder name as the user knows it: names that are no UTF-8 were written by Windows in
// GBK (an unpacked archive of the plant's folder) and read as such.
std::string displayName(std::string_view onDisk);

// A user-typed name made safe as one file-name component: backslashes, slashes and control
// characters become '_', and ".." becomes "__", so the name never reaches outside its folder.
std::string safeFileComponent(std::string_view name);

// Whether a change made at this time (nanoseconds of the real-time clock) lies far enough back
// that a further change would show in the file system's times: a change in the same tick of its
// clock leaves them as they were.
bool changeSettled(std::int64_t changedNanoseconds);

namespace detail {
// Opens paths one component at a time, as on kernels without openat2 (for tests).
void useComponentWalk(bool on);
// How many names were read from folders for their listings (for tests).
std::uint64_t folderEntriesRead();
// Stops the clock that tells settled changes from fresh ones just past the present tick of the
// file system's clock: what changed before this tick counts as settled, what changes from now on
// does not (for tests, in place of waiting). useRealSettleClock() lets it run again.
void settleChangesBeforeNow();
void useRealSettleClock();
}  // namespace detail

}  // namespace records
