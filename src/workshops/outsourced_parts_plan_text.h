#pragma once
// The outsourcing office's text list MOLVA\文本文件\外协-零部件计划.txt: a title line and, for every
// row of the office's list, a block with the part's required quantity, planned production,
// purchased stock, remainder, planned purchase, arrival date and actual order. GBK, CR LF.
#include <string>
#include <vector>

#include "records/data_path.h"
#include "records/published_part_record.h"

namespace workshops {

inline const std::string outsourcedPartsPlanTextFile =
    records::joinDataPath(records::textFolder, "外协-零部件计划.txt");

class OutsourcedPartsPlanText {
public:
    OutsourcedPartsPlanText();
    // The block of one listed line.
    void add(const records::PublishedPartRecord& line);
    // The whole text as stored (GBK).
    const std::string& bytes() const { return bytes_; }
    // Replaces the file, only once the new text is complete. Failures throw.
    void write() const;

private:
    void line(const std::string& gbk);
    std::string bytes_;
};

}  // namespace workshops
