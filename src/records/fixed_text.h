#pragma once
// Text fields of records: UTF-8 in memory, code page 936 (GBK) on disk, blank-padded.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace records {

// "GBK" here is code page 936 as the plant's PCs write it: every two-byte code, the
// user-defined areas (AAA1-AFFE, F8A1-FEFE, A140-A7A0 as U+E000-U+E765) included, and the single
// byte 0x80 as the euro sign.

// UTF-8 -> GBK. Characters GBK cannot hold, and malformed UTF-8, become '?' (one byte).
std::string toGbk(std::string_view utf8);
// The same, appended to `out` (a text file is converted line after line into one buffer).
void appendGbk(std::string& out, std::string_view utf8);
// The first character of a text that code page 936 cannot hold (toGbk would store it as "?");
// empty when it holds them all.
std::string firstCharacterNotInGbk(std::string_view utf8);
// GBK -> UTF-8. Bytes that are not valid GBK (also a lone lead byte at the end) read as U+FFFD;
// never fails.
std::string fromGbk(std::string_view gbk);

// The `width` bytes stored for `utf8`: converted to GBK, padded with blanks or cut. A cut that
// would split a double-byte character drops that character whole and pads with a blank.
std::string encodeFixedText(std::string_view utf8, std::size_t width);
// The text of a stored field. All-zero bytes (beyond the end of a file) read as the empty text;
// trailing zero bytes are dropped. The blanks are kept; see trimText.
std::string decodeFixedText(std::string_view stored);
// As decodeFixedText; `exact` tells whether encodeFixedText of the result at the same width gives
// back exactly these bytes (false for damaged bytes, zero bytes dropped, a short field).
std::string decodeFixedText(std::string_view stored, std::size_t width, bool& exact);
// As above, into `text`, whose storage is reused.
void decodeFixedTextInto(std::string& text, std::string_view stored, std::size_t width, bool& exact);

// The text of a stored field without its surrounding blanks, as decodeFixedText and trimText
// give it, decoding only the bytes inside the blanks (none for a blank field).
std::string trimmedStoredText(std::string_view stored);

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
// set by the program. A field read from a record and written back with its text unchanged keeps
// its exact bytes, even bytes that are no valid text: only a changed text is encoded anew.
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
    // Texts compare equal whatever bytes they were read from.
    bool operator==(const FixedText& other) const { return value == other.value; }

    // The field as read from its stored bytes (fewer than N: the rest reads as zero bytes).
    static FixedText fromStored(std::string_view stored) {
        FixedText text;
        text.assignStored(stored);
        return text;
    }
    // The same, reusing this field's storage (a scan decodes record after record into one).
    void assignStored(std::string_view stored) {
        bool exact = true;
        decodeFixedTextInto(value, stored, N, exact);
        // Bytes that encoding the text would not give back are kept to be written again.
        if (exact) {
            storedBytes_.clear();
        } else {
            storedBytes_.assign(stored.substr(0, std::min(stored.size(), N)));
            storedBytes_.resize(N, '\0');
        }
    }
    // The N bytes to store: those it was read from while its text is unchanged.
    std::string toStored() const {
        if (!storedBytes_.empty() && decodeFixedText(storedBytes_) == value) return storedBytes_;
        return encodeFixedText(value, N);
    }

private:
    std::string storedBytes_;  // only when encoding the text would change them
};

}  // namespace records
