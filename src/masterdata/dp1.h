#pragma once
// The product catalogue: the administrator loads CPWJ1.dat into a table, adds, changes, moves
// and deletes products there, and saves the table back; a double-click hands a product to the
// part list.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "masterdata/lookup_lists.h"
#include "platform/grid.h"
#include "platform/window.h"

namespace masterdata {

class DP1 : public platform::Window {
public:
    static constexpr const char* windowName = "DP1";
    explicit DP1(platform::Application& app) : Window(app, windowName) {}

    // The catalogue holds at most this many products (the grid shows one row past the last).
    static constexpr int maxProducts = 4998;

    platform::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
                    *Label7 = nullptr, *Label8 = nullptr, *Label10 = nullptr, *Label11 = nullptr;
    platform::Grid* bg1 = nullptr;
    platform::ComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr;
    platform::TextBox *Text2 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    platform::CommandButton *Command1 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
                            *Command6 = nullptr, *Command7 = nullptr;

    void Command7_Click();
    void gc3();
    void gc8();
    void gc5();
    void bg1_Click();
    void Command1_Click();
    void gc7();
    void gc1();
    void gc6();
    void gc2();
    void gc4();
    void Command3_Click();
    void Command4_Click();
    void Command6_Click();
    void Command5_Click();
    void bg1_DblClick();
    void Label3_Click();
    // Lookup lists: open the editor on a list, fill the three boxes (bounded), refill them.
    void gc9(int listCode);
    void gc11();
    void gc13();

    // Read-only views for tests.
    int productCount() const { return productCount_; }
    int selectedRow() const { return selectedRow_; }
    int additionsSinceSave() const { return additionsSinceSave_; }

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    // Row r of the table holds product r; stock and wip travel with the row's texts.
    struct Row {
        long number = 0;
        std::array<std::string, 6> parts;  // category, name, series, model, option 1, option 2
        std::int32_t stock = 0, wip = 0;
        bool holdsProduct() const { return number > 0; }
    };
    static constexpr int tableRows = 5000;

    Row& row(int r) { return table_[static_cast<std::size_t>(r)]; }
    void emptyTable();
    void showRow(int r);
    // The first row that holds no product (productCount + 1 after a redisplay).
    int firstFreeRow() const;
    // The six input boxes as they would be stored.
    std::array<std::string, 6> entry() const;
    void clearInputBoxes();
    void enableInput(bool enabled);
    bool changedSinceSave() const { return additionsSinceSave_ >= 1 || entryConfirmed_ || rowsRearranged_; }

    std::vector<Row> table_;
    int productCount_ = 0;
    // The record after the catalogue's end still holds data (a damaged product number): no
    // product is added over it.
    bool endSlotDamaged_ = false;
    bool refusedAsDamaged();
    int selectedRow_ = 0;
    int additionsSinceSave_ = 0;
    bool rowsRearranged_ = false;
    bool entryConfirmed_ = false;
    bool duplicateFound_ = false;
    bool handOverPending_ = false;
    std::string catalogueUser_;
    ListCombos listCombos_;
};

}  // namespace masterdata
