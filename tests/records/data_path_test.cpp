/*
 * Checks how backslash-separated data names, written in UTF-8 and in whatever letter case, are
 * turned into real paths under a data root, and how opening, copying, listing and deleting behave
 * on top of that. Each fixture works in its own data folder: a test lays out files on disk, then
 * asks for them under another spelling and compares the path, bytes or listing it gets. Folder
 * listings may be held between lookups, so some tests change the disk in between and expect the
 * new state. Others put symbolic links inside the folder and expect them to be refused, whichever
 * way the path is walked. The data root and the choice of walk are settings shared by the whole
 * process, so code that changes them must put them back.
 */
#include "records/data_path.h"

#include <gtest/gtest.h>

#include <chrono>

#include "records/failure.h"
#include "records/record_file.h"
#include "support/test_support.h"

namespace records {
namespace {

using testsupport::writeFileBytes;

class DataPathTest : public testsupport::DataFolderTest {
protected:
    // The on-disk path relative to the data root, with '/'.
    std::string resolvedRelative(std::string_view defined) {
        // lexically_relative works on the text of the paths alone, so it also serves for files
        // that do not exist.
        return resolveDataPath(defined).lexically_relative(data.root()).generic_string();
    }
};

TEST_F(DataPathTest, EachComponentTakesTheSpellingOnDisk) {
    data.makeFolder("MOLVA\\xtwj");
    writeFileBytes("MOLVA\\xtwj\\ly.dat", {});
    EXPECT_EQ(resolvedRelative("MOLVA\\XTWJ\\LY.DAT"), "MOLVA/xtwj/ly.dat");
    EXPECT_EQ(resolvedRelative("molva\\Xtwj\\Ly.Dat"), "MOLVA/xtwj/ly.dat");
    // Missing parts keep the spelling given, also below a missing folder.
    EXPECT_EQ(resolvedRelative("MOLVA\\XTWJ\\NEW.DAT"), "MOLVA/xtwj/NEW.DAT");
    // CPK does not exist, so there is nothing to match below it: A1 and x.DAT come back as given.
    EXPECT_EQ(resolvedRelative("MOLVA\\CPK\\A1\\x.DAT"), "MOLVA/CPK/A1/x.DAT");
}

// The two files differ only in case, so this test needs a file system that tells letter case
// apart; elsewhere the second write would land in the first file.
TEST_F(DataPathTest, ExactSpellingWinsOverAnotherCase) {
    writeFileBytes("MOLVA\\a.dat", {1});
    writeFileBytes("MOLVA\\A.DAT", {2});
    EXPECT_EQ(resolvedRelative("MOLVA\\A.DAT"), "MOLVA/A.DAT");
    EXPECT_EQ(resolvedRelative("MOLVA\\a.dat"), "MOLVA/a.dat");
    // Neither file is spelled A.dat, so both match only by folding. A.DAT is chosen because 'A'
    // (0x41) sorts before 'a' (0x61), which keeps the choice independent of the order in which the
    // folder is read.
    EXPECT_EQ(resolvedRelative("MOLVA\\A.dat"), "MOLVA/A.DAT");  // first in byte order
}

TEST_F(DataPathTest, ChineseNamesMatchByteForByteAndFoldOnlyAscii) {
    data.makeFolder("MOLVA\\产品");
    writeFileBytes("MOLVA\\产品\\型号a.dat", {});
    EXPECT_EQ(resolvedRelative("MOLVA\\产品\\型号A.DAT"), "MOLVA/产品/型号a.dat");
}

TEST_F(DataPathTest, JoinAndCreateUseTheDefinedForm) {
    EXPECT_EQ(joinDataPath("MOLVA\\XTWJ", "CD1.DAT"), "MOLVA\\XTWJ\\CD1.DAT");
    // A separator is put in only where the folder is not empty and does not already end in one.
    EXPECT_EQ(joinDataPath("MOLVA\\", "a"), "MOLVA\\a");
    EXPECT_EQ(joinDataPath("", "a"), "a");

    EXPECT_TRUE(createDataDirectory("MOLVA\\CPK"));
    EXPECT_TRUE(std::filesystem::is_directory(data.root() / "MOLVA" / "CPK"));
    // True means that a folder was made. One that differs only in case counts as existing, so no
    // twin appears beside it.
    EXPECT_FALSE(createDataDirectory("molva\\cpk"));   // exists under another case
    EXPECT_FALSE(createDataDirectory("MOLVA\\X\\Y"));  // parent missing
}

TEST_F(DataPathTest, ListsMatchingFilesWhateverTheCase) {
    // A folder whose name fits the pattern, to show that the listing gives files only.
    data.makeFolder("MOLVA\\CPK\\sub.cpb");
    for (const char* name : {"B.CPB", "a.cpb", "c.cpbx", "d.txt", "型号.CPB"})
        writeFileBytes(std::string("MOLVA\\CPK\\") + name, {});
    // The names come back in their spelling on disk and in byte order: 'B' is 0x42, 'a' is 0x61
    // and the first byte of 型 is 0xE5.
    EXPECT_EQ(listDataFiles("molva\\cpk", "*.cpb"),
              (std::vector<std::string>{"B.CPB", "a.cpb", "型号.CPB"}));  // no folders
    EXPECT_EQ(listDataFiles("MOLVA\\CPK", "?.CPB"), (std::vector<std::string>{"B.CPB", "a.cpb"}));
    // A question mark stands for one character, not one byte: 型号 is six bytes in UTF-8 yet matches
    // two of them.
    EXPECT_EQ(listDataFiles("MOLVA\\CPK", "??.cpb"), (std::vector<std::string>{"型号.CPB"}));
    EXPECT_TRUE(listDataFiles("MOLVA\\NONE", "*.*").empty());
}

struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};

class PatternMatching : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternMatching, WildcardsIgnoreLetterCase) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

// In "abcbc" against "a*bc" the first "bc" leaves text over, so the star must be stretched to the
// second one. README fits "*.*" without having a dot, as it does on Windows. The long row of a's
// has no c at its end: a matcher that tried every way of sharing the letters among the stars would
// take far too long to say no.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternMatching,
    ::testing::Values(PatternCase{"B.CPB", "*.cpb", true}, PatternCase{"b.cpbx", "*.cpb", false},
                      PatternCase{"x.cpb.bak", "*.cpb", false}, PatternCase{"abc", "a*c", true},
                      PatternCase{"ac", "a*c", true}, PatternCase{"abcbc", "a*bc", true},
                      PatternCase{"abcbd", "a*bc", false}, PatternCase{"ab", "a?", true}, PatternCase{"a", "a?", false},
                      PatternCase{"产品", "??", true}, PatternCase{"README", "*.*", true},
                      PatternCase{"plan.dat", "*.*", true}, PatternCase{"", "*", true}, PatternCase{"x", "", false},
                      PatternCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false}));

struct SafeNameCase {
    const char* typed;
    const char* safe;
};

class SafeFileComponent : public ::testing::TestWithParam<SafeNameCase> {};

TEST_P(SafeFileComponent, StaysOneComponentInsideItsFolder) {
    const std::string safe = safeFileComponent(GetParam().typed);
    EXPECT_EQ(safe, GetParam().safe);
    const std::filesystem::path folder = resolveDataPath("MOLVA\\CPK");
    const std::filesystem::path resolved = resolveDataPath(joinDataPath("MOLVA\\CPK", safe));
    // Normalising resolves any ".." that got through, so an unchanged parent folder shows that the
    // name is still a single component.
    EXPECT_EQ(resolved.lexically_normal().parent_path(), folder.lexically_normal()) << safe;
}

// Separators, control characters and 0x7F each become one underscore, and so does each dot of a
// pair: "..\..\XTWJ" gives six underscores before XTWJ. In "..." the first two dots form a pair
// and the third stays. A single dot inside a name is kept, but a name that is only a dot is not.
INSTANTIATE_TEST_SUITE_P(Names, SafeFileComponent,
                         ::testing::Values(SafeNameCase{"A100型", "A100型"}, SafeNameCase{"..", "__"},
                                           SafeNameCase{"..\\..\\XTWJ", "______XTWJ"}, SafeNameCase{"../x", "___x"},
                                           SafeNameCase{"a/b\\c", "a_b_c"}, SafeNameCase{"a\tb\nc\x7F", "a_b_c_"},
                                           SafeNameCase{"...", "__."}, SafeNameCase{".", "_"},
                                           SafeNameCase{"v1.2", "v1.2"}));

// ---- a data folder copied from Windows ------------------------------------------------------

TEST_F(DataPathTest, GbkNamedFoldersAndFilesAreFoundAsTheirNames) {
    // "计划文件" and "报表文件" as a Windows archive unpacks them: GBK bytes, no UTF-8.
    const std::string planFolder = "\xBC\xC6\xBB\xAE\xCE\xC4\xBC\xFE";
    const std::string reportFile = "20260305\xD2\xBB\xB3\xB5\xBC\xE4.CjB";  // 20260305一车间.CjB
    std::filesystem::create_directories(data.root() / "MOLVA" / planFolder);
    writeFileBytes("MOLVA\\" + planFolder + "\\20260305JH.ddj", {7, 0});
    writeFileBytes("MOLVA\\" + planFolder + "\\" + reportFile, {});

    {
        // The folder is found although its bytes on disk are GBK and the name asked for is UTF-8,
        // and the file although its letter case differs. The bytes 7, 0 read as the number 7.
        RecordFile plan("MOLVA\\计划文件\\20260305jh.DDJ", 2);
        EXPECT_EQ(plan.leadingNumber(1), 7);
        RecordFile added("MOLVA\\计划文件\\新计划.ddj", 2);  // a new file keeps UTF-8
    }
    EXPECT_EQ(resolvedRelative("MOLVA\\计划文件"), "MOLVA/" + planFolder);
    EXPECT_TRUE(fileExists("MOLVA\\计划文件\\20260305一车间.cjb"));
    EXPECT_TRUE(std::filesystem::exists(data.root() / "MOLVA" / planFolder / "新计划.ddj"));
    // Adding the new file must not have made a second folder, spelled in UTF-8, beside the GBK
    // one.
    EXPECT_FALSE(std::filesystem::exists(data.root() / "MOLVA" / "计划文件"));
    // GBK names are listed as UTF-8, so a caller can pass them straight back in. The order is that
    // of the UTF-8 bytes: 'J' before 一 before 新.
    EXPECT_EQ(listDataFiles("MOLVA\\计划文件", "*.*"),
              (std::vector<std::string>{"20260305JH.ddj", "20260305一车间.CjB", "新计划.ddj"}));
    EXPECT_FALSE(createDataDirectory("MOLVA\\计划文件"));  // exists already, in GBK
}

TEST_F(DataPathTest, AFolderChangedOnDiskIsListedAfresh) {
    data.makeFolder("MOLVA\\CPK");
    // Looks the name up before the file exists, so an answer remembered from this moment would
    // hide the file written next.
    EXPECT_FALSE(fileExists("MOLVA\\CPK\\LY.DAT"));
    writeFileBytes("MOLVA\\CPK\\ly.dat", {});
    EXPECT_EQ(resolvedRelative("MOLVA\\CPK\\LY.DAT"), "MOLVA/CPK/ly.dat");
    std::filesystem::rename(data.root() / "MOLVA/CPK/ly.dat", data.root() / "MOLVA/CPK/Ly.Dat");
    EXPECT_EQ(resolvedRelative("MOLVA\\CPK\\LY.DAT"), "MOLVA/CPK/Ly.Dat");
    // Files made one after another by the program are each found, whatever the case asked.
    for (int n = 0; n < 50; ++n) RecordFile("MOLVA\\CPK\\R" + std::to_string(n) + ".JG", 2);
    // The files are made in quick succession, and several may leave the folder with the same
    // change time; that time alone must not pass for proof that a listing is still current.
    for (int n = 0; n < 50; ++n) EXPECT_TRUE(fileExists("MOLVA\\cpk\\r" + std::to_string(n) + ".jg")) << n;
    EXPECT_EQ(listDataFiles("MOLVA\\CPK", "*.jg").size(), 50u);
}

TEST_F(DataPathTest, NamesInAnotherCaseOpenTheFilesOnDiskOnceTheFolderIsHeld) {
    data.makeFolder("MOLVA\\CJWJ");
    writeFileBytes("MOLVA\\CJWJ\\a.JG", {1});
    writeFileBytes("MOLVA\\CJWJ\\B.JG", {2});
    writeFileBytes("outside.JG", {9});
    // A folder's listing is held once the folder has not changed for a moment: their times are
    // set a minute back in place of waiting.
    auto leaveFoldersAlone = [&] {
        // Covers the root and both folders on the way down, since each of them is searched for its
        // component of the name.
        for (const char* folder : {"", "MOLVA", "MOLVA/CJWJ"})
            std::filesystem::last_write_time(data.root() / folder,
                                             std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    };
    leaveFoldersAlone();
    auto firstByte = [](const std::string& name) { return RecordFile(name, 1).readBytes(1).at(0); };
    EXPECT_EQ(firstByte("MOLVA\\cjwj\\A.jg"), 1);
    // The open above has filled the held listings. The next two opens ask for other spellings and
    // another file, and the unchanged count shows that no folder was read again for them.
    const auto entriesRead = detail::folderEntriesRead();
    EXPECT_EQ(firstByte("MOLVA\\cjwj\\b.jg"), 2);
    EXPECT_EQ(firstByte("molva\\CJWJ\\A.JG"), 1);
    EXPECT_EQ(detail::folderEntriesRead(), entriesRead);
    // Changed on disk behind the held listing: the file as it now is.
    std::filesystem::remove(data.root() / "MOLVA/CJWJ/B.JG");
    // The held listing still says B.JG, which is gone. The open has to notice this and find b.jG,
    // whose byte 3 tells it from the old file's 2.
    writeFileBytes("MOLVA\\CJWJ\\b.jG", {3});
    EXPECT_EQ(firstByte("MOLVA\\cjwj\\B.JG"), 3);
    std::filesystem::create_symlink(data.root() / "outside.JG", data.root() / "MOLVA/CJWJ/c.JG");
    // Following the link would return the 9 stored outside MOLVA. It is refused here just after
    // the folder changed, and again below once the folder times have been set back.
    EXPECT_THROW(firstByte("MOLVA\\cjwj\\C.JG"), FileFailure);
    leaveFoldersAlone();
    EXPECT_THROW(firstByte("MOLVA\\cjwj\\C.JG"), FileFailure);
    EXPECT_EQ(firstByte("MOLVA\\cjwj\\A.JG"), 1);
}

// ---- links inside the data folder ----------------------------------------------------------

// Each case runs with openat2 and with the component-by-component walk of older kernels.
class LinksInsideTheDataFolder : public testsupport::DataFolderTest, public ::testing::WithParamInterface<bool> {
protected:
    LinksInsideTheDataFolder() {
        // This switch holds for the whole process, so the destructor sets it back to false;
        // otherwise later tests would run with the walk chosen here.
        detail::useComponentWalk(GetParam());
        outside = data.root() / "outside";
        std::filesystem::create_directories(outside);
        writeFileBytes("outside\\CD1.DAT", {9, 0});
    }
    ~LinksInsideTheDataFolder() override { detail::useComponentWalk(false); }

    std::string outsideBytes() { return testsupport::hexText(testsupport::readFileBytes("outside\\CD1.DAT")); }

    // Lies beside MOLVA, not in it, so a link in MOLVA that points here leads out of the data
    // folder.
    std::filesystem::path outside;
};

TEST_P(LinksInsideTheDataFolder, ALinkedFileOrFolderFailsLikeAnyFileFailure) {
    data.makeFolder("MOLVA\\ncnw");
    std::filesystem::create_symlink(outside / "CD1.DAT", data.root() / "MOLVA" / "CD1.DAT");
    std::filesystem::create_directory_symlink(outside, data.root() / "MOLVA" / "XTWJ");
    for (const char* path :
         {"MOLVA\\CD1.DAT", "MOLVA\\cd1.dat", "MOLVA\\XTWJ\\CD1.DAT", "MOLVA\\xtwj\\CD1.DAT", "MOLVA\\XTWJ\\new.dat"}) {
        // Opening and writing are both inside the try: the test asks only that one of them throws
        // before the outside file changes.
        try {
            RecordFile file(path, 2);
            file.writeBytes(1, Bytes{1, 0});
            ADD_FAILURE() << path << " was followed";
        } catch (const FileFailure&) {
        }
        EXPECT_FALSE(fileExists(path)) << path;
    }
    EXPECT_FALSE(skipFailingStep([] { copyFile("MOLVA\\XTWJ\\CD1.DAT", "MOLVA\\ncnw\\copy.dat"); }));
    EXPECT_FALSE(skipFailingStep([&] { copyFile("MOLVA\\ncnw\\none.dat", "MOLVA\\XTWJ\\CD1.DAT"); }));
    // With a real source file in place, the next two copies can fail only because of their target:
    // one lies in a linked folder, the other is itself a link.
    writeFileBytes("MOLVA\\ncnw\\a.dat", {1, 1});
    EXPECT_FALSE(skipFailingStep([&] { copyFile("MOLVA\\ncnw\\a.dat", "MOLVA\\XTWJ\\CD1.DAT"); }));
    EXPECT_FALSE(skipFailingStep([&] { copyFile("MOLVA\\ncnw\\a.dat", "MOLVA\\CD1.DAT"); }));
    EXPECT_FALSE(skipFailingStep([] { deleteFile("MOLVA\\XTWJ\\CD1.DAT"); }));
    EXPECT_FALSE(skipFailingStep([] { readWholeFile("MOLVA\\CD1.DAT"); }));
    EXPECT_FALSE(skipFailingStep([] { writeWholeFile("MOLVA\\CD1.DAT", "x"); }));
    EXPECT_FALSE(skipFailingStep([] { writeWholeFile("MOLVA\\XTWJ\\CD1.DAT", "x"); }));
    // These two report the link through their result, false and an empty list, and do not throw.
    EXPECT_FALSE(createDataDirectory("MOLVA\\XTWJ\\CPWJ"));
    EXPECT_TRUE(listDataFiles("MOLVA\\XTWJ", "*.*").empty());
    EXPECT_EQ(outsideBytes(), "09 00");
    // Only CD1.DAT may be there: neither new.dat, nor the CPWJ folder, nor a leftover of a copy.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), std::filesystem::directory_iterator()), 1);
}

TEST_P(LinksInsideTheDataFolder, TheDataFolderItselfMayBeALink) {
    // Takes away the empty folder so that a link can have its name; remove would fail on a folder
    // with files in it.
    std::filesystem::remove(data.root() / "MOLVA");
    std::filesystem::create_directories(outside / "data");
    std::filesystem::create_directory_symlink(outside / "data", data.root() / "MOLVA");
    EXPECT_TRUE(createDataDirectory("MOLVA\\XTWJ"));
    {
        RecordFile file("MOLVA\\XTWJ\\CD1.DAT", 2);
        file.writeBytes(1, Bytes{3, 0});
    }
    copyFile("MOLVA\\XTWJ\\CD1.DAT", "MOLVA\\XTWJ\\CD2.DAT");
    EXPECT_TRUE(fileExists("MOLVA\\xtwj\\cd2.dat"));
    // Read at the link's real target, which shows that the copy went through the link and not into
    // a new MOLVA folder.
    EXPECT_EQ(testsupport::hexText(testsupport::readFileBytes("outside\\data\\XTWJ\\CD2.DAT")), "03 00");
    deleteFile("MOLVA\\XTWJ\\CD2.DAT");
    EXPECT_EQ(listDataFiles("molva\\XTWJ", "*.dat"), (std::vector<std::string>{"CD1.DAT"}));
}

INSTANTIATE_TEST_SUITE_P(Walks, LinksInsideTheDataFolder, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ComponentWalk" : "Openat2"; });

TEST_F(DataPathTest, DataRootDefaultsToTheCurrentDirectory) {
    // The root is shared by all tests of the process, so it is kept here and set back at the end.
    // A failed EXPECT does not leave the test, so that last line still runs.
    const std::filesystem::path mine = dataRoot();
    setDataRoot({});
    EXPECT_EQ(resolveDataPath("MOLVA\\A.DAT"), std::filesystem::path("./MOLVA/A.DAT"));
    setDataRoot(mine);
}

}  // namespace
}  // namespace records
