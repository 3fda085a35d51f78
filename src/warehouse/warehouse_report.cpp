/*
 * Joins a report's file name to the report folder's path.
 */
#include "warehouse/warehouse_report.h"

#include "records/data_path.h"

namespace warehouse {

std::string reportPath(std::string_view fileName) { return records::joinDataPath(records::reportFolder, fileName); }

}  // namespace warehouse
