#pragma once
// A bound on how long a test may run while a FIFO, a device or a socket stands in place of a data
// file. Opened to be read, such a thing may wait for ever, and the test program would then hang
// until the test runner's timeout; within the bound, a read that waits ends the test program at
// once, naming the file. Usable without GoogleTest (the scenario runner arms it too).
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace testsupport {

class WaitBound {
public:
    static constexpr unsigned seconds = 5;

    // Armed from here to the end of the scope. Should the scope last longer, the program writes
    // "<where>waited more than 5 s on <files>" to the standard error and ends with status 1.
    explicit WaitBound(std::string_view files, std::string_view where = {}) {
        const std::string line = std::string(where) + "waited more than " + std::to_string(seconds) + " s on " +
                                 std::string(files) + " (a read waits on what stands in place of the file)\n";
        // Kept where the handler finds it without allocating.
        length_ = std::min(line.size(), sizeof message_);
        std::memcpy(message_, line.data(), length_);
        struct sigaction action {};
        action.sa_handler = &passed;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGALRM, &action, &previous_);
        ::alarm(seconds);
    }
    ~WaitBound() {
        ::alarm(0);
        ::sigaction(SIGALRM, &previous_, nullptr);
    }
    WaitBound(const WaitBound&) = delete;
    WaitBound& operator=(const WaitBound&) = delete;

private:
    inline static char message_[1024];
    inline static std::size_t length_ = 0;

    static void passed(int) {
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, message_, length_);
        ::_exit(1);
    }

    struct sigaction previous_ {};
};

}  // namespace testsupport
