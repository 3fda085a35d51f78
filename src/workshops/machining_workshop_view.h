#pragma once
// The machining station: the published parts routed through one unit, the progress figures of the
// picked part written into its part record, the published plan rebuilt after every write, and the
// unit's daily report. CJ1a..CJ10a are this station alone; a machining-and-assembly window
// carries it beside its assembly station under other control names, so the station works through
// the controls it is given rather than through a window of its own.
#include <cstdint>
#include <string>

#include "planning/published_parts_plan.h"
#include "platform/grid.h"
#include "platform/window.h"
#include "records/shell_records.h"
#include "records/signing_user.h"
#include "platform/conventions.h"
#include "workshops/picked_part.h"
#include "workshops/unit_window.h"

namespace workshops {

// The controls the station works through, with their names in CJ1a.
struct MachiningControls {
    platform::Grid* grid = nullptr;                 // bg1
    platform::TextBox* scheduled = nullptr;         // Text6 安排加工
    platform::TextBox* wip = nullptr;               // Text7 在制品数
    platform::TextBox* completed = nullptr;         // Text8 已完成数
    platform::TextBox* scrap = nullptr;             // Text10 废品
    platform::TextBox* defective = nullptr;         // Text11 次品
    platform::CommandButton* write = nullptr;       // Command2 写入数据
    platform::CommandButton* regenerate = nullptr;  // Command3 生成日报表
    platform::CommandButton* openReport = nullptr;  // Command4 打开日报表
    platform::Label* model = nullptr;               // Label7 型号：
    platform::Label* partName = nullptr;            // Label8 名称：
    platform::Label* planCode = nullptr;            // Label1
};

class MachiningWorkshopView {
public:
    MachiningWorkshopView(platform::Window& window, std::int16_t unitId, planning::PublishedPlanVariant variant);

    // The controls of a fresh design of the window: their opening state and their events.
    void bind(const MachiningControls& controls);

    // Opening, first part: the day, the signing user and the unit named in cjcm.DAT.
    void openStart(platform::OpeningSteps& steps);
    // Opening, second part: the plan code, the list, the rebuild and the list again.
    void openList(platform::OpeningSteps& steps);
    // Closing: while a write is not in a report, asks whether to make it (`prompt`) and does.
    void queryClose(const char* prompt);

    void gc1();  // sets up the grid
    void gc2();  // lists the routed lines
    void gc4();  // rebuilds the published parts plan
    void gc8();  // rebuilds and lists again
    void gc9();  // regenerateWorkshopDailyReport
    void bg1_Click();
    void Command2_Click();  // 写入数据
    void Command3_Click();  // 生成日报表
    void Command4_Click();  // 打开日报表

    std::int16_t unitId() const { return unitId_; }
    const std::string& dateKey() const { return dateKey_; }
    const std::string& signingUser() const { return signingUser_.name(); }
    const records::SigningUser& signer() const { return signingUser_; }
    int rowCount() const { return rowCount_; }
    bool reportDue() const { return reportDue_ != 0; }

private:
    platform::Application& app() const { return window_.app(); }
    void clearBoxes();
    void dropPick();
    void relist();

    platform::Window& window_;
    std::int16_t unitId_;
    planning::PublishedPlanVariant variant_;
    MachiningControls c_;
    std::string dateKey_;
    records::SigningUser signingUser_{records::unitLastUserFile};
    int rowCount_ = 0;
    PartPick pick_;
    // Set by every write, cleared once a report holds every line; kept from one opening to the
    // next for the whole run.
    std::int16_t reportDue_ = 0;
    bool planRebuilt_ = false;  // the last rebuild of ljzjh.dat ran to its end
};

}  // namespace workshops
