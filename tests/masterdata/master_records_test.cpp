// The master-data records byte for byte, the model key, the part marks and the file-name rule.
#include <gtest/gtest.h>

#include <string>

#include "records/failure.h"
#include "records/list_edit_request_record.h"
#include "records/list_entry_record.h"
#include "records/part_record.h"
#include "records/plant_units.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "records/route_step_record.h"
#include "records/selected_product_record.h"
#include "support/test_support.h"

using namespace records;
using testsupport::hexText;

namespace {

// The bytes of `bytes` from `at`, `n` long, as text (for GBK fields holding ASCII).
std::string slice(const Bytes& bytes, std::size_t at, std::size_t n) {
    // Nothing checks the range here, so a test must first make sure that the record is at least
    // `at + n` bytes long.
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
}

std::int32_t int32At(const Bytes& bytes, std::size_t at) {
    // Puts the number together from its lowest byte up. The top byte is shifted as unsigned,
    // because a set high bit would not fit a signed int: FB FF FF FF becomes 0xFFFFFFFB, which the
    // outer cast turns into -5.
    return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

TEST(ProductRecordLayout, FieldsSitAtTheirOffsets) {
    ProductRecord product;
    product.productNo = 7;
    product.category = "KIND";
    product.name = "NAME";
    product.series = "YB2";
    product.model = "160-4";
    product.option1 = "D2";
    product.option2 = "B5";
    product.stock = 123456;
    product.wip = -5;
    product.fullName = "FULL";
    product.signature = "2026-3-5 9:05:33/ADM";
    const Bytes bytes = encodeRecord(product);
    // Stops the test on a wrong length, since the slices below would otherwise read past the end
    // of the buffer.
    ASSERT_EQ(bytes.size(), 216u);
    EXPECT_EQ(hexText(Bytes(bytes.begin(), bytes.begin() + 2)), "07 00");
    EXPECT_EQ(slice(bytes, 2, 10), "KIND      ");
    EXPECT_EQ(slice(bytes, 12, 12), "NAME        ");
    EXPECT_EQ(slice(bytes, 24, 8), "YB2     ");
    EXPECT_EQ(slice(bytes, 32, 20), "160-4               ");
    EXPECT_EQ(slice(bytes, 52, 6), "D2    ");
    EXPECT_EQ(slice(bytes, 58, 6), "B5    ");
    // The fields left unset here must come out as blanks in text and as zero in numbers, as the 28
    // bytes from 64 and the number at 92 show.
    EXPECT_EQ(slice(bytes, 64, 28), std::string(28, ' '));
    EXPECT_EQ(int32At(bytes, 92), 0);
    EXPECT_EQ(int32At(bytes, 104), 123456);
    EXPECT_EQ(int32At(bytes, 112), -5);
    EXPECT_EQ(slice(bytes, 120, 4), "FULL");
    EXPECT_EQ(slice(bytes, 184, 2), "  ");
    EXPECT_EQ(slice(bytes, 186, 20), "2026-3-5 9:05:33/ADM");
    // Decoding gives the text back with its padding, so it is trimmed before it is compared.
    EXPECT_EQ(decodeRecord<ProductRecord>(bytes).model.trimmed(), "160-4");
    EXPECT_EQ(SelectedProductRecord::length, 2u);
}

TEST(ModelKey, JoinsSeriesModelAndOptionsWithoutSeparators) {
    ProductRecord a;
    a.category = "机械";
    a.name = "电机";
    a.series = " YB2 ";
    a.model = "160-4";
    a.option1 = "D2";
    a.option2 = " B5";
    // Blanks around the single texts are dropped before joining: " YB2 " and " B5" add just "YB2"
    // and "B5". Category and name are set above but do not enter the key.
    EXPECT_EQ(modelKey(a), "YB2160-4D2B5");
    ProductRecord b;
    b.series = "YB";
    b.model = "2160-4";
    // Without options the first key is "YB2" + "160-4" and the second "YB" + "2160-4"; both give
    // "YB2160-4". As the key names the part file, two such products would share one file.
    a.option1 = a.option2 = "";
    EXPECT_EQ(modelKey(a), modelKey(b));  // the ambiguity the catalogue refuses
    EXPECT_EQ(modelKey(ProductRecord{}), "");
}

TEST(PartRecordLayout, FieldsSitAtTheirOffsets) {
    PartRecord part;
    part.partNo = 3;
    part.name = "SHAFT";
    part.qtyPerProduct = 2;
    part.attribute1 = 1.5f;
    part.standardPartCode = "GB123";
    part.blankPartFlag = blankPartMark;
    part.material = "45#";
    part.outsourcedFlag = outsourcedMark;
    part.borrowedPartName = "LENT";
    part.subAssemblyFlag = subAssemblyMark;
    part.plannedQty = 10;
    part.arrivalDate = "20260305";
    part.scheduledQty = 77;
    part.lendingProduct = "YB2160-4";
    part.lendingPartNo = 5;
    part.routeFile = "KEYSHAFT.JG";
    part.signature = "SIG";
    const Bytes bytes = encodeRecord(part);
    // Guards the slices below, the last of which reaches byte 317.
    ASSERT_EQ(bytes.size(), 344u);
    EXPECT_EQ(slice(bytes, 2, 5), "SHAFT");
    EXPECT_EQ(int32At(bytes, 22), 2);
    EXPECT_EQ(slice(bytes, 26, 8), "        ");
    EXPECT_EQ(hexText(Bytes(bytes.begin() + 34, bytes.begin() + 38)), "00 00 C0 3F");  // 1.5f
    EXPECT_EQ(slice(bytes, 38, 5), "GB123");
    // The marks are text in eight-byte fields, not binary numbers, so 1357 is stored as four
    // digits and four blanks.
    EXPECT_EQ(slice(bytes, 50, 8), "1357    ");
    EXPECT_EQ(slice(bytes, 58, 3), "45#");
    EXPECT_EQ(slice(bytes, 70, 8), "7654    ");
    EXPECT_EQ(slice(bytes, 78, 4), "LENT");
    EXPECT_EQ(slice(bytes, 86, 8), "fz      ");
    EXPECT_EQ(int32At(bytes, 94), 10);
    EXPECT_EQ(slice(bytes, 122, 8), "20260305");
    EXPECT_EQ(int32At(bytes, 134), 77);
    EXPECT_EQ(slice(bytes, 138, 8), "YB2160-4");
    // The lending part's number takes two bytes, low byte first, unlike the four-byte quantities
    // read with int32At.
    EXPECT_EQ(hexText(Bytes(bytes.begin() + 218, bytes.begin() + 220)), "05 00");
    EXPECT_EQ(slice(bytes, 220, 11), "KEYSHAFT.JG");
    EXPECT_EQ(slice(bytes, 312, 2), "  ");
    EXPECT_EQ(slice(bytes, 314, 3), "SIG");
}

TEST(PartRecordMarks, AreReadAsTheOtherDepartmentsReadThem) {
    struct Case {
        const char* blank;
        const char* outsourced;
        const char* subAssembly;
        bool isBlank, isOutsourced, isSubAssembly;
    };
    // Outer blanks do not matter, and letters behind the digits are ignored, so "7654abc" counts
    // while "x7654" does not. The sub-assembly mark is strict about case and inner blanks: "FZ"
    // and "f z" both fail.
    const Case cases[] = {
        {"1357", "7654", "fz", true, true, true},   {" 1357 ", "7654abc", " fz ", true, true, true},
        {"1358", "765", "FZ", false, false, false}, {"abc", "x7654", "f z", false, false, false},
        {"", "", "", false, false, false},
    };
    for (const Case& c : cases) {
        PartRecord part;
        part.blankPartFlag = c.blank;
        part.outsourcedFlag = c.outsourced;
        part.subAssemblyFlag = c.subAssembly;
        // Goes through the stored bytes, so that the marks are judged with the padding they have
        // in a file, "fz" being followed by six blanks.
        const PartRecord stored = decodeRecord<PartRecord>(encodeRecord(part));
        EXPECT_EQ(stored.isBlankPart(), c.isBlank) << c.blank;
        EXPECT_EQ(stored.isOutsourced(), c.isOutsourced) << c.outsourced;
        EXPECT_EQ(stored.isSubAssembly(), c.isSubAssembly) << c.subAssembly;
    }
}

TEST(ListRecords, EntryAndEditRequestLayouts) {
    EXPECT_EQ(hexText(encodeRecord(ListEntryRecord{3, "ab"})),
              "03 00 61 62 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20");
    // The file name follows the counted code: at byte 3 for a one-digit code, at 4 for two.
    EXPECT_EQ(hexText(encodeRecord(ListEditRequestRecord{"1", "ljm.DAT"})),
              "01 00 31 6C 6A 6D 2E 44 41 54 20 20 20 20 20 00");
    // The record is 16 bytes: a two-byte count, the code and a twelve-byte file name. A two-digit
    // code fills it exactly, while the one-digit code above leaves a zero byte at the end.
    EXPECT_EQ(hexText(encodeRecord(ListEditRequestRecord{"11", "CPLB.DAT"})),
              "02 00 31 31 43 50 4C 42 2E 44 41 54 20 20 20 20");
    const auto read = decodeRecord<ListEditRequestRecord>(encodeRecord(ListEditRequestRecord{"10", "CPMC.DAT"}));
    EXPECT_EQ(read.listCode, "10");
    EXPECT_EQ(read.listFile.trimmed(), "CPMC.DAT");
    // A damaged count keeps the file name inside the record.
    const auto damaged =
        decodeRecord<ListEditRequestRecord>(testsupport::hexBytes("09 00 37 43 4C 2E 44 41 54 20 20 20 20 20 20 00"));
    // The count says 9 but is held to 2, the longest code that still leaves twelve bytes for the
    // name. The code is therefore the bytes 37 43, "7C".
    EXPECT_EQ(damaged.listCode, "7C");
    const auto negative =
        decodeRecord<ListEditRequestRecord>(testsupport::hexBytes("FF FF 37 43 4C 2E 44 41 54 20 20 20 20 20 20 00"));
    // FF FF is -1 as a signed 16-bit count and is taken as zero, which gives an empty code instead
    // of a huge length.
    EXPECT_EQ(negative.listCode, "");
}

TEST(FileNames, TypedNamesNeverLeaveTheirFolder) {
    // Two dots are refused even inside a name, as in "x..y", and so is a control character such as
    // the tab.
    for (const char* bad : {"a/b", "a\\b", "..", "x..y", "a:b", "a*", "a?", "a\"b", "a<b", "a>b", "a|b", "a\tb"}) {
        EXPECT_FALSE(isSafeFileName(bad)) << bad;
        EXPECT_THROW(partFilePath(bad), FileFailure) << bad;
    }
    // A single dot, a leading hyphen, Chinese characters and the full-width hyphen are allowed, so
    // the rule must not be narrowed to plain letters and digits.
    for (const char* good : {"YB2160-4D2B5", "电机Y-160", "A.B", "-180", "－H6"})
        EXPECT_TRUE(isSafeFileName(good)) << good;
    // An empty key is refused as well; it would otherwise name a file that is nothing but the
    // extension.
    EXPECT_THROW(partFilePath(""), FileFailure);
    EXPECT_EQ(partFilePath("YB2160-4"), "MOLVA\\XTWJ\\ljk\\YB2160-4.dat");
    // The working file has the same name as the part file and differs just in its folder, ljkb
    // instead of ljk.
    EXPECT_EQ(workingPartFilePath("YB2160-4"), "MOLVA\\XTWJ\\ljkb\\YB2160-4.dat");
    // The part name is trimmed before it is appended to the product key, so " 轴 " and "轴" lead to
    // the same route file.
    EXPECT_EQ(routeFileName("YB2160-4", " 轴 "), "YB2160-4轴.JG");
}

TEST(RouteStepRecordLayout, FortyBytesWithZeroSpare) {
    const Bytes bytes = encodeRecord(RouteStepRecord{3, "(空)", 0});
    // The empty step's name takes four bytes in GBK, 28 BF D5 29, and blanks fill it to twenty.
    // With the number before it, the unit id at byte 22 and sixteen zero bytes, that makes 40.
    EXPECT_EQ(hexText(bytes),
              "03 00 28 BF D5 29 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 00 00 "
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    const Bytes step = encodeRecord(RouteStepRecord{20, "OFFICE", outsourcingUnitId});
    EXPECT_EQ(slice(step, 2, 6), "OFFICE");
    EXPECT_EQ(hexText(Bytes(step.begin() + 22, step.begin() + 24)), "0D 00");
    EXPECT_EQ(decodeRecord<RouteStepRecord>(step).workshopName.trimmed(), "OFFICE");
}

TEST(RouteFiles, StepsRunToTheFirstFreeRecordAndAtMostTwenty) {
    testsupport::TempDataFolder data;
    data.makeFolder("MOLVA\\XTWJ\\CJWJ");
    // Blanks around a stored route name are dropped, since the name comes from a padded field. A
    // name that is blank altogether throws, as below, instead of giving the path of the folder.
    EXPECT_EQ(routeFilePath(" YB2160-4轴.JG "), "MOLVA\\XTWJ\\CJWJ\\YB2160-4轴.JG");
    EXPECT_THROW(routeFilePath("..\\x.JG"), FileFailure);
    EXPECT_THROW(routeFilePath("  "), FileFailure);
    RecordFile file(routeFilePath("r.JG"), RouteStepRecord::length);
    EXPECT_TRUE(readRoute(file).empty());
    // An empty route has no emptied step to reuse, so the free slot is the one after its end: 0 +
    // 1.
    EXPECT_EQ(routeFreeSlot(readRoute(file)), 1);
    // Steps 1 to 3, step 2 emptied, then a record past the end and one behind it.
    file.write(1, RouteStepRecord{1, "A", 2});
    file.write(2, RouteStepRecord{2, "(空)", 0});
    file.write(3, RouteStepRecord{3, "C", 4});
    // Record 4 is never given a step, so reading ends after 3 and "E" stays out of the route
    // although it is in the file.
    file.write(5, RouteStepRecord{5, "E", 5});
    auto route = readRoute(file);
    ASSERT_EQ(route.size(), 3u);
    EXPECT_FALSE(route[1].isUsed());
    EXPECT_TRUE(route[2].isUsed());
    // An emptied step still counts towards the length but is not used, so slot 2 is taken before
    // slot 4 behind the end.
    EXPECT_EQ(routeFreeSlot(route), 2);
    file.write(2, RouteStepRecord{2, "B", 3});
    // With step 2 filled again the three steps are all in use, and the gap at 4 is next.
    EXPECT_EQ(routeFreeSlot(readRoute(file)), 4);
    for (std::int16_t n = 1; n <= 25; ++n) file.write(n, RouteStepRecord{n, "X", 2});
    route = readRoute(file);
    EXPECT_EQ(route.size(), 20u);
    // Zero means that no slot is free. It is no valid record number, so a caller has to test for
    // it before writing.
    EXPECT_EQ(routeFreeSlot(route), 0);
}

}  // namespace
