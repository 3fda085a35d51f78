/*
 * Classifies parts by their stored marks and turns model keys and part names into file names. Both
 * part file paths go through fileInFolder and its name check; routeFileName returns a bare name
 * without a folder.
 */
#include "records/part_record.h"

#include "records/data_path.h"
#include "records/failure.h"
#include "records/values.h"

namespace records {

bool PartRecord::isBlankPart() const { return parseNumber(blankPartFlag.value()) == 1357; }
bool PartRecord::isOutsourced() const { return parseNumber(outsourcedFlag.value()) == 7654; }
bool PartRecord::isSubAssembly() const { return subAssemblyFlag.trimmed() == subAssemblyMark; }

bool isNamed(std::string_view name) {
    const std::string trimmed = trimText(name);
    return !trimmed.empty() && trimmed != "-";
}

bool isSafeFileName(std::string_view name) {
    // Bytes of multi-byte UTF-8 characters are 0x80 or above, so Chinese names pass; without the
    // cast a signed char would make them negative and refuse them.
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) return false;
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
    }
    // Refused anywhere, so "a..b" fails too.
    return name.find("..") == std::string_view::npos;
}

std::string fileInFolder(std::string_view folder, std::string_view name, std::string_view extension) {
    std::string path = joinDataPath(folder, std::string(name) + std::string(extension));
    // The empty test is needed here because isSafeFileName accepts an empty name.
    if (name.empty() || !isSafeFileName(name)) throw FileFailure(path, "文件名中有不能用的字符");
    return path;
}

std::string partFilePath(std::string_view modelKey) { return fileInFolder(partFolder, modelKey, ".dat"); }

std::string workingPartFilePath(std::string_view modelKey) { return fileInFolder(workingPartFolder, modelKey, ".dat"); }

std::string routeFileName(std::string_view modelKey, std::string_view partName) {
    // Only the part name is trimmed: "A1" and " shaft " give "A1shaft.JG".
    return std::string(modelKey) + trimText(partName) + ".JG";
}

}  // namespace records
