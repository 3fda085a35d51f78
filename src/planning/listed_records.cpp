#include "planning/listed_records.h"

namespace planning {

records::Bytes readListedBytes(std::string_view definedPath, std::size_t recordLength, std::int64_t bound) {
    // Only a file that is not there lists nothing; one that cannot be read is a failure.
    if (records::fileAbsent(definedPath)) return {};
    std::int64_t size = 0;
    {
        records::RecordFile probe(definedPath, recordLength);
        size = std::min<std::int64_t>(probe.byteLength(), bound * static_cast<std::int64_t>(recordLength));
    }
    if (size <= 0) return {};
    // One record the length of the whole listed part of the file; a partial last record reads
    // on as zeros.
    const std::int64_t records = (size + static_cast<std::int64_t>(recordLength) - 1) / static_cast<std::int64_t>(recordLength);
    records::RecordFile whole(definedPath, static_cast<std::size_t>(records) * recordLength);
    records::Bytes bytes = whole.readBytes(1);
    std::size_t listed = 0;
    for (; listed + recordLength <= bytes.size(); listed += recordLength) {
        // The leading number, little-endian.
        const auto number = static_cast<std::int16_t>(bytes[listed] | (bytes[listed + 1] << 8));
        if (number < 1) break;
    }
    bytes.resize(listed);
    return bytes;
}

}  // namespace planning
