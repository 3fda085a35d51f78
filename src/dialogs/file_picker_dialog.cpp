#include "dialogs/file_picker_dialog.h"

#include <filesystem>

#include "dialogs/handed_path.h"
#include "dialogs/window_frame.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/drives.h"
#include "records/data_path.h"
#include "records/fixed_text.h"

namespace dialogs {

using namespace platform;
namespace fs = std::filesystem;

FilePickerDialog::FilePickerDialog(Application& app, std::string name, Design design)
    : Window(app, std::move(name)), design_(design) {}

void FilePickerDialog::design() {
    setCaption(design_.caption);
    setInnerArea(*this, 6300, 3225);
    setFrame(WindowFrame::FixedDialog);
    setBackground(Background::WindowBackColour);
    Drive1 = &add<DriveList>("Drive1", 120, 75, 1815, 300);
    Dir1 = &add<DirectoryList>("Dir1", 120, 480, 1815, 2190);
    File1 = &add<FileList>("File1", 2040, 75, 4155, 2610);
    Text1 = &add<TextBox>("Text1", 120, 2775, 5055, 270);
    Command1 = &add<CommandButton>("Command1", 5325, 2775, 855, 375);
    Command1->setCaption("打开 &D");
    Command1->setEnabled(false);
    Text1->setEnabled(false);
    // The lists start in the data root; the file list moves to the instance's folder at the
    // first change of directory.
    File1->setPattern(design_.files.pattern);

    Dir1->Change = [this] { Dir1_Change(); };
    Dir1->Click = [this] { Dir1_Click(); };
    File1->Click = [this] { File1_Click(); };
    File1->DblClick = [this] { File1_DblClick(); };
    Drive1->Change = [this] { Drive1_Change(); };
    Drive1->LostFocus = [this] { Drive1_LostFocus(); };
    Command1->Click = [this] { Command1_Click(); };
}

void FilePickerDialog::Form_Load() {
    placeAtFixedPosition(*this);
    setBackground(Background::WindowBackColour);
    readParameters();
    // What the folders hold now, not when the design was made.
    Drive1->refresh();
    Dir1->refresh();
    File1->refresh();
    Text1->setText("");
    Command1->setEnabled(false);
}

void FilePickerDialog::Dir1_Change() {
    // Whatever directory was reached, the file list shows the instance's folder.
    File1->setPath(design_.files.folder);
}

void FilePickerDialog::Dir1_Click() {
    Text1->setText("");
    Command1->setEnabled(false);
}

void FilePickerDialog::File1_Click() {
    // The lists name folders from the data root ("." for the root itself), so the path stays
    // short and opens from the data root: "MOLVA\计划文件\<name>".
    const std::string folder = File1->path() == "." ? std::string() : File1->path().string();
    const std::string path = records::joinDataPath(folder, records::trimText(File1->fileName()));
    Text1->setText(path);
    const std::string chosen = records::trimText(path);
    Command1->setEnabled(!chosen.empty() && pathFitsField(chosen));
}

void FilePickerDialog::File1_DblClick() { Command1_Click(); }

void FilePickerDialog::Drive1_Change() { showChosenDrive(); }

void FilePickerDialog::Drive1_LostFocus() { showChosenDrive(); }

void FilePickerDialog::showChosenDrive() {
    const std::string drive = Drive1->fileName();
    if (drive.empty()) return;
    std::error_code error;
    if (!folderReadable(drive)) {
        // A medium taken out or a share gone: the user is told, and the drive list shows the
        // drive the directory list is still on.
        showMessage(app(), MessageKind::Warning, "无法读取驱动器：" + drive);
        Drive1->setListIndex(driveHolding(Drive1->items(), fs::absolute(Dir1->diskPath(), error)));
        return;
    }
    // The drive that holds the data root opens at the data root, as a drive opens at its current
    // directory; any other drive opens at its root.
    const bool dataRootDrive =
        Drive1->listIndex() == driveHolding(Drive1->items(), fs::absolute(app().dataRoot(), error));
    Dir1->setPath(dataRootDrive ? fs::path(".") : fs::path(drive));
}

void FilePickerDialog::Command1_Click() {
    const std::string path = records::trimText(Text1->text());
    // A cut path would name another file or none: the picker stays open instead.
    if (path.empty() || !pathFitsField(path)) return;
    handOn(path);
}

bool FilePickerDialog::Form_QueryUnload(UnloadMode) {
    returnToCaller();
    return false;
}

}  // namespace dialogs
