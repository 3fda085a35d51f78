// Record writes and whole-file copies on a failing device: an error, a full disk, short
// transfers and interrupted calls, injected through the file layer's seam.
#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <vector>
#include <filesystem>

#include "records/failure.h"
#include "records/file_io.h"
#include "records/record_file.h"
#include "support/test_support.h"

namespace records {
namespace {

using testsupport::hexBytes;
using testsupport::hexText;
using testsupport::readFileBytes;
using testsupport::writeFileBytes;

// A device that fails as configured; installed for its lifetime.
class FailingDevice : public FileIo {
public:
    // setFileIo hands back the device in use before, and the destructor installs that one again.
    // Files opened under this device should be declared after it, so that they close while it is
    // still installed.
    FailingDevice() : before_(setFileIo(this)) {}
    ~FailingDevice() override { setFileIo(before_); }

    int writeError = 0;               // every write fails with this error
    std::int64_t spaceLeft = -1;      // bytes the disk still takes (-1: no limit), then ENOSPC
    std::size_t largestTransfer = 0;  // reads and writes move at most this many bytes (0: all)
    bool interruptEveryOtherCall = false;
    int readError = 0;
    int syncError = 0;
    // Counts only the flushes passed on to the real device; interrupted and failing ones return
    // before this is raised.
    int syncs = 0;

    ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset) override {
        if (interrupted()) return -1;
        if (readError != 0) return fail(readError);
        return FileIo::pread(fd, buffer, limit(size), offset);
    }
    ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) override {
        if (interrupted()) return -1;
        if (writeError != 0) return fail(writeError);
        // The transfer limit is applied first, then the space left. With 3 bytes of space, a write
        // of 8 stores 3 and reports 3, and the next call finds no space and fails with ENOSPC, as
        // on a disk that fills up in mid-record.
        size = limit(size);
        if (spaceLeft >= 0) {
            if (spaceLeft == 0) return fail(ENOSPC);
            size = std::min<std::size_t>(size, static_cast<std::size_t>(spaceLeft));
        }
        const ssize_t written = FileIo::pwrite(fd, data, size, offset);
        // Takes off what was really written, and nothing after an error, when the result is -1.
        // With no limit set the -1 must stay as it is.
        if (written > 0 && spaceLeft >= 0) spaceLeft -= written;
        return written;
    }
    int fdatasync(int fd) override {
        if (interrupted()) return -1;
        if (syncError != 0) return static_cast<int>(fail(syncError));
        ++syncs;
        return FileIo::fdatasync(fd);
    }

private:
    // Fails the way a system call does: -1 as the result and the reason in errno.
    static ssize_t fail(int error) {
        errno = error;
        return -1;
    }
    bool interrupted() {
        // Calls are counted only while the option is on, and reads, writes and flushes share the
        // count. The first call is interrupted, the second goes through, and so on, so a caller
        // that simply repeats the call gets on.
        if (!interruptEveryOtherCall || (calls_++ % 2) != 0) return false;
        errno = EINTR;
        return true;
    }
    std::size_t limit(std::size_t size) const { return largestTransfer == 0 ? size : std::min(size, largestTransfer); }

    FileIo* before_;
    unsigned calls_ = 0;
};

constexpr std::size_t kLength = 8;
const char* const kFile = "MOLVA\\a.dat";

// The parentheses matter: they give kLength bytes of the value `fill`, where braces would make a
// list of two bytes.
Bytes record(std::uint8_t fill) { return Bytes(kLength, fill); }

// Expects `operation` to throw FileFailure naming `where`.
template <class Operation>
void expectFailureAt(Operation&& operation, const std::string& where) {
    // Only FileFailure is caught; an exception of another type leaves the function and fails the
    // test by itself.
    try {
        operation();
        ADD_FAILURE() << "no FileFailure for " << where;
    } catch (const FileFailure& failure) {
        EXPECT_EQ(failure.where(), where);
    }
}

struct DeviceCase {
    const char* name;
    void (*configure)(FailingDevice&);
    // Whether the operation is expected to fail. Errors and a full disk must come through to the
    // caller, while short and interrupted transfers must be carried on until all bytes are moved.
    bool fails;
};

void writeError(FailingDevice& d) { d.writeError = EIO; }
void fullAfterThreeBytes(FailingDevice& d) { d.spaceLeft = 3; }
void fullDisk(FailingDevice& d) { d.spaceLeft = 0; }
void shortTransfers(FailingDevice& d) { d.largestTransfer = 3; }
void interruptedCalls(FailingDevice& d) { d.interruptEveryOtherCall = true; }
void shortAndInterrupted(FailingDevice& d) {
    d.largestTransfer = 5;
    d.interruptEveryOtherCall = true;
}

const DeviceCase kDevices[] = {
    {"WriteError", writeError, true},
    {"FullAfterThreeBytes", fullAfterThreeBytes, true},
    {"FullDisk", fullDisk, true},
    {"ShortTransfers", shortTransfers, false},
    {"InterruptedCalls", interruptedCalls, false},
    {"ShortAndInterrupted", shortAndInterrupted, false},
};

class OnFailingDevice : public testsupport::DataFolderTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(OnFailingDevice, AnAppendedRecordIsWholeOrCutBack) {
    writeFileBytes(kFile, hexBytes("0101010101010101"
                                   "0202020202020202"));
    {
        // The device lives only in this block, so the file is read back below through the normal
        // one.
        FailingDevice device;
        GetParam().configure(device);
        const bool finished = abandonOnFailure([] {
            RecordFile file(kFile, kLength);
            // Records count from 1, so this one starts at byte 24 of a 16-byte file. If the disk
            // takes only 3 more bytes, the file must be cut back to 16; on success the skipped
            // record 3 reads as zeros.
            file.writeBytes(4, record(4));  // past the end, with a gap of one record
        });
        EXPECT_EQ(finished, !GetParam().fails);
    }
    const std::string before = "01 01 01 01 01 01 01 01 02 02 02 02 02 02 02 02";
    if (GetParam().fails) EXPECT_EQ(hexText(readFileBytes(kFile)), before);
    else EXPECT_EQ(hexText(readFileBytes(kFile)), before + " 00 00 00 00 00 00 00 00 04 04 04 04 04 04 04 04");
}

TEST_P(OnFailingDevice, ACopyReplacesTheTargetOnlyWhenComplete) {
    Bytes content(300 * 1024);  // more than one block of the copy
    // 251 does not divide a power of two, so blocks of such a size differ from each other: byte
    // 65536 holds 25 where byte 0 holds 0. A block copied to the wrong place or twice is noticed.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i % 251);
    writeFileBytes("MOLVA\\plan.dat", content);
    writeFileBytes("MOLVA\\bfjh", hexBytes("0A0B0C"));
    {
        FailingDevice device;
        GetParam().configure(device);
        const bool finished = skipFailingStep([] { copyFile("MOLVA\\plan.dat", "MOLVA\\bfjh"); });
        EXPECT_EQ(finished, !GetParam().fails);
    }
    if (GetParam().fails) EXPECT_EQ(hexText(readFileBytes("MOLVA\\bfjh")), "0A 0B 0C");
    else EXPECT_EQ(readFileBytes("MOLVA\\bfjh"), content);

    // A whole text written the same way, and read back in blocks.
    const std::string text(reinterpret_cast<const char*>(content.data()), content.size());
    {
        FailingDevice device;
        GetParam().configure(device);
        const bool finished = skipFailingStep([&] { writeWholeFile("MOLVA\\report.txt", text); });
        EXPECT_EQ(finished, !GetParam().fails);
        // Read back while the device is still installed, so the blocks of the read also arrive
        // short or after interruptions.
        if (!GetParam().fails) {
            EXPECT_EQ(readWholeFile("MOLVA\\REPORT.TXT"), text);
        }
    }
    // A failed write must not leave the name behind. The folder then holds only plan.dat and bfjh,
    // hence the 2 below, and report.txt makes it 3.
    EXPECT_EQ(fileExists("MOLVA\\report.txt"), !GetParam().fails);
    // Nothing of the copies is left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.root() / "MOLVA"),
                            std::filesystem::directory_iterator()),
              GetParam().fails ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(Devices, OnFailingDevice, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

class FailingDeviceTest : public testsupport::DataFolderTest {};

TEST_F(FailingDeviceTest, AFailedWriteNamesTheFileAndAnOverwriteKeepsTheLength) {
    writeFileBytes(kFile, hexBytes("0101010101010101"
                                   "0202020202020202"));
    FailingDevice device;
    device.spaceLeft = 0;
    RecordFile file(kFile, kLength);
    expectFailureAt([&] { file.writeBytes(3, record(3)); }, kFile);
    EXPECT_EQ(file.byteLength(), 16);
    // Lifts the space limit, so the next failure comes from the write error alone.
    device.spaceLeft = -1;
    device.writeError = EIO;
    expectFailureAt([&] { file.writeBytes(1, record(9)); }, kFile);
    // Cutting back is meant for appended records only. This write lay inside the file, and
    // shortening it would lose records that were there before.
    EXPECT_EQ(file.byteLength(), 16);
    // The file is destroyed before the device, so it still closes through it, now without the
    // error.
    device.writeError = 0;
}

TEST_F(FailingDeviceTest, TwoNeighboursGoInOneWriteThatAnErrorStopsBeforeEither) {
    writeFileBytes(kFile, hexBytes("0101010101010101"
                                   "0202020202020202"
                                   "0303030303030303"));
    // Two records back to back, 16 bytes in all: written at record 2 they cover 2 and 3 and swap
    // their contents. Sent as one write, an error at its start leaves both as they were; two
    // separate writes could stop with one record doubled.
    Bytes pair = record(3);
    const Bytes second = record(2);
    pair.insert(pair.end(), second.begin(), second.end());
    FailingDevice device;
    device.writeError = EIO;
    EXPECT_FALSE(abandonOnFailure([&] { RecordFile(kFile, kLength).writeBytes(2, pair); }));
    EXPECT_EQ(hexText(readFileBytes(kFile)), "01 01 01 01 01 01 01 01 02 02 02 02 02 02 02 02 03 03 03 03 03 03 03 03");
    device.writeError = 0;
    // At 5 bytes a time the 16 bytes go as 5, 5, 5 and 1, so the second transfer crosses from one
    // record into the next at byte 8.
    device.largestTransfer = 5;
    device.interruptEveryOtherCall = true;
    RecordFile(kFile, kLength).writeBytes(2, pair);
    EXPECT_EQ(hexText(readFileBytes(kFile)), "01 01 01 01 01 01 01 01 03 03 03 03 03 03 03 03 02 02 02 02 02 02 02 02");
}

TEST_F(FailingDeviceTest, ReadsSurviveShortAndInterruptedCallsAndReportErrors) {
    writeFileBytes(kFile, hexBytes("0101010101010101"
                                   "0202020202020202"));
    FailingDevice device;
    // An 8-byte record now arrives as 3, 3 and 2 bytes, with interrupted calls in between.
    device.largestTransfer = 3;
    device.interruptEveryOtherCall = true;
    RecordFile file(kFile, kLength);
    EXPECT_EQ(file.readBytes(2), record(2));
    device.readError = EIO;
    expectFailureAt([&] { file.readBytes(1); }, kFile);
    // The failure names the source, since it is the reading that fails, and no target file may be
    // left behind.
    expectFailureAt([] { copyFile(kFile, "MOLVA\\b.dat"); }, kFile);
    device.readError = 0;
    EXPECT_FALSE(std::filesystem::exists(data.root() / "MOLVA" / "b.dat"));
}

TEST_F(FailingDeviceTest, AWrittenFileIsFlushedOnceWhenClosed) {
    FailingDevice device;
    {
        RecordFile file(kFile, kLength);
        for (std::uint8_t n = 1; n <= 5; ++n) file.writeBytes(n, record(n));
        // Writing a record does not flush it; the five writes share the single flush made when the
        // file closes.
        EXPECT_EQ(device.syncs, 0);
    }
    EXPECT_EQ(device.syncs, 1);
    RecordFile(kFile, kLength).readBytes(1);  // reading alone flushes nothing
    EXPECT_EQ(device.syncs, 1);
    copyFile(kFile, "MOLVA\\b.dat");
    EXPECT_EQ(device.syncs, 3);  // the copy, then its folder for the new name
}

TEST_F(FailingDeviceTest, AFailingFlushFailsTheCopyAndAnExplicitClose) {
    FailingDevice device;
    device.syncError = EIO;
    {
        RecordFile file(kFile, kLength);
        file.writeBytes(1, record(1));
    }  // closed quietly: a destructor cannot fail
    // Here the flush of the new file fails, so the failure names the target, and the target must
    // not exist afterwards.
    expectFailureAt([] { copyFile(kFile, "MOLVA\\b.dat"); }, "MOLVA\\b.dat");
    EXPECT_FALSE(std::filesystem::exists(data.root() / "MOLVA" / "b.dat"));
    RecordFile file(kFile, kLength);
    file.writeBytes(2, record(2));
    // A caller that has to know whether its records reached the disk must close explicitly, since
    // the destructor keeps a failed flush to itself.
    expectFailureAt([&] { file.close(); }, kFile);
}

// Many files closed together: the writing of each is waited for, the file system flushed once.
class FlushingDevice : public FileIo {
public:
    FlushingDevice() : before_(setFileIo(this)) {}
    ~FlushingDevice() override { setFileIo(before_); }

    int failingWait = 0;  // the wait for this file's writing (from 1) fails
    bool failingSyncfs = false;
    int failingDatasync = 0;  // this flush of a single file (from 1) fails
    // Counts each attempt, including the one made to fail.
    int datasyncs = 0;

    // The count is raised before it is compared, so numbering starts at 1 and a setting of 0 never
    // matches.
    int waitForWriting(int fd) override { return ++waits_ == failingWait ? fail() : FileIo::waitForWriting(fd); }
    int syncfs(int fd) override { return failingSyncfs ? fail() : FileIo::syncfs(fd); }
    int fdatasync(int fd) override { return ++datasyncs == failingDatasync ? fail() : FileIo::fdatasync(fd); }

private:
    static int fail() {
        errno = EIO;
        return -1;
    }
    FileIo* before_;
    int waits_ = 0;
};

struct ManyFilesCase {
    const char* name;
    void (*configure)(FlushingDevice&);
    // The number of the file, as in its path, that the failure must name.
    int failedFile;  // 0: none fails
};

TEST_F(FailingDeviceTest, ManyFilesAreFlushedTogetherAndAFailureNamesItsFile) {
    const ManyFilesCase cases[] = {
        {"nothing fails, and no file is flushed again by itself", [](FlushingDevice&) {}, 0},
        {"the writing of one file fails", [](FlushingDevice& d) { d.failingWait = 7; }, 7},
        {"the file system flush fails, each file's own succeeds", [](FlushingDevice& d) { d.failingSyncfs = true; }, 0},
        {"the file system flush fails, and so does one file's own",
         [](FlushingDevice& d) {
             d.failingSyncfs = true;
             // The twelfth single flush belongs to m12.dat only if the files are flushed in the
             // order they were handed over, and the expected name depends on that.
             d.failingDatasync = 12;
         },
         12},
    };
    constexpr int files = 40;
    auto path = [](int n) { return "MOLVA\\m" + std::to_string(n) + ".dat"; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new device for each case starts the counts at zero. It is declared before the files,
        // so they are gone before it is taken out.
        FlushingDevice device;
        c.configure(device);
        // A deque leaves its elements in place as it grows at the end, so the pointers kept in
        // `written` stay good; a vector could move the files and leave them dangling.
        std::deque<RecordFile> open;
        std::vector<RecordFile*> written;
        for (int n = 1; n <= files; ++n) {
            written.push_back(&open.emplace_back(path(n), kLength));
            written.back()->writeBytes(1, record(static_cast<std::uint8_t>(n)));
        }
        if (c.failedFile == 0) {
            closeAll(written);
            // When the flush of the whole file system fails, each file is flushed by itself
            // instead, so single flushes are ruled out only where it succeeds.
            if (!device.failingSyncfs) {
                EXPECT_EQ(device.datasyncs, 0);
            }
        } else {
            expectFailureAt([&] { closeAll(written); }, path(c.failedFile));
        }
        // A failed wait or flush does not undo the writing: each file holds its record, the one
        // named in the failure included.
        for (int n = 1; n <= files; ++n) EXPECT_EQ(readFileBytes(path(n)), record(static_cast<std::uint8_t>(n)));
    }
}

}  // namespace
}  // namespace records
