#pragma once
// The part list: the bill of materials of the product picked in the product list, kept in
// MOLVA\XTWJ\ljk\<modelKey>.dat.
#include <cstdint>
#include <string>
#include <vector>

#include "masterdata/lookup_lists.h"
#include "platform/grid.h"
#include "platform/window.h"
#include "records/part_record.h"

namespace masterdata {

class DP2 : public platform::Window {
public:
    static constexpr const char* windowName = "DP2";
    explicit DP2(platform::Application& app) : Window(app, windowName) {}

    // The grid shows parts 1 to 4999; a part file takes no more.
    static constexpr int maxParts = 4999;

    platform::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
                    *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label10 = nullptr, *Label13 = nullptr,
                    *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr;
    platform::ListBox *List1 = nullptr, *List2 = nullptr;
    platform::Grid *bg1 = nullptr, *bg2 = nullptr;
    platform::ComboBox *Combo1 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr, *Combo7 = nullptr, *Combo9 = nullptr;
    platform::TextBox* Text3 = nullptr;
    platform::CheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
    platform::CommandButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
                            *Command6 = nullptr, *Command7 = nullptr;

    void gc1();
    void List1_Click();
    void gc3();
    void gc2();
    void bg1_Click();
    void gc7();
    void gc4();
    void gc5();
    void gc6();
    void Text3_KeyPress(int& keyAscii);
    void Text3_LostFocus();
    void Command2_Click();
    // How a part write treats scrap, defective and spare312: a confirm zeroes them, a delete
    // keeps what is stored.
    enum class WriteKind { Confirm, Delete };
    void gc12(std::int16_t position, WriteKind kind = WriteKind::Confirm);
    void Command3_Click();
    void Command7_Click();
    // Keeps the outsourcing step (unit 13) of the written part's route in line with its mark.
    void gc17(std::int16_t position);
    // Lays out the lent-parts grid empty; no lent part stays picked.
    void gc14();
    // Borrowing: list the lending products, pick one, pick its lent part.
    void Label13_Click();
    void List2_Click();
    void bg2_Click();
    // Moving a part up or down and deleting it; the part table of a move.
    void Command4_Click();
    void Command6_Click();
    void Command5_Click();
    void gc10();
    void gc11(int first);
    // Lookup lists: open the editor, fill the five boxes (bounded), refill them, add a value.
    void gc8(int listCode);
    void gc13();
    void gc16();

    // What the borrowing controls choose and the next part write stores.
    struct BorrowingChoice {
        std::string lendingProductKey;  // empty = none
        int lendingPartPick = 0;        // row of bg2 = the lent part's number; 0 = none
    };
    BorrowingChoice borrowing;

    const std::string& modelKey() const { return modelKey_; }
    int selectedPartRow() const { return selectedPartRow_; }
    int partCount() const { return partCount_; }
    int lentPartCount() const { return lentPartCount_; }
    // The part file of the picked product (MOLVA\XTWJ\ljk\...); empty when none is picked.
    std::string partFilePath() const;

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void enableEntry(bool enabled);
    bool partNameValid() const;
    bool confirmsMoveOrDelete(const char* warning);
    void showPartGridFromLeft();
    // Exchanges the selected part with its neighbour above (-1) or below (+1).
    void movePart(int offset);
    // The part table of a move holds parts 1 to 5000.
    static constexpr int partTableRows = 5000;

    long selectedProductNo_ = 0;
    std::string partFileName_;
    std::string modelKey_;
    int selectedPartRow_ = 0;
    int partCount_ = 0;
    int lentPartCount_ = 0;
    std::vector<records::PartRecord> partTable_;
    std::string outsourcedMark_;
    bool closingForRoute_ = false;
    std::string userName_;
    ListCombos listCombos_;
};

}  // namespace masterdata
