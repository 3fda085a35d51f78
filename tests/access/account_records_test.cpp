// The account records laid out byte for byte, and the unit table behind the unit logins.
#include <gtest/gtest.h>

#include "access/account_record.h"
#include "access/department_user_record.h"
#include "records/plant_units.h"
#include "records/record_file.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

TEST(AccountRecords, AccountRecordIsTwentyTwoPackedBytes) {
    accounts::AccountRecord account;
    account.accountNo = 2;
    account.name = "a 2";
    account.password = "507q";
    // The number is stored low byte first, so 2 becomes 0200; name and password are each padded
    // with spaces to ten bytes, giving 2 + 10 + 10 = 22.
    EXPECT_EQ(hexText(records::encodeRecord(account)),
              hexText(hexBytes("0200 61203220202020202020 35303771202020202020")));
    const auto back = records::decodeRecord<accounts::AccountRecord>(records::encodeRecord(account));
    EXPECT_EQ(back.accountNo, 2);
    EXPECT_EQ(back.name.trimmed(), "a 2");
    EXPECT_FALSE(back.isFree());
    EXPECT_TRUE(accounts::AccountRecord{}.isFree());
}

TEST(AccountRecords, DepartmentUserRecordHoldsTenRightWords) {
    accounts::DepartmentUserRecord user;
    user.userNo = 1;
    user.name = "张三";
    user.password = "x";
    // The array counts from 0 but hasRight counts from 1, so rights[0] answers hasRight(1) and
    // rights[5] answers hasRight(6).
    user.rights[0] = 205;
    user.rights[5] = 205;
    user.rights[9] = -1;
    // 205 is CD00 low byte first and -1 is FFFF, which pins the tenth word to the record's end: 2
    // + 12 + 10 + 20 = 44 bytes.
    EXPECT_EQ(hexText(records::encodeRecord(user)),
              hexText(hexBytes("0100 D5C5C8FD2020202020202020 78202020202020202020"
                               "CD00 0000 0000 0000 0000 CD00 0000 0000 0000 FFFF")));
    EXPECT_TRUE(user.hasRight(1));
    EXPECT_FALSE(user.hasRight(2));
    EXPECT_TRUE(user.hasRight(6));
    // 0 and 11 lie just outside the ten rights and must give false.
    EXPECT_FALSE(user.hasRight(0));
    EXPECT_FALSE(user.hasRight(11));
}

TEST(AccountRecords, EveryUnitWithAWindowHasItsOwnAccountFile) {
    struct Case {
        int unitId;
        const char* file;
        const char* window;
    };
    // File numbers follow no single offset from the unit: 2 gives cjxt1 and 13 gives cjxt11, but
    // 16 gives cjxt16.
    for (const Case& c :
         {Case{2, "MOLVA\\XTWJ\\ncnw\\cjxt1.DAT", "CJ1a"}, Case{11, "MOLVA\\XTWJ\\ncnw\\cjxt10.DAT", "CJ10a"},
          Case{13, "MOLVA\\XTWJ\\ncnw\\cjxt11.DAT", "CJ11a"}, Case{16, "MOLVA\\XTWJ\\ncnw\\cjxt16.DAT", "zj1a"},
          Case{19, "MOLVA\\XTWJ\\ncnw\\cjxt19.DAT", "zj4a"}}) {
        const records::PlantUnit* unit = records::findPlantUnit(c.unitId);
        ASSERT_NE(unit, nullptr) << c.unitId;
        EXPECT_STREQ(unit->accountFile, c.file);
        EXPECT_STREQ(unit->windowName, c.window);
    }
    // Gaps between units, such as 12, 14 and 15, give null just like numbers out of range.
    for (int none : {0, 1, 12, 14, 15, 20, -3, 300}) EXPECT_EQ(records::findPlantUnit(none), nullptr) << none;
}

}  // namespace
