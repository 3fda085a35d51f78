#pragma once
// The assembly side of the production department window: the assemblable list in the plan grid,
// the part view of one product, the assembly plan (all products, selective, typed quantities)
// with its deductions from the working copies, and the release of the assembly orders.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "planning/assembly_analysis.h"
#include "records/failure.h"
#include "records/plan_line_record.h"

namespace planning {

class zdgz;

class AssemblyPlanning {
public:
    explicit AssemblyPlanning(zdgz& window) : w_(window) {}

    // One chosen product: {row number, model, quantity as text}; in use while rowNo >= 1.
    struct Entry {
        int rowNo = 0;
        std::string model;
        std::string quantity;
        bool deducted = false;  // its quantity has already been taken from the working copies
        bool inUse() const { return rowNo >= 1; }
    };
    static constexpr int tableSize = 1000;
    using Table = std::array<Entry, tableSize + 1>;  // entry 0 is never used

    // ---- procedures ----
    void gc10();                                   // the part view of the product in bg1's current row
    void gc14();                                   // the header row of the assemblable list
    void gc15(int row, const std::string& model);  // the plan figures of one bg1 row
    void gc16();                                   // builds the assemblable list
    void gc18();                                   // selection menus, then the list again
    void gc20();                                   // enters the analysis view
    void gc22();                                   // generates the assembly plan and its release list
    void gc27();                                   // deducts every entry not deducted yet
    void gc28();                                   // the release list
    void gc29();                                   // releases the assembly orders

    // ---- handlers ----
    void zjjh_Click();
    void xgkzz_Click();
    void jlkzzqk_Click();
    void xzjl_Click();
    void sctxt_Click() { gc22(); }
    void qxxzjla_Click();
    void sxsj_Click();
    void bg1_Click();
    void bg1_DblClick() { gc10(); }
    void Text2_KeyPress(int& keyAscii);
    void Text2_LostFocus();
    void Command1_Click() { gc29(); }

    // ---- state ----
    const Table& selectionTable() const { return selectionTable_; }
    int entryCount() const { return entryCount_; }

private:
    // What one build of the assemblable list reads: the summary plan, every product's quantity and
    // the open plan's total lines.
    struct Analysis {
        std::vector<records::PlanLineRecord> summary;
        std::vector<AnalysedProduct> products;
        std::map<std::string, records::PlanLineRecord> totals;
        // The summary plan or a working copy that was there but could not be read.
        std::vector<records::FileFailure> failures;
    };
    Analysis analyse() const;

    enum class QuantityOutcome { NotFound, Refused, Deducted };
    // The quantity step: applies a quantity to the product of bg1's current row and deducts it.
    QuantityOutcome gc17();
    // The record step: writes the product just deducted into bg1 and the selection table.
    void gc19();
    void refreshForNewPlan(const char* doneNotice);
    bool typedQuantityPending(const std::string& model) const;
    // The number in Text2 when it reads above 0.
    double typedQuantity() const;
    // Text2 holds a text that is no number: true, with the Warning. `leavingTheBox` always says
    // it; the quantity step says it unless leaving the box has just said it for the same text.
    bool typedQuantityRefused(bool leavingTheBox);
    int firstFreeEntry() const;
    void emptySelectionTable();

    zdgz& w_;
    // The text whose refusal leaving the box said last, until the quantity step has refused it.
    std::optional<std::string> refusalSaidOnLeaving_;
    // The analysis the list builds of one command share; null: each build analyses afresh.
    const Analysis* heldAnalysis_ = nullptr;
    Table selectionTable_{};
    Table releaseTable_{};
    std::string editedModel_;
    int entryCount_ = 0;
    std::string selectiveMode_;
    // What the quantity step leaves for the record step.
    std::string deductedModel_;
    std::int32_t deductedQuantity_ = 0;
    // The product the part view shows, and its row in the assemblable list.
    std::string partViewModel_;
    int partViewRow_ = 0;
    // The plan open when the release list was generated: the release names it.
    std::string releasePlanName_;
};

}  // namespace planning
