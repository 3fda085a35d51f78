#pragma once
// The assembly station: the released orders of the products assigned to one workshop, the
// day's assembly report, and the write of completed and in-process quantities into the report
// and into the plan. The assembly windows carry it alone; the machining-and-assembly windows
// carry it beside the machining station, under other control names.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/control.h"
#include "platform/grid.h"
#include "platform/window.h"
#include "bookings/booking_journal.h"
#include "records/shell_records.h"
#include "records/signing_user.h"

namespace assembly {

// What the window and the station share: taken when the window opens.
struct UnitSession {
    std::string dateKey;  // the day of opening; names the day's reports
    // The unit user who logged in last; signs every line.
    records::SigningUser user{records::unitLastUserFile};
};

// The station's controls in the window that carries it.
struct AssemblyControls {
    platform::Grid* orders = nullptr;          // bg2
    platform::Grid* report = nullptr;          // bg1
    platform::Label* planLabel = nullptr;      // Label5
    platform::Label* modelLabel = nullptr;     // Label1 (Label16 in zj1a)
    platform::TextBox* completed = nullptr;    // Text3
    platform::TextBox* inProcess = nullptr;    // Text4
    platform::TextBox* remark = nullptr;       // Text5
    platform::CommandButton* write = nullptr;  // Command1
};

// The journal of an assembly window's write: its unit's day report and a plan.
bookings::BookingJournal assemblyBookingJournal(std::string_view windowName);

class AssemblyStation {
public:
    AssemblyStation(platform::Window& window, std::int16_t unitId, const UnitSession& session)
        : window_(window), unitId_(unitId), session_(session) {}

    std::int16_t unitId() const { return unitId_; }
    // Binds the controls of a freshly built window and ties their events.
    void bind(const AssemblyControls& controls);
    // Nothing picked, no plan read: the state every opening starts from.
    void reset();

    void gc1();  // sets up the report grid
    void gc2();  // lists the released orders of this workshop; throws records::FileFailure
    void gc4();  // lists the day's report lines
    // Both grids set up and empty, as an opening that could not read its lists leaves them.
    void showEmptyLists();

    void bg2_Click();
    void bg1_Click();
    void Command1_Click();

    const std::string& planName() const { return planName_; }
    const std::string& pickedModel() const { return pickedModel_; }

private:
    struct PickedOrder {
        std::string model;
        std::int32_t planned = 0;
    };
    void setEntryEnabled(bool enabled);
    // After a write: the report as it now is, the entry emptied and closed.
    void showWritten();
    // The report as it now is.
    void showReport();
    void setUpOrderGrid();
    void clearBoxes();
    std::string reportPathText() const;

    platform::Window& window_;
    std::int16_t unitId_;
    const UnitSession& session_;
    AssemblyControls c_;
    std::string unitName_;
    std::string planName_;
    std::string pickedModel_;
    std::optional<PickedOrder> pickedOrder_;  // the order row picked last, when it holds an order
    int overwriteTarget_ = 0;
};

}  // namespace assembly
