/*
 * Stores a picked report's path, trimmed, as record 1 of the given hand-off file.
 */
#include "dialogs/report_path_record.h"

#include "records/record_file.h"

namespace dialogs {

void writeReportPath(std::string_view file, std::string_view path) {
    ReportPathRecord record;
    record.path = records::trimText(path);
    records::saveRecord(file, 1, record);
}

}  // namespace dialogs
