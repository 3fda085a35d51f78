#pragma once
// The accounts of the database administrators and of each unit: records 1 to 3 of one account
// file, three accounts per family.
#include <cstddef>
#include <cstdint>

#include "records/fixed_text.h"

namespace accounts {

struct AccountRecord {
    static constexpr std::size_t length = 22;
    std::int16_t accountNo = 0;  // the record's own number while the account exists; 0 = free
    records::FixedText<10> name;
    records::FixedText<10> password;
    template <class IO>
    void fields(IO& io) {
        io(accountNo);
        io(name);
        io(password);
    }
    bool isFree() const { return accountNo < 1; }
};

inline constexpr int accountsPerFile = 3;
// A name box takes no more bytes than the name field holds, so a typed name can match.
inline constexpr int accountNameLength = static_cast<int>(decltype(AccountRecord::name)::width);
inline constexpr const char* administratorAccountFile = "MOLVA\\XTWJ\\ncnw\\XTBBXD.DAT";
// What new accounts are given, and what the first-use hint names.
inline constexpr const char* defaultPassword = "507q";

// A unit that has its own accounts: its unit id, its account file and its window.
struct UnitAccount {
    std::int16_t unitId;
    const char* accountFile;
    const char* windowName;
};

// The unit of `unitId`, or null for an id that names no unit with accounts (0, 12, 14, 15, 20...).
const UnitAccount* findUnitAccount(int unitId);

}  // namespace accounts
