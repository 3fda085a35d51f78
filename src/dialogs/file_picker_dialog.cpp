#include "dialogs/file_picker_dialog.h"

#include <filesystem>

#include "dialogs/dialog_handoff.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "records/data_path.h"
#include "records/fixed_text.h"

namespace dialogs {

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The parts of a path without the empty and "." ones, so that spellings with and without a
// trailing separator compare equal.
std::vector<fs::path> partsOf(const fs::path& path) {
    std::vector<fs::path> parts;
    for (const fs::path& part : path.lexically_normal())
        if (!part.empty() && part != ".") parts.push_back(part);
    return parts;
}

// How the system spells a folder a list shows: relative to the data root, with backslashes, ""
// for the data root itself. Readers open such a path from the data root, and it keeps the stored
// path short.
std::string definedFolderOf(const fs::path& shown) {
    fs::path root = records::dataRoot();
    fs::path folder = shown;
    if (folder.is_absolute() != root.is_absolute()) {
        folder = fs::absolute(folder);
        root = fs::absolute(root);
    }
    const auto rootParts = partsOf(root);
    const auto folderParts = partsOf(folder);
    std::size_t common = 0;
    while (common < rootParts.size() && common < folderParts.size() && rootParts[common] == folderParts[common])
        ++common;
    std::string defined;
    auto append = [&](const std::string& part) {
        if (!defined.empty()) defined += '\\';
        defined += part;
    };
    for (std::size_t i = common; i < rootParts.size(); ++i) append("..");
    for (std::size_t i = common; i < folderParts.size(); ++i) append(folderParts[i].string());
    return defined;
}

bool holds(const fs::path& outer, const fs::path& inner) {
    const auto outerParts = partsOf(outer), innerParts = partsOf(inner);
    return outerParts.size() <= innerParts.size() && std::equal(outerParts.begin(), outerParts.end(), innerParts.begin());
}

}  // namespace

FilePickerDialog::FilePickerDialog(Application& app, std::string name, Design design)
    : Window(app, std::move(name)), design_(design) {}

void FilePickerDialog::design() {
    setCaption(design_.caption);
    resize(6300, 3225);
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
    Dir1->setPath(app().dataRoot());
    File1->setPattern(design_.pattern);
    File1->setPath(app().dataRoot());

    Dir1->Change = [this] { Dir1_Change(); };
    Dir1->Click = [this] { Dir1_Click(); };
    File1->Click = [this] { File1_Click(); };
    File1->DblClick = [this] { File1_DblClick(); };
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
    File1->setPath(records::resolveDataPath(design_.folder));
}

void FilePickerDialog::Dir1_Click() {
    Text1->setText("");
    Command1->setEnabled(false);
}

void FilePickerDialog::File1_Click() {
    const std::string path =
        records::joinDataPath(definedFolderOf(File1->path()), records::trimText(File1->fileName()));
    Text1->setText(path);
    const std::string chosen = records::trimText(path);
    Command1->setEnabled(!chosen.empty() && pathFitsField(chosen));
}

void FilePickerDialog::File1_DblClick() { Command1_Click(); }

void FilePickerDialog::Drive1_LostFocus() {
    std::string drive = Drive1->fileName();
    if (drive.empty()) drive = Drive1->items().empty() ? Drive1->path().string() : Drive1->items().front();
    if (drive.empty()) return;
    // The drive that holds the data root opens at the data root, as a drive opens at its
    // current directory; any other drive opens at its root.
    const fs::path root = app().dataRoot();
    Dir1->setPath(holds(fs::absolute(drive), fs::absolute(root)) ? root : fs::path(drive));
}

void FilePickerDialog::Command1_Click() {
    const std::string path = records::trimText(Text1->text());
    // A cut path would name another file or none: the picker stays open instead.
    if (path.empty() || !pathFitsField(path)) return;
    handOn(path);
}

bool FilePickerDialog::Form_QueryUnload(UnloadMode) {
    if (closing_) return false;
    closing_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{closing_};
    returnToCaller();
    return false;
}

}  // namespace dialogs
