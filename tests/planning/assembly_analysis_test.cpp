// The assemblable quantity, the part marks and the deduction, worked by hand on working copies.
#include <gtest/gtest.h>

#include "planning/assembly_analysis.h"
#include "planning/production_fixture.h"

namespace productiontest {
namespace {

using records::PartRecord;

// A part of a working copy: kind, quantity per product and stocks.
struct Stocked {
    std::string name;
    int qty = 1;
    int stock = 0;
    int purchased = 0;
    const char* kind = "";  // "blank", "out" or ""
    std::string lender = {};
    int lentPartNo = 0;
};

class AssemblyAnalysisTest : public ProductionTest {
protected:
    void writeCopy(const std::string& key, const std::vector<Stocked>& parts) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Stocked& s = parts[i];
            PartRecord p = makePart(static_cast<int>(i + 1), {s.name, s.qty, s.lender, s.lentPartNo});
            p.stock = s.stock;
            p.purchasedStock = s.purchased;
            if (std::string(s.kind) == "blank") p.blankPartFlag = "1357";
            if (std::string(s.kind) == "out") p.outsourcedFlag = "7654";
            writePartRecord(records::workingPartFilePath(key), static_cast<int>(i + 1), p);
        }
    }
    std::int32_t quantity(const std::string& key) {
        planning::WorkingCopyReader copies;
        return planning::assemblableQuantity(key, copies);
    }
    std::vector<std::string> marks(const std::string& key, std::int32_t* total = nullptr) {
        planning::WorkingCopyReader copies;
        const auto view = planning::partView(key, copies);
        if (total) *total = view.quantity;
        std::vector<std::string> out;
        for (const auto& row : view.rows) out.push_back(row.mark);
        return out;
    }
};

TEST_F(AssemblyAnalysisTest, AssemblableQuantitiesWorkedByHand) {
    struct Case {
        const char* what;
        std::vector<Stocked> parts;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"qty 5, stock 12 -> 2", {{"轴", 5, 12}}, 2},
        {"qty 5, stock 4 -> 0", {{"轴", 5, 4}}, 0},
        {"least of the own parts", {{"轴", 2, 19}, {"盖", 1, 7}, {"销", 4, 40}}, 7},
        {"negative stock limits to 0", {{"轴", 1, 9}, {"盖", 2, -3, 50}}, 0},
        {"outsourced counts its purchased stock only", {{"轴", 1, 9}, {"泵", 2, 100, 6, "out"}}, 3},
        {"outsourced without purchased stock", {{"轴", 1, 9}, {"泵", 1, 100, 0, "out"}}, 0},
        {"blank part passed over", {{"坯", 3, 0, 0, "blank"}, {"轴", 1, 9}}, 9},
        {"only blank parts: nothing to assemble", {{"坯", 3, 0, 0, "blank"}}, 0},
        {"qty 0 or less is skipped, not the next part's quotient", {{"轴", 2, 8}, {"垫", 0, 0}, {"套", -1, 0}}, 4},
        {"capped at 10000", {{"螺钉", 1, 2000000}}, 10000},
        {"no part record", {}, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string key = "P" + std::to_string(++n);
        writeCopy(key, c.parts);
        EXPECT_EQ(quantity(key), c.expected) << c.what;
    }
    EXPECT_EQ(quantity("MISSING"), 0) << "a missing working copy";
    EXPECT_FALSE(records::fileExists(records::workingPartFilePath("MISSING")));
}

TEST_F(AssemblyAnalysisTest, BorrowedPartsFoldAtTheBorrowingLinesQuantity) {
    // Lenders: L1 part 1 stock 21, part 2 outsourced with 14 purchased, part 3 blank.
    writeCopy("L1", {{"轴", 1, 21}, {"泵", 1, 0, 14, "out"}, {"坯", 1, 0, 0, "blank"}});
    // Own parts give 9, borrowed: 21 / 3 = 7 and 14 / 4 = 3 -> 3.
    writeCopy("A", {{"座", 1, 9}, {"轴", 3, 0, 0, "", "L1", 1}, {"泵", 4, 0, 0, "", "L1", 2}});
    EXPECT_EQ(quantity("A"), 3);
    // Only borrowed parts: folded from them, not held at 0.
    writeCopy("B", {{"轴", 2, 0, 0, "", "L1", 1}});
    EXPECT_EQ(quantity("B"), 10);
    // A blank lending part does not count; nothing else counts either.
    writeCopy("C", {{"坯", 1, 0, 0, "", "L1", 3}});
    EXPECT_EQ(quantity("C"), 0);
    // A lending part nobody holds: nothing to take.
    writeCopy("D", {{"座", 1, 9}, {"轴", 1, 0, 0, "", "L1", 7}});
    EXPECT_EQ(quantity("D"), 0);
    writeCopy("E", {{"座", 1, 9}, {"轴", 1, 0, 0, "", "NOWHERE", 1}});
    EXPECT_EQ(quantity("E"), 0);
}

TEST_F(AssemblyAnalysisTest, MarksOfThePartView) {
    writeCopy("L1", {{"轴", 1, 21}});
    std::int32_t total = -1;
    // 座 9/1 = 9, 盖 14/2 = 7 (limits), 泵 outsourced 20/2 = 10, 坯 blank, 垫 qty 0, 套 stock 0.
    writeCopy("A", {{"座", 1, 9}, {"盖", 2, 14}, {"泵", 2, 0, 20, "out"}, {"坯", 1, 0, 0, "blank"}, {"垫", 0, 5}});
    EXPECT_EQ(marks("A", &total), (std::vector<std::string>{"  √", " x√", "  √", "", ""}));
    EXPECT_EQ(total, 7);
    // The outsourced part limits by its purchased stock: 3 / 1.
    writeCopy("B", {{"座", 1, 9}, {"泵", 1, 50, 3, "out"}});
    EXPECT_EQ(marks("B", &total), (std::vector<std::string>{"  √", " x√"}));
    EXPECT_EQ(total, 3);
    // Marks are set against the quantity at that point: 座 limits the own parts (5), then the
    // borrowed line lowers it to 21 / 7 = 3.
    writeCopy("C", {{"座", 1, 5}, {"轴", 7, 0, 0, "", "L1", 1}});
    EXPECT_EQ(marks("C", &total), (std::vector<std::string>{" x√", " x 借"}));
    EXPECT_EQ(total, 3);
    // A part without stock limits without being available.
    writeCopy("D", {{"座", 1, 0}, {"轴", 1, 0, 0, "", "L1", 1}});
    EXPECT_EQ(marks("D", &total), (std::vector<std::string>{" x√", " 借"}));
    EXPECT_EQ(total, 0);
}

TEST_F(AssemblyAnalysisTest, DeductionTakesStocksFromTheWorkingCopiesOnly) {
    writeCopy("L1", {{"轴", 1, 20}, {"泵", 3, 0, 30, "out"}});
    writeCopy("A", {{"座", 2, 10},
                    {"泵", 2, 5, 10, "out"},
                    {"坯", 1, 0, 0, "blank"},
                    {"轴", 2, 11, 0, "", "L1", 1},
                    {"垫", 0, 5},
                    {"泵", 4, 0, 0, "", "L1", 2}});
    writeParts("A", {{"座", 2}}, false);  // the master part file stays as it is
    const auto master = testsupport::readFileBytes(records::partFilePath("A"));
    ASSERT_TRUE(planning::deductAssembly("A", 3));
    EXPECT_EQ(part("A", 1, true).stock, 4);
    EXPECT_EQ(part("A", 2, true).purchasedStock, 4);
    EXPECT_EQ(part("A", 2, true).stock, 5);
    EXPECT_EQ(part("A", 3, true).stock, 0);
    EXPECT_EQ(part("A", 4, true).stock, 11) << "the borrowing line's own figures stay";
    EXPECT_EQ(part("A", 5, true).stock, 5);
    EXPECT_EQ(part("L1", 1, true).stock, 14) << "2 x 3 at the borrowing line's quantity";
    EXPECT_EQ(part("L1", 2, true).purchasedStock, 18) << "4 x 3 from the purchased stock";
    EXPECT_EQ(testsupport::readFileBytes(records::partFilePath("A")), master);
    // Nothing caps the quantity: stocks go negative.
    ASSERT_TRUE(planning::deductAssembly("A", 50));
    EXPECT_EQ(part("A", 1, true).stock, -96);
    // A quantity that would leave the 32-bit range changes nothing.
    const auto before = testsupport::readFileBytes(records::workingPartFilePath("A"));
    EXPECT_FALSE(planning::deductAssembly("A", 2000000000));
    EXPECT_EQ(testsupport::readFileBytes(records::workingPartFilePath("A")), before);
}

TEST_F(AssemblyAnalysisTest, TotalLinesOfAPlanInOnePass) {
    records::PlanLineRecord order, total, blank;
    order.modelKey = "A";
    total.lineKind = records::totalLineKind;
    total.stock = 4;
    total.plannedQty = 80;
    total.receivedTotal = 30;
    records::PlanLineRecord second = total;
    second.stock = 9;
    order.plannedQty = 80;
    records::PlanLineRecord orderB = order;
    orderB.modelKey = "B";
    // A, total; B, blank (not a total); A, total again (the last one wins); a total after a total.
    writePlan("MOLVA\\计划文件\\20260305JH.ddj", {order, total, orderB, blank, order, second, total});
    const auto totals = planning::planTotalLines("MOLVA\\计划文件\\20260305JH.ddj");
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals.at("A").stock, 9);
}

}  // namespace
}  // namespace productiontest
