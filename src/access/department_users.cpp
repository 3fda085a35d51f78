/*
 * Reads the department user file in two ways: one pass fills a name box, the other looks for a
 * matching name and password. Both stop at a free record, so users must occupy consecutive records
 * from 1.
 */
#include "access/department_users.h"

#include <optional>

#include "records/failure.h"
#include "records/record_file.h"
#include "records/record_list.h"

namespace accounts {

bool listDepartmentUsers(platform::ComboBox& nameBox) {
    // Stays false when the file cannot be read, so a failure is not reported as a free first
    // record.
    bool firstFree = false;
    records::skipFailingStep([&] {
        records::RecordFile file(departmentUsersFile, DepartmentUserRecord::length);
        records::readRecordList<DepartmentUserRecord>(
            file, listedDepartmentUsers, records::ListForm::Plain,
            [&](std::int64_t n, const DepartmentUserRecord& user, bool terminator) {
                nameBox.addItem(user.name.trimmed());
                if (n == 1) {
                    nameBox.setText(user.name.trimmed());
                    firstFree = terminator;
                }
            });
    });
    return firstFree;
}

int searchDepartmentUsers(std::string_view typedName, std::string_view typedPassword, DepartmentUserRecord& lastRead,
                          ReadFailures failures) {
    // Stays empty when a skipped opening fails; the loop then tests the caller's record as passed
    // in, and a default one, with userNo 0, returns 0 at once.
    std::optional<records::RecordFile> file;
    auto step = [failures](auto&& work) {
        if (failures == ReadFailures::Skip) records::skipFailingStep(work);
        else work();
    };
    step([&] { file.emplace(departmentUsersFile, DepartmentUserRecord::length); });
    for (int n = 1; n <= departmentUserCount; ++n) {
        if (file) step([&] { lastRead = file->read<DepartmentUserRecord>(n); });
        // Comes before the comparison, so a free record's fields can never match.
        if (lastRead.isFree()) return 0;
        if (lastRead.name.paddedEquals(typedName) && lastRead.password.paddedEquals(typedPassword)) return n;
    }
    return 0;
}

const char* departmentWindowName(int departmentCode) {
    static constexpr const char* names[] = {nullptr, "jljh", "sjsr", "zdgz", "qx", "cprk", "gy"};
    return departmentCode >= 1 && departmentCode <= 6 ? names[departmentCode] : nullptr;
}

}  // namespace accounts
