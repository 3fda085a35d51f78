/*
 * Gives one test its own data root in the temporary directory and reads and writes files there as
 * raw bytes. Paths with backslashes pass through literalPath, which joins them to the data root in
 * force at the moment of the call, so a TempDataFolder has to be alive before files are written or
 * a corpus folder is copied. The corpus itself is read from the source tree and is not affected by
 * the data root. Hex helpers turn bytes into text that a failed comparison can print.
 */
#include "support/test_support.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "records/data_path.h"

namespace testsupport {

TempDataFolder::TempDataFolder(bool withMolva) : previousRoot_(records::dataRoot()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the text must be writable and afterwards
    // holds the real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    root_ = pattern;
    records::setDataRoot(root_);
    if (withMolva) makeFolder("MOLVA");
}

TempDataFolder::~TempDataFolder() {
    // The root is put back before the removal, and the error code overload keeps the destructor
    // from throwing.
    records::setDataRoot(previousRoot_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TempDataFolder::makeFolder(std::string_view definedPath) const {
    std::filesystem::create_directories(literalPath(definedPath));
}

std::filesystem::path literalPath(std::string_view definedPath) {
    std::string relative(definedPath);
    // On Linux a backslash is an ordinary character of a file name: without this, "MOLVA\\XTWJ"
    // would name one folder instead of two nested ones.
    for (char& c : relative)
        if (c == '\\') c = '/';
    return records::dataRoot() / relative;
}

std::vector<std::uint8_t> readFileBytes(std::string_view definedPath) {
    std::ifstream in(literalPath(definedPath), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(std::string_view definedPath, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(literalPath(definedPath), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened ends here as well, because writing to a failed stream leaves
    // it failed.
    if (!out) throw std::runtime_error("cannot write " + std::string(definedPath));
}

namespace {

// Set by the build: the source folder's tests/data.
std::filesystem::path corpusPath(std::string_view name) { return std::filesystem::path(CORVANE_TEST_DATA_DIR) / name; }

}  // namespace

std::vector<std::uint8_t> corpusBytes(std::string_view name) {
    std::ifstream in(corpusPath(name), std::ios::binary);
    // Unlike readFileBytes, a missing file throws, so a misspelt corpus name cannot pass as an
    // empty file.
    if (!in) throw std::runtime_error("no corpus file " + std::string(name));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void copyCorpusFolder(std::string_view name) {
    std::filesystem::copy(corpusPath(name), records::dataRoot(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

std::vector<std::uint8_t> hexBytes(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (char c : hex)
        if (c != ' ') digits += c;
    // A last digit without a partner is dropped: "D6 D" gives the single byte D6.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string hexText(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char buffer[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X", b);
        if (!text.empty()) text += ' ';
        text += buffer;
    }
    return text;
}

int openDescriptorCount() {
    int count = 0;
    // The listing's own descriptor is counted too; it adds the same one to a count before and a
    // count after.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

}  // namespace testsupport
