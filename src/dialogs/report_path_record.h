#pragma once
// Record 1 of the report hand-off files in MOLVA\XTWJ: the daily report a report picker chose.
#include <string_view>

#include "records/fixed_text.h"

namespace dialogs {

struct ReportPathRecord {
    static constexpr std::size_t length = 60;
    records::FixedText<60> path;  // stored trimmed and cut to 60 bytes
    template <class IO>
    void fields(IO& io) {
        io(path);
    }
};

// Written by dkBB and dkBB1, read by the warehouse report viewers sjsra and cpbb.
inline constexpr const char* warehouseReportPathFile = "MOLVA\\XTWJ\\LSCD3.DAT";
// Written by dkBB2 and dkBB3, read by the unit report viewers kcjb and kcpb.
inline constexpr const char* unitReportPathFile = "MOLVA\\XTWJ\\LSCD5.DAT";

// Record 1 of a report hand-off file, the path stored trimmed; failures throw.
void writeReportPath(std::string_view file, std::string_view path);

}  // namespace dialogs
