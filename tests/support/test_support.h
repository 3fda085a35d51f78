#pragma once
// Shared by every test program: a fresh data folder per test, and raw access to its files.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <source_location>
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

// The message boxes a test looks at, read without reading past the recorded list (shown boxes
// or their texts): a box that was never shown fails the test at the caller's line, and an empty
// one stands in so that the test runs on to its end instead of ending the test program.
template <typename Message>
const Message& shownAt(const std::vector<Message>& shown, std::size_t index,
                       std::source_location where = std::source_location::current()) {
    static const Message none{};
    if (index < shown.size()) return shown[index];
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "message box " << index + 1 << " looked at, but " << shown.size() << " shown";
    return none;
}
template <typename Message>
const Message& lastShown(const std::vector<Message>& shown,
                         std::source_location where = std::source_location::current()) {
    static const Message none{};
    if (!shown.empty()) return shown.back();
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "a message box looked at, but none shown";
    return none;
}

// The number of descriptors this process has open: a test of "closed on every path" compares it
// before and after an operation.
int openDescriptorCount();

}  // namespace testsupport
