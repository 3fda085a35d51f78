#pragma once
// The one window design of the six file pickers: a drive list, a directory list, a file list with
// the instance's pattern, the chosen path and the open button. Each instance says what it reads
// when it opens, what it does with a chosen path and whom it gives input back to when it closes.
#include <string>

#include "dialogs/handed_path.h"
#include "platform/window.h"

namespace dialogs {

class FilePickerDialog : public platform::Window {
public:
    struct Design {
        const char* caption;
        // The folder the file list shows once the directory changes, and the pattern it lists.
        PickerFiles files;
    };
    FilePickerDialog(platform::Application& app, std::string name, Design design);

    platform::DriveList* Drive1 = nullptr;
    platform::DirectoryList* Dir1 = nullptr;
    platform::FileList* File1 = nullptr;
    platform::TextBox* Text1 = nullptr;  // the chosen path; the user cannot type into it
    platform::CommandButton* Command1 = nullptr;

    // The open button, and a double click on a file: hands the chosen path on. An empty path, or
    // one the 60-byte path field cannot hold, does nothing and leaves the picker open.
    void Command1_Click();

protected:
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

    // Opening step 2: what the instance reads when it opens.
    virtual void readParameters() {}
    // Hands a chosen, non-empty path on; normally ends by closing the picker.
    virtual void handOn(const std::string& path) = 0;
    // The closing steps: after a choice and when the user closes the picker without one.
    virtual void returnToCaller() = 0;

private:
    void Dir1_Change();
    void Dir1_Click();
    void File1_Click();
    void File1_DblClick();
    void Drive1_Change();
    void Drive1_LostFocus();
    // Moves the directory list to the drive chosen in the drive list; an unreadable drive is
    // reported and the directory list stays.
    void showChosenDrive();

    Design design_;
};

}  // namespace dialogs
