#include "records/record_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <exception>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "records/data_path.h"
#include "records/failure.h"
#include "records/file_io.h"

namespace records {
namespace {

const char* const kMissingDirectory = "目录不存在";
const char* const kMissingFile = "文件不存在";
const char* const kCannotOpen = "无法打开文件";
const char* const kCannotRead = "无法读取文件";
const char* const kCannotWrite = "无法写入文件";
const char* const kFolderNotFlushed = "文件已写入，但没能确认存入磁盘";
const char* const kCannotDelete = "无法删除文件";
const char* const kReadOnly = "文件只读，不能写入";
const char* const kLengthMismatch = "记录长度不符";
const char* const kBadRecordNumber = "记录号无效";

// Fields are little-endian whatever the machine, as in the plant's files.
void storeLittleEndian(std::uint8_t* out, std::uint32_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// An open descriptor that closes itself, so no path out of an operation leaves a file open.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

FileStamp stampOf(const struct stat& info) {
    auto ns = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size), ns(info.st_mtim), ns(info.st_ctim)};
}

// A call of the file layer, made again while a signal interrupts it; true when it succeeded.
template <class Call>
bool retryingCall(Call call) {
    int result;
    do result = call();
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool syncRetrying(int fd) {
    return retryingCall([fd] { return fileIo().fdatasync(fd); });
}

// Flushes a folder's entries (a name just renamed in); `folder` may be an O_PATH descriptor.
bool syncFolder(int folder) {
    int fd;
    do fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    const bool synced = syncRetrying(fd);
    ::close(fd);
    return synced;
}

// The mark of a save's temporary file: "." + target + "." + process + "-" + count + ".tmp".
bool isTemporaryName(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(".tmp")) return false;
    name.remove_suffix(4);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view stamp = name.substr(dot + 1);
    const std::size_t dash = stamp.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == stamp.size()) return false;
    for (std::size_t i = 0; i < stamp.size(); ++i)
        if (i != dash && (stamp[i] < '0' || stamp[i] > '9')) return false;
    return true;
}

// The reason to give for an open that failed with `error`.
const char* openFailureReason(int error) {
    return error == ENOENT || error == ENOTDIR ? kMissingDirectory : kCannotOpen;
}

// Reads up to `size` bytes at `offset`; fewer only at the end of the file.
std::size_t readFully(int fd, std::uint8_t* out, std::size_t size, std::int64_t offset, std::string_view where) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = fileIo().pread(fd, out + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileFailure(std::string(where), kCannotRead);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void writeFully(int fd, const std::uint8_t* data, std::size_t size, std::int64_t offset, std::string_view where) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = fileIo().pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw FileFailure(std::string(where), kCannotWrite);
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

// ---- RecordWriter / RecordReader -------------------------------------------------------------

RecordWriter::RecordWriter(std::size_t length) : bytes_(length, 0) {}

void RecordWriter::put(const void* data, std::size_t size) {
    // A record type whose fields run past its length grows the bytes, which the file then
    // refuses as a length mismatch instead of silently losing fields.
    if (at_ + size > bytes_.size()) bytes_.resize(at_ + size, 0);
    std::copy_n(static_cast<const std::uint8_t*>(data), size, bytes_.begin() + at_);
    at_ += size;
}

void RecordWriter::operator()(std::int16_t value) {
    std::uint8_t out[2];
    storeLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    put(out, 2);
}

void RecordWriter::operator()(std::int32_t value) {
    std::uint8_t out[4];
    storeLittleEndian(out, static_cast<std::uint32_t>(value), 4);
    put(out, 4);
}

void RecordWriter::operator()(float value) {
    std::uint8_t out[4];
    storeLittleEndian(out, std::bit_cast<std::uint32_t>(value), 4);
    put(out, 4);
}

void RecordWriter::putText(std::string_view utf8, std::size_t width) {
    const std::string stored = encodeFixedText(utf8, width);
    put(stored.data(), stored.size());
}

void RecordWriter::putCountedText(std::string_view utf8, std::size_t width) {
    // The count is the bytes of text kept; the rest of the field stays zero.
    const std::string gbk = toGbk(utf8);
    std::string stored = encodeFixedText(utf8, width);
    std::size_t count = std::min(gbk.size(), width);
    if (count < gbk.size() && stored.compare(0, count, gbk, 0, count) != 0)
        --count;  // the cut dropped a double-byte character split by the end of the field
    std::fill(stored.begin() + static_cast<std::ptrdiff_t>(count), stored.end(), '\0');
    (*this)(static_cast<std::int16_t>(std::min<std::size_t>(count, 32767)));
    put(stored.data(), stored.size());
}

RecordReader::RecordReader(const Bytes& bytes) : data_(bytes.data()), size_(bytes.size()) {}

RecordReader::RecordReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

namespace {
// `size` bytes at `at` as a little-endian number; bytes past the end read as zero.
std::uint32_t loadLittleEndian(const std::uint8_t* bytes, std::size_t length, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size && at + i < length; ++i)
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}
}  // namespace

void RecordReader::operator()(std::int16_t& value) {
    value = static_cast<std::int16_t>(loadLittleEndian(data_, size_, at_, 2));
    at_ += 2;
}

void RecordReader::operator()(std::int32_t& value) {
    value = static_cast<std::int32_t>(loadLittleEndian(data_, size_, at_, 4));
    at_ += 4;
}

void RecordReader::operator()(float& value) {
    value = std::bit_cast<float>(loadLittleEndian(data_, size_, at_, 4));
    at_ += 4;
}

std::string_view RecordReader::take(std::size_t width) {
    const std::size_t from = std::min(at_, size_);
    const std::size_t size = std::min(width, size_ - from);
    at_ += width;
    return std::string_view(reinterpret_cast<const char*>(data_) + from, size);
}

std::string RecordReader::getText(std::size_t width) { return decodeFixedText(take(width)); }

std::string RecordReader::getCountedText(std::size_t width) {
    std::int16_t count = 0;
    (*this)(count);
    // A damaged count never reads outside the field.
    const std::size_t kept =
        static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(width)));
    const std::size_t from = std::min(at_, size_);
    const std::size_t size = std::min(kept, size_ - from);
    at_ += width;
    return fromGbk(std::string_view(reinterpret_cast<const char*>(data_) + from, size));
}

// ---- RecordFile ------------------------------------------------------------------------------

RecordFile::RecordFile(std::string_view definedPath, std::size_t recordLength)
    : definedPath_(definedPath), recordLength_(recordLength) {
    if (recordLength_ == 0) throw FileFailure(definedPath_, kLengthMismatch);
    fd_ = openDataFile(definedPath_, O_RDWR | O_CREAT);
    const int error = errno;
    // A file others may only read still serves the reads of an operation; its writes fail.
    if (fd_ < 0 && (error == EACCES || error == EROFS || error == EPERM)) fd_ = openDataFile(definedPath_, O_RDONLY);
    if (fd_ < 0) throw FileFailure(definedPath_, openFailureReason(error));
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw FileFailure(definedPath_, kCannotOpen);
    }
}

RecordFile::~RecordFile() {
    if (fd_ < 0) return;
    if (flushDue() && !flushed_ && !flushFailed_) syncRetrying(fd_);
    ::close(fd_);
}

void RecordFile::close() {
    if (fd_ < 0) return;
    // What this operation wrote reaches the disk before it returns, so a power cut on the plant's
    // PC does not drop the last saved action; once per file, however many records were written.
    const bool flushed = !flushDue() || flushed_ || (!flushFailed_ && syncRetrying(fd_));
    const bool closed = ::close(fd_) == 0 || errno == EINTR;
    fd_ = -1;
    if (!flushed || !closed) throw FileFailure(definedPath_, kCannotWrite);
}

void RecordFile::startFlush() {
    // Only a start: close() still waits for every byte and reports what failed.
    if (fd_ >= 0 && written_ && !scratch_) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

std::int64_t RecordFile::byteLength() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) throw FileFailure(definedPath_, kCannotRead);
    return static_cast<std::int64_t>(info.st_size);
}

FileStamp RecordFile::stamp() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) throw FileFailure(definedPath_, kCannotRead);
    return stampOf(info);
}

std::int64_t RecordFile::recordCount() const {
    const auto length = static_cast<std::int64_t>(recordLength_);
    return (byteLength() + length - 1) / length;
}

namespace {
// The byte offset of record n, or a failure when n is no record number this file can hold.
std::int64_t recordOffset(std::int64_t n, std::size_t length, const std::string& where) {
    const auto max = std::numeric_limits<off_t>::max() / static_cast<std::int64_t>(length);
    if (n < 1 || n > max) throw FileFailure(where, kBadRecordNumber);
    return (n - 1) * static_cast<std::int64_t>(length);
}
}  // namespace

Bytes RecordFile::readBytes(std::int64_t n) const {
    Bytes bytes(recordLength_, 0);
    readFully(fd_, bytes.data(), bytes.size(), recordOffset(n, recordLength_, definedPath_), definedPath_);
    return bytes;
}

Bytes RecordFile::readRecords(std::int64_t first, std::int64_t count) const {
    if (count < 1) return {};
    const std::int64_t offset = recordOffset(first, recordLength_, definedPath_);
    recordOffset(first + count - 1, recordLength_, definedPath_);  // the last must be one, too
    Bytes bytes(static_cast<std::size_t>(count) * recordLength_, 0);
    readFully(fd_, bytes.data(), bytes.size(), offset, definedPath_);
    return bytes;
}

void RecordFile::writeBytes(std::int64_t n, const Bytes& bytes) {
    if (bytes.empty() || bytes.size() % recordLength_ != 0) throw FileFailure(definedPath_, kLengthMismatch);
    const std::int64_t offset = recordOffset(n, recordLength_, definedPath_);
    const std::int64_t lengthBefore = byteLength();
    written_ = true;
    ++writeCount_;
    try {
        // pwrite past the end leaves a gap that reads as zero bytes, as the records between need.
        writeFully(fd_, bytes.data(), bytes.size(), offset, definedPath_);
    } catch (const FileFailure&) {
        // A record that extended the file and failed part-way is cut off again, so that no half
        // record reads as a whole one.
        if (offset + static_cast<std::int64_t>(bytes.size()) > lengthBefore)
            while (::ftruncate(fd_, static_cast<off_t>(lengthBefore)) != 0 && errno == EINTR) {
            }
        throw;
    }
}

void RecordFile::truncate(std::int64_t byteLength) {
    if (byteLength < 0) throw FileFailure(definedPath_, kCannotWrite);
    written_ = true;
    while (::ftruncate(fd_, static_cast<off_t>(byteLength)) != 0)
        if (errno != EINTR) throw FileFailure(definedPath_, kCannotWrite);
}

std::int16_t RecordFile::leadingNumber(std::int64_t n) const {
    Bytes head(std::min<std::size_t>(2, recordLength_), 0);
    readFully(fd_, head.data(), head.size(), recordOffset(n, recordLength_, definedPath_), definedPath_);
    std::int16_t number = 0;
    RecordReader reader(head);
    reader(number);
    return number;
}

// ---- whole files -----------------------------------------------------------------------------

void deleteFile(std::string_view definedPath) {
    std::string name;
    Descriptor folder(openDataFolder(definedPath, &name));
    if (folder.get() < 0 || fileIo().unlinkat(folder.get(), name.c_str(), 0) != 0)
        throw FileFailure(std::string(definedPath), errno == ENOENT ? kMissingFile : kCannotDelete);
}

namespace {

// A file of the target's folder that the copy is written to before it replaces the target, so
// that a failing copy (a full disk) leaves the old target whole. Removed unless it took the
// target's place.
class TemporaryFile {
public:
    TemporaryFile(int folder, const std::string& target) : folder_(folder) {
        // A hidden name, which no file list shows, unique to this copy.
        static unsigned counter = 0;
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            name_ = "." + target + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
            do fd_ = ::openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
            while (fd_ < 0 && errno == EINTR);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ < 0) name_.clear();
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    // Flushes and closes the written file and puts it in the target's place; the folder is
    // flushed too, so that the new name survives a power cut. False when any step failed;
    // `renamed` tells whether the target is the new file all the same.
    bool replace(const std::string& target, bool& renamed) {
        renamed = false;
        const bool flushed = syncRetrying(fd_);
        const bool closed = ::close(fd_) == 0 || errno == EINTR;
        fd_ = -1;
        if (!flushed || !closed || fileIo().renameat(folder_, name_.c_str(), folder_, target.c_str()) != 0)
            return false;
        name_.clear();
        renamed = true;
        return syncFolder(folder_);
    }

private:
    int folder_;
    std::string name_;
    int fd_ = -1;
};

}  // namespace

namespace {

// An open data file that must be a regular file; throws FileFailure naming it.
Descriptor openRegularFile(std::string_view definedPath, struct stat& info) {
    Descriptor fd(openDataFile(definedPath, O_RDONLY));
    if (fd.get() < 0) throw FileFailure(std::string(definedPath), errno == ENOENT ? kMissingFile : kCannotOpen);
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw FileFailure(std::string(definedPath), kCannotOpen);
    return fd;
}

// Writes a whole file with `write(fd)` beside the target and puts it in the target's place when
// complete; nothing happens when the target is `source` itself.
template <class Write>
void replaceWholeFile(std::string_view toDefinedPath, const struct stat* source, Write&& write) {
    std::string target;
    Descriptor folder(openDataFolder(toDefinedPath, &target));
    if (folder.get() < 0) throw FileFailure(std::string(toDefinedPath), openFailureReason(errno));
    struct stat toInfo {};
    if (::fstatat(folder.get(), target.c_str(), &toInfo, AT_SYMLINK_NOFOLLOW) == 0) {
        // Replacing the target when it is the source itself would gain nothing; a link or a
        // folder in its place is no file to replace.
        if (source && toInfo.st_dev == source->st_dev && toInfo.st_ino == source->st_ino) return;
        if (!S_ISREG(toInfo.st_mode)) throw FileFailure(std::string(toDefinedPath), kCannotOpen);
        // A file made read-only stays as it is, as an overwrite in place would leave it.
        if ((toInfo.st_mode & 0222) == 0 || ::faccessat(folder.get(), target.c_str(), W_OK, AT_EACCESS) != 0)
            throw FileFailure(std::string(toDefinedPath), kReadOnly);
    }
    TemporaryFile to(folder.get(), target);
    if (to.fd() < 0) throw FileFailure(std::string(toDefinedPath), openFailureReason(errno));
    // The new file keeps the permissions of the one it replaces.
    if (toInfo.st_mode != 0 && ::fchmod(to.fd(), toInfo.st_mode & 07777) != 0)
        throw FileFailure(std::string(toDefinedPath), kCannotWrite);
    write(to.fd());
    bool renamed = false;
    if (to.replace(target, renamed)) return;
    if (renamed) throw FolderNotFlushedFailure(std::string(toDefinedPath), kFolderNotFlushed);
    throw FileFailure(std::string(toDefinedPath), kCannotWrite);
}

constexpr std::size_t kBlock = 256 * 1024;

}  // namespace

void copyFile(std::string_view fromDefinedPath, std::string_view toDefinedPath) {
    struct stat fromInfo {};
    const Descriptor from = openRegularFile(fromDefinedPath, fromInfo);
    replaceWholeFile(toDefinedPath, &fromInfo, [&](int to) {
        std::vector<std::uint8_t> buffer(kBlock);
        std::int64_t offset = 0;
        for (;;) {
            const std::size_t got = readFully(from.get(), buffer.data(), buffer.size(), offset, fromDefinedPath);
            writeFully(to, buffer.data(), got, offset, toDefinedPath);
            offset += static_cast<std::int64_t>(got);
            if (got < buffer.size()) break;
        }
    });
}

void copyFileInPlace(std::string_view fromDefinedPath, std::string_view toDefinedPath) {
    struct stat fromInfo {};
    const Descriptor from = openRegularFile(fromDefinedPath, fromInfo);
    const Descriptor to(openDataFile(toDefinedPath, O_RDWR | O_CREAT));
    if (to.get() < 0) throw FileFailure(std::string(toDefinedPath), openFailureReason(errno));
    struct stat toInfo {};
    if (::fstat(to.get(), &toInfo) != 0 || !S_ISREG(toInfo.st_mode))
        throw FileFailure(std::string(toDefinedPath), kCannotOpen);
    if (toInfo.st_dev == fromInfo.st_dev && toInfo.st_ino == fromInfo.st_ino) return;
    // Both files are read whole into storage kept from copy to copy: a refresh copies hundreds.
    const std::size_t size = static_cast<std::size_t>(std::max<off_t>(fromInfo.st_size, 0)) + 1;
    thread_local std::vector<std::uint8_t> buffer, held;
    if (buffer.size() < size) buffer.resize(size);
    std::int64_t offset = 0;
    for (bool first = true;; first = false) {
        const std::size_t got = readFully(from.get(), buffer.data(), size, offset, fromDefinedPath);
        // A copy that already holds the file, as most do at a refresh, is left as it is: reading it
        // costs less than writing it again.
        if (first && got < size && toInfo.st_size == static_cast<off_t>(got)) {
            if (held.size() < got + 1) held.resize(got + 1);
            if (readFully(to.get(), held.data(), got + 1, 0, toDefinedPath) == got &&
                std::equal(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got), held.begin()))
                return;
        }
        writeFully(to.get(), buffer.data(), got, offset, toDefinedPath);
        offset += static_cast<std::int64_t>(got);
        if (got < size) break;
    }
    // What a longer old copy held past the new end goes.
    int cut;
    do cut = ::ftruncate(to.get(), static_cast<off_t>(offset));
    while (cut != 0 && errno == EINTR);
    if (cut != 0) throw FileFailure(std::string(toDefinedPath), kCannotWrite);
}

std::string readWholeFile(std::string_view definedPath, std::size_t limit) {
    struct stat info {};
    const Descriptor fd = openRegularFile(definedPath, info);
    std::string bytes;
    const auto size = std::min(static_cast<std::size_t>(info.st_size), limit);
    for (;;) {
        if (bytes.size() >= limit) {
            bytes.resize(limit);
            return bytes;
        }
        // The length known at the open and a byte more, which shows the end; a block more at a
        // time should the file have grown meanwhile.
        const std::size_t before = bytes.size();
        const std::size_t want = size >= before ? size - before + 1 : kBlock;
        bytes.resize(before + want);
        const std::size_t got = readFully(fd.get(), reinterpret_cast<std::uint8_t*>(bytes.data()) + before, want,
                                          static_cast<std::int64_t>(before), definedPath);
        bytes.resize(before + got);
        if (got < want) return bytes;
    }
}

void writeWholeFile(std::string_view definedPath, std::string_view bytes) {
    replaceWholeFile(definedPath, nullptr, [&](int fd) {
        writeFully(fd, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 0, definedPath);
    });
}

void writeWholeFile(std::string_view definedPath, const Bytes& bytes) {
    writeWholeFile(definedPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void writeWholeFileInPieces(std::string_view definedPath,
                            const std::function<void(const std::function<void(const Bytes&)>&)>& produce) {
    replaceWholeFile(definedPath, nullptr, [&](int fd) {
        // The disk starts on each few megabytes while the next are made; the flush at the end
        // waits for them all.
        constexpr std::int64_t startEvery = std::int64_t{4} << 20;
        std::int64_t offset = 0, started = 0;
        produce([&](const Bytes& piece) {
            writeFully(fd, piece.data(), piece.size(), offset, definedPath);
            offset += static_cast<std::int64_t>(piece.size());
            if (offset - started >= startEvery) {
                ::sync_file_range(fd, started, offset - started, SYNC_FILE_RANGE_WRITE);
                started = offset;
            }
        });
    });
}

bool isBlankRecord(const Bytes& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0 || b == ' '; });
}

bool isFreeSlot(const RecordFile& file, std::int64_t n) {
    return n > file.recordCount() || isBlankRecord(file.readBytes(n));
}

bool isFreeSlot(std::string_view definedPath, std::size_t recordLength, std::int64_t n) {
    if (fileAbsent(definedPath)) return true;
    return isFreeSlot(RecordFile(definedPath, recordLength), n);
}

FirstUse firstUseOf(std::string_view definedPath) {
    const Bytes bytes = readWholeRecordFile(definedPath);
    if (isBlankRecord(bytes)) return FirstUse::Yes;
    if (bytes.size() >= 2 && static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8)) >= 1) return FirstUse::No;
    return FirstUse::Damaged;
}

void placeRecord(Bytes& fileBytes, std::int64_t n, const Bytes& record) {
    const auto at = static_cast<std::size_t>(recordOffset(n, record.size(), "placeRecord"));
    if (fileBytes.size() < at + record.size()) fileBytes.resize(at + record.size(), 0);
    std::copy(record.begin(), record.end(), fileBytes.begin() + static_cast<std::ptrdiff_t>(at));
}

bool fileAbsent(std::string_view definedPath) {
    Descriptor probe(openDataFile(definedPath, O_PATH));
    return probe.get() < 0 && errno == ENOENT;
}

bool filePresent(std::string_view definedPath) {
    if (fileExists(definedPath)) return true;
    // Missing is no failure; anything else in its place that cannot be read is.
    if (fileAbsent(definedPath)) return false;
    throw FileFailure(std::string(definedPath), kCannotOpen);
}

Bytes readWholeRecordFile(std::string_view definedPath) {
    if (!filePresent(definedPath)) return {};
    const std::string bytes = readWholeFile(definedPath);
    return Bytes(bytes.begin(), bytes.end());
}

namespace {
// From this many files on, one flush of the file system costs less than a flush of each.
constexpr std::size_t kFilesFlushedAsOne = 32;
}  // namespace

void closeAll(std::span<RecordFile* const> files) {
    // Every file's flush is started before the first is waited for, so that they run together.
    for (RecordFile* file : files) file->startFlush();
    std::vector<RecordFile*> due;
    for (RecordFile* file : files)
        if (file->flushDue()) due.push_back(file);
    if (due.size() >= kFilesFlushedAsOne) {
        // A file whose writing failed is that file's failure; the rest are made durable together.
        std::vector<RecordFile*> written;
        for (RecordFile* file : due) {
            if (retryingCall([&] { return fileIo().waitForWriting(file->fd_); })) written.push_back(file);
            else file->flushFailed_ = true;
        }
        // One flush for each file system the files lie on (a folder of the data may be mounted
        // from another disk). Which file could not be flushed is found by flushing each of its
        // file system's files.
        std::map<std::uint64_t, std::vector<RecordFile*>> bySystem;
        for (RecordFile* file : written) {
            struct stat info {};
            bySystem[::fstat(file->fd_, &info) == 0 ? info.st_dev : 0].push_back(file);
        }
        for (const auto& system : bySystem) {
            const int fd = system.second.front()->fd_;
            if (system.first != 0 && retryingCall([&] { return fileIo().syncfs(fd); })) continue;
            for (RecordFile* file : system.second)
                if (!syncRetrying(file->fd_)) file->flushFailed_ = true;
        }
        for (RecordFile* file : written) file->flushed_ = !file->flushFailed_;
    }
    // Every file is closed whatever fails; the first failure is the one told.
    std::exception_ptr first;
    for (RecordFile* file : files) {
        try {
            file->close();
        } catch (const FileFailure&) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

namespace {
void removeLeftoversIn(int folder, int depth) {
    DIR* dir = ::fdopendir(folder);
    if (dir == nullptr) {
        ::close(folder);
        return;
    }
    std::vector<std::string> subfolders, leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(info.st_mode)) subfolders.emplace_back(name);
        else if (S_ISREG(info.st_mode) && isTemporaryName(name)) leftovers.emplace_back(name);
    }
    for (const auto& name : leftovers) ::unlinkat(::dirfd(dir), name.c_str(), 0);
    if (depth < 4)
        for (const auto& name : subfolders) {
            const int sub = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) removeLeftoversIn(sub, depth + 1);
        }
    ::closedir(dir);
}
}  // namespace

void removeLeftoverTemporaryFiles() {
    const int data = openDataFile("MOLVA", O_RDONLY | O_DIRECTORY);
    if (data >= 0) removeLeftoversIn(data, 0);
}

std::optional<Bytes> readFileStart(std::string_view definedPath, std::int64_t limit, FileStamp* stamp) {
    const Descriptor fd(openDataFile(definedPath, O_RDONLY));
    if (fd.get() < 0) {
        // Only a file that is not there reads as none; one that cannot be reached is a failure.
        if (errno == ENOENT) return std::nullopt;
        throw FileFailure(std::string(definedPath), kCannotOpen);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throw FileFailure(std::string(definedPath), kCannotRead);
    if (!S_ISREG(info.st_mode)) throw FileFailure(std::string(definedPath), kCannotOpen);
    if (stamp) *stamp = stampOf(info);
    Bytes bytes(static_cast<std::size_t>(std::clamp<std::int64_t>(info.st_size, 0, std::max<std::int64_t>(limit, 0))));
    bytes.resize(readFully(fd.get(), bytes.data(), bytes.size(), 0, definedPath));
    return bytes;
}

std::optional<FileStamp> fileStamp(std::string_view definedPath) {
    Descriptor fd(openDataFile(definedPath, O_PATH));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return stampOf(info);
}

bool fileExists(std::string_view definedPath) { return fileStamp(definedPath).has_value(); }

HeldFolder::HeldFolder(std::string_view definedFolder) {
    std::string name;
    fd_ = openDataFolder(joinDataPath(definedFolder, "x"), &name);
}

HeldFolder::~HeldFolder() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<FileStamp> HeldFolder::stamp(const std::string& name) const {
    struct stat info {};
    if (fd_ < 0 || name.find('/') != std::string::npos ||
        ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return stampOf(info);
}

bool settledStamp(const FileStamp& stamp) { return changeSettled(stamp.modified) && changeSettled(stamp.changed); }

}  // namespace records
