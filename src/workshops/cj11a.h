#pragma once
// The outsourcing office: the published parts whose route has a named step of the
// office, the planned purchase, arrival date and actual order of the picked part written into its
// part record, the published plan rebuilt and the text list rewritten after every entry.
#include <cstdint>
#include <string>

#include "platform/grid.h"
#include "platform/window.h"
#include "records/plant_units.h"
#include "records/shell_records.h"
#include "records/signing_user.h"
#include "platform/conventions.h"
#include "workshops/picked_part.h"
#include "workshops/station_window.h"
#include "workshops/unit_window.h"

namespace workshops {

class CJ11a : public StationWindow {
public:
    static constexpr const char* windowName = "CJ11a";
    static constexpr std::int16_t unitId = records::outsourcingUnitId;
    explicit CJ11a(platform::Application& app) : StationWindow(app, windowName) {}

    platform::Label *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    platform::TextBox *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    platform::CommandButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    platform::Calendar* ca1 = nullptr;

    void gc1();  // sets up the grid
    void gc2();  // lists the office's lines and rewrites the text list
    void gc4();  // rebuilds the published parts plan
    void gc8();  // rebuilds and lists again
    void bg1_Click();
    void ca1_DateClick(platform::Day picked);
    void Command2_Click();  // 写入数据
    void Command3_Click();  // 改密码
    void Command4_Click();  // 速看文本

    int rowCount() const { return rowCount_; }

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void clearBoxes();
    void dropPick();
    void relist();

    records::SigningUser signingUser_{records::unitLastUserFile};
    int rowCount_ = 0;
    PartPick pick_;
};

}  // namespace workshops
