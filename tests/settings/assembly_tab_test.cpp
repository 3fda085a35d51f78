// The assembly tab: the pool made from the catalogue, the arrow commands byte for byte, repeat
// mode, the holes that "全部→" leaves numbered, and full tables that write nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/conventions.h"
#include "records/assembly_assignment_record.h"
#include "records/assembly_pool_record.h"
#include "records/product_record.h"
#include "records/shell_records.h"
#include "settings/assembly_assignment.h"
#include "settings_fixture.h"

using namespace testsupport;
using records::AssemblyAssignmentRecord;
using records::AssemblyPoolRecord;

namespace {

// Returns the hex text of `count` blank bytes, used to pad an expected text field to its full
// width: a key of 8 bytes in a field of 40 needs blanks(32).
std::string blanks(int count) {
    std::string hex;
    for (int i = 0; i < count; ++i) hex += "20";
    return hex;
}

// Drives the assembly tab through its controls and checks both what the lists show and what the
// two files hold. Command6 and Command7 move one product to and from a workshop, Command8 and
// Command9 move all of them, Command10 rebuilds the pool and Command11 turns on repeat mode. List1
// shows the pool and List2 the assignments.
class AssemblyTabTest : public settingstest::SettingsWindowTest {
protected:
    // The records are written before any test calls open(), so the window finds them when it first
    // reads its data.
    AssemblyTabTest() {
        // Five products, the third deleted; assembly workshops 16 and 18 named.
        const char* keys[][2] = {{"YB2", "160-4"}, {"Y", "90L"}, {"", ""}, {"M", "7"}, {"Q", "1"}};
        // Record numbers start at 1 and the array at 0, so product n takes keys[n - 1]. The
        // deleted product is still written, which keeps M7 at number 4 and leaves a gap at 3 that
        // the pool has to carry along.
        for (int n = 1; n <= 5; ++n) {
            records::ProductRecord product;
            product.productNo = static_cast<std::int16_t>(n);
            product.category = n == 3 ? "-" : "电机";
            product.series = keys[n - 1][0];
            product.model = keys[n - 1][1];
            writeRecord(records::productCatalogueFile, n, product);
        }
        // The workshop box offers units 16 to 19 as items 0 to 3. With only 16 and 18 named, items
        // 0 and 2 are usable and items 1 and 3 are empty.
        setUnit(16, "加工组装车间", 16);
        setUnit(18, "组装车间", 18);
    }
    void setUnit(int n, const std::string& name, int code) {
        records::UnitNameRecord record;
        record.name = name;
        record.enableCode = static_cast<std::int16_t>(code);
        writeRecord(records::unitNamesFile, n, record);
    }
    // Opens the window on the assembly tab with workshop `item` (0..3) chosen.
    void openOnWorkshop(int item) {
        open();
        app.chooseTab(control<platform::TabControl>("SSTab1"), 2);
        app.select(control("Combo2"), item);
        app.click(control("List1"));  // the workshop box loses the focus
    }
    std::vector<std::string> items(const char* list) { return control<platform::ListBox>(list).items(); }
    // Reads the record from the file and not from the window, so a test can tell a stored change
    // from one that is only displayed. Slot n of the file is item n - 1 of the list.
    AssemblyPoolRecord pool(int n) { return readRecord<AssemblyPoolRecord>(records::assemblyPoolFile, n); }
    AssemblyAssignmentRecord assignment(int n) {
        return readRecord<AssemblyAssignmentRecord>(records::assemblyAssignmentsFile, n);
    }
    void initialise() {
        // The answer is queued first because the confirmation box appears during the click and
        // takes its answer from the queue.
        handles.messages->queue(platform::Answer::Yes);
        app.click(control("Command10"));
    }
    void pickPool(int index) { app.select(control("List1"), index); }
    void pickAssignment(int index) { app.select(control("List2"), index); }
};

// Answering No must leave the pool empty, and answering Yes must fill it from the catalogue and
// leave no assignments.
TEST_F(AssemblyTabTest, InitialiseFillsThePoolFromTheCatalogue) {
    openOnWorkshop(2);
    EXPECT_EQ(control<platform::ComboBox>("Combo2").items(),
              (std::vector<std::string>{"加工组装车间", "", "组装车间", ""}));
    EXPECT_FALSE(control("Command8").enabled());
    handles.messages->queue(platform::Answer::No);
    app.click(control("Command10"));
    EXPECT_EQ(lastMessage().kind, platform::MessageKind::Confirm);
    EXPECT_EQ(lastMessage().text, "初始化后将重新设置所有车间的组装项目！确实要初始化吗 ?");
    EXPECT_TRUE(items("List1").empty());

    initialise();
    // A list item is a blank followed by the key, so a free slot shows as a single blank. Five
    // catalogue records give six slots: the third is free because its product is deleted, and the
    // sixth is a free one at the end.
    EXPECT_EQ(items("List1"), (std::vector<std::string>{" YB2160-4", " Y90L", " ", " M7", " Q1", " "}));
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzd.dat").size(), 6u * 42u);
    // A pool record has 42 bytes: the slot number in two bytes, low byte first, then the key in
    // 40. YB2 and 160-4 are joined without a separator into 8 bytes, and 32 blanks follow.
    EXPECT_EQ(recordHex("MOLVA\\XTWJ\\CPWJ\\zzd.dat", 1, 42), hex("0100 5942323136302D34" + blanks(32)));
    EXPECT_EQ(pool(6).slotNo, 6);
    EXPECT_TRUE(pool(6).modelKey.trimmed().empty());
    EXPECT_TRUE(readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzcj.dat").empty());
    EXPECT_TRUE(control("Command8").enabled());
}

// Initialising replaces the pool and empties the assignments, so it must read the catalogue
// successfully before it touches either file.
TEST_F(AssemblyTabTest, AnUnreadableCatalogueKeepsThePoolAndTheAssignments) {
    openOnWorkshop(2);
    initialise();
    // One product is assigned first so that the assignment file has content to lose. With an empty
    // file the comparison at the end would prove nothing.
    pickPool(1);
    app.click(control("Command6"));
    const auto poolBefore = readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzd.dat");
    const auto assignedBefore = readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzcj.dat");
    // A folder where the catalogue should be: it is there but cannot be read.
    const auto catalogue = testsupport::literalPath("MOLVA\\XTWJ\\CPWJ\\CPWJ1.dat");
    // The file has to go first, since a folder cannot be created under a name that is still in
    // use.
    std::filesystem::remove(catalogue);
    std::filesystem::create_directory(catalogue);
    initialise();
    EXPECT_EQ(lastMessage().kind, platform::MessageKind::Warning);
    EXPECT_NE(lastMessage().text.find("CPWJ1.dat"), std::string::npos) << lastMessage().text;
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzd.dat"), poolBefore);
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzcj.dat"), assignedBefore);
}

// Follows single moves in both directions, first in normal mode and then in repeat mode. Each step
// builds on the lists the previous one left.
TEST_F(AssemblyTabTest, ArrowsMoveOneProductAndRepeatModeKeepsItInThePool) {
    openOnWorkshop(2);
    initialise();
    pickPool(1);
    EXPECT_EQ(control("Text8").text(), " Y90L");
    app.click(control("Command6"));
    // In normal mode the product leaves the pool but its slot remains as a free item, so the items
    // after it keep their positions.
    EXPECT_EQ(items("List1")[1], " ");
    EXPECT_EQ(items("List2"), std::vector<std::string>{" Y90L  组装车间"});
    EXPECT_EQ(control("Text8").text(), "");
    // The key as the pool item gives it (a blank before it), the workshop, its unit and the pool
    // slot it came from.
    EXPECT_EQ(hexText(readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzcj.dat")),
              hexText(hexBytes("0100 205939304C" + blanks(35) + "D7E9D7B0B3B5BCE4" + blanks(12) + "1200 0200")));
    // A single move is enough to switch off both commands that move everything.
    EXPECT_FALSE(control("Command8").enabled());
    EXPECT_FALSE(control("Command9").enabled());

    // A free pool item assigns nothing.
    pickPool(1);
    app.click(control("Command6"));
    EXPECT_EQ(items("List2").size(), 1u);

    // Repeat mode: the product stays and goes to a second workshop.
    handles.messages->queue(platform::Answer::Yes);
    app.click(control("Command11"));
    EXPECT_FALSE(control("Command11").enabled());
    // Item 0 is unit 16. The same product is then assigned to it twice, and each click adds a row
    // of its own, because repeat mode does not look for an existing assignment.
    app.select(control("Combo2"), 0);
    pickPool(0);
    app.click(control("Command6"));
    pickPool(0);
    app.click(control("Command6"));
    EXPECT_EQ(items("List1")[0], " YB2160-4");
    EXPECT_EQ(items("List2"),
              (std::vector<std::string>{" Y90L  组装车间", " YB2160-4  加工组装车间", " YB2160-4  加工组装车间"}));
    EXPECT_EQ(assignment(2).unitId, 16);

    // "←" gives Y90L back to the first free pool slot; a product still in the pool is not
    // added twice; a free assignment slot does nothing at all.
    pickAssignment(0);
    app.click(control("Command7"));
    EXPECT_EQ(items("List1")[1], " Y90L");
    // An assignment is shown as a blank and the key, two blanks, and the workshop name. With key
    // and name empty, three blanks remain. The slot keeps its number 1, while its pool slot goes
    // back to 0.
    EXPECT_EQ(items("List2")[0], "   ");
    EXPECT_EQ(assignment(1).slotNo, 1);
    EXPECT_EQ(assignment(1).poolSlot, 0);
    // YB2160-4 never left the pool, so giving it back frees the assignment and leaves the pool as
    // it was.
    pickAssignment(1);
    app.click(control("Command7"));
    EXPECT_EQ(items("List1"), (std::vector<std::string>{" YB2160-4", " Y90L", " ", " M7", " Q1", " "}));
    const auto before = readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzcj.dat");
    pickAssignment(0);
    app.click(control("Command7"));
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzcj.dat"), before);
}

// A product kept in the pool by repeat mode is found there also past a freed slot: giving its
// assignment back adds it no second time.
TEST_F(AssemblyTabTest, AProductGivenBackIsNotAddedTwiceWhenAFreedSlotComesFirst) {
    openOnWorkshop(2);
    initialise();
    handles.messages->queue(platform::Answer::Yes);
    app.click(control("Command11"));
    // Slot 3 is free and M7 sits behind it in slot 4. A search that stopped at the first free slot
    // would miss M7 and put a second copy into slot 3.
    const auto poolBefore = items("List1");
    ASSERT_EQ(poolBefore[2], " ");
    ASSERT_EQ(poolBefore[3], " M7");
    pickPool(3);
    app.click(control("Command6"));
    ASSERT_EQ(items("List2"), std::vector<std::string>{" M7  组装车间"});
    pickAssignment(0);
    app.click(control("Command7"));
    EXPECT_EQ(items("List1"), poolBefore);
    EXPECT_EQ(items("List2"), std::vector<std::string>{"   "});
    // Checks the file as well as the list: the free slot must not have received the product.
    EXPECT_EQ(pool(3).modelKey.trimmed(), "");
}

// Moves everything to one workshop and back. The free pool slots 3 and 6 travel along as numbered
// empty assignments, which keeps M7 and Q1 at 4 and 5 and lets the list show them past the gap.
TEST_F(AssemblyTabTest, AllArrowsKeepHolesNumberedSoLaterAssignmentsStayVisible) {
    openOnWorkshop(0);
    initialise();
    app.click(control("Command8"));
    EXPECT_TRUE(readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzd.dat").empty());
    EXPECT_TRUE(items("List1").empty());
    EXPECT_EQ(items("List2"), (std::vector<std::string>{" YB2160-4  加工组装车间", " Y90L  加工组装车间", "   ",
                                                        " M7  加工组装车间", " Q1  加工组装车间", "   "}));
    // The empty assignment carries its own number but no unit. A zero here would look like a slot
    // without a number, although assignments follow it.
    EXPECT_EQ(assignment(3).slotNo, 3);
    EXPECT_EQ(assignment(3).unitId, 0);
    EXPECT_EQ(assignment(5).poolSlot, 5);
    EXPECT_TRUE(control("Command9").enabled());
    EXPECT_FALSE(control("Command8").enabled());

    app.click(control("Command9"));
    EXPECT_TRUE(readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzcj.dat").empty());
    // The way back keeps the six positions and adds a free slot at the end, so the pool has seven
    // items where it had six before.
    EXPECT_EQ(items("List1"), (std::vector<std::string>{" YB2160-4", " Y90L", " ", " M7", " Q1", " ", " "}));
    EXPECT_TRUE(items("List2").empty());
    EXPECT_TRUE(control("Command8").enabled());
}

// Tries three states of the workshop box that must not count as a choice. The pool item is picked
// anew before each click, so that the workshop is the only thing lacking.
TEST_F(AssemblyTabTest, NothingMovesWithoutAChosenNamedWorkshop) {
    open();
    app.chooseTab(control<platform::TabControl>("SSTab1"), 2);
    initialise();
    pickPool(0);
    app.click(control("Command6"));  // the workshop box was never chosen
    EXPECT_EQ(items("List1")[0], " YB2160-4");
    app.select(control("Combo2"), 1);  // an unnamed workshop
    pickPool(0);
    app.click(control("Command6"));
    // The text equals the name of unit 18, yet typing it selects no item, and a move needs a
    // selected one.
    app.type(control("Combo2"), "组装车间");  // typed, not chosen
    pickPool(0);
    app.click(control("Command6"));
    EXPECT_TRUE(readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzcj.dat").empty());
    EXPECT_EQ(items("List1")[0], " YB2160-4");
}

// With 1000 records in each file there is no free slot in either direction, so each arrow must
// show a message and leave both files unchanged.
TEST_F(AssemblyTabTest, FullTablesWriteNothing) {
    openOnWorkshop(2);
    // A pool of 1000 products, then 1000 assignments.
    {
        // The inner block ends the life of both file objects before the window reads the files
        // again.
        records::RecordFile pool(records::assemblyPoolFile, AssemblyPoolRecord::length);
        records::RecordFile assigned(records::assemblyAssignmentsFile, AssemblyAssignmentRecord::length);
        for (std::int16_t n = 1; n <= 1000; ++n) {
            pool.write(n, AssemblyPoolRecord{n, "P" + std::to_string(n)});
            assigned.write(n, AssemblyAssignmentRecord{n, "A" + std::to_string(n), "组装车间", 18, n});
        }
    }
    // The records were written behind the window's back. Leaving the tab and returning makes it
    // load them, after which the workshop is chosen anew.
    app.chooseTab(control<platform::TabControl>("SSTab1"), 0);
    app.chooseTab(control<platform::TabControl>("SSTab1"), 2);
    app.select(control("Combo2"), 2);
    const auto poolBefore = readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzd.dat");
    const auto assignedBefore = readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzcj.dat");
    pickPool(4);
    app.click(control("Command6"));
    EXPECT_EQ(lastMessage().kind, platform::MessageKind::Notice);
    pickAssignment(7);
    app.click(control("Command7"));
    // Two messages in all, one for each refused move. The pool was filled directly here, so no
    // confirmation box adds to the count.
    EXPECT_EQ(messageCount(), 2u);
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzd.dat"), poolBefore);
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\CPWJ\\zzcj.dat"), assignedBefore);
}

// A slot with number 0 must not pass for a free one while it still holds a product. Each arrow is
// tried on whole records and on records cut short, and must refuse with a warning that names the
// file it would have written to.
TEST_F(AssemblyTabTest, NoMoveWritesOverAProductWhoseSlotNumberWasDamaged) {
    openOnWorkshop(2);
    const struct {
        const char* what;
        std::size_t cutTo;  // bytes of the damaged slots left in their files; 0 keeps them whole
    } cases[] = {{"whole", 0}, {"cut short", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Pool slot 4 and assignment slot 2 hold a product, but their numbers read 0.
        {
            records::RecordFile pool(records::assemblyPoolFile, AssemblyPoolRecord::length);
            records::RecordFile assigned(records::assemblyAssignmentsFile, AssemblyAssignmentRecord::length);
            for (std::int16_t n = 1; n <= 4; ++n)
                pool.write(n, AssemblyPoolRecord{static_cast<std::int16_t>(n < 4 ? n : 0), "P" + std::to_string(n)});
            assigned.write(1, AssemblyAssignmentRecord{1, "A1", "组装车间", 18, 1});
            assigned.write(2, AssemblyAssignmentRecord{0, "A2", "组装车间", 18, 2});
            if (c.cutTo > 0) {
                // Three whole pool records and 6 bytes make 132 bytes, so slot 4 keeps its number
                // and the first 4 bytes of its key, enough to show P4. The assignment file is cut
                // the same way after its first record, and A2 stays readable.
                pool.truncate(3 * AssemblyPoolRecord::length + c.cutTo);
                assigned.truncate(AssemblyAssignmentRecord::length + c.cutTo);
            }
        }
        app.chooseTab(control<platform::TabControl>("SSTab1"), 0);
        app.chooseTab(control<platform::TabControl>("SSTab1"), 2);
        app.select(control("Combo2"), 2);
        const auto poolBefore = readFileBytes(records::assemblyPoolFile);
        const auto assignedBefore = readFileBytes(records::assemblyAssignmentsFile);
        const struct {
            const char* what;
            std::function<void()> move;
            const char* refusal;
        } moves[] = {
            {"→",
             [&] {
                 pickPool(0);
                 app.click(control("Command6"));
             },
             " 文件已损坏，没有写入：MOLVA\\XTWJ\\CPWJ\\zzcj.dat ！"},
            {"←",
             [&] {
                 pickAssignment(0);
                 app.click(control("Command7"));
             },
             " 文件已损坏，没有写入：MOLVA\\XTWJ\\CPWJ\\zzd.dat ！"},
        };
        for (const auto& m : moves) {
            SCOPED_TRACE(m.what);
            // Messages add up over both cases and both moves, so the check counts from here and
            // not from zero.
            const std::size_t shown = messageCount();
            m.move();
            ASSERT_EQ(messageCount(), shown + 1);
            EXPECT_EQ(lastMessage().kind, platform::MessageKind::Warning);
            EXPECT_EQ(lastMessage().text, m.refusal);
            EXPECT_EQ(readFileBytes(records::assemblyPoolFile), poolBefore);
            EXPECT_EQ(readFileBytes(records::assemblyAssignmentsFile), assignedBefore);
        }
    }
}

// Calls the assignment function directly, without a window or a pool file, to check how the text
// fields are stored.
TEST(AssemblyAssignment, AKeyIsStoredAsGivenAndCutInWholeCharacters) {
    TempDataFolder data;
    data.makeFolder("MOLVA\\XTWJ\\CPWJ");
    // A blank and twenty Chinese characters: 41 bytes, so the cut at 40 would split the last one.
    std::string key = " ";
    for (int i = 0; i < 20; ++i) key += "号";
    ASSERT_EQ(settings::assembly::assignProduct(3, key + "  ", " 组装车间 ", 18, false),
              settings::assembly::MoveResult::Moved);
    const auto stored = records::RecordFile(records::assemblyAssignmentsFile, AssemblyAssignmentRecord::length)
                            .read<AssemblyAssignmentRecord>(1);
    // In the file each of these characters takes two bytes, so the blank and 19 of them fill 39
    // bytes and one blank pads the field to 40. In the test's own text a character takes three
    // bytes, which is why 3 is subtracted to drop the last one.
    EXPECT_EQ(stored.modelKey.value(), key.substr(0, key.size() - 3) + " ");
    // The leading blank of the key is kept, while the workshop name is compared without its outer
    // blanks.
    EXPECT_EQ(stored.workshopName.trimmed(), "组装车间");
    EXPECT_EQ(stored.poolSlot, 3);
}

}  // namespace
