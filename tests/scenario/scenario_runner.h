#pragma once
// Runs one scenario script against a fresh headless program: user input goes through the
// Application's dispatcher by window and control names, and expectations compare what the
// windows, the message boxes and the services show.
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "platform/services.h"

namespace scenario {

// One argument of a script line: a word, or a quoted text with its escapes undone.
struct Token {
    std::string text;
    bool quoted = false;
};

// A line that cannot be read as a command, or a step that could not be carried out.
struct StepFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits `text` into blank-separated tokens. A token that starts with '"' runs to the next
// unescaped '"'; inside it \" \\ \r \n \t are escapes (a box's text may span lines), any other
// backslash is kept as is.
// With `restFrom` >= 0, an unquoted token at that position takes the rest of the line, inner
// blanks kept and trailing blanks dropped. Throws StepFailure on an unterminated quote.
std::vector<Token> tokenize(std::string_view text, int restFrom = -1);

// A text as a failure line shows it: in quotes, with quotes, backslashes and control
// characters escaped so the line stays one line.
std::string shownText(std::string_view text);

// The clock of a script until `today` sets it: 2026-03-05 09:05:33.
platform::LocalTime defaultScenarioTime();

class Scenario {
public:
    // A fresh headless program over `dataDir`, wired by app::setUpProgram but not started.
    // `scriptName` prefixes every failure line; failures and dumps go to `out`.
    Scenario(std::string scriptName, const std::filesystem::path& dataDir, std::ostream& out);
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // Runs every line of the script; true when no step failed and no answer or message box was
    // left over at its end.
    bool run(std::istream& script);
    // Runs one line (1-based `number`, for the failure lines); true when it did not fail.
    bool runLine(int number, std::string_view line);

    std::size_t failures() const { return failures_; }
    // The program started again over the same data folder, as the next user of the PC would
    // after it ended: fresh windows and services, the clock as it stands.
    void restart();
    platform::Application& app() { return *app_; }
    platform::HeadlessServices& handles() { return handles_; }

    // What a command handler works with: the current line's arguments, resolved on demand.
    class Step;

private:
    // A headless program over `dataDir`, wired but not started.
    void makeProgram(const std::filesystem::path& dataDir, platform::LocalTime now);
    void fail(int number, std::string_view line, std::string_view found);
    // A queued answer met a box it does not fit during the last step: that step fails.
    void checkAnswersFit();

    std::string scriptName_;
    std::ostream& out_;
    platform::HeadlessServices handles_;
    std::unique_ptr<platform::Application> app_;
    std::size_t checkedMessages_ = 0;  // message boxes already matched by an expectation
    std::size_t reportedMisfits_ = 0;  // answers that did not fit their box, reported already
    std::size_t failures_ = 0;
    std::string fifos_;  // the FIFOs the script put in place of data files, as its lines name them

    friend class Step;
};

}  // namespace scenario
