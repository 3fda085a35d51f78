#include "access/dzks.h"

#include "access/department_users.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/main_menu.h"
#include "records/failure.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace accounts {

using namespace platform;

DZKS::DZKS(Application& app) : LoginDialog(app, windowName) {}

void DZKS::design() {
    LoginDialog::design();
    setUpPasswordBox(*Text1, departmentPasswordLength);
    Combo1->setMaxLength(departmentNameLength);
    enterMovesFocus(*Combo1, *Text1);
    Combo1->LostFocus = [this] { typedName_ = Combo1->text(); };
    Text1->LostFocus = [this] { typedPassword_ = Text1->text(); };
    Command1->Click = [this] { Command1_Click(); };
    mnuPopup = &addMenu("mnuPopup", "", nullptr);
    mnuPopup->setVisible(false);
    TC = &addMenu("TC", "退出", mnuPopup);
    TC->Click = [this] { unload(); };
}

void DZKS::Form_Load() {
    placeAtFixedPosition(*this);
    Combo1->setText("");
    Text1->setText("");
    typedName_.clear();
    typedPassword_.clear();
    // A department granted after an earlier opening had already closed (first use, where the
    // login closes before its search) belongs to that opening: this one starts with none.
    granted_ = 0;
    records::skipFailingStep([this] {
        records::RecordFile file(records::departmentChoiceFile, records::DepartmentChoiceRecord::length);
        const auto choice = file.read<records::DepartmentChoiceRecord>(1);
        departmentName_ = choice.departmentName.trimmed();
        departmentCode_ = choice.departmentCode;
    });
    setCaption(departmentName_ + "登录");
    // First use lasts only until the users exist.
    firstUse_ = false;
    if (listDepartmentUsers(*Combo1)) {
        // A free first record opens the set-up only when the whole file is empty: a damaged one
        // keeps its users and opens nothing.
        records::FirstUse state = records::FirstUse::Yes;
        records::skipFailingStep([&] { state = records::firstUseOf(departmentUsersFile); });
        if (state == records::FirstUse::Damaged) {
            showMessage(app(), MessageKind::Warning, damagedFileText(departmentUsersFile));
            unload();
            return;
        }
        firstUse_ = true;
        gc1();
    }
}

void DZKS::gc1() {
    // A clearing that did not reach the disk is said; the first use goes on.
    warnOnFailure(app(), [] {
        records::RecordFile file(departmentUsersFile, DepartmentUserRecord::length);
        for (int n = 1; n <= departmentUserCount; ++n) file.write(n, DepartmentUserRecord{});
        file.close();
    });
}

void DZKS::gc2() {
    granted_ = 0;
    if (departmentCode_ >= 1 && departmentCode_ <= 6 && user_.hasRight(departmentCode_)) {
        granted_ = departmentCode_;
        return;
    }
    showMessage(app(), MessageKind::Notice, "   你没有打开此项的授权!");
    attemptCount_ = 0;
    unload();
}

void DZKS::Command1_Click() {
    if (++attemptCount_ >= 4) app().endProgram();
    if (firstUse_) {
        if (Window* settings = app().window("qx")) settings->show();
        unload();
    }
    const int found = searchDepartmentUsers(typedName_, typedPassword_, user_, ReadFailures::Skip);
    // A copy that did not reach the disk is said, as every save says it; the login goes on.
    auto writeLastMatched = [this] {
        warnOnFailure(app(), [this] {
            records::RecordFile file(departmentUsersFile, DepartmentUserRecord::length);
            file.write(lastMatchedUserRecord, user_);
            file.close();
        });
    };
    if (found != 0) {
        writeLastMatched();
        gc2();
    } else if (!firstUse_) {
        showMessage(app(), MessageKind::Warning, "您所输入的密码与名称不符 !");
        Text1->setText("");
        Text1->setFocus();
        return;
    } else {
        user_.rights.fill(0);
        writeLastMatched();
    }
    complete();
}

void DZKS::complete() {
    // A last user that cannot be written is said: the login then opens nothing.
    const bool done = warnOnFailure(app(), [this] {
        records::RecordFile file(records::departmentLastUserFile, records::LastUserRecord::length);
        records::LastUserRecord last;
        last.userName = user_.name.value();
        file.write(1, last);
        file.close();
    });
    if (!done) {
        // Nothing opens now, so the login's close must give the department entries back.
        granted_ = 0;
        return;
    }
    attemptCount_ = 0;
    if (granted_ == 0) return;
    if (Window* department = app().window(departmentWindowName(granted_))) department->show();
    unload();
}

void DZKS::Form_MouseDown(MouseButton button, int, int) {
    if (button == MouseButton::Right) popupMenu(*mnuPopup);
}

bool DZKS::Form_QueryUnload(UnloadMode) {
    if (granted_ != 0) granted_ = 0;
    else app().mainMenu().setDepartmentGroupEnabled(true);
    return false;
}

}  // namespace accounts
