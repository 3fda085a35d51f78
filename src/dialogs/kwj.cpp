#include "dialogs/kwj.h"

#include <filesystem>
#include <optional>

#include "dialogs/dialog_callers.h"
#include "dialogs/handed_path.h"
#include "dialogs/window_frame.h"
#include "platform/conventions.h"
#include "records/data_path.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace dialogs {

using namespace platform;

namespace {

// Record 1 of LSCD4.DAT, without creating the file: a missing file reads as zero bytes, a missing
// folder fails.
DialogHandoffRecord readTextHandoff() {
    if (records::fileExists(textHandoffFile)) return readDialogHandoff(textHandoffFile);
    std::error_code error;
    if (!std::filesystem::is_directory(records::resolveDataPath("MOLVA\\XTWJ"), error))
        throw records::FileFailure(textHandoffFile, "文件夹不存在");
    return {};
}

// The start of a file; nothing when it is missing. A file there that cannot be read (a folder, a
// link leading out of the data folder) is a failure, shown once.
std::optional<std::string> readHandedText(Application& app, const std::string& definedPath) {
    if (records::fileAbsent(definedPath)) return std::nullopt;
    std::string bytes;
    // A byte more than is shown tells whether the text goes on.
    if (!warnOnFailure(app, [&] { bytes = records::readWholeFile(definedPath, kwj::shownBytes + 1); }))
        return std::nullopt;
    return bytes;
}

}  // namespace

void kwj::design() {
    setCaption("速查汇总文本");
    setInnerArea(*this, 11505, 6720);
    setBackground(Background::WindowBackColour);
    Text1 = &add<TextBox>("Text1", 0, 0, 11460, 6660);
    Text1->setMultiLine(true);
    Text1->setFont("宋体", 105);
}

void kwj::Form_Load() {
    placeAtFixedPosition(*this);
    setBackground(Background::WindowBackColour);
    showHandedText();
}

void kwj::showHandedText() {
    Text1->setText("");
    // Each failing step leaves the box empty; an unreadable LSCD4.DAT keeps the previous caller.
    if (!records::abandonOnFailure([&] { handoff_ = readTextHandoff(); })) return;
    const std::string handed = handoff_.path.trimmed();
    if (handed.empty()) return;
    if (!handedPath(app(), handed, textFiles)) return;
    auto bytes = readHandedText(app(), handed);
    if (!bytes) return;
    const bool cut = bytes->size() > shownBytes;
    if (cut) bytes->resize(shownBytes);
    Text1->setText(records::fromGbk(*bytes));
    if (cut) showMessage(app(), MessageKind::Notice, " 文本太长，只显示前 4 MB：" + handed + " ！");
}

void kwj::requestedAgain() {
    const std::int16_t previous = handoff_.callerCode;
    showHandedText();
    if (handoff_.callerCode != previous) enableWindow(app(), textViewerCaller(previous));
}

bool kwj::Form_QueryUnload(UnloadMode) {
    enableWindow(app(), textViewerCaller(handoff_.callerCode));
    return false;
}

}  // namespace dialogs
