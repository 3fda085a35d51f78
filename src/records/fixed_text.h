#pragma once
// Text fields of records: UTF-8 in memory, code page 936 (GBK) on disk, blank-padded.
#include <algorithm>
#include <array>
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

// A FixedText field of N bytes: the text as read (with its padding blanks) or as set by the
// program. A field read from a record keeps the bytes it was read from and decodes them only when
// its text is first asked for: a list of records read whole is mostly never looked at field by
// field. Written back with its text unchanged it keeps its exact bytes, even bytes that are no
// valid text: only a changed text is encoded anew.
template <std::size_t N>
struct FixedText {
    static constexpr std::size_t width = N;

    FixedText() = default;
    FixedText(std::string text) : text_(std::move(text)) {}
    FixedText(const char* text) : text_(text) {}
    FixedText& operator=(std::string text) {
        // The bytes read stay, to be written again should the text come back to theirs.
        text_ = std::move(text);
        decoded_ = true;
        return *this;
    }
    // Without it `field = "text"` is ambiguous between the two conversions above.
    FixedText& operator=(const char* text) { return *this = std::string(text); }

    // The text (UTF-8, untrimmed).
    const std::string& value() const {
        if (!decoded_) {
            bool exact = true;
            decodeFixedTextInto(text_, stored(), N, exact);
            decoded_ = true;
        }
        return text_;
    }
    std::string trimmed() const { return decoded_ ? trimText(text_) : trimmedStoredText(stored()); }
    bool sameAs(std::string_view text) const { return trimmed() == trimText(text); }
    bool paddedEquals(std::string_view typed) const { return records::paddedEquals(typed, value(), N); }
    // Texts compare equal whatever bytes they were read from.
    bool operator==(const FixedText& other) const { return value() == other.value(); }

    // The field as read from its stored bytes (fewer than N: the rest reads as zero bytes).
    static FixedText fromStored(std::string_view stored) {
        FixedText text;
        text.assignStored(stored);
        return text;
    }
    // The same, reusing this field's storage (a scan reads record after record into one).
    void assignStored(std::string_view stored) {
        const std::size_t kept = std::min(stored.size(), N);
        std::copy_n(stored.data(), kept, stored_.data());
        std::fill(stored_.data() + kept, stored_.data() + N, '\0');
        read_ = true;
        decoded_ = false;
    }
    // The N bytes to store: those it was read from while its text is theirs.
    std::string toStored() const {
        if (read_ && (!decoded_ || decodeFixedText(stored()) == text_)) return std::string(stored());
        return encodeFixedText(text_, N);
    }

private:
    std::string_view stored() const { return std::string_view(stored_.data(), N); }

    std::array<char, N> stored_{};  // the bytes read, when read_
    bool read_ = false;
    mutable bool decoded_ = true;  // text_ holds the text
    mutable std::string text_;
};

}  // namespace records
