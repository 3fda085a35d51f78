#pragma once
// The look that the three password changes share: caption "更改密码", the login picture, the
// name box, the old password, the new password twice, the confirm button and the status line.
#include <string>

#include "platform/window.h"

namespace accounts {

class PasswordChangeDialog : public platform::Window {
public:
    platform::TextBox* Text1 = nullptr;  // the old password
    platform::TextBox* Text2 = nullptr;  // the new password
    platform::TextBox* Text3 = nullptr;  // the new password again
    platform::ComboBox* Combo1 = nullptr;
    platform::CommandButton* Command2 = nullptr;
    platform::Label* Label4 = nullptr;  // status line
    platform::Label* Label1 = nullptr;  // "名称"
    platform::Label* Label2 = nullptr;  // "请输入原密码"
    platform::Label* Label3 = nullptr;  // "请输入新密码"
    platform::Label* Label5 = nullptr;  // "再输入一遍"

protected:
    PasswordChangeDialog(platform::Application& app, std::string name);
    void design() override;
    // Moves the rows from the new password down by `twips`, to make room for another row.
    void moveNewPasswordRowsDown(int twips);
};

}  // namespace accounts
