#pragma once
// What every window shares: message kinds, the grid set-up, the background colour, the fixed
// window positions and list items that carry a record number.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "platform/grid.h"
#include "platform/services.h"

namespace platform {

class Application;
class Window;

inline constexpr const char* noticeTitle = "Corvane";
inline constexpr const char* messageTitle = "提示信息";
const char* messageTitleFor(MessageKind kind);

// Shows a box of the kind and tells whether Yes was chosen.
bool showMessage(Application& app, MessageKind kind, const std::string& text);

// The Warning text for a record file whose numbered records are damaged: nothing is written
// over them.
std::string damagedFileText(std::string_view definedPath);
// A new record goes only into a free slot (past the end of its file or wholly blank); one that
// is not free holds a record whose number was damaged and is never written over: its Warning names
// the file. True when the write is refused so.
bool refusedAsDamagedSlot(Application& app, bool slotFree, std::string_view definedPath);

// Refusals of the shop-floor windows (workshops, assembly, warehouses): the picked record no
// longer is what the listing showed, and a daily report that holds its most lines.
inline constexpr const char* partChangedText = " 零件数据已被改动，请重新选择后再写入 ！";
std::string reportFullText(int maxLines);

// Runs `step`; a failure it lets escape is shown as the dispatcher shows it (a Warning naming the
// file) and false is returned. For windows that show what they can read and stay usable.
bool warnOnFailure(Application& app, const std::function<void()>& step);

// The steps of a window's opening: a failing step is passed over and the next runs; only the
// first failure is shown, once, by report(), as the dispatcher words it.
class OpeningSteps {
public:
    explicit OpeningSteps(Application& app) : app_(app) {}
    // Runs one step; false when it failed.
    bool run(const std::function<void()>& step);
    // Shows the first failure, if any.
    void report();

private:
    Application& app_;
    std::exception_ptr first_;
};

inline constexpr int maxGridRows = 5000;
inline constexpr int gridHeaderHeight = 400;

struct GridColumn {
    int width;           // twips
    std::string header;  // with the leading blanks that centre it by eye
};

// Prepares a grid for a fresh listing: cleared, the columns, maxGridRows rows, a header row of
// 400 twips, the widths and the header texts.
void setUpGrid(Grid& grid, const std::vector<GridColumn>& columns);
// Puts a freshly laid-out grid's current cell on its first data cell.
void showFirstCell(Grid& grid);

inline constexpr Colour windowBackColour = Colour::rgb(57, 164, 251);
// The plain light blue of the login picture, 800 x 600 pixels.
inline constexpr Colour loginPictureColour = Colour::rgb(200, 225, 250);
inline constexpr int loginPictureWidth = 800;
inline constexpr int loginPictureHeight = 600;

// The fixed place (left, top in twips) of a child window inside the main window.
std::optional<std::pair<int, int>> fixedWindowPosition(std::string_view windowName);
// Moves a window to its fixed place, when it has one.
void placeAtFixedPosition(Window& window);

// Puts the caret of a text box after its text, blanks around it not counted.
void putCaretAfterText(TextBox& box);

// " 12    text": the number as the plant's lists write it (a blank before a number that is not
// negative), four blanks, the text.
std::string numberedItem(long number, std::string_view text);
// "12    text": the list editor's form, without the blank.
std::string numberedItemBare(long number, std::string_view text);
// The record number at the start of an item: leading blanks skipped, then the run of digits;
// 0 when there is none.
long itemNumber(std::string_view item);

}  // namespace platform
