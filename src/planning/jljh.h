#pragma once
// The plan editor "建立计划": order lines of a plan file, the summary run, moves, blanking,
// backup and restore.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/dialog_handoff.h"
#include "dialogs/dialog_handoff_record.h"
#include "platform/window.h"
#include "records/plan_line_record.h"
#include "records/product_record.h"
#include "records/shell_records.h"

namespace planning {

class jljh : public platform::Window, public dialogs::PlanPickerCaller {
public:
    static constexpr const char* windowName = "jljh";
    explicit jljh(platform::Application& app);

    // (Re)initialisation; the plan picker runs it when it closes.
    void gc14();
    void reloadFromPlanHandoff() override { gc14(); }
    // Empties the product boxes and the plan and model captions, then the entry boxes.
    void gc1();
    // Empties and lays out the plan grid.
    void gc2();
    // Enables the product list and the grid.
    void gc3();
    // Writes the line being entered (at the marked line or the next free one).
    void gc4();
    // Loads the open plan into the grid.
    void gc5();
    // Empties the entry boxes.
    void gc6();
    // Reads the two lines of an exchange; gc8 writes them crosswise.
    void gc7(int p, int q);
    void gc8(int p, int q);
    // Shows the marked line in the entry boxes.
    void gc9();
    // Reads the plan picker's hand-off and shows the picked plan's name.
    void gc10();
    // Enables the entry boxes, the move and blank buttons and the summary menu.
    void gc11();
    // Carry search: the stock and work in process of the picked model's last line.
    void gc12();
    // Shows the picked product's number, model, stock and work in process on the next free row.
    void gc13();

    // The plan file that every operation opens.
    std::string openPlanPath() const;

    // Window state.
    const std::string& planPath() const { return planPath_; }
    int nextFreeRow() const { return nextFreeRow_; }
    int markedRow() const { return markedRow_; }
    int clickedRow() const { return clickedRow_; }
    bool summaryPickMode() const { return summaryPickMode_; }

    platform::ListBox* List1 = nullptr;
    platform::Grid* bg1 = nullptr;
    platform::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
                    *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr,
                    *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr;
    platform::TextBox *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
                      *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr,
                      *Text11 = nullptr, *Text12 = nullptr;
    platform::CommandButton *Command1 = nullptr, *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr;
    platform::Calendar* ca1 = nullptr;
    platform::MenuEntry *jlxjh = nullptr, *dkjht = nullptr, *ggmm = nullptr, *xtbz = nullptr, *a = nullptr,
                        *hj = nullptr, *dkhj = nullptr, *jshj = nullptr, *sxxd = nullptr, *bfjh = nullptr,
                        *hyjh = nullptr, *schzwb = nullptr;

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void fillProductList();
    void List1_Click();
    void Command1_Click();
    void Text9_KeyPress(int& key);
    void showCalendar(int target);
    void ca1_DateClick(platform::Day picked);
    void ca1_LostFocus();
    void bg1_Click();
    void bg1_MouseDown(platform::MouseButton button);
    void Label12_Click();
    void pickSummaryPoint(int row);
    void clearEditMark();
    void Command5_Click();
    void Command7_Click();
    void Command6_Click();
    void exchange(int p, int q);
    void jlxjh_Click();
    void dkjht_Click();
    void ggmm_Click();
    void xtbz_Click();
    void schzwb_Click();
    void dkhj_Click();
    void sxxd_Click();
    void jshj_Click();
    void bfjh_Click();
    void hyjh_Click();
    void showLine(int row, const records::PlanLineRecord& line);
    // The carry search: the stock and work in process of the picked model's last line.
    void carryFiguresFrom(const std::vector<records::PlanLineRecord>& lines);
    std::string signature();

    std::string planPath_;
    std::string newPlanName_;
    std::string windowDateKey_;
    records::PlanLineRecord lineBuffer_;
    // Whether lineBuffer_ holds the marked line as read at its mark (not a record read since).
    bool markedLineInBuffer_ = false;
    records::PlanLineRecord exchangeHeld_[2];
    int nextFreeRow_ = 1;
    int shownRows_ = 0;           // the grid rows a load filled last
    bool gridShowsPlan_ = false;  // loaded since the grid was last laid out
    int markedRow_ = 0;
    int clickedRow_ = 0;
    int selectedProductNo_ = 0;
    std::int32_t carriedStock_ = 0;
    std::int32_t carriedWip_ = 0;
    std::string carriedFromPlan_;  // the plan the carry search read last
    int calendarTarget_ = 1;
    bool summaryPickMode_ = false;
    int summaryHead_ = 0;
    int summaryTail_ = 0;
    int summaryClickCount_ = 0;
    std::string signingUser_;  // LS2.DAT as read at the last initialisation
    records::ProductRecord product_;
    dialogs::DialogHandoffRecord handoff_;
};

}  // namespace planning
