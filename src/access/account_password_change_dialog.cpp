/*
 * Changes the name and password of one account, or sets up the accounts when record 1 is still
 * free. Form_Load chooses between the two modes and keeps the choice in firstUse_, which
 * Form_QueryUnload reads to give back the matching entries. In change mode gc2 must first match
 * the old name and password; it leaves the record number in checkedAccount_, and gc3 writes to
 * that record. In first-use mode the boxes are disabled, and a click on Label8 runs gc1, which
 * fills the free records and opens the login.
 */
#include "access/account_password_change_dialog.h"

#include "access/account_record.h"
#include "access/login_dialog.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/typed_input.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace accounts {

using namespace platform;

AccountPasswordChangeDialog::AccountPasswordChangeDialog(Application& app, std::string name)
    : PasswordChangeDialog(app, std::move(name)) {}

void AccountPasswordChangeDialog::design() {
    PasswordChangeDialog::design();
    // Makes room for the new-name row, Text4 and Label6, which is added at about 1500.
    moveNewPasswordRowsDown(540);
    Text4 = &add<TextBox>("Text4", 2160, 1500, 2760, 360);
    Text4->setMaxLength(accountNameLength);
    Combo1->setMaxLength(accountNameLength);
    Label6 = &add<Label>("Label6", 480, 1560, 1620, 300);
    Label6->setCaption("新名称");
    // The hint stands on the status line's row, which stays empty in first-use mode.
    Label8 = &add<Label>("Label8", 240, Label4->top(), 5160, 300);
    Label8->setVisible(false);
    Label8->setForeColour(Colour::rgb(192, 0, 0));
    setHoverLabels({Label8});

    enterMovesFocus(*Combo1, *Text1);
    Text1->KeyPress = [this](int& key) {
        if (key != 13) return;
        key = 0;
        gc2();
    };
    enterMovesFocus(*Text4, *Text2);
    enterMovesFocus(*Text2, *Text3);
    Text3->KeyPress = [this](int& key) {
        if (key != 13) return;
        key = 0;
        // Moving the focus sets off Text3's LostFocus, which does the saving and reads this flag,
        // so the flag has to be set before setFocus and cleared after it.
        leavingByEnter_ = true;
        Text1->setFocus();
        leavingByEnter_ = false;
    };
    Text3->LostFocus = [this] {
        // Passing through the empty new-password boxes after a confirmed check is not a save of
        // an empty password; Enter and the confirm button still save it.
        if (checkedAccount_ != 0 && !leavingByEnter_ && Text2->text().empty() && Text3->text().empty()) return;
        gc3();
    };
    Command2->Click = [this] {
        // A press that left Text3 has saved already, or was refused and sent the focus back.
        if (focus() != Command2) return;
        gc3();
    };
    Label8->Click = [this] { gc1(); };
}

void AccountPasswordChangeDialog::Form_Load() {
    placeAtFixedPosition(*this);
    for (Control* box : std::initializer_list<Control*>{Text1, Text2, Text3, Combo1, Text4}) box->setText("");
    Label8->setVisible(false);
    // Stays disabled until gc2 finds a matching account.
    Command2->setEnabled(false);
    // Forgets a check made during an earlier opening; with 0 here gc3 writes nothing.
    checkedAccount_ = 0;
    if (!prepareOpening()) {
        unload();
        return;
    }
    records::unguarded([this] {
        records::RecordFile file(accountFile(), AccountRecord::length);
        for (int n = 1; n <= accountsPerFile; ++n) {
            const auto account = file.read<AccountRecord>(n);
            if (account.isFree()) {
                // Only a free first account means the accounts were never set up.
                if (n == 1) {
                    firstUse_ = true;
                    break;
                }
                continue;
            }
            Combo1->addItem(account.name.trimmed());
            if (n == 1) Combo1->setText(account.name.trimmed());
        }
    });
    if (firstUse_) {
        records::FirstUse state = records::FirstUse::Yes;
        records::skipFailingStep([&] { state = records::firstUseOf(accountFile()); });
        if (state == records::FirstUse::Damaged) {
            // The accounts are kept as they are: no defaults are written over a damaged file.
            firstUse_ = false;
            showMessage(app(), MessageKind::Warning, damagedFileText(accountFile()));
            unload();
            return;
        }
    }
    if (firstUse_) {
        Label8->setCaption("  初次使用请点此处后重新打开 ！密码为‘507q’。");
        Label8->setVisible(true);
        for (Control* box : std::initializer_list<Control*>{Text1, Text2, Text3, Text4, Combo1}) box->setEnabled(false);
        afterFirstUseFound();
    } else {
        Text1->setFocus();
    }
}

// Reads the whole file into memory, fills only the free records there and writes everything back
// in one go.
void AccountPasswordChangeDialog::gc1() {
    records::unguarded([this] {
        // Saved whole, so that a failure or a kill leaves the accounts as they were or all set up.
        records::Bytes bytes = records::readWholeRecordFile(accountFile());
        // Accounts already set up keep their names and passwords.
        for (int n = 1; n <= accountsPerFile; ++n) {
            // Records count from 1, offsets from 0: account 3 starts at 2 * length. Where the file
            // ends early, the bytes it lacks stay zero in the copy, and a record cut short is
            // copied only as far as it goes.
            const auto at = static_cast<std::size_t>(n - 1) * AccountRecord::length;
            records::Bytes stored(AccountRecord::length, 0);
            if (at < bytes.size())
                std::copy(
                    bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + AccountRecord::length)),
                    stored.begin());
            if (!records::decodeRecord<AccountRecord>(stored).isFree()) continue;
            AccountRecord account;
            account.accountNo = static_cast<std::int16_t>(n);
            // Account 2 becomes "a 2" with number 2; every account set up here gets the same
            // default password.
            account.name = "a " + std::to_string(n);
            account.password = defaultPassword;
            records::placeRecord(bytes, n, records::encodeRecord(account));
        }
        records::writeWholeFile(accountFile(), bytes);
    });
    // Closing comes first, so that the first-use entries are given back before the login is shown.
    unload();
    if (Window* login = app().window(loginWindow())) login->show();
}

// Counts every try and sets the count back only on a match: after five misses the sixth call
// reaches endProgram before any account is compared.
void AccountPasswordChangeDialog::gc2() {
    ++attemptCount_;
    if (attemptCount_ >= 6) app().endProgram();
    int matched = 0;
    records::unguarded([&] {
        records::RecordFile file(accountFile(), AccountRecord::length);
        for (int n = 1; n <= accountsPerFile && matched == 0; ++n) {
            const auto account = file.read<AccountRecord>(n);
            // Skipped so that empty boxes cannot match a record that holds no account.
            if (account.isFree()) continue;
            if (records::trimText(Combo1->text()) == account.name.trimmed() &&
                records::trimText(Text1->text()) == account.password.trimmed())
                matched = n;
        }
    });
    if (matched == 0) {
        showMessage(app(), MessageKind::Warning, "输入的名称与密码不同 !");
        Text1->setFocus();
        return;
    }
    // The old name is offered as the new one, so a user who changes only the password can leave it
    // as it is.
    Text4->setText(Combo1->text());
    Text4->setFocus();
    Command2->setEnabled(true);
    Label4->setCaption("");
    Text2->setText("");
    Text3->setText("");
    attemptCount_ = 0;
    // The record number, 1 or higher, that gc3 will overwrite.
    checkedAccount_ = matched;
}

// Runs when Text3 loses the focus and on the confirm button. The checks come before the file is
// opened, so a refused entry leaves the account untouched.
void AccountPasswordChangeDialog::gc3() {
    if (Text2->text() != Text3->text()) {
        showMessage(app(), MessageKind::Warning, "两次输入的密码不同 !");
        Text2->setFocus();
        return;
    }
    if (platform::refusedAsUnstorable(app(), {Text4})) {
        Text4->setFocus();
        return;
    }
    if (refusedAsUnstorablePassword(*Text2)) return;
    bool written = false;
    records::unguarded([&] {
        records::RecordFile file(accountFile(), AccountRecord::length);
        AccountRecord account;
        account.accountNo = static_cast<std::int16_t>(checkedAccount_);
        account.name = Text4->text();
        account.password = Text3->text();
        // No account has been confirmed: written stays false, and the notice below sends the user
        // back to the old password.
        if (checkedAccount_ == 0) return;
        file.write(checkedAccount_, account);
        file.close();
        // Set only after the close, so a write or close that fails is not reported as a completed
        // change.
        written = true;
    });
    if (!written) {
        showMessage(app(), MessageKind::Notice, " 过程和方式不对 !");
        Text1->setFocus();
        return;
    }
    Label4->setCaption("更改密码已完成请记牢！");
    // Another confirmation by button needs a new match in gc2.
    Command2->setEnabled(false);
}

bool AccountPasswordChangeDialog::Form_QueryUnload(UnloadMode) {
    if (firstUse_) {
        // Form_Load does not clear the flag at its start, so it is reset here for the next
        // opening.
        firstUse_ = false;
        giveBackAfterFirstUse();
    } else {
        giveBackAfterChange();
    }
    return false;
}

}  // namespace accounts
