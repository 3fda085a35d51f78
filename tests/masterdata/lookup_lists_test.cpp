// The lookup lists: how many entries the boxes take, a full list, the hole a deleted entry
// leaves, and the editor's request read from its counted-text record.
#include <gtest/gtest.h>

#include <filesystem>

#include "masterdata/dp1.h"
#include "masterdata/dp2.h"
#include "masterdata/ljm.h"
#include "masterdata/lookup_lists.h"
#include "masterdata/master_data_fixture.h"
#include "records/list_edit_request_record.h"
#include "records/list_entry_record.h"
#include "records/part_record.h"

using namespace records;
using masterdata::DP1;
using masterdata::LJM;

namespace {

class LookupListTest : public mdtest::MasterDataTest {
protected:
    // Entries are numbered from 1, so the default hole at 0 means a list without one.
    void writeList(const char* file, int count, int holeAt = 0) {
        writeNumbered<ListEntryRecord>(fileInFolder(listFolder, file), count, [holeAt](int n) {
            // A deleted entry is a record with number 0 and no text; it keeps its place in the
            // file.
            return n == holeAt ? ListEntryRecord{0, ""}
                               : ListEntryRecord{static_cast<std::int16_t>(n), "值" + std::to_string(n)};
        });
    }
    // The request is 16 bytes: a two-byte length, the code's digits, then the file name padded
    // with blanks. The name has no fixed place, as it begins right after the last digit, at byte 3
    // or 4.
    void writeRequest(const std::string& hex) {
        testsupport::writeFileBytes(listEditRequestFile, testsupport::hexBytes(hex));
    }
};

TEST_F(LookupListTest, BoxesTake999EntriesWhenTheWindowOpensAndAllAfterAConfirm) {
    writeList("CPSX.DAT", 1200);
    DP1& window = app.window<DP1>();
    window.show();
    // The list holds 1200 entries, so the last one taken at opening is 999, at index 998.
    EXPECT_EQ(window.Combo1->listCount(), 999);
    EXPECT_EQ(window.Combo1->item(998), "值999");
    app.click(*window.Command7);
    // This value is already in the list, so leaving the box adds nothing and the size checked at
    // the end stays the same.
    app.type(*window.Combo1, "值5");
    app.type(*window.Combo2, "电机");
    app.click(*window.Command1);
    EXPECT_EQ(window.Combo1->listCount(), 1200);
    EXPECT_EQ(fileSize(fileInFolder(listFolder, "CPSX.DAT")), 1200u * ListEntryRecord::length);
}

TEST_F(LookupListTest, BoxesOfferOnlyValuesThatFitTheirField) {
    // The material field holds 8 bytes: a value of five Chinese characters would be stored cut.
    writeNumbered<ListEntryRecord>(fileInFolder(listFolder, "CL.DAT"), 3, [](int n) {
        // Records count from 1, so the first text is only a filler for index 0.
        const char* const values[] = {"", "钢", "不锈钢管材", "Q235-A"};
        return ListEntryRecord{static_cast<std::int16_t>(n), values[n]};
    });
    masterdata::DP2& window = app.window<masterdata::DP2>();
    window.show();
    EXPECT_EQ(window.Combo4->items(), (std::vector<std::string>{"钢", "Q235-A"}));
}

TEST_F(LookupListTest, AFullListTakesNoFurtherValue) {
    writeList("ljm.DAT", maxListEntries);
    masterdata::appendListValue("新零件", "ljm.DAT");
    // The size is unchanged: at the limit the value is dropped and no record is added.
    EXPECT_EQ(fileSize(fileInFolder(listFolder, "ljm.DAT")),
              static_cast<std::size_t>(maxListEntries) * ListEntryRecord::length);
}

TEST_F(LookupListTest, AValueBehindAHoleIsAddedAgainIntoTheHole) {
    writeList("CL.DAT", 5, 3);
    // The search for an equal value ends at the hole in place 3 and never reaches the same value
    // in place 4, so it is written into the hole.
    masterdata::appendListValue("值4", "CL.DAT");
    const auto filled = readRecord<ListEntryRecord>(fileInFolder(listFolder, "CL.DAT"), 3);
    EXPECT_EQ(filled.entryNo, 3);
    EXPECT_EQ(filled.value.trimmed(), "值4");
    // The value now stands twice, once in the former hole and once in its old place.
    EXPECT_EQ(masterdata::readListValues("CL.DAT", maxListEntries),
              (std::vector<std::string>{"值1", "值2", "值4", "值4", "值5"}));
    // Blanks around a value do not make another value; a value is cut to its field.
    masterdata::appendListValue("  值1 ", "CL.DAT");
    masterdata::appendListValue("一二三四五六七八九十十一", "CL.DAT");
    masterdata::appendListValue("一二三四五六七八九十", "CL.DAT");
    // Five entries and one more: the first call finds its value, the second adds a cut text, and
    // the third is equal to that cut text.
    EXPECT_EQ(masterdata::readListValues("CL.DAT", maxListEntries).size(), 6u);
}

TEST_F(LookupListTest, AValueTheListFileCannotHoldNeverJoinsIt) {
    writeList("LY.DAT", 2);
    const auto before = testsupport::readFileBytes(fileInFolder(listFolder, "LY.DAT"));
    const struct {
        const char* typed;
        // Of two characters that cannot be stored, the message names the first.
        const char* message;
    } cases[] = {{"GB😀", "    字符“😀”不能存入文件，没有写入 ！"}, {"한국", "    字符“한”不能存入文件，没有写入 ！"}};
    writeRequest("01 00 34 4C 59 2E 44 41 54 20 20 20 20 20 20 00");  // "4", "LY.DAT"
    LJM& editor = app.window<LJM>();
    editor.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Left in a box of the catalogue or the part list, and confirmed in the list editor.
        masterdata::appendListValue(c.typed, "LY.DAT");
        app.type(*editor.Text1, c.typed);
        // Taken after the direct call, so the one message expected below comes from the editor's
        // confirm.
        const std::size_t shown = messages().size();
        app.click(*editor.Command2);
        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_EQ(messages().back(), c.message);
        // The refused text stays in the box, where it can be corrected.
        EXPECT_EQ(editor.Text1->text(), c.typed);
        EXPECT_EQ(testsupport::readFileBytes(fileInFolder(listFolder, "LY.DAT")), before);
    }
}

TEST_F(LookupListTest, TheEditorReadsATwoDigitRequestAndDeletesIt) {
    // "11", then the file name at byte 4.
    writeRequest("02 00 31 31 43 50 4C 42 2E 44 41 54 20 20 20 20");
    LJM& editor = app.window<LJM>();
    // Showing the window is what reads the request, so it has to be written before.
    editor.show();
    EXPECT_EQ(editor.Label1->caption(), "产品类别表");
    EXPECT_EQ(editor.Label2->caption(), "产品类别");
    EXPECT_EQ(editor.listFile(), "CPLB.DAT");
    EXPECT_EQ(editor.callerCode(), masterdata::catalogueCaller);
    EXPECT_FALSE(fileExists(listEditRequestFile));
}

TEST_F(LookupListTest, CodeNineIsTheLendingProductListOnlyForItsOwnFile) {
    writeRequest("01 00 39 4A 47 5A 6D 2E 44 41 54 20 20 20 20 00");  // "9", "JGZm.DAT"
    LJM& editor = app.window<LJM>();
    editor.show();
    EXPECT_EQ(editor.Label1->caption(), "被借用产品名列表");
    EXPECT_EQ(editor.callerCode(), masterdata::partListCaller);
    // The editor must be closed first, because the next request is read when it is shown again.
    app.closeWindow(editor);
    // The same code with another file gives another caption and another caller, so the code alone
    // does not decide; the file name is spelt in lower case here.
    writeRequest("01 00 39 63 70 73 78 2E 64 61 74 20 20 20 20 00");  // "9", "cpsx.dat"
    editor.show();
    EXPECT_EQ(editor.Label1->caption(), "产品种类列表");
    EXPECT_EQ(editor.callerCode(), masterdata::catalogueCaller);
}

TEST_F(LookupListTest, ARequestNamingAFileOutsideTheListFolderOpensNothing) {
    writeRequest("01 00 31 2E 2E 2F 2E 2E 2F 78 20 20 20 20 20 00");  // "1", "../../x"
    LJM& editor = app.window<LJM>();
    editor.show();
    app.click(*editor.Command4);
    app.type(*editor.Text1, "值");
    app.click(*editor.Command2);
    // The button and the confirm each try the file once, which makes two messages.
    EXPECT_EQ(messages().size(), 2u);  // each failure is reported as a warning
    EXPECT_FALSE(std::filesystem::exists(data.root() / "x"));
    // From the list folder, two steps up lead to MOLVA, so the file would appear here if the name
    // were followed.
    EXPECT_FALSE(std::filesystem::exists(data.root() / "MOLVA/x"));
}

TEST_F(LookupListTest, APickedEntryComesWithTheCaretAfterItsText) {
    writeList("LY.DAT", 3);
    writeRequest("01 00 34 4C 59 2E 44 41 54 20 20 20 20 20 20 00");  // "4", "LY.DAT"
    LJM& editor = app.window<LJM>();
    editor.show();
    app.click(*editor.Command4);
    app.select(*editor.List1, 1);
    // The list counts from 0 and entries from 1, so index 1 is entry 2.
    EXPECT_EQ(editor.pickedEntry(), 2);
    // The caret counts characters, not bytes: the text is one Chinese character and a digit.
    EXPECT_EQ(editor.Text1->selStart(), 2);
    EXPECT_EQ(editor.focus(), editor.Text1);
}

TEST_F(LookupListTest, AValueNeverTakesTheRecordOfAnEntryWhoseNumberWasDamaged) {
    const std::string list = fileInFolder(listFolder, "LY.DAT");
    const struct {
        const char* what;
        std::int16_t number;
        std::size_t cutTo;  // bytes of the damaged entry left in the file; 0 keeps it whole
    } cases[] = {{"number zero", 0, 0}, {"number negative", -7, 0}, {"number zero, the entry cut short", 0, 4}};
    // One request serves all cases. The editor stays open while the list is rewritten under it, so
    // the refusal must rest on the file as it is at the confirm.
    writeRequest("01 00 34 4C 59 2E 44 41 54 20 20 20 20 20 20 00");  // "4", "LY.DAT"
    LJM& editor = app.window<LJM>();
    editor.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeList("LY.DAT", 4);
        {
            RecordFile file(list, ListEntryRecord::length);
            // Unlike a deleted entry, this record still has its text, and that is what keeps it
            // from being taken for a hole.
            file.write(3, ListEntryRecord{c.number, "值3"});
            // Leaves two whole entries and the first 4 bytes of the third; the fourth is gone.
            if (c.cutTo > 0) file.truncate(2 * ListEntryRecord::length + c.cutTo);
        }
        const auto before = testsupport::readFileBytes(list);
        // Left in a box of the catalogue or the part list: not added, as nothing may be said there.
        masterdata::appendListValue("新值", "LY.DAT");
        EXPECT_EQ(testsupport::readFileBytes(list), before);
        // Confirmed in the list editor: refused and said.
        app.type(*editor.Text1, "新值");
        const std::size_t shown = messages().size();
        app.click(*editor.Command2);
        EXPECT_EQ(testsupport::readFileBytes(list), before);
        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_EQ(messages().back(), " 文件已损坏，没有写入：MOLVA\\XTWJ\\CPWJ\\LY.DAT ！");
    }
}

}  // namespace
