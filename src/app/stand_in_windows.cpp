/*
 * Supplies simple windows for names that have no window class registered, so that the main menu's
 * entries can still open something. Each one is described by a caption and optional steps, which
 * StandInWindow runs while it is designed, loaded and closed. The steps switch entries in the main
 * window's menu.
 */
#include "app/stand_in_windows.h"

#include <functional>
#include <string>

#include "app/dpz.h"
#include "platform/conventions.h"

namespace app {

using namespace platform;

namespace {

// Declared ahead because Step takes the window, while the window itself holds a StandIn made of
// Steps.
class StandInWindow;
using Step = std::function<void(StandInWindow&)>;

// A step left empty is skipped, as each is tested before it is called.
struct StandIn {
    std::string caption;
    Step addControls;  // the controls other windows use
    Step onLoad;
    Step onClose;
};

class StandInWindow : public Window {
public:
    StandInWindow(Application& app, std::string name, StandIn standIn)
        : Window(app, std::move(name)), standIn_(std::move(standIn)) {}

protected:
    void design() override {
        resize(7200, 4800);
        setCaption(standIn_.caption);
        setBackground(Background::WindowBackColour);
        if (standIn_.addControls) standIn_.addControls(*this);
    }
    void Form_Load() override {
        placeAtFixedPosition(*this);
        if (standIn_.onLoad) standIn_.onLoad(*this);
    }
    bool Form_QueryUnload(UnloadMode) override {
        if (standIn_.onClose) standIn_.onClose(*this);
        return false;
    }

private:
    StandIn standIn_;
};

}  // namespace

void registerStandInWindows(Application& application) {
    Application* app = &application;
    auto add = [app](const char* name, StandIn standIn) {
        // A name already registered keeps its window, so this must run after the real windows are
        // registered.
        if (app->isRegistered(name)) return;
        // The factory outlives this call, so it copies the description; it keeps only the pointer
        // to the name, which must therefore be a literal.
        app->registerWindow(name, [app, name, standIn] { return std::make_unique<StandInWindow>(*app, name, standIn); });
    };
    auto main = [app]() -> DPZ& { return app->window<DPZ>(); };
    auto setChangePassword = [main](bool enabled) { return [main, enabled](StandInWindow&) { main().gmm->setEnabled(enabled); }; };
    // Undoes what DPZ::gc2 did when the department was chosen; without it the seven entries would
    // stay disabled after closing.
    auto giveBackDepartments = [main](bool disableChangePassword) {
        return [main, disableChangePassword](StandInWindow&) {
            main().setDepartmentGroupEnabled(true);
            if (disableChangePassword) main().gmm->setEnabled(false);
        };
    };
    add("sjsr", {"零部件库", {}, setChangePassword(true), giveBackDepartments(true)});
    add("cprk", {"产品入库", {}, setChangePassword(true), giveBackDepartments(true)});
}

}  // namespace app
