#pragma once
// The department password change: a department user proves the old password and types the new
// one twice. The window that asked for it (named in CD1.DAT) stays disabled while it is open.
#include <cstdint>
#include <string>

#include "access/department_user_record.h"
#include "access/password_change_dialog.h"

namespace accounts {

class AMM : public PasswordChangeDialog {
public:
    static constexpr const char* windowName = "AMM";
    explicit AMM(platform::Application& app);

    // The old-password check.
    void gc1();
    // The save.
    void gc2();

    std::int16_t callerCode() const { return callerCode_; }

protected:
    void design() override;
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    // The window the caller code names, when it is open; null otherwise.
    platform::Window* openCaller() const;

    int attemptCount_ = 0;
    std::int16_t callerCode_ = 0;
    std::string typedName_, typedPassword_;
    int userNumber_ = 0;  // the user that passed the check, and its record
    DepartmentUserRecord user_;
};

}  // namespace accounts
