#pragma once
// The walks of the production department's numbered tables (summary plan, part files): records
// 1, 2, ... up to the first whose leading number is below 1. Each file is read in one piece, as
// the rebuild of the published plan walks every part file of the plant after each workshop entry.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "records/failure.h"
#include "records/record_file.h"

namespace planning {

// The listed records of a file as stored, one after the other, at most `bound` of them; a
// missing file lists nothing and is not created. A file that cannot be read (a folder in its
// place, a link out of the data folder, no permission) throws records::FileFailure.
records::Bytes readListedBytes(std::string_view definedPath, std::size_t recordLength, std::int64_t bound);

// The listed records decoded.
template <class R>
std::vector<R> readListedRecords(std::string_view definedPath, std::int64_t bound) {
    const records::Bytes bytes = readListedBytes(definedPath, R::length, bound);
    std::vector<R> listed;
    listed.reserve(bytes.size() / R::length);
    for (std::size_t at = 0; at < bytes.size(); at += R::length)
        listed.push_back(records::decodeRecord<R>(records::Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                                                 bytes.begin() + static_cast<std::ptrdiff_t>(at + R::length))));
    return listed;
}

}  // namespace planning
