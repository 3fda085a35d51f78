// Whole-file saves and what the file layer tells apart: permissions kept, read-only targets
// refused, leftovers of a save cut short removed, missing against unreadable, no path climbing
// out of the data folder, and files made in a row noted in the remembered folder listing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "records/data_path.h"
#include "records/failure.h"
#include "records/fixed_text.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "support/test_support.h"
#include "support/wait_bound.h"

namespace records {
namespace {

namespace fs = std::filesystem;
using testsupport::hexBytes;
using testsupport::readFileBytes;
using testsupport::writeFileBytes;

class WholeFileSaveTest : public testsupport::DataFolderTest {
protected:
    fs::path onDisk(const char* relative) const { return data.root() / relative; }
};

TEST_F(WholeFileSaveTest, ASaveKeepsThePermissionsAndRefusesAReadOnlyTarget) {
    writeFileBytes("MOLVA\\a.dat", hexBytes("01 02"));
    fs::permissions(onDisk("MOLVA/a.dat"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeWholeFile("MOLVA\\a.dat", std::string_view("\x03\x04", 2));
    EXPECT_EQ(readFileBytes("MOLVA\\a.dat"), hexBytes("03 04"));
    EXPECT_EQ(fs::status(onDisk("MOLVA/a.dat")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    fs::permissions(onDisk("MOLVA/a.dat"), fs::perms::owner_read | fs::perms::group_read);
    try {
        writeWholeFile("MOLVA\\a.dat", std::string_view("\x05", 1));
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const FileFailure& failure) {
        EXPECT_EQ(failure.where(), "MOLVA\\a.dat");
    }
    EXPECT_EQ(readFileBytes("MOLVA\\a.dat"), hexBytes("03 04"));
    EXPECT_EQ(fs::status(onDisk("MOLVA/a.dat")).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(WholeFileSaveTest, LeftoversOfASaveCutShortAreRemovedAndNothingElse) {
    data.makeFolder("MOLVA\\XTWJ\\ljk");
    const char* leftovers[] = {"MOLVA/.ljjh.dat.123-4.tmp", "MOLVA/XTWJ/ljk/.A100.dat.9-1.tmp"};
    const char* kept[] = {"MOLVA/.hidden", "MOLVA/x.tmp", "MOLVA/.a.dat.tmp", "MOLVA/XTWJ/ljk/A100.dat"};
    for (const char* name : leftovers) std::ofstream(onDisk(name)) << "x";
    for (const char* name : kept) std::ofstream(onDisk(name)) << "x";
    removeLeftoverTemporaryFiles();
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(onDisk(name))) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(onDisk(name))) << name;
}

TEST_F(WholeFileSaveTest, MissingIsNoFailureButAFileThatCannotBeReadIs) {
    EXPECT_TRUE(fileAbsent("MOLVA\\none.dat"));
    EXPECT_TRUE(readWholeRecordFile("MOLVA\\none.dat").empty());
    EXPECT_TRUE(fileAbsent("MOLVA\\nofolder\\none.dat"));
    // Read record by record, a missing file is the empty record and is not made.
    EXPECT_EQ(readIfPresent<LastUserRecord>("MOLVA\\none.dat", 1).userName.trimmed(), "");
    EXPECT_FALSE(fileExists("MOLVA\\none.dat"));
    fs::create_directory(onDisk("MOLVA/folder.dat"));
    std::ofstream(data.root() / "outside.dat") << "outside";
    fs::create_symlink(data.root() / "outside.dat", onDisk("MOLVA/linked.dat"));
    // A FIFO opened to be read waits for a writer: every read refuses it before anything waits
    // (the bound ends the test program, naming the file, should one wait all the same).
    ASSERT_EQ(::mkfifo(onDisk("MOLVA/pipe.dat").c_str(), 0644), 0);
    writeFileBytes("MOLVA\\plain.dat", hexBytes("01 00"));
    for (const char* path : {"MOLVA\\folder.dat", "MOLVA\\linked.dat", "MOLVA\\pipe.dat"}) {
        SCOPED_TRACE(path);
        const testsupport::WaitBound bound(path);
        EXPECT_FALSE(fileAbsent(path));
        EXPECT_FALSE(fileExists(path));
        EXPECT_THROW(readWholeRecordFile(path), FileFailure);
        EXPECT_THROW(readIfPresent<LastUserRecord>(path, 1), FileFailure);
        EXPECT_THROW(readFileStart(path, 100), FileFailure);
        EXPECT_THROW(readWholeFile(path), FileFailure);
        EXPECT_THROW(RecordFile(path, 2), FileFailure);
        EXPECT_THROW(isFreeSlot(path, 2, 1), FileFailure);
        EXPECT_THROW(firstUseOf(path), FileFailure);
        EXPECT_THROW(copyFile(path, "MOLVA\\copy.dat"), FileFailure);
        EXPECT_THROW(copyFileInPlace(path, "MOLVA\\copy.dat"), FileFailure);
        EXPECT_THROW(copyFileInPlace("MOLVA\\plain.dat", path), FileFailure);
    }
    EXPECT_TRUE(fileAbsent("MOLVA\\copy.dat"));
    EXPECT_TRUE(fs::is_fifo(onDisk("MOLVA/pipe.dat")));
}

TEST_F(WholeFileSaveTest, NoDataPathClimbsOutOfTheDataFolder) {
    EXPECT_THROW(RecordFile("MOLVA\\..\\escaped.ddj", 8), FileFailure);
    EXPECT_THROW(writeWholeFile("MOLVA\\..\\escaped.ddj", std::string_view("x")), FileFailure);
    EXPECT_FALSE(fs::exists(data.root() / "escaped.ddj"));
}

TEST_F(WholeFileSaveTest, FilesMadeInARowInAFolderJustChangedAreNotListedAgainEachTime) {
    data.makeFolder("MOLVA\\new");
    RecordFile("MOLVA\\new\\first.dat", 8);  // the folder has just changed
    const auto before = detail::folderEntriesRead();
    constexpr std::uint64_t files = 300;
    for (std::uint64_t n = 0; n < files; ++n) RecordFile("MOLVA\\new\\part" + std::to_string(n) + ".dat", 8);
    // The small folders above may be listed again; the growing folder itself is not (which
    // would read some 45,000 names here).
    EXPECT_LT(detail::folderEntriesRead() - before, 5 * files);
    // What was made is found under another letter case, as before.
    EXPECT_TRUE(fileExists("MOLVA\\NEW\\PART7.DAT"));
}

TEST(GbkText, TheFirstCharacterGbkCannotHoldIsNamed) {
    EXPECT_EQ(firstCharacterNotInGbk("A100型号 €"), "");
    EXPECT_EQ(firstCharacterNotInGbk("轴😀承"), "😀");
    EXPECT_EQ(firstCharacterNotInGbk("ok\xE2\x82"), "\xE2\x82");  // a cut character
}

}  // namespace
}  // namespace records
