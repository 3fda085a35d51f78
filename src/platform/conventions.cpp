/*
 * Gives windows one shared way to lay out a grid, show messages, survive failures, take a fixed
 * place and read or write numbered list items. Failures take two routes: warnOnFailure shows one
 * as soon as it is caught, while OpeningSteps stores the first and hands it to warnOnFailure when
 * report is called. In the same way setUpGrid lays out a grid and leaves its current cell in the
 * header row, so showFirstCell belongs after it. The list-item functions are a pair of writers and
 * one reader, which must agree on where the number stands.
 */
#include "platform/conventions.h"

#include <array>

#include "platform/application.h"
#include "platform/window.h"

namespace platform {

const char* messageTitleFor(MessageKind kind) { return kind == MessageKind::Notice ? noticeTitle : messageTitle; }

bool showMessage(Application& app, MessageKind kind, const std::string& text) { return app.showMessage(kind, text); }

void setUpGrid(Grid& grid, const std::vector<GridColumn>& columns) {
    // Only the texts go here; widths and heights from an earlier listing outlast clear and are
    // overwritten below.
    grid.clear();
    // Both counts come before the heights, widths and headers, because Grid ignores a row or
    // column at or beyond its current counts.
    grid.setCols(static_cast<int>(columns.size()));
    grid.setRows(maxGridRows);
    grid.setRowHeight(0, gridHeaderHeight);
    for (std::size_t c = 0; c < columns.size(); ++c) grid.setColWidth(static_cast<int>(c), columns[c].width);
    for (std::size_t c = 0; c < columns.size(); ++c) grid.setCell(0, static_cast<int>(c), columns[c].header);
}

void showFirstCell(Grid& grid) {
    // The header texts are written cell by cell, which leaves the current cell on the last
    // column; the listings fill by row and column without moving it, so a grid opens at its left.
    grid.setRow(1);
    // In a grid of one column setCol ignores 1, so the current column stays 0.
    grid.setCol(1);
}

std::string damagedFileText(std::string_view definedPath) {
    return " 文件已损坏，没有写入：" + std::string(definedPath) + " ！";
}

bool refusedAsDamagedSlot(Application& app, bool slotFree, std::string_view definedPath) {
    if (!slotFree) showMessage(app, MessageKind::Warning, damagedFileText(definedPath));
    return !slotFree;
}

// Only exceptions derived from std::exception are turned into false; anything else thrown by the
// step passes through to the caller.
bool warnOnFailure(Application& app, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& failure) {
        app.showFailure(failure);
        return false;
    }
}

namespace {

struct FixedPlace {
    std::string_view window;
    int left, top;
};

// Searched from the top by exact, case-sensitive name. An entry with 0, 0 is not the same as no
// entry: the listed window is moved to the top left corner, an unlisted one stays where it is.
constexpr std::array fixedPlaces{
    FixedPlace{"DP1", 0, 0},          FixedPlace{"DP2", 0, 0},          FixedPlace{"DP3", 0, 0},
    FixedPlace{"jljh", 0, 0},         FixedPlace{"zdgz", 0, 0},         FixedPlace{"sjsr", 0, 0},
    FixedPlace{"cprk", 0, 0},         FixedPlace{"gy", 0, 0},           FixedPlace{"kcjb", 0, 0},
    FixedPlace{"kcpb", 0, 0},         FixedPlace{"CJ1a", 0, 0},         FixedPlace{"CJ2a", 0, 0},
    FixedPlace{"CJ3a", 0, 0},         FixedPlace{"CJ4a", 0, 0},         FixedPlace{"CJ5a", 0, 0},
    FixedPlace{"CJ6a", 0, 0},         FixedPlace{"CJ7a", 0, 0},         FixedPlace{"CJ8a", 0, 0},
    FixedPlace{"CJ9a", 0, 0},         FixedPlace{"CJ10a", 0, 0},        FixedPlace{"CJ11a", 0, 0},
    FixedPlace{"zj1a", 0, 0},         FixedPlace{"zj2a", 0, 0},         FixedPlace{"zj3a", 0, 0},
    FixedPlace{"zj4a", 0, 0},         FixedPlace{"dkjh", 0, 100},       FixedPlace{"dkwj", 0, 100},
    FixedPlace{"dkBB", 0, 100},       FixedPlace{"dkBB1", 0, 100},      FixedPlace{"dkBB2", 0, 100},
    FixedPlace{"dkBB3", 0, 100},      FixedPlace{"kwj", 0, 400},        FixedPlace{"sjsra", 0, 500},
    FixedPlace{"xglj", 0, 500},       FixedPlace{"AMM", 100, 200},      FixedPlace{"LJM", 500, 200},
    FixedPlace{"cpbb", 500, 200},     FixedPlace{"bt", 800, 1200},      FixedPlace{"qx", 1000, 500},
    FixedPlace{"dk", 1800, 1500},     FixedPlace{"BCPMM1", 2000, 1500}, FixedPlace{"cjrgm", 2000, 1500},
    FixedPlace{"BCPRM1", 2000, 1800}, FixedPlace{"cjrm", 2000, 1800},   FixedPlace{"DZKS", 2500, 1800},
};

}  // namespace

std::optional<std::pair<int, int>> fixedWindowPosition(std::string_view windowName) {
    for (const auto& place : fixedPlaces)
        if (place.window == windowName) return std::make_pair(place.left, place.top);
    return std::nullopt;
}

void placeAtFixedPosition(Window& window) {
    if (auto place = fixedWindowPosition(window.name())) window.move(place->first, place->second);
}

// For 12 the item starts " 12", for -5 it starts "-5", so numbers of equal digit count line up
// whatever their sign.
std::string numberedItem(long number, std::string_view text) {
    // The plant's lists write a number with room for its sign: a blank before one that is
    // not negative.
    std::string item = number >= 0 ? " " : "";
    item += std::to_string(number);
    item += "    ";
    item += text;
    return item;
}

std::string numberedItemBare(long number, std::string_view text) {
    std::string item = std::to_string(number);
    item += "    ";
    item += text;
    return item;
}

// A minus sign is neither blank nor digit, so an item written for -5 reads back as 0, the same
// result as an item without a number.
long itemNumber(std::string_view item) {
    std::size_t at = 0;
    while (at < item.size() && item[at] == ' ') ++at;
    long number = 0;
    while (at < item.size() && item[at] >= '0' && item[at] <= '9') {
        number = number * 10 + (item[at] - '0');
        // Ends a long run of digits before number can grow without limit. The check follows the
        // addition, so the result may exceed the bound: "12345678901" gives 1234567890.
        if (number > 1'000'000'000L) break;  // no table is anywhere near this long
        ++at;
    }
    return number;
}

std::string reportFullText(int maxLines) { return " 日报表已记满 " + std::to_string(maxLines) + " 行，没有写入 ！"; }

bool OpeningSteps::run(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        // Later failures are dropped here, though their steps still return false. The exception is
        // kept as a pointer so that its original type survives until report.
        if (!first_) first_ = std::current_exception();
        return false;
    }
}

void OpeningSteps::report() {
    if (!first_) return;
    // Emptied before anything is shown, so a second report stays silent and later steps can record
    // a new first failure.
    const std::exception_ptr failure = std::exchange(first_, nullptr);
    // Rethrowing inside warnOnFailure lets its handler receive the stored exception as if the step
    // had just failed.
    warnOnFailure(app_, [failure] { std::rethrow_exception(failure); });
}

void putCaretAfterText(TextBox& box) {
    // The text trimmed of the blanks around it, counted in characters.
    const std::string& text = box.text();
    // Gives npos for a text that is empty or all blanks; the count then stays 0 and the caret goes
    // to the start.
    const std::size_t first = text.find_first_not_of(' ');
    // Counts each UTF-8 byte that is not a continuation byte (10xxxxxx), so a character of several
    // bytes counts once: "日报" is six bytes but gives 2.
    int characters = 0;
    if (first != std::string::npos)
        for (std::size_t i = first, last = text.find_last_not_of(' '); i <= last; ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
    box.setSelStart(characters);
}

}  // namespace platform
