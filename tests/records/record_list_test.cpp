#include "records/record_list.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace records {
namespace {

struct EntryRecord {
    static constexpr std::size_t length = 2 + 12;
    std::int16_t number = 0;
    FixedText<12> name;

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
            r.name = "项" + std::to_string(++n);
            file.write(n, r);
        }
    }

    std::vector<Visit> scan(std::int64_t bound, ListForm form) {
        RecordFile file(path, EntryRecord::length);
        std::vector<Visit> visits;
        readRecordList<EntryRecord>(file, bound, form,
                                    [&](std::int64_t n, const EntryRecord& r, bool terminator) {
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
    EXPECT_EQ(scan(19, ListForm::Plain),
              (std::vector<Visit>{{1, 1, "项1", false}, {2, -5, "项2", true}}));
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

}  // namespace
}  // namespace records
