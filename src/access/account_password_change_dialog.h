#pragma once
// The password change of the two account families, database administrators (BCPMM1) and units
// (cjrgm): proves an account's name and password, then stores a new name and password for it.
// Opened on an account file that was never set up, it offers only the hint that writes the
// three default accounts and opens the family's login again.
#include <cstdint>
#include <string>

#include "access/password_change_dialog.h"

namespace accounts {

class AccountPasswordChangeDialog : public PasswordChangeDialog {
public:
    platform::TextBox* Text4 = nullptr;  // the new name
    platform::Label* Label6 = nullptr;   // "新名称"
    platform::Label* Label8 = nullptr;   // the first-use hint

    bool firstUse() const { return firstUse_; }

    // First-use set-up: the default accounts, then the family's login again.
    void gc1();
    // The check of the name and old password.
    void gc2();
    // The save of the new name and password.
    void gc3();

protected:
    AccountPasswordChangeDialog(platform::Application& app, std::string name);

    // The family's own part of the opening; false when there is nothing to change, and the
    // window closes at once.
    virtual bool prepareOpening() { return true; }
    virtual const char* accountFile() const = 0;
    virtual void afterFirstUseFound() {}
    virtual const char* loginWindow() const = 0;
    // What the close gives back after a first use, and otherwise.
    virtual void giveBackAfterFirstUse() = 0;
    virtual void giveBackAfterChange() = 0;

    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    std::int16_t attemptCount_ = 0;  // checks since the last confirmed one; lives for the whole run
    bool firstUse_ = false;
    int checkedAccount_ = 0;  // 0: no account confirmed since the window opened
    bool leavingByEnter_ = false;
};

}  // namespace accounts
