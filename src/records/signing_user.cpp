/*
 * Fetches the last user's name through one throwing read, which callers either let fail, turn into
 * an empty name, or repeat at each write.
 */
#include "records/signing_user.h"

#include "records/failure.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace records {

std::string readLastUser(std::string_view lastUserFile) {
    return readIfPresent<LastUserRecord>(lastUserFile, 1).userName.trimmed();
}

std::string lastUserOrNone(std::string_view lastUserFile) {
    std::string name;
    skipFailingStep([&] { name = readLastUser(lastUserFile); });
    return name;
}

void SigningUser::readAtOpening() {
    // Reset before the read that may throw, so a failure on reopening leaves no stale name and
    // forWrite goes back to the file.
    name_.clear();
    read_ = false;
    name_ = readLastUser(file_);
    read_ = true;
}

std::string SigningUser::forWrite() const { return read_ ? name_ : readLastUser(file_); }

}  // namespace records
