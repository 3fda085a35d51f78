#pragma once
// The password change of a unit, reached from the unit's window, and the unit's first-use set-up,
// reached from the unit login; it serves the unit named in cjcm.DAT when it opens.
#include "access/account_password_change_dialog.h"
#include "access/current_unit.h"

namespace accounts {

class cjrgm : public AccountPasswordChangeDialog {
public:
    static constexpr const char* windowName = "cjrgm";
    explicit cjrgm(platform::Application& app);

    const CurrentUnit& unit() const { return unit_; }

protected:
    bool prepareOpening() override;
    const char* accountFile() const override;
    void afterFirstUseFound() override;
    const char* loginWindow() const override { return "cjrm"; }
    void giveBackAfterFirstUse() override;
    void giveBackAfterChange() override;

private:
    CurrentUnit unit_;
};

}  // namespace accounts
