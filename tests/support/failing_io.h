#pragma once
// A file layer that fails one chosen call: the n-th write, flush or rename of an action. Tests
// count an action's calls in a clean run, then fail each of them in turn.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>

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

// A file layer that fails the n-th call of a kind and every write, flush, rename and removal after
// it, as a device that stops answering and recovers once the action is over.
class FailingFrom : public records::FileIo {
public:
    FailingFrom(IoCall kind, int at) : kind_(kind), at_(at), before_(records::setFileIo(this)) {}
    ~FailingFrom() override { records::setFileIo(before_); }
    FailingFrom(const FailingFrom&) = delete;
    FailingFrom& operator=(const FailingFrom&) = delete;

    ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) override {
        return fails(IoCall::Write) ? -1 : FileIo::pwrite(fd, data, size, offset);
    }
    int fdatasync(int fd) override { return fails(IoCall::Flush) ? -1 : FileIo::fdatasync(fd); }
    int waitForWriting(int fd) override { return fails(IoCall::Flush) ? -1 : FileIo::waitForWriting(fd); }
    int syncfs(int fd) override { return fails(IoCall::Flush) ? -1 : FileIo::syncfs(fd); }
    int renameat(int fromFolder, const char* from, int toFolder, const char* to) override {
        return fails(IoCall::Rename) ? -1 : FileIo::renameat(fromFolder, from, toFolder, to);
    }
    int unlinkat(int folder, const char* name, int flags) override {
        if (!failing_) return FileIo::unlinkat(folder, name, flags);
        errno = EIO;
        return -1;
    }

private:
    bool fails(IoCall kind) {
        if (kind == kind_ && ++seen_ == at_) failing_ = true;
        if (failing_) errno = EIO;
        return failing_;
    }
    IoCall kind_;
    int at_;
    int seen_ = 0;
    bool failing_ = false;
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

// A file layer that fails some calls on the files whose names end with `ending`, as a failing
// device would answer for those files alone.
class FailingCallsOfFile : public records::FileIo {
public:
    explicit FailingCallsOfFile(std::string ending) : ending_(std::move(ending)), before_(records::setFileIo(this)) {}
    ~FailingCallsOfFile() override { records::setFileIo(before_); }
    FailingCallsOfFile(const FailingCallsOfFile&) = delete;
    FailingCallsOfFile& operator=(const FailingCallsOfFile&) = delete;

    int failures() const { return failures_; }

protected:
    bool named(std::string_view path) const {
        return path.size() >= ending_.size() && path.substr(path.size() - ending_.size()) == ending_;
    }
    bool named(int fd) const {
        char target[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t size = ::readlink(link.c_str(), target, sizeof target);
        return size >= 0 && named(std::string_view(target, static_cast<std::size_t>(size)));
    }
    int fail() {
        ++failures_;
        errno = EIO;
        return -1;
    }

private:
    std::string ending_;
    int failures_ = 0;
    records::FileIo* before_;
};

// Every flush of the file fails.
class FailingFlushOf : public FailingCallsOfFile {
public:
    using FailingCallsOfFile::FailingCallsOfFile;
    int fdatasync(int fd) override { return named(fd) ? fail() : FileIo::fdatasync(fd); }
    int waitForWriting(int fd) override { return named(fd) ? fail() : FileIo::waitForWriting(fd); }
};

// The file cannot be removed, as from a device gone read-only between two calls.
class FailingDeleteOf : public FailingCallsOfFile {
public:
    using FailingCallsOfFile::FailingCallsOfFile;
    int unlinkat(int folder, const char* name, int flags) override {
        return named(std::string_view(name)) ? fail() : FileIo::unlinkat(folder, name, flags);
    }
};

inline const char* ioCallName(IoCall kind) {
    return kind == IoCall::Write ? "write" : kind == IoCall::Flush ? "flush" : "rename";
}

}  // namespace testsupport
