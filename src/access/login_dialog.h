#pragma once
// The look that the three logins share: the login picture, the name box with its list of users,
// the password box and the confirm button; the focus goes to the name box whenever the window
// becomes active.
#include <string>

#include "platform/window.h"

namespace accounts {

// Every password box takes ten characters, the width of the password fields, so a password is
// stored as typed.
inline constexpr int passwordBoxLength = 10;

// A password box: "*" for each character, at most `maxLength` of them.
void setUpPasswordBox(platform::TextBox& box, int maxLength = passwordBoxLength);

// A new password with a character that code page 936 cannot hold would be stored as "?" and
// never match what is typed again: the Warning is shown, the box focused, and true returned.
// The character is not named, as the box hides what was typed.
inline constexpr const char* unstorablePasswordText = "    密码中有不能存入文件的字符，没有写入 ！";
bool refusedAsUnstorablePassword(platform::TextBox& box);

class LoginDialog : public platform::Window {
public:
    platform::Label* Label1 = nullptr;  // "名称"
    platform::Label* Label2 = nullptr;  // "请输入密码"
    platform::ComboBox* Combo1 = nullptr;
    platform::TextBox* Text1 = nullptr;
    platform::CommandButton* Command1 = nullptr;

protected:
    LoginDialog(platform::Application& app, std::string name);
    // Creates the controls; Enter in the password box moves the focus to the confirm button.
    void design() override;
    void Form_Activate() override;
};

}  // namespace accounts
