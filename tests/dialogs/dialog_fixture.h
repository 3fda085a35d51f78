#pragma once
// A headless program with the shared dialogs and the windows that open them, over a fresh data
// folder that holds the folders the dialogs use.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/program.h"
#include "dialogs/dialog_windows.h"
#include "dialogs/file_picker_dialog.h"
#include "platform/application.h"
#include "records/fixed_text.h"
#include "support/test_support.h"

namespace dialogtest {

class DialogTest : public ::testing::Test {
protected:
    // Without the program's other windows, only the dialogs exist.
    explicit DialogTest(bool wholeProgram = true) : app(platform::makeHeadlessServices(handles, {}), data.root()) {
        if (wholeProgram) app::setUpProgram(app);
        else dialogs::registerDialogWindows(app);
        for (const char* folder : {"MOLVA\\XTWJ", "MOLVA\\计划文件", "MOLVA\\文本文件", "MOLVA\\报表文件"})
            data.makeFolder(folder);
        // The same drives on every machine: "/" and the folder that holds the data folder.
        app.setDriveLister([holder = holder()] { return std::vector<std::string>{"/", holder}; });
    }

    std::string holder() const { return data.root().parent_path().string(); }

    platform::Window& window(std::string_view name) { return *app.window(name); }
    template <class C = platform::Control>
    C& control(std::string_view windowName, std::string_view controlName) {
        auto* found = dynamic_cast<C*>(window(windowName).findControl(controlName));
        EXPECT_NE(found, nullptr) << windowName << "." << controlName;
        return *found;
    }
    dialogs::FilePickerDialog& picker(std::string_view name) {
        return dynamic_cast<dialogs::FilePickerDialog&>(window(name));
    }
    // A caller opens its dialog through its own command; an entry of a pop-up menu is chosen
    // from the pop-up that a right click on the caller's grid opens.
    void run(std::string_view caller, std::string_view command) {
        if (!window(caller).visible()) app.runGuarded([&] { window(caller).show(); });
        auto& chosen = control(caller, command);
        auto* entry = dynamic_cast<platform::MenuEntry*>(&chosen);
        if (entry != nullptr && entry->parent() != nullptr && !entry->parent()->visible()) {
            ASSERT_TRUE(app.cell(control<platform::Grid>(caller, "bg1"), 1, 1, platform::CellAction::RightClick));
            ASSERT_TRUE(app.choosePopupEntry(*entry)) << caller << "." << command;
            return;
        }
        ASSERT_TRUE(app.click(chosen)) << caller << "." << command;
    }
    // The main window's change-password entry, which the callers' set-up steps switch.
    platform::Control& changePassword() { return *window("DPZ").findControl("gmm"); }
    // The user opens the instance's folder and clicks a file in it.
    void clickFile(std::string_view pickerName, const std::string& name) {
        auto& dialog = picker(pickerName);
        ASSERT_TRUE(app.chooseFile(*dialog.Dir1, "MOLVA"));
        ASSERT_TRUE(app.chooseFile(*dialog.File1, name)) << name;
    }
    void touch(std::string_view definedPath, const std::string& content = "") {
        testsupport::writeFileBytes(definedPath, std::vector<std::uint8_t>(content.begin(), content.end()));
    }
    std::string fileHex(std::string_view definedPath) {
        return testsupport::hexText(testsupport::readFileBytes(definedPath));
    }
    // Record bytes: the path as a 60-byte GBK field, then the 16-bit code when there is one.
    static std::string recordHex(std::string_view path, int code = -1) {
        std::string bytes = records::encodeFixedText(path, 60);
        if (code >= 0) {
            bytes += static_cast<char>(code & 0xFF);
            bytes += static_cast<char>((code >> 8) & 0xFF);
        }
        return testsupport::hexText(bytes);
    }

    testsupport::TempDataFolder data;
    platform::HeadlessServices handles;
    platform::Application app;
};

}  // namespace dialogtest
