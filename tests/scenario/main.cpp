// scenario-runner SCRIPT... [--data DIR]
// Runs each script against a fresh headless program, in a fresh temporary data folder (removed
// afterwards) or in DIR (created when missing, kept). Prints one line per failed step and last
// "N passed, N failed" counting scripts; exits non-zero when any script failed.
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "scenario/scenario_runner.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

// The data folder of one script, and the current directory moved into it for the run, as the
// program runs from its data folder.
class DataFolder {
public:
    explicit DataFolder(const std::optional<fs::path>& given) : keep_(given.has_value()) {
        if (given) {
            path_ = fs::absolute(*given);
            fs::create_directories(path_);
        } else {
            std::string pattern = (fs::temp_directory_path() / "corvane-scenario-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr)
                throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder");
            path_ = pattern;
        }
        previous_ = fs::current_path();
        fs::current_path(path_);
    }
    ~DataFolder() {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
        if (!keep_) fs::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    fs::path previous_;
    bool keep_;
};

bool runScript(const std::string& script, const std::optional<fs::path>& dataDir) {
    std::ifstream file(script, std::ios::binary);
    if (!file) {
        std::cout << script << ":0: read the script / cannot open it\n";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    try {
        DataFolder folder(dataDir);
        Scenario scenario(script, folder.path(), std::cout);
        return scenario.run(text);
    } catch (const std::exception& failure) {
        std::cout << script << ":0: set up the program / " << failure.what() << "\n";
        return false;
    }
}

int usage() {
    std::cerr << "usage: scenario-runner [--data DIR] SCRIPT...\n";
    return 2;
}

}  // namespace
}  // namespace scenario

int main(int argc, char** argv) {
    std::vector<std::string> scripts;
    std::optional<std::filesystem::path> dataDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data") {
            if (++i == argc) return scenario::usage();
            dataDir = argv[i];
        } else if (arg.starts_with("-")) {
            return scenario::usage();
        } else {
            scripts.push_back(arg);
        }
    }
    if (scripts.empty()) return scenario::usage();

    int passed = 0, failed = 0;
    for (const auto& script : scripts) ++(scenario::runScript(script, dataDir) ? passed : failed);
    std::cout << passed << " passed, " << failed << " failed" << std::endl;
    return failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
