#include "records/data_path.h"

#include <gtest/gtest.h>

#include "records/record_file.h"
#include "support/test_support.h"

namespace records {
namespace {

using testsupport::writeFileBytes;

class DataPathTest : public testsupport::DataFolderTest {
protected:
    // The on-disk path relative to the data root, with '/'.
    std::string resolvedRelative(std::string_view defined) {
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
    EXPECT_EQ(resolvedRelative("MOLVA\\CPK\\A1\\x.DAT"), "MOLVA/CPK/A1/x.DAT");
}

TEST_F(DataPathTest, ExactSpellingWinsOverAnotherCase) {
    writeFileBytes("MOLVA\\a.dat", {1});
    writeFileBytes("MOLVA\\A.DAT", {2});
    EXPECT_EQ(resolvedRelative("MOLVA\\A.DAT"), "MOLVA/A.DAT");
    EXPECT_EQ(resolvedRelative("MOLVA\\a.dat"), "MOLVA/a.dat");
    EXPECT_EQ(resolvedRelative("MOLVA\\A.dat"), "MOLVA/A.DAT");  // first in byte order
}

TEST_F(DataPathTest, ChineseNamesMatchByteForByteAndFoldOnlyAscii) {
    data.makeFolder("MOLVA\\产品");
    writeFileBytes("MOLVA\\产品\\型号a.dat", {});
    EXPECT_EQ(resolvedRelative("MOLVA\\产品\\型号A.DAT"), "MOLVA/产品/型号a.dat");
}

TEST_F(DataPathTest, JoinAndCreateUseTheDefinedForm) {
    EXPECT_EQ(joinDataPath("MOLVA\\XTWJ", "CD1.DAT"), "MOLVA\\XTWJ\\CD1.DAT");
    EXPECT_EQ(joinDataPath("MOLVA\\", "a"), "MOLVA\\a");
    EXPECT_EQ(joinDataPath("", "a"), "a");

    EXPECT_TRUE(createDataDirectory("MOLVA\\CPK"));
    EXPECT_TRUE(std::filesystem::is_directory(data.root() / "MOLVA" / "CPK"));
    EXPECT_FALSE(createDataDirectory("molva\\cpk"));      // exists under another case
    EXPECT_FALSE(createDataDirectory("MOLVA\\X\\Y"));     // parent missing
}

TEST_F(DataPathTest, ListsMatchingFilesWhateverTheCase) {
    data.makeFolder("MOLVA\\CPK\\sub.cpb");
    for (const char* name : {"B.CPB", "a.cpb", "c.cpbx", "d.txt", "型号.CPB"})
        writeFileBytes(std::string("MOLVA\\CPK\\") + name, {});
    EXPECT_EQ(listDataFiles("molva\\cpk", "*.cpb"),
              (std::vector<std::string>{"B.CPB", "a.cpb", "型号.CPB"}));  // no folders
    EXPECT_EQ(listDataFiles("MOLVA\\CPK", "?.CPB"), (std::vector<std::string>{"B.CPB", "a.cpb"}));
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

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternMatching,
    ::testing::Values(PatternCase{"B.CPB", "*.cpb", true}, PatternCase{"b.cpbx", "*.cpb", false},
                      PatternCase{"x.cpb.bak", "*.cpb", false}, PatternCase{"abc", "a*c", true},
                      PatternCase{"ac", "a*c", true}, PatternCase{"abcbc", "a*bc", true},
                      PatternCase{"abcbd", "a*bc", false}, PatternCase{"ab", "a?", true},
                      PatternCase{"a", "a?", false}, PatternCase{"产品", "??", true},
                      PatternCase{"README", "*.*", true}, PatternCase{"plan.dat", "*.*", true},
                      PatternCase{"", "*", true}, PatternCase{"x", "", false},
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
    EXPECT_EQ(resolved.lexically_normal().parent_path(), folder.lexically_normal()) << safe;
}

INSTANTIATE_TEST_SUITE_P(
    Names, SafeFileComponent,
    ::testing::Values(SafeNameCase{"A100型", "A100型"}, SafeNameCase{"..", "__"},
                      SafeNameCase{"..\\..\\XTWJ", "______XTWJ"}, SafeNameCase{"../x", "___x"},
                      SafeNameCase{"a/b\\c", "a_b_c"}, SafeNameCase{"a\tb\nc\x7F", "a_b_c_"},
                      SafeNameCase{"...", "__."}, SafeNameCase{".", "_"},
                      SafeNameCase{"v1.2", "v1.2"}));

TEST_F(DataPathTest, DataRootDefaultsToTheCurrentDirectory) {
    const std::filesystem::path mine = dataRoot();
    setDataRoot({});
    EXPECT_EQ(resolveDataPath("MOLVA\\A.DAT"), std::filesystem::path("./MOLVA/A.DAT"));
    setDataRoot(mine);
}

}  // namespace
}  // namespace records
