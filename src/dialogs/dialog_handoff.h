#pragma once
// How windows open the shared dialogs and get their results without modal dialogs: the caller
// disables itself, leaves record 1 of a hand-off file and shows the dialog; the dialog reads the
// record, writes its result the same way and, when it closes, enables the caller again (chosen
// by the caller code, by the current unit, or fixed); the plan picker also has its caller reload.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/dialog_handoff_record.h"
#include "dialogs/report_path_record.h"
#include "platform/application.h"
#include "records/plan_line_record.h"

namespace dialogs {

// Who opened the plan picker dkjh, in LSCD2.DAT.
namespace PlanPickerCallerCode {
inline constexpr std::int16_t jljh = 1;
inline constexpr std::int16_t zdgz = 2;
inline constexpr std::int16_t cprk = 3;
}  // namespace PlanPickerCallerCode

// Who opened the text picker dkwj or the text viewer kwj, in LSCD4.DAT.
namespace TextViewerCallerCode {
inline constexpr std::int16_t jljh = 1;
inline constexpr std::int16_t zdgz = 2;
inline constexpr std::int16_t gy = 3;
inline constexpr std::int16_t CJ11a = 13;
}  // namespace TextViewerCallerCode

// The window a code names; empty for any other code.
std::string_view planPickerCaller(std::int16_t callerCode);
std::string_view textViewerCaller(std::int16_t callerCode);
// The unit window a report picker returns to, by the unit id of the current-unit record:
// machining reports 2..11 CJ1a..CJ10a, 16 zj1a, 17 zj2a; assembly reports 16..19 zj1a..zj4a.
std::string_view machiningReportCaller(std::int16_t unitId);
std::string_view assemblyReportCaller(std::int16_t unitId);

// Record 1 of a hand-off file. The path is stored trimmed; failures throw (records::FileFailure)
// and each caller states how it treats them.
void writeDialogHandoff(std::string_view file, std::string_view path, std::int16_t callerCode);
DialogHandoffRecord readDialogHandoff(std::string_view file);
void writeReportPath(std::string_view file, std::string_view path);

inline constexpr const char* reportFolder = "MOLVA\\报表文件";
inline constexpr const char* textFolder = "MOLVA\\文本文件";

// What a picker lists: the files of its folder, or of the current directory, that match its pattern
// (letter case ignored).
struct PickerFiles {
    const char* folder;
    const char* pattern;
};
inline constexpr PickerFiles planFiles{records::planFolder, "*.ddj"};          // dkjh
inline constexpr PickerFiles textFiles{textFolder, "*.txt"};                   // dkwj
inline constexpr PickerFiles partsReportFiles{reportFolder, "*.ddb"};          // dkBB
inline constexpr PickerFiles finishedGoodsReportFiles{reportFolder, "*.cpb"};  // dkBB1
inline constexpr PickerFiles machiningReportFiles{reportFolder, "*.CjB"};      // dkBB2
inline constexpr PickerFiles assemblyReportFiles{reportFolder, "*.ZPB"};       // dkBB3

// A path read from a hand-off file is used only when the picker can have given it: a file directly
// in the current directory or directly in the picker's folder (letter case aside) whose name
// matches the picker's pattern, and no link, which the pickers never list. A damaged or planted
// path never leads elsewhere in the data folder or out of it, nor to a file of another kind.
bool pickerCanGive(std::string_view path, const PickerFiles& files);
// The path a reader of a hand-off file goes on with: the path itself when the picker can have
// given it, empty when the file names none; for any other path the Warning
// " 文件路径不对，没有打开：<path> ！" is shown and nullopt returned, and the reader opens and
// writes nothing.
std::optional<std::string> handedPath(platform::Application& app, std::string_view path, const PickerFiles& files);
// The Warning text when a handed path was refused.
std::string refusedPathText(std::string_view path);

// Whether a path can be stored in a 60-byte path field so that a reader gets the same path back:
// at most 60 bytes in GBK, and nothing GBK cannot hold.
bool pathFitsField(std::string_view path);

// The caller's side: disables `caller` and shows `dialog` (showDialog); a dialog that is open then
// learns which window asked (HandoffDialog::requestedBy).
void openDialog(platform::Window& caller, std::string_view dialog);
// Shows a dialog or viewer; one that is open already is first told that it is asked for again
// (HandoffDialog). A dialog that does not exist is skipped.
void showDialog(platform::Application& app, std::string_view dialog);

// The dialog's side: enables a window again; a name that names no window does nothing.
void enableWindow(platform::Application& app, std::string_view name);
// Has the plan picker's caller reload itself from LSCD2.DAT (PlanPickerCaller), when that window
// is open; any other window, or none, is left alone.
void reloadPlanPickerCaller(platform::Application& app, std::string_view name);

// A window the plan picker returns to: jljh (gc14), zdgz (gc21) and cprk (gc6) implement it
// with their re-initialise procedure.
class PlanPickerCaller {
public:
    // Reloads the window from the plan path in record 1 of LSCD2.DAT.
    virtual void reloadFromPlanHandoff() = 0;

protected:
    ~PlanPickerCaller() = default;
};

// A dialog that a second caller may ask for while it is open.
class HandoffDialog {
public:
    // Runs before the open dialog is brought forward for a new caller, which has just written its
    // hand-off record and disabled itself.
    virtual void requestedAgain() = 0;
    // The window that asked, when it asked through openDialog: runs after the dialog's opening or
    // after requestedAgain. Dialogs that learn their caller from a hand-off file ignore it.
    virtual void requestedBy(platform::Window& caller) { (void)caller; }

protected:
    ~HandoffDialog() = default;
};

}  // namespace dialogs
