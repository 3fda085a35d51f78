// The administrator and unit logins and password changes on their account files, byte for byte,
// and the paths where a partly set-up file, a unit without accounts or several open unit windows
// must not lose accounts or leave a menu entry disabled.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "access/account_record.h"
#include "access/access_fixture.h"
#include "support/failing_io.h"
#include "records/record_file.h"

using namespace testsupport;

namespace {

constexpr const char* adminFile = "MOLVA\\XTWJ\\ncnw\\XTBBXD.DAT";
// The three default accounts: "a 1", "a 2", "a 3", each with the password "507q".
const std::string defaults =
    "0100 61203120202020202020 35303771202020202020"
    "0200 61203220202020202020 35303771202020202020"
    "0300 61203320202020202020 35303771202020202020";

class AccountLoginTest : public accesstest::AccessTest {
protected:
    void writeAccount(const char* file, int n, const char* name, const char* password) {
        accounts::AccountRecord account;
        account.accountNo = static_cast<std::int16_t>(n);
        account.name = name;
        account.password = password;
        records::RecordFile(file, accounts::AccountRecord::length).write(n, account);
    }
    // Unit names: 2 一车间, 16 加工组装车间.
    void nameUnits() {
        records::RecordFile names("MOLVA\\XTWJ\\CPWJ\\cjmc.dat", 22);
        names.writeBytes(2, hexBytes("D2BBB3B5BCE4 2020202020202020202020202020 0200"));
        names.writeBytes(16, hexBytes("BCD3B9A4D7E9D7B0B3B5BCE4 2020202020202020 1000"));
        entry("cj1").setVisible(true);
        entry("zj1").setVisible(true);
    }
    // Workshop 1 and machining-and-assembly workshop 1, each with one account.
    void setUpTwoUnits() {
        nameUnits();
        writeAccount("MOLVA\\XTWJ\\ncnw\\cjxt1.DAT", 1, "w1", "p");
        writeAccount("MOLVA\\XTWJ\\ncnw\\cjxt16.DAT", 1, "z1", "p");
    }
    void logIn(const char* login, const char* name, const char* password) {
        type(login, "Combo1", name);
        type(login, "Text1", password);
        click(login, "Command1");
    }
};

TEST_F(AccountLoginTest, FirstUseWritesTheDefaultAccountsAndALoginNamesTheLastUser) {
    click("DPZ", "sjkjl");
    click("BCPRM1", "Command1");
    // Nothing is written before the hint is clicked.
    EXPECT_EQ(readFileBytes(adminFile).size(), 0u);
    click("BCPMM1", "Label8");
    EXPECT_EQ(hexText(readFileBytes(adminFile)), hexText(hexBytes(defaults)));

    logIn("BCPRM1", "  a 3", "507q ");
    EXPECT_TRUE(open("dk"));
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\ncnw\\XTBXD.DAT")), hexText(hexBytes("612033202020202020202020")));
    // A later failure leaves the last user as it was.
    close("dk");
    click("DPZ", "sjkjl");
    logIn("BCPRM1", "a 1", "nope");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"输入的名称与密码不同 !"});
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\ncnw\\XTBXD.DAT")), hexText(hexBytes("612033202020202020202020")));
}

TEST_F(AccountLoginTest, OnlyTheAdministratorLoginRebuildsTheDataFolders) {
    nameUnits();
    std::filesystem::remove(literalPath("MOLVA\\文本文件"));
    std::filesystem::remove(literalPath("MOLVA\\XTWJ\\ljkb"));
    click("DPZ", "cj1");
    EXPECT_FALSE(std::filesystem::exists(literalPath("MOLVA\\文本文件")));
    close("cjrm");
    click("DPZ", "sjkjl");
    EXPECT_TRUE(std::filesystem::is_directory(literalPath("MOLVA\\文本文件")));
    EXPECT_TRUE(std::filesystem::is_directory(literalPath("MOLVA\\XTWJ\\ljkb")));
}

TEST_F(AccountLoginTest, APartlySetUpFileKeepsItsAccounts) {
    // Record 3 is free: a wrong password is only a failure, not a first use.
    writeAccount(adminFile, 1, "boss", "x1");
    writeAccount(adminFile, 2, "clerk", "x2");
    click("DPZ", "sjkjl");
    EXPECT_EQ(static_cast<platform::ListControl&>(control("BCPRM1", "Combo1")).items(),
              (std::vector<std::string>{"boss", "clerk", ""}));
    logIn("BCPRM1", "boss", "wrong");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"输入的名称与密码不同 !"});
    EXPECT_FALSE(open("BCPMM1"));
    logIn("BCPRM1", "clerk", "x2");
    EXPECT_TRUE(open("dk"));

    // Record 1 free while record 2 holds an account: a damaged file, never a first use. It is
    // reported, no login opens and no default account is written over it.
    close("dk");
    records::RecordFile(adminFile, accounts::AccountRecord::length).write(1, accounts::AccountRecord{});
    const auto damaged = readFileBytes(adminFile);
    click("DPZ", "sjkjl");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 文件已损坏，没有写入：" + std::string(adminFile) + " ！"});
    EXPECT_FALSE(open("BCPRM1"));
    EXPECT_FALSE(open("BCPMM1"));
    EXPECT_TRUE(control("DPZ", "sjkjl").enabled());
    EXPECT_EQ(readFileBytes(adminFile), damaged);
}

TEST_F(AccountLoginTest, ASaveWritesTheWholeAccountCutToTenBytes) {
    writeFileBytes(adminFile, hexBytes(defaults));
    click("DPZ", "sjkjl");
    logIn("BCPRM1", "a 1", "507q");
    click("dk", "Command3");
    type("BCPMM1", "Combo1", "a 2");
    type("BCPMM1", "Text1", "507q");
    enter("BCPMM1", "Text1");
    EXPECT_EQ(control("BCPMM1", "Text4").text(), "a 2");
    type("BCPMM1", "Text4", "生产管理员甲乙");
    type("BCPMM1", "Text2", " pass ");
    type("BCPMM1", "Text3", " pass ");
    click("BCPMM1", "Command2");
    EXPECT_TRUE(takeMessages().empty());
    const auto bytes = readFileBytes(adminFile);
    EXPECT_EQ(hexText(std::vector<std::uint8_t>(bytes.begin() + 22, bytes.begin() + 44)),
              hexText(hexBytes("0200 C9FAB2FAB9DCC0EDD4B1 20706173732020202020")));
}

TEST_F(AccountLoginTest, ANameOrPasswordTheFileCannotHoldIsRefused) {
    writeFileBytes(adminFile, hexBytes(defaults));
    window("BCPMM1").show();
    type("BCPMM1", "Text1", "507q");
    enter("BCPMM1", "Text1");
    const struct {
        const char* name;
        const char* password;
        const char* message;
        const char* focus;
    } cases[] = {
        {"管理😀", "pass", "    字符“😀”不能存入文件，没有写入 ！", "Text4"},
        {"a 1", "p한", "    密码中有不能存入文件的字符，没有写入 ！", "Text2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        type("BCPMM1", "Text4", c.name);
        type("BCPMM1", "Text2", c.password);
        type("BCPMM1", "Text3", c.password);
        click("BCPMM1", "Command2");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(hexText(readFileBytes(adminFile)), hexText(hexBytes(defaults)));
        EXPECT_EQ(window("BCPMM1").focus(), &control("BCPMM1", c.focus));
    }
}

TEST_F(AccountLoginTest, LeavingTheEmptyNewPasswordBoxesAfterACheckSavesNothing) {
    writeFileBytes(adminFile, hexBytes(defaults));
    window("BCPMM1").show();
    type("BCPMM1", "Text1", "507q");
    enter("BCPMM1", "Text1");
    // Passing through the boxes leaves the account as it was.
    app.focus(control("BCPMM1", "Text2"));
    app.focus(control("BCPMM1", "Text3"));
    app.focus(control("BCPMM1", "Combo1"));
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(hexText(readFileBytes(adminFile)), hexText(hexBytes(defaults)));
    EXPECT_EQ(control("BCPMM1", "Label4").text(), "");
    // Enter in the second box saves the empty password on purpose.
    app.focus(control("BCPMM1", "Text3"));
    enter("BCPMM1", "Text3");
    EXPECT_EQ(control("BCPMM1", "Label4").text(), "更改密码已完成请记牢！");
    EXPECT_EQ(hexText(readFileBytes(adminFile)).substr(0, 22 * 3 - 1),
              hexText(hexBytes("0100 61203120202020202020 20202020202020202020")));
}

TEST_F(AccountLoginTest, AUnitWithoutAccountsClosesTheLoginAndGivesTheEntryBack) {
    nameUnits();
    click("DPZ", "cj1");
    close("cjrm");
    // cjcm.DAT names unit 12, which has no accounts.
    writeFileBytes("MOLVA\\XTWJ\\cjcm.DAT", hexBytes("0C00" + std::string(40, '0')));
    entry("cj1").setEnabled(false);
    window("cjrm").show();
    EXPECT_FALSE(open("cjrm"));
    EXPECT_TRUE(entry("cj1").enabled());
    window("cjrgm").show();
    EXPECT_FALSE(open("cjrgm"));
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_FALSE(std::filesystem::exists(literalPath("MOLVA\\XTWJ\\ncnw\\cjxt11.DAT")));
}

TEST_F(AccountLoginTest, ACurrentUnitFileThatCannotBeReadIsSaidBeforeTheLoginCloses) {
    nameUnits();
    click("DPZ", "cj1");
    close("cjrm");
    takeMessages();
    std::filesystem::remove(literalPath("MOLVA\\XTWJ\\cjcm.DAT"));
    std::filesystem::create_directory(literalPath("MOLVA\\XTWJ\\cjcm.DAT"));
    for (const char* name : {"cjrm", "cjrgm"}) {
        SCOPED_TRACE(name);
        app.runGuarded([&] { window(name).show(); });
        EXPECT_FALSE(open(name));
        const auto shown = takeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("MOLVA\\XTWJ\\cjcm.DAT"), std::string::npos) << shown[0];
        EXPECT_EQ(handles.messages->shown().back().kind, platform::MessageKind::Warning);
    }
}

TEST_F(AccountLoginTest, AUnitsFirstUseCreatesTheRouteFolder) {
    nameUnits();
    std::filesystem::remove(literalPath("MOLVA\\XTWJ\\CJWJ"));
    click("DPZ", "cj1");
    click("cjrm", "Command1");
    ASSERT_TRUE(open("cjrgm"));
    EXPECT_TRUE(std::filesystem::is_directory(literalPath("MOLVA\\XTWJ\\CJWJ")));
}

// A unit's first use sets up its accounts file whole: a failure or a kill at any write, flush or
// rename leaves it as it was or with every default account, never part of them.
TEST_F(AccountLoginTest, AUnitsFirstUseSetsUpAllItsAccountsOrNone) {
    using testsupport::FailingCall;
    using testsupport::IoCall;
    nameUnits();
    const char* file = "MOLVA\\XTWJ\\ncnw\\cjxt1.DAT";
    auto firstUse = [&] {
        click("DPZ", "cj1");
        click("cjrm", "Command1");
        if (open("cjrgm")) click("cjrgm", "Label8");
        if (open("cjrgm")) close("cjrgm");
        if (open("cjrm")) close("cjrm");
        takeMessages();
    };
    auto reset = [&] { std::filesystem::remove(literalPath(file)); };
    firstUse();
    const auto all = readFileBytes(file);
    ASSERT_EQ(all.size(), accounts::accountsPerFile * accounts::AccountRecord::length);
    for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
        reset();
        int calls = 0;
        {
            FailingCall counting(kind, 0);
            firstUse();
            calls = counting.calls();
        }
        ASSERT_GT(calls, 0);
        for (int at = 1; at <= calls; ++at) {
            SCOPED_TRACE(std::string(testsupport::ioCallName(kind)) + " " + std::to_string(at));
            reset();
            {
                FailingCall failing(kind, at);
                firstUse();
            }
            const auto now = readFileBytes(file);
            EXPECT_TRUE(now.empty() || now == all);
            reset();
            EXPECT_EQ(testsupport::runKilledAt(kind, at, firstUse), 9);
            const auto left = readFileBytes(file);
            EXPECT_TRUE(left.empty() || left == all) << "killed";
        }
    }
}

TEST_F(AccountLoginTest, EachUnitWindowHandsItsOwnUnitToThePasswordChange) {
    setUpTwoUnits();
    click("DPZ", "zj1");
    logIn("cjrm", "z1", "p");
    ASSERT_TRUE(open("zj1a"));
    EXPECT_EQ(window("zj1a").caption(), "加工组装车间");
    // The unit window names its unit in cjcm.DAT when it opens, keeping the name.
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\cjcm.DAT")),
              hexText(hexBytes("1000 BCD3B9A4D7E9D7B0B3B5BCE4 2020202020202020")));
    click("DPZ", "cj1");
    logIn("cjrm", "w1", "p");
    ASSERT_TRUE(open("CJ1a"));
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\cjcm.DAT")[0], 2);

    // The machining-and-assembly window's button serves its own unit, though workshop 1 opened last.
    app.activate(window("zj1a"));
    click("zj1a", "Command3");
    EXPECT_FALSE(window("zj1a").enabled());
    EXPECT_EQ(static_cast<platform::ListControl&>(control("cjrgm", "Combo1")).items(), std::vector<std::string>{"z1"});
    close("cjrgm");
    EXPECT_TRUE(window("zj1a").enabled());
    EXPECT_TRUE(window("CJ1a").enabled());
    close("zj1a");
    EXPECT_TRUE(entry("zj1").enabled());
    EXPECT_FALSE(entry("cj1").enabled());
}

TEST_F(AccountLoginTest, UnitPasswordChecksCountTogetherAcrossUnits) {
    setUpTwoUnits();
    click("DPZ", "cj1");
    logIn("cjrm", "w1", "p");
    click("DPZ", "zj1");
    logIn("cjrm", "z1", "p");
    for (int i = 0; i < 3; ++i) {
        click("zj1a", "Command3");
        type("cjrgm", "Text1", "bad");
        enter("cjrgm", "Text1");
        close("cjrgm");
    }
    app.activate(window("CJ1a"));
    click("CJ1a", "Command5");
    type("cjrgm", "Text1", "bad");
    enter("cjrgm", "Text1");
    enter("cjrgm", "Text1");
    EXPECT_EQ(takeMessages().size(), 5u);
    EXPECT_FALSE(app.ended());
    type("cjrgm", "Text1", "p");
    enter("cjrgm", "Text1");
    EXPECT_TRUE(app.ended());
}

}  // namespace

namespace {

// The administrator's first record with a damaged number: the password change that sets up
// first use reports the file and writes no default account over the administrator.
TEST_F(AccountLoginTest, APasswordChangeOverADamagedFirstAccountWritesNothing) {
    writeAccount(adminFile, 1, "boss", "x1");
    writeAccount(adminFile, 2, "clerk", "x2");
    {
        records::RecordFile file(adminFile, accounts::AccountRecord::length);
        auto first = file.read<accounts::AccountRecord>(1);
        first.accountNo = 0;
        file.write(1, first);
    }
    const auto damaged = readFileBytes(adminFile);
    app.runGuarded([&] { window("BCPMM1").show(); });
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 文件已损坏，没有写入：" + std::string(adminFile) + " ！"});
    EXPECT_FALSE(open("BCPMM1"));
    EXPECT_EQ(readFileBytes(adminFile), damaged);
}

}  // namespace
