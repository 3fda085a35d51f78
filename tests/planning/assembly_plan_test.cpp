// The assembly plan and its release in the production department window: typed quantities in
// the all-products plan, what the selective plan counts, and the release's refusals.
#include <gtest/gtest.h>

#include <filesystem>

#include "planning/production_fixture.h"
#include "records/assembly_order_record.h"
#include "records/data_path.h"
#include "records/file_io.h"
#include "support/failing_io.h"

namespace productiontest {
namespace {

constexpr const char* planPath = "MOLVA\\计划文件\\20260305JH.ddj";
constexpr const char* otherPlanPath = "MOLVA\\计划文件\\20260301JH.ddj";

class AssemblyPlanTest : public ProductionTest {
protected:
    // A 轴 x1 with 10 -> 10; B 座 x2 with 8 -> 4; C 套 x1 with 5 -> 5.
    AssemblyPlanTest() {
        writeParts("A", {{"轴", 1, {}, 0, 0, 0, 10}});
        writeParts("B", {{"座", 2, {}, 0, 0, 0, 8}});
        writeParts("C", {{"套", 1, {}, 0, 0, 0, 5}});
        writeSummaryPlan({{"A", 1}, {"B", 1}, {"C", 1}});
        writeSummarisedName("20260305JH.ddj");
        records::PlanLineRecord line;
        line.modelKey = "A";
        writePlan(planPath, {line});
        writePlan(otherPlanPath, {line});
        writePickedPlan(planPath);
    }
    planning::zdgz& refreshed() {
        auto& w = openDepartment();
        app.click(*w.sxsj);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{" 已完成数据刷新 ！"});
        return w;
    }
    void typeQuantity(planning::zdgz& w, int row, const std::string& text) {
        app.cell(*w.bg1, row, 1, platform::CellAction::Click);
        w.assembly.xgkzz_Click();
        app.type(*w.Text2, text);
        app.key(*w.Text2, 13);
    }
    int stock(const std::string& key) { return part(key, 1, true).stock; }
    std::vector<records::AssemblyOrderRecord> orders() {
        std::vector<records::AssemblyOrderRecord> read;
        records::RecordFile file(records::assemblyOrderFile, records::AssemblyOrderRecord::length);
        for (int n = 1; n <= file.recordCount(); ++n) read.push_back(file.read<records::AssemblyOrderRecord>(n));
        return read;
    }
};

TEST_F(AssemblyPlanTest, ATypedQuantityReplacesItsProductsShareAndGenerationDeductsTheRestOnce) {
    auto& w = refreshed();
    typeQuantity(w, 2, "3");
    EXPECT_EQ(stock("B"), 2);
    EXPECT_EQ(w.bg1->cell(2, 2), "3");
    EXPECT_EQ(w.bg1->cell(2, 8), " √");
    // Typed again: only the difference is taken, so B holds what one product needs less.
    typeQuantity(w, 2, "1");
    EXPECT_EQ(stock("B"), 6);
    EXPECT_TRUE(takeMessages().empty());
    app.click(*w.sctxt);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(stock("A"), 0);
    EXPECT_EQ(stock("B"), 6);
    EXPECT_EQ(stock("C"), 0);
    EXPECT_EQ(w.List1->items(), (std::vector<std::string>{" 1.A;  10", " 2.B;  1", " 3.C;  5"}));
    // B can still be assembled 3 times from what is left.
    EXPECT_EQ(w.bg1->cell(2, 2), "3");
    EXPECT_EQ(w.bg1->cell(1, 1), "");
    app.click(*w.Command1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 数据已生成产品组装指令文本文件 ！"});
    const auto released = orders();
    ASSERT_EQ(released.size(), 3u);
    EXPECT_EQ(released[1].modelKey.trimmed(), "B");
    EXPECT_EQ(released[1].qty, 1);
    EXPECT_EQ(released[2].qty, 5);
    EXPECT_EQ(released[2].planName.value(), "20260305JH.ddj  ");
    // The master part files never change.
    EXPECT_EQ(part("B", 1).stock, 8);
}

TEST_F(AssemblyPlanTest, QuantitiesBelowOneAreRefusedAndNeverListed) {
    auto& w = refreshed();
    typeQuantity(w, 1, "0.4");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 没有输入数据 ！"});
    EXPECT_EQ(stock("A"), 10);
    app.click(*w.zjjh);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 可组装产品情况已筛选完成 ！"});
    EXPECT_EQ(w.bg1->cell(1, 2), "10");
    // A typed 2.5 is 2 (ties to the even number), deducted and recorded alike.
    typeQuantity(w, 1, "2.5");
    EXPECT_EQ(stock("A"), 8);
    EXPECT_EQ(w.bg1->cell(1, 2), "2");
}

TEST_F(AssemblyPlanTest, ATypedQuantityThatIsNoNumberIsSaidAndNothingDeducted) {
    auto& w = refreshed();
    for (const char* typed : {"2,000", "3个", "１２", "1e3", "2 5"}) {
        SCOPED_TRACE(typed);
        typeQuantity(w, 2, typed);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{" 输入的不是数字，没有写入 ！"});
        EXPECT_EQ(stock("B"), 8);
        EXPECT_EQ(w.bg1->cell(2, 8), "");
        EXPECT_TRUE(w.Text2->visible());
        EXPECT_EQ(w.Text2->text(), typed);
    }
}

// The pop-up entry that records a product reads the box still on show: a text there that is no
// number is said again, never passed over for the quantity the grid offers.
TEST_F(AssemblyPlanTest, ANonNumberLeftInTheQuantityBoxRefusesTheRecordEntry) {
    auto& w = refreshed();
    app.click(*w.xzjl);
    app.cell(*w.bg1, 2, 1, platform::CellAction::Click);
    w.assembly.xgkzz_Click();
    app.type(*w.Text2, "3个");
    // The right click on B's row of what can be assembled (4) leaves the box, which says it.
    app.cell(*w.bg2, 2, 2, platform::CellAction::RightClick);
    ASSERT_EQ(w.bg2->cell(2, 2), "4");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 输入的不是数字，没有写入 ！"});
    // Said once for the one mistake; the entry chosen again says it again.
    ASSERT_TRUE(app.choosePopupEntry(*w.jlkzzqk));
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(stock("B"), 8);
    app.cell(*w.bg2, 2, 2, platform::CellAction::RightClick);
    ASSERT_TRUE(app.choosePopupEntry(*w.jlkzzqk));
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 输入的不是数字，没有写入 ！"});
    EXPECT_EQ(stock("B"), 8);
    EXPECT_EQ(w.bg1->cell(2, 8), "");
    EXPECT_TRUE(w.Text2->visible());
    EXPECT_EQ(w.Text2->text(), "3个");
}

TEST_F(AssemblyPlanTest, AnUnreadableWorkingCopyIsSaidWithEachListAndTheOthersAreAnalysed) {
    auto& w = refreshed();
    std::filesystem::remove(data.root() / "MOLVA/XTWJ/ljkb/C.dat");
    std::filesystem::create_directory(data.root() / "MOLVA/XTWJ/ljkb/C.dat");
    app.click(*w.zjjh);
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 3u);
    for (std::size_t said : {0u, 2u})
        EXPECT_NE(shown[said].find("MOLVA\\XTWJ\\ljkb\\C.dat"), std::string::npos) << shown[said];
    EXPECT_EQ(shown[1], " 可组装产品情况已筛选完成 ！");
    EXPECT_EQ(w.bg1->cell(1, 2), "10");
    EXPECT_EQ(w.bg1->cell(2, 2), "4");
    EXPECT_EQ(w.bg1->cell(3, 1), "");
    EXPECT_TRUE(w.visible());
}

TEST_F(AssemblyPlanTest, AWorkingCopyTheDeductionCannotFlushIsSaid) {
    auto& w = refreshed();
    {
        // A typed quantity deducts at once.
        testsupport::FailingFlushOf failing("ljkb/B.dat");
        typeQuantity(w, 2, "3");
        EXPECT_GE(failing.failures(), 1);
    }
    auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("MOLVA\\XTWJ\\ljkb\\B.dat"), std::string::npos) << shown[0];
    {
        // Generating the plan deducts every other entry; the copy that failed is said once.
        testsupport::FailingFlushOf failing("ljkb/A.dat");
        app.click(*w.sctxt);
        EXPECT_GE(failing.failures(), 1);
    }
    shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("MOLVA\\XTWJ\\ljkb\\A.dat"), std::string::npos) << shown[0];
    EXPECT_EQ(stock("C"), 0);
}

TEST_F(AssemblyPlanTest, ThePartViewFillsTheRowAfterThePartsFromTheClosingRecord) {
    // D: 座 x1 with 6 of its own and 轴 borrowed from A; the record after them holds figures of
    // its own, as a copy may after a part was cut from the end of the list.
    writeParts("D", {{"座", 1, {}, 0, 0, 0, 6}, {"轴", 1, "A", 1}});
    auto closing = makePart(0, {"", 0});
    closing.partNo = 0;
    closing.requiredQty = 3;
    closing.stock = 7;
    closing.wip = 2;
    closing.arrivalDate = "2026";
    closing.signature = "签";
    writeSummaryPlan({{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}});
    auto& w = refreshed();
    writePartRecord(records::workingPartFilePath("D"), 3, closing);
    app.click(*w.zjjh);
    takeMessages();
    app.cell(*w.bg1, 4, 1, platform::CellAction::Click);
    EXPECT_EQ(w.bg2->cell(2, 1), "A");
    EXPECT_EQ(w.bg2->cell(2, 2), " 借");
    // The borrowed part's name as stored, blanks and all.
    EXPECT_EQ(w.bg2->cell(2, 13), part("D", 2, true).borrowedPartName.value());
    EXPECT_NE(w.bg2->cell(2, 13), "轴");
    const auto stored = part("D", 3, true);
    const std::vector<std::string> row3 = {" *",
                                           "D",
                                           "6",
                                           "",
                                           " 3",
                                           "7",
                                           "0",
                                           "0",
                                           "2",
                                           "0",
                                           "0",
                                           "0",
                                           stored.arrivalDate.value(),
                                           "",
                                           stored.signature.value()};
    for (std::size_t col = 0; col < row3.size(); ++col)
        EXPECT_EQ(w.bg2->cell(3, static_cast<int>(col)), row3[col]) << col;
    EXPECT_EQ(w.bg2->cell(4, 4), "");
}

TEST_F(AssemblyPlanTest, OnlyRecordedProductsCountAndTheAnalysisRecordsNoBlankModel) {
    auto& w = refreshed();
    const auto& table = w.assembly.selectionTable();
    int used = 0;
    for (const auto& entry : table) {
        if (!entry.inUse()) continue;
        ++used;
        EXPECT_FALSE(entry.model.empty());
    }
    EXPECT_EQ(used, 3);
    app.click(*w.xzjl);
    // A row whose model is not in the summary plan: nothing is deducted or counted.
    w.bg1->setTextMatrix(7, 1, "Z");
    app.cell(*w.bg1, 7, 1, platform::CellAction::Click);
    w.assembly.jlkzzqk_Click();
    EXPECT_EQ(w.assembly.entryCount(), 0);
    EXPECT_TRUE(takeMessages().empty());
    // C from its " *" row, then A typed: both in the next free entries, numbered by entry.
    app.cell(*w.bg1, 3, 1, platform::CellAction::Click);
    app.cell(*w.bg2, 2, 2, platform::CellAction::Click);
    w.assembly.jlkzzqk_Click();
    typeQuantity(w, 1, "4");
    EXPECT_EQ(w.assembly.entryCount(), 2);
    EXPECT_EQ(w.bg1->cell(3, 0), " 1");
    EXPECT_EQ(w.bg1->cell(1, 0), " 2");
    app.click(*w.sctxt);
    EXPECT_EQ(w.List1->items(), (std::vector<std::string>{" 1.C;  5", " 2.A;  4"}));
    EXPECT_EQ(stock("A"), 6);
    EXPECT_EQ(stock("B"), 8) << "B was not chosen";
}

// Counts the reads of record files.
class CountingReads : public records::FileIo {
public:
    CountingReads() : before_(records::setFileIo(this)) {}
    ~CountingReads() override { records::setFileIo(before_); }
    ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset) override {
        ++reads;
        return records::FileIo::pread(fd, buffer, size, offset);
    }
    int reads = 0;

private:
    records::FileIo* before_;
};

TEST_F(AssemblyPlanTest, TheAnalysisCommandReadsTheWorkingCopiesOnceForBothLists) {
    auto& w = refreshed();
    int oneList = 0, command = 0;
    {
        CountingReads counting;
        w.assembly.gc16();
        oneList = counting.reads;
    }
    {
        CountingReads counting;
        app.click(*w.zjjh);
        command = counting.reads;
    }
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 可组装产品情况已筛选完成 ！"});
    EXPECT_EQ(w.bg1->cell(2, 2), "4");
    // Beyond one list's reads, only the summarised plan's name is read for the check.
    EXPECT_EQ(command, oneList + 1);
}

TEST_F(AssemblyPlanTest, TheReleaseIsRefusedWhenEmptyOrForAnotherPlanAndReportsAFailure) {
    auto& w = refreshed();
    records::RecordFile(records::assemblyOrderFile, records::AssemblyOrderRecord::length)
        .write(1, records::AssemblyOrderRecord{1, "20260301", "20260301JH.ddj", "OLD", 9});
    const auto before = testsupport::readFileBytes(records::assemblyOrderFile);
    w.assembly.Command1_Click();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 组装计划列表中没有产品，不能发布 ！"});
    EXPECT_EQ(testsupport::readFileBytes(records::assemblyOrderFile), before);

    app.click(*w.sctxt);
    writePickedPlan(otherPlanPath);
    w.reloadFromPlanHandoff();
    ASSERT_EQ(w.Label8->caption(), "20260301JH.ddj");
    app.click(*w.Command1);
    EXPECT_EQ(takeMessages(),
              std::vector<std::string>{" 生成组装计划后又打开了其他计划，请重新生成组装计划后再发布 ！"});
    EXPECT_EQ(testsupport::readFileBytes(records::assemblyOrderFile), before);

    writePickedPlan(planPath);
    w.reloadFromPlanHandoff();
    std::filesystem::remove_all(records::resolveDataPath("MOLVA\\文本文件"));
    app.click(*w.Command1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 产品组装指令没有全部生成，请检查后重新发布 ！"});
    EXPECT_EQ(orders().size(), 3u) << "the order file is still written";
}

}  // namespace
}  // namespace productiontest
