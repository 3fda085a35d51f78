// The last user a window signs with, under the two failure rules: the planning windows sign with
// no user when the file cannot be read; the shop floor reads it again at a write and refuses the
// write while it still cannot.
#include "records/signing_user.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "records/failure.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "support/test_support.h"

namespace records {
namespace {

using testsupport::literalPath;

class SigningUserTest : public testsupport::DataFolderTest {
protected:
    SigningUserTest() { data.makeFolder("MOLVA\\XTWJ\\ncnw"); }
    void writeLastUser(const char* name) {
        std::filesystem::remove(literalPath(unitLastUserFile));
        saveRecord(unitLastUserFile, 1, LastUserRecord{name});
    }
    void makeUnreadable() {
        std::filesystem::remove(literalPath(unitLastUserFile));
        std::filesystem::create_directory(literalPath(unitLastUserFile));
    }
};

TEST_F(SigningUserTest, AMissingFileNamesNobodyAndIsNotMade) {
    EXPECT_EQ(lastUserOrNone(unitLastUserFile), "");
    SigningUser user(unitLastUserFile);
    user.readAtOpening();
    EXPECT_EQ(user.forWrite(), "");
    EXPECT_FALSE(std::filesystem::exists(literalPath(unitLastUserFile)));
}

TEST_F(SigningUserTest, AnUnreadableFileLeavesThePlanningNameEmpty) {
    writeLastUser("  张三  ");
    EXPECT_EQ(lastUserOrNone(unitLastUserFile), "张三");
    makeUnreadable();
    EXPECT_EQ(lastUserOrNone(unitLastUserFile), "");
}

TEST_F(SigningUserTest, TheShopFloorReadsAgainAtEachWriteWhileTheOpeningCouldNot) {
    writeLastUser("张三");
    SigningUser user(unitLastUserFile);
    user.readAtOpening();
    makeUnreadable();
    // Read at the opening: a later failure does not touch it.
    EXPECT_EQ(user.forWrite(), "张三");

    EXPECT_THROW(user.readAtOpening(), FileFailure);
    EXPECT_EQ(user.name(), "");
    EXPECT_THROW(user.forWrite(), FileFailure);
    writeLastUser("李四");
    EXPECT_EQ(user.forWrite(), "李四");
}

}  // namespace
}  // namespace records
