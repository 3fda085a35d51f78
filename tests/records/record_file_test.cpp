/*
 * Pins down the byte layout of records and how record files behave on disk. The layout tests
 * encode and decode in memory, comparing hex text, while the file tests run on a data folder that
 * their fixture provides. Record files are mostly written through one object or helper and checked
 * through another route, such as raw bytes from disk, a reopened file or a name in another letter
 * case. Failures are checked by both path and reason, and the last test shows how the three
 * failure wrappers treat the same failing step.
 */
#include "records/record_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "records/data_path.h"
#include "records/failure.h"
#include "support/test_support.h"

namespace records {
namespace {

using testsupport::hexBytes;
using testsupport::hexText;
using testsupport::readFileBytes;
using testsupport::writeFileBytes;

// A numbered-table record with one field of each type.
struct SampleRecord {
    // The sum of the field widths, 2 + 12 + 10 + 4 + 4. It is written by hand, so adding or
    // widening a field means changing it too.
    static constexpr std::size_t length = 32;
    std::int16_t number = 0;
    FixedText<12> name;
    FixedText<10> password;
    std::int32_t count = 0;
    float rate = 0;

    // One list of fields serves both encoding and decoding. The order of the calls fixes the
    // offsets: number at 0, name at 2, password at 14, count at 24 and rate at 28.
    template <class IO>
    void fields(IO& io) {
        io(number);
        io(name);
        io(password);
        io(count);
        io(rate);
    }
    bool operator==(const SampleRecord&) const = default;
};

// Declares fewer bytes of fields than its length: the rest of the record is zero.
struct ShortFieldsRecord {
    // Only two of these eight bytes are declared below, which leaves six for the encoder to fill.
    static constexpr std::size_t length = 8;
    std::int16_t number = 0;
    template <class IO>
    void fields(IO& io) {
        io(number);
    }
};

// Declares more bytes of fields than its length: a fault in the record type.
struct OverlongRecord {
    // The fields need 4 + 2 = 6 bytes, so encoding this record has to fail rather than cut a field
    // or spill into the next record.
    static constexpr std::size_t length = 4;
    std::int32_t a = 0;
    std::int16_t b = 0;
    template <class IO>
    void fields(IO& io) {
        io(a);
        io(b);
    }
};

// Builds a record that compares equal to itself after a write and a read. Each number gives
// different contents, so a record read from the wrong place is noticed: 20 gives a count of 20000
// and a rate of 5.
SampleRecord numbered(std::int16_t n) {
    SampleRecord r;
    r.number = n;
    r.name = cutToWidth("用户" + std::to_string(n), 12);  // as it reads back
    // An empty password is stored as ten blanks and reads back as ten blanks, so the expected
    // value must hold them as well.
    r.password = cutToWidth("", 10);
    r.count = n * 1000;
    // Quarters are exact in binary floating point, so comparing rates with == is sound.
    r.rate = n / 4.0f;
    return r;
}

// Also true for an empty vector, so callers must make sure that they pass the bytes they mean to
// check.
bool allZero(const Bytes& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// Expects `operation` to throw FileFailure with this reason, naming this defined path.
template <class Operation>
void expectFileFailure(Operation&& operation, const std::string& where, const std::string& reason) {
    // Only FileFailure is caught. Another exception type leaves this helper and is reported by the
    // test framework as a failure of the test.
    try {
        operation();
        ADD_FAILURE() << "no FileFailure for " << where;
    } catch (const FileFailure& failure) {
        // The path is compared exactly as the caller spelled it, backslashes and letter case
        // included, not as the file is named on disk.
        EXPECT_EQ(failure.where(), where);
        EXPECT_STREQ(failure.what(), reason.c_str());
    }
}

// ---- record layout ---------------------------------------------------------------------------

TEST(RecordLayout, FieldsArePackedLittleEndianWithGbkText) {
    SampleRecord r;
    // Negative, so that the sign is covered too: -2 is FFFE in two's complement and is stored low
    // byte first as FE FF.
    r.number = -2;
    r.name = "张三";
    r.password = "ab";
    r.count = 0x01020304;
    r.rate = 1.5f;
    const Bytes bytes = encodeRecord(r);
    EXPECT_EQ(hexText(bytes),
              "FE FF "                                // number
              "D5 C5 C8 FD 20 20 20 20 20 20 20 20 "  // name, blank-padded
              "61 62 20 20 20 20 20 20 20 20 "        // password
              "04 03 02 01 "                          // count
              "00 00 C0 3F");                         // rate, IEEE single
    const SampleRecord back = decodeRecord<SampleRecord>(bytes);
    EXPECT_EQ(back.number, -2);
    EXPECT_EQ(back.name.trimmed(), "张三");
    EXPECT_EQ(back.password.value(), "ab        ");
    EXPECT_EQ(back.count, 0x01020304);
    EXPECT_EQ(back.rate, 1.5f);
}

TEST(RecordLayout, DamagedTextSurvivesAWriteOfAnotherField) {
    // A name holding bytes that are no text (a lead byte before an ASCII byte, zero padding) and
    // a password from a user-defined area, as a plant's file may hold them.
    const Bytes stored = hexBytes(
        "0300"
        "D631 D6D0 0000 0000 0000 0000"
        "AAA1 2020 2020 2020 2020"
        "0000 0000"
        "0000 0000");
    SampleRecord r = decodeRecord<SampleRecord>(stored);
    // D6 opens a two-byte character but 31 cannot close one, so D6 alone becomes the replacement
    // character and 31 stays the digit 1. D6 D0 then reads normally, and the zero bytes after it
    // end the text.
    EXPECT_EQ(r.name.value(),
              "\uFFFD"
              "1中");
    EXPECT_EQ(r.password.trimmed(), "\uE000");
    r.count = 7;
    Bytes expected = stored;
    // Offset 24 is the low byte of count, after 2 + 12 + 10 bytes. All other bytes must stay as
    // they were, although encoding the decoded name anew would give a question mark and blanks.
    expected[24] = 7;
    EXPECT_EQ(hexText(encodeRecord(r)), hexText(expected));
}

TEST(RecordLayout, ExtremeNumbersSurviveTheRoundTrip) {
    SampleRecord r;
    r.number = -32768;
    r.count = INT32_MIN;
    r.rate = -0.1f;
    const SampleRecord back = decodeRecord<SampleRecord>(encodeRecord(r));
    EXPECT_EQ(back.number, -32768);
    EXPECT_EQ(back.count, INT32_MIN);
    // -0.1 has no exact binary form, but the four stored bytes carry the float unchanged, so exact
    // equality is still right.
    EXPECT_EQ(back.rate, -0.1f);
}

TEST(RecordLayout, UndeclaredTailIsZeroAndShortBytesReadAsZero) {
    ShortFieldsRecord r;
    r.number = 7;
    EXPECT_EQ(hexText(encodeRecord(r)), "07 00 00 00 00 00 00 00");

    // Four bytes cover the number and the first two bytes of the name. Everything after them is
    // taken as zero, which makes the password empty rather than ten blanks.
    const SampleRecord fromFewBytes = decodeRecord<SampleRecord>(hexBytes("05 00 D6 D0"));
    EXPECT_EQ(fromFewBytes.number, 5);
    EXPECT_EQ(fromFewBytes.name.value(), "中");
    EXPECT_EQ(fromFewBytes.password.value(), "");
    EXPECT_EQ(fromFewBytes.count, 0);
}

TEST(RecordLayout, CountedTextKeepsItsOwnBlanksAndSurvivesABadCount) {
    RecordWriter writer(2 + 6);
    writer.putCountedText("中a ", 6);
    // The count is in GBK bytes, not characters: two for 中, one for the letter and one for the
    // blank. The unused rest is zero, not blanks, since the count already tells where the text
    // ends.
    EXPECT_EQ(hexText(writer.bytes()), "04 00 D6 D0 61 20 00 00");
    RecordReader reader(writer.bytes());
    EXPECT_EQ(reader.getCountedText(6), "中a ");

    RecordWriter cut(2 + 3);
    cut.putCountedText("中国", 3);  // the split character is dropped, not counted
    EXPECT_EQ(hexText(cut.bytes()), "02 00 D6 D0 00");

    // A count beyond the field reads the field; a negative one reads nothing.
    const std::pair<const char*, const char*> damaged[] = {{"FF 7F 61 62 63", "abc"}, {"FF FF 61 62 63", ""}};
    // The count is a signed 16-bit number: FF 7F is 32767, which is limited to the three bytes of
    // the field, and FF FF is -1.
    for (const auto& [hex, text] : damaged) {
        const Bytes bytes = hexBytes(hex);
        RecordReader damagedReader(bytes);
        EXPECT_EQ(damagedReader.getCountedText(3), text) << hex;
    }
}

// ---- RecordFile ------------------------------------------------------------------------------

class RecordFileTest : public testsupport::DataFolderTest {};

TEST_F(RecordFileTest, MissingFileIsCreatedEmptyAndReadsZero) {
    {
        RecordFile file("MOLVA\\USERS.DAT", SampleRecord::length);
        EXPECT_EQ(file.byteLength(), 0);
        EXPECT_EQ(file.recordCount(), 0);
        const SampleRecord r = file.read<SampleRecord>(1);
        // A record read from nothing equals a default one, so a new FixedText must compare equal
        // to one read from zero bytes.
        EXPECT_EQ(r, SampleRecord{});
        EXPECT_EQ(r.name.value(), "");
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(testsupport::literalPath("MOLVA\\USERS.DAT")));
    EXPECT_EQ(std::filesystem::file_size(testsupport::literalPath("MOLVA\\USERS.DAT")), 0u);
}

TEST_F(RecordFileTest, MissingDirectoryFailsAndCreatesNothing) {
    // The folder itself is missing here. A missing file in an existing folder is created instead,
    // as the test above shows.
    expectFileFailure([] { RecordFile("MOLVA\\XTWJ\\CD1.DAT", 32); }, "MOLVA\\XTWJ\\CD1.DAT", "目录不存在");
    EXPECT_FALSE(std::filesystem::exists(testsupport::literalPath("MOLVA\\XTWJ")));
}

TEST_F(RecordFileTest, AFolderIsNoRecordFile) {
    data.makeFolder("MOLVA\\XTWJ");
    expectFileFailure([] { RecordFile("MOLVA\\XTWJ", 32); }, "MOLVA\\XTWJ", "无法打开文件");
}

TEST_F(RecordFileTest, WritingRecord30Of20LeavesTheGapZero) {
    {
        RecordFile file("MOLVA\\users.dat", SampleRecord::length);
        for (std::int16_t n = 1; n <= 20; ++n) file.write(n, numbered(n));
        ASSERT_EQ(file.recordCount(), 20);
    }
    // Opened anew, so the gap arises past the end of a file that was already on disk, not in an
    // object that has just written it.
    RecordFile file("MOLVA\\users.dat", SampleRecord::length);
    file.write(30, numbered(30));
    EXPECT_EQ(file.byteLength(), 30 * 32);
    EXPECT_EQ(file.read<SampleRecord>(20), numbered(20));
    EXPECT_EQ(file.read<SampleRecord>(30), numbered(30));
    for (int n = 21; n <= 29; ++n) EXPECT_TRUE(allZero(file.readBytes(n))) << "record " << n;
    const auto raw = readFileBytes("MOLVA\\users.dat");
    // Records count from 1, so record n starts at (n - 1) * 32. Records 21 to 29 are therefore
    // bytes 640 to 927, read here from disk while the file is still open.
    EXPECT_TRUE(allZero(Bytes(raw.begin() + 20 * 32, raw.begin() + 29 * 32)));
}

TEST_F(RecordFileTest, ReadingBeyondTheEndGivesZerosAndDoesNotGrowTheFile) {
    RecordFile file("MOLVA\\a.dat", SampleRecord::length);
    file.write(1, numbered(1));
    file.write(2, numbered(2));
    EXPECT_TRUE(allZero(file.readBytes(3)));
    EXPECT_TRUE(allZero(file.readBytes(1000)));
    EXPECT_EQ(file.leadingNumber(1000), 0);
    EXPECT_EQ(file.byteLength(), 64);
}

TEST_F(RecordFileTest, PartialLastRecordReadsZeroPadded) {
    // The 64 digits make one full record of 0x44 bytes, and five more bytes begin the second. At
    // 37 bytes the file counts as two records, because the count rounds up.
    writeFileBytes("MOLVA\\part.dat", hexBytes(std::string(32 * 2, '4') + "09 00 41 41 41"));
    RecordFile file("MOLVA\\part.dat", 32);
    EXPECT_EQ(file.recordCount(), 2);
    EXPECT_EQ(file.leadingNumber(2), 9);
    Bytes expected(32, 0);
    expected[0] = 0x09;
    expected[2] = expected[3] = expected[4] = 0x41;
    EXPECT_EQ(file.readBytes(2), expected);
}

TEST_F(RecordFileTest, RecordNumbersBelowOneFail) {
    RecordFile file("MOLVA\\a.dat", 32);
    for (std::int64_t n : {0, -1}) {
        expectFileFailure([&] { file.readBytes(n); }, "MOLVA\\a.dat", "记录号无效");
        expectFileFailure([&] { file.writeBytes(n, Bytes(32, 1)); }, "MOLVA\\a.dat", "记录号无效");
    }
    // A refused write must be refused before it touches the file, or the length would no longer be
    // zero.
    EXPECT_EQ(file.byteLength(), 0);
}

TEST_F(RecordFileTest, BytesOfAnotherLengthAreRefused) {
    RecordFile file("MOLVA\\a.dat", 4);
    expectFileFailure([&] { file.writeBytes(1, Bytes(5, 1)); }, "MOLVA\\a.dat", "记录长度不符");
    expectFileFailure([&] { file.writeBytes(1, Bytes{}); }, "MOLVA\\a.dat", "记录长度不符");
    // Here the wrong length comes from the record type: its fields take six bytes in a four-byte
    // record. The failure still names the file being written.
    expectFileFailure([&] { file.write(1, OverlongRecord{}); }, "MOLVA\\a.dat", "记录长度不符");
    EXPECT_EQ(file.byteLength(), 0);
}

TEST_F(RecordFileTest, OpensAnExistingFileWhateverTheLetterCase) {
    data.makeFolder("MOLVA\\xtwj");
    writeFileBytes("MOLVA\\xtwj\\ly.dat", hexBytes("03 00"));
    {
        RecordFile file("MOLVA\\XTWJ\\LY.DAT", 2);
        EXPECT_EQ(file.leadingNumber(1), 3);
        file.writeBytes(2, Bytes{4, 0});
    }
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\xtwj\\ly.dat")), "03 00 04 00");
    // Counts the entries of the folder. A second one would mean that opening by the upper-case
    // name had created its own folder beside the existing one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.root() / "MOLVA"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(RecordFileTest, ChineseFileNamesAreUtf8OnDisk) {
    RecordFile file("MOLVA\\产品目录.DAT", 2);
    // The expected name is spelled as UTF-8 bytes, since file names are not converted to GBK as
    // the text inside records is.
    EXPECT_TRUE(
        std::filesystem::exists(data.root() / "MOLVA" / "\xE4\xBA\xA7\xE5\x93\x81\xE7\x9B\xAE\xE5\xBD\x95.DAT"));
}

TEST_F(RecordFileTest, FilesAreClosedOnEveryPathOut) {
    {
        RecordFile file("MOLVA\\a.dat", 32);
        file.write(1, numbered(1));
    }
    // Counted after the first open: the data root stays open for the whole run.
    const int before = testsupport::openDescriptorCount();
    {
        RecordFile file("MOLVA\\a.dat", 32);
        file.write(2, numbered(2));
    }
    // The failure in the second constructor unwinds the block, and the destructor of `first` must
    // then give back its descriptor.
    const bool finished = abandonOnFailure([] {
        RecordFile first("MOLVA\\a.dat", 32);
        RecordFile second("MOLVA\\NOPE\\b.dat", 32);  // fails with `first` open
    });
    EXPECT_FALSE(finished);
    // This time the failure comes from a write, with the file already open: three bytes are not a
    // record of 32.
    EXPECT_FALSE(abandonOnFailure([] {
        RecordFile file("MOLVA\\a.dat", 32);
        file.writeBytes(2, Bytes(3, 0));
    }));
    EXPECT_FALSE(skipFailingStep([] { copyFile("MOLVA\\a.dat", "MOLVA\\NOPE\\copy.dat"); }));
    EXPECT_EQ(testsupport::openDescriptorCount(), before);
}

// ---- whole files -----------------------------------------------------------------------------

class WholeFileTest : public testsupport::DataFolderTest {};

TEST_F(WholeFileTest, DeleteRemovesTheFileWhateverTheLetterCase) {
    writeFileBytes("MOLVA\\cpjj.dat", hexBytes("01 00"));
    EXPECT_TRUE(fileExists("MOLVA\\CPJJ.DAT"));
    deleteFile("MOLVA\\CPJJ.DAT");
    EXPECT_FALSE(fileExists("MOLVA\\cpjj.dat"));
    expectFileFailure([] { deleteFile("MOLVA\\cpjj.dat"); }, "MOLVA\\cpjj.dat", "文件不存在");
}

TEST_F(WholeFileTest, FileExistsOnlyForRegularFiles) {
    data.makeFolder("MOLVA\\XTWJ");
    EXPECT_FALSE(fileExists("MOLVA\\XTWJ"));
    EXPECT_FALSE(fileExists("MOLVA\\none.dat"));
    EXPECT_FALSE(fileExists("MOLVA\\NOPE\\none.dat"));
}

// The replacing copy and the scratch copy written in place behave alike.
const std::pair<const char*, void (*)(std::string_view, std::string_view)> copies[] = {
    {"copyFile", copyFile}, {"copyFileInPlace", copyFileInPlace}};

TEST_F(WholeFileTest, CopyIsByteForByteAndReplacesALongerTarget) {
    Bytes content(64 * 1024 + 3);  // more than one buffer, not a whole number of them
    // The i / 256 term shifts the pattern by one in each block of 256 bytes, so a block that is
    // skipped, repeated or swapped with its neighbour does not go unnoticed.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    writeFileBytes("MOLVA\\plan.dat", content);
    writeFileBytes("MOLVA\\empty.dat", {});
    for (const auto& [name, copy] : copies) {
        SCOPED_TRACE(name);
        // The old target is about three times as long as the source, so a copy that failed to
        // shorten it would leave a tail of 0xEE bytes.
        writeFileBytes("MOLVA\\plan.bak", Bytes(200 * 1024, 0xEE));
        copy("MOLVA\\PLAN.DAT", "MOLVA\\PLAN.BAK");
        EXPECT_EQ(readFileBytes("MOLVA\\plan.bak"), content);

        copy("MOLVA\\plan.dat", "MOLVA\\empty-copy.dat");
        // The target was filled by the line before, so an empty source has to empty it, not just
        // leave it alone.
        copy("MOLVA\\empty.dat", "MOLVA\\empty-copy.dat");
        EXPECT_TRUE(readFileBytes("MOLVA\\empty-copy.dat").empty());
    }
}

TEST_F(WholeFileTest, WholeTextFilesAreWrittenAndReadBack) {
    // The text is passed as finished bytes, already GBK and with its own line ends; nothing is
    // converted on the way to disk.
    writeWholeFile("MOLVA\\汇总计划.txt", "\xD6\xD0\r\nab\r\n");
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\汇总计划.txt")), "D6 D0 0D 0A 61 62 0D 0A");
    writeWholeFile("MOLVA\\汇总计划.TXT", "x");  // overwritten, whatever the case
    EXPECT_EQ(readWholeFile("MOLVA\\汇总计划.txt"), "x");
    writeWholeFile("MOLVA\\empty.txt", "");
    EXPECT_EQ(readWholeFile("MOLVA\\EMPTY.TXT"), "");
    expectFileFailure([] { readWholeFile("MOLVA\\none.txt"); }, "MOLVA\\none.txt", "文件不存在");
    expectFileFailure([] { writeWholeFile("MOLVA\\NOPE\\x.txt", "x"); }, "MOLVA\\NOPE\\x.txt", "目录不存在");
}

TEST_F(WholeFileTest, CopyOntoItselfKeepsTheFile) {
    writeFileBytes("MOLVA\\plan.dat", hexBytes("01 02 03"));
    for (const auto& [name, copy] : copies) {
        SCOPED_TRACE(name);
        // The two names differ only in letter case and mean one file. Emptying the target before
        // reading the source would lose the contents.
        copy("MOLVA\\plan.dat", "MOLVA\\PLAN.DAT");
        EXPECT_EQ(hexText(readFileBytes("MOLVA\\plan.dat")), "01 02 03");
    }
}

TEST_F(WholeFileTest, CopyFailuresNameTheFileThatFailed) {
    writeFileBytes("MOLVA\\plan.dat", hexBytes("01"));
    for (const auto& [name, copy] : copies) {
        SCOPED_TRACE(name);
        expectFileFailure([&] { copy("MOLVA\\none.dat", "MOLVA\\x.dat"); }, "MOLVA\\none.dat", "文件不存在");
        expectFileFailure([&] { copy("MOLVA\\plan.dat", "MOLVA\\NOPE\\x.dat"); }, "MOLVA\\NOPE\\x.dat", "目录不存在");
        // When the source is missing, the copy must fail without leaving an empty target behind.
        EXPECT_FALSE(fileExists("MOLVA\\x.dat"));
    }
}

// ---- failure behaviours ----------------------------------------------------------------------

class FailureBehaviourTest : public testsupport::DataFolderTest {};

TEST_F(FailureBehaviourTest, SkippingGoesOnAbandoningStopsUnguardedPropagates) {
    RecordFile file("MOLVA\\a.dat", 32);
    std::vector<std::string> done;
    // Fails while opening, because its folder does not exist, so it changes nothing on disk and
    // can be run in each of the three wrappers.
    const auto failingStep = [] { RecordFile("MOLVA\\NOPE\\b.dat", 32); };

    // Step-skipping: the failing step is skipped and the next runs.
    EXPECT_TRUE(skipFailingStep([&] {
        file.write(1, numbered(1));
        done.push_back("1");
    }));
    EXPECT_FALSE(skipFailingStep([&] {
        failingStep();
        done.push_back("never");
    }));
    EXPECT_TRUE(skipFailingStep([&] {
        file.write(2, numbered(2));
        done.push_back("2");
    }));
    EXPECT_EQ(done, (std::vector<std::string>{"1", "2"}));

    // Abandoning: what was written before the failure stays written.
    EXPECT_FALSE(abandonOnFailure([&] {
        file.write(3, numbered(3));
        failingStep();
        file.write(4, numbered(4));
    }));
    EXPECT_EQ(file.read<SampleRecord>(3), numbered(3));
    // Record 3 was written before the failure and record 4 comes after it, so a count of three
    // shows that the rest of the block was not run.
    EXPECT_EQ(file.recordCount(), 3);

    // Unguarded: the failure reaches the caller, naming the file.
    expectFileFailure([&] { unguarded(failingStep); }, "MOLVA\\NOPE\\b.dat", "目录不存在");
    // Without a failure, the result of the operation is passed through to the caller.
    EXPECT_EQ(unguarded([] { return 5; }), 5);
}

}  // namespace
}  // namespace records
