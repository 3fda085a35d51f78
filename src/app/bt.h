#pragma once
// The title panel: the system name and the company name, each with a shadow copy.
#include "platform/window.h"

namespace app {

class bt : public platform::Window {
public:
    static constexpr const char* windowName = "bt";
    explicit bt(platform::Application& app) : Window(app, windowName) {}

    platform::Label* Label1 = nullptr;  // system name, shadow
    platform::Label* Label2 = nullptr;  // system name
    platform::Label* Label3 = nullptr;  // company name, shadow
    platform::Label* Label4 = nullptr;  // company name

protected:
    void design() override;
    void Form_Load() override;
};

}  // namespace app
