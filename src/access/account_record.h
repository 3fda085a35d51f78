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

}  // namespace accounts
