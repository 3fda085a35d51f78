#pragma once
// What the department login and the department password change share: the list of users in the
// name box and the search of a user by name and password.
#include <string_view>

#include "access/department_user_record.h"
#include "platform/control.h"

namespace accounts {

// Lists the users in the name box: records 1 to 19 up to and including the first free one,
// names without blanks, so the list ends with an empty item unless 19 users exist; record 1's
// name becomes the box's text. Failing steps are skipped. True when record 1 was free.
bool listDepartmentUsers(platform::ComboBox& nameBox);

enum class ReadFailures { Skip, Unguarded };

// Searches records 1 to 20 for the user whose name and password equal the typed ones, compared
// padded to the fields' widths: trailing blanks never matter, leading blanks and letter case do.
// A free record ends the search. Returns the record number, or 0 when none matched; `lastRead`
// holds the record read last (a skipped read leaves it as it was).
int searchDepartmentUsers(std::string_view typedName, std::string_view typedPassword, DepartmentUserRecord& lastRead,
                          ReadFailures failures);

// The window of a department code (1 jljh ... 6 gy); null for another code.
const char* departmentWindowName(int departmentCode);

}  // namespace accounts
