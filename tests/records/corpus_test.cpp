// The record layer over the damaged and legacy files of tests/data: cut records read as if zero
// bytes followed, numbers at their limits and bytes that are not GBK read without failing, and a
// record written back unchanged keeps the bytes it was read from.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "records/part_record.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "records/shell_records.h"
#include "support/test_support.h"

using namespace records;
using testsupport::corpusBytes;

namespace {

class CorpusTest : public testsupport::DataFolderTest {
protected:
    // The corpus file placed at `definedPath`; every record of it, in the record list's scan.
    template <class R>
    std::vector<R> readAll(const char* corpusName, const std::string& definedPath) {
        data.makeFolder("MOLVA\\XTWJ\\ljk");
        testsupport::writeFileBytes(definedPath, corpusBytes(corpusName));
        std::vector<R> records;
        RecordFile file(definedPath, R::length);
        readRecordList<R>(file, 1000, ListForm::Plain, [&](std::int64_t, const R& record, bool terminator) {
            if (!terminator) records.push_back(record);
        });
        return records;
    }
    // The whole records of a corpus file, each as stored.
    static std::vector<Bytes> storedRecords(const char* corpusName, std::size_t length) {
        const auto bytes = corpusBytes(corpusName);
        std::vector<Bytes> records;
        for (std::size_t at = 0; at + length <= bytes.size(); at += length)
            records.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        return records;
    }
};

constexpr const char* replacement = "\xEF\xBF\xBD";  // U+FFFD

TEST_F(CorpusTest, ACutCatalogueListsTheBrokenRecordAsFarAsItGoes) {
    const auto products = readAll<ProductRecord>("catalogue_cut.dat", "MOLVA\\XTWJ\\ljk\\CPWJ1.dat");
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[1].model.trimmed(), "80-65");
    // The first 100 bytes of product 3 hold its number and name parts; what follows reads as zero.
    EXPECT_EQ(products[2].productNo, 3);
    EXPECT_EQ(products[2].name.trimmed(), "控制柜");
    EXPECT_EQ(products[2].model.trimmed(), "300A");
    EXPECT_EQ(products[2].stock, 0);
    EXPECT_EQ(products[2].fullName.trimmed(), "");
    // The whole records are written back byte for byte.
    const auto stored = storedRecords("catalogue_cut.dat", ProductRecord::length);
    ASSERT_EQ(stored.size(), 2u);
    for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(encodeRecord(products[i]), stored[i]) << i;
}

TEST_F(CorpusTest, APartCutInsideACharacterReadsItsBrokenHalfAsReplacement) {
    const auto parts = readAll<PartRecord>("parts_cut_in_character.dat", "MOLVA\\XTWJ\\ljk\\cut.dat");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name.trimmed(), "轴");
    const std::string name = parts[1].name.value();
    EXPECT_TRUE(name.starts_with(std::string("齿") + replacement)) << testsupport::hexText(name);
    EXPECT_EQ(parts[1].qtyPerProduct, 0);
}

TEST_F(CorpusTest, NumbersAtTheirLimitsReadAsStoredAndWriteBackUnchanged) {
    const auto parts = readAll<PartRecord>("parts_at_limits.dat", "MOLVA\\XTWJ\\ljk\\limits.dat");
    // The third part record is numbered 32767, not 3: the list still takes it, its number being above 0.
    ASSERT_EQ(parts.size(), 3u);
    const PartRecord& high = parts[0];
    const PartRecord& low = parts[1];
    for (std::int32_t figure :
         {high.qtyPerProduct, high.plannedQty, high.requiredQty, high.stock, high.wip, high.blankStock,
          high.purchasedStock, high.plannedPurchase, high.completedQty, high.scheduledQty})
        EXPECT_EQ(figure, std::numeric_limits<std::int32_t>::max());
    for (std::int32_t figure : {low.qtyPerProduct, low.plannedQty, low.requiredQty, low.stock, low.wip, low.blankStock,
                                low.purchasedStock, low.plannedPurchase, low.completedQty, low.scheduledQty})
        EXPECT_EQ(figure, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(high.attribute1, std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isinf(high.attribute2) && high.attribute2 > 0);
    EXPECT_TRUE(std::isnan(high.scrapQty));
    EXPECT_TRUE(std::signbit(high.defectiveQty) && high.defectiveQty == 0);
    EXPECT_EQ(low.scrapQty, std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(parts[2].partNo, 32767);

    const auto stored = storedRecords("parts_at_limits.dat", PartRecord::length);
    ASSERT_EQ(stored.size(), parts.size());
    for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(encodeRecord(parts[i]), stored[i]) << i;
}

TEST_F(CorpusTest, UnitNamesThatAreNotGbkReadAsReplacementAndKeepTheirBytes) {
    data.makeFolder("MOLVA\\XTWJ\\CPWJ");
    testsupport::writeFileBytes(unitNamesFile, corpusBytes("unit_names_invalid_gbk.dat"));
    RecordFile file(unitNamesFile, UnitNameRecord::length);
    const struct {
        int unit;
        std::string shown;
    } cases[] = {
        {2, std::string("一") + replacement + "车间"},
        {3, "€二车间"},  // 0x80 is the euro sign in code page 936
        {4, "四车间"},
        {5, std::string("五") + std::string(17, ' ') + replacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const auto record = file.read<UnitNameRecord>(c.unit);
        EXPECT_EQ(record.name.trimmed(), c.shown);
        EXPECT_TRUE(record.enabledAs(c.unit));
        // Written back unchanged, the record keeps the bytes it was read from.
        const Bytes before = file.readBytes(c.unit);
        file.write(c.unit, record);
        EXPECT_EQ(file.readBytes(c.unit), before);
    }
}

}  // namespace
