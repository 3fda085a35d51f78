#pragma once
// Data paths: defined with backslashes ("MOLVA\XTWJ\CD1.DAT") relative to the data root,
// resolved on disk with '/' and matched case-insensitively component by component.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace records {

// The folder that holds MOLVA; the current directory unless set (tests set a temporary one).
void setDataRoot(const std::filesystem::path& root);
const std::filesystem::path& dataRoot();

// The on-disk path of a defined path. Each component that exists under another letter case
// is taken as it exists; missing components keep the spelling given.
std::filesystem::path resolveDataPath(std::string_view definedPath);

// Joins defined path components with a backslash.
std::string joinDataPath(std::string_view folder, std::string_view name);

// Creates one directory; false when it cannot (it exists already, its parent is missing, ...).
bool createDataDirectory(std::string_view definedPath);

// Names of the regular files in a defined folder whose name matches `pattern` ('*' and '?',
// letter case ignored), as spelt on disk, sorted. A missing folder lists nothing.
std::vector<std::string> listDataFiles(std::string_view definedFolder, std::string_view pattern);
bool matchesPattern(std::string_view name, std::string_view pattern);

// A user-typed name made safe as one file-name component: backslashes, slashes and control
// characters become '_', and ".." becomes "__", so the name never reaches outside its folder.
std::string safeFileComponent(std::string_view name);

}  // namespace records
