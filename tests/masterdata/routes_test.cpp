// The route window DP3 and the outsourcing step that DP2 keeps: the steps written byte for
// byte, the rows a step may go to, the units offered, and the route a borrowed part shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "masterdata/dp2.h"
#include "masterdata/dp3.h"
#include "masterdata/master_data_fixture.h"
#include "records/part_record.h"
#include "records/product_record.h"
#include "records/route_step_record.h"
#include "records/selected_product_record.h"
#include "records/shell_records.h"

using namespace records;
using masterdata::DP2;
using masterdata::DP3;
using platform::CellAction;

namespace {

// A step as "name/unit id", the empty step as "(空)/0".
using Steps = std::vector<std::string>;

class RoutesTest : public mdtest::MasterDataTest {
protected:
    RoutesTest() {
        RecordFile names(unitNamesFile, UnitNameRecord::length);
        names.write(2, UnitNameRecord{"一车间", 2});
        names.write(3, UnitNameRecord{"二车间", 3});
        names.write(4, UnitNameRecord{"三车间", 4});
        names.write(13, UnitNameRecord{"外协办", 13});
        writeProducts({{"机械", "电机", "YB2", "160-4"}, {"机械", "水泵", "IS", "80-65"}});
    }
    // Parts 1.. of a product, each with its route file name; "-" is a deleted part.
    void writeParts(const std::string& key, const std::vector<std::string>& names) {
        RecordFile file(partFilePath(key), PartRecord::length);
        for (std::size_t i = 0; i < names.size(); ++i) {
            PartRecord part;
            part.partNo = static_cast<std::int16_t>(i + 1);
            part.name = names[i];
            part.qtyPerProduct = 1;
            if (names[i] != "-") part.routeFile = routeFileName(key, names[i]);
            file.write(part.partNo, part);
        }
    }
    void borrow(const std::string& key, int partNo, const std::string& lender, int lentNo) {
        RecordFile file(partFilePath(key), PartRecord::length);
        auto part = file.read<PartRecord>(partNo);
        part.lendingProduct = lender;
        part.lendingPartNo = static_cast<std::int16_t>(lentNo);
        file.write(partNo, part);
    }
    void writeRoute(const std::string& routeFile, const Steps& steps) {
        RecordFile file(routeFilePath(routeFile), RouteStepRecord::length);
        std::int16_t n = 0;
        for (const std::string& step : steps) {
            const auto slash = step.find('/');
            ++n;
            file.write(n, RouteStepRecord{n, step.substr(0, slash),
                                          static_cast<std::int16_t>(std::stoi(step.substr(slash + 1)))});
        }
    }
    Steps route(const std::string& routeFile) {
        Steps steps;
        RecordFile file(routeFilePath(routeFile), RouteStepRecord::length);
        for (const auto& step : readRoute(file))
            steps.push_back(step.workshopName.trimmed() + "/" + std::to_string(step.unitId));
        return steps;
    }
    DP3& openOn(int productIndex, int partRow) {
        DP3& window = app.window<DP3>();
        window.show();
        app.select(*window.List1, productIndex);
        app.cell(*window.bg1, partRow, 1, CellAction::Click);
        return window;
    }
    // Picks the unit at `index` of the workshop box, Enter, "确认 &Y".
    void add(DP3& window, int index) {
        app.key(*window.Text2, 13);
        app.select(*window.Combo1, index);
        app.key(*window.Combo1, 13);
        app.click(*window.Command2);
    }
};

TEST_F(RoutesTest, AStepTakesNameAndUnitIdFromOneEntryOfTheWorkshopList) {
    writeParts("YB2160-4", {"轴"});
    DP3& window = openOn(0, 1);
    // 一车间 with Enter, then 二车间 with the mouse and "确认 &Y": the step is 二车间's.
    app.key(*window.Text2, 13);
    app.select(*window.Combo1, 0);
    app.key(*window.Combo1, 13);
    app.select(*window.Combo1, 1);
    app.click(*window.Command2);
    EXPECT_EQ(testsupport::hexText(RecordFile(routeFilePath("YB2160-4轴.JG"), RouteStepRecord::length).readBytes(1)),
              testsupport::hexText(encodeRecord(RouteStepRecord{1, "二车间", 3})));
    // A typed name of an entry counts as that entry; one that no entry has writes nothing.
    for (const char* typed : {"三车间", " 外协办 ", "九车间", "三车"}) {
        app.key(*window.Text2, 13);
        app.type(*window.Combo1, typed);
        app.key(*window.Combo1, 13);
        app.click(*window.Command2);
    }
    EXPECT_EQ(route("YB2160-4轴.JG"), (Steps{"二车间/3", "三车间/4", "外协办/13"}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(RoutesTest, APickedRowCountsOnlyInsideTheRouteTheStepGoesTo) {
    writeParts("YB2160-4", {"轴", "端盖"});
    writeRoute("YB2160-4轴.JG", {"A/2", "B/3", "C/4", "D/2", "E/3"});
    writeRoute("YB2160-4端盖.JG", {"A/2", "B/3"});
    DP3& window = openOn(0, 1);
    EXPECT_EQ(window.stepCount(), 5);
    app.cell(*window.bg2, 5, 1, CellAction::Click);
    EXPECT_EQ(window.pickedStepRow(), 5);
    // Another part: the pick is dropped, so the step goes to the free slot, not to row 5.
    app.cell(*window.bg1, 2, 1, CellAction::Click);
    EXPECT_EQ(window.pickedStepRow(), 0);
    add(window, 2);
    EXPECT_EQ(route("YB2160-4端盖.JG"), (Steps{"A/2", "B/3", "三车间/4"}));
    EXPECT_EQ(testsupport::readFileBytes(routeFilePath("YB2160-4端盖.JG")).size(), 3 * RouteStepRecord::length);
    // A row below the route is no pick.
    app.cell(*window.bg2, 7, 1, CellAction::Click);
    EXPECT_EQ(window.pickedStepRow(), 0);
}

TEST_F(RoutesTest, AFullRouteTakesAStepOnlyInAPickedRow) {
    writeParts("YB2160-4", {"轴"});
    Steps full;
    for (int n = 1; n <= 20; ++n) full.push_back("S" + std::to_string(n) + "/2");
    writeRoute("YB2160-4轴.JG", full);
    DP3& window = openOn(0, 1);
    add(window, 1);
    EXPECT_EQ(route("YB2160-4轴.JG"), full);
    app.cell(*window.bg2, 5, 1, CellAction::Click);
    add(window, 1);
    full[4] = "二车间/3";
    EXPECT_EQ(route("YB2160-4轴.JG"), full);
    EXPECT_EQ(window.pickedStepRow(), 0);
}

TEST_F(RoutesTest, ABorrowedPartShowsAndRearrangesTheLendersRouteAndAddsToItsOwn) {
    writeParts("YB2160-4", {"轴", "风扇"});
    writeParts("IS80-65", {"泵体", "叶轮"});
    borrow("YB2160-4", 2, "IS80-65", 2);
    writeRoute("IS80-65叶轮.JG", {"一车间/2", "(空)/0", "三车间/4"});
    DP3& window = openOn(0, 2);
    EXPECT_EQ(window.Text2->text(), "风扇");
    EXPECT_EQ(window.shownPartRecord().name.trimmed(), "叶轮");
    EXPECT_EQ(window.bg2->cell(3, 1), "三车间");
    // ↑ on the last step shown, then × on step 1: both in the lender's route, numbers kept.
    app.click(*window.Command4);
    app.cell(*window.bg2, 1, 1, CellAction::Click);
    app.click(*window.Command5);
    EXPECT_EQ(route("IS80-65叶轮.JG"), (Steps{"(空)/0", "三车间/4", "(空)/0"}));
    EXPECT_EQ(testsupport::hexText(RecordFile(routeFilePath("IS80-65叶轮.JG"), RouteStepRecord::length).readBytes(2)),
              testsupport::hexText(encodeRecord(RouteStepRecord{2, "三车间", 4})));
    // Row 3 is picked, which the own, empty route does not have: the step goes to its slot 1.
    app.cell(*window.bg2, 3, 1, CellAction::Click);
    add(window, 0);
    EXPECT_EQ(route("YB2160-4风扇.JG"), (Steps{"一车间/2"}));
    EXPECT_EQ(route("IS80-65叶轮.JG"), (Steps{"(空)/0", "三车间/4", "(空)/0"}));
    // A lent part beyond the lender's file has no route: nothing shown, the buttons do nothing.
    borrow("YB2160-4", 2, "IS80-65", 9);
    app.cell(*window.bg1, 2, 1, CellAction::Click);
    EXPECT_EQ(window.stepCount(), 0);
    EXPECT_EQ(window.bg2->cell(0, 1), "");
    app.click(*window.Command5);
    EXPECT_EQ(route("IS80-65叶轮.JG"), (Steps{"(空)/0", "三车间/4", "(空)/0"}));
}

TEST_F(RoutesTest, OnlyEnabledMachiningUnitsAndTheOutsourcingOfficeAreOffered) {
    {
        RecordFile names(unitNamesFile, UnitNameRecord::length);
        names.write(5, UnitNameRecord{"四车间", 0});  // disabled
        names.write(6, UnitNameRecord{"五车间", 7});  // a code that is not its own number
        names.write(11, UnitNameRecord{"十车间", 11});
        names.write(12, UnitNameRecord{"公司", 12});
        names.write(14, UnitNameRecord{"选项", 14});
        names.write(16, UnitNameRecord{"机装一", 16});
        names.write(17, UnitNameRecord{"机装二", 17});
        names.write(18, UnitNameRecord{"一装", 18});
    }
    DP3& window = app.window<DP3>();
    window.show();
    std::vector<std::string> offered;
    for (const auto& choice : window.workshopChoices()) offered.push_back(std::to_string(choice.unitId) + choice.name);
    EXPECT_EQ(offered, (std::vector<std::string>{"2一车间", "3二车间", "4三车间", "11十车间", "13外协办", "16机装一",
                                                 "17机装二"}));
    EXPECT_EQ(window.Combo1->listCount(), 7);
    EXPECT_EQ(window.Combo1->item(4), "外协办");
}

TEST_F(RoutesTest, TheCatalogueHandOverListsOneProductAndIsDeleted) {
    RecordFile(selectedProductFile, SelectedProductRecord::length).write(1, SelectedProductRecord{2});
    DP3& window = app.window<DP3>();
    window.show();
    ASSERT_EQ(window.List1->listCount(), 1);
    EXPECT_EQ(window.List1->item(0), " 2    IS80-65");
    EXPECT_FALSE(fileExists(selectedProductFile));
    // Closing gives the part list back, which lists every product.
    app.closeWindow(window);
    DP2& parts = app.window<DP2>();
    EXPECT_TRUE(parts.visible());
    EXPECT_EQ(parts.List1->listCount(), 2);
}

// The outsourcing step after a confirm in the part list, for each route it may meet.
TEST_F(RoutesTest, TheOutsourcingStepFollowsTheMarkThroughTheWholeRoute) {
    Steps full;
    for (int n = 1; n <= 20; ++n) full.push_back("S/2");
    struct Case {
        const char* what;
        bool outsourced;
        Steps before, after;
    };
    const Case cases[] = {
        {"outsourced, no route yet", true, {}, {"外协办/13"}},
        {"outsourced, after the used steps", true, {"A/2", "B/3"}, {"A/2", "B/3", "外协办/13"}},
        {"outsourced, into the first empty step", true, {"A/2", "(空)/0", "B/3"}, {"A/2", "外协办/13", "B/3"}},
        {"outsourced, one behind an empty step", true, {"A/2", "(空)/0", "外协办/13"}, {"A/2", "(空)/0", "外协办/13"}},
        {"outsourced, a full route", true, full, full},
        {"not outsourced, every step emptied",
         false,
         {"外协办/13", "A/2", "(空)/0", "X/13"},
         {"(空)/0", "A/2", "(空)/0", "(空)/0"}},
        {"not outsourced, nothing to empty", false, {"A/2"}, {"A/2"}},
    };
    writeParts("YB2160-4", {"轴"});
    DP2& window = app.window<DP2>();
    window.show();
    app.select(*window.List1, 0);
    for (const Case& c : cases) {
        testsupport::writeFileBytes(routeFilePath("YB2160-4轴.JG"), {});
        writeRoute("YB2160-4轴.JG", c.before);
        app.cell(*window.bg1, 1, 1, CellAction::Click);
        window.Check1->setValue(c.outsourced ? 1 : 0);
        app.key(*window.Text3, 13);
        app.click(*window.Command2);
        EXPECT_EQ(route("YB2160-4轴.JG"), c.after) << c.what;
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(RoutesTest, NoStepIsWrittenOverAStepWhoseNumberWasDamaged) {
    writeParts("YB2160-4", {"轴"});
    const std::string path = routeFilePath("YB2160-4轴.JG");
    const struct {
        const char* what;
        std::function<void()> addStep;
    } writers[] = {
        {"a step added in the route window", [&] { add(openOn(0, 1), 1); }},
        {"the outsourcing step of an outsourced part",
         [&] {
             DP2& window = app.window<DP2>();
             window.show();
             app.select(*window.List1, 0);
             app.cell(*window.bg1, 1, 1, CellAction::Click);
             window.Check1->setValue(1);
             app.key(*window.Text3, 13);
             app.click(*window.Command2);
         }},
    };
    const struct {
        const char* what;
        std::size_t cutTo;  // bytes of the damaged step left in the file; 0 keeps it whole
    } damages[] = {{"whole", 0}, {"cut short", 4}};
    for (const auto& w : writers)
        for (const auto& d : damages) {
            SCOPED_TRACE(std::string(w.what) + ", " + d.what);
            testsupport::writeFileBytes(path, {});
            writeRoute("YB2160-4轴.JG", {"A/2", "B/3"});
            {
                RecordFile file(path, RouteStepRecord::length);
                file.write(3, RouteStepRecord{0, "C", 4});
                if (d.cutTo > 0) file.truncate(2 * RouteStepRecord::length + d.cutTo);
            }
            const auto before = testsupport::readFileBytes(path);
            const std::size_t shown = messages().size();
            w.addStep();
            EXPECT_EQ(testsupport::readFileBytes(path), before);
            ASSERT_EQ(messages().size(), shown + 1);
            EXPECT_EQ(messages().back(), " 文件已损坏，没有写入：MOLVA\\XTWJ\\CJWJ\\YB2160-4轴.JG ！");
            // Closing the route window brings the part list back; both are closed.
            for (platform::Window* open : {static_cast<platform::Window*>(&app.window<DP3>()),
                                           static_cast<platform::Window*>(&app.window<DP2>())})
                if (open->visible()) app.closeWindow(*open);
        }
}

// The first route step an outsourced part gets from the office's stored name: the name as
// stored, leading blanks and all, or blank when the office has none; a deleted part gets no route.
TEST_F(RoutesTest, TheOutsourcingStepCarriesTheOfficeNameAsStoredAndADeletedPartNoRoute) {
    const char* const stored[] = {" 外协办", ""};
    writeParts("YB2160-4", {"轴"});
    DP2& window = app.window<DP2>();
    window.show();
    app.select(*window.List1, 0);
    for (const char* name : stored) {
        SCOPED_TRACE(name);
        RecordFile(unitNamesFile, UnitNameRecord::length).write(13, UnitNameRecord{name, 13});
        testsupport::writeFileBytes(routeFilePath("YB2160-4轴.JG"), {});
        app.cell(*window.bg1, 1, 1, CellAction::Click);
        window.Check1->setValue(1);
        app.key(*window.Text3, 13);
        app.click(*window.Command2);
        EXPECT_EQ(
            testsupport::hexText(RecordFile(routeFilePath("YB2160-4轴.JG"), RouteStepRecord::length).readBytes(1)),
            testsupport::hexText(encodeRecord(RouteStepRecord{1, name, 13})));
    }
    // An outsourced part confirmed without a name is a deleted slot: no route is touched.
    app.click(*window.Command3);
    app.type(*window.Combo1, "销");
    app.key(*window.Combo1, 13);
    app.key(*window.Text3, 13);
    app.click(*window.Check1);
    app.focus(*window.Combo1);
    app.type(*window.Combo1, "");
    app.click(*window.Command2);
    EXPECT_EQ(readRecord<PartRecord>(partFilePath("YB2160-4"), 2).name.trimmed(), "-");
    EXPECT_EQ(readRecord<PartRecord>(partFilePath("YB2160-4"), 2).routeFile.trimmed(), "");
    EXPECT_FALSE(fileExists("MOLVA\\XTWJ\\CJWJ\\YB2160-4-.JG"));
    EXPECT_FALSE(fileExists("MOLVA\\XTWJ\\CJWJ\\YB2160-4.JG"));
}

}  // namespace
