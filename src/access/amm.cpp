/*
 * Runs one password change as a chain of steps over shared members. The name and old password are
 * copied from their boxes by event handlers, gc1 searches the user file for that pair and keeps
 * the record and its number, and gc2 writes that record back with the new password. The caller
 * code read at opening decides which window is disabled then and enabled again at the close.
 */
#include "access/amm.h"

#include "access/department_users.h"
#include "access/login_dialog.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "records/failure.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace accounts {

using namespace platform;

namespace {

// The window of each password-caller code (1 jljh ... 6 gy); null for another code.
const char* callerWindowName(int callerCode) {
    // These codes are not the department codes of departmentWindowName: 2 is zdgz here but sjsr
    // there, so the two tables cannot replace each other. The null at index 0 lets a code index
    // directly.
    static constexpr const char* names[] = {nullptr, "jljh", "zdgz", "qx", "sjsr", "cprk", "gy"};
    return callerCode >= 1 && callerCode <= 6 ? names[callerCode] : nullptr;
}

}  // namespace

AMM::AMM(Application& app) : PasswordChangeDialog(app, windowName) {}

void AMM::design() {
    PasswordChangeDialog::design();
    for (platform::TextBox* box : {Text1, Text2, Text3}) setUpPasswordBox(*box, departmentPasswordLength);
    Combo1->setMaxLength(departmentNameLength);
    enterMovesFocus(*Combo1, *Text1);
    Combo1->LostFocus = [this] { typedName_ = Combo1->text(); };
    Text1->KeyPress = [this](int& key) {
        typedPassword_ = Text1->text();
        if (key != 13) return;
        key = 0;
        gc1();
    };
    enterMovesFocus(*Text2, *Text3);
    // Focus leaves the box before it is disabled. gc2 still reads both new texts afterwards; if
    // they differ, only another successful gc1 enables the two boxes again.
    Text3->KeyPress = [this](int& key) {
        if (key != 13) return;
        key = 0;
        Text1->setFocus();
        Text1->setText("");
        Text2->setEnabled(false);
        Text3->setEnabled(false);
        gc2();
    };
    Command2->Click = [this] { gc2(); };
}

void AMM::Form_Load() {
    placeAtFixedPosition(*this);
    // Must come before listDepartmentUsers, which puts the first user's name into Combo1.
    for (Control* box : std::initializer_list<Control*>{Text1, Text2, Text3, Combo1}) box->setText("");
    for (Control* control : std::initializer_list<Control*>{Text2, Text3, Command2}) control->setEnabled(false);
    listDepartmentUsers(*Combo1);
    records::abandonOnFailure([this] {
        records::RecordFile file(records::passwordCallerFile, records::PasswordCallerRecord::length);
        callerCode_ = file.read<records::PasswordCallerRecord>(1).callerCode;
    });
    if (Window* caller = openCaller()) caller->setEnabled(false);
}

// Starting in the name box means that moving on to the password fires LostFocus, which fills
// typedName_ even when the preset name is left unchanged.
void AMM::Form_Activate() { Combo1->setFocus(); }

// Looked up afresh at opening and at close, so a caller closed in between gives null and is left
// alone.
Window* AMM::openCaller() const {
    // A department window is never opened from here: it is only reached through the login.
    const char* name = callerWindowName(callerCode_);
    if (name == nullptr) return nullptr;
    Window* caller = app().window(name);
    return caller != nullptr && caller->loaded() ? caller : nullptr;
}

void AMM::gc1() {
    // Five checks may fail; the sixth ends the program before it searches. Only a match resets the
    // count.
    if (++attemptCount_ >= 6) app().endProgram();
    DepartmentUserRecord read;
    const int found = records::unguarded(
        [&] { return searchDepartmentUsers(typedName_, typedPassword_, read, ReadFailures::Unguarded); });
    if (found == 0) {
        showMessage(app(), MessageKind::Warning, "您所输入的密码与名称不符 !");
        Text1->setText("");
        Text1->setFocus();
        return;
    }
    // The save goes to this user, whatever the name box shows later.
    userNumber_ = found;
    user_ = read;
    Command2->setEnabled(true);
    Label4->setCaption("");
    Text2->setText("");
    Text3->setText("");
    attemptCount_ = 0;
    Text2->setEnabled(true);
    Text3->setEnabled(true);
    Text2->setFocus();
}

void AMM::gc2() {
    if (Text2->text() != Text3->text()) {
        showMessage(app(), MessageKind::Warning, "两次输入的密码不同 !");
        Text1->setFocus();
        return;
    }
    // Testing one box is enough, since both texts are equal by now.
    if (refusedAsUnstorablePassword(*Text2)) return;
    records::unguarded([this] {
        records::RecordFile file(departmentUsersFile, DepartmentUserRecord::length);
        // Only the password changes: the number, name and rights go back as gc1 read them.
        user_.password = Text3->text();
        file.write(userNumber_, user_);
        file.close();
    });
    Label4->setCaption("更改密码已完成请记牢！");
    Command2->setEnabled(false);
}

bool AMM::Form_QueryUnload(UnloadMode) {
    if (Window* caller = openCaller()) {
        caller->setEnabled(true);
        // Shown once this window has gone, so that the caller comes to the front.
        hide();
        caller->show();
    }
    return false;
}

}  // namespace accounts
