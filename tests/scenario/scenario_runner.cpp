/*
 * Runs a test script line by line against a headless program and reports each line that fails.
 * Scenario::run reads the lines and runLine handles one: it finds the verb in the `commands`
 * table, tokenizes the arguments and calls the table's function with a Step, which turns argument
 * texts into numbers, dates, windows and controls. A failed line travels as a StepFailure
 * exception back to runLine, which prints it and lets the script go on. The steps share the
 * Scenario's count of message boxes already checked, so a box is matched or reported once. A
 * restart replaces the program and its service handles and sets the counts that index into their
 * lists back to zero.
 */
#include "scenario/scenario_runner.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <utility>

#include "app/program.h"
#include "platform/control.h"
#include "platform/grid.h"
#include "platform/window.h"
#include "records/data_path.h"
#include "support/wait_bound.h"

namespace scenario {

namespace {

using namespace std::chrono;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Carriage returns are stripped as well as blanks, so a script with CRLF line ends reads the same
// as one with LF. The result is a view into the caller's text and lives no longer than that text.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (isBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Empty parts are kept, so n separators give n + 1 parts and an empty text gives one empty part.
// The date and time readers rely on this: "2026--05" yields three parts, and the empty middle one
// then fails in parseInt.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// The whole text must be one decimal number: "12x" fails because parsing stops before the end,
// "+5" because from_chars takes no plus sign, and a number too large for int through the error
// code. A leading minus is accepted, so callers that need a range must test it themselves.
bool parseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && stop == end;
}

const char* kindName(platform::MessageKind kind) {
    switch (kind) {
        case platform::MessageKind::Notice: return "notice";
        case platform::MessageKind::Warning: return "warning";
        case platform::MessageKind::Stop: return "stop";
        case platform::MessageKind::Confirm: return "confirm";
    }
    return "?";
}

std::string describeMessage(const platform::ShownMessage& message) {
    return std::string(kindName(message.kind)) + " " + shownText(message.text);
}

// The texts are quoted one by one, so a list holding a single empty text shows as "" and can be
// told from an empty list, which shows as no items.
std::string quotedList(const std::vector<std::string>& texts) {
    std::string list;
    for (const auto& text : texts) list += (list.empty() ? "" : " ") + shownText(text);
    return list.empty() ? "no items" : list;
}

// Escapes inside quotes: the character written after the backslash and the one it stands for.
constexpr std::pair<char, char> escapes[] = {{'"', '"'}, {'\\', '\\'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}};

// The character a backslash followed by `c` stands for, stepping over `c`; a backslash that
// starts no escape stays, so data paths such as MOLVA\XTWJ read as written.
char escaped(char c, std::size_t& at) {
    for (auto [written, meant] : escapes) {
        if (c == written) {
            ++at;
            return meant;
        }
    }
    // `at` is left on `c`, so the caller reads that character next as an ordinary one. A folder
    // name after a backslash that begins with n, r or t would be taken for an escape inside
    // quotes, so there the backslash has to be doubled.
    return '\\';
}

const char* truth(bool value) { return value ? "true" : "false"; }

}  // namespace

// Splits a line's arguments at blanks. The token at position `restFrom` takes the whole rest of
// the line when it is unquoted: with restFrom 1, `WIN.CTRL two words` gives two tokens, the second
// being `two words`. If that token is quoted, the loop goes on after the closing quote, so further
// text becomes an extra token and runLine's argument count rejects it.
std::vector<Token> tokenize(std::string_view text, int restFrom) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && isBlank(text[at])) ++at;
        // Blanks alone make no token, so an empty argument has to be written as "".
        if (at >= text.size()) return tokens;
        Token token;
        if (text[at] == '"') {
            token.quoted = true;
            bool closed = false;
            for (++at; at < text.size() && !closed;) {
                char c = text[at++];
                if (c == '"') {
                    closed = true;
                } else {
                    // An escaped quote is stepped over by escaped() and so does not close the
                    // token. A backslash at the very end of the line has nothing to combine with
                    // and stays as it is; the token then fails as unterminated.
                    if (c == '\\' && at < text.size()) c = escaped(text[at], at);
                    token.text += c;
                }
            }
            if (!closed) throw StepFailure("unterminated quote");
            // Text such as "a"b is refused rather than glued together or split in two, since
            // either reading could hide a slip in the script.
            if (at < text.size() && !isBlank(text[at])) throw StepFailure("text right after a closing quote");
        } else if (static_cast<int>(tokens.size()) == restFrom) {
            // Nothing is unescaped here: quotes and backslashes inside the rest of the line are
            // kept as typed. Only blanks at its end are lost, so a text that must end in a blank
            // needs quotes.
            token.text = trimmed(text.substr(at));
            at = text.size();
        } else {
            const std::size_t start = at;
            while (at < text.size() && !isBlank(text[at])) ++at;
            token.text = text.substr(start, at - start);
        }
        tokens.push_back(std::move(token));
    }
}

// Writes a text in quotes with the same escapes tokenize reads, so a text found in a failure line
// can be copied back into a script. The exception is the \xHH form for other control characters,
// which tokenize does not turn back into a character.
std::string shownText(std::string_view text) {
    std::string shown = "\"";
    for (char c : text) {
        const auto* escape =
            std::find_if(std::begin(escapes), std::end(escapes), [c](auto e) { return e.second == c; });
        if (escape != std::end(escapes)) {
            shown += {'\\', escape->first};
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The cast to unsigned char in the test above matters where char is signed: a byte
            // such as 0xE9 would otherwise be negative, count as below 0x20 and be escaped. As it
            // is, bytes from 0x80 up pass through unchanged and UTF-8 text stays readable.
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            shown += code;
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

// A fixed start, independent of the machine's clock, so that a script without a `today` line sees
// the same date and time on every run.
platform::LocalTime defaultScenarioTime() {
    return local_days{year{2026} / 3 / 5} + hours{9} + minutes{5} + seconds{33};
}

// ---- one step ----

class Scenario::Step {
public:
    Step(Scenario& scenario, int number, std::vector<Token> args)
        : scenario_(scenario), number_(number), args_(std::move(args)) {}

    // Looked up through the scenario at each call, so after restartProgram() it gives the new
    // program. A window or control reference taken before the restart belongs to the old program
    // and must not be used afterwards.
    platform::Application& app() const { return *scenario_.app_; }
    platform::HeadlessServices& handles() const { return scenario_.handles_; }
    // Returned by reference because the message expectations move it forward: it is the index of
    // the first shown box that no step has looked at yet.
    std::size_t& checkedMessages() const { return scenario_.checkedMessages_; }
    std::ostream& out() const { return scenario_.out_; }
    void restartProgram() const { scenario_.restart(); }
    // A FIFO the script put in place of a data file: every later step is bound (Scenario::runLine).
    void noteFifo(const std::string& path) const { scenario_.fifos_ += (scenario_.fifos_.empty() ? "" : ", ") + path; }
    std::string where() const { return scenario_.scriptName_ + ":" + std::to_string(number_); }

    std::size_t count() const { return args_.size(); }
    // The table's minArgs guarantees the required positions. A command with optional arguments
    // must test count() first, because at() throws out_of_range, which runLine would report as an
    // exception rather than as a wrong argument.
    const std::string& text(std::size_t i) const { return args_.at(i).text; }
    std::vector<std::string> textsFrom(std::size_t first) const {
        std::vector<std::string> texts;
        for (std::size_t i = first; i < args_.size(); ++i) texts.push_back(args_[i].text);
        return texts;
    }

    int integer(std::size_t i) const {
        int value = 0;
        if (!parseInt(text(i), value)) throw StepFailure("not a number: " + text(i));
        return value;
    }

    // One of the given words, e.g. yes|no|ok.
    template <class T>
    T choice(std::size_t i, std::initializer_list<std::pair<std::string_view, T>> words) const {
        // The words tried so far are collected along the way, so when none matches the list is
        // complete and the failure reads, for example: expected yes|no|ok, got "maybe". The
        // comparison is case-sensitive.
        std::string allowed;
        for (const auto& [word, value] : words) {
            if (word == text(i)) return value;
            allowed += (allowed.empty() ? "" : "|") + std::string(word);
        }
        throw StepFailure("expected " + allowed + ", got " + shownText(text(i)));
    }
    bool boolean(std::size_t i) const { return choice<bool>(i, {{"true", true}, {"false", false}}); }

    // YYYY-MM-DD.
    platform::Day date(std::size_t i) const {
        // Splitting at '-' leaves no sign in any part, so a parsed number cannot be negative when
        // it is cast to unsigned below. Leading zeros are optional: 2026-3-5 and 2026-03-05 give
        // the same day.
        const auto parts = split(text(i), '-');
        int y = 0, m = 0, d = 0;
        if (parts.size() != 3 || !parseInt(parts[0], y) || !parseInt(parts[1], m) || !parseInt(parts[2], d))
            throw StepFailure("not a date (YYYY-MM-DD): " + text(i));
        const year_month_day day{year{y}, month{static_cast<unsigned>(m)}, std::chrono::day{static_cast<unsigned>(d)}};
        // The parts can be numbers and still not name a day: 2026-02-30 parses but ok() rejects
        // it. The test has to come before the conversion to local_days, which would otherwise roll
        // over into March.
        if (!day.ok()) throw StepFailure("no such date: " + text(i));
        return local_days{day};
    }

    // H:MM:SS or H:MM.
    seconds timeOfDay(std::size_t i) const {
        // With two parts the seconds stay 0, so 9:05 means 9:05:00. The ranges are tested here
        // because parseInt lets negative numbers through and hours{25} would simply run into the
        // next day; the latest time accepted is 23:59:59.
        const auto parts = split(text(i), ':');
        int h = 0, m = 0, s = 0;
        if (parts.size() < 2 || parts.size() > 3 || !parseInt(parts[0], h) || !parseInt(parts[1], m) ||
            (parts.size() == 3 && !parseInt(parts[2], s)) || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
            throw StepFailure("not a time (HH:MM:SS): " + text(i));
        return hours{h} + minutes{m} + seconds{s};
    }

    platform::Window& window(std::size_t i) const {
        // Tested before the lookup so that WINDOW.CONTROL given to a command that acts on windows
        // is named as the wrong kind of argument, not as an unknown window.
        if (text(i).find('.') != std::string::npos) throw StepFailure("expected a window name, got " + text(i));
        return windowNamed(text(i));
    }

    // WIN.CTRL, or WIN alone when `windowAlone` allows it (then the control is null).
    std::pair<platform::Window*, platform::Control*> target(std::size_t i, bool windowAlone = true) const {
        // The name is cut at its first dot, and all that follows goes to findControl. The returned
        // window pointer is never null; the control pointer is null only for a name without a dot,
        // so callers that allow this must test it before use.
        const std::string& name = text(i);
        const auto dot = name.find('.');
        if (dot == std::string::npos) {
            if (!windowAlone) throw StepFailure("expected WINDOW.CONTROL, got " + name);
            return {&windowNamed(name), nullptr};
        }
        platform::Window& window = windowNamed(name.substr(0, dot));
        platform::Control* control = window.findControl(std::string_view(name).substr(dot + 1));
        if (control == nullptr) throw StepFailure("unknown control " + name);
        return {&window, control};
    }

    // Passing false turns a bare window name into a failure, which is why the pointer can be
    // dereferenced without a test.
    platform::Control& control(std::size_t i) const { return *target(i, false).second; }

    template <class C>
    C& control(std::size_t i, std::string_view kind) const {
        // The cast is made on a pointer so that a wrong type gives null and a readable failure
        // instead of std::bad_cast. `kind` carries its own article: "a grid" gives `WIN.CTRL is
        // not a grid`.
        auto* typed = dynamic_cast<C*>(&control(i));
        if (typed == nullptr) throw StepFailure(text(i) + " is not " + std::string(kind));
        return *typed;
    }

    // Input the dispatcher ignored fails the step, naming what stood in the way.
    void accepted(bool ok, const platform::Window& window, const platform::Control* control,
                  std::string_view otherwise = "not accepted") const {
        if (!ok) throw StepFailure("ignored (" + ignoredBecause(window, control, otherwise) + ")");
    }
    void accepted(bool ok, const platform::Control& control, std::string_view otherwise = "not accepted") const {
        // An accepted input may have closed the control's window, which frees the control.
        if (ok) return;
        accepted(ok, control.window(), &control, otherwise);
    }

    // An expectation; `found` tells what was there instead.
    static void check(bool ok, const std::string& found) {
        // The caller builds `found` whether or not the expectation holds, so that expression must
        // be valid in both cases. This is why expectFocus and expectPopup test their pointers for
        // null while composing the text.
        if (!ok) throw StepFailure(found);
    }
    static void checkText(const std::string& actual, const std::string& expected) {
        check(actual == expected, "found " + shownText(actual));
    }
    static void checkTruth(bool actual, bool expected) {
        check(actual == expected, std::string("found ") + truth(actual));
    }

private:
    platform::Window& windowNamed(const std::string& name) const {
        platform::Window* window = app().window(name);
        if (window == nullptr) throw StepFailure("unknown window " + name);
        return *window;
    }

    // Looks for the obstacle from the outside in: the program, then the window, then the control,
    // and names the first one that applies. It reads the state after the input was refused.
    // `otherwise` is the command's own explanation, used only when everything is open, visible and
    // enabled.
    std::string ignoredBecause(const platform::Window& window, const platform::Control* control,
                               std::string_view otherwise) const {
        if (app().ended()) return "program ended";
        if (!window.loaded()) return "window " + window.name() + " not open";
        if (!window.visible()) return "window " + window.name() + " hidden";
        if (!window.enabled()) return "window " + window.name() + " disabled";
        if (control == nullptr) return std::string(otherwise);
        if (auto* entry = dynamic_cast<const platform::MenuEntry*>(control)) {
            // A menu entry can be blocked by a menu above it, so the walk goes up through the
            // parents. The entry itself is reported as plain "disabled", while a blocked parent is
            // named, as in "menu NAME disabled", to show where the cause lies.
            for (; entry != nullptr; entry = entry->parent()) {
                const std::string which = entry == control ? "" : "menu " + entry->name() + " ";
                if (!entry->visible()) return which + "hidden";
                if (!entry->enabled()) return which + "disabled";
            }
        } else {
            if (!control->effectivelyVisible()) return "hidden";
            if (!control->effectivelyEnabled()) return "disabled";
        }
        return std::string(otherwise);
    }

    Scenario& scenario_;
    int number_;
    std::vector<Token> args_;
};

namespace {

using Step = Scenario::Step;
using platform::Control;

// Prints the control's content as an aid for writing scripts; it compares nothing, so it fails
// only when the control cannot be found. List and grid lines carry their index and a tab in front,
// so the numbers can be used in `select`, `cell` or `expect cell`.
void dumpControl(const Step& s) {
    const Control& control = s.control(0);
    s.out() << s.where() << ": dump " << s.text(0) << "\n";
    auto item = [&](int index, const std::string& text) { s.out() << index << "\t" << text << "\n"; };
    if (auto* grid = dynamic_cast<const platform::Grid*>(&control)) {
        for (int row = 0; row < grid->usedRows(); ++row) {
            // The width is worked out per row: cells "A", "", "B", "" print as A, two tabs and B,
            // keeping the gap but not the empty end. A row with no content still prints its index,
            // so no row number is skipped.
            int cols = grid->cols();
            while (cols > 0 && grid->cell(row, cols - 1).empty()) --cols;  // trailing empty cells
            std::string line;
            for (int col = 0; col < cols; ++col) line += (col ? "\t" : "") + grid->cell(row, col);
            item(row, line);
        }
    } else if (auto* list = dynamic_cast<const platform::ListControl*>(&control)) {
        for (int i = 0; i < list->listCount(); ++i) item(i, list->item(i));
    } else if (auto* files = dynamic_cast<const platform::FileSystemList*>(&control)) {
        for (std::size_t i = 0; i < files->items().size(); ++i) item(static_cast<int>(i), files->items()[i]);
    } else {
        s.out() << shownText(control.text()) << "\n";
    }
}

std::vector<std::string> listItems(const Step& s) {
    const Control& control = s.control(0);
    if (auto* list = dynamic_cast<const platform::ListControl*>(&control)) return list->items();
    if (auto* files = dynamic_cast<const platform::FileSystemList*>(&control)) return files->items();
    throw StepFailure(s.text(0) + " is not a list or combo box");
}

void expectMessage(const Step& s) {
    const auto kind = s.choice<platform::MessageKind>(0, {{"notice", platform::MessageKind::Notice},
                                                          {"warning", platform::MessageKind::Warning},
                                                          {"stop", platform::MessageKind::Stop},
                                                          {"confirm", platform::MessageKind::Confirm}});
    const auto& shown = s.handles().messages->shown();
    std::size_t& checked = s.checkedMessages();
    // Must come before the box is read, since `checked` equals the number of shown boxes when none
    // is waiting.
    Step::check(checked < shown.size(), "no message box shown");
    // The index moves on before the comparison, so a box that does not match counts as looked at.
    // It is reported once, and the next expectation is held against the following box instead of
    // failing on the same one again.
    const platform::ShownMessage& message = shown[checked++];
    Step::check(message.kind == kind && message.text == s.text(1), "found " + describeMessage(message));
}

// The boxes shown but not yet matched by an expectation, named, or "" when there are none. They
// count as reported from then on, so that no later line reports them again.
std::string uncheckedMessages(const std::vector<platform::ShownMessage>& shown, std::size_t& checked) {
    if (checked >= shown.size()) return {};
    std::string found = describeMessage(shown[checked]);
    // With four boxes shown and checked at 1, box 1 is described and followed by "and 2 more";
    // then checked becomes 4.
    if (shown.size() - checked > 1) found += " and " + std::to_string(shown.size() - checked - 1) + " more";
    checked = shown.size();
    return found;
}

void expectNoMessage(const Step& s) {
    // Unused answers are tested first, and their failure ends the step. Boxes nobody looked at are
    // then left uncounted, so a later `expect no-message`, a restart or the end of the script
    // still reports them.
    if (const std::size_t unused = s.handles().messages->queuedAnswers(); unused > 0) {
        s.handles().messages->dropQueuedAnswers();  // reported once
        throw StepFailure(std::to_string(unused) + " queued answer(s) left unused");
    }
    const std::string unchecked = uncheckedMessages(s.handles().messages->shown(), s.checkedMessages());
    if (!unchecked.empty()) throw StepFailure("found " + unchecked);
}

void expectItems(const Step& s) {
    // Both lists are trimmed before comparing, so padding around an item does not matter, but the
    // order, the number of items and repeated items do. With no texts after the control name the
    // command expects an empty list.
    auto items = listItems(s);
    auto expected = s.textsFrom(1);
    for (auto* texts : {&items, &expected})
        for (auto& text : *texts) text = std::string(trimmed(text));
    Step::check(items == expected, "found " + quotedList(items));
}

// Why a numbered choice was ignored when nothing else stood in the way.
std::string beyond(std::string_view what, int index, int count) {
    return "no " + std::string(what) + " " + std::to_string(index) + " of " + std::to_string(count);
}

// Input on one control with no further argument: click, dblclick.
template <bool (platform::Application::*dispatch)(Control&)>
void controlInput(const Step& s) {
    // The Application method is a template argument, not a parameter, so each use becomes a plain
    // function of the type the `commands` table stores.
    Control& control = s.control(0);
    s.accepted((s.app().*dispatch)(control), control);
}

// expect enabled|visible WIN[.CTRL] true|false: the window's own state, or what the user sees
// of the control (inside its containers).
template <bool (platform::Window::*ofWindow)() const, bool (Control::*ofControl)() const>
void expectState(const Step& s) {
    auto [window, control] = s.target(0);
    Step::checkTruth(control ? (control->*ofControl)() : (window->*ofWindow)(), s.boolean(1));
}

// hover|rightclick WIN[.CTRL]: over a control, or over the window's own background.
void hover(const Step& s) {
    auto [window, control] = s.target(0);
    s.accepted(control ? s.app().mouseMove(*control) : s.app().mouseMoveOverWindow(*window), *window, control);
}

void rightClick(const Step& s) {
    auto [window, control] = s.target(0);
    const auto right = platform::MouseButton::Right;
    s.accepted(control ? s.app().mouseDown(*control, right, 0, 0) : s.app().mouseDownOverWindow(*window, right, 0, 0),
               *window, control);
}

void expectValue(const Step& s) {
    const Control& control = s.control(0);
    // A check box holds an int and an option button a bool, so the option button is brought to 1
    // or 0 and a script writes both kinds as numbers.
    int value = 0;
    if (auto* box = dynamic_cast<const platform::CheckBox*>(&control)) value = box->value();
    else if (auto* option = dynamic_cast<const platform::OptionButton*>(&control)) value = option->value() ? 1 : 0;
    else throw StepFailure(s.text(0) + " is not a check box or option button");
    Step::check(value == s.integer(1), "found " + std::to_string(value));
}

void expectFocus(const Step& s) {
    const Control& control = s.control(0);
    // The focus asked for is that of the control's own window, which need not be the one in front;
    // `expect active` tests that.
    const Control* focus = control.window().focus();
    Step::check(focus == &control, "found " + (focus ? focus->name() : std::string("no focus")));
}

void expectRow(const Step& s) {
    const auto& grid = s.control<platform::Grid>(0, "a grid");
    // With only a row given the column is neither compared nor shown, so the failure text has the
    // same shape as what the script asked for.
    const bool withCol = s.count() > 2;
    const bool ok = grid.row() == s.integer(1) && (!withCol || grid.col() == s.integer(2));
    Step::check(ok, "found " + std::to_string(grid.row()) + (withCol ? " " + std::to_string(grid.col()) : ""));
}

void expectSelected(const Step& s) {
    const Control& control = s.control(0);
    int index = -1;
    if (auto* list = dynamic_cast<const platform::ListControl*>(&control)) index = list->listIndex();
    else if (auto* files = dynamic_cast<const platform::FileSystemList*>(&control)) index = files->listIndex();
    else throw StepFailure(s.text(0) + " is not a list or combo box");
    Step::check(index == s.integer(1), "found " + std::to_string(index));
}

// Gives the form Step::date reads, with zeros filled in, so the date in a failure can be copied
// into the script.
std::string dateText(platform::Day day) {
    const year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

void expectPopup(const Step& s) {
    auto& menu = s.control<platform::MenuEntry>(0, "a menu entry");
    const platform::MenuEntry* open = s.app().openPopup();
    Step::check(open == &menu,
                "found " + (open ? open->window().name() + "." + open->name() : std::string("none open")));
}

void expectFile(const Step& s) {
    const bool wanted = s.choice<bool>(1, {{"exists", true}, {"absent", false}});
    // The overload with an error code is used so that a lookup that fails counts as absent instead
    // of throwing out of the step.
    std::error_code error;
    const bool exists = std::filesystem::exists(records::resolveDataPath(s.text(0)), error);
    Step::check(exists == wanted, exists ? "it exists" : "it is absent");
}

// expect bytes PATH HEX: a data file's whole content, two hex digits a byte ("" for an empty
// file); a missing file fails.
void expectBytes(const Step& s) {
    std::error_code error;
    const auto path = records::resolveDataPath(s.text(0));
    // Tested before opening because only a regular file can be read to its end here: opening a
    // FIFO for reading would wait for a writer. A folder or FIFO under this name is therefore
    // reported as absent too.
    Step::check(std::filesystem::is_regular_file(path, error), "it is absent");
    std::ifstream in(path, std::ios::binary);
    std::string hex;
    // The stream-buffer iterator skips no white space, so line ends and blanks count as bytes: A
    // followed by CR and LF gives 410D0A.
    for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(static_cast<unsigned char>(*it)));
        hex += pair;
    }
    std::string wanted = s.text(1);
    // The file's bytes are written in capital digits, so the script's are raised to match and 0d0a
    // equals 0D0A. Blanks are not removed, so the digits have to be written without gaps.
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return std::toupper(c); });
    Step::check(hex == wanted, "found " + shownText(hex));
}

// fifo PATH: a FIFO in place of a data file (what was there goes), as a stray pipe may stand in a
// plant's folder.
void makeFifo(const Step& s) {
    const auto path = records::resolveDataPath(s.text(0));
    std::error_code error;
    // mkfifo fails when the name is taken, so whatever stands there goes first. An error from the
    // removal is not looked at: if something is still in the way, the mkfifo on the next line
    // fails and the step with it.
    std::filesystem::remove(path, error);
    Step::check(::mkfifo(path.c_str(), 0644) == 0, "it could not be made");
    // Noted only once the FIFO exists. runLine reads the list before it runs a step, so the wait
    // bound begins with the next line and not with this one.
    s.noteFifo(s.text(0));
}

// One row of the command table. The argument counts do not include the second word of an `expect`
// command, which is part of the verb. `run` is a plain function pointer, so a lambda used here can
// capture nothing and gets all it needs from the Step.
struct Command {
    std::string_view verb;
    std::size_t minArgs, maxArgs;
    int restFrom;  // the argument that takes the rest of the line when unquoted, or -1
    bool input;    // user input: ignored once the program has ended
    void (*run)(const Step&);
};

// The largest size_t, so no argument count exceeds it; runLine also recognises it to say "or more"
// in place of an upper limit.
constexpr std::size_t any = static_cast<std::size_t>(-1);

// findCommand takes the first row whose verb matches, so verbs must be unique, and a two-word verb
// is written with exactly one space. Only `type` takes the unquoted rest of the line; elsewhere a
// text with blanks needs quotes. Rows marked false for input still work after the program has
// ended, so a script can check what it left behind. `today` without a time sets midnight.
const Command commands[] = {
    {"today", 1, 2, -1, false,
     [](const Step& s) { s.handles().clock->set(s.date(0) + (s.count() > 1 ? s.timeOfDay(1) : seconds{0})); }},
    {"running-copy", 0, 0, -1, false, [](const Step& s) { s.handles().instance->anotherRunning = true; }},
    {"start", 0, 0, -1, true, [](const Step& s) { s.app().runGuarded([&] { app::startProgram(s.app()); }); }},
    // Once the program has ended: a new program over the same data folder (not yet started).
    {"restart", 0, 0, -1, false,
     [](const Step& s) {
         Step::check(s.app().ended(), "the program has not ended");
         // The ended program's boxes go with it: one the script never looked at is reported here.
         const std::string unchecked = uncheckedMessages(s.handles().messages->shown(), s.checkedMessages());
         // The order matters. The unchecked boxes are read first because the restart discards the
         // old message list and zeroes the index into it. The failure is raised only afterwards,
         // so the new program is in place for the following lines even when this step fails.
         s.restartProgram();
         Step::check(unchecked.empty(), "the ended program left " + unchecked + " unchecked");
     }},
    {"show", 1, 1, -1, true,
     [](const Step& s) {
         // Calls the window directly instead of sending user input through the dispatcher, so it
         // is wrapped in runGuarded as `start` is, and there is no accepted-or-ignored result to
         // test.
         platform::Window& window = s.window(0);
         s.app().runGuarded([&] { window.show(); });
     }},
    {"click", 1, 1, -1, true, controlInput<&platform::Application::click>},
    {"dblclick", 1, 1, -1, true, controlInput<&platform::Application::dblClick>},
    {"type", 2, 2, 1, true,
     [](const Step& s) {
         Control& control = s.control(0);
         s.accepted(s.app().type(control, s.text(1)), control, "not a text box or editable combo, or locked");
     }},
    {"key", 2, 2, -1, true,
     [](const Step& s) {
         Control& control = s.control(0);
         s.accepted(s.app().key(control, s.integer(1)), control);
     }},
    {"focus", 1, 1, -1, true,
     [](const Step& s) {
         Control& control = s.control(0);
         s.accepted(s.app().focus(control), control, "cannot take the focus");
     }},
    {"select", 2, 2, -1, true,
     [](const Step& s) {
         auto& list = s.control<platform::ListControl>(0, "a list or combo box");
         const int index = s.integer(1);
         s.accepted(s.app().select(list, index), list, beyond("item", index, list.listCount()));
     }},
    {"cell", 3, 4, -1, true,
     [](const Step& s) {
         auto& grid = s.control<platform::Grid>(0, "a grid");
         const int row = s.integer(1), col = s.integer(2);
         // Three arguments mean a plain click; the fourth chooses another action, as in `cell
         // WIN.GRID 2 1 right`.
         const auto action = s.count() < 4
                                 ? platform::CellAction::Click
                                 : s.choice<platform::CellAction>(3, {{"click", platform::CellAction::Click},
                                                                      {"dblclick", platform::CellAction::DblClick},
                                                                      {"right", platform::CellAction::RightClick}});
         s.accepted(s.app().cell(grid, row, col, action), grid,
                    "no cell " + std::to_string(row) + "," + std::to_string(col) + " in " +
                        std::to_string(grid.rows()) + " rows x " + std::to_string(grid.cols()) + " cols");
     }},
    {"date", 2, 2, -1, true,
     [](const Step& s) {
         auto& calendar = s.control<platform::Calendar>(0, "a calendar");
         s.accepted(s.app().pickDate(calendar, s.date(1)), calendar);
     }},
    {"tab", 2, 2, -1, true,
     [](const Step& s) {
         auto& tabs = s.control<platform::TabControl>(0, "a tab control");
         const int tab = s.integer(1);
         s.accepted(s.app().chooseTab(tabs, tab), tabs, beyond("tab", tab, tabs.tabCount()));
     }},
    {"file", 2, 2, -1, true,
     [](const Step& s) {
         auto& files = s.control<platform::FileSystemList>(0, "a drive, directory or file list");
         s.accepted(s.app().chooseFile(files, s.text(1)), files, "no " + shownText(s.text(1)) + " listed");
     }},
    {"popup", 1, 1, -1, true,
     [](const Step& s) {
         auto& entry = s.control<platform::MenuEntry>(0, "a menu entry");
         const platform::MenuEntry* open = s.app().openPopup();
         if (open == nullptr) throw StepFailure("ignored (no pop-up open)");
         // Climbs from the wanted entry until it meets the open pop-up. Ending at null means the
         // entry belongs to another menu. The entry may be the pop-up's top menu itself, in which
         // case the loop stops at once.
         const platform::MenuEntry* step = &entry;
         while (step != nullptr && step != open) step = step->parent();
         if (step == nullptr) throw StepFailure("ignored (not an entry of the open pop-up " + open->name() + ")");
         // What stands in the way below the pop-up's own top menu, which is hidden from the bar.
         std::string because = "not accepted";
         // The nearest hidden or disabled entry is the one named. The loop can rely on reaching
         // `open`, since the walk above has shown that it lies on this chain of parents.
         for (step = &entry; step != open; step = step->parent()) {
             if (!step->visible() || !step->enabled()) {
                 because =
                     (step == &entry ? "" : "menu " + step->name() + " ") + (step->visible() ? "disabled" : "hidden");
                 break;
             }
         }
         // The reason found above is used instead of accepted(), because ignoredBecause climbs on
         // to the top menu and would name that as hidden, although a pop-up's top menu is normally
         // hidden.
         if (!s.app().choosePopupEntry(entry)) throw StepFailure("ignored (" + because + ")");
     }},
    {"dirclick", 2, 2, -1, true,
     [](const Step& s) {
         auto& directories = s.control<platform::FileSystemList>(0, "a directory list");
         s.accepted(s.app().clickDirectory(directories, s.text(1)), directories,
                    "no " + shownText(s.text(1)) + " listed");
     }},
    {"keydown", 2, 2, -1, true,
     [](const Step& s) {
         Control& control = s.control(0);
         s.accepted(s.app().keyDown(control, s.integer(1)), control);
     }},
    {"hover", 1, 1, -1, true, hover},
    {"rightclick", 1, 1, -1, true, rightClick},
    {"activate", 1, 1, -1, true,
     [](const Step& s) {
         platform::Window& window = s.window(0);
         // No control is passed, so only the state of the program and the window is considered
         // before the reason given here is used.
         s.accepted(s.app().activate(window), window, nullptr, "in front already");
     }},
    {"close", 1, 1, -1, true,
     [](const Step& s) {
         platform::Window& window = s.window(0);
         s.accepted(s.app().closeWindow(window), window, nullptr);
     }},
    {"answer", 1, 1, -1, false,
     [](const Step& s) {
         // Answers wait in a queue, so an `answer` line comes before the input that brings up the
         // box. One that no box takes is reported by `expect no-message` or at the end of the
         // script.
         s.handles().messages->queue(s.choice<platform::Answer>(
             0, {{"yes", platform::Answer::Yes}, {"no", platform::Answer::No}, {"ok", platform::Answer::Ok}}));
     }},
    {"expect message", 2, 2, -1, false, expectMessage},
    {"expect no-message", 0, 0, -1, false, expectNoMessage},
    {"expect text", 2, 2, -1, false,
     [](const Step& s) {
         const Control& control = s.control(0);
         // A grid's Text is its current cell.
         auto* grid = dynamic_cast<const platform::Grid*>(&control);
         Step::checkText(grid ? grid->text() : control.text(), s.text(1));
     }},
    {"expect caption", 2, 2, -1, false,
     [](const Step& s) {
         auto [window, control] = s.target(0);
         Step::checkText(control ? control->caption() : window->caption(), s.text(1));
     }},
    {"expect enabled", 2, 2, -1, false, expectState<&platform::Window::enabled, &Control::effectivelyEnabled>},
    {"expect visible", 2, 2, -1, false, expectState<&platform::Window::visible, &Control::effectivelyVisible>},
    {"expect open", 2, 2, -1, false, [](const Step& s) { Step::checkTruth(s.window(0).visible(), s.boolean(1)); }},
    {"expect items", 1, any, -1, false, expectItems},
    {"expect cell", 4, 4, -1, false,
     [](const Step& s) {
         Step::checkText(s.control<platform::Grid>(0, "a grid").cell(s.integer(1), s.integer(2)), s.text(3));
     }},
    {"expect ended", 1, 1, -1, false, [](const Step& s) { Step::checkTruth(s.app().ended(), s.boolean(0)); }},
    {"expect beeps", 1, 1, -1, false,
     [](const Step& s) {
         const int beeps = s.handles().beeper->count();
         Step::check(beeps == s.integer(0), "found " + std::to_string(beeps));
     }},
    {"expect value", 2, 2, -1, false, expectValue},
    {"expect focus", 1, 1, -1, false, expectFocus},
    {"expect row", 2, 3, -1, false, expectRow},
    {"expect selected", 2, 2, -1, false, expectSelected},
    {"expect tab", 2, 2, -1, false,
     [](const Step& s) {
         const int tab = s.control<platform::TabControl>(0, "a tab control").tab();
         Step::check(tab == s.integer(1), "found " + std::to_string(tab));
     }},
    {"expect date", 2, 2, -1, false,
     [](const Step& s) {
         const platform::Day day = s.control<platform::Calendar>(0, "a calendar").value();
         Step::check(day == s.date(1), "found " + dateText(day));
     }},
    {"expect popup", 1, 1, -1, false, expectPopup},
    {"expect border", 2, 2, -1, false, [](const Step& s) { Step::checkTruth(s.control(0).border(), s.boolean(1)); }},
    {"expect active", 1, 1, -1, false,
     [](const Step& s) {
         const platform::Window* front = s.app().activeWindow();
         Step::check(front == &s.window(0), "found " + (front ? front->name() : std::string("no window")));
     }},
    {"expect file", 2, 2, -1, false, expectFile},
    {"expect bytes", 2, 2, -1, false, expectBytes},
    {"dump", 1, 1, -1, false, dumpControl},
    {"fifo", 1, 1, -1, false, makeFifo},
};

const Command* findCommand(std::string_view verb) {
    for (const Command& command : commands)
        if (command.verb == verb) return &command;
    return nullptr;
}

// The first word of `text` and what follows it.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    // The second view keeps the blanks in front of it, which tokenize or the next call skips. A
    // blank text gives two empty views.
    text = trimmed(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) ++end;
    return {text.substr(0, end), text.substr(end)};
}

}  // namespace

// ---- the scenario ----

Scenario::Scenario(std::string scriptName, const std::filesystem::path& dataDir, std::ostream& out)
    : scriptName_(std::move(scriptName)), out_(out) {
    // The program is built but not started, so a script can first set the date or claim a running
    // copy and then write `start`. The output stream is held by reference and must outlive the
    // scenario.
    makeProgram(dataDir, defaultScenarioTime());
}

void Scenario::restart() {
    // The time and the data folder are copied out first, because both come from objects the next
    // lines discard. Carrying the time over means the new program goes on from the script's
    // current date instead of jumping back to the default.
    const platform::LocalTime now = handles_.clock->now();
    const std::filesystem::path dataDir = app_->dataRoot();
    app_.reset();
    handles_ = {};
    // Both counts index into the old program's lists and must go with them: a leftover 3 would
    // make the new program's first three boxes pass as already checked. The failures and the noted
    // FIFOs belong to the script and its folder, so they are kept.
    checkedMessages_ = 0;
    reportedMisfits_ = 0;
    makeProgram(dataDir, now);
}

void Scenario::makeProgram(const std::filesystem::path& dataDir, platform::LocalTime now) {
    app_ = std::make_unique<platform::Application>(platform::makeHeadlessServices(handles_, now), dataDir);
    app::setUpProgram(*app_);
    // Scripts see the same drives on every machine: "/" and the folder that holds the data
    // folder, so that the data folder's parent is on the directory list's open path.
    std::error_code error;
    std::filesystem::path data = std::filesystem::absolute(dataDir, error).lexically_normal();
    // A path ending in a slash has no file name, and its parent_path only drops the slash. For
    // "/tmp/run/" this line gives "/tmp/run", so that the next one arrives at "/tmp"; without it
    // the holder would be the data folder itself.
    if (!data.has_filename()) data = data.parent_path();  // "DIR/"
    const std::string holder = data.parent_path().string();
    // The lister is called after this function has returned, so it holds its own copy of the path.
    app_->setDriveLister([holder] { return std::vector<std::string>{"/", holder}; });
}

// Defined here, where platform::Application is a complete type, as deleting the object behind app_
// requires.
Scenario::~Scenario() = default;

void Scenario::checkAnswersFit() {
    // The list of misfits is compared with the number already reported. If one step adds several,
    // the first is named and all of them count as reported, so the next step is not blamed for
    // them. The failure is thrown, so calls must stand inside a try block.
    const auto& misfits = handles_.messages->misfits();
    if (misfits.size() == reportedMisfits_) return;
    const std::string first = misfits[reportedMisfits_];
    reportedMisfits_ = misfits.size();
    throw StepFailure(first + " (a queued answer must fit the box it answers)");
}

void Scenario::fail(int number, std::string_view line, std::string_view found) {
    ++failures_;
    out_ << scriptName_ << ":" << number << ": " << line << " / " << found << "\n";
}

bool Scenario::run(std::istream& script) {
    // The result compares failures before and after, so it speaks only for the lines of this call.
    const std::size_t before = failures_;
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        // Left in place, the mark would stick to the first word and make it an unknown command, or
        // hide the '#' of an opening comment.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);  // a UTF-8 byte-order mark
        runLine(number, line);
    }
    // An answer no box took means a box the script expected never came.
    if (const std::size_t unused = handles_.messages->queuedAnswers(); unused > 0) {
        handles_.messages->dropQueuedAnswers();
        // These closing checks carry the number of the last line read, or 0 for an empty script.
        // They are independent, so a script that leaves both an answer and a box behind gets two
        // failure lines.
        fail(number, "(end of script)", std::to_string(unused) + " queued answer(s) left unused");
    }
    // A box nobody looked at may be the fault the script was written to catch.
    if (const std::string unchecked = uncheckedMessages(handles_.messages->shown(), checkedMessages_);
        !unchecked.empty())
        fail(number, "(end of script)", unchecked + " left unchecked");
    out_.flush();
    return failures_ == before;
}

bool Scenario::runLine(int number, std::string_view text) {
    text = trimmed(text);
    // A '#' starts a comment only as the first character after blanks; further along it is
    // ordinary argument text.
    if (text.empty() || text.front() == '#') return true;
    try {
        auto [verb, rest] = firstWord(text);
        std::string fullVerb(verb);
        if (verb == "expect") {
            // For `expect` the next word joins the verb, so `expect text WIN.CTRL abc` looks up
            // "expect text" and leaves two arguments.
            auto [what, after] = firstWord(rest);
            fullVerb += " " + std::string(what);
            rest = after;
        }
        const Command* command = findCommand(fullVerb);
        // The verb is trimmed for the message because a bare `expect` has become "expect " with an
        // empty second word.
        if (command == nullptr) throw StepFailure("unknown command " + std::string(trimmed(fullVerb)));
        // Tokenizing waits until the command is known, since its restFrom decides where splitting
        // stops.
        std::vector<Token> args = tokenize(rest, command->restFrom);
        if (args.size() < command->minArgs || args.size() > command->maxArgs) {
            const std::string wanted = command->minArgs == command->maxArgs ? std::to_string(command->minArgs)
                                       : command->maxArgs == any ? std::to_string(command->minArgs) + " or more"
                                                                 : std::to_string(command->minArgs) + " to " +
                                                                       std::to_string(command->maxArgs);
            throw StepFailure(wanted + " arguments wanted, " + std::to_string(args.size()) + " given");
        }
        // Comes after the argument check, so a misspelt line is reported for its own fault even
        // when the program has ended.
        if (command->input && app_->ended()) throw StepFailure("ignored (program ended)");
        // No step may wait on a FIFO the script made: an open of one that waits past the bound
        // ends the runner, naming the step and the FIFO.
        std::optional<testsupport::WaitBound> bound;
        // The bound is created only when a FIFO has been noted. It lasts to the end of the try
        // block, so it covers the command as well as the check after it, and it is gone before a
        // handler below runs.
        if (!fifos_.empty())
            bound.emplace(fifos_, scriptName_ + ":" + std::to_string(number) + ": " + std::string(text) + " / ");
        command->run(Step(*this, number, std::move(args)));
        // A step fails here even though its command succeeded, when a box it brought up did not
        // fit the queued answer.
        checkAnswersFit();
        return true;
    } catch (const StepFailure& failure) {
        fail(number, text, failure.what());
    } catch (const platform::ProgramEnded&) {
        // The program ended inside a step the dispatcher does not guard; the step itself ran.
        try {
            // An exception thrown inside a handler is not caught by the handlers beside it, so
            // this check needs a try of its own; otherwise a misfit found here would leave runLine
            // and end the script.
            checkAnswersFit();
        } catch (const StepFailure& failure) {
            fail(number, text, failure.what());
            return false;
        }
        return true;
    } catch (const std::exception& failure) {
        // Any other exception costs only this line: it is reported under its number and the script
        // continues with the next one.
        fail(number, text, std::string("exception: ") + failure.what());
    }
    return false;
}

}  // namespace scenario
