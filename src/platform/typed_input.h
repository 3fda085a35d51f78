#pragma once
// One rule for what a user types into number and date boxes, and for characters the record files
// cannot hold, in every window: the box is read before anything is written, and a box that breaks
// the rule stops the whole write.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace platform {

class Application;
class Control;

inline constexpr const char* notANumberText = " 输入的不是数字，没有写入 ！";
inline constexpr const char* numberOutOfRangeText = " 输入的数字超出范围，没有写入！";
inline constexpr const char* badDateText = " 日期应是 8 位数字的日期，如 20240320 ！";

// The Notice for a typed character that code page 936 cannot hold (it would be stored as "?").
std::string unstorableCharacterText(std::string_view character);
// The first box of `boxes` whose text holds such a character is refused with that Notice naming
// the character; true then. The focus stays where it is.
bool refusedAsUnstorable(Application& app, std::initializer_list<const Control*> boxes);

// True when the text holds nothing but blanks (or nothing).
bool isBlankText(std::string_view text);

// A typed number: optional sign, digits, optional decimal part ("12", "-2", "1.5", ".5", "3."),
// blanks around. Null for anything else ("12abc", "1e3", "十二", a lone sign or point); a blank
// text is not a number either (callers decide what an empty box means).
std::optional<double> parseTypedNumber(std::string_view text);

// Eight digits forming a real calendar date, "20240320".
bool isEightDigitDate(std::string_view text);

// Reads the boxes of one write. Each read remembers the first box that breaks the rule; after
// all boxes were read, `passed()` shows that box's Warning, gives it the focus and says false,
// so nothing is written while any box is wrong.
class TypedInputCheck {
public:
    explicit TypedInputCheck(Application& app) : app_(app) {}

    // An empty box gives null; a number gives its value; otherwise the box is marked.
    std::optional<double> number(Control& box);
    // A whole-number field: the typed number rounded to the nearest whole number (ties to the even
    // one) and checked against [low, high].
    std::optional<std::int64_t> whole(Control& box, std::int64_t low, std::int64_t high);
    std::optional<std::int32_t> long32(Control& box) {
        auto v = whole(box, INT32_MIN, INT32_MAX);
        return v ? std::optional<std::int32_t>(static_cast<std::int32_t>(*v)) : std::nullopt;
    }
    std::optional<std::int16_t> integer16(Control& box) {
        auto v = whole(box, INT16_MIN, INT16_MAX);
        return v ? std::optional<std::int16_t>(static_cast<std::int16_t>(*v)) : std::nullopt;
    }
    // A single-precision field: the nearest single-precision value, refused beyond its range.
    std::optional<float> single(Control& box);
    // A date box: blank passes (null); otherwise eight digits forming a real date.
    std::optional<std::string> date(Control& box);

    // A text that must be stored as typed: a character the record files cannot hold marks the box
    // with the Notice of refusedAsUnstorable, which leaves the focus where it is.
    void storable(Control& box);

    // Marks a box whose value, or a sum it makes, does not fit its field.
    void outOfRange(Control& box) { fail(box, numberOutOfRangeText); }
    // Marks a box with a message of the caller's own.
    void fail(Control& box, const char* message);

    bool ok() const { return failedBox_ == nullptr; }
    // Shows the first failure (a Warning, focusing its box, or the Notice of a character that
    // cannot be stored); true when every box passed.
    bool passed();

private:
    Application& app_;
    Control* failedBox_ = nullptr;
    std::string message_;
    MessageKind kind_ = MessageKind::Warning;
};

}  // namespace platform
