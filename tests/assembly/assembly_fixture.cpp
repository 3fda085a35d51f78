/*
 * Lays down the record files that the assembly windows read, reads back the ones they write, and
 * drives the windows by name. The writers number their records from 1 and store record n at
 * position n, so a line number in a record is also its place in the file. The window helpers find
 * their controls through control(), and those that type, click or pick also expect the application
 * to accept the action, so a refused one is recorded as a failure where it happens and not only in
 * a later file check.
 */
#include "assembly/assembly_fixture.h"

#include "records/assembly_assignment_record.h"
#include "records/assembly_order_record.h"
#include "records/data_path.h"
#include "records/record_file.h"
#include "records/shell_records.h"
#include "records/values.h"

namespace assemblytest {

void AssemblyTest::writeOrders(const std::vector<Order>& orders) {
    records::RecordFile file(records::assemblyOrderFile, records::AssemblyOrderRecord::length);
    int n = 0;
    for (const Order& o : orders) {
        records::AssemblyOrderRecord order;
        order.lineNo = static_cast<std::int16_t>(++n);
        order.releaseDate = o.releaseDate;
        order.planName = o.planName;
        order.modelKey = o.model;
        order.qty = o.qty;
        file.write(n, order);
    }
}

void AssemblyTest::writeSlots(const std::vector<Slot>& slots) {
    records::RecordFile file(records::assemblyAssignmentsFile, records::AssemblyAssignmentRecord::length);
    int n = 0;
    for (const Slot& s : slots) {
        records::AssemblyAssignmentRecord slot;
        slot.slotNo = static_cast<std::int16_t>(++n);
        slot.modelKey = s.model;
        slot.workshopName = "装配";
        slot.unitId = static_cast<std::int16_t>(s.unitId);
        file.write(n, slot);
    }
}

void AssemblyTest::writePlanOf(const std::string& name, const std::vector<std::string>& models) {
    records::RecordFile file(records::joinDataPath(records::planFolder, name), records::PlanLineRecord::length);
    int n = 0;
    for (const std::string& model : models) {
        records::PlanLineRecord line;
        line.lineNo = static_cast<std::int16_t>(++n);
        line.modelKey = model;
        line.orderNo = model.empty() ? "合计：" : "D-" + std::to_string(n);
        line.lineKind = model.empty() ? records::totalLineKind : 0;
        // These fixed figures mark a line as untouched: a wip that is still 5 shows that no write
        // reached it.
        line.plannedQty = 100;
        line.wip = 5;
        line.signature = "2026-3-1 8:00:00/李四";
        file.write(n, line);
    }
}

records::PlanLineRecord AssemblyTest::planLine(const std::string& name, int n) {
    return records::RecordFile(records::joinDataPath(records::planFolder, name), records::PlanLineRecord::length)
        .read<records::PlanLineRecord>(n);
}

std::vector<records::AssemblyDailyReportRecord> AssemblyTest::report(const std::string& file) {
    std::vector<records::AssemblyDailyReportRecord> lines;
    const std::string path = "MOLVA\\报表文件\\" + file;
    // A report that was never made reads as an empty list, so a test can check that nothing was
    // written.
    if (!records::fileExists(path)) return lines;
    records::RecordFile report(path, records::AssemblyDailyReportRecord::length);
    for (std::int64_t n = 1; n <= report.recordCount(); ++n)
        lines.push_back(report.read<records::AssemblyDailyReportRecord>(n));
    return lines;
}

platform::Window& AssemblyTest::open(const std::string& window, const std::string& caption) {
    platform::Window& w = *app.window(window);
    // The caption is set before the window is shown, and both steps run guarded, so a failure
    // during opening ends up as a message that the test can read.
    app.runGuarded([&] {
        w.setCaption(caption);
        w.show();
    });
    return w;
}

platform::Control& AssemblyTest::control(const std::string& window, const std::string& name) {
    platform::Control* c = app.window(window)->findControl(name);
    EXPECT_NE(c, nullptr) << window << "." << name;
    return *c;
}

platform::Grid& AssemblyTest::grid(const std::string& window, const std::string& name) {
    // The cast is unchecked: the caller must name a control that is a grid.
    return static_cast<platform::Grid&>(control(window, name));
}

void AssemblyTest::type(const std::string& window, const std::string& box, const std::string& text) {
    EXPECT_TRUE(app.type(control(window, box), text)) << box;
}

void AssemblyTest::click(const std::string& window, const std::string& name) {
    EXPECT_TRUE(app.click(control(window, name))) << name;
}

// Row 0 holds the headings, so the first data row is 1.
void AssemblyTest::pick(const std::string& window, const std::string& name, int row, int col) {
    EXPECT_TRUE(app.cell(grid(window, name), row, col, platform::CellAction::Click)) << name << " " << row;
}

}  // namespace assemblytest
