#include "access/account_login_dialog.h"

#include "access/account_record.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/main_menu.h"
#include "records/failure.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace accounts {

using namespace platform;

AccountLoginDialog::AccountLoginDialog(Application& app, std::string name) : LoginDialog(app, std::move(name)) {}

void AccountLoginDialog::design() {
    LoginDialog::design();
    Combo1->setMaxLength(accountNameLength);
    Command1->Click = [this] { Command1_Click(); };
}

void AccountLoginDialog::Form_Load() {
    placeAtFixedPosition(*this);
    Text1->setText("");
    Combo1->setText("");
    app().mainMenu().setPasswordChangeEnabled(false);
    openedNext_ = false;
    if (!prepareOpening()) {
        unload();
        return;
    }
    if (refusedAsDamaged()) return;
    // A failure ends the listing quietly; what was listed stays.
    records::abandonOnFailure([this] {
        records::RecordFile file(accountFile(), AccountRecord::length);
        for (int n = 1; n <= accountsPerFile; ++n) {
            const auto account = file.read<AccountRecord>(n);
            Combo1->addItem(account.name.trimmed());
            if (n == 1) Combo1->setText(account.name.trimmed());
        }
    });
}

bool AccountLoginDialog::refusedAsDamaged() {
    records::FirstUse state = records::FirstUse::No;
    records::skipFailingStep([&] { state = records::firstUseOf(accountFile()); });
    if (state != records::FirstUse::Damaged) return false;
    // A damaged first account is no first use: nothing is set up over the accounts.
    showMessage(app(), MessageKind::Warning, damagedFileText(accountFile()));
    unload();
    return true;
}

bool AccountLoginDialog::matches(const AccountRecord& account) const {
    return records::trimText(Combo1->text()) == account.name.trimmed() &&
           records::trimText(Text1->text()) == account.password.trimmed();
}

void AccountLoginDialog::Command1_Click() {
    bool firstUse = false;
    bool matched = false;
    records::unguarded([&] {
        records::RecordFile file(accountFile(), AccountRecord::length);
        for (int n = 1; n <= accountsPerFile && !matched; ++n) {
            const auto account = file.read<AccountRecord>(n);
            if (account.isFree()) {
                // Only a free first account means the accounts were never set up; a free record
                // after it is no account to log in to.
                if (n == 1) {
                    firstUse = true;
                    break;
                }
                continue;
            }
            matched = matches(account);
        }
    });
    if (firstUse && refusedAsDamaged()) return;
    if (firstUse) {
        Window* change = app().window(firstUseWindow());
        if (change->loaded()) {
            // The password change is open already (for another unit) and cannot set this one up:
            // it only comes forward, and the login closes giving its entry back.
            unload();
            change->show();
            return;
        }
        openedNext_ = true;
        beforeFirstUse();
        change->show();
        unload();
        return;
    }
    if (!matched) {
        ++failureCount_;
        if (failureCount_ < 4) {
            showMessage(app(), MessageKind::Warning, "输入的名称与密码不同 !");
            Text1->setFocus();
        } else {
            unload();
            failureCount_ = 0;
        }
        return;
    }
    records::unguarded([&] {
        records::RecordFile file(lastUserFile(), records::LastUserRecord::length);
        auto last = file.read<records::LastUserRecord>(1);
        last.userName = records::trimText(Combo1->text());
        file.write(1, last);
        file.close();
    });
    openedNext_ = true;
    showNextWindow();
    unload();
}

bool AccountLoginDialog::Form_QueryUnload(UnloadMode) {
    if (!openedNext_) giveBackEntries();
    return false;
}

}  // namespace accounts
