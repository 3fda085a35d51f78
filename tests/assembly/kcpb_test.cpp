// The assembly report viewer kcpb: the own unit's report shown in the assembly report's columns,
// another unit's refused.
#include <gtest/gtest.h>

#include "assembly/assembly_fixture.h"
#include "assembly/kcpb.h"
#include "records/assembly_daily_report_record.h"
#include "records/record_file.h"

namespace assemblytest {
namespace {

class KcpbTest : public AssemblyTest {};

TEST_F(KcpbTest, ShowsItsOwnColumnsAndTestsItsOwnUnitField) {
    const char* path = "MOLVA\\报表文件\\20260305三装.ZPB";
    {
        records::RecordFile file(path, records::AssemblyDailyReportRecord::length);
        for (int n = 1; n <= 2; ++n) {
            records::AssemblyDailyReportRecord line;
            line.lineNo = static_cast<std::int16_t>(n);
            line.reportDate = "20260305";
            line.modelKey = "  A100  ";
            line.plannedQty = 50;
            line.completedQty = 10 * n;
            line.wip = 3;
            line.signature = "2026-3-5 9:05:33/李四";
            line.remark = "返工";
            line.unitId = 18;
            file.write(n, line);
        }
    }
    writeCurrentUnit(18, "三装");
    writeReportPath(path);
    auto& viewer = app.window<assembly::kcpb>();
    viewer.show();
    ASSERT_TRUE(viewer.visible());
    EXPECT_EQ(viewer.caption(), "20260305 # 三装 组装日报表");
    EXPECT_EQ(viewer.bg1->cols(), 8);
    EXPECT_EQ(viewer.bg1->cell(0, 1), "        型号规格");
    const std::string row2[] = {
        "2", "A100", "50", "20", "3", "2026-3-5 9:05:33/李四" + std::string(9, ' '), "返工" + std::string(26, ' '), ""};
    for (int col = 0; col < 8; ++col) EXPECT_EQ(viewer.bg1->cell(2, col), row2[col]) << col;
    // Listed, the grid is on its first cell.
    EXPECT_EQ(std::pair(viewer.bg1->row(), viewer.bg1->col()), std::pair(1, 1));
    app.closeWindow(viewer);
    // The same file in another assembly unit is refused.
    writeCurrentUnit(19, "四装");
    viewer.show();
    EXPECT_FALSE(viewer.loaded());
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" 选中的不是本车间报表！"});
}

}  // namespace
}  // namespace assemblytest
