#pragma once
// The user a window signs its writes with: who logged in last in the window's account family,
// record 1 of LS2.DAT for the departments or cjqm.DAT for the units. Reading never makes the file;
// a missing one names nobody.
#include <string>
#include <string_view>

namespace records {

// The trimmed name in a last-user file; blank when the file is missing. One that is there but
// cannot be read throws.
std::string readLastUser(std::string_view lastUserFile);

// The planning windows: a file that cannot be read leaves the name empty.
std::string lastUserOrNone(std::string_view lastUserFile);

// The shop floor: nothing is signed without its user. The name is read when the window opens; a
// file that cannot be read then is said by the opening and read again at each write, whose
// failure refuses the write.
class SigningUser {
public:
    explicit SigningUser(const char* lastUserFile) : file_(lastUserFile) {}

    // The opening's read; a failure throws, for the opening to say, and leaves the name blank.
    void readAtOpening();
    // The user to sign a write with: the one read at the opening, or, while the opening could not
    // read it, read now (a failure throws).
    std::string forWrite() const;
    const std::string& name() const { return name_; }

private:
    const char* file_;
    std::string name_;
    bool read_ = true;
};

}  // namespace records
