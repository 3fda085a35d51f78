#pragma once
// The system calls through which record files and copies are read, written and flushed: one
// small seam, so that tests can make them fail as a failing device would (an error, a full disk,
// short transfers, interrupted calls).
#include <sys/types.h>

#include <cstddef>

namespace records {

class FileIo {
public:
    virtual ~FileIo() = default;
    // As the system calls of the same names: -1 with errno set on failure.
    virtual ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset);
    virtual ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset);
    virtual int fdatasync(int fd);
    // Waits until what was written to `fd` has been written to the disk (sync_file_range, which
    // neither flushes the disk's cache nor the file's metadata).
    virtual int waitForWriting(int fd);
    // Flushes the whole file system holding `fd`: data, metadata and the disk's cache.
    virtual int syncfs(int fd);
    virtual int renameat(int fromFolder, const char* from, int toFolder, const char* to);
    virtual int unlinkat(int folder, const char* name, int flags);
};

// The calls in use: the system's own unless a test has set others.
FileIo& fileIo();
// Sets the calls to use (null: the system's own again); returns those set before.
FileIo* setFileIo(FileIo* io);

}  // namespace records
