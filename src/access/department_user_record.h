#pragma once
// The department users: name, password and one right per department, records 1 to 20 of
// MOLVA\XTWJ\ncnw\XTSXD.DAT.
#include <array>
#include <cstddef>
#include <cstdint>

#include "records/fixed_text.h"

namespace accounts {

struct DepartmentUserRecord {
    static constexpr std::size_t length = 44;
    std::int16_t userNo = 0;  // the record's own number while the user exists; 0 = free
    records::FixedText<12> name;
    records::FixedText<10> password;
    // Word k is the right for department code k; rightGranted grants it.
    std::array<std::int16_t, 10> rights{};
    template <class IO>
    void fields(IO& io) {
        io(userNo);
        io(name);
        io(password);
        for (std::int16_t& right : rights) io(right);
    }
    bool isFree() const { return userNo < 1; }
    bool hasRight(int departmentCode) const {
        return departmentCode >= 1 && departmentCode <= static_cast<int>(rights.size()) &&
               rights[departmentCode - 1] == rightGranted;
    }
    static constexpr std::int16_t rightGranted = 205;
};

inline constexpr const char* departmentUsersFile = "MOLVA\\XTWJ\\ncnw\\XTSXD.DAT";
inline constexpr int departmentUserCount = 20;
// The user lists of the login and the password change stop before record 20.
inline constexpr int listedDepartmentUsers = 19;
// A name box takes no more bytes than the name field holds, so a typed name can match.
inline constexpr int departmentNameLength = static_cast<int>(decltype(DepartmentUserRecord::name)::width);
// The department family's password boxes take no more than the password field holds.
inline constexpr int departmentPasswordLength = 10;
// A copy of the user whose name and password matched last.
inline constexpr int lastMatchedUserRecord = 30;

}  // namespace accounts
