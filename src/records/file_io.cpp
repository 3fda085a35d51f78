/*
 * Forwards record-file work to the operating system, one system call per method with result and
 * errno unchanged, so callers handle short transfers and interruptions themselves.
 */
#include "records/file_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace records {
namespace {

// Null stands for the system's own calls; the object pointed to is not owned and must outlive its
// use.
FileIo*& current() {
    static FileIo* io = nullptr;
    return io;
}

}  // namespace

ssize_t FileIo::pread(int fd, void* buffer, std::size_t size, off_t offset) {
    return ::pread(fd, buffer, size, offset);
}

ssize_t FileIo::pwrite(int fd, const void* data, std::size_t size, off_t offset) {
    return ::pwrite(fd, data, size, offset);
}

int FileIo::fdatasync(int fd) { return ::fdatasync(fd); }

int FileIo::waitForWriting(int fd) {
    // Offset 0 with length 0 covers the file through its end.
    return ::sync_file_range(fd, 0, 0,
                             SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
}

int FileIo::syncfs(int fd) { return ::syncfs(fd); }

int FileIo::renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    return ::renameat(fromFolder, from, toFolder, to);
}

int FileIo::unlinkat(int folder, const char* name, int flags) { return ::unlinkat(folder, name, flags); }

FileIo& fileIo() {
    static FileIo system;
    // Chosen afresh per call, so a reference kept across setFileIo still reaches the former
    // object.
    return current() ? *current() : system;
}

FileIo* setFileIo(FileIo* io) {
    FileIo* before = current();
    current() = io;
    return before;
}

}  // namespace records
