#include "records/fixed_text.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace records {
namespace {

using testsupport::hexText;

// Known GBK bytes, as the plant's files hold them.
struct KnownText {
    const char* utf8;
    const char* gbkHex;
};

class GbkKnownBytes : public ::testing::TestWithParam<KnownText> {};

TEST_P(GbkKnownBytes, EncodesToTheseBytesAndBack) {
    const KnownText& c = GetParam();
    const std::string gbk = toGbk(c.utf8);
    EXPECT_EQ(hexText(gbk), c.gbkHex);
    EXPECT_EQ(fromGbk(gbk), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, GbkKnownBytes,
                         ::testing::Values(KnownText{"中", "D6 D0"}, KnownText{"中国", "D6 D0 B9 FA"},
                                           KnownText{"A1-车间", "41 31 2D B3 B5 BC E4"},
                                           KnownText{"€", "80"},  // the single-byte euro of code page 936
                                           KnownText{"", ""}));

TEST(GbkConversion, EveryDoubleByteCodeRoundTripsByteForByte) {
    // Whatever two-byte code a plant file holds, user-defined areas included, is read as a
    // character and written back unchanged. A2E3 alone shares its character, the euro sign, with
    // the single byte 0x80 that code page 936 writes for it.
    int codes = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string text = fromGbk(bytes);
            ASSERT_EQ(text.find("\uFFFD"), std::string::npos) << hexText(bytes);
            ++codes;
            if (lead == 0xA2 && trail == 0xE3) {
                EXPECT_EQ(text, "€");
                continue;
            }
            ASSERT_EQ(toGbk(text), bytes) << hexText(bytes);
        }
    }
    EXPECT_EQ(codes, 126 * 190);
}

TEST(GbkConversion, UserDefinedAreasReadAsPrivateUseCharactersInOrder) {
    // The three areas follow one another from U+E000 to U+E765, row by row.
    struct Area {
        int firstLead, lastLead, firstTrail, lastTrail;
    };
    char32_t expected = 0xE000;
    for (const Area& area :
         {Area{0xAA, 0xAF, 0xA1, 0xFE}, Area{0xF8, 0xFE, 0xA1, 0xFE}, Area{0xA1, 0xA7, 0x40, 0xA0}}) {
        for (int lead = area.firstLead; lead <= area.lastLead; ++lead) {
            for (int trail = area.firstTrail; trail <= area.lastTrail; ++trail) {
                if (trail == 0x7F) continue;
                const std::string utf8{static_cast<char>(0xE0 | (expected >> 12)),
                                       static_cast<char>(0x80 | ((expected >> 6) & 0x3F)),
                                       static_cast<char>(0x80 | (expected & 0x3F))};
                const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
                ASSERT_EQ(fromGbk(bytes), utf8) << hexText(bytes);
                ++expected;
            }
        }
    }
    EXPECT_EQ(expected, 0xE766u);
    // A user-defined character next to an ordinary one keeps both.
    EXPECT_EQ(hexText(toGbk(fromGbk("\xAA\xA1\xD6\xD0"))), "AA A1 D6 D0");
}

TEST(GbkConversion, TextGbkCannotHoldBecomesQuestionMark) {
    EXPECT_EQ(toGbk("a😀b"), "a?b");                 // outside GBK
    EXPECT_EQ(toGbk("a\xC3"), "a?");                // UTF-8 cut off at the end
    EXPECT_EQ(toGbk("\xE4\xB8x中"), "?x\xD6\xD0");  // a broken sequence is one character
    EXPECT_EQ(toGbk("\xFF\xFE"), "??");
    // Characters that only a four-byte sequence could hold are one '?' as well.
    EXPECT_EQ(toGbk("ÿ한x"), "??x");
}

// Damaged or truncated GBK never fails and never loses the readable text around it.
struct DamagedGbk {
    const char* name;
    std::string bytes;
    const char* utf8;
};

class GbkDecoderDamage : public ::testing::TestWithParam<DamagedGbk> {};

TEST_P(GbkDecoderDamage, ReadsReplacementCharacters) { EXPECT_EQ(fromGbk(GetParam().bytes), GetParam().utf8); }

INSTANTIATE_TEST_SUITE_P(Inputs, GbkDecoderDamage,
                         ::testing::Values(DamagedGbk{"LoneLeadAtEnd", "ab\xD6", "ab\uFFFD"},
                                           DamagedGbk{"LeadOnly", "\xD6", "\uFFFD"},
                                           DamagedGbk{"ByteFF",
                                                      "\xFF"
                                                      "a",
                                                      "\uFFFD"
                                                      "a"},
                                           DamagedGbk{"LeadThenControl",
                                                      "\xD6\x0A"
                                                      "b",
                                                      "\uFFFD\nb"},
                                           DamagedGbk{"LeadThenAsciiKeepsAscii",
                                                      "\x81"
                                                      "0"
                                                      "\xD6\xD0",
                                                      "\uFFFD"
                                                      "0中"},
                                           DamagedGbk{"LeadThenFF", "\xD6\xFF", "\uFFFD\uFFFD"},
                                           DamagedGbk{"LeadThenDelete",
                                                      "\xD6\x7F"
                                                      "a",
                                                      "\uFFFD\x7F"
                                                      "a"},
                                           DamagedGbk{"FourByteFormIsNoCode", "\x81\x30\x81\x30",
                                                      "\uFFFD"
                                                      "0"
                                                      "\uFFFD"
                                                      "0"},
                                           DamagedGbk{"SecondHalfCut", "\xD6\xD0\xB9", "中\uFFFD"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Well-formed UTF-8: no stray continuation, no overlong form, no surrogate, nothing cut off.
bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t n = b < 0x80                 ? 1
                        : b >= 0xC2 && b <= 0xDF ? 2
                        : b >= 0xE0 && b <= 0xEF ? 3
                        : b >= 0xF0 && b <= 0xF4 ? 4
                                                 : 0;
        if (n == 0 || i + n > text.size()) return false;
        std::uint32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        i += n;
    }
    return true;
}

TEST(GbkConversion, LongRunsOfBytesThatGrowMostReadWhole) {
    // Each of these single bytes reads as three bytes of UTF-8.
    std::string replacements, euros;
    for (int i = 0; i < 100; ++i) {
        replacements += "\uFFFD";
        euros += "€";
    }
    EXPECT_EQ(fromGbk(std::string(100, '\xFF')), replacements);
    EXPECT_EQ(fromGbk("a" + std::string(100, '\x80')), "a" + euros);
    EXPECT_EQ(decodeFixedText(std::string(100, '\x80')), euros);
}

TEST(GbkConversion, DecodingAnyShortByteStringGivesValidUtf8) {
    // Every two-byte input, each also cut to one byte and followed by a lead byte, so that
    // truncated characters at every position are met.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const std::string bytes{static_cast<char>(a), static_cast<char>(b), '\xD6'};
            for (std::size_t size = 1; size <= bytes.size(); ++size) {
                const std::string input = bytes.substr(0, size);
                ASSERT_TRUE(isValidUtf8(fromGbk(input))) << hexText(input);
            }
        }
    }
}

// Storing a text in a field of N bytes.
struct Stored {
    const char* name;
    const char* utf8;
    std::size_t width;
    const char* storedHex;
};

class FixedTextEncoding : public ::testing::TestWithParam<Stored> {};

TEST_P(FixedTextEncoding, StoresTheseBytes) {
    EXPECT_EQ(hexText(encodeFixedText(GetParam().utf8, GetParam().width)), GetParam().storedHex);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedTextEncoding,
                         ::testing::Values(Stored{"PaddedWithBlanks", "ab", 5, "61 62 20 20 20"},
                                           Stored{"ExactWidth", "中国", 4, "D6 D0 B9 FA"},
                                           Stored{"AsciiCut", "abcdef", 3, "61 62 63"},
                                           Stored{"SplitCharacterDroppedWhole", "中国", 3, "D6 D0 20"},
                                           Stored{"SplitAfterAscii", "a中", 2, "61 20"},
                                           Stored{"OnlyHalfFits", "中", 1, "20"},
                                           Stored{"EmptyText", "", 3, "20 20 20"}, Stored{"ZeroWidth", "abc", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FixedText, SevenChineseCharactersInTwelveBytesKeepSix) {
    const std::string stored = encodeFixedText("一二三四五六七", 12);
    ASSERT_EQ(stored.size(), 12u);
    EXPECT_EQ(trimText(decodeFixedText(stored)), "一二三四五六");
    EXPECT_EQ(cutToWidth("一二三四五六七", 12), "一二三四五六");
}

TEST(FixedText, OddCutKeepsCharactersAndPads) {
    // Five characters fill ten bytes; in eleven the blank pads, in nine the fifth is dropped.
    EXPECT_EQ(cutToWidth("甲乙丙丁戊", 11), "甲乙丙丁戊 ");
    EXPECT_EQ(cutToWidth("甲乙丙丁戊", 9), "甲乙丙丁 ");
}

TEST(FixedText, DecodingStoredBytes) {
    EXPECT_EQ(decodeFixedText(std::string(16, '\0')), "");  // a record beyond the end
    EXPECT_EQ(decodeFixedText(""), "");
    EXPECT_EQ(decodeFixedText(std::string("\xD6\xD0 a\0\0", 6)), "中 a");
    EXPECT_EQ(decodeFixedText("  ab  "), "  ab  ");  // blanks are the caller's to trim
}

// Stored bytes that encoding their text would not give back: written again unchanged they keep
// every byte; a changed text is encoded anew.
struct KeptBytes {
    const char* name;
    std::string stored;  // 8 bytes
    std::string text;    // as read, untrimmed
};

class FixedTextKeepsStoredBytes : public ::testing::TestWithParam<KeptBytes> {};

TEST_P(FixedTextKeepsStoredBytes, WhileTheTextIsUnchanged) {
    const KeptBytes& c = GetParam();
    ASSERT_EQ(c.stored.size(), 8u);
    FixedText<8> field = FixedText<8>::fromStored(c.stored);
    EXPECT_EQ(field.value(), c.text);
    EXPECT_EQ(hexText(field.toStored()), hexText(c.stored));

    FixedText<8> copy = field;  // records are copied around before they are written
    EXPECT_EQ(hexText(copy.toStored()), hexText(c.stored));
    copy = c.text;  // set to the same text: still unchanged
    EXPECT_EQ(hexText(copy.toStored()), hexText(c.stored));

    field = "xy";
    EXPECT_EQ(hexText(field.toStored()), "78 79 20 20 20 20 20 20");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FixedTextKeepsStoredBytes,
    ::testing::Values(KeptBytes{"BadLeadByte",
                                std::string("\xFF"
                                            "abc    "),
                                "\uFFFD"
                                "abc    "},
                      KeptBytes{"LoneLeadAtEnd", std::string("abcdefg\xD6"), "abcdefg\uFFFD"},
                      KeptBytes{"ZeroPadded", std::string("ab\0\0\0\0\0\0", 8), "ab"},
                      KeptBytes{"AllZero", std::string(8, '\0'), ""},
                      KeptBytes{"ZeroInside", std::string("a\0b     ", 8), std::string("a\0b     ", 8)},
                      KeptBytes{"EuroAsTwoBytes",
                                std::string("\xA2\xE3"
                                            "      "),
                                "€      "},
                      KeptBytes{"UserDefined", std::string("\xAA\xA1\xD6\xD0    "), "\uE000中    "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixedText, AFieldReadIsWrittenAsRead) {
    const FixedText<6> field = FixedText<6>::fromStored(
        "\xD6\xD0"
        "ab  ");
    EXPECT_EQ(field.value(), "中ab  ");
    EXPECT_EQ(hexText(field.toStored()), "D6 D0 61 62 20 20");
    // A short field (the end of a damaged file) reads as if zero bytes followed.
    EXPECT_EQ(hexText(FixedText<4>::fromStored("ab").toStored()), "61 62 00 00");
}

// A field read and not yet decoded is trimmed from its bytes; it must give the text that decoding
// it whole and trimming gives.
TEST(FixedText, TrimmedBeforeAndAfterDecodingAlike) {
    const std::string stored[] = {
        std::string("  ab    ", 8),
        std::string("\xD6\xD0 \xCE\xC4   ", 8),
        std::string(8, ' '),
        std::string(8, '\0'),
        std::string("ab\0\0\0\0\0\0", 8),
        std::string("ab\0 \0   ", 8),
        std::string(" a\0b    ", 8),
        std::string("\xD6 b    ", 8),
        std::string("  ab  \xD6", 8),
        std::string("\xFF\xFF      ", 8),
        std::string("a b \0\0  ", 8),
        std::string("\0\0\0\0\0\0\0a", 8),
    };
    for (const auto& bytes : stored) {
        SCOPED_TRACE(hexText(bytes));
        const auto undecoded = FixedText<8>::fromStored(bytes);
        EXPECT_EQ(undecoded.trimmed(), trimText(FixedText<8>::fromStored(bytes).value()));
    }
}

TEST(FixedText, TrimRemovesOnlyBlanks) {
    EXPECT_EQ(trimText("  a b  "), "a b");
    EXPECT_EQ(trimText("\ta\t"), "\ta\t");
    EXPECT_EQ(trimText("   "), "");
    EXPECT_EQ(trimRight("  a  "), "  a");
    EXPECT_EQ(trimRight("   "), "");
}

TEST(FixedText, SameAsComparesTrimmed) {
    const FixedText<12> stored{cutToWidth("张三", 12)};
    EXPECT_TRUE(stored.sameAs("张三"));
    EXPECT_TRUE(stored.sameAs("  张三 "));
    EXPECT_FALSE(stored.sameAs("张"));
}

// The logins' padded comparison against a stored 10-byte field.
struct PaddedCase {
    const char* typed;
    const char* stored;
    bool equal;
};

class PaddedComparison : public ::testing::TestWithParam<PaddedCase> {};

TEST_P(PaddedComparison, ComparesAtFieldWidth) {
    const PaddedCase& c = GetParam();
    EXPECT_EQ(paddedEquals(c.typed, c.stored, 10), c.equal) << '"' << c.typed << "\" vs \"" << c.stored << '"';
    EXPECT_EQ(FixedText<10>{c.stored}.paddedEquals(c.typed), c.equal);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaddedComparison,
                         ::testing::Values(PaddedCase{"abc", "abc       ", true},  // stored with its padding
                                           PaddedCase{"abc   ", "abc", true},      // typed trailing blanks
                                           PaddedCase{" abc", "abc", false},       // leading blank counts
                                           PaddedCase{"ABC", "abc", false},        // letter case counts
                                           PaddedCase{"", "          ", true},     // empty password
                                           PaddedCase{"密码", "密码", true},
                                           PaddedCase{"0123456789X", "0123456789", true},  // longer input is cut
                                           PaddedCase{"abcd", "abc", false}));

}  // namespace
}  // namespace records
