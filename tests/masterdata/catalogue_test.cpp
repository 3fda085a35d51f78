// The catalogue window DP1: what a save writes byte for byte, the automatic save, texts cut to
// their fields, the bounds of the catalogue and a failing hand-over.
#include <gtest/gtest.h>

#include <filesystem>

#include "masterdata/dp1.h"
#include "masterdata/master_data_fixture.h"
#include "records/product_record.h"
#include "records/selected_product_record.h"

using namespace records;
using masterdata::DP1;
using testsupport::readFileBytes;

namespace {

// Product n of a long catalogue: model n.
ProductRecord numberedProduct(int n) {
    ProductRecord product;
    // The record stores its number in 16 bits, hence the cast; the largest number used here, 5100,
    // fits.
    product.productNo = static_cast<std::int16_t>(n);
    product.category = "机械";
    product.name = "电机";
    product.model = std::to_string(n);
    return product;
}

class CatalogueTest : public mdtest::MasterDataTest {
protected:
    DP1& open() { return openCatalogue(); }
    void enter(DP1& window, const std::vector<std::string>& texts) { enterProduct(window, texts); }
    void pick(DP1& window, int row) { app.cell(*window.bg1, row, 1, platform::CellAction::Click); }
};

// Takes one catalogue through a move, a delete and an addition before a single save, then checks
// what each of the four records became.
TEST_F(CatalogueTest, SaveRewritesEveryFieldAndKeepsStockAndWipWithTheirProduct) {
    writeProducts({{"机械", "电机", "YB2", "160-4", "D2", "B5"},
                   {"机械", "水泵", "IS", "80-65"},
                   {"电子", "控制柜", "KZ", "300A"}});
    {
        // The block closes this file before the window opens and reads the same catalogue.
        RecordFile file(productCatalogueFile, ProductRecord::length);
        for (int n = 1; n <= 3; ++n) {
            auto product = file.read<ProductRecord>(n);
            // Stock and wip get values that differ from product to product, 10 and 11 for the
            // first and 20 and 21 for the second, so the checks can tell whose figures ended up
            // where.
            product.stock = 10 * n;
            product.wip = 10 * n + 1;
            // Leftovers in the spare fields and the full name show that the save rewrites them and
            // does not copy them through.
            product.spare64 = "junk";
            product.spare92 = 99;
            product.fullName = "old";
            file.write(n, product);
        }
    }
    DP1& window = open();
    pick(window, 1);
    app.click(*window.Command6);  // products 1 and 2 change places
    pick(window, 3);
    app.click(*window.Command5);  // product 3 deleted
    enter(window, {"电器", "风机", "Y", "90"});
    app.click(*window.Command3);
    EXPECT_TRUE(messages().empty());

    // Product 1 as it must look in second place: the number follows the place, while stock 10 and
    // wip 11 follow the product. The spare fields are left at their defaults because the save
    // clears the junk.
    ProductRecord expected;
    expected.productNo = 2;
    expected.category = "机械";
    expected.name = "电机";
    expected.series = "YB2";
    expected.model = "160-4";
    expected.option1 = "D2";
    expected.option2 = "B5";
    expected.stock = 10;
    expected.wip = 11;
    // The full name is category, name, series, model and the two options joined without
    // separators.
    expected.fullName = "机械电机YB2160-4D2B5";
    expected.signature = "2026-3-5 9:05:33/管理员";
    RecordFile file(productCatalogueFile, ProductRecord::length);
    // Comparing the encoded bytes also covers the padding and the spare fields, which a comparison
    // of chosen fields would pass over.
    EXPECT_EQ(testsupport::hexText(file.readBytes(2)), testsupport::hexText(encodeRecord(expected)));
    const auto first = file.read<ProductRecord>(1);
    EXPECT_EQ(first.name.trimmed(), "水泵");
    EXPECT_EQ(first.stock, 20);
    EXPECT_EQ(first.wip, 21);
    const auto deleted = file.read<ProductRecord>(3);
    EXPECT_EQ(deleted.category.trimmed(), "-");
    EXPECT_EQ(deleted.fullName.trimmed(), "-");
    // Product 3 had stock 30 and wip 31; a deleted product gives up both.
    EXPECT_EQ(deleted.stock, 0);
    EXPECT_EQ(deleted.wip, 0);
    const auto added = file.read<ProductRecord>(4);
    EXPECT_EQ(added.productNo, 4);
    EXPECT_EQ(added.fullName.trimmed(), "电器风机Y90");
    // A new product begins with no stock, whatever the other records hold.
    EXPECT_EQ(added.stock, 0);
    EXPECT_EQ(file.recordCount(), 4);
}

TEST_F(CatalogueTest, TheHundredthAdditionSavesButTheHandOverWaitsForTheSaveButton) {
    DP1& window = open();
    for (int n = 1; n <= 99; ++n) enter(window, {"机械", "电机", "Y", std::to_string(n)});
    // Ninety-nine additions live only in the window's table; the file is still empty.
    EXPECT_EQ(fileSize(productCatalogueFile), 0u);
    enter(window, {"机械", "电机", "Y", "100"});
    EXPECT_EQ(fileSize(productCatalogueFile), 100u * ProductRecord::length);
    // The automatic save starts the count again, so the next one is a hundred additions away.
    EXPECT_EQ(window.additionsSinceSave(), 0);
    EXPECT_EQ(window.productCount(), 100);
    // The redisplay after the addition shows no "0" row.
    EXPECT_EQ(window.bg1->cell(101, 0), "");
    // A double click hands the product over to the part list. It is refused here although all 100
    // products are already in the file, because only the save button opens the way.
    app.cell(*window.bg1, 5, 1, platform::CellAction::DblClick);
    EXPECT_EQ(messages(), std::vector<std::string>{"没有保存数据不能转移 ！"});
    EXPECT_TRUE(window.visible());
    app.click(*window.Command3);
    app.cell(*window.bg1, 5, 1, platform::CellAction::DblClick);
    EXPECT_FALSE(window.visible());
    // The part list read the hand-over and deleted it.
    EXPECT_FALSE(fileExists(selectedProductFile));
}

TEST_F(CatalogueTest, TextsAreCutToTheirFieldsBeforeTheDuplicateTest) {
    DP1& window = open();
    enter(window, {"机械电器设备类", "三相异步电动机组", "YB2", "160-4"});
    // In GBK the seven characters of the category are cut to five, 10 bytes, and the eight of the
    // name to six, 12 bytes.
    EXPECT_EQ(window.bg1->cell(1, 1), "机械电器设");
    EXPECT_EQ(window.bg1->cell(1, 2), "三相异步电动");
    // The same texts as they will be stored are the same product.
    enter(window, {"机械电器设", "三相异步电动", "YB2", "160-4"});
    EXPECT_EQ(messages(), std::vector<std::string>{"数据库中已有同样的信息 ！"});
    EXPECT_EQ(window.productCount(), 1);
}

TEST_F(CatalogueTest, AFullCatalogueRefusesAdditions) {
    // Fills the catalogue to the limit for additions, which the message below gives as 4998.
    writeNumbered<ProductRecord>(productCatalogueFile, DP1::maxProducts, numberedProduct);
    DP1& window = open();
    EXPECT_EQ(window.productCount(), DP1::maxProducts);
    enter(window, {"机械", "电机", "Y", "new"});
    EXPECT_EQ(messages(), std::vector<std::string>{"    产品已有 4998 种，不能再增加！"});
    EXPECT_EQ(window.productCount(), DP1::maxProducts);
    // The "0" row of a full catalogue takes no product either.
    pick(window, DP1::maxProducts + 1);
    // Row 4999 follows the last product; clicking it leaves nothing selected.
    EXPECT_EQ(window.selectedRow(), 0);
}

TEST_F(CatalogueTest, ACatalogueLongerThanTheGridLoadsWhatFitsAndKeepsTheRest) {
    writeNumbered<ProductRecord>(productCatalogueFile, 5100, numberedProduct);
    const auto before = readFileBytes(productCatalogueFile);
    DP1& window = open();
    // Loading goes one product further than additions may, 4999 against 4998; the other 101
    // records stay in the file only.
    EXPECT_EQ(window.productCount(), 4999);
    EXPECT_EQ(window.bg1->cell(4999, 4), "4999");
    pick(window, 1);
    app.type(*window.Combo2, "电动机");
    app.click(*window.Command1);
    app.click(*window.Command3);
    const auto after = readFileBytes(productCatalogueFile);
    // Must hold before the comparison, which walks both files with the length of the first.
    ASSERT_EQ(after.size(), before.size());
    // Records past the grid are byte for byte what they were.
    EXPECT_TRUE(std::equal(after.begin() + 4999 * ProductRecord::length, after.end(),
                           before.begin() + 4999 * ProductRecord::length));
    EXPECT_EQ(readRecord<ProductRecord>(productCatalogueFile, 1).name.trimmed(), "电动机");
}

TEST_F(CatalogueTest, AFailingHandOverLeavesTheWindowOpen) {
    writeProducts({{"机械", "电机", "YB2", "160-4"}});
    // A folder where the hand-over file belongs makes writing that file fail.
    data.makeFolder("MOLVA\\XTWJ\\CPWJ\\LSCD1.DAT");
    DP1& window = open();
    app.cell(*window.bg1, 1, 1, platform::CellAction::DblClick);
    EXPECT_TRUE(window.visible());
    EXPECT_TRUE(messages().empty());
}

TEST_F(CatalogueTest, AFailingSaveAtClosingKeepsTheWindowAndItsTable) {
    DP1& window = open();
    enter(window, {"机械", "电机", "YB2", "160-4"});
    // The catalogue cannot be written: a folder stands in its place.
    std::filesystem::remove(testsupport::literalPath(productCatalogueFile));
    data.makeFolder(productCatalogueFile);
    // Answers the question whether to save with yes, so that closing tries to write.
    handles.messages->queue(platform::Answer::Yes);
    app.closeWindow(window);
    // The question comes first, then the report of the failed save.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0], "是否保存输入的数据 ?");
    EXPECT_NE(messages()[1].find("CPWJ1.dat"), std::string::npos);
    EXPECT_TRUE(window.visible());
    EXPECT_EQ(window.productCount(), 1);
    // Asked again at the next close.
    app.closeWindow(window);
    EXPECT_EQ(messages().size(), 3u);
    EXPECT_FALSE(window.visible());
}

TEST_F(CatalogueTest, EnterPutsTheCaretAfterTheTextOfTheNextBox) {
    DP1& window = open();
    app.type(*window.Text2, " 160-4 ");
    app.type(*window.Combo3, "YB2");
    app.key(*window.Combo3, 13);
    EXPECT_EQ(window.focus(), window.Text2);
    // The caret stands after the five characters of 160-4, not after the seven typed, so the
    // blanks around the text do not count.
    EXPECT_EQ(window.Text2->selStart(), 5);
}

}  // namespace
