#include "records/data_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <optional>
#include <unordered_map>

#include "records/fixed_text.h"

namespace records {
namespace {

// ---- names ----------------------------------------------------------------------------------

char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string foldedCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = foldCase(c);
    return folded;
}

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t n = b < 0x80                 ? 1
                              : b >= 0xC2 && b <= 0xDF ? 2
                              : b >= 0xE0 && b <= 0xEF ? 3
                              : b >= 0xF0 && b <= 0xF4 ? 4
                                                       : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace
std::string displayName(std::string_view onDisk);
namespace {

// The components of a defined path; '/' is accepted as well as '\', and empty parts are dropped.
std::vector<std::string_view> splitDefinedPath(std::string_view definedPath) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= definedPath.size()) {
        const std::size_t end = definedPath.find_first_of("\\/", start);
        const std::size_t stop = end == std::string_view::npos ? definedPath.size() : end;
        if (stop > start) parts.push_back(definedPath.substr(start, stop - start));
        start = stop + 1;
    }
    return parts;
}

std::string joinParts(const std::vector<std::string>& parts, std::size_t count) {
    std::string joined;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) joined += '/';
        joined += parts[i];
    }
    return joined;
}

// ---- the data root --------------------------------------------------------------------------

struct Root {
    std::filesystem::path path = ".";
    int fd = -1;  // opened when first needed; the folder of the whole run
};

Root& root() {
    static Root instance;
    return instance;
}

int rootFd() {
    Root& r = root();
    if (r.fd < 0) r.fd = ::open(r.path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return r.fd;
}

// ---- opening without following links below the data folder ----------------------------------

bool componentWalkOnly = false;
std::uint64_t folderEntryReadCount = 0;  // set by tests to exercise the walk that old kernels need

bool openat2Works() {
    static const bool works = [] {
        open_how how{};
        how.flags = O_PATH | O_CLOEXEC;
        how.resolve = RESOLVE_NO_SYMLINKS;
        const long fd = ::syscall(SYS_openat2, AT_FDCWD, ".", &how, sizeof how);
        if (fd >= 0) ::close(static_cast<int>(fd));
        return fd >= 0;
    }();
    return works && !componentWalkOnly;
}

int retrying(auto&& call) {
    int fd;
    do fd = call();
    while (fd < 0 && errno == EINTR);
    return fd;
}

int openBeneathWith2(int dirFd, const std::string& relative, int flags, std::uint64_t resolve) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
    how.mode = (flags & O_CREAT) ? 0644 : 0;
    how.resolve = resolve;
    return retrying(
        [&] { return static_cast<int>(::syscall(SYS_openat2, dirFd, relative.c_str(), &how, sizeof how)); });
}

// `relative` below `dirFd`, one component at a time, following no link.
int walkBeneath(int dirFd, std::string_view relative, int flags) {
    std::vector<std::string_view> parts = splitDefinedPath(relative);
    if (parts.empty()) return retrying([&] { return ::openat(dirFd, ".", flags | O_CLOEXEC, 0644); });
    int current = dirFd;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == "..") {
            if (current != dirFd) ::close(current);
            errno = EXDEV;
            return -1;
        }
        const std::string name(parts[i]);
        const bool last = i + 1 == parts.size();
        const int next =
            last ? retrying([&] { return ::openat(current, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0644); })
                 : retrying(
                       [&] { return ::openat(current, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); });
        const int error = errno;
        if (current != dirFd) ::close(current);
        if (next < 0) {
            // A link in place of a folder opens as no folder.
            errno = error == ENOTDIR && !last ? ELOOP : error;
            return -1;
        }
        current = next;
    }
    return current;
}

int openBelow(int dirFd, const std::string& relative, int flags) {
    if (openat2Works()) return openBeneathWith2(dirFd, relative, flags, RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH);
    return walkBeneath(dirFd, relative, flags);
}

// Opens a path relative to the data root, spelt as on disk. The first component (the data folder
// MOLVA, or a file of the root) may be a link; no link below it is followed, so nothing inside the
// data folder leads out of it. -1 with errno on failure (ELOOP for a link).
int openRelative(const std::string& relative, int flags) {
    const int base = rootFd();
    if (base < 0) return -1;
    const std::size_t slash = relative.find('/');
    if (slash == std::string::npos)
        return retrying([&] { return ::openat(base, relative.c_str(), flags | O_CLOEXEC, 0644); });
    if (openat2Works()) {
        // Most often the data folder is no link: one call opens the file.
        const int fd = openBeneathWith2(base, relative, flags, RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH);
        if (fd >= 0 || errno != ELOOP) return fd;
    }
    const std::string first = relative.substr(0, slash);
    const int folder = retrying([&] { return ::openat(base, first.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); });
    if (folder < 0) return -1;
    const int fd = openBelow(folder, relative.substr(slash + 1), flags);
    const int error = errno;
    ::close(folder);
    errno = error;
    return fd;
}

// ---- remembered folder listings -------------------------------------------------------------

std::int64_t nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// How long after a change another change is sure to fall in a later tick of the file system's clock.
constexpr std::int64_t kSettledNanoseconds = 100'000'000;
// The time settled changes are told by when tests stop the clock; none: the real clock.
std::optional<std::int64_t> stoppedSettleClock;

struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t modified = 0;
    bool settled = false;
    // The folder's last change was a file this program made and noted: the listing holds it, so
    // a folder just changed is not read again for every file made in a row.
    bool ownChange = false;
    // Names by folded display name; when several differ only in letter case, sorted.
    std::unordered_map<std::string, std::vector<std::string>> names;
};

std::map<std::string, Listing>& listings() {
    static std::map<std::string, Listing> cache;
    return cache;
}

// The folders of names opened in another letter case, by the folder as the program spells it:
// the folder as spelt on disk, held open, so that the next such name of the folder is found in
// its remembered listing and opened from there.
struct HeldFolder {
    std::string resolved;
    int fd = -1;
    std::int64_t checkedAt = 0;  // when the folder was last seen unchanged (monotonic clock)
};

// How long a look at a held folder answers for: opening a plant's route files one after the other
// looks at their folder once in this time, not once per file. A change made by another program in
// this time shows at the next look, as a change in the tick of a listing does.
constexpr std::int64_t kFolderLookNanoseconds = 50'000'000;

std::unordered_map<std::string, HeldFolder>& heldFolders() {
    static std::unordered_map<std::string, HeldFolder> folders;
    return folders;
}

void releaseHeldFolders() {
    for (auto& [exact, folder] : heldFolders()) ::close(folder.fd);
    heldFolders().clear();
}

bool statFolder(const std::string& relative, struct stat& info) {
    return ::fstatat(rootFd(), relative.empty() ? "." : relative.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode);
}

// The listing of a folder (relative to the root, spelt as on disk); null when it cannot be read.
const Listing* listingOf(const std::string& relative) {
    struct stat info {};
    if (!statFolder(relative, info)) return nullptr;
    auto& cache = listings();
    const auto it = cache.find(relative);
    if (it != cache.end() && (it->second.settled || it->second.ownChange) && it->second.device == info.st_dev &&
        it->second.inode == info.st_ino && it->second.modified == nanoseconds(info.st_mtim))
        return &it->second;

    const int fd = relative.empty()
                       ? retrying([] { return ::openat(rootFd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); })
                       : openRelative(relative, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return nullptr;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return nullptr;
    }
    Listing listing;
    listing.device = info.st_dev;
    listing.inode = info.st_ino;
    listing.modified = nanoseconds(info.st_mtim);
    // A listing of a folder changed in the same tick may miss a further change; it is read again
    // when next needed.
    listing.settled = changeSettled(listing.modified);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        ++folderEntryReadCount;
        listing.names[foldedCase(displayName(name))].emplace_back(name);
    }
    ::closedir(dir);
    for (auto& [key, spellings] : listing.names) std::sort(spellings.begin(), spellings.end());
    return &(cache[relative] = std::move(listing));
}

// The entry of a folder's listing for `part`: its exact spelling when present, else the first in
// byte order that differs only in letter case (or, for a GBK name, reads so); empty when none.
std::string findEntry(const Listing& listing, std::string_view part) {
    const auto it = listing.names.find(foldedCase(part));
    if (it == listing.names.end()) return {};
    const auto& spellings = it->second;
    if (std::find(spellings.begin(), spellings.end(), part) != spellings.end()) return std::string(part);
    return spellings.front();
}

// A folder's remembered listing takes an entry this program made, so that making many files in a
// row reads the folder once.
void noteNewEntry(const std::string& folder, const std::string& name) {
    auto& cache = listings();
    const auto it = cache.find(folder);
    if (it == cache.end()) return;
    struct stat info {};
    if (!statFolder(folder, info)) {
        cache.erase(it);
        return;
    }
    it->second.modified = nanoseconds(info.st_mtim);
    if (!it->second.settled) it->second.ownChange = true;
    auto& spellings = it->second.names[foldedCase(displayName(name))];
    spellings.insert(std::lower_bound(spellings.begin(), spellings.end(), name), name);
}

// The on-disk spelling (relative to the root, with '/') of a defined path; components that exist
// under another letter case take the spelling on disk, missing ones the spelling given.
// `resolvedCount` tells how many leading components exist.
std::vector<std::string> resolveParts(std::string_view definedPath, std::size_t* resolvedCount = nullptr) {
    std::vector<std::string> parts;
    bool onDisk = true;
    std::size_t existing = 0;
    for (std::string_view part : splitDefinedPath(definedPath)) {
        std::string spelt(part);
        if (onDisk && part != "." && part != "..") {
            const Listing* listing = listingOf(joinParts(parts, parts.size()));
            const std::string found = listing ? findEntry(*listing, part) : std::string();
            if (found.empty()) onDisk = false;
            else spelt = found;
        }
        if (onDisk) ++existing;
        parts.push_back(std::move(spelt));
    }
    if (resolvedCount) *resolvedCount = existing;
    return parts;
}

std::string resolvedRelative(std::string_view definedPath) {
    const std::vector<std::string> parts = resolveParts(definedPath);
    return joinParts(parts, parts.size());
}

std::string exactRelative(std::string_view definedPath) {
    const std::vector<std::string_view> parts = splitDefinedPath(definedPath);
    std::string relative;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) relative += '/';
        relative += parts[i];
    }
    return relative;
}

// One pattern unit: a UTF-8 character, so '?' stands for one Chinese character as well.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> units;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        n = std::min(n, text.size() - i);
        units.push_back(text.substr(i, n));
        i += n;
    }
    return units;
}

bool matchUnits(const std::vector<std::string_view>& name, const std::vector<std::string_view>& pattern) {
    // Greedy matching with one backtrack point for the last '*': linear in practice and never
    // exponential, whatever a pattern holds.
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == "*") {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == "?" || equalsIgnoringCase(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == "*") ++p;
    return p == pattern.size();
}

}  // namespace

// Letter case is folded for ASCII only: Chinese names compare byte for byte.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return foldCase(x) == foldCase(y); });
}

std::string displayName(std::string_view onDisk) { return isUtf8(onDisk) ? std::string(onDisk) : fromGbk(onDisk); }

bool changeSettled(std::int64_t changedNanoseconds) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return stoppedSettleClock.value_or(nanoseconds(now)) - changedNanoseconds > kSettledNanoseconds;
}

namespace detail {
void useComponentWalk(bool on) { componentWalkOnly = on; }
std::uint64_t folderEntriesRead() { return folderEntryReadCount; }
void settleChangesBeforeNow() {
    // The file system stamps changes with the coarse clock: a change from now on is stamped with
    // this tick or a later one, and only one stamped before it counts as settled.
    timespec tick{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &tick);
    stoppedSettleClock = nanoseconds(tick) + kSettledNanoseconds;
}
void useRealSettleClock() { stoppedSettleClock.reset(); }
}  // namespace detail

void setDataRoot(const std::filesystem::path& path) {
    Root& r = root();
    if (r.fd >= 0) ::close(r.fd);
    r.fd = -1;
    r.path = path.empty() ? std::filesystem::path(".") : path;
    listings().clear();
    releaseHeldFolders();
}

const std::filesystem::path& dataRoot() { return root().path; }

std::filesystem::path resolveDataPath(std::string_view definedPath) {
    const std::string relative = resolvedRelative(definedPath);
    return relative.empty() ? dataRoot() : dataRoot() / relative;
}

namespace {

// Opens a name that its folder's remembered listing holds only in another letter case, from the
// folder held open; one look at that folder tells whether the listing still holds. -1 with errno
// ENOENT when the listing does not answer.
int openThroughHeldListing(const std::string& exact, int flags) {
    errno = ENOENT;
    const std::size_t slash = exact.rfind('/');
    if (heldFolders().empty() || slash == std::string::npos) return -1;
    const auto folder = heldFolders().find(exact.substr(0, slash));
    if (folder == heldFolders().end()) return -1;
    const auto listing = listings().find(folder->second.resolved);
    if (listing == listings().end() || !listing->second.settled) return -1;
    const std::string_view name = std::string_view(exact).substr(slash + 1);
    const std::string found = findEntry(listing->second, name);
    // A name spelt as on disk in a folder spelt as on disk is opened as it is.
    if (found.empty() || (found == name && folder->second.resolved == folder->first)) return -1;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    if (nanoseconds(now) - folder->second.checkedAt > kFolderLookNanoseconds) {
        struct stat info {};
        if (::fstat(folder->second.fd, &info) != 0 || info.st_nlink == 0 || info.st_dev != listing->second.device ||
            info.st_ino != listing->second.inode || nanoseconds(info.st_mtim) != listing->second.modified) {
            errno = ENOENT;
            return -1;
        }
        folder->second.checkedAt = nanoseconds(now);
    }
    return openBelow(folder->second.fd, found, flags & ~O_CREAT);
}

// Holds the folder of a name just found in another letter case (see openThroughHeldListing).
void holdFolder(const std::string& exactFolder, const std::string& resolvedFolder) {
    auto& held = heldFolders();
    if (held.contains(exactFolder)) return;
    const int fd = openRelative(resolvedFolder, O_PATH | O_DIRECTORY);
    if (fd >= 0) held[exactFolder] = HeldFolder{resolvedFolder, fd};
}

// A defined path never climbs: "MOLVA\..\x" would name a file beside the data folder.
bool climbs(std::string_view definedPath) {
    for (std::string_view part : splitDefinedPath(definedPath))
        if (part == "..") return true;
    return false;
}

// Opens a data file by its name as spelt, or as spelt on disk (openDataFile).
int openSpeltOrOnDisk(std::string_view definedPath, int flags) {
    if (climbs(definedPath)) {
        errno = EXDEV;
        return -1;
    }
    // The name as the program spells it is tried first: one call in the usual case, and the
    // folder is only searched for another spelling when that name is missing.
    const std::string exact = exactRelative(definedPath);
    if (exact.empty()) {
        errno = ENOENT;
        return -1;
    }
    int fd = openThroughHeldListing(exact, flags);
    if (fd >= 0 || errno != ENOENT) return fd;
    fd = openRelative(exact, flags & ~O_CREAT);
    if (fd >= 0 || errno != ENOENT) return fd;
    std::size_t existing = 0;
    const std::vector<std::string> parts = resolveParts(definedPath, &existing);
    const std::string resolved = joinParts(parts, parts.size());
    if (existing == parts.size() && resolved != exact && parts.size() > 1)
        holdFolder(exact.substr(0, exact.rfind('/')), joinParts(parts, parts.size() - 1));
    if (existing == parts.size()) {
        if (resolved == exact) {
            // Listed but gone (removed meanwhile): the listing is read again next time.
            listings().erase(joinParts(parts, parts.size() - 1));
        } else {
            fd = openRelative(resolved, flags & ~O_CREAT);
            if (fd >= 0 || errno != ENOENT) return fd;
        }
    }
    if (!(flags & O_CREAT) || existing + 1 < parts.size()) {
        errno = ENOENT;
        return -1;
    }
    fd = openRelative(resolved, flags | O_EXCL);
    if (fd >= 0) noteNewEntry(joinParts(parts, parts.size() - 1), parts.back());
    else if (errno == EEXIST) fd = openRelative(resolved, flags & ~O_CREAT);
    return fd;
}

}  // namespace

int openDataFile(std::string_view definedPath, int flags) {
    if (flags & O_PATH) return openSpeltOrOnDisk(definedPath, flags);
    // Opening a FIFO for reading waits for a writer, and a device may wait on its line: nothing
    // in the data folder is opened so as to wait. What is no regular file keeps the flag and is
    // refused by its caller; a regular file is read and written as ever.
    const int fd = openSpeltOrOnDisk(definedPath, flags | O_NONBLOCK);
    if (fd < 0 || (flags & O_NONBLOCK)) return fd;
    const int error = errno;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    errno = error;
    return fd;
}

bool leadsThroughLink(std::string_view definedPath) {
    const int fd = openDataFile(definedPath, O_PATH | O_NOFOLLOW);
    if (fd < 0) return errno == ELOOP;
    struct stat info {};
    const bool link = ::fstat(fd, &info) == 0 && S_ISLNK(info.st_mode);
    ::close(fd);
    return link;
}

int openDataFolder(std::string_view definedPath, std::string* lastName) {
    if (climbs(definedPath)) {
        errno = EXDEV;
        return -1;
    }
    std::vector<std::string> parts = resolveParts(definedPath);
    if (parts.empty()) {
        errno = ENOENT;
        return -1;
    }
    if (lastName) *lastName = parts.back();
    parts.pop_back();
    if (parts.empty()) return retrying([] { return ::openat(rootFd(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC); });
    return openRelative(joinParts(parts, parts.size()), O_PATH | O_DIRECTORY);
}

std::string joinDataPath(std::string_view folder, std::string_view name) {
    std::string joined(folder);
    if (!joined.empty() && joined.back() != '\\') joined += '\\';
    joined += name;
    return joined;
}

bool createDataDirectory(std::string_view definedPath) {
    std::string name;
    const int folder = openDataFolder(definedPath, &name);
    if (folder < 0) return false;
    const bool made = ::mkdirat(folder, name.c_str(), 0755) == 0;
    ::close(folder);
    return made;
}

std::vector<std::string> listDataFiles(std::string_view definedFolder, std::string_view pattern) {
    std::vector<std::string> names;
    const std::string relative = resolvedRelative(definedFolder);
    const int fd = relative.empty() ? -1 : openRelative(relative, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return names;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view onDisk = entry->d_name;
        // Hidden names are no data files (a copy in progress is written under one).
        if (onDisk.starts_with('.')) continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            regular = ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
        }
        if (!regular) continue;
        std::string name = displayName(onDisk);
        if (matchesPattern(name, pattern)) names.push_back(std::move(name));
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
    const auto nameUnits = characters(name);
    if (matchUnits(nameUnits, characters(pattern))) return true;
    // "*.*" and "x.*" also take names without an extension, as users of file lists expect.
    if (pattern.size() >= 2 && pattern.ends_with(".*") && name.find('.') == std::string_view::npos)
        return matchUnits(nameUnits, characters(pattern.substr(0, pattern.size() - 2)));
    return false;
}

std::string safeFileComponent(std::string_view name) {
    std::string safe;
    safe.reserve(name.size());
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        safe += (c == '\\' || c == '/' || b < 0x20 || b == 0x7F) ? '_' : c;
    }
    for (std::size_t at = safe.find(".."); at != std::string::npos; at = safe.find("..", at)) safe.replace(at, 2, "__");
    // A lone "." would name the folder itself.
    if (safe == ".") safe = "_";
    return safe;
}

}  // namespace records
