#pragma once
// Record 1 of the dialog hand-off files in MOLVA\XTWJ: the parameters a window leaves for the
// dialog it opens, and the dialog's result in their place.
#include <cstdint>
#include <string_view>

#include "records/fixed_text.h"

namespace dialogs {

struct DialogHandoffRecord {
    static constexpr std::size_t length = 62;
    // A plan or text path (in CD4.DAT a model key), stored trimmed and cut to 60 bytes.
    records::FixedText<60> path;
    // The window that opened the dialog: a plan-picker code in LSCD2.DAT, a text-viewer code in
    // LSCD4.DAT.
    std::int16_t callerCode = 0;
    template <class IO>
    void fields(IO& io) {
        io(path);
        io(callerCode);
    }
};

// The plan hand-off, and at the same time the current plan of jljh, zdgz and cprk. Not the
// list editor's file of the same name in MOLVA\XTWJ\CPWJ.
inline constexpr const char* planHandoffFile = "MOLVA\\XTWJ\\LSCD2.DAT";
// The text hand-off: what the text picker and the text viewer read.
inline constexpr const char* textHandoffFile = "MOLVA\\XTWJ\\LSCD4.DAT";
// The production department's hand-off of a model key to its parts-plan review.
inline constexpr const char* reviewHandoffFile = "MOLVA\\XTWJ\\CD4.DAT";

// Record 1 of a hand-off file. The path is stored trimmed; failures throw (records::FileFailure)
// and each caller states how it treats them.
void writeDialogHandoff(std::string_view file, std::string_view path, std::int16_t callerCode);
DialogHandoffRecord readDialogHandoff(std::string_view file);

}  // namespace dialogs
