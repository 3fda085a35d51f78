#include "planning/listed_records.h"

namespace planning {

records::Bytes readListedBytes(std::string_view definedPath, std::size_t recordLength, std::int64_t bound,
                               records::FileStamp* stamp) {
    const std::int64_t limit = bound * static_cast<std::int64_t>(recordLength);
    if (stamp) *stamp = {};
    std::optional<records::Bytes> read = records::readFileStart(definedPath, limit, stamp);
    if (!read) return {};
    records::Bytes bytes = std::move(*read);
    // A partial last record reads on as zeros.
    bytes.resize((bytes.size() + recordLength - 1) / recordLength * recordLength, 0);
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
