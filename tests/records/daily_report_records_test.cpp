// The workshop and warehouse daily-report records byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "records/assembly_daily_report_record.h"
#include "records/finished_goods_daily_report_record.h"
#include "records/parts_warehouse_daily_report_record.h"
#include "records/record_file.h"
#include "records/workshop_daily_report_record.h"

using namespace records;

namespace {

// Copies n raw bytes from offset `at` without checking bounds, so each test first asserts the
// encoded size. Comparing raw bytes lets the expected text show GBK characters and padding spaces
// exactly as stored.
std::string slice(const Bytes& bytes, std::size_t at, std::size_t n) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
}
// Copies the four bytes out with memcpy because offsets such as 90 or 122 are not multiples of 4,
// where reading through a cast pointer would be undefined. The number comes out in the host's byte
// order.
std::int32_t int32At(const Bytes& bytes, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}
std::int16_t int16At(const Bytes& bytes, std::size_t at) {
    std::int16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
}
// The bit pattern is copied, not converted. The values used, 1.5 and 2.5, are exact in binary, so
// the tests can compare with plain equality.
float floatAt(const Bytes& bytes, std::size_t at) {
    float v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// The offsets add up from the front: 2 bytes of line number and 8 of date put the model at 10, the
// part name at 70 fills 20 bytes, eight 4-byte quantities run from 90 to 122, two floats follow,
// then the signature from 130 and the unit in the last 2 of 162 bytes.
TEST(DailyReportLayouts, MachiningLineFieldsSitAtTheirOffsets) {
    WorkshopDailyReportRecord line;
    line.lineNo = 3;
    line.reportDate = "20260305";
    line.modelKey = "YB2160-4D2B5";
    line.partName = "AXLE";
    line.plannedQty = 10;
    line.requiredQty = 11;
    line.stock = 12;
    line.remainder = -2;
    line.blankStock = 13;
    line.scheduledQty = 14;
    line.wip = 15;
    line.completedQty = 16;
    line.scrapQty = 1.5f;
    line.defectiveQty = 2.5f;
    line.signature = "2026-3-5 9:05:33/W1";
    line.unitId = 7;
    const Bytes b = encodeRecord(line);
    // An ASSERT, not an EXPECT: the reads below go up to byte 161 and must not run on a shorter
    // buffer.
    ASSERT_EQ(b.size(), 162u);
    EXPECT_EQ(int16At(b, 0), 3);
    EXPECT_EQ(slice(b, 2, 8), "20260305");
    EXPECT_EQ(slice(b, 10, 12), "YB2160-4D2B5");
    EXPECT_EQ(slice(b, 70, 20), "AXLE                ");
    // The quantities all differ, so two fields swapped in the layout show up, and a failure prints
    // the offset concerned. The -2 also checks that the sign is kept.
    const std::pair<std::size_t, std::int32_t> numbers[] = {{90, 10},  {94, 11},  {98, 12},  {102, -2},
                                                            {106, 13}, {110, 14}, {114, 15}, {118, 16}};
    for (auto [at, value] : numbers) EXPECT_EQ(int32At(b, at), value) << at;
    EXPECT_EQ(floatAt(b, 122), 1.5f);
    EXPECT_EQ(floatAt(b, 126), 2.5f);
    EXPECT_EQ(slice(b, 130, 19), "2026-3-5 9:05:33/W1");
    EXPECT_EQ(int16At(b, 160), 7);
}

// There is no part name here: a 40-byte model ends at 50, three quantities run to 62, and the
// signature, the remark at 92 and the unit at 122 complete the 124 bytes.
TEST(DailyReportLayouts, AssemblyLineFieldsSitAtTheirOffsets) {
    AssemblyDailyReportRecord line;
    line.lineNo = 2;
    line.reportDate = "20260305";
    line.modelKey = "YB2160-4D2B5";
    line.plannedQty = 40;
    line.completedQty = 5;
    line.wip = 6;
    line.signature = "2026-3-5 9:05:33/Z3";
    // Begins with two spaces to show that leading blanks of a text are stored as given; only the
    // end of a field is filled up.
    line.remark = "  ok";
    line.unitId = 18;
    const Bytes b = encodeRecord(line);
    ASSERT_EQ(b.size(), 124u);
    EXPECT_EQ(int16At(b, 0), 2);
    EXPECT_EQ(slice(b, 2, 8), "20260305");
    EXPECT_EQ(slice(b, 10, 40), "YB2160-4D2B5" + std::string(28, ' '));
    EXPECT_EQ(int32At(b, 50), 40);
    EXPECT_EQ(int32At(b, 54), 5);
    EXPECT_EQ(int32At(b, 58), 6);
    EXPECT_EQ(slice(b, 62, 19), "2026-3-5 9:05:33/Z3");
    EXPECT_EQ(slice(b, 92, 4), "  ok");
    EXPECT_EQ(int16At(b, 122), 18);
}

// The model takes 50 bytes here and the part name 16, so the quantities begin at 76. Eleven of
// them at 4 bytes each end at 120, where the 8-byte arrival date starts, with the signature after
// it at 128.
TEST(DailyReportLayouts, PartsWarehouseLineFieldsSitAtTheirOffsets) {
    PartsWarehouseDailyReportRecord line;
    line.lineNo = 4;
    line.reportDate = "20260305";
    line.modelKey = "YB2160-4D2B5";
    line.partName = "*端盖";
    line.receivedToday = 5;
    line.issuedToday = -2;
    line.requiredQty = 30;
    line.plannedQty = 28;
    line.stock = 13;
    line.blankStock = 7;
    line.scheduledQty = 6;
    line.wip = 4;
    line.completedQty = 3;
    line.purchasedStock = 2;
    line.plannedPurchase = 1;
    line.arrivalDate = "20260410";
    line.signature = "2026-3-5 9:05:33/K1";
    const Bytes b = encodeRecord(line);
    ASSERT_EQ(b.size(), 158u);
    EXPECT_EQ(int16At(b, 0), 4);
    EXPECT_EQ(slice(b, 2, 8), "20260305");
    EXPECT_EQ(slice(b, 10, 50), "YB2160-4D2B5" + std::string(38, ' '));
    // The name is given as UTF-8 and stored as GBK: one byte for the asterisk and two for each of
    // the two characters make 5, and 11 spaces fill the 16-byte field.
    EXPECT_EQ(slice(b, 60, 16), "*\xB6\xCB\xB8\xC7" + std::string(11, ' '));
    const std::pair<std::size_t, std::int32_t> numbers[] = {{76, 5},  {80, -2}, {84, 30}, {88, 28}, {92, 13}, {96, 7},
                                                            {100, 6}, {104, 4}, {108, 3}, {112, 2}, {116, 1}};
    for (auto [at, value] : numbers) EXPECT_EQ(int32At(b, at), value) << at;
    EXPECT_EQ(slice(b, 120, 8), "20260410");
    EXPECT_EQ(slice(b, 128, 19), "2026-3-5 9:05:33/K1");
}

TEST(DailyReportLayouts, FinishedGoodsLineFieldsSitAtTheirOffsets) {
    FinishedGoodsDailyReportRecord line;
    // 1000 is 0x03E8, so it needs both bytes of the 16-bit line number; a layout that kept only
    // one would fail here.
    line.lineNo = 1000;
    line.reportDate = "20260306";
    line.modelKey = "*KZ300A";
    line.stock = 107;
    line.receivedToday = 10;
    line.issuedToday = 3;
    line.wip = -1;
    line.signature = "2026-3-6 0:00:01/C1";
    const Bytes b = encodeRecord(line);
    ASSERT_EQ(b.size(), 96u);
    EXPECT_EQ(int16At(b, 0), 1000);
    EXPECT_EQ(slice(b, 2, 8), "20260306");
    EXPECT_EQ(slice(b, 10, 40), "*KZ300A" + std::string(33, ' '));
    EXPECT_EQ(int32At(b, 50), 107);
    EXPECT_EQ(int32At(b, 54), 10);
    EXPECT_EQ(int32At(b, 58), 3);
    EXPECT_EQ(int32At(b, 62), -1);
    // Compares the whole signature field: 19 characters and 11 spaces are 30 bytes, which from 66
    // end exactly at the record size of 96.
    EXPECT_EQ(slice(b, 66, 30), "2026-3-6 0:00:01/C1" + std::string(11, ' '));
}

}  // namespace
