#pragma once
// The list editor: shows one lookup list, adds a value, gives a picked entry a new value and
// deletes the picked entry. Opened by DP1 and DP2 through the request in CPWJ\LSCD2.DAT.
#include <string>

#include "platform/window.h"

namespace masterdata {

class LJM : public platform::Window {
public:
    static constexpr const char* windowName = "LJM";
    explicit LJM(platform::Application& app) : Window(app, windowName) {}

    platform::Label *Label1 = nullptr, *Label2 = nullptr;
    platform::ListBox* List1 = nullptr;
    platform::TextBox* Text1 = nullptr;
    platform::CommandButton *Command1 = nullptr, *Command2 = nullptr, *Command4 = nullptr;

    void Command4_Click();
    void gc1();
    void List1_Click();
    void Command2_Click();
    void Command1_Click();

    const std::string& listFile() const { return listFile_; }
    int callerCode() const { return callerCode_; }
    long pickedEntry() const { return pickedEntry_; }

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    std::string listFile_;
    int callerCode_ = 0;
    long pickedEntry_ = 0;
};

}  // namespace masterdata
