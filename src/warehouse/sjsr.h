#pragma once
// The parts warehouse: receipts, issues and stocktakes of one part at a time, booked into the
// part's record and reported, booking by booking, in the day's parts report.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/grid.h"
#include "platform/window.h"
#include "records/part_record.h"
#include "records/parts_warehouse_daily_report_record.h"
#include "bookings/booking_journal.h"
#include "records/shell_records.h"
#include "records/signing_user.h"

namespace warehouse {

class sjsr : public platform::Window {
public:
    static constexpr const char* windowName = "sjsr";
    explicit sjsr(platform::Application& app) : Window(app, windowName) {}

    platform::ListBox *List1 = nullptr, *List2 = nullptr;
    // Text8 库存数, Text6 新入库, Text7 今出库, Text9 毛坯数, Text10 安排加工, Text11 在制品数,
    // Text12 已完成数, Text13 外购库存, Text14 计划外购, Text15 到贷时间.
    platform::TextBox *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr,
                      *Text11 = nullptr, *Text12 = nullptr, *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr;
    // Label1..Label10 caption the boxes; Label11, Label12 the lists.
    platform::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
                    *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr,
                    *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr;
    platform::CommandButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    platform::Grid* bg1 = nullptr;
    platform::Calendar* ca1 = nullptr;

    void gc1();  // product list
    void gc2();  // part list of the chosen product
    void gc3();  // empties the boxes
    void gc4();  // lays out the grid
    void gc5();  // the day's report into the grid
    void gc6();  // the user name
    void gc7();  // deletes the day's report while it holds no line
    void List1_Click();
    void List2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text15_Click();
    void ca1_DateClick(platform::Day picked);

    // The journal of a booking: the day's report and a part file.
    static bookings::BookingJournal bookingJournal();

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    // What the boxes of a booking hold: the receipt and issue, and each figure the user changed
    // after the pick (null: left as filled).
    struct Entry {
        bool stocktake = false;
        std::int32_t received = 0, issued = 0;
        std::optional<std::int32_t> stock, blankStock, wip, completed, purchasedStock, plannedPurchase;
        std::optional<std::string> arrivalDate;
    };
    // The boxes read and checked; null (the Warning shown) when one breaks the rule.
    std::optional<Entry> readEntry();
    // After a booking: no part picked, the day's report as it now is.
    void showBooked();
    // The day's report as it now is.
    void showReport();
    // The part as the booking leaves it; null (the Warning shown) when a figure overflows.
    std::optional<records::PartRecord> applyEntry(const records::PartRecord& stored, const Entry& entry,
                                                  const std::string& signature);
    records::PartsWarehouseDailyReportRecord reportLineFor(const records::PartRecord& part, const Entry& entry) const;

    bool stocktake() const;
    std::string reportPath() const;

    std::string reportFile_;  // <dateKey>B.ddb, fixed when the window opens
    std::string chosenModelKey_;
    std::string partFile_;  // defined path of the chosen model's part file
    int loadedPartNo_ = 0;  // the part whose figures fill the boxes; 0 when none can be booked
    records::SigningUser signingUser_{records::departmentLastUserFile};
    // The part as the boxes were filled from it, so that a booking writes only what the user
    // changed over what the part file holds by then.
    struct Filled {
        std::string name;
        std::string stock, blankStock, wip, completed, purchasedStock, plannedPurchase, arrivalDate;
    } filled_;
};

}  // namespace warehouse
