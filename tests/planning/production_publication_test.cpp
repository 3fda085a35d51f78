// The published parts plan ljzjh.dat line by line against its layout, the plan code in
// cjhm.DAT, and the parts-plan text byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "planning/parts_plan_text.h"
#include "planning/production_fixture.h"
#include "planning/published_parts_plan.h"
#include "records/plan_code_record.h"
#include "records/published_part_record.h"

namespace productiontest {
namespace {

using records::PublishedPartRecord;

// Puts a small set of part files and a summary plan on disk for each test, which then publishes it
// and reads the result back. The helpers cut single lines out of the published file as raw bytes,
// so a shifted field or a wrong pad character fails even where the record class would read its own
// output back happily.
class PublicationTest : public ProductionTest {
protected:
    PublicationTest() {
        // A: 轴 (own, with figures and a route), 套 (borrowed from B's part 1), 盖 (own).
        auto shaft = makePart(1, {"轴", 2});
        // Each figure has a value of its own, so two fields swapped in the published line cannot
        // cancel out. The negative stock also shows that the sign survives.
        shaft.plannedQty = 10;
        shaft.requiredQty = 11;
        shaft.stock = -2;
        shaft.wip = 3;
        shaft.blankStock = 4;
        shaft.purchasedStock = 6;
        shaft.plannedPurchase = 7;
        shaft.arrivalDate = "20260407";
        shaft.completedQty = 8;
        shaft.scheduledQty = 345;
        shaft.routeFile = "A100轴.JG";
        shaft.scrapQty = 1.5f;
        shaft.defectiveQty = 2.5f;
        shaft.signature = "2026-3-4 8:00:00/张三";
        writePartRecord(records::partFilePath("A100"), 1, shaft);
        writePartRecord(records::partFilePath("A100"), 2, makePart(2, {"套", 1, "B200", 1}));
        writePartRecord(records::partFilePath("A100"), 3, makePart(3, {"盖", 1}));
        writeParts("B200", {{"套", 1}, {"环", 2}}, false);
        // The expected file follows from these three entries: three parts of A100, two of B200 and
        // none of NOPARTS make five lines.
        writeSummaryPlan({{"A100", 10}, {"B200", 0}, {"NOPARTS", 4}});
    }
    std::vector<std::uint8_t> line(int n) {
        const auto bytes = testsupport::readFileBytes(records::publishedPartsPlanFile);
        const std::size_t at = static_cast<std::size_t>(n - 1) * PublishedPartRecord::length;
        if (bytes.size() < at + PublishedPartRecord::length) return {};
        return {bytes.begin() + static_cast<long>(at),
                bytes.begin() + static_cast<long>(at + PublishedPartRecord::length)};
    }
    // Returns the stored bytes undecoded and untrimmed. Expected values therefore have to be GBK
    // and padded to the full width of the field.
    static std::string text(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t width) {
        return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + width));
    }
    // Copies the four bytes because the number fields start at offsets such as 106 and 178, which
    // are not multiples of four; reading through a cast pointer would be misaligned.
    static std::int32_t i32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
        std::int32_t value;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }
    static bool zeros(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t width) {
        for (std::size_t i = at; i < at + width; ++i)
            if (bytes[i] != 0) return false;
        return true;
    }
};

TEST_F(PublicationTest, EachLineIsLaidOutByteForByte) {
    const std::string code =
        planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::Publication, "20260305-20260305JH.ddj");
    EXPECT_EQ(code, "20260305-20260305JH.ddj");
    EXPECT_EQ(testsupport::readFileBytes(records::publishedPartsPlanFile).size(), 5u * 428);

    const auto first = line(1);
    // The line number takes two bytes, low byte first, and the plan code follows directly at
    // offset 2.
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(first[1], 0);
    // The code has 23 characters, so one space fills its 24-byte field.
    EXPECT_EQ(text(first, 2, 24), "20260305-20260305JH.ddj ");
    EXPECT_EQ(text(first, 26, 60), "A100" + std::string(56, ' '));
    // One Chinese character is two bytes in GBK, which leaves 18 of the 20 bytes as padding.
    EXPECT_EQ(text(first, 86, 20), records::toGbk("轴") + std::string(18, ' '));
    EXPECT_EQ(i32(first, 106), 1);
    EXPECT_TRUE(zeros(first, 110, 68));  // the master-data slots are never filled
    // In file order: planned, required, stock, in progress, blanks, purchased stock, planned
    // purchase. Seven four-byte numbers from 178 end at 206, where the arrival date starts.
    const std::int32_t figures[] = {10, 11, -2, 3, 4, 6, 7};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(i32(first, 178 + 4 * i), figures[i]) << i;
    EXPECT_EQ(text(first, 206, 8), "20260407");
    EXPECT_EQ(i32(first, 214), 8);
    EXPECT_EQ(i32(first, 218), 345);
    EXPECT_TRUE(zeros(first, 222, 82));
    // The publication puts the route directory before the bare file name held in the part record.
    EXPECT_EQ(text(first, 304, 80), records::encodeFixedText("MOLVA\\XTWJ\\CJWJ\\A100轴.JG", 80));
    float scrap, defective;
    std::memcpy(&scrap, first.data() + 384, 4);
    std::memcpy(&defective, first.data() + 388, 4);
    EXPECT_EQ(scrap, 1.5f);
    EXPECT_EQ(defective, 2.5f);
    EXPECT_TRUE(zeros(first, 392, 4));
    // Only two bytes are kept here, so the scheduled quantity 345 appears as "34"; the whole
    // number stands at offset 218.
    EXPECT_EQ(text(first, 396, 2), "34");
    EXPECT_EQ(text(first, 398, 30), records::encodeFixedText("2026-3-4 8:00:00/张三", 30));

    const auto borrowed = line(2);
    // A borrowed part names its lender in the model field in place of A100. Offset 106 still holds
    // its number within A100, which is 2, not its number 1 at the lender.
    EXPECT_EQ(text(borrowed, 26, 60), records::encodeFixedText(" 借 B200", 60));
    EXPECT_EQ(i32(borrowed, 106), 2);
    // With no route file in the part record the field still carries the directory alone.
    EXPECT_EQ(text(borrowed, 304, 80), records::encodeFixedText("MOLVA\\XTWJ\\CJWJ\\", 80));
    EXPECT_EQ(text(line(3), 26, 4), "A100");
    // B is published although nothing of it is planned; NOPARTS gives no line.
    EXPECT_EQ(text(line(5), 26, 4), "B200");
    EXPECT_EQ(line(5)[0], 5);
    EXPECT_EQ(planning::readPlanCode(), "20260305-20260305JH.ddj ");
}

TEST_F(PublicationTest, AShorterRebuildLeavesNothingOfTheLongerPlanReadable) {
    planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::Publication, "X");
    writeSummaryPlan({{"B200", 1}});
    // Record 2 held B200 in the constructor's plan. Blanking it keeps B200 from being listed a
    // second time, whatever the shorter write left behind.
    records::RecordFile(records::summaryPlanFile, records::PlanLineRecord::length).write(2, records::PlanLineRecord{});
    planning::rebuildPublishedPartsPlan(planning::PublishedPlanVariant::MachiningWorkshop);
    const auto lines = planning::readPublishedPartsPlan();
    // Only 套 and 环 of B200 may be read. A leftover of the first, five-line publication would raise
    // the count.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].name.trimmed(), "环");
}

// These variants are called without a code. Each must stamp its lines with what the plan-code file
// already holds, here 20260301-OLD, and leave that file as it was.
TEST_F(PublicationTest, UnitWindowsStampTheCodeAsItStandsAndCarryProgress) {
    records::RecordFile(records::planCodeFile, records::PlanCodeRecord::length)
        .write(1, records::PlanCodeRecord{"20260301-OLD"});
    for (auto variant :
         {planning::PublishedPlanVariant::OutsourcingOffice, planning::PublishedPlanVariant::MachiningWorkshop,
          planning::PublishedPlanVariant::MachiningAndAssembly}) {
        planning::rebuildPublishedPartsPlan(variant);
        const auto lines = planning::readPublishedPartsPlan();
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0].planCode.trimmed(), "20260301-OLD");
        EXPECT_EQ(lines[0].scrapQty, 1.5f);
        EXPECT_EQ(lines[0].signature.trimmed(), "2026-3-4 8:00:00/张三");
    }
    EXPECT_EQ(planning::readPlanCode().substr(0, 12), "20260301-OLD");
}

// An own part prints stock, planned, required, blanks, scheduled, purchased stock and planned
// purchase, so 轴 gives -2 10 11 4 345 6 7. A borrowed part prints its lender and a rule instead of
// figures. NOPARTS still gets its heading here, though it adds no line to the published plan.
TEST_F(PublicationTest, TheTextListsEveryProductByteForByte) {
    planning::writePartsPlanText(records::LocalDay{std::chrono::year{2026} / 3 / 5});
    const std::string expected =
        " 20260305日，  零部件计划\r\n"
        "\r\n"
        "  型号规格： A100\r\n"
        "\r\n"
        "  名称   库存数   计划生产   需要数   毛坯数  安排加工  外购库存数  计划外购\r\n"
        "  轴      -2     10     11     4     345     6     7\r\n"
        "  套       借 B200    -------------------\r\n"
        "  盖      0     0     0     0     0     0     0\r\n"
        "\r\n"
        "  型号规格： B200\r\n"
        "\r\n"
        "  名称   库存数   计划生产   需要数   毛坯数  安排加工  外购库存数  计划外购\r\n"
        "  套      0     0     0     0     0     0     0\r\n"
        "  环      0     0     0     0     0     0     0\r\n"
        "\r\n"
        "  型号规格： NOPARTS\r\n"
        "\r\n"
        "  名称   库存数   计划生产   需要数   毛坯数  安排加工  外购库存数  计划外购\r\n"
        "\r\n";
    const auto written = testsupport::readFileBytes("MOLVA\\文本文件\\20260305零部件计划.txt");
    // The literal is converted first because the file on disk is GBK.
    EXPECT_EQ(std::string(written.begin(), written.end()), records::toGbk(expected));
}

TEST_F(PublicationTest, ThePopUpEntryPublishesTheSummarisedPlanOnly) {
    writeSummarisedName("20260305JH.ddj");
    writePickedPlan("MOLVA\\计划文件\\20260301JH.ddj");
    records::RecordFile(records::planCodeFile, records::PlanCodeRecord::length)
        .write(1, records::PlanCodeRecord{"20260301-OLD"});
    auto& department = openDepartment();
    app.click(*department.xgljjh);  // the flag is not set: the entry is disabled
    EXPECT_TRUE(department.scljwb->enabled() == false);
    takeMessages();
    app.click(*department.scljwb);  // a disabled entry does nothing
    // The click on the disabled entry never reaches the handler, so it is called directly to show
    // that it checks the plan name itself.
    department.scljwb_Click();
    EXPECT_EQ(takeMessages(),
              std::vector<std::string>{" 此计划不是汇总计划 ，不能制定零部件计划 ！汇总计划是：20260305JH.ddj  "});
    // The refusal has to come before any writing: the old code stays and no text file appears.
    EXPECT_EQ(planning::readPlanCode().substr(0, 12), "20260301-OLD");
    EXPECT_FALSE(records::fileExists("MOLVA\\文本文件\\20260305零部件计划.txt"));

    writePickedPlan("MOLVA\\计划文件\\20260305JH.ddj");
    department.gc21();
    app.cell(*department.bg1, 1, 1, platform::CellAction::RightClick);
    app.choosePopupEntry(*department.xgljjhb);  // lists the parts plan and offers the publication
    // Listing the parts plan is what switches the publication entry on, so the right-click on the
    // plan grid must come before the one on the parts grid.
    EXPECT_TRUE(department.scljwb->enabled());
    takeMessages();
    app.cell(*department.bg2, 1, 1, platform::CellAction::RightClick);
    app.choosePopupEntry(*department.scljwb);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 已生成零部件正式计划与文本 ！"});
    EXPECT_EQ(planning::readPlanCode(), "20260305-20260305JH.ddj ");
    EXPECT_EQ(planning::readPublishedPartsPlan().size(), 5u);
    EXPECT_TRUE(records::fileExists("MOLVA\\文本文件\\20260305零部件计划.txt"));
}

}  // namespace
}  // namespace productiontest
