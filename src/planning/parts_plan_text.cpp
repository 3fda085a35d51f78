/*
 * Turns the summary plan into a printable parts listing, handed line by line to a sink, so the
 * finished text is not gathered here. Each plan line leads through its key to that product's part
 * file, whose stored bytes are read field by field without decoding whole records. The writing
 * function runs the same producer inside the report writer and takes the file name from the same
 * day as the first line.
 */
#include "planning/parts_plan_text.h"

#include <charconv>
#include <iterator>

#include "planning/listed_records.h"
#include "planning/text_report.h"
#include "planning/working_copies.h"
#include "records/data_path.h"
#include "records/part_record.h"
#include "records/record_file.h"

namespace planning {

void producePartsPlanText(records::LocalDay today, const TextLineSink& put) {
    put(" " + records::dateKey(today) + "日，  零部件计划");
    put("");
    const std::string between(5, ' ');
    std::string line;
    // Lines with a planned quantity of zero are listed too, and a product standing on two plan
    // lines gets its section twice.
    for (const auto& summaryLine : readSummaryPlan()) {
        const std::string key = summaryLine.modelKey.trimmed();
        put("  型号规格： " + key);
        put("");
        put("  名称   库存数   计划生产   需要数   毛坯数  安排加工  外购库存数  计划外购");
        // Only the name, the lender and seven figures of each part are printed: the text of a
        // plant reads tens of thousands of parts.
        using records::PartRecord;
        // Stays empty for a blank key or one that is no safe file name; the headings are then
        // printed with no rows below them.
        records::Bytes parts;
        if (!key.empty() && records::isSafeFileName(key))
            parts = readListedBytes(records::partFilePath(key), PartRecord::length, records::maxPartNumber);
        // The bytes were cut to whole records when read, so each step lands on the start of a
        // record.
        for (std::size_t at = 0; at < parts.size(); at += PartRecord::length) {
            const std::uint8_t* part = parts.data() + at;
            line.assign("  ");
            line += records::trimmedStoredText(records::storedFieldBytes<&PartRecord::name>(part));
            line += "      ";
            const std::string lender =
                records::trimmedStoredText(records::storedFieldBytes<&PartRecord::lendingProduct>(part));
            // A borrowed part shows its lender and a dashed rule instead of figures.
            if (!lender.empty()) {
                line += " 借 ";
                line += lender;
                line += "    -------------------";
            } else {
                // The order must match the column heading above, from stock to planned purchase.
                const std::int32_t figures[] = {records::readStoredField<&PartRecord::stock>(part),
                                                records::readStoredField<&PartRecord::plannedQty>(part),
                                                records::readStoredField<&PartRecord::requiredQty>(part),
                                                records::readStoredField<&PartRecord::blankStock>(part),
                                                records::readStoredField<&PartRecord::scheduledQty>(part),
                                                records::readStoredField<&PartRecord::purchasedStock>(part),
                                                records::readStoredField<&PartRecord::plannedPurchase>(part)};
                for (std::size_t i = 0; i < std::size(figures); ++i) {
                    if (i > 0) line += between;
                    // The longest 32-bit value, -2147483648, takes 11 characters, so the
                    // conversion always fits and its error code needs no check.
                    char digits[16];
                    line.append(digits, std::to_chars(digits, digits + sizeof digits, figures[i]).ptr);
                }
            }
            put(line);
        }
        put("");
    }
}

std::string partsPlanTextPath(records::LocalDay today) {
    return records::joinDataPath(records::textFolder, records::dateKey(today) + "零部件计划.txt");
}

void writePartsPlanText(records::LocalDay today) {
    // Written as it is made: the text of a plant is megabytes long.
    writeTextReport(partsPlanTextPath(today), [&](const TextLineSink& put) { producePartsPlanText(today, put); });
}

}  // namespace planning
