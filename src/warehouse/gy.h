#pragma once
// Kitting supply: material supply picks a part name, a material or a standard-part code from its
// lookup list and sees, over the summary plan, every part that uses it with its required quantity
// (and, for a material, its two weights); total rows collected by double-click go into the
// kitting-supply text, shown in the text viewer. It writes nothing else.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/grid.h"
#include "platform/window.h"
#include "warehouse/kitting_supply.h"

namespace warehouse {

class gy : public platform::Window {
public:
    static constexpr const char* windowName = "gy";
    explicit gy(platform::Application& app) : Window(app, windowName) {}

    platform::OptionButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    platform::TextBox *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
                      *Text6 = nullptr;
    platform::Label *Label1 = nullptr, *Label2 = nullptr;
    platform::ListBox* List1 = nullptr;
    platform::Grid* bg1 = nullptr;
    platform::CommandButton *Command1 = nullptr, *Command2 = nullptr;

    void gc1();  // fills the item list from the chosen list file
    void gc2();  // the grid headers
    void List1_Click();
    void bg1_DblClick();
    void Command1_Click();
    void Command2_Click();

    KittingView view() const { return view_; }
    const KittingTotal& pendingTotal() const { return pendingTotal_; }
    const std::vector<KittingTotal>& collectedTotals() const { return collected_; }

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void chooseView(KittingView view);
    // gc3, gc4 and gc5 of the three views: one listing, told its view.
    void showListing();
    void showText();

    std::string attributeCaption1_, attributeCaption2_;
    KittingView view_ = KittingView::Materials;
    KittingTotal pendingTotal_;
    std::vector<KittingTotal> collected_;
};

}  // namespace warehouse
