/*
 * Checks how readRecordList walks a numbered table in a record file and where it stops. Tests fill
 * the file through writeTable or as raw bytes, and most then call scan, which reopens it and turns
 * each visitor call into a Visit to compare. A record whose number is zero or negative ends the
 * list and is handed over flagged as terminator, unless the bound comes first. The Plain and
 * Probing forms differ here only when record 1 is already free: Plain still hands it over, Probing
 * hands over nothing.
 */
#include "records/record_list.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace records {
namespace {

struct EntryRecord {
    static constexpr std::size_t length = 2 + 12;
    std::int16_t number = 0;
    FixedText<12> name;

    // The order here is the order in the file: number takes the first 2 bytes, name the 12 after
    // them. The cut-off record in the long-table test depends on it.
    template <class IO>
    void fields(IO& io) {
        io(number);
        io(name);
    }
};

// One hand-over as the caller sees it.
struct Visit {
    std::int64_t n;
    std::int16_t number;
    std::string name;
    bool terminator;
    bool operator==(const Visit&) const = default;
};

// Lets a failed comparison print the visits readably; it must stay in the namespace of Visit for
// the test library to find it.
std::ostream& operator<<(std::ostream& out, const Visit& v) {
    return out << "{" << v.n << ", " << v.number << ", \"" << v.name << "\", " << v.terminator << "}";
}

class RecordListTest : public testsupport::DataFolderTest {
protected:
    // Writes records 1.. with these numbers in their position fields.
    void writeTable(std::initializer_list<std::int16_t> numbers) {
        RecordFile file(path, EntryRecord::length);
        std::int64_t n = 0;
        for (std::int16_t number : numbers) {
            EntryRecord r;
            r.number = number;
            // The name carries the record's position, not its number, so {1, -5, 3} stores "项2"
            // beside -5 and a visit shows which record it came from.
            r.name = "项" + std::to_string(++n);
            file.write(n, r);
        }
    }

    std::vector<Visit> scan(std::int64_t bound, ListForm form) {
        RecordFile file(path, EntryRecord::length);
        std::vector<Visit> visits;
        readRecordList<EntryRecord>(file, bound, form, [&](std::int64_t n, const EntryRecord& r, bool terminator) {
            visits.push_back({n, r.number, r.name.trimmed(), terminator});
        });
        return visits;
    }

    const char* path = "MOLVA\\list.dat";
};

TEST_F(RecordListTest, EmptyFileHandsRecordOneAsTerminatorOnlyInThePlainForm) {
    EXPECT_EQ(scan(19, ListForm::Plain), (std::vector<Visit>{{1, 0, "", true}}));
    EXPECT_EQ(scan(19, ListForm::Probing), std::vector<Visit>{});
}

TEST_F(RecordListTest, BothFormsHandOverTheTableAndItsTerminator) {
    writeTable({1, 2, 3});
    const std::vector<Visit> expected{
        {1, 1, "项1", false}, {2, 2, "项2", false}, {3, 3, "项3", false}, {4, 0, "", true}};
    EXPECT_EQ(scan(19, ListForm::Plain), expected);
    EXPECT_EQ(scan(19, ListForm::Probing), expected);
}

TEST_F(RecordListTest, FirstFreeRecordEndsTheTableEvenWithUsedRecordsAfterIt) {
    writeTable({1, -5, 3});  // a negative number is free as well
    // The terminator arrives with its stored content, -5 and "项2", not blanked.
    EXPECT_EQ(scan(19, ListForm::Plain), (std::vector<Visit>{{1, 1, "项1", false}, {2, -5, "项2", true}}));
}

TEST_F(RecordListTest, BoundReachedFirstHandsOverNoTerminator) {
    writeTable({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    for (ListForm form : {ListForm::Plain, ListForm::Probing}) {
        const std::vector<Visit> visits = scan(19, form);
        ASSERT_EQ(visits.size(), 19u);  // record 20 is never listed
        EXPECT_EQ(visits.back(), (Visit{19, 19, "项19", false}));
        EXPECT_TRUE(std::none_of(visits.begin(), visits.end(), [](const Visit& v) { return v.terminator; }));
    }
}

TEST_F(RecordListTest, ProbingFormSeesAFreeFirstRecordAsAnEmptyTable) {
    writeTable({0, 2});
    EXPECT_EQ(scan(19, ListForm::Probing), std::vector<Visit>{});
    EXPECT_EQ(scan(19, ListForm::Plain), (std::vector<Visit>{{1, 0, "项1", true}}));
}

TEST_F(RecordListTest, ATableLongerThanOneReadIsHandedOverWhole) {
    // Many blocks of records, and a last record cut short by a damaged end.
    constexpr int kRecords = 50000;
    {
        RecordFile file(path, EntryRecord::length);
        Bytes all;
        for (int n = 1; n <= kRecords; ++n) {
            EntryRecord r;
            // Keeps the number within 1 to 30000: it fits 16 bits and is never zero, which would
            // end the list early.
            r.number = static_cast<std::int16_t>(n % 30000 + 1);
            r.name = n % 2 ? "甲" + std::to_string(n) : std::to_string(n);
            const Bytes bytes = encodeRecord(r);
            all.insert(all.end(), bytes.begin(), bytes.end());
        }
        // 50000 records of 14 bytes make 700000; dropping 10 leaves the last record 4 bytes, its
        // number and the first two characters of its name.
        all.resize(all.size() - 10);
        testsupport::writeFileBytes(path, all);
    }
    // The bound lies far above the table, so the list must end at the terminator, record 50001.
    const std::vector<Visit> visits = scan(100000, ListForm::Plain);
    ASSERT_EQ(visits.size(), static_cast<std::size_t>(kRecords + 1));
    for (int n = 1; n < kRecords; ++n) {
        const Visit& v = visits[static_cast<std::size_t>(n - 1)];
        ASSERT_EQ(v,
                  (Visit{n, static_cast<std::int16_t>(n % 30000 + 1), (n % 2 ? "甲" : "") + std::to_string(n), false}));
    }
    EXPECT_EQ(visits[kRecords - 1].name, "50");  // "50000" lost its last bytes
    EXPECT_EQ(visits.back(), (Visit{kRecords + 1, 0, "", true}));
}

TEST_F(RecordListTest, ARecordTheVisitorWritesIsReadAsItNowIs) {
    writeTable({1, 2, 3});
    RecordFile file(path, EntryRecord::length);
    std::vector<std::string> names;
    readRecordList<EntryRecord>(file, 19, ListForm::Plain, [&](std::int64_t n, const EntryRecord& r, bool) {
        names.push_back(r.name.trimmed());
        if (n == 1) {
            EntryRecord next;
            next.number = 2;
            next.name = "改";
            file.write(2, next);
            // Record 4 lay past the end when the list began; written now, it is listed and the
            // terminator moves to record 5, the empty name below.
            file.write(4, EntryRecord{4, "加"});
        }
    });
    EXPECT_EQ(names, (std::vector<std::string>{"项1", "改", "项3", "加", ""}));
}

}  // namespace
}  // namespace records
