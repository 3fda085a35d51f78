#pragma once
// The route window: for a part picked from a product's part list, the steps of its process
// route through the workshops and the outsourcing office (MOLVA\XTWJ\CJWJ\<route file>).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/grid.h"
#include "platform/window.h"
#include "records/part_record.h"

namespace masterdata {

class DP3 : public platform::Window {
public:
    static constexpr const char* windowName = "DP3";
    explicit DP3(platform::Application& app) : Window(app, windowName) {}

    platform::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
                    *Label6 = nullptr, *Label7 = nullptr;
    platform::ListBox* List1 = nullptr;
    platform::Grid *bg1 = nullptr, *bg2 = nullptr;
    platform::TextBox* Text2 = nullptr;
    platform::ComboBox* Combo1 = nullptr;
    platform::CommandButton *Command2 = nullptr, *Command4 = nullptr, *Command5 = nullptr, *Command6 = nullptr;

    void gc1();
    void List1_Click();
    void gc3();
    void gc2();
    void bg1_Click();
    void gc7();
    void gc14();
    void gc4();
    void gc5();
    void gc13();
    void gc9();
    void Text2_KeyPress(int& keyAscii);
    void Text2_LostFocus();
    void Combo1_KeyPress(int& keyAscii);
    void bg2_Click();
    void Command2_Click();
    void Command4_Click();
    void Command6_Click();
    void Command5_Click();

    // A unit the workshop box offers.
    struct WorkshopChoice {
        std::int16_t unitId = 0;
        std::string name;
    };

    // Read-only views for tests.
    int selectedPartRow() const { return selectedPartRow_; }
    int partCount() const { return partCount_; }
    int stepCount() const { return stepCount_; }
    int pickedStepRow() const { return pickedStepRow_; }
    const std::vector<WorkshopChoice>& workshopChoices() const { return workshopChoices_; }
    const records::PartRecord& shownPartRecord() const { return shownPartRecord_; }

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    bool partNameValid() const;
    // The part file of the picked product; empty when none is picked.
    std::string partFilePath() const;
    // The entry the workshop box stands on: its chosen item, or the one whose name was typed.
    const WorkshopChoice* chosenWorkshop() const;
    // The current row of the route grid when it is a step of the route shown; 0 otherwise.
    int currentStepRow() const;
    // Exchanges steps k and k + 1 of the route shown (names and unit ids; numbers stay).
    void exchangeSteps(int k);

    long selectedProductNo_ = 0;
    std::string partFileName_;
    std::string modelKey_;
    int selectedPartRow_ = 0;
    int partCount_ = 0;
    records::PartRecord shownPartRecord_;
    int stepCount_ = 0;
    int pickedStepRow_ = 0;
    std::vector<WorkshopChoice> workshopChoices_;
};

}  // namespace masterdata
