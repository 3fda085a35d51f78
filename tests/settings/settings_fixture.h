#pragma once
// A started program with the settings window open on a fresh data folder, and raw access to the
// records the window reads and writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "app/dpz.h"
#include "app/program.h"
#include "platform/application.h"
#include "platform/control.h"
#include "records/record_file.h"
#include "settings/qx.h"
#include "support/test_support.h"

namespace settingstest {

class SettingsWindowTest : public ::testing::Test {
protected:
    SettingsWindowTest() : data(false), app(platform::makeHeadlessServices(handles, {}), data.root()) {
        app::setUpProgram(app);
        app::startProgram(app);
    }

    settings::qx& open() {
        auto& window = app.window<settings::qx>();
        app.runGuarded([&] { window.show(); });
        return window;
    }
    settings::qx& qx() { return app.window<settings::qx>(); }
    void showTab(int tab) { app.chooseTab(*qx().SSTab1, tab); }
    app::DPZ& dpz() { return app.window<app::DPZ>(); }

    template <class C = platform::Control>
    C& control(const std::string& name) {
        auto* found = dynamic_cast<C*>(qx().findControl(name));
        if (found == nullptr) throw std::runtime_error("no control " + name);
        return *found;
    }
    int tick(const std::string& name) { return control<platform::CheckBox>(name).value(); }

    template <class R>
    R readRecord(const char* file, int n) {
        return records::RecordFile(file, R::length).read<R>(n);
    }
    template <class R>
    void writeRecord(const char* file, int n, const R& record) {
        records::RecordFile(file, R::length).write(n, record);
    }

    // Types a text into a box or combo and leaves it with Enter where Enter moves on.
    void typeText(const std::string& name, const std::string& text) { app.type(control(name), text); }

    // Record n of a file, as hex text; the bytes a test expects are given the same way.
    std::string recordHex(std::string_view file, int n, std::size_t length) {
        const auto bytes = testsupport::readFileBytes(file);
        const std::size_t from = std::min(bytes.size(), (n - 1) * length);
        const std::size_t to = std::min(bytes.size(), n * length);
        return testsupport::hexText(std::vector<std::uint8_t>(bytes.begin() + from, bytes.begin() + to));
    }
    static std::string hex(std::string_view text) { return testsupport::hexText(testsupport::hexBytes(text)); }

    std::size_t messageCount() const { return handles.messages->shown().size(); }
    const platform::ShownMessage& lastMessage(std::source_location where = std::source_location::current()) const {
        return testsupport::lastShown(handles.messages->shown(), where);
    }

    testsupport::TempDataFolder data;
    platform::HeadlessServices handles;
    platform::Application app;
};

}  // namespace settingstest
