#pragma once
// The login of the two account families, database administrators (BCPRM1) and units (cjrm):
// three accounts in one account file, a hand-over to the family's password change while the
// accounts were never set up, and a count of failed confirmations that closes the login at the
// fourth.
#include <cstdint>
#include <string>

#include "access/account_record.h"
#include "access/login_dialog.h"

namespace accounts {

class AccountLoginDialog : public LoginDialog {
public:
    void Command1_Click();

protected:
    AccountLoginDialog(platform::Application& app, std::string name);

    // The family's own part of the opening; false when there is nothing to log in to, and the
    // login closes at once.
    virtual bool prepareOpening() = 0;
    virtual const char* accountFile() const = 0;
    virtual const char* lastUserFile() const = 0;
    // The password change that sets the accounts up on first use.
    virtual const char* firstUseWindow() const = 0;
    virtual void beforeFirstUse() {}
    // Shows the window a successful login opens.
    virtual void showNextWindow() = 0;
    // Gives back the menu entries that were disabled to open the login.
    virtual void giveBackEntries() = 0;

    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    // Whether the typed name and password fit the account.
    bool matches(const AccountRecord& account) const;
    // A damaged account file (record 1 no account, yet data in it) is reported and the login closes.
    bool refusedAsDamaged();

    std::int16_t failureCount_ = 0;
    bool openedNext_ = false;
};

}  // namespace accounts
