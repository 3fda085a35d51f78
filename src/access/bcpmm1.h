#pragma once
// The password change of the database administrators, reached from the master-data menu dk, and
// their first-use set-up, reached from the administrator login.
#include "access/account_password_change_dialog.h"

namespace accounts {

class BCPMM1 : public AccountPasswordChangeDialog {
public:
    static constexpr const char* windowName = "BCPMM1";
    explicit BCPMM1(platform::Application& app);

protected:
    const char* accountFile() const override;
    const char* loginWindow() const override { return "BCPRM1"; }
    void giveBackAfterFirstUse() override;
    void giveBackAfterChange() override;
};

}  // namespace accounts
