#pragma once
// Text fields of records: UTF-8 in memory, code page 936 (GBK) on disk, blank-padded.
#include <cstddef>
#include <string>
#include <string_view>

namespace records {

// UTF-8 -> GBK. Characters GBK cannot hold, and malformed UTF-8, become '?'.
std::string toGbk(std::string_view utf8);
// GBK -> UTF-8. Bytes that are not valid GBK (also a lone lead byte at the end) read as U+FFFD;
// never fails.
std::string fromGbk(std::string_view gbk);

// The `width` bytes stored for `utf8`: converted to GBK, padded with blanks or cut. A cut that
// would split a double-byte character drops that character whole and pads with a blank.
std::string encodeFixedText(std::string_view utf8, std::size_t width);
// The text of a stored field. All-zero bytes (beyond the end of a file) read as the empty text;
// trailing zero bytes are dropped. The blanks are kept; see trimText.
std::string decodeFixedText(std::string_view stored);

// Leading and trailing blanks removed (only the ASCII blank, as the plant's files pad with it).
std::string trimText(std::string_view text);
// Trailing blanks removed.
std::string trimRight(std::string_view text);

// `utf8` as it reads back after being stored in a field of `width` bytes (untrimmed).
std::string cutToWidth(std::string_view utf8, std::size_t width);

// The padded comparison of the logins: the typed text brought to the field's width with
// blanks and compared byte for byte with the stored field, so trailing blanks never matter but
// leading blanks and letter case do.
bool paddedEquals(std::string_view typed, std::string_view storedText, std::size_t width);

// A FixedText field of N bytes. `value` holds the text as read (with its padding blanks) or as
// set by the program.
template <std::size_t N>
struct FixedText {
    static constexpr std::size_t width = N;
    std::string value;

    FixedText() = default;
    FixedText(std::string text) : value(std::move(text)) {}
    FixedText(const char* text) : value(text) {}
    FixedText& operator=(std::string text) {
        value = std::move(text);
        return *this;
    }
    // Without it `field = "text"` is ambiguous between the two conversions above.
    FixedText& operator=(const char* text) {
        value = text;
        return *this;
    }

    std::string trimmed() const { return trimText(value); }
    bool sameAs(std::string_view text) const { return trimmed() == trimText(text); }
    bool paddedEquals(std::string_view typed) const {
        return records::paddedEquals(typed, value, N);
    }
    bool operator==(const FixedText&) const = default;
};

}  // namespace records
