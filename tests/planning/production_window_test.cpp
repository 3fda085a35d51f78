// The production department window: opening and re-initialising, the open plan, the plan grid,
// the working copies and the summary-plan check, the parts grid and its hand-offs, the unit menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/dpz.h"
#include "dialogs/dialog_handoff_record.h"
#include "planning/production_fixture.h"
#include "planning/working_copies.h"
#include "records/parts_plan_made_record.h"
#include "records/published_part_record.h"
#include "records/shell_records.h"

namespace productiontest {
namespace {

using platform::CellAction;
using platform::MenuEntry;

// The file name is exactly 14 characters long, the length the window displays and the summary-plan
// check compares.
constexpr const char* planPath = "MOLVA\\计划文件\\20260305JH.ddj";

// Adds to the common fixture the two things most menu tests need: the flag saying that a parts
// plan has been made, and the main window, whose entries the department window switches while it
// is open.
class DepartmentTest : public ProductionTest {
protected:
    // Stores the flag on disk, where the window looks for it when it initialises. Setting it while
    // the window is open shows only after the next initialisation.
    void setMadeFlag() {
        records::PartsPlanMadeRecord made;
        made.madeFlag = "1";
        records::RecordFile(records::partsPlanMadeFile, records::PartsPlanMadeRecord::length).write(1, made);
    }
    app::DPZ& main() { return app.window<app::DPZ>(); }
};

TEST_F(DepartmentTest, MenuStatesFollowTheOpenPlanAndThePartsPlanFlag) {
    struct Case {
        bool planOpen, flag;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "plan " << c.planOpen << " flag " << c.flag);
        // An empty path in the picked-plan record stands for no open plan.
        writePickedPlan(c.planOpen ? planPath : "");
        if (c.flag) setMadeFlag();
        // Leaves a one-line published plan lying about. Opening the window must delete it, which
        // the check after the opening confirms.
        testsupport::writeFileBytes(records::publishedPartsPlanFile, std::vector<std::uint8_t>(428, 1));
        auto& department = openDepartment();
        EXPECT_FALSE(records::fileExists(records::publishedPartsPlanFile));
        EXPECT_FALSE(main().gmm->enabled());
        // These entries are available whatever the plan and the flag say. The two lists below are
        // the ones that depend on the open plan and the ones that start switched off in all four
        // cases.
        for (MenuEntry* entry :
             {department.dkjht, department.ggmm, department.xtbz, department.qxxzjla, department.ZDLJJH})
            EXPECT_TRUE(entry->enabled()) << entry->name();
        for (MenuEntry* entry : {department.DDGZ, department.zjjht, department.sxjhb, department.zjjhb,
                                 department.xgljjhb, department.sxjhbb, department.skwbb})
            EXPECT_EQ(entry->enabled(), c.planOpen) << entry->name();
        EXPECT_EQ(department.xgljjh->enabled(), c.flag);
        for (MenuEntry* entry : {department.xgkzz, department.jlkzzqk, department.scljwb, department.xzjl,
                                 department.xzjlb, department.sctxt, department.sctxtb})
            EXPECT_FALSE(entry->enabled()) << entry->name();
        EXPECT_EQ(department.Label8->caption(), c.planOpen ? "20260305JH.ddj" : "");
        app.closeWindow(department);
        // Closing the department window has to leave these main-window entries usable again.
        EXPECT_TRUE(main().ddgzb->enabled());
        EXPECT_TRUE(main().sjkjl->enabled());
        // Emptying the file clears the flag, so one case cannot pass it on to the next.
        testsupport::writeFileBytes(records::partsPlanMadeFile, {});
    }
}

// Each entry's state after the plan picker closes, whatever the commands before had switched:
// "on" entries are left as they were, "plan" entries follow the open plan, "flag" entries the
// parts-plan flag, "off" entries are always switched off; 制作零件计划 is switched on by the flag.
TEST_F(DepartmentTest, ThePlanPickersReturnSetsEveryEntryByItsRule) {
    // OnAndFlag can only switch on: an entry that was off comes on with the flag, and one that was
    // on stays on without it.
    enum class Rule { On, Plan, Flag, Off, OnAndFlag };
    auto& department = openDepartment();
    const std::vector<std::pair<MenuEntry*, Rule>> entries = {
        {department.wj, Rule::On},      {department.dkjht, Rule::On},         {department.sxjhb, Rule::Plan},
        {department.DDGZ, Rule::Plan},  {department.ZDLJJH, Rule::OnAndFlag}, {department.xgljjh, Rule::Flag},
        {department.zjjht, Rule::Plan}, {department.sxsj, Rule::On},          {department.zjjha, Rule::On},
        {department.zjjh, Rule::On},    {department.xzjl, Rule::Off},         {department.sctxt, Rule::Off},
        {department.skwb, Rule::On},    {department.unitEntry(2), Rule::On},  {department.ggmm, Rule::On},
        {department.xtbz, Rule::On},    {department.jlkzzqk, Rule::Off},      {department.xgkzz, Rule::Off},
        {department.scljwb, Rule::Off}, {department.sxjhbb, Rule::Plan},      {department.zjjhb, Rule::Plan},
        {department.qxxzjla, Rule::On}, {department.xzjlb, Rule::Off},        {department.sctxtb, Rule::Off},
        {department.skwbb, Rule::Plan}, {department.xgljjhb, Rule::Plan},
    };
    // Eight passes over 26 entries. Running each pass with the entries first all off and then all
    // on is what tells "left alone" from "switched on"; either starting state by itself would let
    // one be taken for the other.
    for (bool planOpen : {false, true})
        for (bool flag : {false, true})
            for (bool before : {false, true}) {
                SCOPED_TRACE(testing::Message() << "plan " << planOpen << " flag " << flag << " before " << before);
                testsupport::writeFileBytes(records::partsPlanMadeFile, {});
                if (flag) setMadeFlag();
                app.click(*department.dkjht);
                // What the picker hands back: a chosen plan, or none.
                dialogs::writeDialogHandoff(dialogs::planHandoffFile, planOpen ? planPath : "", 2);
                // Set while the picker is still open, since closing it is the moment the rules are
                // applied.
                for (auto& [entry, rule] : entries) entry->setEnabled(before);
                app.closeWindow(*app.window("dkjh"));
                for (auto& [entry, rule] : entries) {
                    bool expected = before;
                    switch (rule) {
                        case Rule::On: break;
                        case Rule::Plan: expected = planOpen; break;
                        case Rule::Flag: expected = flag; break;
                        case Rule::Off: expected = false; break;
                        case Rule::OnAndFlag: expected = before || flag; break;
                    }
                    EXPECT_EQ(entry->enabled(), expected) << entry->name();
                }
                EXPECT_FALSE(main().gmm->enabled());
                // The picker entry is itself among those switched off when "before" is false.
                // Without this reset the next pass could not open the picker.
                for (auto& [entry, rule] : entries) entry->setEnabled(true);  // dkjht, for the next case
            }
}

// Nothing of the window signs, so neither the opening nor the picker's return reads LS2.DAT: a
// missing one is not made, an unreadable one says nothing.
TEST_F(DepartmentTest, ReinitialisingReadsNoLastUser) {
    // The missing case must run first, because the directory made for the unreadable case stays on
    // disk.
    for (bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "unreadable" : "missing");
        // A directory with the name of the file makes the path exist and yet be unreadable as a
        // file.
        if (unreadable) std::filesystem::create_directory(testsupport::literalPath(records::departmentLastUserFile));
        takeMessages();
        auto& department = openDepartment();
        app.click(*department.dkjht);
        app.closeWindow(*app.window("dkjh"));
        EXPECT_TRUE(takeMessages().empty());
        // In the first pass nothing may have been created under that name; in the second the
        // directory is still there.
        EXPECT_EQ(std::filesystem::exists(testsupport::literalPath(records::departmentLastUserFile)), unreadable);
        app.closeWindow(department);
    }
}

TEST_F(DepartmentTest, TheOpenPlansNameIsItsLastFourteenCharacters) {
    // Characters are counted, not bytes. The second name has 16 characters, 12 Chinese ones and
    // ".ddj", so the first two drop out and the caption starts at 份. The full path is kept for
    // reading the plan.
    const std::pair<const char*, const char*> cases[] = {
        {"MOLVA\\计划文件\\20260305JH.ddj", "20260305JH.ddj"},
        {"MOLVA\\计划文件\\三月份第二批生产计划安排.ddj", "份第二批生产计划安排.ddj"},
    };
    for (const auto& [path, name] : cases) {
        writePickedPlan(path);
        auto& department = openDepartment();
        EXPECT_EQ(department.Label8->caption(), name);
        EXPECT_EQ(department.planPath(), path);
        app.closeWindow(department);
    }
}

TEST_F(DepartmentTest, ThePlanGridShowsEachLineUpToTheFirstFreeRecord) {
    records::PlanLineRecord order;
    order.modelKey = "A100";
    order.orderNo = "D-1";
    order.orderQty = 50;
    order.orderDate = "20260301";
    order.plannedQty = 80;
    order.receivedTotal = 30;
    order.signature = "2026-3-1 8:00:00/李四";
    records::PlanLineRecord total = order;
    // A total line with the same figures as the order line, so that a difference between the two
    // rows can only come from the line kind.
    total.orderNo = "合计：";
    total.lineKind = records::totalLineKind;
    writePlan(planPath, {order, total, order});
    // Record 4 stays free between the three lines and this one. The grid must stop there, so rows
    // 4 and 5 both stay empty although record 5 is filled.
    records::RecordFile(planPath, records::PlanLineRecord::length).write(5, order);  // after a free record
    writePickedPlan(planPath);
    auto& department = openDepartment();
    const std::vector<std::string> first = {"1", "A100", "D-1", "50", "20260301", "",
                                            "0", "30",   "0",   "80", "0",        "2026-3-1 8:00:00/李四"};
    for (int col = 0; col < 12; ++col) EXPECT_EQ(department.bg1->cell(1, col), first[static_cast<std::size_t>(col)]);
    // An order line shows 0 in this column where the total line with equal figures shows -50.
    EXPECT_EQ(department.bg1->cell(2, 10), "-50");
    EXPECT_EQ(department.bg1->cell(3, 0), "3");
    EXPECT_EQ(department.bg1->cell(4, 0), "");
    EXPECT_EQ(department.bg1->cell(5, 0), "");
    EXPECT_EQ(department.bg1->cell(0, 1), "        型号规格");
}

TEST_F(DepartmentTest, WorkingCopiesAreRefreshedForTheSummaryPlanOnly) {
    writeParts("A100", {{"轴", 2}}, false);
    writeParts("C300", {{"套", 2}}, false);
    // An outdated copy of a planned product, which opening the window must replace, and below it a
    // copy of a product outside the summary plan, which it must not touch.
    writePartRecord(records::workingPartFilePath("C300"), 1, makePart(1, {"旧", 9}));
    writePartRecord(records::workingPartFilePath("Z900"), 1, makePart(1, {"别的", 9}));
    // B200 is planned but has no part file, so there is nothing to copy and no working copy may
    // appear. That is no error either: no message is expected.
    writeSummaryPlan({{"A100", 1}, {"B200", 1}, {"C300", 1}});
    openDepartment();
    // A100 had no working copy prepared by this test; the refresh creates one equal to the part
    // file byte for byte.
    EXPECT_EQ(testsupport::readFileBytes(records::workingPartFilePath("A100")),
              testsupport::readFileBytes(records::partFilePath("A100")));
    EXPECT_EQ(part("C300", 1, true).name.trimmed(), "套");
    EXPECT_FALSE(records::fileExists(records::workingPartFilePath("B200")));
    EXPECT_EQ(part("Z900", 1, true).name.trimmed(), "别的");
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(DepartmentTest, TheSummaryPlanCheckComparesTheStoredFourteenBytes) {
    // An open plan name, the name stored at the last summary, and whether the check lets the pair
    // pass when it refuses and when it only warns.
    struct Case {
        const char *open, *stored;
        bool refusingPasses, warningPasses;
    };
    // Surrounding spaces do not count. 三月份第二批计划.ddj needs 20 bytes, 2 for each of 8 characters and
    // 4 for the extension, so only its first 14 are stored; the open name must be cut the same way
    // to match. With both names empty the refusing check fails, while the warning one keeps quiet.
    const Case cases[] = {
        {"20260305JH.ddj", "20260305JH.ddj", true, true},
        {"a.ddj", "a.ddj", true, true},
        {" a.ddj ", "a.ddj", true, true},
        {"二月计划.ddj", "二月计划.ddj", true, true},
        {"三月份第二批计划.ddj", "三月份第二批计划.ddj", true, true},  // stored cut at 14 bytes
        {"b.ddj", "a.ddj", false, false},
        {"", "a.ddj", false, false},
        {"", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.open) + " / " + c.stored);
        writeSummarisedName(c.stored);
        // The name is read back from disk and not taken from the table, so the comparison sees it
        // as the file really holds it.
        const std::string stored = planning::summarisedPlanName();
        EXPECT_EQ(planning::isSummarisedPlan(c.open, stored, planning::SummaryCheck::Refusing), c.refusingPasses);
        EXPECT_EQ(planning::isSummarisedPlan(c.open, stored, planning::SummaryCheck::Warning), c.warningPasses);
    }
}

TEST_F(DepartmentTest, ThePartsGridListsEachProductFromItsWorkingCopy) {
    // In the first part 12 is the required quantity and -3 the stock; they appear in grid columns
    // 4 and 5.
    writeParts("A100", {{"轴", 2, {}, 0, 0, 12, -3}, {"盖", 1}, {"销", 4}});
    writeParts("B200", {{"套", 2, "A100", 2}, {"环", 1}});
    writeParts("C300", {});
    // Covers a product with an empty part list, C300, and one with no part file at all, D400. The
    // number in column 0 is the place in this list, so D400 is shown as 4 although only two
    // products before it have parts.
    writeSummaryPlan({{"A100", 10}, {"C300", 5}, {"B200", 5}, {"D400", 0}});
    writeSummarisedName("20260305JH.ddj");
    writePickedPlan(planPath);
    auto& department = openDepartment();
    takeMessages();
    // The menu entry is locked while no parts plan has been made, so this click does nothing. The
    // pop-up entry used next follows the open plan instead and does the listing.
    app.click(*department.xgljjh);  // disabled: no parts plan yet
    app.cell(*department.bg1, 1, 1, CellAction::RightClick);
    app.choosePopupEntry(*department.xgljjhb);
    EXPECT_TRUE(takeMessages().empty());
    auto& grid = *department.bg2;
    EXPECT_EQ(grid.cell(0, 2), "  借用 ");
    // Only the first row of a product carries its number and model. In a borrowed row the lender's
    // model takes the model column at its full 80 characters, the tick marks the loan, most
    // figures stay blank and the part name is repeated in the last column.
    const std::vector<std::vector<std::string>> rows = {
        {"1", "A100", "", "轴", "12", "-3", "0", "0", "0", "0", "0", "0", "        "},
        {"", "", "", "盖", "0", "0"},
        {"", "", "", "销", "0", "0"},
        // C has no parts: B's number and model take the row.
        {"", "A100" + std::string(76, ' '), "  √", "套", "10", "", "", "", "", "", "", "", "", "套      "},
        {"", "", "", "环", "0", "0"},
        {"4", "D400", ""},
    };
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            EXPECT_EQ(grid.cell(static_cast<int>(r + 1), static_cast<int>(c)), rows[r][c])
                << "row " << r + 1 << " col " << c;
    EXPECT_EQ(grid.cell(6, 3), "");
    // A successful listing unlocks the publication entry, and the failed one further down locks it
    // again.
    EXPECT_TRUE(department.scljwb->enabled());
    EXPECT_EQ(department.partsGridMode(), "k");

    writeSummaryPlan({});
    // Empties the file completely, so that there is no summary plan at all and not merely one
    // without lines.
    testsupport::writeFileBytes(records::summaryPlanFile, {});
    app.cell(*department.bg1, 1, 1, CellAction::RightClick);
    app.choosePopupEntry(*department.sxjhbb);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 没有生产汇总计划，此项不能完成！"});
    EXPECT_FALSE(department.scljwb->enabled());
    // The rows of the earlier listing must go too, or they would pass for the result of the failed
    // one.
    EXPECT_EQ(grid.cell(1, 1), "");
}

TEST_F(DepartmentTest, AnotherOpenPlanOnlyWarnsBeforeThePartsListing) {
    writeParts("A100", {{"轴", 2}});
    writeSummaryPlan({{"A100", 10}});
    // The stored name differs from the open plan. Listing the parts goes on after the warning,
    // whereas publishing from the same situation is refused.
    writeSummarisedName("20260301JH.ddj");
    writePickedPlan(planPath);
    auto& department = openDepartment();
    takeMessages();
    app.click(*department.sxjhb);
    EXPECT_EQ(takeMessages(),
              std::vector<std::string>{" 此计划不是汇总计划 ，零部件计划数据可能不对 ！汇总计划是：20260301JH.ddj  "});
    EXPECT_EQ(department.bg2->cell(1, 3), "轴");
    EXPECT_EQ(department.Label2->caption(), "状态 -- 工作计划列表");
    EXPECT_EQ(department.Label1->caption(), "零部件列表");
}

TEST_F(DepartmentTest, TheReviewHandOffKeepsTheOpenPlanForThePlanPicker) {
    writeParts("A100", {{"轴", 2}});
    writeParts("B200", {{"套", 2, "A100", 1}});
    writeSummaryPlan({{"A100", 10}, {"B200", 1}});
    writeSummarisedName("20260305JH.ddj");
    writePickedPlan(planPath);
    auto& department = openDepartment();
    app.click(*department.sxjhb);
    // A part name, a number and an empty cell are no model of the plan.
    for (auto [row, col] : {std::pair{1, 3}, std::pair{1, 0}, std::pair{3, 1}}) {
        // The department window is disabled as long as a dialog it opened is on screen, so still
        // being enabled means that the double click opened nothing.
        app.cell(*department.bg2, row, col, CellAction::DblClick);
        EXPECT_TRUE(department.enabled());
    }
    app.cell(*department.bg2, 2, 1, CellAction::DblClick);  // the lender A, in B's borrowed row
    EXPECT_FALSE(department.enabled());
    auto& review = app.window<planning::xglj>();
    EXPECT_TRUE(review.visible());
    EXPECT_EQ(review.Label2->caption(), "A100 零件列表");
    // The review gets its product through a hand-off file of its own. Sharing one with the plan
    // picker would replace the path of the open plan by A100.
    EXPECT_EQ(dialogs::readDialogHandoff(dialogs::reviewHandoffFile).path.trimmed(), "A100");
    app.closeWindow(review);
    EXPECT_TRUE(department.enabled());

    app.click(*department.dkjht);
    EXPECT_FALSE(department.enabled());
    // After the review the picker is still given the full path of the open plan, together with the
    // department's caller code 2.
    const auto handed = dialogs::readDialogHandoff(dialogs::planHandoffFile);
    EXPECT_EQ(handed.path.trimmed(), planPath);
    EXPECT_EQ(handed.callerCode, 2);
    // Nothing was chosen, so the hand-off still holds the path written on opening and the same
    // plan stays open.
    app.closeWindow(*app.window("dkjh"));
    EXPECT_TRUE(department.enabled());
    EXPECT_EQ(department.Label8->caption(), "20260305JH.ddj");
}

TEST_F(DepartmentTest, TextViewAndPasswordChangeHandOverWithTheDepartmentsCode) {
    writePickedPlan(planPath);
    auto& department = openDepartment();
    app.click(*department.skwb);
    const auto text = dialogs::readDialogHandoff(dialogs::textHandoffFile);
    EXPECT_EQ(text.path.trimmed(), planPath);
    EXPECT_EQ(text.callerCode, 2);
    EXPECT_TRUE(app.window("dkwj")->visible());
    app.closeWindow(*app.window("dkwj"));
    EXPECT_TRUE(department.enabled());

    app.click(*department.ggmm);
    // The caller code is a two-byte number, low byte first, so 2 reads as 02 00.
    EXPECT_EQ(testsupport::hexText(testsupport::readFileBytes(records::passwordCallerFile)), "02 00");
    EXPECT_TRUE(app.window("AMM")->visible());
    EXPECT_FALSE(department.enabled());
    app.click(*department.xtbz);  // ignored while disabled
    EXPECT_TRUE(handles.help->opened().empty());
}

// Adds control over the unit records, which decide whether the unit menu is shown, which entries
// it contains and what they are called.
class UnitMenuTest : public DepartmentTest {
protected:
    // Unit records: name and enable code by unit id; the option record 14 on or off.
    void writeUnits(bool optionOn, const std::vector<std::pair<int, std::int16_t>>& codes) {
        records::RecordFile file(records::unitNamesFile, records::UnitNameRecord::length);
        // All twenty records are blanked first, because a test may call this several times and
        // units switched on earlier would otherwise stay on.
        for (int n = 1; n <= 20; ++n) file.write(n, records::UnitNameRecord{});
        // The option counts as on when record 14 carries its own number, and 0 turns it off.
        file.write(14, records::UnitNameRecord{"ss", static_cast<std::int16_t>(optionOn ? 14 : 0)});
        // Comes last so that the listed codes replace the blanks. Each name contains the unit id,
        // which lets a caption be traced to its record.
        for (const auto& [id, code] : codes) file.write(id, records::UnitNameRecord{"单位" + std::to_string(id), code});
    }
};

TEST_F(UnitMenuTest, TheMenuFollowsTheOptionAndTheUnitRecords) {
    // A code below 1 turns a unit off and its own number turns it on. The 99 for unit 6 is
    // neither: the entry is shown, but does not take its name from the record.
    std::vector<std::pair<int, std::int16_t>> allOff, secondNotFirst{{2, 0}, {3, 3}, {6, 99}};
    for (int id : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 16, 17, 18, 19}) allOff.push_back({id, 0});
    struct Case {
        bool option;
        std::vector<std::pair<int, std::int16_t>> codes;
        bool menuShown;
    };
    // With the option off the menu stays hidden even though units 2 and 3 are on. With the option
    // on a single visible unit is enough, even one with the odd code 99; with every listed unit
    // off the menu disappears.
    std::vector<Case> cases = {{false, {{2, 2}, {3, 3}}, false},
                               {true, allOff, false},
                               {true, {{2, 2}}, true},
                               {true, secondNotFirst, true},
                               {true, {{6, 99}}, true}};
    for (auto& c : cases) {
        writeUnits(c.option, c.codes);
        // The window is opened anew for each case, because the unit records are applied when it
        // initialises.
        auto& department = openDepartment();
        EXPECT_EQ(department.CJQK->visible(), c.menuShown);
        app.closeWindow(department);
    }
    // Unit 2 off, unit 3 on: the menu starts at the separator above the second workshop.
    writeUnits(true, secondNotFirst);
    auto& department = openDepartment();
    EXPECT_FALSE(department.unitEntry(2)->visible());
    EXPECT_TRUE(department.unitEntry(3)->visible());
    EXPECT_EQ(department.unitEntry(3)->caption(), "单位3");
    // The separator has to stay visible although the unit 2 entry is hidden.
    EXPECT_TRUE(department.findControl("B10")->visible());
    // A record whose code is neither its number nor below 1 keeps the entry's own text.
    EXPECT_EQ(department.unitEntry(6)->caption(), "CJ5");
    EXPECT_TRUE(department.unitEntry(6)->visible());
}

TEST_F(UnitMenuTest, AUnitWindowOpensWithoutALoginAndTheProductionMenuWaitsForItToClose) {
    writeUnits(true, {{3, 3}, {13, 13}});
    auto& department = openDepartment();
    app.click(*department.unitEntry(3));
    platform::Window& workshop = *app.window("CJ2a");
    EXPECT_TRUE(workshop.visible());
    // The title comes from the unit's record, not from the window's own name.
    EXPECT_EQ(workshop.caption(), "单位3");
    EXPECT_FALSE(workshop.findControl("Command5")->enabled());
    // Open unit windows lock the production entry of the main window. The department window stays
    // usable, unlike with its dialogs, so a second unit can be opened from it.
    EXPECT_FALSE(main().SCB->enabled());
    EXPECT_TRUE(department.enabled());
    // The chosen unit is recorded on disk by id and name.
    const auto current = records::RecordFile(records::currentUnitFile, records::CurrentUnitRecord::length)
                             .read<records::CurrentUnitRecord>(1);
    EXPECT_EQ(current.unitId, 3);
    EXPECT_EQ(current.unitName.trimmed(), "单位3");

    app.click(*department.unitEntry(13));
    EXPECT_FALSE(app.window("CJ11a")->findControl("Command3")->enabled());
    // Closing the department must not release the production entry while a unit window is still
    // open; it comes back only once that window closes.
    app.closeWindow(department);
    EXPECT_FALSE(main().SCB->enabled());
    app.closeWindow(*app.window("CJ11a"));
    EXPECT_TRUE(main().SCB->enabled());
}

}  // namespace
}  // namespace productiontest
