/*
 * Lays out the shared window for changing a password and lets a derived window open a gap above
 * the new password rows.
 */
#include "access/password_change_dialog.h"

#include "access/login_dialog.h"

namespace accounts {

using namespace platform;

PasswordChangeDialog::PasswordChangeDialog(Application& app, std::string name) : Window(app, std::move(name)) {}

void PasswordChangeDialog::design() {
    setCaption("更改密码");
    resize(5700, 4200);
    setFrame(WindowFrame::FixedDialog);
    setBackground(Background::LoginPicture);
    // Created in the order the Tab key visits them.
    Text1 = &add<TextBox>("Text1", 2160, 960, 2760, 360);
    Text2 = &add<TextBox>("Text2", 2160, 1500, 2760, 360);
    Text3 = &add<TextBox>("Text3", 2160, 2040, 2760, 360);
    // The name box stands at the top of the window but is created after the three password boxes,
    // so Tab reaches it only after them.
    Combo1 = &add<ComboBox>("Combo1", 2160, 420, 2760, 360);
    Command2 = &add<CommandButton>("Command2", 2160, 3000, 1500, 480);
    Command2->setCaption("确认 &Y");
    for (TextBox* box : {Text1, Text2, Text3}) setUpPasswordBox(*box);
    Text1->setToolTip(" 输入完成后请按回车键  ");
    Label1 = &add<Label>("Label1", 480, 480, 1620, 300);
    Label1->setCaption("名称");
    Label2 = &add<Label>("Label2", 480, 1020, 1620, 300);
    Label2->setCaption("请输入原密码");
    Label3 = &add<Label>("Label3", 480, 1560, 1620, 300);
    Label3->setCaption("请输入新密码");
    Label5 = &add<Label>("Label5", 480, 2100, 1620, 300);
    Label5->setCaption("再输入一遍");
    Label4 = &add<Label>("Label4", 480, 2580, 4440, 300);
    Label4->setForeColour(Colour::rgb(192, 0, 0));
}

// Needs the controls that design() creates. The name and old password rows stay put, and the
// window grows by the same amount: with 540, Text2 goes from 1500 to 2040 and the height from 4200
// to 4740. A second call adds to the first.
void PasswordChangeDialog::moveNewPasswordRowsDown(int twips) {
    for (Control* control : std::initializer_list<Control*>{Text2, Text3, Label3, Label5, Label4, Command2})
        control->move(control->left(), control->top() + twips);
    resize(width(), height() + twips);
}

}  // namespace accounts
