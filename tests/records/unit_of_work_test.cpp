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

// Saved with the pending header, the journal left here would settle as completed: its one entry,
// the line appended to MOLVA\line.dat, is still there. It names what a take-back left, so the
// line goes.
// MOLVA\line.dat cannot be flushed, and once that failed it cannot be read either: the take-back
// stops there before cutting the line back.
class FailingLineFile : public testsupport::FailingFlushOf {
public:
    FailingLineFile() : FailingFlushOf("line.dat") {}
    ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset) override {
        return failures() > 0 && named(fd) ? fail() : FileIo::pread(fd, buffer, size, offset);
    }
};

TEST_F(UnitOfWorkTest, AJournalLeftByATakeBackStoppedPartWaySettlesAsTakenBack) {
    {
        FailingLineFile failing;
        EXPECT_THROW(writeAsOneUnit(journal, changes()), UnitMayStandFailure);
    }
    EXPECT_EQ(readFileBytes("MOLVA\\line.dat"), hexBytes("01 00 0A 0B 02 00 0C 0D"));
    EXPECT_EQ(readFileBytes("figure.dat"), hexBytes("05 00 00 00"));
    EXPECT_TRUE(fileAbsent("MOLVA\\new.dat"));
    EXPECT_EQ(settle(), InterruptedUnit::TakenBack);
    EXPECT_EQ(readFileBytes("MOLVA\\line.dat"), hexBytes("01 00 0A 0B"));
    EXPECT_TRUE(fileAbsent(journal));
}

// The file layer finds a name in any letter case, so a journal naming a booked file so is settled
// on that file, never taken as damaged.
TEST_F(UnitOfWorkTest, AJournalNamingABookedFileInAnotherLetterCaseIsSettledOnIt) {
    const std::vector<RecordChange> unit{{"MOLVA\\line.dat", 4, 2, hexBytes("02 00 0C 0D")},
                                         {"figure.dat", 4, 1, hexBytes("07 00 00 00")}};
    // The journal as a booking that spelt the names so would have saved it.
    const auto leaveRespelt = [&] {
        leaveJournalOf(unit);
        auto text = readFileBytes(journal);
        std::string respelt(text.begin(), text.end());
        respelt.replace(respelt.find("MOLVA\\line.dat"), 14, "molva\\LINE.DAT");
        respelt.replace(respelt.find("figure.dat"), 10, "FIGURE.dat");
        writeFileBytes(journal, std::vector<std::uint8_t>(respelt.begin(), respelt.end()));
    };
    leaveRespelt();
    writeFileBytes("MOLVA\\line.dat", hexBytes("01 00 0A 0B 02 00 0C 0D"));
    EXPECT_EQ(settle(), InterruptedUnit::TakenBack);
    EXPECT_EQ(readFileBytes("MOLVA\\line.dat"), hexBytes("01 00 0A 0B"));
    EXPECT_EQ(readFileBytes("figure.dat"), hexBytes("05 00 00 00"));
    leaveRespelt();
    writeFileBytes("MOLVA\\line.dat", hexBytes("01 00 0A 0B 02 00 0C 0D"));
    writeFileBytes("figure.dat", hexBytes("07 00 00 00"));
    EXPECT_EQ(settle(), InterruptedUnit::Completed);
    EXPECT_EQ(readFileBytes("MOLVA\\line.dat"), hexBytes("01 00 0A 0B 02 00 0C 0D"));
    EXPECT_TRUE(fileAbsent(journal));
}

// A record another window wrote since is judged by the fields the unit changed in it (the first
// four bytes, 5 to 7) alone; the other field (the last four, 9) tells nothing, and what that window
// wrote stays. Where those fields cannot tell, the order the unit writes in may: a record behind
// one that holds nothing of the unit was never reached, one before a record the unit wrote was.
// Where neither tells, nothing is written and every file of the unit that is there is named.
TEST_F(UnitOfWorkTest, ARecordAnotherWindowWroteIsJudgedByTheFieldsTheUnitChangedOrByTheWriteOrder) {
    const std::vector<UnitFile> files{{{"MOLVA"}, "line.dat", 4, true},
                                      {{"MOLVA"}, "*.fig", 8, false, {{0, 4}, {4, 4}}}};
    const RecordChange line{"MOLVA\\line.dat", 4, 2, hexBytes("02 00 0C 0D")};
    const RecordChange firstLine{"MOLVA\\line.dat", 4, 1, hexBytes("02 00 0C 0D")};
    const RecordChange fig{"MOLVA\\a.fig", 8, 1, hexBytes("07 00 00 00 09 00 00 00")};
    struct Case {
        const char* name;
        bool figFirst;     // the unit writes the figure before the line
        bool takeBack;     // left by a take-back stopped part way
        const char* line;  // MOLVA\line.dat as the kill left it (null: none, the unit was to make it)
        const char* fig;   // MOLVA\a.fig as the other window left it
        InterruptedUnit outcome;
        const char* lineAfter;
        const char* figAfter;
        std::vector<std::string> named;
    };
    const char* lineOld = "01 00 0A 0B";
    const char* lineNew = "01 00 0A 0B 02 00 0C 0D";
    const Case cases[] = {
        {"not reached, the other field changed",
         false,
         false,
         lineNew,
         "05 00 00 00 03 00 00 00",
         InterruptedUnit::TakenBack,
         lineOld,
         "05 00 00 00 03 00 00 00",
         {"MOLVA\\a.fig"}},
        {"reached, the other field changed",
         false,
         false,
         lineNew,
         "07 00 00 00 03 00 00 00",
         InterruptedUnit::Completed,
         lineNew,
         "07 00 00 00 03 00 00 00",
         {"MOLVA\\a.fig"}},
        {"reached, taken back",
         false,
         true,
         lineNew,
         "07 00 00 00 03 00 00 00",
         InterruptedUnit::TakenBack,
         lineOld,
         "05 00 00 00 03 00 00 00",
         {}},
        {"the changed field moved",
         false,
         false,
         lineNew,
         "06 00 00 00 09 00 00 00",
         InterruptedUnit::Undetermined,
         lineNew,
         "06 00 00 00 09 00 00 00",
         {"MOLVA\\line.dat", "MOLVA\\a.fig"}},
        {"the changed field moved before a line file the unit was to make",
         true,
         false,
         nullptr,
         "06 00 00 00 09 00 00 00",
         InterruptedUnit::Undetermined,
         nullptr,
         "06 00 00 00 09 00 00 00",
         {"MOLVA\\a.fig"}},
        {"the changed field moved behind a line never written",
         false,
         false,
         lineOld,
         "06 00 00 00 09 00 00 00",
         InterruptedUnit::TakenBack,
         lineOld,
         "06 00 00 00 09 00 00 00",
         {"MOLVA\\a.fig"}},
        {"the changed field moved behind a line taken back",
         false,
         true,
         lineOld,
         "06 00 00 00 03 00 00 00",
         InterruptedUnit::TakenBack,
         lineOld,
         "06 00 00 00 03 00 00 00",
         {"MOLVA\\a.fig"}},
        {"reading new behind a line never written",
         false,
         false,
         lineOld,
         "07 00 00 00 03 00 00 00",
         InterruptedUnit::TakenBack,
         lineOld,
         "07 00 00 00 03 00 00 00",
         {"MOLVA\\a.fig"}},
        {"the changed field moved before a line written",
         true,
         false,
         lineNew,
         "06 00 00 00 09 00 00 00",
         InterruptedUnit::Completed,
         lineNew,
         "06 00 00 00 09 00 00 00",
         {"MOLVA\\a.fig"}},
        {"reading old before a line written",
         true,
         false,
         lineNew,
         "05 00 00 00 03 00 00 00",
         InterruptedUnit::Completed,
         lineNew,
         "05 00 00 00 03 00 00 00",
         {"MOLVA\\a.fig"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.line) writeFileBytes("MOLVA\\line.dat", hexBytes(lineOld));
        else if (!fileAbsent("MOLVA\\line.dat")) deleteFile("MOLVA\\line.dat");
        writeFileBytes("MOLVA\\a.fig", hexBytes("05 00 00 00 09 00 00 00"));
        const RecordChange& lineChange = c.line ? line : firstLine;
        leaveJournalOf(c.figFirst ? std::vector<RecordChange>{fig, lineChange}
                                  : std::vector<RecordChange>{lineChange, fig});
        if (c.takeBack) {
            auto text = readFileBytes(journal);
            text[13] = '0';  // "unit of work 0"
            writeFileBytes(journal, text);
        }
        if (c.line) writeFileBytes("MOLVA\\line.dat", hexBytes(c.line));
        writeFileBytes("MOLVA\\a.fig", hexBytes(c.fig));
        const SettledUnit settled = settleInterruptedUnit(journal, files);
        EXPECT_EQ(settled.outcome, c.outcome);
        EXPECT_EQ(settled.kept, c.named);
        if (c.lineAfter) EXPECT_EQ(readFileBytes("MOLVA\\line.dat"), hexBytes(c.lineAfter));
        else EXPECT_TRUE(fileAbsent("MOLVA\\line.dat"));
        EXPECT_EQ(readFileBytes("MOLVA\\a.fig"), hexBytes(c.figAfter));
        EXPECT_TRUE(fileAbsent(journal));
    }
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
        "unit of work 1\nend\n",
        "unit of work 1\nC 4 1 4 05000000 07000000 figure.dat\nend\n" + std::string(100000, '\n'),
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
