/*
 * Turns the text of input boxes into numbers and dates, and stops a write when a box breaks a
 * rule. TypedInputCheck remembers only the first failure, with its message and kind, while later
 * reads still return their values. A caller reads its boxes first and then calls passed(), which
 * shows that one message.
 */
#include "platform/typed_input.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/conventions.h"

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string unstorableCharacterText(std::string_view character) {
    return "    字符“" + std::string(character) + "”不能存入文件，没有写入 ！";
}

bool refusedAsUnstorable(Application& app, std::initializer_list<const Control*> boxes) {
    for (const Control* box : boxes) {
        const std::string character = app.unstorableCharacter(box->text());
        if (character.empty()) continue;
        showMessage(app, MessageKind::Notice, unstorableCharacterText(character));
        return true;
    }
    return false;
}

bool isBlankText(std::string_view text) { return trimmed(text).empty(); }

// The sign, digits and point are read by hand, so the locale plays no part. For "-1.5" the value
// grows to 1, then 1 + 5 * 0.1, and the sign comes last. "3." passes with one digit, "." fails
// with none, and "12abc" fails because reading stops at index 2 of 5.
std::optional<double> parseTypedNumber(std::string_view text) {
    text = trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    double value = 0;
    int digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        value = value * 10 + (text[i++] - '0');
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < text.size() && isDigit(text[i])) {
            value += (text[i++] - '0') * scale;
            scale /= 10;
            ++digits;
        }
    }
    if (digits == 0 || i != text.size()) return std::nullopt;
    // "-0" is the number 0: a stored single must never become negative zero.
    return negative && value != 0 ? -value : value;
}

// Blanks are not trimmed here. The digit check comes before std::stoi, which would throw on
// letters; ok() then rejects days the calendar lacks, such as 20230229.
bool isEightDigitDate(std::string_view text) {
    if (text.size() != 8) return false;
    for (char c : text)
        if (!isDigit(c)) return false;
    const int year = std::stoi(std::string(text.substr(0, 4)));
    const unsigned month = static_cast<unsigned>(std::stoi(std::string(text.substr(4, 2))));
    const unsigned day = static_cast<unsigned>(std::stoi(std::string(text.substr(6, 2))));
    return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}}.ok();
}

void TypedInputCheck::fail(Control& box, const char* message) {
    if (failedBox_ != nullptr) return;
    failedBox_ = &box;
    message_ = message;
    kind_ = MessageKind::Warning;
}

// The Notice kind recorded here is what makes passed() leave the focus alone.
void TypedInputCheck::storable(Control& box) {
    if (failedBox_ != nullptr) return;
    const std::string character = app_.unstorableCharacter(box.text());
    if (character.empty()) return;
    failedBox_ = &box;
    message_ = unstorableCharacterText(character);
    kind_ = MessageKind::Notice;
}

// Null means either a blank box or a marked one; only the latter makes passed() return false.
std::optional<double> TypedInputCheck::number(Control& box) {
    if (isBlankText(box.text())) return std::nullopt;
    auto value = parseTypedNumber(box.text());
    if (!value) fail(box, notANumberText);
    return value;
}

std::optional<std::int64_t> TypedInputCheck::whole(Control& box, std::int64_t low, std::int64_t high) {
    auto value = number(box);
    if (!value) return std::nullopt;
    const double rounded = std::nearbyint(*value);  // the default rounding: ties to even
    // Rounding comes before the check: with a high of 32767, 32767.4 passes as 32767 while 32767.5
    // rounds to 32768 and is refused. The check must precede the cast, which is undefined for a
    // value the integer cannot hold.
    if (!(rounded >= static_cast<double>(low) && rounded <= static_cast<double>(high))) {
        outOfRange(box);
        return std::nullopt;
    }
    return static_cast<std::int64_t>(rounded);
}

std::optional<float> TypedInputCheck::single(Control& box) {
    auto value = number(box);
    if (!value) return std::nullopt;
    // A long run of digits can exceed the float range or even reach infinity in the double; both
    // are refused before the narrowing.
    if (std::fabs(*value) > std::numeric_limits<float>::max()) {
        outOfRange(box);
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

std::optional<std::string> TypedInputCheck::date(Control& box) {
    if (isBlankText(box.text())) return std::nullopt;
    std::string text(trimmed(box.text()));
    if (!isEightDigitDate(text)) {
        fail(box, badDateText);
        return std::nullopt;
    }
    return text;
}

// The failure is not cleared, so a further call shows the message again and each write needs a new
// check object.
bool TypedInputCheck::passed() {
    if (failedBox_ == nullptr) return true;
    showMessage(app_, kind_, message_);
    if (kind_ == MessageKind::Warning) failedBox_->setFocus();
    return false;
}

}  // namespace platform
