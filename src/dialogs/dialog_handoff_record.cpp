/*
 * Both functions work on record 1 alone, so each write replaces the path and the caller code left
 * there before, whichever side wrote them.
 */
#include "dialogs/dialog_handoff_record.h"

#include "records/record_file.h"

namespace dialogs {

void writeDialogHandoff(std::string_view file, std::string_view path, std::int16_t callerCode) {
    DialogHandoffRecord record;
    record.path = records::trimText(path);
    record.callerCode = callerCode;
    records::saveRecord(file, 1, record);
}

DialogHandoffRecord readDialogHandoff(std::string_view file) {
    return records::RecordFile(file, DialogHandoffRecord::length).read<DialogHandoffRecord>(1);
}

}  // namespace dialogs
