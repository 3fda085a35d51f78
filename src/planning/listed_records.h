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
// `stamp`, when given, receives the file's stamp before the read (a default one: no file).
records::Bytes readListedBytes(std::string_view definedPath, std::size_t recordLength, std::int64_t bound,
                               records::FileStamp* stamp = nullptr);

// The listed records decoded, each straight from the bytes read into its place in the list.
template <class R>
std::vector<R> readListedRecords(std::string_view definedPath, std::int64_t bound) {
    const records::Bytes bytes = readListedBytes(definedPath, R::length, bound);
    std::vector<R> listed(bytes.size() / R::length);
    for (std::size_t i = 0; i < listed.size(); ++i)
        records::decodeRecordInto(listed[i], bytes.data() + i * R::length, R::length);
    return listed;
}

}  // namespace planning
