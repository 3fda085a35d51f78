// The journal of writes made as one unit: what a journal left behind becomes at the next settle,
// and a journal that cannot be trusted touches nothing.
#include <gtest/gtest.h>

#include <string>

#include "records/failure.h"
#include "records/record_file.h"
#include "records/unit_of_work.h"
#include "support/failing_io.h"
#include "support/test_support.h"

namespace records {
namespace {

using testsupport::hexBytes;
using testsupport::readFileBytes;
using testsupport::writeFileBytes;

constexpr const char* journal = "MOLVA\\test.jnl";

// The files the units of these tests write: line files that grow, figures written in place, in
// MOLVA or the current directory, and a file a unit makes.
const std::vector<UnitFile> unitFiles{{{"MOLVA"}, "line.dat", 4, true},
                                      {{"MOLVA", ""}, "*.dat", 4, false},
                                      {{"MOLVA"}, "new.dat", 2, true},
                                      {{"MOLVA", ""}, "*.ddj", 4, false}};

InterruptedUnit settle() { return settleInterruptedUnit(journal, unitFiles).outcome; }

class UnitOfWorkTest : public testsupport::DataFolderTest {
protected:
    UnitOfWorkTest() {
        writeFileBytes("MOLVA\\line.dat", hexBytes("01 00 0A 0B"));
        writeFileBytes("figure.dat", hexBytes("05 00 00 00"));
    }
    // Line 2 appended to MOLVA\line.dat, the figure of a file in the current directory changed,
    // and a file the unit makes.
    std::vector<RecordChange> changes() const {
        return {{"MOLVA\\line.dat", 4, 2, hexBytes("02 00 0C 0D")},
                {"figure.dat", 4, 1, hexBytes("07 00 00 00")},
                {"MOLVA\\new.dat", 2, 1, hexBytes("01 00")}};
    }
    // The journal a kill leaves once it is saved, as the unit would have saved it: each record's
    // old bytes and new ones.
    void leaveJournalOf(const std::vector<RecordChange>& unit) {
        std::string text = "unit of work 1\n";
        for (const auto& c : unit) {
            const bool before = fileExists(c.path);
            const auto old = before ? readFileBytes(c.path) : std::vector<std::uint8_t>{};
            std::string oldHex, newHex;
            const auto hex = [](const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t count) {
                static const char* digits = "0123456789abcdef";
                std::string out;
                for (std::size_t i = from; i < from + count && i < bytes.size(); ++i) {
                    out += digits[bytes[i] >> 4];
                    out += digits[bytes[i] & 15];
                }
                return out.empty() ? std::string("-") : out;
            };
            const std::size_t at = static_cast<std::size_t>(c.n - 1) * c.recordLength;
            text += "C " + std::to_string(c.recordLength) + " " + std::to_string(c.n) + " " +
                    std::to_string(before ? static_cast<long>(old.size()) : -1L) + " " + hex(old, at, c.recordLength) +
                    " " + hex(c.bytes, 0, c.bytes.size()) + " " + c.path + "\n";
        }
        text += "end\n";
        writeFileBytes(journal, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
};

TEST_F(UnitOfWorkTest, AUnitIsWrittenWholeAndItsJournalRemoved) {
    writeAsOneUnit(journal, changes());
    EXPECT_EQ(readFileBytes("MOLVA\\line.dat"), hexBytes("01 00 0A 0B 02 00 0C 0D"));
    EXPECT_EQ(readFileBytes("figure.dat"), hexBytes("07 00 00 00"));
    EXPECT_EQ(readFileBytes("MOLVA\\new.dat"), hexBytes("01 00"));
    EXPECT_TRUE(fileAbsent(journal));
    EXPECT_EQ(settle(), InterruptedUnit::None);
}

TEST_F(UnitOfWorkTest, ALeftJournalIsKeptWhenEveryRecordIsNewAndTakenBackOtherwise) {
    const auto unit = changes();
    // Killed with the first record written only: all three files as before.
    leaveJournalOf(unit);
    writeFileBytes("MOLVA\\line.dat", hexBytes("01 00 0A 0B 02 00 0C 0D"));
    EXPECT_EQ(settle(), InterruptedUnit::TakenBack);
    EXPECT_EQ(readFileBytes("MOLVA\\line.dat"), hexBytes("01 00 0A 0B"));
    EXPECT_EQ(readFileBytes("figure.dat"), hexBytes("05 00 00 00"));
    EXPECT_TRUE(fileAbsent("MOLVA\\new.dat"));
    EXPECT_TRUE(fileAbsent(journal));

    // Killed after every record was written: the unit stands.
    leaveJournalOf(unit);
    writeFileBytes("MOLVA\\line.dat", hexBytes("01 00 0A 0B 02 00 0C 0D"));
    writeFileBytes("figure.dat", hexBytes("07 00 00 00"));
    writeFileBytes("MOLVA\\new.dat", hexBytes("01 00"));
    EXPECT_EQ(settle(), InterruptedUnit::Completed);
    EXPECT_EQ(readFileBytes("MOLVA\\line.dat"), hexBytes("01 00 0A 0B 02 00 0C 0D"));
    EXPECT_TRUE(fileAbsent(journal));
}

// A file the pickers can give may carry dots or a colon inside its name: a journal naming it is
// settled like any other, not taken as damaged (which would refuse every later write).
TEST_F(UnitOfWorkTest, AJournalNamingAFileWithDotsOrAColonInItsNameIsSettled) {
    for (const char* path : {"3..5JH.ddj", "MOLVA\\3..5JH.ddj", "MOLVA\\a:b.ddj", "..x.ddj"}) {
        SCOPED_TRACE(path);
        writeFileBytes(path, hexBytes("05 00 00 00"));
        const std::vector<RecordChange> unit{{path, 4, 1, hexBytes("07 00 00 00")}};
        leaveJournalOf(unit);
        writeFileBytes(path, hexBytes("07 00 00 00"));
        EXPECT_EQ(settle(), InterruptedUnit::Completed);
        EXPECT_TRUE(fileAbsent(journal));
        writeFileBytes(path, hexBytes("05 00 00 00"));
        leaveJournalOf(unit);
        EXPECT_EQ(settle(), InterruptedUnit::TakenBack);
        EXPECT_EQ(readFileBytes(path), hexBytes("05 00 00 00"));
    }
}

// Killed before its first record was written: the records after it were never written by the
// unit either, so what another window wrote into one of them since is kept.
TEST_F(UnitOfWorkTest, ARecordTheKilledUnitNeverReachedKeepsWhatAnotherWindowWroteSince) {
    const auto unit = changes();
    leaveJournalOf(unit);
    writeFileBytes("figure.dat", hexBytes("09 00 00 00"));
    EXPECT_EQ(settle(), InterruptedUnit::TakenBack);
    EXPECT_EQ(readFileBytes("MOLVA\\line.dat"), hexBytes("01 00 0A 0B"));
    EXPECT_EQ(readFileBytes("figure.dat"), hexBytes("09 00 00 00"));
    EXPECT_TRUE(fileAbsent("MOLVA\\new.dat"));
    EXPECT_TRUE(fileAbsent(journal));
    // Once the first record was written, the second is taken back as the unit may have written it.
    writeFileBytes("figure.dat", hexBytes("05 00 00 00"));
    leaveJournalOf(unit);
    writeFileBytes("MOLVA\\line.dat", hexBytes("01 00 0A 0B 02 00 0C 0D"));
    writeFileBytes("figure.dat", hexBytes("07 00 00 00"));
    EXPECT_EQ(settle(), InterruptedUnit::TakenBack);
    EXPECT_EQ(readFileBytes("MOLVA\\line.dat"), hexBytes("01 00 0A 0B"));
    EXPECT_EQ(readFileBytes("figure.dat"), hexBytes("05 00 00 00"));
}

// A take-back that stopped part way leaves a journal of what is still to settle, so the next
// settle does not undo what another window wrote since into a record already taken back.
TEST_F(UnitOfWorkTest, ATakeBackStoppedPartWayLeavesAJournalOfWhatIsStillToSettle) {
    {
        testsupport::FailingFlushOf failing("figure.dat");
        EXPECT_THROW(writeAsOneUnit(journal, changes()), UnitMayStandFailure);
    }
    EXPECT_TRUE(fileAbsent("MOLVA\\new.dat"));
    writeFileBytes("MOLVA\\new.dat", hexBytes("09 00"));
    EXPECT_EQ(settle(), InterruptedUnit::TakenBack);
    EXPECT_EQ(readFileBytes("MOLVA\\line.dat"), hexBytes("01 00 0A 0B"));
    EXPECT_EQ(readFileBytes("figure.dat"), hexBytes("05 00 00 00"));
    EXPECT_EQ(readFileBytes("MOLVA\\new.dat"), hexBytes("09 00"));
    EXPECT_TRUE(fileAbsent(journal));
}

TEST_F(UnitOfWorkTest, AJournalThatCannotBeTrustedTouchesNothing) {
    using namespace std::string_literals;
    // Beside MOLVA, holding the bytes a journal below says its unit wrote.
    writeFileBytes("notes.ini", hexBytes("07 00 00 00"));
    const std::string bad[] = {
        "unit of work 0\nC 4 1 4 41414141 07000000 notes.ini\0.dat\nend\n"s,
        "unit of work 1\nC 4 1 4 05000000 07000000 ..\\outside.dat\nend\n",
        "unit of work 1\nC 4 1 4 05000000 07000000 /etc/outside.dat\nend\n",
        "unit of work 1\nC 4 1 4 05000000 07000000 MOLVA\\..\\..\\outside.dat\nend\n",
        "unit of work 1\nC 4 1 4 05000000 0700 figure.dat\nend\n",
        "unit of work 1\nC 4 1 4 05000000 07000000 figure.dat\n",
        "something else\n",
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        writeFileBytes(journal, std::vector<std::uint8_t>(text.begin(), text.end()));
        try {
            settle();
            ADD_FAILURE() << "settled";
        } catch (const FileFailure& failure) {
            EXPECT_EQ(failure.where(), journal);
        }
        EXPECT_EQ(readFileBytes("figure.dat"), hexBytes("05 00 00 00"));
        EXPECT_EQ(readFileBytes("notes.ini"), hexBytes("07 00 00 00"));
        EXPECT_FALSE(fileAbsent(journal));
    }
}

}  // namespace
}  // namespace records
