// The part list's borrowing, moves and deletes byte for byte: the three borrow fields, the two
// records a move exchanges in one write, a failing move, and the deleted slot.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "masterdata/dp2.h"
#include "masterdata/master_data_fixture.h"
#include "records/file_io.h"
#include "records/part_record.h"
#include "records/product_record.h"

using namespace records;
using masterdata::DP2;
using platform::CellAction;
using testsupport::hexText;

namespace {

// Counts the writes of the file layer and, while `failing`, makes them fail.
class WriteWatch : public FileIo {
public:
    // Installs itself as the file layer and keeps the layer that was in place, which the
    // destructor puts back; overlapping watches must therefore end in reverse order.
    WriteWatch() : before_(setFileIo(this)) {}
    ~WriteWatch() override { setFileIo(before_); }
    ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) override {
        // Counted before the failure test, so a write that is made to fail still counts as one.
        ++writes;
        if (failing) {
            // A caller of pwrite learns the reason for -1 from errno, so both have to be given.
            errno = EIO;
            return -1;
        }
        return FileIo::pwrite(fd, data, size, offset);
    }
    int writes = 0;
    bool failing = false;

private:
    // Only kept to be put back, never called or deleted here.
    FileIo* before_;
};

// Series and model of the third product joined. The same text names its part file and is stored in
// a part that borrows from it.
const char* const kKey = "YB2160-4";
const std::string kParts = partFilePath(kKey);
const char* const kMoveWarning =
    "    移动它的位置，将造成借用客户不能再使用它！需要重新建立借用关系。你确实要移动它吗？ ";

class BorrowAndMovesTest : public mdtest::MasterDataTest {
protected:
    BorrowAndMovesTest() {
        // The lists count from 0 and keep the deleted product's place: index 0 is IS80-65, 1 the
        // deleted slot, 2 YB2160-4 and 5 Y112.
        writeProducts({{"机械", "水泵", "IS", "80-65"},
                       {"-", "", "", ""},
                       {"机械", "电机", "YB2", "160-4"},
                       {"机械", "风机", "Y", "90"},
                       {"机械", "阀门", "Z", "41"},
                       {"机械", "电机", "Y", "112"}});
    }
    // Parts 1..count of a product, each with every figure set, so that a move shows them all.
    void writeFullParts(const std::string& key, int count) {
        writeNumbered<PartRecord>(partFilePath(key), count, [&](int n) {
            PartRecord part;
            part.partNo = static_cast<std::int16_t>(n);
            // Five Chinese characters take 10 bytes in GBK, two more than the borrowed name's
            // field, so part 5 shows the cut.
            part.name = n == 5 ? "端盖轴承座" : "件" + std::to_string(n);
            part.qtyPerProduct = n;
            part.material = "M" + std::to_string(n);
            part.attribute1 = static_cast<float>(n) / 2;
            // Odd parts carry the mark and even ones do not, so parts 4 and 5 differ in it when
            // they are exchanged.
            part.blankPartFlag = n % 2 ? blankPartMark : "";
            part.plannedQty = 10 * n;
            part.stock = 20 * n;
            part.arrivalDate = "2026030" + std::to_string(n % 10);
            // Part 5 alone borrows, which gives the move and the delete a borrowing to carry along
            // or to drop.
            part.lendingProduct = n == 5 ? "IS80-65" : "";
            part.lendingPartNo = static_cast<std::int16_t>(n == 5 ? 1 : 0);
            part.routeFile = routeFileName(key, part.name.value());
            part.scrapQty = 1.25f * static_cast<float>(n);
            part.defectiveQty = 0.5f;
            part.spare308 = n;
            part.spare312 = "z";
            part.signature = "2026-1-" + std::to_string(n) + "/someone";
            return part;
        });
    }
    // "借用它件", a lending product, then (row > 0) a lent part.
    void chooseLentPart(DP2& window, int productIndex, int row) {
        app.click(*window.Label13);
        app.select(*window.List2, productIndex);
        if (row > 0) app.cell(*window.bg2, row, 1, CellAction::Click);
    }
    Bytes recordBytes(const std::string& path, int n) { return RecordFile(path, PartRecord::length).readBytes(n); }
};

TEST_F(BorrowAndMovesTest, ABorrowingStoresTheLentPartWithItsNameCutToEightBytes) {
    writeFullParts(kKey, 6);
    DP2& window = openPartList(0);
    typePart(window, "轴", "2");
    chooseLentPart(window, 2, 5);
    EXPECT_EQ(window.bg2->cell(5, 1), "端盖轴承座");
    EXPECT_EQ(window.bg2->cell(5, 3), "IS80-65");
    app.click(*window.Command2);
    // IS80-65 had no parts before, so the saved part is record 1.
    const Bytes bytes = recordBytes(partFilePath("IS80-65"), 1);
    // Bytes 78 to 85 hold the borrowed name: the first 8 of its 10 GBK bytes, which are four whole
    // characters.
    EXPECT_EQ(hexText(Bytes(bytes.begin() + 78, bytes.begin() + 86)), hexText(toGbk("端盖轴承")));
    // The lending product fills 80 bytes: its 8 characters, then 72 blanks.
    EXPECT_EQ(std::string(bytes.begin() + 138, bytes.begin() + 218), "YB2160-4" + std::string(72, ' '));
    // The lent part's number is a 16-bit integer with the low byte first, so 5 is stored as 05 00.
    EXPECT_EQ(hexText(Bytes(bytes.begin() + 218, bytes.begin() + 220)), "05 00");
    const auto part = decodeRecord<PartRecord>(bytes);
    EXPECT_EQ(part.name.trimmed(), "轴");
    // The route file is named after the borrowing product and the part's own name, not after the
    // lent part.
    EXPECT_EQ(part.routeFile.trimmed(), "IS80-65轴.JG");
    EXPECT_EQ(window.bg1->cell(1, 10), "YB2160-4");
    EXPECT_TRUE(messages().empty());
}

TEST_F(BorrowAndMovesTest, ABorrowingWithoutAPickedLentPartIsNoBorrowing) {
    writeFullParts(kKey, 6);
    writeFullParts("Y112", 6);
    struct Case {
        const char* what;
        int firstProduct, firstRow, secondProduct, secondRow;
    };
    // A first row of 0 picks nothing and a second product of -1 means no second choice. Row 9 lies
    // past the six parts written, and index 1 is the deleted product.
    const Case cases[] = {
        {"a lending product alone", 2, 0, -1, 0},
        {"a row of another lending product", 2, 4, 5, 0},
        {"a deleted lending product", 1, 0, -1, 0},
        {"an empty row", 2, 9, -1, 0},
    };
    DP2& window = openPartList(0);
    int n = 0;
    for (const Case& c : cases) {
        app.click(*window.Command3);
        // The counter gives both the part's name and the number of the record the save appends.
        typePart(window, "件" + std::to_string(++n), "1");
        chooseLentPart(window, c.firstProduct, c.firstRow);
        if (c.secondProduct >= 0) {
            app.select(*window.List2, c.secondProduct);
            if (c.secondRow > 0) app.cell(*window.bg2, c.secondRow, 1, CellAction::Click);
        }
        app.click(*window.Command2);
        const auto part = readRecord<PartRecord>(partFilePath("IS80-65"), n);
        // The part itself must have been stored; otherwise the empty borrowing fields below would
        // prove nothing.
        EXPECT_EQ(part.name.trimmed(), "件" + std::to_string(n)) << c.what;
        EXPECT_EQ(part.lendingProduct.trimmed(), "") << c.what;
        EXPECT_EQ(part.lendingPartNo, 0) << c.what;
        EXPECT_EQ(part.borrowedPartName.trimmed(), "") << c.what;
    }
    // The row picked in the second lending product counts: its own name is stored.
    app.click(*window.Command3);
    typePart(window, "件末", "1");
    chooseLentPart(window, 2, 4);
    app.select(*window.List2, 5);
    app.cell(*window.bg2, 5, 1, CellAction::Click);
    app.click(*window.Command2);
    // Four cases were saved before, so this part is record 5.
    const auto part = readRecord<PartRecord>(partFilePath("IS80-65"), n + 1);
    EXPECT_EQ(part.lendingProduct.trimmed(), "Y112");
    EXPECT_EQ(part.lendingPartNo, 5);
    EXPECT_EQ(part.borrowedPartName.trimmed(), "端盖轴承");
}

TEST_F(BorrowAndMovesTest, AMoveExchangesTwoWholeRecordsInOneWriteAndTouchesNoOther) {
    writeFullParts(kKey, 9);
    const Bytes before = testsupport::readFileBytes(kParts);
    DP2& window = openPartList(2);
    app.cell(*window.bg1, 5, 1, CellAction::Click);
    // The answer has to wait in the queue before the click, because the click itself brings up the
    // question.
    handles.messages->queue(platform::Answer::Yes);
    // Leaving the name box adds the name to its list: a write of its own, done before watching.
    app.focus(*window.Command4);
    WriteWatch watch;
    app.click(*window.Command4);
    // A single write for both records leaves no moment between two writes at which one part is
    // stored twice and the other is lost.
    EXPECT_EQ(watch.writes, 1);
    const Bytes after = testsupport::readFileBytes(kParts);
    ASSERT_EQ(after.size(), before.size());
    // Records are 344 bytes long and counted from 1, so record 4 is bytes 1032 to 1375.
    const auto record = [](const Bytes& file, int n) {
        return Bytes(file.begin() + (n - 1) * 344, file.begin() + n * 344);
    };
    for (int n = 1; n <= 9; ++n) {
        if (n == 4 || n == 5) continue;
        EXPECT_EQ(record(after, n), record(before, n)) << n;
    }
    // Each keeps its number and takes every other byte of the other.
    Bytes expected4 = record(before, 5), expected5 = record(before, 4);
    // The part number comes first with its low byte leading, and the high byte is 0 in both
    // records, so changing one byte renumbers the copy.
    expected4[0] = 4;
    expected5[0] = 5;
    EXPECT_EQ(hexText(record(after, 4)), hexText(expected4));
    EXPECT_EQ(hexText(record(after, 5)), hexText(expected5));
    EXPECT_EQ(window.bg1->cell(4, 1), "端盖轴承座");
    EXPECT_EQ(window.bg1->cell(4, 10), "IS80-65");
    // After a move no row stays selected, unlike after a delete.
    EXPECT_EQ(window.selectedPartRow(), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{kMoveWarning});
}

TEST_F(BorrowAndMovesTest, AFailingMoveLeavesBothPartsAndIsReported) {
    writeFullParts(kKey, 3);
    const Bytes before = testsupport::readFileBytes(kParts);
    DP2& window = openPartList(2);
    app.cell(*window.bg1, 2, 1, CellAction::Click);
    handles.messages->queue(platform::Answer::Yes);
    app.focus(*window.Command6);
    {
        // The watch ends with this block, so the normal file layer is back before the results are
        // checked.
        WriteWatch watch;
        watch.failing = true;
        app.click(*window.Command6);
    }
    EXPECT_EQ(testsupport::readFileBytes(kParts), before);
    const auto shown = messages();
    // Fatal on a mismatch, since both messages are indexed next.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], kMoveWarning);
    EXPECT_NE(shown[1].find("MOLVA\\XTWJ\\ljk\\YB2160-4.dat"), std::string::npos) << shown[1];
    EXPECT_TRUE(window.visible());
}

TEST_F(BorrowAndMovesTest, ADeletedSlotKeepsScrapDefectiveAndSpareAndDropsMarksAndBorrowing) {
    writeFullParts(kKey, 6);
    DP2& window = openPartList(2);
    app.cell(*window.bg1, 5, 1, CellAction::Click);
    EXPECT_EQ(window.Check2->value(), 1);
    // Sets a further mark on the part, so that the delete has more than the blank part mark to
    // drop.
    app.click(*window.Check1);
    // A lent part chosen before the delete is not stored in the deleted slot.
    app.key(*window.Text3, 13);
    chooseLentPart(window, 0, 1);
    handles.messages->queue(platform::Answer::Yes);
    app.click(*window.Command5);
    // Fields not set here are expected at their defaults. That includes spare308, which was
    // written as 5, while spare312 keeps its text.
    PartRecord expected;
    expected.partNo = 5;
    expected.name = "-";
    expected.spare26 = "";
    expected.arrivalDate = "";
    // Part 5 was written with 1.25 times its number, 6.25, and the delete keeps it.
    expected.scrapQty = 6.25f;
    expected.defectiveQty = 0.5f;
    expected.spare312 = "z";
    // The delete signs the slot anew, replacing the signature written with the part.
    expected.signature = "2026-3-5 9:05:33/管理员";
    EXPECT_EQ(hexText(recordBytes(kParts, 5)), hexText(encodeRecord(expected)));
    EXPECT_EQ(window.bg1->cell(5, 1), "-");
    EXPECT_EQ(window.bg1->cell(5, 8), "");
    EXPECT_EQ(window.selectedPartRow(), 5);
    EXPECT_EQ(window.Check2->value(), 0);
    EXPECT_EQ(window.borrowing.lendingPartPick, 0);
}

}  // namespace
