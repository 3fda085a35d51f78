#pragma once
// The parts-plan review: the part list of one product (handed over in CD4.DAT) with its
// planning figures, and the correction of the required, scheduled and purchase figures of one
// own part at a time, written into the part file.
#include <cstdint>
#include <string>

#include "platform/grid.h"
#include "platform/window.h"
#include "records/part_record.h"

namespace planning {

class xglj : public platform::Window {
public:
    static constexpr const char* windowName = "xglj";
    explicit xglj(platform::Application& app) : Window(app, windowName) {}

    platform::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
                    *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr;
    platform::Grid* bg1 = nullptr;
    platform::TextBox *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
                      *Text6 = nullptr, *Text8 = nullptr, *Text9 = nullptr;
    platform::CommandButton* Command1 = nullptr;
    platform::Calendar* ca1 = nullptr;

    void gc1();  // (re)loads the title and the grid from CD4.DAT and the part file
    void gc2();  // clears the boxes and disables 确认
    void bg1_Click();
    void Command1_Click();
    void Text6_Click();
    void ca1_DateClick(platform::Day picked);
    void Label10_Click();

    const std::string& modelKey() const { return modelKey_; }
    int selectedRow() const { return selectedRow_; }
    int partCount() const { return partCount_; }

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    std::string partFile() const;

    std::string modelKey_;
    std::string userName_;
    int selectedRow_ = 0;
    // The part the picked row lists (number and name as shown): 确认 writes onto that part only.
    std::string listedNo_, listedName_;
    int partCount_ = 0;
    bool purchaseLocked_ = false;
    // The box texts as the row click filled them from the stored record, so that 确认 writes
    // only what the user changed over what the part file holds by then.
    struct Loaded {
        std::string required, scheduled, purchasedStock, plannedPurchase, arrivalDate;
    } loaded_;
};

}  // namespace planning
