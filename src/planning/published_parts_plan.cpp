#include "planning/published_parts_plan.h"

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "planning/listed_records.h"
#include "planning/working_copies.h"
#include "records/fixed_text.h"
#include "records/failure.h"
#include "records/data_path.h"
#include "records/plan_code_record.h"
#include "records/record_file.h"

namespace planning {

namespace {
// Line numbers are 16-bit: lines past 32767 carry 32767, so that a reader, which stops at the
// first number below 1, still lists them.
constexpr int maxLineNumber = 32767;
// A bound for reading the plan back that no plant reaches.
constexpr std::int64_t maxPublishedLines = 10'000'000;
}  // namespace

std::string publicationPlanCode(records::LocalDay today, std::string_view openPlanName) {
    return records::dateKey(today) + "-" + records::trimText(openPlanName);
}

std::string readPlanCode() {
    if (!records::fileExists(records::planCodeFile)) return {};
    return records::RecordFile(records::planCodeFile, records::PlanCodeRecord::length)
        .read<records::PlanCodeRecord>(1)
        .planCode.value;
}

namespace {

// A published line is built from the part record's stored bytes: from offset 86 on it is the
// part record's layout from offset 2 on, and a rebuild makes tens of thousands of lines.
constexpr std::size_t partLength = records::PartRecord::length;
constexpr std::size_t lineLength = records::PublishedPartRecord::length;
constexpr std::size_t partToLine = 84;

// A stored text without its surrounding blanks (and the zero bytes of a field never written).
std::string_view trimmedStored(const std::uint8_t* field, std::size_t width) {
    std::size_t begin = 0, end = width;
    while (begin < end && field[begin] == ' ') ++begin;
    while (end > begin && (field[end - 1] == ' ' || field[end - 1] == 0)) --end;
    return std::string_view(reinterpret_cast<const char*>(field) + begin, end - begin);
}

// Stored text bytes into a field: cut at `width` without splitting a double-byte character,
// the rest blanks.
void putStored(std::uint8_t* field, std::size_t width, std::string_view stored) {
    std::size_t kept = stored.size();
    if (kept > width) {
        kept = 0;
        while (kept < width) {
            const std::size_t size = static_cast<unsigned char>(stored[kept]) >= 0x81 ? 2 : 1;
            if (kept + size > width) break;
            kept += size;
        }
    }
    std::copy_n(stored.data(), kept, field);
    std::fill(field + kept, field + width, ' ');
}

void copyStored(std::uint8_t* line, std::size_t lineAt, const std::uint8_t* part, std::size_t partAt, std::size_t width) {
    std::copy_n(part + partAt, width, line + lineAt);
}

class LineBuilder {
public:
    explicit LineBuilder(const records::FixedText<24>& planCode) : planCode_(planCode.toStored()) {}

    // Appends the line of one part (its stored record) of the product `productKey` (stored).
    void append(records::Bytes& content, int lineNo, std::string_view productKey, const std::uint8_t* part) {
        const std::size_t at = content.size();
        content.resize(at + lineLength, 0);
        std::uint8_t* line = content.data() + at;
        line[0] = static_cast<std::uint8_t>(lineNo);
        line[1] = static_cast<std::uint8_t>(lineNo >> 8);
        std::copy(planCode_.begin(), planCode_.end(), line + 2);
        const std::string_view lender = trimmedStored(part + 138, 80);
        if (lender.empty()) {
            putStored(line + 26, 60, productKey);
        } else {
            std::copy(borrowedMark_.begin(), borrowedMark_.end(), line + 26);
            putStored(line + 26 + borrowedMark_.size(), 60 - borrowedMark_.size(), lender);
        }
        putStored(line + 86, 20, trimmedStored(part + 2, 20));
        // The part number, widened into the 32-bit slot of the quantity per product.
        const auto partNo = static_cast<std::int16_t>(part[0] | (part[1] << 8));
        const auto wide = static_cast<std::uint32_t>(static_cast<std::int32_t>(partNo));
        for (int i = 0; i < 4; ++i) line[106 + i] = static_cast<std::uint8_t>(wide >> (8 * i));
        copyStored(line, 94 + partToLine, part, 94, 44);  // plannedQty .. scheduledQty, arrival date as stored
        std::copy(routeFolder_.begin(), routeFolder_.end(), line + 304);
        putStored(line + 304 + routeFolder_.size(), 80 - routeFolder_.size(), trimmedStored(part + 220, 80));
        copyStored(line, 384, part, 300, 8);  // scrap and defective
        std::int32_t scheduled = 0;
        for (int i = 0; i < 4; ++i) scheduled |= static_cast<std::int32_t>(part[134 + i]) << (8 * i);
        putStored(line + 396, 2, std::to_string(scheduled).substr(0, 2));
        copyStored(line, 398, part, 314, 30);  // signature as stored
    }

private:
    std::string planCode_;
    const std::string borrowedMark_ = records::toGbk(" 借 ");
    const std::string routeFolder_ = records::publishedRouteFolder;
};

// Writes the lines of `lines` (from line index `first`, from 0) that differ from what the file
// holds, each run of changed lines in one write. A line reaching past the file's old end counts
// as changed.
void writeChangedLines(records::RecordFile& file, std::size_t first, const records::Bytes& lines,
                       std::int64_t lengthBefore) {
    const std::size_t count = lines.size() / lineLength;
    if (count == 0) return;
    const records::Bytes before = file.readRecords(static_cast<std::int64_t>(first) + 1, static_cast<std::int64_t>(count));
    auto changed = [&](std::size_t i) {
        const std::size_t at = i * lineLength;
        return static_cast<std::int64_t>((first + i + 1) * lineLength) > lengthBefore ||
               !std::equal(lines.begin() + static_cast<std::ptrdiff_t>(at),
                           lines.begin() + static_cast<std::ptrdiff_t>(at + lineLength),
                           before.begin() + static_cast<std::ptrdiff_t>(at));
    };
    for (std::size_t i = 0; i < count;) {
        if (!changed(i)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < count && changed(end)) ++end;
        file.writeBytes(static_cast<std::int64_t>(first + i) + 1,
                        records::Bytes(lines.begin() + static_cast<std::ptrdiff_t>(i * lineLength),
                                       lines.begin() + static_cast<std::ptrdiff_t>(end * lineLength)));
        i = end;
    }
}

// What the last rebuild of this run left in ljzjh.dat, so that the next one (after a workshop
// entry, which changes one part file) reads only the part files changed since.
struct ProductLines {
    std::string key;
    std::optional<records::FileStamp> stamp;  // of its part file when read; none: no part file
    // False when the file had changed so recently that a change in the same tick of the file
    // system's clock would leave its stamp as it was: it is read again next time.
    bool settled = false;
    std::size_t firstLine = 0;
    std::size_t lineCount = 0;
};
struct PublishedLines {
    std::filesystem::path root;
    std::string planCode;     // as stored
    records::FileStamp file;  // of ljzjh.dat as this run left it
    std::vector<ProductLines> products;
};

std::optional<PublishedLines>& rememberedLines() {
    static std::optional<PublishedLines> lines;
    return lines;
}

bool settledStamp(const records::FileStamp& stamp) {
    constexpr std::int64_t settleNanoseconds = 100'000'000;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t ns = std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
    return ns - stamp.modified > settleNanoseconds && ns - stamp.changed > settleNanoseconds;
}

// Writes the lines of every product into the open ljzjh.dat. With `last`, the lines of a product
// whose part file is unchanged since are known to stand in the file already and are not read
// again; false when a product's number of lines changed, so that the positions `last` tells no
// longer hold.
bool writeProductLines(records::RecordFile& file, const std::vector<std::string>& keys, LineBuilder& builder,
                       const PublishedLines* last, std::int64_t lengthBefore, PublishedLines& next) {
    records::Bytes lines;
    std::size_t lineIndex = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string path = records::partFilePath(keys[i]);
        if (last) {
            const ProductLines& was = last->products[i];
            if (was.settled && records::fileStamp(path) == was.stamp) {
                next.products.push_back(was);
                lineIndex += was.lineCount;
                continue;
            }
        }
        records::FileStamp stamp;
        const records::Bytes parts = readListedBytes(path, partLength, records::maxPartNumber, &stamp);
        const std::size_t count = parts.size() / partLength;
        if (last && count != last->products[i].lineCount) return false;
        const std::string storedKey = records::toGbk(keys[i]);
        lines.clear();
        for (std::size_t at = 0; at < parts.size(); at += partLength)
            builder.append(lines, static_cast<int>(std::min<std::size_t>(lineIndex + at / partLength + 1, maxLineNumber)),
                           storedKey, parts.data() + at);
        writeChangedLines(file, lineIndex, lines, lengthBefore);
        ProductLines product{keys[i], std::nullopt, false, lineIndex, count};
        if (!(stamp == records::FileStamp{})) {
            product.stamp = stamp;
            product.settled = settledStamp(stamp);
        }
        next.products.push_back(std::move(product));
        lineIndex += count;
    }
    // An earlier, longer plan ends at a record of zeros, so no reader lists its old lines.
    if (!last && lengthBefore > static_cast<std::int64_t>(lineIndex * lineLength))
        writeChangedLines(file, lineIndex, records::Bytes(lineLength, 0), lengthBefore);
    return true;
}

}  // namespace

std::string rebuildPublishedPartsPlan(PublishedPlanVariant variant, std::string_view publicationCode) {
    records::FixedText<24> planCode;
    if (variant == PublishedPlanVariant::Publication)
        planCode = std::string(publicationCode);
    else
        planCode = readPlanCode();

    // A rebuild that fails part-way leaves nothing remembered.
    std::optional<PublishedLines> last = std::move(rememberedLines());
    rememberedLines().reset();

    std::vector<std::string> keys;
    for (const auto& summaryLine : readSummaryPlan()) {
        const std::string key = summaryLine.modelKey.trimmed();
        // A key that names no file (empty, or reaching out of its folder) has no parts.
        if (!key.empty() && records::isSafeFileName(key)) keys.push_back(key);
    }

    PublishedLines next{records::dataRoot(), planCode.toStored(), {}, {}};
    LineBuilder builder(planCode);
    records::RecordFile file(records::publishedPartsPlanFile, lineLength);
    const std::int64_t lengthBefore = file.byteLength();
    const bool sameProducts =
        last && last->root == next.root && last->planCode == next.planCode && last->file == file.stamp() &&
        std::equal(keys.begin(), keys.end(), last->products.begin(), last->products.end(),
                   [](const std::string& key, const ProductLines& product) { return key == product.key; });
    if (!writeProductLines(file, keys, builder, sameProducts ? &*last : nullptr, lengthBefore, next)) {
        next.products.clear();
        writeProductLines(file, keys, builder, nullptr, lengthBefore, next);
    }
    next.file = file.stamp();
    file.close();

    if (variant == PublishedPlanVariant::Publication) {
        records::RecordFile codes(records::planCodeFile, records::PlanCodeRecord::length);
        codes.write(1, records::PlanCodeRecord{planCode});
        codes.close();
    }
    rememberedLines() = std::move(next);
    return planCode.value;
}

std::vector<records::PublishedPartRecord> readPublishedPartsPlan() {
    return readListedRecords<records::PublishedPartRecord>(records::publishedPartsPlanFile, maxPublishedLines);
}

}  // namespace planning
