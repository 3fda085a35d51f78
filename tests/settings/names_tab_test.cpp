// The names tab: the unit-names file byte for byte, the saving rules, the names that cannot
// stand in a report file name, the options written at once, and the main menu that follows.
#include <gtest/gtest.h>

#include "records/shell_records.h"
#include "settings/unit_names.h"
#include "settings_fixture.h"

using namespace testsupport;

namespace {

class NamesTabTest : public settingstest::SettingsWindowTest {
protected:
    records::UnitNameRecord unit(int n) { return readRecord<records::UnitNameRecord>(records::unitNamesFile, n); }
    void setUnit(int n, const std::string& name, int code) {
        records::UnitNameRecord record;
        record.name = name;
        record.enableCode = static_cast<std::int16_t>(code);
        writeRecord(records::unitNamesFile, n, record);
    }
    platform::Control& box(int record) { return *qx().nameBox(static_cast<std::int16_t>(record)); }
    platform::CheckBox& tickOf(int record) { return *qx().tickBox(static_cast<std::int16_t>(record)); }
    std::string fileBytes() { return hexText(readFileBytes("MOLVA\\XTWJ\\CPWJ\\cjmc.dat")); }
};

TEST_F(NamesTabTest, DefaultsOnANewInstallationAreWrittenByteForByte) {
    open();
    showTab(1);
    for (const auto& slot : settings::unitNameSlots) {
        EXPECT_EQ(tickOf(slot.record).value(), 0) << slot.record;
        EXPECT_FALSE(box(slot.record).enabled()) << slot.record;
    }
    app.click(control("Command4"));
    const std::string blank20 = "2020202020202020202020202020202020202020";
    auto record = [&](const std::string& gbkName, int code) {
        std::string hex = gbkName;
        hex += blank20.substr(0, 40 - gbkName.size());
        const char digits[] = "0123456789ABCDEF";
        hex += {digits[code / 16], digits[code % 16], '0', '0'};
        return hex;
    };
    const std::string empty = record("", 0);
    const std::string expected = record("54657373616C79", 1) + record("D2BBB3B5BCE4", 2) + record("B6FEB3B5BCE4", 3) +
                                 record("C8FDB3B5BCE4", 4) + record("CBC4B3B5BCE4", 5) + empty + empty + empty + empty +
                                 empty + empty + record("D6C6D4ECD2B5", 12) + record("CDE2D0ADB0EC", 13) +
                                 // the option records were never written: zero bytes
                                 std::string(88, '0') + record("BCD3B9A4D7E9D7B0B3B5BCE4", 16) + empty +
                                 record("D7E9D7B0B3B5BCE4", 18) + empty + empty;
    EXPECT_EQ(fileBytes(), hexText(hexBytes(expected)));
    EXPECT_EQ(box(5).text(), "四车间");
    EXPECT_EQ(tickOf(5).value(), 1);
    EXPECT_TRUE(box(5).enabled());
    EXPECT_EQ(tickOf(6).value(), 0);
    // The main menu follows at once, and the assembly workshops are offered.
    EXPECT_EQ(dpz().unitEntry(2)->caption(), "一车间");
    EXPECT_EQ(control<platform::ComboBox>("Combo2").items(),
              (std::vector<std::string>{"加工组装车间", "", "组装车间", ""}));
    EXPECT_EQ(control("Combo2").text(), "组装车间");
}

TEST_F(NamesTabTest, SavingFollowsTheTicksAndTheRulesForEmptyNames) {
    setUnit(2, "一车间", 2);
    setUnit(3, "旧名", 0);
    setUnit(5, "四车间", 5);
    open();
    showTab(1);
    EXPECT_EQ(box(3).text(), "旧名");  // a disabled record shows its name in a locked box
    EXPECT_FALSE(box(3).enabled());
    app.type(box(1), "   ");  // the system name is never saved empty
    app.click(tickOf(7));     // ticked and left empty: saved disabled
    app.click(tickOf(5));     // unticked: the box is emptied at once
    EXPECT_EQ(box(5).text(), "");
    app.click(tickOf(16));
    app.type(box(16), " 前后空格 ");  // stored as typed
    app.click(control("Command5"));
    EXPECT_EQ(messageCount(), 0u);
    EXPECT_EQ(unit(1).name.value(), "Tessaly             ");
    EXPECT_EQ(unit(1).enableCode, 1);
    EXPECT_EQ(unit(2).enableCode, 2);
    EXPECT_EQ(unit(3).name.trimmed(), "旧名");
    EXPECT_EQ(unit(3).enableCode, 0);
    EXPECT_EQ(unit(5).name.trimmed(), "");
    EXPECT_EQ(unit(5).enableCode, 0);
    EXPECT_EQ(unit(7).enableCode, 0);
    EXPECT_EQ(unit(16).name.value(), " 前后空格           ");
    EXPECT_EQ(unit(16).enableCode, 16);
    // A unit disabled and saved leaves the menu at once; one enabled later stays hidden.
    EXPECT_FALSE(dpz().unitEntry(5)->visible());
    EXPECT_EQ(dpz().unitEntry(16)->caption(), "前后空格");
    EXPECT_FALSE(dpz().unitEntry(16)->visible());
}

TEST_F(NamesTabTest, NamesThatCannotStandInAReportFileNameOrRepeatAreRefused) {
    setUnit(2, "一车间", 2);
    setUnit(3, "二车间", 3);
    open();
    showTab(1);
    const auto before = readFileBytes("MOLVA\\XTWJ\\CPWJ\\cjmc.dat");
    for (const char* bad : {"a\\b", "..", "x/y", "车间:1", "a*", "问?", "\"名\"", "<a>", "a|b", "..\\..\\x"}) {
        app.type(box(3), bad);
        const std::size_t shown = messageCount();
        app.click(control("Command5"));
        ASSERT_EQ(messageCount(), shown + 1) << bad;
        EXPECT_EQ(lastMessage().kind, platform::MessageKind::Warning) << bad;
        EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\CPWJ\\cjmc.dat"), before) << bad;
        EXPECT_EQ(qx().focus(), &box(3)) << bad;
    }
    // The same name twice, also when only the blanks around it differ.
    app.type(box(3), " 一车间 ");
    app.click(control("Command5"));
    EXPECT_EQ(lastMessage().kind, platform::MessageKind::Warning);
    EXPECT_NE(lastMessage().text.find("一车间"), std::string::npos);
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\CPWJ\\cjmc.dat"), before);
    // A disabled unit may keep a name an enabled one uses; the system and company names are
    // no unit names.
    app.click(tickOf(3));
    app.click(tickOf(1));
    app.type(box(1), "一车间");
    app.click(tickOf(12));
    app.type(box(12), "a/b");
    const std::size_t shown = messageCount();
    app.click(control("Command5"));
    EXPECT_EQ(messageCount(), shown);
    EXPECT_EQ(unit(1).name.trimmed(), "一车间");
    EXPECT_EQ(unit(12).name.trimmed(), "a/b");
}

TEST_F(NamesTabTest, ANameTheFileCannotHoldIsRefusedNamingTheCharacter) {
    setUnit(2, "一车间", 2);
    setUnit(3, "二车间", 3);
    open();
    showTab(1);
    const auto before = readFileBytes("MOLVA\\XTWJ\\CPWJ\\cjmc.dat");
    const struct {
        int record;
        const char* typed;
        const char* message;
    } cases[] = {{3, "车间😀", "    字符“😀”不能存入文件，没有写入 ！"},
                 {2, "한 车间", "    字符“한”不能存入文件，没有写入 ！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        app.type(box(c.record), c.typed);
        const std::size_t shown = messageCount();
        app.click(control("Command5"));
        ASSERT_EQ(messageCount(), shown + 1);
        EXPECT_EQ(lastMessage().text, c.message);
        EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\CPWJ\\cjmc.dat"), before);
        EXPECT_EQ(qx().focus(), &box(c.record));
    }
}

TEST_F(NamesTabTest, OptionsAreWrittenAtOnceAndKeptByTheOtherCommands) {
    open();
    showTab(1);
    app.click(control("Check11"));
    EXPECT_EQ(recordHex("MOLVA\\XTWJ\\CPWJ\\cjmc.dat", 14, 22), hex("7373202020202020202020202020202020202020 0E00"));
    app.click(control("Check13"));
    app.click(control("Check11"));
    EXPECT_EQ(unit(14).name.trimmed(), "ss");
    EXPECT_EQ(unit(14).enableCode, 0);
    EXPECT_EQ(unit(15).enableCode, 15);
    app.click(control("Command4"));
    app.click(control("Command5"));
    EXPECT_EQ(unit(14).enableCode, 0);
    EXPECT_EQ(unit(15).enableCode, 15);
    // Option 15 takes every unit entry but the outsourcing office out of the menu.
    EXPECT_FALSE(dpz().unitEntry(2)->visible());
    EXPECT_EQ(dpz().unitEntry(13)->caption(), "外协办");

    app.closeWindow(qx());
    open();
    EXPECT_EQ(control<platform::CheckBox>("Check13").value(), 1);
    EXPECT_EQ(control<platform::CheckBox>("Check11").value(), 0);
    EXPECT_EQ(unit(15).enableCode, 15);
}

}  // namespace
