#include "records/data_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

namespace records {
namespace {

std::filesystem::path& rootStorage() {
    static std::filesystem::path root = ".";
    return root;
}

char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Letter case is folded for ASCII only: Chinese names compare byte for byte.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return foldCase(x) == foldCase(y); });
}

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

// The entry of `folder` spelt like `name` but for letter case; empty when there is none.
// When several differ only in case the first in byte order wins, so the choice is stable.
std::string findEntry(const std::filesystem::path& folder, std::string_view name) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    std::string best;
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (equalsIgnoringCase(entry, name) && (best.empty() || entry < best)) best = std::move(entry);
    }
    return best;
}

bool entryExists(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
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

bool matchUnits(const std::vector<std::string_view>& name,
                const std::vector<std::string_view>& pattern) {
    // Greedy matching with one backtrack point for the last '*': linear in practice and never
    // exponential, whatever a pattern holds.
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == "*") {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == "?" || equalsIgnoringCase(pattern[p], name[n]))) {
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

void setDataRoot(const std::filesystem::path& root) {
    rootStorage() = root.empty() ? std::filesystem::path(".") : root;
}

const std::filesystem::path& dataRoot() { return rootStorage(); }

std::filesystem::path resolveDataPath(std::string_view definedPath) {
    std::filesystem::path path = dataRoot();
    bool onDisk = true;  // whether `path` exists so far; below a missing part nothing can
    for (std::string_view part : splitDefinedPath(definedPath)) {
        std::filesystem::path exact = path / std::string(part);
        if (onDisk && !entryExists(exact) && part != "." && part != "..") {
            const std::string found = findEntry(path, part);
            if (!found.empty()) {
                exact = path / found;
            } else {
                onDisk = false;
            }
        }
        path = std::move(exact);
    }
    return path;
}

std::string joinDataPath(std::string_view folder, std::string_view name) {
    std::string joined(folder);
    if (!joined.empty() && joined.back() != '\\') joined += '\\';
    joined += name;
    return joined;
}

bool createDataDirectory(std::string_view definedPath) {
    return ::mkdir(resolveDataPath(definedPath).c_str(), 0755) == 0;
}

std::vector<std::string> listDataFiles(std::string_view definedFolder, std::string_view pattern) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(resolveDataPath(definedFolder), error);
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        // Hidden names are no data files (a copy in progress is written under one).
        if (name.starts_with('.')) continue;
        if (matchesPattern(name, pattern)) names.push_back(std::move(name));
    }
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
    for (std::size_t at = safe.find(".."); at != std::string::npos; at = safe.find("..", at))
        safe.replace(at, 2, "__");
    // A lone "." would name the folder itself.
    if (safe == ".") safe = "_";
    return safe;
}

}  // namespace records
