#pragma once
// The department login: checks a department user's name and password and the user's right for
// the department chosen in the main menu, then opens that department's window. While no user
// exists it clears the user table and lets anybody into the settings window.
#include <cstdint>
#include <string>

#include "access/department_user_record.h"
#include "access/login_dialog.h"

namespace accounts {

class DZKS : public LoginDialog {
public:
    static constexpr const char* windowName = "DZKS";
    explicit DZKS(platform::Application& app);

    platform::MenuEntry* mnuPopup = nullptr;  // the pop-up menu on the window's background
    platform::MenuEntry* TC = nullptr;        // "退出"

    // Clears the twenty user records (first use).
    void gc1();
    // The rights check of the user read last against the chosen department.
    void gc2();
    void Command1_Click();

    // Values kept for the whole run.
    bool firstUse() const { return firstUse_; }

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;
    void Form_MouseDown(platform::MouseButton button, int x, int y) override;

private:
    // Writes the last user and opens the granted department; abandoned at the first failure.
    void complete();

    int attemptCount_ = 0;
    bool firstUse_ = false;
    std::int16_t granted_ = 0;
    std::string typedName_, typedPassword_;
    std::int16_t departmentCode_ = 0;
    std::string departmentName_;
    DepartmentUserRecord user_;  // the user record read last
};

}  // namespace accounts
