#pragma once
// A bound on a wait on a FIFO standing in place of a data file. Opened by name, a FIFO waits for
// the other end for ever, and the test program would then hang until the test runner's timeout.
// While a bound is armed, a watcher looks every tenth of a second at the call each thread of the
// program sleeps in (/proc/self/task/*/syscall): a thread that sleeps `blocked` in the open of a
// FIFO ends the test program, naming the file. Only that open is timed, never the step around it,
// so a correct step however slow (the sanitizers, a loaded machine) cannot trip the bound. The
// open is the one call that can wait: a FIFO opened with no writer reads as ended, and pread and
// pwrite refuse it. Where the system does not show the calls, the scope as a whole gets a margin
// that only a wait that never ends runs past. Usable without GoogleTest (the scenario runner arms
// it too).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace testsupport {

class WaitBound {
public:
    static constexpr std::chrono::seconds blocked{5};
    static constexpr std::chrono::seconds margin{120};

    // Armed from here to the end of the scope. A thread that sleeps in the open of a FIFO for
    // `blocked` ends the program with status 1, having written to the standard error
    // "<where>waited more than 5 s opening <file on disk> (<files>)".
    explicit WaitBound(std::string_view files, std::string_view where = {})
        : files_(files), where_(where), armedBy_(::gettid()), watcher_([this] { watch(); }) {}
    ~WaitBound() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        watcher_.join();
    }
    WaitBound(const WaitBound&) = delete;
    WaitBound& operator=(const WaitBound&) = delete;

private:
    // A thread asleep in the open of a FIFO, and the FIFO as it is on disk.
    struct Open {
        pid_t thread;
        std::string file;
        bool operator==(const Open&) const = default;
    };

    void watch() {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point armed = Clock::now();
        const bool callsShown = callOf(armedBy_).has_value();
        std::optional<Open> asleep;
        Clock::time_point since = armed;
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; })) {
            const Clock::time_point now = Clock::now();
            if (!callsShown) {
                if (now - armed >= margin)
                    end("ran more than " + std::to_string(margin.count()) + " s with " + files_ +
                        " in place of data files (the system does not show what a thread waits in)");
                continue;
            }
            const std::optional<Open> found = fifoOpenAsleep();
            if (found != asleep) {
                asleep = found;
                since = now;
            } else if (asleep && now - since >= blocked) {
                end("waited more than " + std::to_string(blocked.count()) + " s opening " + asleep->file + " (" +
                    files_ + ")");
            }
        }
    }

    [[noreturn]] void end(const std::string& what) const {
        const std::string line = where_ + what + "\n";
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
        ::_exit(1);
    }

    // The call a thread sleeps in, its number and first two arguments; none while it runs.
    struct Call {
        long number;
        unsigned long first, second;
    };
    static std::optional<Call> callOf(pid_t thread) {
        std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/syscall");
        std::string text;
        if (!std::getline(in, text)) return std::nullopt;
        if (text == "running") return Call{-1, 0, 0};
        Call call{};
        if (std::sscanf(text.c_str(), "%ld %lx %lx", &call.number, &call.first, &call.second) != 3) return std::nullopt;
        return call;
    }

    // A thread of the program, other than the watcher, asleep in the open of a FIFO.
    static std::optional<Open> fifoOpenAsleep() {
        std::error_code error;
        for (auto entry = std::filesystem::directory_iterator("/proc/self/task", error);
             !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            const pid_t thread = static_cast<pid_t>(std::atol(entry->path().filename().c_str()));
            if (thread == ::gettid()) continue;
            const std::optional<Call> call = callOf(thread);
            if (!call) continue;
            std::optional<std::string> file;
            if (call->number == SYS_openat || call->number == SYS_openat2)
                file = fifoNamed(static_cast<int>(call->first), call->second);
#ifdef SYS_open
            else if (call->number == SYS_open || call->number == SYS_creat) file = fifoNamed(AT_FDCWD, call->first);
#endif
            if (file) return Open{thread, std::move(*file)};
        }
        return std::nullopt;
    }

    // The name at `address` of the program's memory, opened from `folder`, when it is a FIFO: its
    // path on disk. The name is read through /proc/self/mem, which fails cleanly should the open
    // have returned and its memory gone meanwhile.
    static std::optional<std::string> fifoNamed(int folder, unsigned long address) {
        char name[4097] = {};
        const int memory = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
        if (memory < 0) return std::nullopt;
        const ssize_t read = ::pread(memory, name, sizeof name - 1, static_cast<off_t>(address));
        ::close(memory);
        if (read <= 0 || std::char_traits<char>::length(name) >= static_cast<std::size_t>(read)) return std::nullopt;
        struct stat info {};
        if (::fstatat(folder, name, &info, 0) != 0 || !S_ISFIFO(info.st_mode)) return std::nullopt;
        if (name[0] == '/') return std::string(name);
        std::error_code error;
        const std::filesystem::path base =
            folder == AT_FDCWD ? std::filesystem::current_path(error)
                               : std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(folder), error);
        return (base / name).string();
    }

    std::string files_;
    std::string where_;
    pid_t armedBy_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread watcher_;  // last: started once the rest is in place
};

}  // namespace testsupport
