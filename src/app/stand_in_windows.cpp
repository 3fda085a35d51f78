#include "app/stand_in_windows.h"

#include <functional>

#include "app/dpz.h"
#include "platform/conventions.h"
#include "records/failure.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace app {

using namespace platform;

namespace {

// What a stand-in reads when it opens: its caption and the unit it was opened for.
struct Opening {
    std::string caption;
    std::int16_t unitId = 0;
};

class StandInWindow : public Window {
public:
    StandInWindow(Application& app, std::string name, std::function<Opening()> open,
                  std::function<void(const Opening&)> onClose)
        : Window(app, std::move(name)), open_(std::move(open)), onClose_(std::move(onClose)) {}

protected:
    void design() override {
        resize(6000, 3600);
        setBackground(Background::LoginPicture);
    }
    void Form_Load() override {
        placeAtFixedPosition(*this);
        opening_ = open_();
        setCaption(opening_.caption);
    }
    bool Form_Unload() override {
        onClose_(opening_);
        return false;
    }

private:
    std::function<Opening()> open_;
    std::function<void(const Opening&)> onClose_;
    Opening opening_;
};

template <class R>
R readFirstRecord(const char* file) {
    R record{};
    records::abandonOnFailure([&] { record = records::RecordFile(file, R::length).read<R>(1); });
    return record;
}

}  // namespace

void registerStandInWindows(Application& application) {
    Application* app = &application;
    auto giveBackDepartments = [app](const Opening&) { app->window<DPZ>().setDepartmentGroupEnabled(true); };
    auto add = [app](const char* name, std::function<Opening()> open, std::function<void(const Opening&)> onClose) {
        app->registerWindow(name, [app, name, open, onClose] {
            return std::make_unique<StandInWindow>(*app, name, open, onClose);
        });
    };
    add("DZKS",
        [] {
            const auto choice = readFirstRecord<records::DepartmentChoiceRecord>(records::departmentChoiceFile);
            return Opening{choice.departmentName.trimmed() + "登录"};
        },
        giveBackDepartments);
    add("BCPRM1", [] { return Opening{"建立数据库登录"}; }, giveBackDepartments);
    // The unit login gives back the entry of the unit it was opened for.
    add("cjrm",
        [] {
            const auto unit = readFirstRecord<records::CurrentUnitRecord>(records::currentUnitFile);
            return Opening{unit.unitName.trimmed(), unit.unitId};
        },
        [app](const Opening& opening) {
            if (MenuEntry* entry = app->window<DPZ>().unitEntry(opening.unitId)) entry->setEnabled(true);
        });
    add("AMM", [] { return Opening{"更改密码"}; }, [](const Opening&) {});
}

}  // namespace app
