// The journal of writes made as one unit: what a journal left behind becomes at the next settle,
// and a journal that cannot be trusted touches nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "records/failure.h"
#include "records/record_file.h"
#include "records/unit_of_work.h"
#include "support/failing_io.h"
#include "support/test_support.h"
#include "support/wait_bound.h"

namespace records {
namespace {

using testsupport::hexBytes;
using testsupport::IoCall;
using testsupport::readFileBytes;
using testsupport::writeFileBytes;

constexpr const char* journal = "MOLVA\\test.jnl";

// The files the units of these tests write: line files that grow, figures written in place, in
// MOLVA or the current directory, and a file a unit makes.
const std::vector<UnitFile> unitFiles{{{"MOLVA"}, "line.dat", 4, true},
                                      {{"MOLVA", ""}, "*.dat", 4, false},
                                      {{"MOLVA"}, "new.dat", 2, true},
                                      {{"MOLVA", ""}, "*.ddj", 4, false}};

// Settled, and the journal forgotten once that was told.
InterruptedUnit settle() {
    const InterruptedUnit outcome = settleInterruptedUnit(journal, unitFiles).outcome;
    forgetSettledUnit(journal);
    return outcome;
}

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

// Killed before its first record was written, which still holds the very bytes the unit found:
// the records after it were never written by the unit either, so what another window wrote into
// one of them since is kept. A line the unit was to add proves nothing so, as it may have been cut
// back since.
TEST_F(UnitOfWorkTest, ARecordTheKilledUnitNeverReachedKeepsWhatAnotherWindowWroteSince) {
    writeFileBytes("MOLVA\\a.ddj", hexBytes("05 00 00 00"));
    leaveJournalOf({{"MOLVA\\a.ddj", 4, 1, hexBytes("07 00 00 00")}, {"figure.dat", 4, 1, hexBytes("07 00 00 00")}});
    writeFileBytes("figure.dat", hexBytes("09 00 00 00"));
    EXPECT_EQ(settle(), InterruptedUnit::TakenBack);
    EXPECT_EQ(readFileBytes("MOLVA\\a.ddj"), hexBytes("05 00 00 00"));
    EXPECT_EQ(readFileBytes("figure.dat"), hexBytes("09 00 00 00"));
    EXPECT_TRUE(fileAbsent(journal));

    const auto unit = changes();
    writeFileBytes("figure.dat", hexBytes("05 00 00 00"));
    leaveJournalOf(unit);
    writeFileBytes("figure.dat", hexBytes("09 00 00 00"));
    EXPECT_EQ(settle(), InterruptedUnit::Undetermined);
    EXPECT_EQ(readFileBytes("MOLVA\\line.dat"), hexBytes("01 00 0A 0B"));
    EXPECT_EQ(readFileBytes("figure.dat"), hexBytes("09 00 00 00"));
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

// A record another window wrote since is judged by the fields the unit changed in it that still
// hold its old or new value: here the figure (5 to 7) and the signature, which every window
// writes anew (AA to BB; CC is another window's). The other field (9) tells nothing, and what that
// window wrote stays. Where those fields cannot tell, the order the unit writes in may: a record
// before one the unit wrote was reached, one behind a record that still holds the very bytes the
// unit found in it was not; a line missing or a file cut back or removed proves nothing. That
// order never overrides what a record's fields tell: records that contradict it leave nothing
// known. A line the unit added is its own by its exact bytes alone, and is never taken back where
// that would cut off or hide a line after it. Where nothing tells, nothing is written and every
// file of the unit not known to be absent is named. The journal stays until the outcome was told:
// a settle run again before that finds the same.
TEST_F(UnitOfWorkTest, ARecordAnotherWindowWroteIsJudgedByTheFieldsTheUnitChangedOrByTheWriteOrder) {
    // A line: its number, then its figure.
    const std::vector<UnitFile> files{{{"MOLVA"}, "line.dat", 4, true, {{0, 2}, {2, 2}}},
                                      {{"MOLVA"}, "*.fig", 12, false, {{0, 4}, {4, 4}, {8, 4}}}};
    const auto fig = [](int figure, int other, const std::string& signature) {
        const auto byte = [](int value) {
            const char* digits = "0123456789ABCDEF";
            return std::string{digits[value >> 4], digits[value & 15]};
        };
        return byte(figure) + " 00 00 00 " + byte(other) + " 00 00 00 " + signature;
    };
    const std::string figOld = fig(5, 9, "AA AA AA AA");
    const std::string figNew = fig(7, 9, "BB BB BB BB");
    const std::string signedSince = "CC CC CC CC";  // another window's signature
    const RecordChange line{"MOLVA\\line.dat", 4, 2, hexBytes("02 00 0C 0D")};
    const RecordChange firstLine{"MOLVA\\line.dat", 4, 1, hexBytes("02 00 0C 0D")};

    const std::string lineOld = "01 00 0A 0B";
    const std::string lineNew = "01 00 0A 0B 02 00 0C 0D";
    const std::string lineAndMore = lineNew + " 03 00 0E 0F";
    const std::string blankSlot = "01 00 0A 0B 00 00 00 00 00 00 00 00";
    const std::string intoBlankSlot = "01 00 0A 0B 02 00 0C 0D 00 00 00 00";
    struct Case {
        std::string name;
        bool figFirst;  // the unit writes the figure before the line
        bool takeBack;  // left by a take-back stopped part way
        // MOLVA\line.dat as the unit found it ("": none, the unit was to make it; "empty": an
        // empty file, as a window's opening makes the day's report)
        std::string lineWas;
        std::string line;  // as the kill and what came after left it ("-": removed since)
        std::string fig;   // MOLVA\a.fig as the other window left it
        InterruptedUnit outcome;
        std::string lineAfter;  // "": none; "empty": an empty file
        std::string figAfter;
        std::vector<std::string> named;
        std::string figTo = "";  // the figure's record as the unit writes it ("": figNew)
    };
    const std::string L = "MOLVA\\line.dat", F = "MOLVA\\a.fig";
    const Case cases[] = {
        {"not reached, the other field changed",
         false,
         false,
         lineOld,
         lineNew,
         fig(5, 3, signedSince),
         InterruptedUnit::TakenBack,
         lineOld,
         fig(5, 3, signedSince),
         {F}},
        {"reached, the other field changed",
         false,
         false,
         lineOld,
         lineNew,
         fig(7, 3, signedSince),
         InterruptedUnit::Completed,
         lineNew,
         fig(7, 3, signedSince),
         {F}},
        {"reached, taken back",
         false,
         true,
         lineOld,
         lineNew,
         fig(7, 3, signedSince),
         InterruptedUnit::TakenBack,
         lineOld,
         fig(5, 3, signedSince),
         {F}},
        {"restamped, reached",
         false,
         false,
         lineOld,
         lineNew,
         fig(7, 9, signedSince),
         InterruptedUnit::Completed,
         lineNew,
         fig(7, 9, signedSince),
         {F}},
        {"restamped, not reached",
         false,
         false,
         lineOld,
         lineNew,
         fig(5, 9, signedSince),
         InterruptedUnit::TakenBack,
         lineOld,
         fig(5, 9, signedSince),
         {F}},
        // Unsigned, the signature tells as any field.
        {"unsigned, the other field changed over the unit's",
         false,
         false,
         lineOld,
         lineNew,
         fig(7, 3, "BB BB BB BB"),
         InterruptedUnit::Completed,
         lineNew,
         fig(7, 3, "BB BB BB BB"),
         {F}},
        {"the changed field moved",
         false,
         false,
         lineOld,
         lineNew,
         fig(6, 9, signedSince),
         InterruptedUnit::Undetermined,
         lineNew,
         fig(6, 9, signedSince),
         {L, F}},
        {"the changed field moved, the signature old and the figure new",
         false,
         false,
         lineOld,
         lineNew,
         fig(7, 9, "AA AA AA AA"),
         InterruptedUnit::Undetermined,
         lineNew,
         fig(7, 9, "AA AA AA AA"),
         {L, F}},
        {"the changed field moved before a line file the unit was to make",
         true,
         false,
         "",
         "",
         fig(6, 9, signedSince),
         InterruptedUnit::Undetermined,
         "",
         fig(6, 9, signedSince),
         {F}},
        // A line missing may have been cut back since, its file removed or emptied by another
        // program: it says nothing of the records after it.
        {"the changed field moved behind a line never written or cut back since",
         false,
         false,
         lineOld,
         lineOld,
         fig(6, 9, signedSince),
         InterruptedUnit::Undetermined,
         lineOld,
         fig(6, 9, signedSince),
         {L, F}},
        {"the changed field moved behind a line taken back",
         false,
         true,
         lineOld,
         lineOld,
         fig(6, 3, signedSince),
         InterruptedUnit::Undetermined,
         lineOld,
         fig(6, 3, signedSince),
         {L, F}},
        {"the changed field moved behind a line file removed since",
         false,
         false,
         "",
         "-",
         fig(6, 9, signedSince),
         InterruptedUnit::Undetermined,
         "",
         fig(6, 9, signedSince),
         {F}},
        {"the changed field moved behind a line file emptied since",
         false,
         false,
         "",
         "empty",
         fig(6, 9, signedSince),
         InterruptedUnit::Undetermined,
         "empty",
         fig(6, 9, signedSince),
         {L, F}},
        // A record holding the very bytes the unit found does.
        {"the line rewritten behind a figure never written",
         true,
         false,
         lineOld,
         "01 00 0A 0B 02 00 FF FF",
         figOld,
         InterruptedUnit::TakenBack,
         "01 00 0A 0B 02 00 FF FF",
         figOld,
         {L}},
        {"the changed field moved before a line written",
         true,
         false,
         lineOld,
         lineNew,
         fig(6, 9, signedSince),
         InterruptedUnit::Completed,
         lineNew,
         fig(6, 9, signedSince),
         {F}},
        {"the changed field moved before a line written with another after it",
         true,
         false,
         lineOld,
         lineAndMore,
         fig(6, 9, signedSince),
         InterruptedUnit::Completed,
         lineAndMore,
         fig(6, 9, signedSince),
         {F}},
        // Reached by the order's word alone, a record is never given back.
        {"the changed field moved before a line written, a take-back under way",
         true,
         true,
         lineOld,
         lineNew,
         fig(6, 9, signedSince),
         InterruptedUnit::Undetermined,
         lineNew,
         fig(6, 9, signedSince),
         {F, L}},
        // The unit wrote the figure's record back as it was: that window's write alone, named.
        {"written back unchanged, rewritten and signed since, the line written",
         false,
         false,
         lineOld,
         lineNew,
         fig(5, 3, signedSince),
         InterruptedUnit::Completed,
         lineNew,
         fig(5, 3, signedSince),
         {F},
         figOld},
        {"written back unchanged, rewritten and signed since, the line not written",
         false,
         false,
         lineOld,
         lineOld,
         fig(5, 3, signedSince),
         InterruptedUnit::TakenBack,
         lineOld,
         fig(5, 3, signedSince),
         {F},
         figOld},
        // A record cut off since holds nothing of the unit, and what is left of it stays, named.
        {"the unit's line cut off part way, the figure not reached",
         false,
         false,
         lineOld,
         "01 00 0A 0B 02 00",
         figOld,
         InterruptedUnit::TakenBack,
         "01 00 0A 0B 02 00",
         figOld,
         {L}},
        // The fields say one thing, the order another: nobody can know.
        {"reading new behind a line never written",
         false,
         false,
         lineOld,
         lineOld,
         fig(7, 3, signedSince),
         InterruptedUnit::Undetermined,
         lineOld,
         fig(7, 3, signedSince),
         {L, F}},
        {"reading old before a line written",
         true,
         false,
         lineOld,
         lineNew,
         fig(5, 3, signedSince),
         InterruptedUnit::Undetermined,
         lineNew,
         fig(5, 3, signedSince),
         {F, L}},
        {"written behind a line cut back since",
         false,
         false,
         lineOld,
         lineOld,
         figNew,
         InterruptedUnit::Undetermined,
         lineOld,
         figNew,
         {L, F}},
        {"reading new behind a line file removed since",
         false,
         false,
         "",
         "-",
         fig(7, 3, signedSince),
         InterruptedUnit::Undetermined,
         "",
         fig(7, 3, signedSince),
         {F}},
        {"reading new behind an empty line file removed since",
         false,
         false,
         "empty",
         "-",
         fig(7, 3, signedSince),
         InterruptedUnit::Undetermined,
         "",
         fig(7, 3, signedSince),
         {F}},
        {"behind an empty line file removed since, not reached",
         false,
         false,
         "empty",
         "-",
         fig(5, 3, signedSince),
         InterruptedUnit::TakenBack,
         "empty",
         fig(5, 3, signedSince),
         {F}},
        // A line another program added after the unit's.
        {"a line after the unit's, the figure not reached",
         false,
         false,
         lineOld,
         lineAndMore,
         figOld,
         InterruptedUnit::Undetermined,
         lineAndMore,
         figOld,
         {L, F}},
        {"a line after the unit's, the figure written",
         false,
         false,
         lineOld,
         lineAndMore,
         figNew,
         InterruptedUnit::Completed,
         lineAndMore,
         figNew,
         {}},
        // The unit's line, or another in its place, rewritten since.
        {"the line rewritten, the figure not reached",
         false,
         false,
         lineOld,
         "01 00 0A 0B 02 00 FF FF",
         figOld,
         InterruptedUnit::Undetermined,
         "01 00 0A 0B 02 00 FF FF",
         figOld,
         {L, F}},
        {"the line rewritten, the figure written",
         false,
         false,
         lineOld,
         "01 00 0A 0B 02 00 FF FF",
         figNew,
         InterruptedUnit::Completed,
         "01 00 0A 0B 02 00 FF FF",
         figNew,
         {L}},
        // A line the unit wrote into a blank record of its file goes back to blank, unless a line
        // after it would be hidden.
        {"into a blank record, not reached",
         false,
         false,
         blankSlot,
         intoBlankSlot,
         figOld,
         InterruptedUnit::TakenBack,
         blankSlot,
         figOld,
         {}},
        // Another line of the same number in the blank record, or the unit's rewritten: only its
        // exact bytes would tell.
        {"into a blank record, a line of the same number there",
         false,
         false,
         blankSlot,
         "01 00 0A 0B 02 00 FF FF 00 00 00 00",
         figOld,
         InterruptedUnit::Undetermined,
         "01 00 0A 0B 02 00 FF FF 00 00 00 00",
         figOld,
         {L, F}},
        {"into a blank record with a line after it",
         false,
         false,
         blankSlot,
         "01 00 0A 0B 02 00 0C 0D 03 00 0E 0F",
         figOld,
         InterruptedUnit::Undetermined,
         "01 00 0A 0B 02 00 0C 0D 03 00 0E 0F",
         figOld,
         {L, F}},
    };
    const auto place = [](const std::string& path, const std::string& bytes) {
        if (bytes == "empty") {
            writeFileBytes(path, {});
        } else if (bytes.empty() || bytes == "-") {
            if (!fileAbsent(path)) deleteFile(path);
        } else {
            writeFileBytes(path, hexBytes(bytes));
        }
    };
    const auto expectFiles = [&](const Case& c) {
        if (c.lineAfter.empty()) EXPECT_TRUE(fileAbsent(L));
        else if (c.lineAfter == "empty") EXPECT_EQ(readFileBytes(L), std::vector<std::uint8_t>{});
        else EXPECT_EQ(readFileBytes(L), hexBytes(c.lineAfter));
        EXPECT_EQ(readFileBytes(F), hexBytes(c.figAfter));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(L, c.lineWas);
        writeFileBytes(F, hexBytes(figOld));
        const RecordChange& lineChange = c.lineWas.empty() || c.lineWas == "empty" ? firstLine : line;
        const RecordChange figChange{F, 12, 1, hexBytes(c.figTo.empty() ? figNew : c.figTo)};
        leaveJournalOf(c.figFirst ? std::vector<RecordChange>{figChange, lineChange}
                                  : std::vector<RecordChange>{lineChange, figChange});
        if (c.takeBack) {
            auto text = readFileBytes(journal);
            text[13] = '0';  // "unit of work 0"
            writeFileBytes(journal, text);
        }
        if (!c.lineWas.empty() || !c.line.empty()) place(L, c.line);
        writeFileBytes(F, hexBytes(c.fig));
        const SettledUnit settled = settleInterruptedUnit(journal, files);
        EXPECT_EQ(settled.outcome, c.outcome);
        EXPECT_EQ(settled.toCheck, c.named);
        expectFiles(c);
        // Not yet told, say: the journal is there, and settles the same once more.
        ASSERT_FALSE(fileAbsent(journal));
        const SettledUnit again = settleInterruptedUnit(journal, files);
        EXPECT_EQ(again.outcome, c.outcome);
        EXPECT_EQ(again.toCheck, c.named);
        expectFiles(c);
        forgetSettledUnit(journal);
        EXPECT_TRUE(fileAbsent(journal));
    }
}

// Something that is no regular file took the line file's place between the judgement and the
// naming (a check of it that cannot succeed): it is not known to be absent, so it is named.
class LineFileReplacedOnReadingTheFigure : public testsupport::FailingCallsOfFile {
public:
    LineFileReplacedOnReadingTheFigure() : FailingCallsOfFile("a.fig") {}
    ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset) override {
        if (named(fd) && !replaced_) {
            replaced_ = true;
            const auto line = testsupport::literalPath("MOLVA\\line.dat");
            std::filesystem::remove(line);
            if (::mkfifo(line.c_str(), 0644) != 0) ADD_FAILURE() << "no FIFO";
        }
        return FileIo::pread(fd, buffer, size, offset);
    }

private:
    bool replaced_ = false;
};

TEST_F(UnitOfWorkTest, AnUndeterminedSettleNamesEveryFileNotKnownToBeAbsent) {
    const std::vector<UnitFile> files{{{"MOLVA"}, "line.dat", 4, true}, {{"MOLVA"}, "*.fig", 4, false}};
    writeFileBytes("MOLVA\\a.fig", hexBytes("05 00 00 00"));
    leaveJournalOf(
        {{"MOLVA\\line.dat", 4, 2, hexBytes("02 00 0C 0D")}, {"MOLVA\\a.fig", 4, 1, hexBytes("07 00 00 00")}});
    writeFileBytes("MOLVA\\line.dat", hexBytes("01 00 0A 0B 02 00 0C 0D"));
    writeFileBytes("MOLVA\\a.fig", hexBytes("06 00 00 00"));
    SettledUnit settled;
    {
        LineFileReplacedOnReadingTheFigure replacing;
        const testsupport::WaitBound bound("MOLVA\\line.dat");  // an open that waits on the FIFO ends the test
        settled = settleInterruptedUnit(journal, files);
    }
    EXPECT_EQ(settled.outcome, InterruptedUnit::Undetermined);
    EXPECT_EQ(settled.toCheck, (std::vector<std::string>{"MOLVA\\line.dat", "MOLVA\\a.fig"}));
    EXPECT_EQ(readFileBytes("MOLVA\\a.fig"), hexBytes("06 00 00 00"));
}

// Whatever call of a settle fails (a write, flush or rename, or every call from there on, removals
// too), the settle run again tells what one that ran through tells, naming the same records
// another window wrote, and leaves the same files.
TEST_F(UnitOfWorkTest, ASettleRunAgainAfterAFailedTakeBackTellsWhatOneThatRanThroughTells) {
    const std::vector<UnitFile> files{{{"MOLVA"}, "line.dat", 4, true},
                                      {{"MOLVA"}, "*.fig", 8, false, {{0, 4}, {4, 4}}},
                                      {{"MOLVA"}, "new.dat", 2, true}};
    const std::vector<RecordChange> unit{{"MOLVA\\line.dat", 4, 2, hexBytes("02 00 0C 0D")},
                                         {"MOLVA\\a.fig", 8, 1, hexBytes("07 00 00 00 BB BB BB BB")},
                                         {"MOLVA\\new.dat", 2, 1, hexBytes("01 00")}};
    // Killed before the file it makes; the figure as another window signed it since.
    struct Case {
        const char* name;
        std::string fig;
    };
    const Case cases[] = {
        {"the figure not reached, signed since", "05 00 00 00 CC CC CC CC"},
        {"the figure reached, signed since", "07 00 00 00 CC CC CC CC"},
    };
    using Files = std::vector<std::optional<std::vector<std::uint8_t>>>;
    const auto files_ = [] {
        Files now;
        for (const char* path : {"MOLVA\\line.dat", "MOLVA\\a.fig", "MOLVA\\new.dat"})
            now.push_back(fileAbsent(path) ? std::nullopt : std::optional(readFileBytes(path)));
        return now;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto leave = [&] {
            writeFileBytes("MOLVA\\line.dat", hexBytes("01 00 0A 0B"));
            writeFileBytes("MOLVA\\a.fig", hexBytes("05 00 00 00 AA AA AA AA"));
            if (!fileAbsent("MOLVA\\new.dat")) deleteFile("MOLVA\\new.dat");
            leaveJournalOf(unit);
            writeFileBytes("MOLVA\\line.dat", hexBytes("01 00 0A 0B 02 00 0C 0D"));
            writeFileBytes("MOLVA\\a.fig", hexBytes(c.fig));
        };
        leave();
        const SettledUnit ranThrough = settleInterruptedUnit(journal, files);
        ASSERT_EQ(ranThrough.outcome, InterruptedUnit::TakenBack);
        ASSERT_EQ(ranThrough.toCheck, std::vector<std::string>{"MOLVA\\a.fig"});
        const Files settled = files_();
        forgetSettledUnit(journal);
        int failed = 0;
        for (IoCall kind : {IoCall::Write, IoCall::Flush, IoCall::Rename}) {
            leave();
            int calls = 0;
            {
                testsupport::FailingCall counting(kind, 0);
                settleInterruptedUnit(journal, files);
                calls = counting.calls();
            }
            for (int at = 1; at <= calls; ++at) {
                for (const bool onward : {false, true}) {
                    SCOPED_TRACE(std::string(testsupport::ioCallName(kind)) + " " + std::to_string(at) +
                                 (onward ? " and every call after it" : ""));
                    leave();
                    try {
                        if (onward) {
                            testsupport::FailingFrom failing(kind, at);
                            settleInterruptedUnit(journal, files);
                        } else {
                            testsupport::FailingCall failing(kind, at);
                            settleInterruptedUnit(journal, files);
                        }
                    } catch (const FileFailure&) {
                        ++failed;
                    }
                    ASSERT_FALSE(fileAbsent(journal));
                    const SettledUnit again = settleInterruptedUnit(journal, files);
                    EXPECT_EQ(again.outcome, ranThrough.outcome);
                    EXPECT_EQ(again.toCheck, ranThrough.toCheck);
                    EXPECT_EQ(files_(), settled);
                    forgetSettledUnit(journal);
                }
            }
        }
        EXPECT_GT(failed, 0);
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
        // What a take-back stopped part way had settled: only after its entries, by a file of the
        // unit's, in a journal of a take-back.
        "unit of work 1\nC 4 1 4 05000000 07000000 figure.dat\nD 1 figure.dat\nend\n",
        "unit of work 0\nD 1 figure.dat\nC 4 1 4 05000000 07000000 figure.dat\nend\n",
        "unit of work 0\nC 4 1 4 05000000 07000000 figure.dat\nD 2 figure.dat\nend\n",
        "unit of work 0\nC 4 1 4 05000000 07000000 figure.dat\nD 1\nend\n",
        "unit of work 0\nC 4 1 4 05000000 07000000 figure.dat\nD 1 ..\\notes.ini\nend\n",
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
