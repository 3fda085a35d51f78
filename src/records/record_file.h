#pragma once
// Fixed-length record files: packed little-endian records addressed by number from 1,
// no header. One RecordFile lives for one operation and closes itself (RAII).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/fixed_text.h"

namespace records {

using Bytes = std::vector<std::uint8_t>;

// What shows that a file's content may have changed: which file it is, its length and its
// modification and change times (nanoseconds).
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    bool operator==(const FileStamp&) const = default;
};

// Writes the fields of one record in order. Used through a record type's `fields` member.
// bytes() always holds the whole record length; bytes no field reaches stay zero.
class RecordWriter {
public:
    explicit RecordWriter(std::size_t length);
    void operator()(std::int16_t value);
    void operator()(std::int32_t value);
    void operator()(float value);
    template <std::size_t N>
    void operator()(const FixedText<N>& text) {
        putStored(text.toStored());
    }
    void putText(std::string_view utf8, std::size_t width);
    // A 16-bit length followed by the text in a field of `width` bytes.
    void putCountedText(std::string_view utf8, std::size_t width);
    // Bytes already in their stored form.
    void putStored(std::string_view stored) { put(stored.data(), stored.size()); }
    const Bytes& bytes() const { return bytes_; }

private:
    void put(const void* data, std::size_t size);

    Bytes bytes_;
    std::size_t at_ = 0;
};

// Reads the fields of one record in order; past the end of the bytes it reads zeros.
class RecordReader {
public:
    explicit RecordReader(const Bytes& bytes);
    RecordReader(const std::uint8_t* data, std::size_t size);
    void operator()(std::int16_t& value);
    void operator()(std::int32_t& value);
    void operator()(float& value);
    template <std::size_t N>
    void operator()(FixedText<N>& text) {
        text.assignStored(take(N));
    }
    std::string getText(std::size_t width);
    std::string getCountedText(std::size_t width);

private:
    // The next `width` bytes of the record (fewer at its end), and moves past them.
    std::string_view take(std::size_t width);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A record type R has `static constexpr std::size_t length` and a member
// `template <class IO> void fields(IO& io)` that names its fields in order: io(a); io(b); ...
template <class R>
Bytes encodeRecord(R record) {
    RecordWriter writer(R::length);
    record.fields(writer);
    return writer.bytes();
}

template <class R>
R decodeRecord(const Bytes& bytes) {
    R record{};
    RecordReader reader(bytes);
    record.fields(reader);
    return record;
}

// Decodes `size` bytes into every field of `record`, reusing the storage of its texts.
template <class R>
void decodeRecordInto(R& record, const std::uint8_t* data, std::size_t size) {
    RecordReader reader(data, size);
    record.fields(reader);
}

namespace detail {
// Where a field stands in a record's stored bytes, and where it stood in the record walked.
struct StoredPlace {
    const void* member = nullptr;
    std::size_t offset = 0;
    std::size_t width = 0;
};

// Walks a record's fields to tell where each is stored, in order.
class FieldLayout {
public:
    void operator()(const std::int16_t& value) { step(&value, 2); }
    void operator()(const std::int32_t& value) { step(&value, 4); }
    void operator()(const float& value) { step(&value, 4); }
    template <std::size_t N>
    void operator()(const FixedText<N>& text) {
        step(&text, N);
    }
    const std::vector<StoredPlace>& fields() const { return fields_; }

private:
    void step(const void* member, std::size_t width) {
        fields_.push_back({member, at_, width});
        at_ += width;
    }
    std::vector<StoredPlace> fields_;
    std::size_t at_ = 0;
};

template <auto Member>
struct StoredField;
template <class R, class T, T R::*Member>
struct StoredField<Member> {
    using Record = R;
    using Value = T;
    // Where the field stands in R's stored bytes and how many bytes it takes.
    static const StoredPlace& place() {
        static const StoredPlace located = [] {
            R probe{};
            FieldLayout layout;
            probe.fields(layout);
            for (const StoredPlace& field : layout.fields())
                if (field.member == &(probe.*Member)) return field;
            return StoredPlace{};
        }();
        return located;
    }
};
}  // namespace detail

// One field of a record read straight from the record's stored bytes (at least R::length of
// them), decoded as decodeRecord decodes it: a walk that needs two fields of every record of a
// plant does not decode the other thirty. Used as readStoredField<&PartRecord::name>(bytes).
template <auto Member>
auto readStoredField(const std::uint8_t* record) {
    using Field = detail::StoredField<Member>;
    const detail::StoredPlace& place = Field::place();
    typename Field::Value value{};
    RecordReader reader(record + place.offset, place.width);
    reader(value);
    return value;
}
// Where the field stands in the record's stored bytes.
template <auto Member>
std::size_t storedFieldOffset() {
    return detail::StoredField<Member>::place().offset;
}
// The field's stored bytes as they stand, for texts taken over unchanged.
template <auto Member>
std::string_view storedFieldBytes(const std::uint8_t* record) {
    const detail::StoredPlace& place = detail::StoredField<Member>::place();
    return std::string_view(reinterpret_cast<const char*>(record) + place.offset, place.width);
}

class RecordFile {
public:
    // Opens the file at a defined data path ("MOLVA\XTWJ\CD1.DAT"); a missing file is created
    // empty, a missing directory throws FileFailure.
    RecordFile(std::string_view definedPath, std::size_t recordLength);
    // Flushes and closes as close() does, but quietly: a record file may live inside objects
    // whose destruction cannot fail. An operation that must know the flush succeeded calls close().
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const std::string& definedPath() const { return definedPath_; }
    std::size_t recordLength() const { return recordLength_; }
    // Length of the file in bytes, and in records (a partial last record counts).
    std::int64_t byteLength() const;
    std::int64_t recordCount() const;
    FileStamp stamp() const;

    // Record n (from 1). Beyond the end, and the missing tail of a partial last record, read as
    // zero bytes.
    Bytes readBytes(std::int64_t n) const;
    // Records first .. first + count - 1 in one read; beyond the end they are zero bytes.
    Bytes readRecords(std::int64_t first, std::int64_t count) const;
    // Writes record n, extending the file with zero bytes as needed. Given the bytes of several
    // whole records, writes records n, n + 1, ... in one write.
    void writeBytes(std::int64_t n, const Bytes& bytes);
    // Cuts the file (or extends it with zero bytes) to `byteLength`; flushed by close() like a write.
    void truncate(std::int64_t byteLength);

    template <class R>
    R read(std::int64_t n) const {
        return decodeRecord<R>(readBytes(n));
    }
    template <class R>
    void write(std::int64_t n, const R& record) {
        writeBytes(n, encodeRecord(record));
    }
    // Records n and n + 1 in one write, so that a failure leaves neither written.
    template <class R>
    void writePair(std::int64_t n, const R& first, const R& second) {
        Bytes bytes = encodeRecord(first);
        const Bytes next = encodeRecord(second);
        bytes.insert(bytes.end(), next.begin(), next.end());
        writeBytes(n, bytes);
    }

    // The leading 16-bit number of record n: a numbered table's position field.
    std::int16_t leadingNumber(std::int64_t n) const;

    // How many records were written through this object so far (a scan reading ahead in blocks
    // reads again after a write).
    std::uint64_t writeCount() const { return writeCount_; }

    // Flushes what was written to the disk (once, whatever the number of records written) and
    // closes the file; throws FileFailure when that fails. Nothing may be read or written after.
    void close();
    // A scratch copy that the program makes again whenever it needs it: close() does not flush it.
    void markScratch() { scratch_ = true; }
    // Starts writing what was written to the disk without waiting for it, so that the flushes of
    // several files that close() then waits for run together.
    void startFlush();

private:
    friend void closeAll(std::span<RecordFile* const> files);
    // Whether close() must flush what was written.
    bool flushDue() const { return fd_ >= 0 && written_ && !scratch_; }

    std::string definedPath_;
    std::size_t recordLength_;
    int fd_ = -1;
    bool written_ = false;
    bool scratch_ = false;
    // Set by closeAll: the flush is done, or it failed.
    bool flushed_ = false;
    bool flushFailed_ = false;
    std::uint64_t writeCount_ = 0;
};

// Whether stored bytes hold nothing: every byte zero or a blank.
bool isBlankRecord(const Bytes& bytes);
// Whether record n may take a new record: past the end of the file, or wholly blank. A slot
// after the end of a list that still holds data means the list's end was damaged.
bool isFreeSlot(const RecordFile& file, std::int64_t n);
// The same for a file by its path (a list appended to line by line): a missing file takes any
// record and stays missing; one that cannot be read throws FileFailure.
bool isFreeSlot(std::string_view definedPath, std::size_t recordLength, std::int64_t n);

// The state of a numbered table that is set up on first use (accounts, users).
enum class FirstUse {
    No,       // record 1 holds an entry
    Yes,      // the file is missing, or every record in it is blank
    Damaged,  // record 1 is no entry, yet the file holds data: never set up again over it
};
FirstUse firstUseOf(std::string_view definedPath);

// Writes record n of a file and closes it, so that a failed flush fails the save like a failed
// write instead of passing unnoticed in a destructor.
template <class R>
void saveRecord(std::string_view definedPath, std::int64_t n, const R& record) {
    RecordFile file(definedPath, R::length);
    file.write(n, record);
    file.close();
}

// Delete a whole file; throws FileFailure when it is missing or cannot be deleted.
void deleteFile(std::string_view definedPath);
// Copy a whole file byte for byte, replacing the target; throws FileFailure. The copy is written
// beside the target and takes its place only when complete, so a failure leaves the old target.
void copyFile(std::string_view fromDefinedPath, std::string_view toDefinedPath);
// Copies a whole file over a scratch copy the program rebuilds whenever it needs it: written in
// place, neither flushed nor renamed, so refreshing many copies leaves their folder as it was.
// Throws FileFailure.
void copyFileInPlace(std::string_view fromDefinedPath, std::string_view toDefinedPath);
bool fileExists(std::string_view definedPath);
// Nothing at all by that name (its folder may be missing too). Something there that is no regular
// file, or cannot be reached (a link out of the data folder, no permission), is not absent.
bool fileAbsent(std::string_view definedPath);
// Whether a regular file is there to be read: false when nothing at all is there by that name;
// anything else in its place (a folder, a link out of the data folder, a name that cannot be
// reached) throws FileFailure, as a file that cannot be read is a failure, never a missing file.
bool filePresent(std::string_view definedPath);
// Record n of a file that may be missing: a missing file reads as the empty record and stays
// missing (reading never creates a file); one that is there but cannot be read throws.
template <class R>
R readIfPresent(std::string_view definedPath, std::int64_t n);
// The stamp of a file; nullopt when there is no such regular file.
std::optional<FileStamp> fileStamp(std::string_view definedPath);
// A data folder held open to look at many of its files by name, one call a file. Only a regular
// file by exactly that name has a stamp here: a name held in another letter case, or a link, has
// none (the walk then goes the way of the defined path).
class HeldFolder {
public:
    explicit HeldFolder(std::string_view definedFolder);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    std::optional<FileStamp> stamp(const std::string& name) const;

private:
    int fd_ = -1;
};

// Whether a stamp was taken long enough after the file's last change that another change would
// show in it: a change in the same tick of the file system's clock leaves the times as they were.
bool settledStamp(const FileStamp& stamp);
// The first `limit` bytes of a file (all of it when shorter) in one read; nullopt when nothing is
// there by that name. Anything else that cannot be read (no regular file, a link out of the data
// folder, no permission) throws FileFailure. `stamp`, when given, receives the file's stamp as it was before the read.
std::optional<Bytes> readFileStart(std::string_view definedPath, std::int64_t limit, FileStamp* stamp = nullptr);
// A whole file (a text report) as its bytes, read in large blocks; throws FileFailure.
// At most `limit` bytes are read (the start of the file).
std::string readWholeFile(std::string_view definedPath, std::size_t limit = static_cast<std::size_t>(-1));
// Writes a whole file, replacing it only when complete, like copyFile; throws FileFailure. The
// new file keeps the old one's permissions; a read-only target is a failure and stays as it is.
void writeWholeFile(std::string_view definedPath, std::string_view bytes);
void writeWholeFile(std::string_view definedPath, const Bytes& bytes);
// The same, written piece by piece as `produce` hands them to the function it is given, so that
// a large file is never held whole.
void writeWholeFileInPieces(std::string_view definedPath,
                            const std::function<void(const std::function<void(const Bytes&)>&)>& produce);
// Puts record n (from 1) into the bytes of a whole file, extending them with zero bytes as needed.
void placeRecord(Bytes& fileBytes, std::int64_t n, const Bytes& record);
// The bytes of a record file that a whole-file save rewrites: empty when the file does not exist,
// FileFailure when it exists but cannot be read (a folder in its place, no permission, ...).
Bytes readWholeRecordFile(std::string_view definedPath);
// Closes several files that were written, flushing each (the flushes of one operation together);
// all are closed, and the first failure is thrown. Many files (an explosion's hundreds of part
// files) are flushed as one: the writing of each is waited for, then the file system is flushed
// once, as a flush of the disk's cache per file would cost more than the writing itself.
void closeAll(std::span<RecordFile* const> files);
// Removes the temporary files of whole-file saves that a crash or a kill left under MOLVA.
void removeLeftoverTemporaryFiles();

template <class R>
R readIfPresent(std::string_view definedPath, std::int64_t n) {
    if (!filePresent(definedPath)) return R{};
    return RecordFile(definedPath, R::length).read<R>(n);
}

}  // namespace records
