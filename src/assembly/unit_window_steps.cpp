#include "assembly/unit_window_steps.h"

#include "access/current_unit.h"
#include "app/dpz.h"
#include "dialogs/dialog_handoff.h"
#include "records/failure.h"
#include "records/fixed_text.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace assembly {

void reportFailure(platform::Application& app, const std::exception_ptr& failure) {
    if (failure) app.runGuarded([&] { std::rethrow_exception(failure); });
}

void readSigningUser(platform::Application& app, std::string& userName) {
    try {
        if (!records::fileExists(records::unitLastUserFile)) {
            userName.clear();
            return;
        }
        records::RecordFile file(records::unitLastUserFile, records::LastUserRecord::length);
        userName = file.read<records::LastUserRecord>(1).userName.trimmed();
    } catch (const records::OperationFailure&) {
        reportFailure(app, std::current_exception());
    }
}

void nameCurrentUnit(std::int16_t unitId) {
    records::RecordFile file(records::currentUnitFile, records::CurrentUnitRecord::length);
    auto current = file.read<records::CurrentUnitRecord>(1);
    current.unitId = unitId;
    file.write(1, current);
    file.close();
}

bool runOpeningStep(platform::Application& app, const std::function<void()>& step) {
    std::exception_ptr failure;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            step();
            return true;
        } catch (const records::OperationFailure&) {
            failure = std::current_exception();
        }
    }
    reportFailure(app, failure);
    return false;
}

void handOverAsUnit(platform::Window& window, std::int16_t unitId, std::string_view dialog) {
    records::skipFailingStep([&] { accounts::writeCurrentUnit(unitId, records::trimText(window.caption())); });
    dialogs::openDialog(window, dialog);
}

void giveBackUnitEntries(platform::Application& app, std::int16_t unitId) {
    accounts::enableUnitEntry(app, unitId);
    app.window<app::DPZ>().SCB->setEnabled(true);
}

}  // namespace assembly
