// The department login and the department password change on their files, byte for byte, and
// the paths where a failure or an unusual name must not leave the menu or the users damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "access/amm.h"
#include "access/department_user_record.h"
#include "access/dzks.h"
#include "access/access_fixture.h"
#include "records/record_file.h"
#include "support/failing_io.h"

using namespace testsupport;

namespace {

constexpr const char* usersFile = "MOLVA\\XTWJ\\ncnw\\XTSXD.DAT";
constexpr const char* lastUserFile = "MOLVA\\XTWJ\\ncnw\\LS2.DAT";

std::string user(int number, const std::string& nameHex, const std::string& passwordHex, const std::string& rightsHex) {
    return hexText(hexBytes("0" + std::to_string(number) + "00" + nameHex + passwordHex + rightsHex));
}

class DepartmentLoginTest : public accesstest::AccessTest {
protected:
    void addUser(int number, const char* name, const char* password, int department) {
        accounts::DepartmentUserRecord user;
        user.userNo = static_cast<std::int16_t>(number);
        user.name = name;
        user.password = password;
        user.rights[department - 1] = 205;
        records::RecordFile(usersFile, accounts::DepartmentUserRecord::length).write(number, user);
    }
    // 张三, password "123", the planning right only.
    void addPlanner() { addUser(1, "张三", "123", 1); }
};

TEST_F(DepartmentLoginTest, FirstUseClearsTheTwentyUsersAndWritesBlankRecordThirtyAndLastUser) {
    click("DPZ", "jljhb");
    // Twenty free records: number 0, blank name and password, ten rights 0.
    std::string blanks;
    for (int i = 0; i < 22; ++i) blanks += "20";
    const std::string freeRecord = "0000" + blanks + std::string(40, '0');
    std::string twenty;
    for (int n = 0; n < 20; ++n) twenty += freeRecord;
    EXPECT_EQ(hexText(readFileBytes(usersFile)), hexText(hexBytes(twenty)));

    click("DZKS", "Command1");
    EXPECT_TRUE(open("qx"));
    // Records 21 to 29 are zero bytes, record 30 the blank free record.
    EXPECT_EQ(hexText(readFileBytes(usersFile)), hexText(hexBytes(twenty + std::string(9 * 88, '0') + freeRecord)));
    EXPECT_EQ(hexText(readFileBytes(lastUserFile)), hexText(hexBytes(blanks.substr(0, 24))));
    EXPECT_TRUE(entry("jljhb").enabled());
}

TEST_F(DepartmentLoginTest, ALoginCopiesTheUserToRecordThirtyAndNamesItInLastUser) {
    addPlanner();
    // Refused for lack of the right: the name is still the last user's.
    click("DPZ", "sjsrb");
    type("DZKS", "Text1", "123");
    click("DZKS", "Command1");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"   你没有打开此项的授权!"});
    EXPECT_EQ(hexText(readFileBytes(lastUserFile)), hexText(hexBytes("D5C5C8FD2020202020202020")));
    const auto users = readFileBytes(usersFile);
    ASSERT_EQ(users.size(), 30u * 44u);
    EXPECT_EQ(hexText(std::vector<std::uint8_t>(users.end() - 44, users.end())),
              user(1, "D5C5C8FD2020202020202020", "31323320202020202020", "CD00" + std::string(36, '0')));
    EXPECT_TRUE(entry("sjsrb").enabled());
}

TEST_F(DepartmentLoginTest, NamesCompareOnTheirStoredBytesCutInWholeCharacters) {
    // A name of seven Chinese characters is stored as its first six; typed in full it still
    // names that user, as the typed text is cut the same way.
    accounts::DepartmentUserRecord user;
    user.userNo = 1;
    user.name = "一二三四五六七";
    user.password = "p";
    user.rights.fill(205);
    records::RecordFile(usersFile, accounts::DepartmentUserRecord::length).write(1, user);
    click("DPZ", "jljhb");
    EXPECT_EQ(control("DZKS", "Combo1").text(), "一二三四五六");
    type("DZKS", "Combo1", "一二三四五六七");
    type("DZKS", "Text1", "p");
    click("DZKS", "Command1");
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_TRUE(open("jljh"));
}

TEST_F(DepartmentLoginTest, AFailedLastUserWriteIsSaidOpensNothingAndTheCloseGivesTheEntriesBack) {
    addPlanner();
    // LS2.DAT cannot be written: a folder stands in its place.
    std::filesystem::create_directory(literalPath(lastUserFile));
    click("DPZ", "jljhb");
    type("DZKS", "Text1", "123");
    click("DZKS", "Command1");
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(lastUserFile), std::string::npos) << shown[0];
    EXPECT_EQ(handles.messages->shown().back().kind, platform::MessageKind::Warning);
    EXPECT_FALSE(open("jljh"));
    EXPECT_TRUE(open("DZKS"));
    close("DZKS");
    EXPECT_TRUE(entry("jljhb").enabled());
    EXPECT_TRUE(entry("sjkjl").enabled());
}

TEST_F(DepartmentLoginTest, AFailedFlushOfTheFirstUseFilesIsSaidNamingTheFile) {
    for (const char* file : {usersFile, lastUserFile}) {
        SCOPED_TRACE(file);
        std::filesystem::remove(literalPath(usersFile));
        std::filesystem::remove(literalPath(lastUserFile));
        takeMessages();
        const std::string name = std::string(file).substr(std::string(file).rfind('\\') + 1);
        {
            FailingFlushOf failing(name);
            click("DPZ", "jljhb");
            if (open("DZKS")) click("DZKS", "Command1");
            EXPECT_GE(failing.failures(), 1);
        }
        // The users' file is saved twice: cleared at the opening, record 30 at the confirm.
        const auto shown = takeMessages();
        ASSERT_EQ(shown.size(), file == usersFile ? 2u : 1u);
        for (const std::string& text : shown) EXPECT_NE(text.find(file), std::string::npos) << text;
        if (open("qx")) close("qx");
        if (open("DZKS")) close("DZKS");
    }
}

TEST_F(DepartmentLoginTest, AFailedFlushOfTheMatchedUsersCopyIsSaidAndTheLoginGoesOn) {
    addUser(1, "张三", "123", 1);
    addUser(2, "李四", "456", 6);
    const struct {
        const char* entry;
        const char* name;
        const char* password;
        const char* window;
    } cases[] = {{"jljhb", "张三", "123", "jljh"}, {"ptgy", "李四", "456", "gy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        {
            FailingFlushOf failing("XTSXD.DAT");
            click("DPZ", c.entry);
            type("DZKS", "Combo1", c.name);
            type("DZKS", "Text1", c.password);
            click("DZKS", "Command1");
            EXPECT_GE(failing.failures(), 1);
        }
        const auto shown = takeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(usersFile), std::string::npos) << shown[0];
        EXPECT_EQ(handles.messages->shown().back().kind, platform::MessageKind::Warning);
        EXPECT_TRUE(open(c.window));
        close(c.window);
    }
}

TEST_F(DepartmentLoginTest, ThreeWrongThenTheRightPasswordEndsTheProgram) {
    addPlanner();
    click("DPZ", "jljhb");
    for (int i = 0; i < 3; ++i) {
        type("DZKS", "Text1", "bad");
        click("DZKS", "Command1");
    }
    EXPECT_EQ(takeMessages().size(), 3u);
    type("DZKS", "Text1", "123");
    click("DZKS", "Command1");
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(open("jljh"));
    EXPECT_FALSE(std::filesystem::exists(literalPath(lastUserFile)));
}

TEST_F(DepartmentLoginTest, PasswordChangeWritesOnlyThePasswordOfTheCheckedUser) {
    addPlanner();
    addUser(2, "李四", "abc", 2);
    const auto before = readFileBytes(usersFile);

    click("DPZ", "sjsrb");
    type("DZKS", "Combo1", "李四");
    type("DZKS", "Text1", "abc");
    click("DZKS", "Command1");
    ASSERT_TRUE(open("sjsr"));
    click("DPZ", "gmm");
    type("AMM", "Combo1", "李四");
    type("AMM", "Text1", "abc");
    enter("AMM", "Text1");
    // A failed check afterwards does not change whose record is saved.
    type("AMM", "Combo1", "张三");
    type("AMM", "Text1", "wrong");
    enter("AMM", "Text1");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"您所输入的密码与名称不符 !"});
    type("AMM", "Text2", "  x");
    type("AMM", "Text3", "  x");
    click("AMM", "Command2");
    EXPECT_TRUE(takeMessages().empty());

    auto expected = before;
    const auto password = hexBytes("20207820202020202020");
    std::copy(password.begin(), password.end(), expected.begin() + 44 + 14);
    auto after = readFileBytes(usersFile);
    after.resize(before.size());  // the login's copy in record 30 follows
    EXPECT_EQ(hexText(after), hexText(expected));
}

TEST_F(DepartmentLoginTest, ANewPasswordTheFileCannotHoldIsRefusedWithoutNamingIt) {
    addUser(1, "张三", "123", 2);
    click("DPZ", "sjsrb");
    type("DZKS", "Combo1", "张三");
    type("DZKS", "Text1", "123");
    click("DZKS", "Command1");
    click("DPZ", "gmm");
    type("AMM", "Combo1", "张三");
    type("AMM", "Text1", "123");
    enter("AMM", "Text1");
    const auto before = readFileBytes(usersFile);
    for (const char* typed : {"p😀", "한"}) {
        SCOPED_TRACE(typed);
        type("AMM", "Text2", typed);
        type("AMM", "Text3", typed);
        click("AMM", "Command2");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"    密码中有不能存入文件的字符，没有写入 ！"});
        EXPECT_EQ(readFileBytes(usersFile), before);
        EXPECT_EQ(window("AMM").focus(), &control("AMM", "Text2"));
    }
}

TEST_F(DepartmentLoginTest, PasswordChangeNeverOpensACallerThatIsNotOpen) {
    addPlanner();
    // The planning window's caller code is kept, but the planning window is closed.
    click("DPZ", "jljhb");
    type("DZKS", "Text1", "123");
    click("DZKS", "Command1");
    close("jljh");
    writeFileBytes("MOLVA\\XTWJ\\CD1.DAT", hexBytes("0100"));
    window("AMM").show();
    EXPECT_FALSE(window("jljh").loaded());
    close("AMM");
    EXPECT_FALSE(window("jljh").loaded());
    EXPECT_TRUE(entry("jljhb").enabled());
}

}  // namespace

namespace {

// A damaged first user number is no first use: the users stay, nothing opens, and the file is
// named; first use itself ends once the users exist.
TEST_F(DepartmentLoginTest, ADamagedFirstUserIsReportedAndNoFirstUseErasesTheUsers) {
    addPlanner();
    addUser(2, "李四", "456", 4);
    {
        records::RecordFile file(usersFile, accounts::DepartmentUserRecord::length);
        auto first = file.read<accounts::DepartmentUserRecord>(1);
        first.userNo = 0;
        file.write(1, first);
    }
    const auto damaged = readFileBytes(usersFile);
    click("DPZ", "xtszb");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 文件已损坏，没有写入：" + std::string(usersFile) + " ！"});
    EXPECT_FALSE(open("DZKS"));
    EXPECT_FALSE(open("qx"));
    EXPECT_EQ(readFileBytes(usersFile), damaged);
    EXPECT_TRUE(entry("xtszb").enabled());
}

TEST_F(DepartmentLoginTest, FirstUseEndsOnceTheUsersExist) {
    click("DPZ", "jljhb");
    click("DZKS", "Command1");  // first use: the settings window opens
    ASSERT_TRUE(open("qx"));
    addPlanner();
    close("qx");
    ASSERT_FALSE(app.ended());
    takeMessages();
    click("DPZ", "jljhb");
    ASSERT_TRUE(open("DZKS"));
    type("DZKS", "Text1", "bad");
    click("DZKS", "Command1");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"您所输入的密码与名称不符 !"});
    EXPECT_TRUE(open("DZKS"));
    EXPECT_FALSE(open("qx"));
}

// The main menu while each department's window is open and after it closes: the department
// group stays off while the window is open, the production submenu is left alone, and the
// change-password entry is on only for the departments without one of their own.
TEST_F(DepartmentLoginTest, TheMainMenuFollowsEachDepartmentWindowFromLoginToClose) {
    accounts::DepartmentUserRecord boss;
    boss.userNo = 1;
    boss.name = "主管";
    boss.password = "123";
    for (int code = 1; code <= 6; ++code) boss.rights[code - 1] = accounts::DepartmentUserRecord::rightGranted;
    records::RecordFile(usersFile, accounts::DepartmentUserRecord::length).write(1, boss);
    const char* const group[] = {"sjkjl", "jljhb", "sjsrb", "ddgzb", "xtszb", "cprka", "ptgy"};
    struct Case {
        const char *entry, *window;
        bool passwordEntry;
    };
    for (const Case& c : {Case{"jljhb", "jljh", false}, Case{"sjsrb", "sjsr", true}, Case{"ddgzb", "zdgz", false},
                          Case{"xtszb", "qx", true}, Case{"cprka", "cprk", true}, Case{"ptgy", "gy", true}}) {
        SCOPED_TRACE(c.window);
        click("DPZ", c.entry);
        type("DZKS", "Text1", "123");
        click("DZKS", "Command1");
        ASSERT_TRUE(open(c.window));
        EXPECT_FALSE(open("DZKS"));
        for (const char* name : group) EXPECT_FALSE(entry(name).enabled()) << name;
        EXPECT_TRUE(entry("SCB").enabled());
        EXPECT_EQ(entry("gmm").enabled(), c.passwordEntry);
        close(c.window);
        EXPECT_FALSE(app.ended());
        for (const char* name : group) EXPECT_TRUE(entry(name).enabled()) << name;
        EXPECT_FALSE(entry("gmm").enabled());
        EXPECT_TRUE(takeMessages().empty());
    }
}

}  // namespace
