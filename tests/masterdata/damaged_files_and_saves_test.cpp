// Master data on a failing disk and over damaged files: the catalogue save replaces the file only
// when complete, a failed flush of a part edit is reported, no addition lands on a slot that still
// holds data, typed text GBK cannot hold is refused, and a list editor that cannot open gives the
// catalogue back.
#include <gtest/gtest.h>

#include <filesystem>

#include "masterdata/dp1.h"
#include "masterdata/dp2.h"
#include "masterdata/ljm.h"
#include "masterdata/master_data_fixture.h"
#include "records/attribute_caption_record.h"
#include "records/part_record.h"
#include "records/product_record.h"
#include "support/failing_io.h"

using namespace records;
using masterdata::DP1;
using masterdata::DP2;
using testsupport::readFileBytes;

namespace {

class MasterDataSavesTest : public mdtest::MasterDataTest {
protected:
    void enter(DP1& window, const std::vector<std::string>& texts) { enterProduct(window, texts); }
    // The catalogue saved with one product added, under `io`.
    void saveWithAnAddition() {
        DP1& window = openCatalogue();
        enter(window, {"电器", "风机", "Y", "90"});
        app.click(*window.Command3);
        // Closing ends the run, so that the next call opens the catalogue from the file as it is
        // then.
        app.closeWindow(window);
    }
    void writeThreeProducts() {
        writeProducts(
            {{"机械", "电机", "YB2", "160-4"}, {"机械", "水泵", "IS", "80-65"}, {"电子", "控制柜", "KZ", "300A"}});
    }
};

// First a normal save gives the expected result, then a counting run finds how many calls of a
// kind one save makes, and then the save is repeated with each of those calls failing in turn.
TEST_F(MasterDataSavesTest, AFailureAtEveryWriteFlushAndRenameOfTheCatalogueSaveLeavesItWholeAndIsReported) {
    writeThreeProducts();
    const auto before = readFileBytes(productCatalogueFile);
    saveWithAnAddition();
    const auto after = readFileBytes(productCatalogueFile);
    // If the save changed nothing, the comparison with either state further down could not tell
    // them apart.
    ASSERT_NE(before, after);
    for (auto kind : {testsupport::IoCall::Write, testsupport::IoCall::Flush, testsupport::IoCall::Rename}) {
        testsupport::writeFileBytes(productCatalogueFile, before);
        int calls = 0;
        {
            // Position 0 matches no call, so this run fails nothing and only counts.
            testsupport::FailingCall counting(kind, 0);
            saveWithAnAddition();
            calls = counting.calls();
        }
        // With no calls the loop below would not run and the kind would pass untested.
        ASSERT_GT(calls, 0);
        for (int at = 1; at <= calls; ++at) {
            SCOPED_TRACE(std::string(testsupport::ioCallName(kind)) + " " + std::to_string(at));
            // Each round starts from the old catalogue, because the round before may have left the
            // new one.
            testsupport::writeFileBytes(productCatalogueFile, before);
            // Messages pile up over the whole test; only those from this position on belong to the
            // round.
            const std::size_t shownBefore = messages().size();
            {
                testsupport::FailingCall failing(kind, at);
                saveWithAnAddition();
            }
            const auto now = readFileBytes(productCatalogueFile);
            // Either complete state is accepted, since a call may fail before or after the new
            // file takes the old one's place. A mixture of the two is not.
            EXPECT_TRUE(now == before || now == after);
            // The failure is reported, naming the file.
            bool reported = false;
            // Looks through all new messages, as closing the window may add others after the
            // report.
            for (std::size_t i = shownBefore; i < messages().size(); ++i)
                reported = reported || messages()[i].find(productCatalogueFile) != std::string::npos;
            EXPECT_TRUE(reported);
        }
    }
}

TEST_F(MasterDataSavesTest, AFailedFlushOfAPartEditIsReported) {
    writeProducts({{"机械", "电机", "YB2", "160-4"}});
    DP2& window = openPartList(0);
    typePart(window, "轴", "2");
    {
        testsupport::FailingCall failing(testsupport::IoCall::Flush, 1);
        app.click(*window.Command2);
        // Makes sure that the save did flush; without a flush nothing would have failed and the
        // report would mean nothing.
        EXPECT_TRUE(failing.failed());
    }
    ASSERT_FALSE(messages().empty());
    EXPECT_NE(messages().back().find(partFilePath("YB2160-4")), std::string::npos) << messages().back();
}

TEST_F(MasterDataSavesTest, NoProductOrPartIsAddedOverARecordThatStillHoldsData) {
    // A damaged number ends each list early; the record after the end still holds data.
    writeThreeProducts();
    {
        RecordFile file(productCatalogueFile, ProductRecord::length);
        auto second = file.read<ProductRecord>(2);
        // Only the number is damaged. Reading stops at record 2, yet its texts and all of product
        // 3 are still there.
        second.productNo = 0;
        file.write(2, second);
    }
    const auto catalogue = readFileBytes(productCatalogueFile);
    DP1& catalogueWindow = openCatalogue();
    enter(catalogueWindow, {"电器", "风机", "Y", "90"});
    // The list seems to end after product 1, so the addition would land on record 2; it is refused
    // because that record is not empty.
    EXPECT_EQ(testsupport::lastShown(messages()),
              " 文件已损坏，没有写入：" + std::string(productCatalogueFile) + " ！");
    app.click(*catalogueWindow.Command3);
    // The save re-signs product 1; the damaged record and the one after it stay as they were.
    const auto saved = readFileBytes(productCatalogueFile);
    ASSERT_EQ(saved.size(), catalogue.size());
    // Compares from the second record on, leaving out product 1, whose signature changes with the
    // save.
    EXPECT_TRUE(
        std::equal(saved.begin() + ProductRecord::length, saved.end(), catalogue.begin() + ProductRecord::length));
    app.closeWindow(catalogueWindow);

    const std::string parts = partFilePath("YB2160-4");
    for (int n = 1; n <= 3; ++n) {
        PartRecord part;
        // The same damage for parts: part 2 gets number 0 but keeps its name, and a whole part 3
        // follows.
        part.partNo = static_cast<std::int16_t>(n == 2 ? 0 : n);
        part.name = n == 2 ? "坏号" : "轴" + std::to_string(n);
        RecordFile(parts, PartRecord::length).write(n, part);
    }
    const auto partBytes = readFileBytes(parts);
    DP2& partWindow = openPartList(0);
    typePart(partWindow, "新件", "1");
    app.click(*partWindow.Command2);
    EXPECT_EQ(testsupport::lastShown(messages()), " 文件已损坏，没有写入：" + parts + " ！");
    // Nothing at all may change here, as the refused part was the only thing to write.
    EXPECT_EQ(readFileBytes(parts), partBytes);
}

TEST_F(MasterDataSavesTest, TypedTextThatGbkCannotHoldAndUnusableNamesAreRefusedWithTheRightNotice) {
    writeProducts({{"机械", "电机", "YB2", "160-4"}});
    const auto catalogue = readFileBytes(productCatalogueFile);
    DP1& catalogueWindow = openCatalogue();
    enter(catalogueWindow, {"电器", "风机😀", "Y", "90"});
    EXPECT_EQ(testsupport::lastShown(messages()), "    字符“😀”不能存入文件，没有写入 ！");
    // Dots that only meet across two boxes: no box holds a listed character.
    enter(catalogueWindow, {"电器", "风机", "A.", ".B"});
    // The two boxes joined give A..B, which contains the two dots that neither box has alone.
    EXPECT_EQ(testsupport::lastShown(messages()), "    类别、型号规格和其它不能用作文件名 ！");
    app.click(*catalogueWindow.Command3);
    // Only the size is compared, because the save may sign product 1 anew. A refused product that
    // slipped in would add a record.
    EXPECT_EQ(readFileBytes(productCatalogueFile).size(), catalogue.size());
    app.closeWindow(catalogueWindow);

    DP2& window = openPartList(0);
    const struct {
        const char* name;
        // Each name is refused for a different reason, so the order of the tests shows in the
        // notice: the GBK test, dots alone, a control character, a listed character.
        const char* notice;
    } cases[] = {{"轴😀", "    字符“😀”不能存入文件，没有写入 ！"},
                 {".", "    零件名称不能只是点 ！"},
                 {"轴\t套", "    零件名称不能用作文件名 ！"},  // no listed character in it
                 {"轴/套", "    零件名称中不能有 \\ / : * ? \" < > | 或 .. ！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typePart(window, c.name, "1");
        app.click(*window.Command2);
        EXPECT_EQ(testsupport::lastShown(messages()), c.notice);
        // Holds for a part file that is missing as well as for an empty one: no record was
        // written.
        EXPECT_TRUE(readFileBytes(partFilePath("YB2160-4")).empty());
    }
}

TEST_F(MasterDataSavesTest, TheCatalogueIsGivenBackWhenTheListEditorCannotOpen) {
    // A folder in the place of the captions file makes reading it fail, which stops the editor
    // from opening.
    std::filesystem::create_directories(data.root() / "MOLVA/XTWJ/ncnw/m.DAT");  // captions unreadable
    DP1& window = openCatalogue();
    app.click(*window.Label11);
    EXPECT_FALSE(app.window<masterdata::LJM>().visible());
    // The catalogue must take input again, or the user would be left with a window that cannot be
    // used or closed.
    EXPECT_TRUE(window.enabled());
    EXPECT_TRUE(app.closeWindow(window));
}

}  // namespace

namespace {

TEST_F(MasterDataSavesTest, APartFileThatCannotBeReadIsSaidOnceAndThePartListStaysUsable) {
    writeProducts({{"机械", "电机", "YB2", "160-4"}});
    // A folder with the name of the part file can be found but not read as a file.
    std::filesystem::create_directories(data.root() / "MOLVA/XTWJ/ljk/YB2160-4.dat");
    DP2& window = openPartList(0);
    // Exactly one message: the file is met while the list is shown, and the failure must not be
    // repeated for each attempt to read it.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find(partFilePath("YB2160-4")), std::string::npos) << messages()[0];
    EXPECT_TRUE(window.visible());
    EXPECT_TRUE(app.closeWindow(window));
}

}  // namespace
