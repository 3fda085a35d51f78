#pragma once
// The system-settings window: department users and their rights, the system, company and
// workshop names, the products of the assembly workshops, and the two attribute captions.
#include <array>
#include <cstdint>
#include <string>

#include "access/department_user_record.h"
#include "platform/window.h"

namespace settings {

class qx : public platform::Window {
public:
    static constexpr const char* windowName = "qx";
    explicit qx(platform::Application& app);

    // Users tab.
    void gc1();                // locks the boxes of the rights userBuffer holds
    void gc2();                // unlocks the ten rights boxes
    void gc3();                // counts the holders of the system-settings right
    void gc4(std::int16_t n);  // loads user n into userBuffer and the rights boxes
    void gc5();                // lists the users again
    void gc6();                // stores the attribute captions
    // Names tab.
    void gc7();  // loads the unit names
    // Assembly tab.
    void gc8();  // fills the pool and assignment lists
    void gc9();  // fills the workshop box

    platform::TabControl* SSTab1 = nullptr;

    // Tab 0: users and rights.
    platform::Label *Label1 = nullptr, *Label2 = nullptr, *Label5 = nullptr;
    platform::ComboBox* Combo1 = nullptr;
    platform::Frame* Frame1 = nullptr;
    std::array<platform::CheckBox*, 10> rightsBoxes{};  // Check1..Check10
    platform::CommandButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

    // Tab 1: names. Text1(0)..Text1(12) hold records 1 to 13.
    std::array<platform::TextBox*, 13> Text1{};
    platform::TextBox *Text2 = nullptr, *Text3 = nullptr, *Text6 = nullptr, *Text7 = nullptr;
    platform::CheckBox *Check11 = nullptr, *Check13 = nullptr;
    platform::CommandButton *Command4 = nullptr, *Command5 = nullptr;
    platform::Label* Label4 = nullptr;

    // Tab 2: assembly workshops.
    platform::Label* Label6 = nullptr;
    platform::TextBox* Text8 = nullptr;
    platform::ComboBox* Combo2 = nullptr;
    platform::ListBox *List1 = nullptr, *List2 = nullptr;
    platform::CommandButton *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr, *Command9 = nullptr,
                            *Command10 = nullptr, *Command11 = nullptr, *Command12 = nullptr;

    // Tab 3: attribute captions.
    platform::Label* Label3 = nullptr;
    platform::TextBox *Text4 = nullptr, *Text5 = nullptr;

    // The name box and tick box of a name record (1 to 13, 16 to 19); null for another record.
    platform::TextBox* nameBox(std::int16_t record) const;
    platform::CheckBox* tickBox(std::int16_t record) const;

protected:
    void design() override;
    void Form_Load() override;
    platform::Control* openingFocus() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void designUsersTab();
    void designNamesTab();
    void designAssemblyTab();
    void designCaptionsTab();

    // Users tab.
    void Combo1_LostFocus();
    void rightsBox_Click(int k);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void listUsers();
    void warnLastHolder();
    bool soleHolderOfSettingsRight(std::int16_t userNo);

    // Names tab.
    void tickBox_Click(std::int16_t record);
    void option_Click(std::int16_t record);
    void Command5_Click();
    void Command4_Click();
    void namesSaved();

    // Assembly tab.
    void Combo2_LostFocus();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void SSTab1_Click(int previousTab);
    bool workshopChosen() const;

    // Users tab state.
    accounts::DepartmentUserRecord userBuffer;
    std::int16_t editedUserNo = 0;  // the user "更改" took into editing; 0 = none
    std::int16_t chosenUserNo = 0;  // the user whose list item the box held when left
    std::string chosenUserName;
    int settingsHolderCount = 0;  // users holding the system-settings right
    bool holderWarned = false;    // the last-holder warning was shown since opening
    bool usersChanged = false;
    bool captionsRead = false;  // the attribute captions were read when the window opened

    // Names tab state: the record number while its tick box is ticked, else 0.
    std::array<std::int16_t, 21> unitEnableCode{};

    // Assembly tab state.
    int assemblyChoice = 0;
    std::int16_t assemblyUnitId = 0;
    std::int16_t chosenPoolSlot = 0;
    std::int16_t chosenAssignmentSlot = 0;
    bool repeatMode = false;
};

}  // namespace settings
