#include "app/stand_in_windows.h"

#include <functional>
#include <string>

#include "access/current_unit.h"
#include "app/dpz.h"
#include "dialogs/dialog_handoff.h"
#include "platform/conventions.h"
#include "records/failure.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace app {

using namespace platform;

namespace {

class StandInWindow;
using Step = std::function<void(StandInWindow&)>;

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

    CommandButton& button(const char* name, const char* caption, int row, std::function<void()> click) {
        auto& button = add<CommandButton>(name, 480, 480 + row * 660, 2400, 480);
        button.setCaption(caption);
        button.Click = std::move(click);
        return button;
    }
    MenuEntry& menu(const char* name, const char* caption, std::function<void()> click) {
        auto& entry = addMenu(name, caption, nullptr);
        entry.Click = std::move(click);
        return entry;
    }
    // Disables this window and shows another, as a window does that hands over to a dialog.
    void handOver(const char* windowName) {
        if (app().window(windowName) == nullptr) return;
        dialogs::openDialog(*this, windowName);
    }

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

// Which unit window stands for which unit, and the names of its buttons.
struct UnitWindow {
    const char* name;
    std::int16_t unitId;
    const char* passwordButton;
    const char* machiningReportButton;  // null: none
    const char* assemblyReportButton;   // null: none
};

constexpr UnitWindow unitWindows[] = {
    {"zj1a", 16, "Command3", "Command5", "Command2"},
    {"zj2a", 17, "Command3", "Command5", "Command2"}, {"zj3a", 18, "Command3", nullptr, "Command2"},
    {"zj4a", 19, "Command3", nullptr, "Command2"},
};

StandIn unitStandIn(Application* app, const UnitWindow& unit) {
    // The password change and the report pickers serve the unit in cjcm.DAT: the window names
    // itself there first, so that it is enabled again when they close.
    auto handOverAsThisUnit = [unit](StandInWindow& window, const char* next) {
        records::skipFailingStep([&] { accounts::writeCurrentUnit(unit.unitId, records::trimText(window.caption())); });
        window.handOver(next);
    };
    StandIn standIn;
    standIn.addControls = [unit, handOverAsThisUnit](StandInWindow& window) {
        StandInWindow* self = &window;
        window.button(unit.passwordButton, "改密码", 0, [self, handOverAsThisUnit] { handOverAsThisUnit(*self, "cjrgm"); });
        if (unit.machiningReportButton)
            window.button(unit.machiningReportButton, "打开日报表", 1,
                          [self, handOverAsThisUnit] { handOverAsThisUnit(*self, "dkBB2"); });
        if (unit.assemblyReportButton)
            window.button(unit.assemblyReportButton, "打开日报表", 2,
                          [self, handOverAsThisUnit] { handOverAsThisUnit(*self, "dkBB3"); });
    };
    if (unit.unitId != 13) {
        // Opening names this unit in cjcm.DAT and keeps the name written there.
        standIn.onLoad = [unit](StandInWindow&) {
            records::abandonOnFailure([&] {
                records::RecordFile file(records::currentUnitFile, records::CurrentUnitRecord::length);
                auto current = file.read<records::CurrentUnitRecord>(1);
                current.unitId = unit.unitId;
                file.write(1, current);
            });
        };
    }
    standIn.onClose = [app, unit](StandInWindow&) {
        accounts::enableUnitEntry(*app, unit.unitId);
        app->window<DPZ>().SCB->setEnabled(true);
    };
    return standIn;
}

}  // namespace

void registerStandInWindows(Application& application) {
    Application* app = &application;
    auto add = [app](const char* name, StandIn standIn) {
        if (app->isRegistered(name)) return;
        app->registerWindow(name, [app, name, standIn] { return std::make_unique<StandInWindow>(*app, name, standIn); });
    };
    auto main = [app]() -> DPZ& { return app->window<DPZ>(); };
    auto setChangePassword = [main](bool enabled) { return [main, enabled](StandInWindow&) { main().gmm->setEnabled(enabled); }; };
    auto giveBackDepartments = [main](bool disableChangePassword) {
        return [main, disableChangePassword](StandInWindow&) {
            main().setDepartmentGroupEnabled(true);
            if (disableChangePassword) main().gmm->setEnabled(false);
        };
    };
    add("sjsr", {"零部件库", {}, setChangePassword(true), giveBackDepartments(true)});
    add("cprk", {"产品入库", {}, setChangePassword(true), giveBackDepartments(true)});

    for (const UnitWindow& unit : unitWindows) add(unit.name, unitStandIn(app, unit));
}

}  // namespace app
