#pragma once
// The login of the database administrators, which opens the master-data menu dk.
#include "access/account_login_dialog.h"

namespace accounts {

class BCPRM1 : public AccountLoginDialog {
public:
    static constexpr const char* windowName = "BCPRM1";
    explicit BCPRM1(platform::Application& app);

protected:
    void design() override;
    bool prepareOpening() override;
    const char* accountFile() const override;
    const char* lastUserFile() const override;
    const char* firstUseWindow() const override { return "BCPMM1"; }
    void showNextWindow() override;
    void giveBackEntries() override;
};

}  // namespace accounts
