#include "planning/published_parts_plan.h"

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
    // Missing means no plan code; a file that cannot be read is a failure.
    if (records::fileAbsent(records::planCodeFile)) return {};
    return records::RecordFile(records::planCodeFile, records::PlanCodeRecord::length)
        .read<records::PlanCodeRecord>(1)
        .planCode.value();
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

void copyStored(std::uint8_t* line, std::size_t lineAt, const std::uint8_t* part, std::size_t partAt,
                std::size_t width) {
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

// Writes the lines that differ from what the file holds: a single changed line in its place (one
// write, so the plan is old or new at any failure), more as a whole-file save, which replaces the
// plan only once the new one is complete.
constexpr std::size_t fewLines = 1;

void writeChangedLines(const records::Bytes& content, const records::Bytes& before) {
    std::vector<std::size_t> changed;
    for (std::size_t at = 0; at < content.size() && changed.size() <= fewLines; at += lineLength)
        if (at + lineLength > before.size() ||
            !std::equal(content.begin() + static_cast<std::ptrdiff_t>(at),
                        content.begin() + static_cast<std::ptrdiff_t>(at + lineLength),
                        before.begin() + static_cast<std::ptrdiff_t>(at)))
            changed.push_back(at);
    if (changed.empty()) {
        // The rebuild leaves the plan in place even when it holds no line.
        if (records::fileAbsent(records::publishedPartsPlanFile))
            records::writeWholeFile(records::publishedPartsPlanFile, content);
        return;
    }
    if (changed.size() > fewLines) {
        records::writeWholeFile(records::publishedPartsPlanFile, content);
        return;
    }
    records::RecordFile file(records::publishedPartsPlanFile, lineLength);
    const std::size_t at = changed.front();
    file.writeBytes(static_cast<std::int64_t>(at / lineLength) + 1,
                    records::Bytes(content.begin() + static_cast<std::ptrdiff_t>(at),
                                   content.begin() + static_cast<std::ptrdiff_t>(at + lineLength)));
    file.close();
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

// A product's part file read for its lines, with what the next rebuild needs to know of it.
records::Bytes readProduct(const std::string& key, std::size_t firstLine, ProductLines& product) {
    records::FileStamp stamp;
    records::Bytes parts = readListedBytes(records::partFilePath(key), partLength, records::maxPartNumber, &stamp);
    product = ProductLines{key, std::nullopt, false, firstLine, parts.size() / partLength};
    if (!(stamp == records::FileStamp{})) {
        product.stamp = stamp;
        product.settled = records::settledStamp(stamp);
    }
    return parts;
}

// Appends the lines of a product (its part file's bytes) from line index `firstLine` on.
void appendLines(LineBuilder& builder, records::Bytes& content, const std::string& key, std::size_t firstLine,
                 const records::Bytes& parts) {
    const std::string storedKey = records::toGbk(key);
    for (std::size_t at = 0; at < parts.size(); at += partLength)
        builder.append(content, static_cast<int>(std::min<std::size_t>(firstLine + at / partLength + 1, maxLineNumber)),
                       storedKey, parts.data() + at);
}

// The rebuild after the last one of this run, with ljzjh.dat as that one left it: only the part
// files changed since are read, and their changed lines written one by one. False (nothing
// written) when it cannot stand for a whole rebuild: a product's number of lines changed, or
// more lines changed than are written one by one.
bool rebuildChangedProducts(const std::vector<std::string>& keys, LineBuilder& builder, const PublishedLines& last,
                            PublishedLines& next) {
    records::RecordFile file(records::publishedPartsPlanFile, lineLength);
    const std::int64_t lengthBefore = file.byteLength();
    std::vector<std::pair<std::size_t, records::Bytes>> changed;
    records::Bytes lines;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ProductLines& was = last.products[i];
        if (was.settled && records::fileStamp(records::partFilePath(keys[i])) == was.stamp) {
            next.products.push_back(was);
            continue;
        }
        ProductLines product;
        const records::Bytes parts = readProduct(keys[i], was.firstLine, product);
        if (product.lineCount != was.lineCount) return false;
        lines.clear();
        appendLines(builder, lines, keys[i], was.firstLine, parts);
        const records::Bytes before =
            file.readRecords(static_cast<std::int64_t>(was.firstLine) + 1, static_cast<std::int64_t>(was.lineCount));
        for (std::size_t k = 0; k < was.lineCount; ++k) {
            const auto from = lines.begin() + static_cast<std::ptrdiff_t>(k * lineLength);
            if (static_cast<std::int64_t>((was.firstLine + k + 1) * lineLength) <= lengthBefore &&
                std::equal(from, from + lineLength, before.begin() + static_cast<std::ptrdiff_t>(k * lineLength)))
                continue;
            changed.emplace_back(was.firstLine + k, records::Bytes(from, from + lineLength));
            if (changed.size() > fewLines) return false;
        }
        next.products.push_back(std::move(product));
    }
    for (const auto& [index, bytes] : changed) file.writeBytes(static_cast<std::int64_t>(index) + 1, bytes);
    next.file = file.stamp();
    file.close();
    return true;
}

}  // namespace

std::string rebuildPublishedPartsPlan(PublishedPlanVariant variant, std::string_view publicationCode) {
    records::FixedText<24> planCode;
    if (variant == PublishedPlanVariant::Publication) planCode = std::string(publicationCode);
    else planCode = readPlanCode();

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

    const bool publication = variant == PublishedPlanVariant::Publication;
    const bool sameProducts =
        !publication && last && last->root == next.root && last->planCode == next.planCode &&
        records::fileStamp(records::publishedPartsPlanFile) == last->file &&
        std::equal(keys.begin(), keys.end(), last->products.begin(), last->products.end(),
                   [](const std::string& key, const ProductLines& product) { return key == product.key; });
    if (sameProducts && rebuildChangedProducts(keys, builder, *last, next)) {
        rememberedLines() = std::move(next);
        return planCode.value();
    }
    next.products.clear();

    if (publication) {
        // The publication replaces both files whole, each only when written completely; the plan
        // is written product by product, as a plant's plan is tens of megabytes.
        std::int64_t lengthBefore = 0;
        if (!records::fileAbsent(records::publishedPartsPlanFile))
            lengthBefore = records::RecordFile(records::publishedPartsPlanFile, lineLength).byteLength();
        records::writeWholeFileInPieces(records::publishedPartsPlanFile, [&](const auto& put) {
            records::Bytes lines;
            std::size_t lineCount = 0;
            for (const std::string& key : keys) {
                ProductLines product;
                const records::Bytes parts = readProduct(key, lineCount, product);
                lines.clear();
                appendLines(builder, lines, key, lineCount, parts);
                put(lines);
                lineCount += product.lineCount;
                next.products.push_back(std::move(product));
            }
            // An earlier, longer plan ends at a record of zeros, so no reader lists its old lines.
            if (lengthBefore > static_cast<std::int64_t>(lineCount * lineLength)) put(records::Bytes(lineLength, 0));
        });
        records::Bytes codes = records::readWholeRecordFile(records::planCodeFile);
        records::placeRecord(codes, 1, records::encodeRecord(records::PlanCodeRecord{planCode}));
        records::writeWholeFile(records::planCodeFile, codes);
    } else {
        // The plan as it stands: a rebuild after one workshop entry changes one line of it.
        const records::Bytes before = records::readWholeRecordFile(records::publishedPartsPlanFile);
        records::Bytes content;
        // The plan seldom changes much between two rebuilds.
        content.reserve(before.size() + lineLength);
        std::size_t lineCount = 0;
        for (const std::string& key : keys) {
            ProductLines product;
            const records::Bytes parts = readProduct(key, lineCount, product);
            appendLines(builder, content, key, lineCount, parts);
            lineCount += product.lineCount;
            next.products.push_back(std::move(product));
        }
        if (before.size() > content.size()) content.resize(content.size() + lineLength, 0);
        writeChangedLines(content, before);
    }
    if (const auto written = records::fileStamp(records::publishedPartsPlanFile)) {
        next.file = *written;
        rememberedLines() = std::move(next);
    }
    return planCode.value();
}

std::vector<records::PublishedPartRecord> readPublishedPartsPlan() {
    return readListedRecords<records::PublishedPartRecord>(records::publishedPartsPlanFile, maxPublishedLines);
}

}  // namespace planning
