#pragma once
// The production department window: the open plan in the upper grid, the parts plan in the
// lower one, the parts-plan commands, the unit windows opened without a login, and the menus
// from which the assembly-side commands start.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/dialog_handoff.h"
#include "dialogs/dialog_handoff_record.h"
#include "planning/assembly_plan.h"
#include "planning/parts_explosion.h"
#include "platform/grid.h"
#include "platform/window.h"
#include "records/part_record.h"
#include "records/plan_line_record.h"

namespace planning {

class zdgz : public platform::Window, public dialogs::PlanPickerCaller {
public:
    static constexpr const char* windowName = "zdgz";
    explicit zdgz(platform::Application& app) : Window(app, windowName) {}

    platform::Grid *bg1 = nullptr, *bg2 = nullptr;
    platform::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
                    *Label7 = nullptr, *Label8 = nullptr;
    platform::TextBox *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    platform::ListBox* List1 = nullptr;
    platform::CommandButton *Command1 = nullptr, *Command2 = nullptr;

    // Menus and pop-ups.
    platform::MenuEntry *wj = nullptr, *dkjht = nullptr, *sxjhb = nullptr;
    platform::MenuEntry *DDGZ = nullptr, *ZDLJJH = nullptr, *xgljjh = nullptr;
    platform::MenuEntry *zjjht = nullptr, *sxsj = nullptr, *zjjha = nullptr, *zjjh = nullptr, *xzjl = nullptr,
                        *sctxt = nullptr, *skwb = nullptr;
    platform::MenuEntry* CJQK = nullptr;
    platform::MenuEntry *ggmm = nullptr, *xtbz = nullptr;
    platform::MenuEntry *a2 = nullptr, *jlkzzqk = nullptr, *xgkzz = nullptr, *scljwb = nullptr;
    platform::MenuEntry *b = nullptr, *sxjhbb = nullptr, *zjjhb = nullptr, *qxxzjla = nullptr, *xzjlb = nullptr,
                        *sctxtb = nullptr, *skwbb = nullptr, *xgljjhb = nullptr;

    // The entries of the unit menu, in menu order.
    struct UnitEntry {
        const char* entry;
        const char* designCaption;
        std::int16_t unitId;
        const char* separator;  // above the entry; null for the first
        const char* passwordButton;
    };
    static const std::array<UnitEntry, 15> unitEntries;
    platform::MenuEntry* unitEntry(std::int16_t unitId) const;

    // ---- procedures ----
    void gc1();         // lays out the plan grid
    void gc2();         // takes the plan path from the plan picker's hand-off file
    void gc3();         // lists the open plan
    void gc4();         // lays out the parts grid
    void gc8();         // lists the parts plan
    void gc9();         // opens the review window for the model in the parts grid's current cell
    void gc11(int ii);  // fills a parts-grid row from the part record held
    void gc12();        // refreshes the working copies
    void gc21();        // re-initialises; run at opening and whenever the plan picker closes
    void gc23();        // publishes the parts plan
    bool gc24();        // the warning form of the summary-plan check
    void GC25();        // builds the unit menu
    void gc26();        // writes the current unit before a unit window opens
    // One whole parts-plan run with the percentage in Text5; false when it was refused.
    bool gc30();
    std::optional<double> typedSurplus();

    // ---- handlers ----
    void dkjht_Click();
    void sxjhb_Click();
    void sxjhbb_Click();
    void ZDLJJH_Click();
    void Command2_Click();
    void xgljjh_Click();
    void skwb_Click();
    void ggmm_Click();
    void xtbz_Click();
    void scljwb_Click();
    void bg2_Click();
    void bg2_DblClick();
    void openUnitWindow(const UnitEntry& unit);

    void reloadFromPlanHandoff() override { gc21(); }

    // Window state.
    const std::string& planPath() const { return planPath_; }
    const std::string& viewMode() const { return viewMode_; }
    const std::string& partsGridMode() const { return partsGridMode_; }
    void setViewMode(std::string mode) { viewMode_ = std::move(mode); }
    void setPartsGridMode(std::string mode) { partsGridMode_ = std::move(mode); }
    // The part record read last (gc11 fills a row from it).
    records::PartRecord heldPart;
    // The plan or summary-plan line read last.
    records::PlanLineRecord heldLine;
    std::int16_t launchUnitId = 0;
    // The assemblable list, the assembly plan and its release.
    AssemblyPlanning assembly{*this};

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void setPlanEntriesEnabled(bool enabled);
    void showSurplusEntry(bool shown);
    void refreshPlanView(bool fromPopup);
    // The open plan's name as the window shows it.
    std::string openPlanName() const;

    // The plan picker's record as read last: the open plan's path and the last caller code.
    // The review hand-off never changes it, so the picker is always handed the open plan.
    dialogs::DialogHandoffRecord handoff_;
    std::string planPath_;
    std::string viewMode_;
    std::string partsGridMode_;
    ExplosionOutcome lastExplosion_;
    std::array<platform::MenuEntry*, 15> units_{};
    std::array<platform::MenuEntry*, 15> separators_{};
};

}  // namespace planning
