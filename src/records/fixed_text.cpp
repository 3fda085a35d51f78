#include "records/fixed_text.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace records {
namespace {

constexpr char kBlank = ' ';
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr char32_t kEuro = 0x20AC;
constexpr unsigned kTrailFirst = 0x40, kTrailLast = 0xFE;
constexpr unsigned kTrails = kTrailLast - kTrailFirst + 1;

bool isGbkLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

std::size_t appendUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// Code page 936 in both directions, built once from glibc's GB18030 converter, whose two-byte
// codes are those of code page 936, user-defined areas included (glibc's "GBK" rejects those).
// Decoding is then a table look-up per character, with no iconv call per field.
class Cp936 {
public:
    struct Entry {
        char utf8[4];
        std::uint8_t size = 0;   // 0: no character
        bool canonical = false;  // encoding the character gives this code back
    };

    Cp936() : fromBmp_(0x10000, 0) {
        const iconv_t cd = iconv_open("UTF-32LE", "GB18030");
        if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert GB18030");
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = kTrailFirst; trail <= kTrailLast; ++trail) {
                if (trail == 0x7F) continue;
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char32_t cp = 0;
                char* src = in;
                std::size_t srcLeft = 2;
                char* dst = reinterpret_cast<char*>(&cp);
                std::size_t dstLeft = sizeof cp;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || dstLeft != 0) continue;
                Entry& entry = entries_[index(lead, trail)];
                entry.size = static_cast<std::uint8_t>(appendUtf8(entry.utf8, cp));
                const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
                // The euro sign is the single byte 0x80; a character met twice keeps its first code.
                if (cp != kEuro && encode(cp) == 0) {
                    if (cp < 0x10000) fromBmp_[cp] = code;
                    else fromAstral_.emplace(cp, code);
                    entry.canonical = true;
                }
            }
        }
        iconv_close(cd);
    }

    static const Cp936& table() {
        static const Cp936 instance;
        return instance;
    }

    const Entry& decode(unsigned lead, unsigned trail) const {
        static const Entry none{};
        if (trail < kTrailFirst || trail > kTrailLast) return none;
        return entries_[index(lead, trail)];
    }
    // The two-byte code of a character; 0 when code page 936 has none.
    std::uint16_t encode(char32_t cp) const {
        if (cp < 0x10000) return fromBmp_[cp];
        const auto it = fromAstral_.find(cp);
        return it == fromAstral_.end() ? 0 : it->second;
    }

private:
    static std::size_t index(unsigned lead, unsigned trail) { return (lead - 0x81) * kTrails + (trail - kTrailFirst); }

    std::array<Entry, 126 * kTrails> entries_{};
    std::vector<std::uint16_t> fromBmp_;
    std::unordered_map<char32_t, std::uint16_t> fromAstral_;
};

bool isAscii(std::string_view text);

// Bytes of a UTF-8 sequence to pass over as one unusable character: the whole sequence when it
// is well formed (a character GBK lacks), else its lead byte and the continuation bytes that fit.
std::size_t utf8SkipLength(const char* p, std::size_t left) {
    const auto lead = static_cast<unsigned char>(p[0]);
    std::size_t expected = 1;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        expected = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        expected = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        expected = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    std::size_t n = 1;
    while (n < expected && n < left) {
        const auto b = static_cast<unsigned char>(p[n]);
        const bool fits = n == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        if (!fits) break;
        ++n;
    }
    return n;
}

// The code point of a well-formed UTF-8 sequence of `size` bytes.
char32_t utf8CodePoint(const char* p, std::size_t size) {
    const auto lead = static_cast<unsigned char>(p[0]);
    char32_t cp = size == 1 ? lead : lead & (0x7F >> size);
    for (std::size_t k = 1; k < size; ++k) cp = (cp << 6) | (static_cast<unsigned char>(p[k]) & 0x3F);
    return cp;
}

bool completeUtf8(const char* p, std::size_t size) {
    const auto lead = static_cast<unsigned char>(p[0]);
    const std::size_t expected = lead < 0xC2 ? 0 : lead <= 0xDF ? 2 : lead <= 0xEF ? 3 : lead <= 0xF4 ? 4 : 0;
    return expected != 0 && size == expected;
}

// Decodes `gbk` into `out`; `exact` is cleared when encoding the text would not give these bytes
// back.
// The length of the run of ASCII bytes at the start of p[0, n), eight bytes at a time.
std::size_t asciiRun(const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080u) break;
    }
    while (i < n && p[i] < 0x80) ++i;
    return i;
}

void decodeGbkInto(std::string& out, std::string_view gbk, bool& exact) {
    const auto* p = reinterpret_cast<const unsigned char*>(gbk.data());
    const std::size_t n = gbk.size();
    const std::size_t ascii = asciiRun(p, n);
    if (ascii == n) {
        out.assign(gbk);
        return;
    }
    const Cp936& table = Cp936::table();
    // A byte gives at most three bytes (U+FFFD, the euro sign); characters are copied four bytes
    // at a time, hence the slack. Decoded into a buffer kept from field to field, so that no
    // storage is cleared or allocated per field.
    thread_local std::vector<char> buffer;
    const std::size_t most = ascii + (n - ascii) * 3 + 4;
    if (buffer.size() < most) buffer.resize(std::max<std::size_t>(most, 1024));
    char* const begin = buffer.data();
    char* dst = begin + ascii;
    std::memcpy(begin, gbk.data(), ascii);
    for (std::size_t i = ascii; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            const std::size_t run = asciiRun(p + i, n - i);
            std::memcpy(dst, p + i, run);
            dst += run;
            i += run;
            continue;
        }
        if (isGbkLead(b) && i + 1 < n) {
            const Cp936::Entry& entry = table.decode(b, p[i + 1]);
            if (entry.size != 0) {
                std::memcpy(dst, entry.utf8, 4);
                dst += entry.size;
                exact = exact && entry.canonical;
                i += 2;
                continue;
            }
        }
        if (b == 0x80) {
            dst += appendUtf8(dst, kEuro);
            ++i;
            continue;
        }
        // No character here: the byte reads as U+FFFD, and what follows it is read by itself.
        std::memcpy(dst, kReplacement.data(), kReplacement.size());
        dst += kReplacement.size();
        exact = false;
        ++i;
    }
    out.assign(begin, static_cast<std::size_t>(dst - begin));
}

bool isAscii(std::string_view text) {
    return asciiRun(reinterpret_cast<const unsigned char*>(text.data()), text.size()) == text.size();
}

}  // namespace

std::string firstCharacterNotInGbk(std::string_view utf8) {
    if (isAscii(utf8)) return {};
    const Cp936& table = Cp936::table();
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        const std::size_t size = utf8SkipLength(utf8.data() + i, utf8.size() - i);
        const bool held =
            completeUtf8(utf8.data() + i, size) &&
            (utf8CodePoint(utf8.data() + i, size) == kEuro || table.encode(utf8CodePoint(utf8.data() + i, size)) != 0);
        if (!held) return std::string(utf8.substr(i, size));
        i += size;
    }
    return {};
}

void appendGbk(std::string& out, std::string_view utf8) {
    const std::size_t start = out.size();
    // No character takes more bytes in GBK than in UTF-8, and no unusable sequence more than one.
    out.resize(start + utf8.size());
    char* const begin = out.data() + start;
    char* dst = begin;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const Cp936* table = nullptr;
    for (std::size_t i = 0; i < utf8.size();) {
        if (p[i] < 0x80) {
            const std::size_t run = asciiRun(p + i, utf8.size() - i);
            std::memcpy(dst, utf8.data() + i, run);
            dst += run;
            i += run;
            continue;
        }
        if (!table) table = &Cp936::table();
        const std::size_t size = utf8SkipLength(utf8.data() + i, utf8.size() - i);
        std::uint16_t code = 0;
        if (completeUtf8(utf8.data() + i, size)) {
            const char32_t cp = utf8CodePoint(utf8.data() + i, size);
            if (cp == kEuro) {
                *dst++ = '\x80';
                i += size;
                continue;
            }
            code = table->encode(cp);
        }
        if (code != 0) {
            *dst++ = static_cast<char>(code >> 8);
            *dst++ = static_cast<char>(code & 0xFF);
        } else {
            *dst++ = '?';
        }
        i += size;
    }
    out.resize(start + static_cast<std::size_t>(dst - begin));
}

std::string toGbk(std::string_view utf8) {
    std::string out;
    appendGbk(out, utf8);
    return out;
}

std::string fromGbk(std::string_view gbk) {
    bool exact = true;
    std::string text;
    decodeGbkInto(text, gbk, exact);
    return text;
}

std::string encodeFixedText(std::string_view utf8, std::size_t width) {
    std::string gbk = toGbk(utf8);
    if (gbk.size() > width) {
        // toGbk gives well-formed GBK, so walking from the start finds the character boundaries.
        std::size_t kept = 0;
        while (kept < width) {
            const std::size_t step = isGbkLead(static_cast<unsigned char>(gbk[kept])) ? 2 : 1;
            if (kept + step > width) break;
            kept += step;
        }
        gbk.resize(kept);
    }
    gbk.resize(width, kBlank);
    return gbk;
}

std::string decodeFixedText(std::string_view stored) {
    bool exact = true;
    return decodeFixedText(stored, stored.size(), exact);
}

std::string decodeFixedText(std::string_view stored, std::size_t width, bool& exact) {
    std::string text;
    decodeFixedTextInto(text, stored, width, exact);
    return text;
}

void decodeFixedTextInto(std::string& text, std::string_view stored, std::size_t width, bool& exact) {
    std::size_t end = stored.size();
    while (end > 0 && stored[end - 1] == '\0') --end;
    exact = end == width;
    decodeGbkInto(text, stored.substr(0, end), exact);
}

std::string trimmedStoredText(std::string_view stored) {
    // Zero bytes are dropped only at the very end, as decodeFixedText drops them; a blank is
    // never the second byte of a character, so trimming the bytes trims the text.
    std::size_t end = stored.size();
    while (end > 0 && stored[end - 1] == '\0') --end;
    std::size_t begin = 0;
    while (begin < end && stored[begin] == kBlank) ++begin;
    while (end > begin && stored[end - 1] == kBlank) --end;
    if (begin == end) return {};
    bool exact = true;
    std::string text;
    decodeGbkInto(text, stored.substr(begin, end - begin), exact);
    return text;
}

std::string trimText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlank);
    return std::string(text.substr(first, last - first + 1));
}

std::string trimRight(std::string_view text) {
    const std::size_t last = text.find_last_not_of(kBlank);
    if (last == std::string_view::npos) return {};
    return std::string(text.substr(0, last + 1));
}

std::string cutToWidth(std::string_view utf8, std::size_t width) {
    return decodeFixedText(encodeFixedText(utf8, width));
}

bool paddedEquals(std::string_view typed, std::string_view storedText, std::size_t width) {
    return encodeFixedText(typed, width) == encodeFixedText(storedText, width);
}

}  // namespace records
