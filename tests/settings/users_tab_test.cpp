// Users and rights in the settings window: first use, new and edited users byte for byte, the
// full table, list items, the last holder of the system-settings right, and closing.
#include <gtest/gtest.h>

#include <filesystem>

#include "access/department_user_record.h"
#include "records/attribute_caption_record.h"
#include "platform/conventions.h"
#include "settings/qx.h"
#include "settings_fixture.h"
#include "support/failing_io.h"

using namespace testsupport;
using accounts::DepartmentUserRecord;

namespace {

// The helpers work on two sides: addUser, user and userBytes go straight to the record file, while
// leaveUserBoxWith and chooseItem drive the window. A test can thus prepare or check the file
// without relying on the window code it tests. Records count from 1, list items from 0.
class UsersTabTest : public settingstest::SettingsWindowTest {
protected:
    // Writes record n directly. The rights are given by their numbers from 1, so {4} sets
    // rights[3]. The password is one the window does not give by itself, so a later look at it
    // tells whether the window has rewritten the record.
    void addUser(int n, const std::string& name, std::initializer_list<int> rights) {
        DepartmentUserRecord user;
        user.userNo = static_cast<std::int16_t>(n);
        user.name = name;
        user.password = "own";
        for (int k : rights) user.rights[static_cast<std::size_t>(k - 1)] = DepartmentUserRecord::rightGranted;
        writeRecord(accounts::departmentUsersFile, n, user);
    }
    DepartmentUserRecord user(int n) { return readRecord<DepartmentUserRecord>(accounts::departmentUsersFile, n); }
    // A user record takes 44 bytes: 2 for the number, 12 for the name, 10 for the password and 20
    // for ten rights of 2 bytes.
    std::string userBytes(int n) { return recordHex("MOLVA\\XTWJ\\ncnw\\XTSXD.DAT", n, 44); }
    // Chooses the list item of a user or types a name, then leaves the box with Enter.
    void leaveUserBoxWith(const std::string& text) {
        app.type(control("Combo1"), text);
        app.key(control("Combo1"), 13);
    }
    // The index counts from 0, so chooseItem(1) picks the user of record 2. Selecting is followed
    // by Enter, the same way a typed name is confirmed.
    void chooseItem(int index) {
        app.select(control("Combo1"), index);
        app.key(control("Combo1"), 13);
    }
};

TEST_F(UsersTabTest, FirstUseSavesTheFirstUserWithTheSettingsRightAndDefaultPassword) {
    open();
    EXPECT_TRUE(control<platform::ComboBox>("Combo1").items().empty());
    // With no user stored yet, the settings right is ticked beforehand, and the locked frame
    // checked below keeps it from being taken away. The first user saved therefore holds right 4.
    EXPECT_EQ(tick("Check4"), 1);
    EXPECT_FALSE(control("Command1").enabled());
    EXPECT_FALSE(control("Command2").enabled());
    EXPECT_FALSE(control("Frame1").enabled());
    EXPECT_TRUE(dpz().gmm->enabled());

    leaveUserBoxWith("张三");
    EXPECT_EQ(qx().focus(), &control("Command3"));
    EXPECT_EQ(tick("Check4"), 1);  // a new name at first use keeps the right
    app.click(control("Command1"));
    // Numbers are stored low byte first: 0100 is user number 1, and CD00 in the fourth place of
    // the rights is 205, the value for a granted right. Name and password are padded with blanks
    // to 12 and 10 bytes.
    EXPECT_EQ(userBytes(1), hexText(hexBytes("0100 D5C5C8FD2020202020202020 35303771202020202020"
                                             "0000 0000 0000 CD00 0000 0000 0000 0000 0000 0000")));
    // A list item is the record number, two blanks and the name. After saving, the box shows this
    // whole item instead of the name that was typed.
    EXPECT_EQ(control<platform::ComboBox>("Combo1").items(), std::vector<std::string>{"1  张三"});
    EXPECT_EQ(control("Combo1").text(), "1  张三");
    EXPECT_EQ(qx().focus(), &control("Combo1"));
    EXPECT_FALSE(control("Command1").enabled());
}

TEST_F(UsersTabTest, ASecondUserGetsTheRightsTickedAfterChange) {
    addUser(1, "张三", {4});
    open();
    // A new name without "更改" cannot have rights: the frame is locked and the boxes are cleared.
    leaveUserBoxWith("李四");
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(tick("Check" + std::to_string(k)), 0) << k;
    app.click(control("Command1"));
    // The new user goes to the record after the last one used, here 2, and carries that record
    // number as its user number.
    EXPECT_EQ(user(2).userNo, 2);
    EXPECT_EQ(user(2).name.trimmed(), "李四");
    EXPECT_EQ(user(2).rights, (std::array<std::int16_t, 10>{}));

    chooseItem(1);
    EXPECT_EQ(control("Combo1").text(), "2  李四");
    EXPECT_TRUE(control("Command2").enabled());
    EXPECT_FALSE(control("Command1").enabled());
    app.click(control("Command2"));
    // Command2 starts the edit and strips the number from the box, so that what stands there can
    // be confirmed as a name. With "2  李四" left in place, Enter would meet a list item again.
    EXPECT_EQ(control("Combo1").text(), "李四");
    EXPECT_TRUE(control("Frame1").enabled());
    app.click(control("Check1"));
    app.click(control("Check3"));
    EXPECT_FALSE(control("Check1").enabled());  // one click, then locked
    // A new name for the edited user.
    leaveUserBoxWith("李四新");
    // Renaming during an edit keeps the ticks just set, whereas a new name outside an edit clears
    // them, as the first half of this test shows.
    EXPECT_EQ(tick("Check1"), 1);
    app.click(control("Command1"));
    // Rights 1 and 3 were ticked, so CD00 stands in the first and third places. The new name fills
    // 6 of its 12 bytes and the rest are blanks.
    EXPECT_EQ(userBytes(2), hexText(hexBytes("0200 C0EECBC4D0C2202020202020 35303771202020202020"
                                             "CD00 0000 CD00 0000 0000 0000 0000 0000 0000 0000")));
    EXPECT_EQ(user(1).name.trimmed(), "张三");
    // The password written by addUser is still there, which shows that saving user 2 did not
    // rewrite record 1.
    EXPECT_EQ(user(1).password.trimmed(), "own");
    EXPECT_EQ(control<platform::ComboBox>("Combo1").items(), (std::vector<std::string>{"1  张三", "2  李四新"}));
}

TEST_F(UsersTabTest, ItemsAreMatchedWholeAndNamesBeginningWithDigitsAreNewNames) {
    addUser(1, "管理员", {4});
    // Twelve users give numbers of two digits. Record 12 is written here and then overwritten
    // below with the name that fills the field.
    for (int n = 2; n <= 12; ++n) addUser(n, "用户" + std::to_string(n), {});
    addUser(12, "六个汉字名称", {2, 5});  // twelve bytes, the whole width
    open();
    ASSERT_EQ(control<platform::ComboBox>("Combo1").listCount(), 12);
    EXPECT_EQ(control<platform::ComboBox>("Combo1").item(11), "12  六个汉字名称");
    chooseItem(11);
    // Rights 2 and 5 belong to user 12 alone. If only the leading digit of "12  ..." were read,
    // user 1 would be found and Check4 would be ticked instead.
    EXPECT_EQ(tick("Check2"), 1);
    EXPECT_EQ(tick("Check5"), 1);
    EXPECT_EQ(tick("Check4"), 0);
    app.click(control("Command2"));
    EXPECT_EQ(control("Combo1").text(), "六个汉字名称");
    app.key(control("Combo1"), 13);
    app.click(control("Command1"));
    EXPECT_EQ(user(12).name.trimmed(), "六个汉字名称");
    EXPECT_EQ(user(12).rights[1], 205);
    EXPECT_EQ(user(12).rights[4], 205);

    // "3  用户3" typed with one blank, and a name starting with digits: both are new names.
    for (const char* typed : {"3 用户3", "12345"}) {
        leaveUserBoxWith(typed);
        EXPECT_TRUE(control("Command1").enabled()) << typed;
        EXPECT_FALSE(control("Command2").enabled()) << typed;
        app.click(control("Command1"));
    }
    // The two names become records 13 and 14. Had the leading 3 been taken for a user number,
    // record 3 would have been changed, which the check on user 3 below rules out.
    EXPECT_EQ(user(13).name.trimmed(), "3 用户3");
    EXPECT_EQ(user(14).name.trimmed(), "12345");
    EXPECT_EQ(user(3).name.trimmed(), "用户3");
    EXPECT_EQ(user(12).name.trimmed(), "六个汉字名称");
}

TEST_F(UsersTabTest, AUserWithADamagedNumberIsListedByItsRecordAndMendedBySaving) {
    addUser(1, "张三", {4});
    addUser(2, "李四", {1});
    auto damaged = user(2);
    // The number inside record 2 now disagrees with its place in the file. The list goes by the
    // place, so the item reads "2  李四" and not "9  李四".
    damaged.userNo = 9;
    writeRecord(accounts::departmentUsersFile, 2, damaged);
    addUser(3, "王五", {});
    open();
    EXPECT_EQ(control<platform::ComboBox>("Combo1").items(),
              (std::vector<std::string>{"1  张三", "2  李四", "3  王五"}));
    chooseItem(1);
    EXPECT_EQ(tick("Check1"), 1);
    app.click(control("Command2"));
    app.key(control("Combo1"), 13);
    app.click(control("Command1"));
    EXPECT_EQ(user(2).userNo, 2);
    EXPECT_EQ(user(2).name.trimmed(), "李四");
    // The file holds three records, so reading record 9 gives the default number 0. A save that
    // followed the damaged number would have left a user there.
    EXPECT_EQ(user(9).userNo, 0);
}

TEST_F(UsersTabTest, ANewUserNeverTakesTheRecordOfAUserWhoseNumberWasDamaged) {
    const struct {
        const char* what;
        std::int16_t number;
        std::size_t cutTo;  // bytes of the damaged user left in the file; 0 keeps it whole
    } cases[] = {{"number zero", 0, 0}, {"number negative", -3, 0}, {"number zero, the user cut short", 0, 6}};
    // The window is opened before the damaged files are made and stays open for all three cases,
    // so the refusal has to come from the file as it is later, not from what was read at opening.
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a file built anew, otherwise the cut or the damaged number of the
        // case before would remain.
        std::filesystem::remove(literalPath(accounts::departmentUsersFile));
        addUser(1, "张三", {4});
        addUser(2, "李四", {1});
        auto damaged = user(2);
        damaged.userNo = c.number;
        writeRecord(accounts::departmentUsersFile, 2, damaged);
        // 44 + 6 = 50 bytes remain: user 1 whole, then the number and the first four bytes of the
        // name of user 2. Counting only whole records would make record 2 look free.
        if (c.cutTo > 0) std::filesystem::resize_file(literalPath(accounts::departmentUsersFile), 44 + c.cutTo);
        const auto before = readFileBytes(accounts::departmentUsersFile);
        // Messages add up over the cases, so the count is taken before each attempt and compared
        // with one more.
        const std::size_t shown = messageCount();
        leaveUserBoxWith("新人");
        app.click(control("Command1"));
        EXPECT_EQ(readFileBytes(accounts::departmentUsersFile), before);
        ASSERT_EQ(messageCount(), shown + 1);
        EXPECT_EQ(lastMessage().kind, platform::MessageKind::Warning);
        EXPECT_EQ(lastMessage().text, " 文件已损坏，没有写入：MOLVA\\XTWJ\\ncnw\\XTSXD.DAT ！");
    }
}

TEST_F(UsersTabTest, AFullTableRefusesANewUserAndOverwritesNobody) {
    // Twenty records are the limit of the table. With record 20 taken, there is no place left for
    // a new user.
    for (int n = 1; n <= 20; ++n) addUser(n, "U" + std::to_string(n), {4});
    open();
    // Every user of the twenty is listed, record 20 included.
    EXPECT_EQ(control<platform::ComboBox>("Combo1").listCount(), 20);
    const auto before = readFileBytes("MOLVA\\XTWJ\\ncnw\\XTSXD.DAT");
    leaveUserBoxWith("新人");
    app.click(control("Command1"));
    ASSERT_EQ(messageCount(), 1u);
    // A full table is an ordinary condition and gives a Notice, unlike the damaged file, which
    // gives a Warning.
    EXPECT_EQ(lastMessage().kind, platform::MessageKind::Notice);
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\ncnw\\XTSXD.DAT"), before);

    // Record 20 can still be edited.
    chooseItem(19);
    app.click(control("Command2"));
    app.key(control("Combo1"), 13);
    app.click(control("Command1"));
    EXPECT_EQ(user(20).name.trimmed(), "U20");
    // Saving an edited user replaces the password from addUser with the default one, the same that
    // a new user gets.
    EXPECT_EQ(user(20).password.trimmed(), "507q");
    // 20 * 44 = 880 bytes: the refused user left no record 21, and the edit replaced record 20 in
    // place.
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\ncnw\\XTSXD.DAT").size(), 20u * 44u);
}

TEST_F(UsersTabTest, AnEditEndsWithEveryConfirmationAndWithAnotherChosenUser) {
    addUser(1, "张三", {4});
    addUser(2, "李四", {1});
    addUser(3, "王五", {2});
    open();
    // "更改" on 李四, then the box emptied and confirmed: nothing is written, and the next name
    // is a new user, not 李四's new name.
    chooseItem(1);
    app.click(control("Command2"));
    // Confirming an empty name writes nothing but still ends the edit. If the window went on
    // remembering record 2, the next name would overwrite 李四.
    leaveUserBoxWith("");
    app.click(control("Command1"));
    leaveUserBoxWith("赵六");
    app.click(control("Command1"));
    EXPECT_EQ(user(2).name.trimmed(), "李四");
    EXPECT_EQ(user(4).name.trimmed(), "赵六");

    // "更改" on 李四, then 王五 chosen: a name typed now is a new user as well.
    chooseItem(1);
    app.click(control("Command2"));
    chooseItem(2);
    leaveUserBoxWith("钱七");
    app.click(control("Command1"));
    EXPECT_EQ(user(2).name.trimmed(), "李四");
    EXPECT_EQ(user(2).rights[0], 205);
    EXPECT_EQ(user(3).name.trimmed(), "王五");
    EXPECT_EQ(user(5).name.trimmed(), "钱七");
    // Choosing 王五 had shown right 2. The new user has none, so neither the record number nor the
    // rights of the user chosen before are carried over.
    EXPECT_EQ(user(5).rights, (std::array<std::int16_t, 10>{}));
}

TEST_F(UsersTabTest, ANewNameNeverInheritsTheRightsShownLast) {
    addUser(1, "张三", {4});
    addUser(2, "李四", {1, 2, 3, 4, 5, 6});
    open();
    chooseItem(1);
    // The six boxes have to be ticked first, or finding them cleared after the new name would
    // prove nothing.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(tick("Check" + std::to_string(k)), 1);
    leaveUserBoxWith("王五");
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(tick("Check" + std::to_string(k)), 0) << k;
    app.click(control("Command1"));
    EXPECT_EQ(user(3).rights, (std::array<std::int16_t, 10>{}));
}

TEST_F(UsersTabTest, TheLastHolderKeepsTheSettingsRight) {
    addUser(1, "张三", {4});
    addUser(2, "李四", {1});
    open();
    chooseItem(0);
    // Choosing the only holder of right 4 gives the message at once, before anything has been
    // changed.
    ASSERT_EQ(messageCount(), 1u);
    EXPECT_EQ(lastMessage().kind, platform::MessageKind::Stop);
    EXPECT_EQ(lastMessage().title, "提示信息");
    EXPECT_EQ(lastMessage().text,
              "    警告：最少有一位管理员有<系统设置>的管理权限，否则会出现<系统设置>界面无法打开 ！"
              "在更改此位管理员的权限前，必须先再设定一位有此权限的管理员。");
    app.click(control("Command2"));
    // However often the tick is changed, the right stays.
    for (int round = 0; round < 3; ++round) {
        app.click(control("Check4"));
        app.click(control("Check1"));
        app.key(control("Combo1"), 13);
        app.focus(control("Combo1"));
    }
    app.key(control("Combo1"), 13);
    EXPECT_EQ(tick("Check4"), 0);
    app.click(control("Command1"));
    // The tick is off, yet 205 is stored: the protection acts on what is written and not on what
    // the box shows. The three rounds and the save together add a single message.
    EXPECT_EQ(user(1).rights[3], 205);
    EXPECT_EQ(lastMessage().kind, platform::MessageKind::Stop);
    EXPECT_EQ(messageCount(), 2u);

    // With a second holder the right may be taken away.
    chooseItem(1);
    app.click(control("Command2"));
    app.click(control("Check4"));
    app.key(control("Combo1"), 13);
    app.click(control("Command1"));
    // The rest depends on a second holder, so the test stops here if user 2 did not get the right.
    ASSERT_EQ(user(2).rights[3], 205);
    chooseItem(0);
    app.click(control("Command2"));
    app.click(control("Check4"));
    app.key(control("Combo1"), 13);
    app.click(control("Command1"));
    EXPECT_EQ(user(1).rights[3], 0);
    // The count is still 2: with two holders, neither choosing user 1 nor saving without the right
    // gives a message.
    EXPECT_EQ(messageCount(), 2u);
}

TEST_F(UsersTabTest, ClosingStoresTheCaptionsAndEndsTheProgramOnlyAfterUserChanges) {
    open();
    EXPECT_EQ(control("Text4").text(), "毛重");
    EXPECT_EQ(control("Text5").text(), "净重");
    showTab(3);
    app.type(control("Text4"), "  长度  ");
    app.type(control("Text5"), "");
    // The menu group is disabled by hand so that closing has something to undo. Without this, the
    // entries checked below could have been enabled all along.
    dpz().setDepartmentGroupEnabled(false);
    app.closeWindow(qx());
    EXPECT_FALSE(app.ended());
    // The file is two records of 12 bytes. The blanks around 长度 are dropped and the text moves to
    // the start, while the emptied caption is stored as 12 blanks.
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\ncnw\\m.DAT")),
              hexText(hexBytes("B3A4B6C82020202020202020 202020202020202020202020")));
    EXPECT_TRUE(dpz().xtszb->enabled());
    EXPECT_TRUE(dpz().sjkjl->enabled());
    EXPECT_FALSE(dpz().gmm->enabled());

    open();
    EXPECT_EQ(control("Text4").text(), "长度");
    // A caption stored blank is shown as its default again, so an emptied box does not stay empty
    // at the next opening.
    EXPECT_EQ(control("Text5").text(), "净重");
    showTab(0);
    app.click(control("Command2"));  // disabled: nothing changes
    leaveUserBoxWith("");
    app.click(control("Command1"));  // an empty name writes nothing, but counts as a change
    EXPECT_EQ(user(1).userNo, 0);
    app.closeWindow(qx());
    // The first close, after caption changes only, left the program running. This one ends it
    // because a user name was confirmed in between, even though no record came of it.
    EXPECT_TRUE(app.ended());
}

TEST_F(UsersTabTest, AUserNameOrCaptionTheFilesCannotHoldIsSaidAndNotStored) {
    writeRecord(records::attributeCaptionFile, 1, records::AttributeCaptionRecord{"长度"});
    open();
    leaveUserBoxWith("张😀");
    app.click(control("Command1"));
    ASSERT_EQ(messageCount(), 1u);
    EXPECT_EQ(lastMessage().text, "    字符“😀”不能存入文件，没有写入 ！");
    // No record was begun for the refused name, so the next user still gets record 1.
    EXPECT_EQ(user(1).userNo, 0);
    EXPECT_EQ(qx().focus(), &control("Combo1"));
    leaveUserBoxWith("张三");
    app.click(control("Command1"));
    EXPECT_EQ(user(1).name.trimmed(), "张三");

    // The caption that cannot be stored keeps the stored one; the other is stored.
    showTab(3);
    app.type(control("Text4"), "长😀");
    app.type(control("Text5"), "宽度");
    const std::size_t shown = messageCount();
    app.closeWindow(qx());
    // The two captions are stored separately: the refusal of the first gives one message and does
    // not keep the second from being written.
    ASSERT_EQ(messageCount(), shown + 1);
    EXPECT_EQ(lastMessage().text, "    字符“😀”不能存入文件，没有写入 ！");
    EXPECT_EQ(readRecord<records::AttributeCaptionRecord>(records::attributeCaptionFile, 1).caption.trimmed(), "长度");
    EXPECT_EQ(readRecord<records::AttributeCaptionRecord>(records::attributeCaptionFile, 2).caption.trimmed(), "宽度");
}

TEST_F(UsersTabTest, AMissingFolderIsReportedByNameAndNoCaptionIsLost) {
    writeRecord(records::attributeCaptionFile, 1, records::AttributeCaptionRecord{"长度"});
    const auto captions = readFileBytes("MOLVA\\XTWJ\\ncnw\\m.DAT");
    const auto saved = data.root() / "saved";
    // Moving the folder away, instead of deleting it, lets the same files return later in the
    // test.
    std::filesystem::rename(data.root() / "MOLVA" / "XTWJ" / "ncnw", saved);
    open();
    EXPECT_EQ(messageCount(), 0u);  // the opening skips what it cannot read
    // An empty box, not the default 毛重, marks a caption that could not be read. A caption file
    // that is merely absent gives the default, as on first use.
    EXPECT_EQ(control("Text4").text(), "");
    leaveUserBoxWith("张三");
    // Leaving the box with a name already needs the user file, so the message comes before any
    // save is tried.
    ASSERT_EQ(messageCount(), 1u);
    EXPECT_EQ(lastMessage().kind, platform::MessageKind::Warning);
    EXPECT_NE(lastMessage().text.find("XTSXD.DAT"), std::string::npos);
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(qx().visible());
    // The folder is back before the window closes: captions never read are not overwritten.
    std::filesystem::rename(saved, data.root() / "MOLVA" / "XTWJ" / "ncnw");
    app.closeWindow(qx());
    EXPECT_EQ(messageCount(), 1u);
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\ncnw\\m.DAT"), captions);
}

TEST_F(UsersTabTest, TheExitButtonStoresTheCaptionsAndEndsTheProgram) {
    open();
    showTab(3);
    app.type(control("Text4"), "重量");
    showTab(0);
    app.click(control("Command3"));
    // No user was changed here, and closing the window would have left the program running. The
    // exit button ends it regardless, but only after the caption has been stored.
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(readRecord<records::AttributeCaptionRecord>(records::attributeCaptionFile, 1).caption.trimmed(), "重量");
}

}  // namespace

namespace {

// A save whose flush fails says so, naming the file, and the settings window stays open.
TEST_F(UsersTabTest, AFailedFlushOfAUserSaveIsReported) {
    open();
    leaveUserBoxWith("张三");
    const std::size_t before = messageCount();
    {
        // The failure is confined to this block, so that the checks after it run with file calls
        // working normally again.
        testsupport::FailingCall failing(testsupport::IoCall::Flush, 1);
        app.click(control("Command1"));
        // Makes sure the failure really took place. Otherwise a missing message could also mean
        // that the save never flushed at all.
        EXPECT_TRUE(failing.failed());
    }
    ASSERT_EQ(messageCount(), before + 1);
    EXPECT_EQ(lastMessage().kind, platform::MessageKind::Warning);
    EXPECT_NE(lastMessage().text.find(accounts::departmentUsersFile), std::string::npos) << lastMessage().text;
    EXPECT_TRUE(qx().visible());
}

}  // namespace
