#include "records/values.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "records/failure.h"
#include "records/fixed_text.h"

namespace records {
namespace {

constexpr std::size_t kSignatureWidth = 30;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// "&H1F" and "&O17": the digits of `base` that follow, as a whole number.
double parseRadix(std::string_view digits, int base) {
    double value = 0;
    for (char c : digits) {
        const int d = digitValue(c);
        if (d >= base) break;
        value = value * base + d;
    }
    return value;
}

// The input box's number in the form strtod reads: sign, digits, '.', digits, 'e', exponent.
// Only a prefix that can still be read is kept.
std::string decimalPrefix(std::string_view text) {
    std::string number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += text[i];
    }
    if (!digits) return {};
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t firstDigit = j;
        while (j < text.size() && isDigit(text[j])) exponent += text[j++];
        if (j > firstDigit) number += exponent;
    }
    return number;
}

// strtod with the full stop as decimal point, whatever locale the desktop view has set.
double readDecimal(const std::string& number) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(number.c_str(), nullptr, cLocale);
}

std::string valueText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The nearest whole number, halves to the even one. Done by hand so that a rounding mode
// changed elsewhere in the process cannot change stored numbers.
double roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;  // exact for every double
    if (fraction > 0.5) return below + 1;
    if (fraction < 0.5) return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

template <class Whole>
Whole toWhole(double value) {
    const double rounded = std::isfinite(value) ? roundHalfEven(value) : value;
    if (!(rounded >= static_cast<double>(std::numeric_limits<Whole>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Whole>::max())))
        throw OverflowFailure(valueText(value), "数值溢出");
    return static_cast<Whole>(rounded);
}

// Year, month and day of `day` written with a printf format taking int, unsigned, unsigned.
std::string dateText(LocalDay day, const char* format) {
    const std::chrono::year_month_day date{day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return buffer;
}

}  // namespace

LocalTime makeLocalTime(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const LocalDay date{year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}};
    return LocalTime{date} + hours{hour} + minutes{minute} + seconds{second};
}

std::string dateKey(LocalDay today) { return dateText(today, "%04d%02u%02u"); }

std::string dateKey(LocalTime now) { return dateKey(std::chrono::floor<std::chrono::days>(now)); }

std::string shortDateText(LocalDay day) { return dateText(day, "%d-%u-%u"); }

std::string generalDateTimeText(LocalTime now) {
    const LocalDay day = std::chrono::floor<std::chrono::days>(now);
    const std::string text = shortDateText(day);
    if (now == LocalTime{day}) return text;  // midnight: the date alone
    const std::chrono::hh_mm_ss time{now - day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %d:%02d:%02d", static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text + buffer;
}

std::string makeSignature(LocalTime now, std::string_view userName) {
    const std::string joined = trimText(trimText(generalDateTimeText(now)) + "/" + trimText(userName));
    return trimText(cutToWidth(joined, kSignatureWidth));
}

double parseNumber(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') compact += c;
    if (compact.size() >= 2 && compact[0] == '&') {
        const std::string_view digits = std::string_view(compact).substr(2);
        if (compact[1] == 'H' || compact[1] == 'h') return parseRadix(digits, 16);
        if (compact[1] == 'O' || compact[1] == 'o') return parseRadix(digits, 8);
        return 0;
    }
    const std::string number = decimalPrefix(compact);
    const double value = number.empty() ? 0 : readDecimal(number);
    // "-0" gives 0, never negative zero.
    return value == 0 ? 0 : value;
}

std::int32_t toLong(double value) { return toWhole<std::int32_t>(value); }

std::int16_t toInteger(double value) { return toWhole<std::int16_t>(value); }

}  // namespace records
