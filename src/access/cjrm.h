#pragma once
// The login of a unit: the unit named in cjcm.DAT when it opens, whose window it opens with the
// unit's name as caption.
#include "access/account_login_dialog.h"
#include "access/current_unit.h"

namespace accounts {

class cjrm : public AccountLoginDialog {
public:
    static constexpr const char* windowName = "cjrm";
    explicit cjrm(platform::Application& app);

    // The unit read when the window opened last.
    const CurrentUnit& unit() const { return unit_; }

protected:
    bool prepareOpening() override;
    const char* accountFile() const override;
    const char* lastUserFile() const override;
    const char* firstUseWindow() const override { return "cjrgm"; }
    void beforeFirstUse() override;
    void showNextWindow() override;
    void giveBackEntries() override;

private:
    CurrentUnit unit_;
};

}  // namespace accounts
