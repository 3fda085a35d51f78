#pragma once
// The read-only viewers of a unit's daily report: kcjb shows a machining workshop's report (.CjB),
// kcpb (assembly/kcpb.h) an assembly workshop's (.ZPB). Each shows the report handed over in
// LSCD5.DAT when it is the report of the unit named in cjcm.DAT, refuses any other, and gives the
// unit window its input back when it closes. One window design; the two differ only by the small
// table of their report.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/handed_path.h"
#include "platform/conventions.h"
#include "platform/grid.h"
#include "platform/window.h"
#include "records/record_file.h"

namespace workshops {

inline constexpr const char* foreignReportText = " 选中的不是本车间报表！";

class DailyReportViewer : public platform::Window {
public:
    struct Report {
        const char* captionWord;  // " 生产日报表", " 组装日报表"
        std::size_t recordLength;
        std::vector<platform::GridColumn> columns;
        // The unit id a report line carries.
        std::int16_t (*unitOf)(const records::Bytes& line);
        // The eight-digit date of a line, as stored.
        std::string (*dateOf)(const records::Bytes& line);
        // The cells of the line at `position` (from 1), column 0 first.
        std::vector<std::string> (*cellsOf)(const records::Bytes& line, int position);
        // The unit window given back for a unit id; empty for none.
        std::string_view (*unitWindow)(std::int16_t unitId);
        dialogs::PickerFiles handed;  // what its report picker lists
    };

    platform::Grid* bg1 = nullptr;

    void gc1();  // sets up the grid
    void gc2();  // tests the report's unit and fills the grid, or refuses the report

    // The unit read from cjcm.DAT at opening and the report path read from LSCD5.DAT.
    std::int16_t unitId() const { return unitId_; }
    const std::string& reportPath() const { return reportPath_; }
    int linesShown() const { return linesShown_; }

protected:
    DailyReportViewer(platform::Application& app, std::string name, Report report);

    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    Report report_;
    std::int16_t unitId_ = 0;
    std::string unitName_;  // trimmed
    std::string reportPath_;
    int linesShown_ = 0;
};

class kcjb : public DailyReportViewer {
public:
    static constexpr const char* windowName = "kcjb";
    explicit kcjb(platform::Application& app);
};

}  // namespace workshops
