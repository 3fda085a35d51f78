#pragma once
// The finished-goods warehouse: the lines of the open plan, and receipts, issues, work in
// process and stocktakes of one model booked on its total line and reported in the day's report.
#include <cstdint>
#include <string>

#include "dialogs/dialog_handoff.h"
#include "dialogs/dialog_handoff_record.h"
#include "platform/grid.h"
#include "platform/window.h"
#include "bookings/booking_journal.h"
#include "records/shell_records.h"
#include "records/signing_user.h"

namespace warehouse {

class cprk : public platform::Window, public dialogs::PlanPickerCaller {
public:
    static constexpr const char* windowName = "cprk";
    explicit cprk(platform::Application& app) : Window(app, windowName) {}

    // The journal of a booking: the day's report and a plan.
    static bookings::BookingJournal bookingJournal();

    platform::Grid* bg1 = nullptr;
    // Text3 现库存数, Text1 今日出库, Text2 今日入库, Text4 今日在制品; Text5..Text8 hidden working
    // fields (Text7 the plan path as handed over).
    platform::TextBox *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
                      *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    platform::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
                    *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    platform::CommandButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;

    void gc1();  // lays out the grid
    void gc2();  // the plan path from the plan picker's hand-off record
    void gc3();  // the open plan into the grid
    void gc4();  // empties the boxes; booking off
    void gc6();  // re-initialise
    void bg1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    void reloadFromPlanHandoff() override { gc6(); }

    const std::string& planPath() const { return planPath_; }
    const std::string& pickedModel() const { return pickedModel_; }

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    bool stocktake() const { return Text3->enabled(); }
    // The last total line of the picked model's groups, 0 when it has none.
    int lastTargetOf(const std::string& model) const;
    // After a booking: no model picked, the plan as it now is.
    void showBooked();
    // The plan as it now is.
    void showPlan();

    std::string planPath_;
    dialogs::DialogHandoffRecord handoff_;
    records::SigningUser signingUser_{records::departmentLastUserFile};
    std::string pickedModel_;
    // The total line whose figures the boxes show, and those figures as shown, so that a
    // booking writes only what the user changed over what the plan holds by then.
    int targetLine_ = 0;
    std::string shownStock_, shownWip_;
};

}  // namespace warehouse
