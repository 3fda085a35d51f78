#pragma once
// Small values shared by every window: date keys, signatures and the number helpers.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace records {

using LocalTime = std::chrono::local_seconds;
using LocalDay = std::chrono::local_days;

// The local date and time of a broken-down calendar value.
LocalTime makeLocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// "20260305": four-digit year, two-digit month and day.
std::string dateKey(LocalDay today);
std::string dateKey(LocalTime now);
// The short date form "2026-3-5".
std::string shortDateText(LocalDay day);
// The general date-and-time text "2026-3-5 9:05:33"; only "2026-3-5" at exactly midnight.
std::string generalDateTimeText(LocalTime now);

// The signature stamp: date-and-time text, "/", trimmed user name; trimmed and cut to the 30
// bytes of a signature field.
std::string makeSignature(LocalTime now, std::string_view userName);

// The permissive number of an input box: blanks, tabs and line feeds removed; sign, digits, one
// full stop, an exponent with E or D; "&H" hexadecimal and "&O" octal; the rest ignored; 0 when
// the text does not start with a number.
double parseNumber(std::string_view text);

// To the nearest whole number, ties to the even one; OverflowFailure outside the range.
std::int32_t toLong(double value);
std::int16_t toInteger(double value);

}  // namespace records
