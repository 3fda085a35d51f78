#pragma once
// A started headless program over a fresh data folder, with short ways to reach the windows of
// the logins and password changes by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dpz.h"
#include "app/program.h"
#include "platform/application.h"
#include "support/test_support.h"

namespace accesstest {

class AccessTest : public ::testing::Test {
protected:
    AccessTest() : data(false), app(platform::makeHeadlessServices(handles, {}), data.root()) {
        app::setUpProgram(app);
        app::startProgram(app);
    }

    platform::Window& window(const char* name) { return *app.window(name); }
    platform::Control& control(const char* windowName, const char* controlName) {
        platform::Control* found = window(windowName).findControl(controlName);
        EXPECT_NE(found, nullptr) << windowName << "." << controlName;
        return *found;
    }
    platform::MenuEntry& entry(const char* name) { return static_cast<platform::MenuEntry&>(control("DPZ", name)); }
    bool open(const char* name) { return window(name).visible(); }
    void click(const char* w, const char* c) { app.click(control(w, c)); }
    void type(const char* w, const char* c, const std::string& text) { app.type(control(w, c), text); }
    void enter(const char* w, const char* c) { app.key(control(w, c), 13); }
    void close(const char* w) { app.closeWindow(window(w)); }
    // The texts of the message boxes shown so far, and forgets them.
    std::vector<std::string> takeMessages() {
        std::vector<std::string> texts;
        for (const auto& shown : handles.messages->shown()) texts.push_back(shown.text);
        texts.erase(texts.begin(), texts.begin() + static_cast<long>(seenMessages_));
        seenMessages_ = handles.messages->shown().size();
        return texts;
    }

    testsupport::TempDataFolder data;
    platform::HeadlessServices handles;
    platform::Application app;

private:
    std::size_t seenMessages_ = 0;
};

}  // namespace accesstest
