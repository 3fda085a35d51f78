#pragma once
// The master-data menu of the database administrators: the product catalogue, the part list and
// the administrator password change.
#include "platform/window.h"

namespace accounts {

class dk : public platform::Window {
public:
    static constexpr const char* windowName = "dk";
    explicit dk(platform::Application& app);

    platform::CommandButton* Command1 = nullptr;  // "产品基本信息 &A"
    platform::CommandButton* Command2 = nullptr;  // "零件基本信息 &B"
    platform::CommandButton* Command3 = nullptr;  // "更改密码 &C"

    void Command1_Click() { openNext("DP1"); }
    void Command2_Click() { openNext("DP2"); }
    void Command3_Click() { openNext("BCPMM1"); }

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    // dk closes while the chosen window is open; that window shows dk again when it closes.
    void openNext(const char* windowName);

    bool openedNext_ = false;
};

}  // namespace accounts
