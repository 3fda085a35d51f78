#pragma once
// A file layer that fails one chosen call: the n-th write, flush or rename of an action. Tests
// count an action's calls in a clean run, then fail each of them in turn.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "records/file_io.h"

namespace testsupport {

enum class IoCall { Write, Flush, Rename };

class FailingCall : public records::FileIo {
public:
    // Fails call number `failAt` (from 1) of the kind; 0 fails nothing and only counts.
    FailingCall(IoCall kind, int failAt) : kind_(kind), failAt_(failAt), before_(records::setFileIo(this)) {}
    ~FailingCall() override { records::setFileIo(before_); }
    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;

    // Calls of the kind made so far; whether the chosen one has failed.
    int calls() const { return calls_; }
    bool failed() const { return failAt_ > 0 && calls_ >= failAt_; }

    ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) override {
        if (fails(IoCall::Write)) return -1;
        return FileIo::pwrite(fd, data, size, offset);
    }
    int fdatasync(int fd) override {
        if (fails(IoCall::Flush)) return -1;
        return FileIo::fdatasync(fd);
    }
    int waitForWriting(int fd) override {
        if (fails(IoCall::Flush)) return -1;
        return FileIo::waitForWriting(fd);
    }
    int syncfs(int fd) override {
        if (fails(IoCall::Flush)) return -1;
        return FileIo::syncfs(fd);
    }
    int renameat(int fromFolder, const char* from, int toFolder, const char* to) override {
        if (fails(IoCall::Rename)) return -1;
        return FileIo::renameat(fromFolder, from, toFolder, to);
    }

private:
    bool fails(IoCall kind) {
        if (kind != kind_) return false;
        if (++calls_ != failAt_) return false;
        errno = EIO;
        return true;
    }

    IoCall kind_;
    int failAt_;
    int calls_ = 0;
    records::FileIo* before_;
};

// A file layer that ends the process at the n-th call of a kind, as kill -9 would.
class KilledAt : public FailingCall {
public:
    KilledAt(IoCall kind, int at) : FailingCall(kind, 0), kind_(kind), at_(at) {}
    ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) override {
        die(IoCall::Write);
        return FailingCall::pwrite(fd, data, size, offset);
    }
    int fdatasync(int fd) override {
        die(IoCall::Flush);
        return FailingCall::fdatasync(fd);
    }
    int waitForWriting(int fd) override {
        die(IoCall::Flush);
        return FailingCall::waitForWriting(fd);
    }
    int syncfs(int fd) override {
        die(IoCall::Flush);
        return FailingCall::syncfs(fd);
    }
    int renameat(int a, const char* b, int c, const char* d) override {
        die(IoCall::Rename);
        return FailingCall::renameat(a, b, c, d);
    }

private:
    void die(IoCall kind) {
        if (kind == kind_ && ++seen_ == at_) ::_exit(9);
    }
    IoCall kind_;
    int at_;
    int seen_ = 0;
};

// Runs `action` in a child process that the file layer ends at the n-th call of the kind, as kill -9
// would; the files are left as the kill left them. Returns the child's exit code (9: killed there).
inline int runKilledAt(IoCall kind, int at, const std::function<void()>& action) {
    const pid_t child = ::fork();
    if (child == 0) {
        KilledAt killed(kind, at);
        action();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A file layer whose flushes of one file fail: every flush of a file whose name on disk ends with
// `name`, as a failing device would answer for that file alone.
class FailingFlushOf : public records::FileIo {
public:
    explicit FailingFlushOf(std::string name) : name_(std::move(name)), before_(records::setFileIo(this)) {}
    ~FailingFlushOf() override { records::setFileIo(before_); }
    FailingFlushOf(const FailingFlushOf&) = delete;
    FailingFlushOf& operator=(const FailingFlushOf&) = delete;

    int failures() const { return failures_; }

    int fdatasync(int fd) override { return named(fd) ? fail() : FileIo::fdatasync(fd); }
    int waitForWriting(int fd) override { return named(fd) ? fail() : FileIo::waitForWriting(fd); }

private:
    bool named(int fd) const {
        char target[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t size = ::readlink(link.c_str(), target, sizeof target);
        if (size < 0) return false;
        const std::string path(target, static_cast<std::size_t>(size));
        return path.size() >= name_.size() && path.compare(path.size() - name_.size(), name_.size(), name_) == 0;
    }
    int fail() {
        ++failures_;
        errno = EIO;
        return -1;
    }

    std::string name_;
    int failures_ = 0;
    records::FileIo* before_;
};

inline const char* ioCallName(IoCall kind) {
    return kind == IoCall::Write ? "write" : kind == IoCall::Flush ? "flush" : "rename";
}

}  // namespace testsupport
