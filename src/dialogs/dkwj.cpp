#include "dialogs/dkwj.h"

#include "dialogs/dialog_callers.h"
#include "records/failure.h"

namespace dialogs {

dkwj::dkwj(platform::Application& app) : FilePickerDialog(app, windowName, {"打开文本", textFiles}) {}

void dkwj::readParameters() {
    handoff_ = records::unguarded([] { return readDialogHandoff(textHandoffFile); });
}

void dkwj::requestedAgain() {
    const std::int16_t previous = handoff_.callerCode;
    readParameters();
    if (handoff_.callerCode != previous) enableWindow(app(), textViewerCaller(previous));
}

void dkwj::handOn(const std::string& path) {
    // The code stays as the caller wrote it; a failed read or write still opens the viewer.
    records::skipFailingStep([&] {
        DialogHandoffRecord record = readDialogHandoff(textHandoffFile);
        writeDialogHandoff(textHandoffFile, path, record.callerCode);
    });
    openedNext_ = true;
    showDialog(app(), "kwj");
    unload();
}

void dkwj::returnToCaller() {
    // After a choice the viewer gives the caller its input back when it closes.
    if (!openedNext_) {
        const std::int16_t code = handoff_.callerCode;
        if (code == TextViewerCallerCode::jljh || code == TextViewerCallerCode::zdgz)
            enableWindow(app(), textViewerCaller(code));
    }
    openedNext_ = false;
}

}  // namespace dialogs
