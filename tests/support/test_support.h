#pragma once
// Shared by every test program: a fresh data folder per test, and raw access to its files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A fresh temporary folder made the data root for its lifetime, with an empty MOLVA folder in
// it; removed afterwards and the previous data root restored.
class TempDataFolder {
public:
    explicit TempDataFolder(bool withMolva = true);
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Makes a folder (and its parents) spelt exactly as given, e.g. "MOLVA\\XTWJ".
    void makeFolder(std::string_view definedPath) const;

private:
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

// A test that runs in its own data folder.
class DataFolderTest : public ::testing::Test {
protected:
    TempDataFolder data;
};

// The on-disk path of a defined path under the current data root, spelt exactly as given.
std::filesystem::path literalPath(std::string_view definedPath);

// Whole files as bytes, spelt exactly as given; a missing file reads empty.
std::vector<std::uint8_t> readFileBytes(std::string_view definedPath);
void writeFileBytes(std::string_view definedPath, const std::vector<std::uint8_t>& bytes);

// The damaged and legacy data files of tests/data (its README names each): a file's bytes, and a
// folder of it copied under the current data root.
std::vector<std::uint8_t> corpusBytes(std::string_view name);
void copyCorpusFolder(std::string_view name);

// Bytes from a hex text such as "D6 D0 20"; blanks are ignored.
std::vector<std::uint8_t> hexBytes(std::string_view hex);
std::string hexText(const std::vector<std::uint8_t>& bytes);
inline std::string hexText(std::string_view bytes) {
    return hexText(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The number of descriptors this process has open: a test of "closed on every path" compares it
// before and after an operation.
int openDescriptorCount();

}  // namespace testsupport
