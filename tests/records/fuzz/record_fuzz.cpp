// libFuzzer target for record decoding: any bytes decode, a record read and written back
// unchanged gives the same bytes, and decoding into a reused record equals a fresh decode.
// Built as build/fuzz/record_fuzz when clang is present, and run briefly by scripts/test.
#include <cstdint>
#include <cstdlib>

#include "records/record_file.h"

namespace {

struct MixedRecord {
    static constexpr std::size_t length = 2 + 20 + 4 + 4 + 12 + 2 + 30;
    std::int16_t number = 0;
    records::FixedText<20> name;
    std::int32_t quantity = 0;
    float weight = 0;
    records::FixedText<12> user;
    std::int16_t code = 0;
    records::FixedText<30> signature;

    template <class IO>
    void fields(IO& io) {
        io(number);
        io(name);
        io(quantity);
        io(weight);
        io(user);
        io(code);
        io(signature);
    }
};

records::Bytes take(const std::uint8_t* data, std::size_t size, std::size_t from) {
    records::Bytes bytes(MixedRecord::length, 0);
    for (std::size_t i = 0; i < MixedRecord::length && from + i < size; ++i) bytes[i] = data[from + i];
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const records::Bytes first = take(data, size, 0);
    const records::Bytes second = take(data, size, MixedRecord::length);

    const MixedRecord record = records::decodeRecord<MixedRecord>(first);
    if (records::encodeRecord(record) != first) std::abort();

    // Short bytes (a damaged end of file) decode as if zero bytes followed.
    const std::size_t shortSize = size < MixedRecord::length ? size : MixedRecord::length;
    records::Bytes shortBytes(data, data + shortSize);
    if (records::encodeRecord(records::decodeRecord<MixedRecord>(shortBytes)) != first) std::abort();

    MixedRecord reused = record;
    records::decodeRecordInto(reused, second.data(), second.size());
    if (records::encodeRecord(reused) != second) std::abort();
    return 0;
}
