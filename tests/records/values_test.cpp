/*
 * Checks the conversions between typed text, numbers, dates and the short texts kept in records.
 * Two value tables drive parameterized tests, so each entry runs and reports as its own case; the
 * remaining tests list their values inline. Conversions to whole numbers either return the rounded
 * value or throw OverflowFailure, and overflowWhere turns that outcome into a string that can be
 * compared. The tests share only constants, so they can run in any order.
 */
#include "records/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "records/failure.h"
#include "records/fixed_text.h"

namespace records {
namespace {

// ---- parseNumber -----------------------------------------------------------------------------

struct NumberCase {
    const char* text;
    double value;
};

class ParseNumber : public ::testing::TestWithParam<NumberCase> {};

// EXPECT_DOUBLE_EQ allows a few units in the last place, so "1.5e-1" need not match 0.15 bit for
// bit. It also takes -0.0 as equal to 0.0, which is why the sign of zero has its own test.
TEST_P(ParseNumber, ReadsTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(parseNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Blanks, tabs and line feeds are skipped even between digits ("1 2" gives 12), but a carriage
// return ends the number ("1\r2" gives 1). Reading stops at the first character that does not fit,
// and an exponent letter without digits is dropped, so "2E+" gives 2. D works as an exponent
// letter like E.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumber,
    ::testing::Values(NumberCase{"", 0}, NumberCase{"1 2", 12}, NumberCase{" \t1\n2 ", 12}, NumberCase{"a1", 0},
                      NumberCase{"12kg", 12}, NumberCase{"1,5", 1}, NumberCase{"&HFF", 255}, NumberCase{"&hff", 255},
                      NumberCase{"&O17", 15}, NumberCase{"&O19", 1},  // 9 is no octal digit
                      NumberCase{"&H", 0}, NumberCase{"&X1", 0}, NumberCase{"&", 0}, NumberCase{"1.5E2", 150},
                      NumberCase{"1D2", 100}, NumberCase{"1.5e-1", 0.15}, NumberCase{"2E", 2}, NumberCase{"2E+", 2},
                      NumberCase{"2Ex", 2}, NumberCase{"-3.5", -3.5}, NumberCase{"+7", 7}, NumberCase{"- 4", -4},
                      NumberCase{".5", 0.5}, NumberCase{"5.", 5}, NumberCase{"1.2.3", 1.2}, NumberCase{".", 0},
                      NumberCase{"-", 0}, NumberCase{"--1", 0}, NumberCase{"0012", 12}, NumberCase{"1\r2", 1}));

TEST(ParseNumberLimits, HugeExponentsGiveInfinityOrZero) {
    EXPECT_TRUE(std::isinf(parseNumber("1E999")));
    EXPECT_EQ(parseNumber("1E-999"), 0.0);
}

// A typed "-0" is the number 0: stored as a single it must be four zero bytes, never negative zero.
TEST(ParseNumberLimits, MinusZeroGivesZero) {
    for (const char* text : {"-0", "-0.0", " -0 ", "-0E5", "- 0", "-.0"}) {
        EXPECT_EQ(parseNumber(text), 0.0) << '"' << text << '"';
        // Negative zero compares equal to 0.0, so only the sign bit can tell them apart.
        EXPECT_FALSE(std::signbit(parseNumber(text))) << '"' << text << '"';
    }
}

// ---- toLong / toInteger ----------------------------------------------------------------------

struct RoundCase {
    double value;
    std::int32_t whole;
};

class ToLongRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(ToLongRounding, TakesTheNearestTiesToEven) {
    EXPECT_EQ(toLong(GetParam().value), GetParam().whole) << GetParam().value;
}

// A double holds every 32-bit integer exactly with room for fractions, so sums such as kMax32 +
// 0.5 stay exact.
constexpr double kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr double kMin32 = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(Values, ToLongRounding,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2}, RoundCase{3.5, 4},
                                           RoundCase{-2.5, -2}, RoundCase{-3.5, -4}, RoundCase{-0.5, 0},
                                           RoundCase{2.4999, 2}, RoundCase{2.5001, 3}, RoundCase{-7.6, -8},
                                           RoundCase{kMax32 + 0.4, INT32_MAX}, RoundCase{kMin32 - 0.4, INT32_MIN},
                                           RoundCase{kMin32 - 0.5, INT32_MIN}));  // the tie goes to the even bound

// The `where` of the overflow toLong reports for `value`; "none" when it converts.
std::string overflowWhere(double value) {
    // An exception of another type is not caught here and fails the calling test.
    try {
        toLong(value);
        return "none";
    } catch (const OverflowFailure& failure) {
        EXPECT_STREQ(failure.what(), "数值溢出");
        return failure.where();
    }
}

TEST(ToLongOverflow, OutsideTheRangeFailsNamingTheValue) {
    // This tie rounds to the even 2147483648, one past the maximum, whereas kMin32 - 0.5 rounds
    // back into range.
    EXPECT_EQ(overflowWhere(kMax32 + 0.5), "2147483647.5");
    EXPECT_EQ(overflowWhere(-1e300), "-1e+300");
    // NaN compares false with both bounds, so a plain "below or above" range check would let it
    // through.
    for (double value :
         {kMax32 + 1, kMin32 - 0.6, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_NE(overflowWhere(value), "none") << value;
}

// The range applies after rounding: -32768.5 ties to the even -32768 and fits, while 32767.5 ties
// to 32768 and throws.
TEST(ToInteger, SixteenBitRangeRoundsAlike) {
    EXPECT_EQ(toInteger(32767.4), 32767);
    EXPECT_EQ(toInteger(-32768.5), -32768);
    EXPECT_EQ(toInteger(2.5), 2);
    EXPECT_EQ(toInteger(-1.5), -2);
    for (double value : {32767.5, 32768.0, -32768.6, -40000.0, std::nan("")})
        EXPECT_THROW(toInteger(value), OverflowFailure) << value;
}

// ---- dates and signatures --------------------------------------------------------------------

TEST(DateTexts, KeysAndGeneralDateForm) {
    // Single-digit month, day and hour show the padding: the key pads month and day, the general
    // form pads only minutes and seconds.
    const LocalTime morning = makeLocalTime(2026, 3, 5, 9, 5, 33);
    EXPECT_EQ(dateKey(morning), "20260305");
    EXPECT_EQ(dateKey(std::chrono::floor<std::chrono::days>(morning)), "20260305");
    EXPECT_EQ(dateKey(makeLocalTime(2026, 12, 31, 23, 59, 59)), "20261231");
    EXPECT_EQ(generalDateTimeText(morning), "2026-3-5 9:05:33");
    EXPECT_EQ(generalDateTimeText(makeLocalTime(2026, 11, 25, 23, 0, 7)), "2026-11-25 23:00:07");
    EXPECT_EQ(generalDateTimeText(makeLocalTime(2026, 3, 5)), "2026-3-5");  // exactly midnight
    EXPECT_EQ(generalDateTimeText(makeLocalTime(2026, 3, 5, 0, 0, 1)), "2026-3-5 0:00:01");
    EXPECT_EQ(shortDateText(std::chrono::floor<std::chrono::days>(morning)), "2026-3-5");
}

TEST(Signature, NameStoredWithTrailingBlanks) {
    // The two characters take four bytes in GBK, so eight blanks fill the field; the signature
    // must drop them.
    const std::string stored = cutToWidth("王工", 12);  // as read from a 12-byte user name field
    ASSERT_EQ(stored, "王工        ");
    EXPECT_EQ(makeSignature(makeLocalTime(2026, 3, 5, 9, 5, 33), stored), "2026-3-5 9:05:33/王工");
    EXPECT_EQ(makeSignature(makeLocalTime(2026, 3, 5), "  li  "), "2026-3-5/li");
    EXPECT_EQ(makeSignature(makeLocalTime(2026, 3, 5), ""), "2026-3-5/");
}

TEST(Signature, LongNameIsCutAtThirtyBytesWithoutSplittingACharacter) {
    // "2026-3-5 9:05:33/" is 17 bytes, leaving 13: six characters, the seventh would split.
    const std::string signature = makeSignature(makeLocalTime(2026, 3, 5, 9, 5, 33), "一二三四五六七八");
    EXPECT_EQ(signature, "2026-3-5 9:05:33/一二三四五六");
    // The limit counts GBK bytes: 17 plus six two-byte characters makes 29, and one byte stays
    // unused. The single-byte name below fills all 30.
    EXPECT_LE(toGbk(signature).size(), 30u);
    EXPECT_EQ(makeSignature(makeLocalTime(2026, 3, 5, 9, 5, 33), "abcdefghijklmnopq"),
              "2026-3-5 9:05:33/abcdefghijklm");
}

}  // namespace
}  // namespace records
