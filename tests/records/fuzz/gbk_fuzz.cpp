// libFuzzer target for the text conversions of stored fields. Built as build/fuzz/gbk_fuzz when
// clang is present, and run briefly by scripts/test; run it longer by hand:
//   build/fuzz/gbk_fuzz -max_total_time=600
#include <iconv.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/fixed_text.h"

namespace {

// Whether glibc reads `text` as UTF-8 to the end: an independent check of the decoder's output.
bool isUtf8(const std::string& text) {
    static iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    return iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
}

// Whether `gbk` is whole GBK characters: no lead byte left without its trail.
bool endsOnCharacter(const std::string& gbk) {
    std::size_t i = 0;
    while (i < gbk.size()) i += static_cast<unsigned char>(gbk[i]) >= 0x81 ? 2 : 1;
    return i == gbk.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Damaged stored bytes read as valid text.
    const std::string text = records::fromGbk(bytes);
    if (!isUtf8(text)) std::abort();
    if (!isUtf8(records::decodeFixedText(bytes))) std::abort();

    // Any text, even malformed UTF-8, stores as exactly `width` bytes of whole characters.
    const std::size_t width = size == 0 ? 0 : data[0] % 40;
    for (const std::string& input : {bytes, text}) {
        const std::string stored = records::encodeFixedText(input, width);
        if (stored.size() != width || !endsOnCharacter(stored)) std::abort();
        if (!isUtf8(records::cutToWidth(input, width))) std::abort();
    }

    // A stored field read and written back unchanged keeps its bytes, whatever they are.
    std::string field = bytes.substr(0, 24);
    field.resize(24, '\0');
    if (records::FixedText<24>::fromStored(field).toStored() != field) std::abort();
    return 0;
}
