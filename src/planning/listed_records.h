#pragma once
// The walks of the production department's numbered tables (summary plan, part files): records
// 1, 2, ... up to the first whose leading number is below 1. Each file is read in one piece, as
// the rebuild of the published plan walks every part file of the plant after each workshop entry.
#include <cstdint>
#include <string_view>
#include <vector>

#include "records/failure.h"
#include "records/record_file.h"

namespace planning {

// The listed records of a file, at most `bound`; a missing file lists nothing and is not
// created. A file that cannot be read throws records::FileFailure.
template <class R>
std::vector<R> readListedRecords(std::string_view definedPath, std::int64_t bound) {
    std::vector<R> listed;
    if (!records::fileExists(definedPath)) return listed;
    std::int64_t size = 0;
    {
        records::RecordFile probe(definedPath, R::length);
        size = std::min<std::int64_t>(probe.byteLength(), bound * static_cast<std::int64_t>(R::length));
    }
    if (size <= 0) return listed;
    // One record the length of the whole listed part of the file.
    records::RecordFile whole(definedPath, static_cast<std::size_t>(size));
    const records::Bytes bytes = whole.readBytes(1);
    for (std::size_t at = 0; at < bytes.size(); at += R::length) {
        const std::size_t end = std::min(bytes.size(), at + R::length);
        const records::Bytes one(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(end));
        std::int16_t number = 0;
        records::RecordReader position(one);
        position(number);
        if (number < 1) break;
        listed.push_back(records::decodeRecord<R>(one));
    }
    return listed;
}

}  // namespace planning
