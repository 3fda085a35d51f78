#include "records/fixed_text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace records {
namespace {

constexpr char kBlank = ' ';

// One conversion direction of glibc iconv, opened once: opening a descriptor costs far more
// than converting one field, and every record read converts several.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; at a sequence iconv rejects, `skip(rest)` says how many bytes to pass over
    // and `replacement` is written in their place. `growth` bounds output bytes per input byte.
    template <class Skip>
    std::string convert(std::string_view in, std::size_t growth, std::string_view replacement,
                        Skip&& skip) const {
        std::string out(in.size() * growth + replacement.size() + 4, '\0');
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (srcLeft > 0) {
            if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) break;
            if (errno == E2BIG) {
                const std::size_t used = out.size() - dstLeft;
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dstLeft = out.size() - used;
                continue;
            }
            // EILSEQ, or EINVAL for a sequence cut off by the end of the input.
            if (dstLeft < replacement.size()) {
                const std::size_t used = out.size() - dstLeft;
                out.resize(out.size() * 2 + replacement.size());
                dst = out.data() + used;
                dstLeft = out.size() - used;
            }
            dst = std::copy(replacement.begin(), replacement.end(), dst);
            dstLeft -= replacement.size();
            const std::size_t n = std::min(srcLeft, std::max<std::size_t>(1, skip(src, srcLeft)));
            src += n;
            srcLeft -= n;
        }
        out.resize(out.size() - dstLeft);
        return out;
    }

private:
    iconv_t cd_;
};

const Converter& utf8ToGbk() {
    static const Converter converter("GBK", "UTF-8");
    return converter;
}

const Converter& gbkToUtf8() {
    static const Converter converter("UTF-8", "GBK");
    return converter;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isGbkLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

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

// Bytes of GBK to pass over as one unreadable character. A lead byte takes its trail byte along
// only when that byte cannot stand alone; an ASCII byte after a bad lead is read as itself.
std::size_t gbkSkipLength(const char* p, std::size_t left) {
    if (left >= 2 && isGbkLead(static_cast<unsigned char>(p[0])) &&
        static_cast<unsigned char>(p[1]) >= 0x80 && static_cast<unsigned char>(p[1]) != 0xFF)
        return 2;
    return 1;
}

}  // namespace

std::string toGbk(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    return utf8ToGbk().convert(utf8, 1, "?", utf8SkipLength);
}

std::string fromGbk(std::string_view gbk) {
    if (isAscii(gbk)) return std::string(gbk);
    return gbkToUtf8().convert(gbk, 3, "\xEF\xBF\xBD", gbkSkipLength);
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
    const std::size_t end = stored.find_last_not_of('\0');
    if (end == std::string_view::npos) return {};
    return fromGbk(stored.substr(0, end + 1));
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
