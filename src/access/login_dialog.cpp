/*
 * Builds the controls that the logins share and gives password boxes their common setup and check,
 * which other dialogs can call as free functions too.
 */
#include "access/login_dialog.h"

#include "platform/application.h"
#include "platform/conventions.h"

namespace accounts {

using namespace platform;

void setUpPasswordBox(TextBox& box, int maxLength) {
    box.setPasswordChar('*');
    box.setMaxLength(maxLength);
}

// An empty result from unstorableCharacter means that the text can be stored, so the caller may go
// on; after true it must stop before writing.
bool refusedAsUnstorablePassword(TextBox& box) {
    if (box.window().app().unstorableCharacter(box.text()).empty()) return false;
    showMessage(box.window().app(), MessageKind::Warning, unstorablePasswordText);
    box.setFocus();
    return true;
}

LoginDialog::LoginDialog(Application& app, std::string name) : Window(app, std::move(name)) {}

void LoginDialog::design() {
    resize(5400, 3300);
    setFrame(WindowFrame::FixedDialog);
    setBackground(Background::LoginPicture);
    Label1 = &add<Label>("Label1", 480, 540, 1380, 300);
    Label1->setCaption("名称");
    Combo1 = &add<ComboBox>("Combo1", 1920, 480, 2760, 360);
    Label2 = &add<Label>("Label2", 480, 1140, 1380, 300);
    Label2->setCaption("请输入密码");
    Text1 = &add<TextBox>("Text1", 1920, 1080, 2760, 360);
    setUpPasswordBox(*Text1);
    Command1 = &add<CommandButton>("Command1", 1920, 1800, 1500, 480);
    Command1->setCaption("确认 &Y");
    enterMovesFocus(*Text1, *Command1);
}

// Combo1 is null until design() has run, so a derived window that replaces design() must still
// have it created before activation.
void LoginDialog::Form_Activate() { Combo1->setFocus(); }

}  // namespace accounts
