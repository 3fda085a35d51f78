#pragma once
// Controls of the window toolkit. A control is plain data with callbacks; the desktop view
// draws it and sends user input back through the Application's dispatcher.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Window;

enum class ControlKind {
    Label,
    TextBox,
    CommandButton,
    CheckBox,
    OptionButton,
    ComboBox,
    ListBox,
    Frame,
    PictureBox,
    Line,
    Grid,
    Calendar,
    TabControl,
    DriveList,
    DirectoryList,
    FileList,
    MenuEntry,
};

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool isDefault = true;  // the system's own colour
    static constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Colour{r, g, b, false}; }
    bool operator==(const Colour&) const = default;
};

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

enum class Alignment { Left, Right, Centre };

// Characters of UTF-8 text, as lengths and caret places count them: a Chinese character is one.
int characterCount(std::string_view text);
// The byte offset of the character at place `characters` (the end when beyond it).
std::size_t characterOffset(std::string_view text, int characters);
// Bytes the text takes in a record field: a character of the ASCII range one, any other
// (Chinese, full-width punctuation) two, as code page 936 stores them.
int storedWidth(std::string_view text);
// The byte offset of the end of the longest start of `text` that takes at most `width` bytes
// in a record field; a character never counts half.
std::size_t offsetWithinWidth(std::string_view text, int width);

// Runs a copy of a callback: the handler may unload its own window, which replaces the control
// that holds the original.
template <class Callback, class... Args>
void fireEvent(const Callback& callback, Args&&... args) {
    if (!callback) return;
    Callback copy = callback;
    copy(std::forward<Args>(args)...);
}

class Control {
public:
    Control(Window& window, ControlKind kind, std::string baseName, int index);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Window& window() const { return window_; }
    ControlKind kind() const { return kind_; }
    const std::string& baseName() const { return baseName_; }
    int index() const { return index_; }  // -1 when the control is not a member of an array
    std::string name() const;             // "Text1" or "Text1(5)"

    // Caption of labels, buttons, check boxes, option buttons, frames and menu entries; text of
    // text boxes and combo boxes. Setting the text of a text box or combo fires Change.
    const std::string& text() const { return text_; }
    virtual void setText(std::string text);
    const std::string& caption() const { return text_; }
    void setCaption(std::string caption) { setText(std::move(caption)); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // Visible itself, inside a visible container, and on the shown page of a tab control.
    bool effectivelyVisible() const;
    // Enabled itself and inside an enabled container.
    bool effectivelyEnabled() const;

    // Geometry in twips (15 twips a pixel).
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void move(int left, int top, int width, int height);
    void move(int left, int top) { move(left, top, width_, height_); }

    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string tip);
    Colour foreColour() const { return foreColour_; }
    void setForeColour(Colour colour);
    Colour backColour() const { return backColour_; }
    void setBackColour(Colour colour);
    // The font: a family ("宋体"; empty = the standard family) and a size in tenths of a point
    // (105 = 10.5 pt; 0 = the standard size).
    int fontSize() const { return (fontTenths_ + 5) / 10; }  // whole points
    int fontTenths() const { return fontTenths_; }
    const std::string& fontName() const { return fontName_; }
    bool bold() const { return bold_; }
    void setFont(int points, bool bold = false);
    void setFont(std::string family, int tenths, bool bold = false);
    void setFontName(std::string family);
    void setFontTenths(int tenths);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    // A thin single-line border: the hover mark of clickable labels, or a design border.
    bool border() const { return border_; }
    void setBorder(bool border);

    // The frame, picture box or tab control that holds this control (null: the window itself),
    // and for a tab control the page it stands on.
    Control* container() const { return container_; }
    int containerPage() const { return containerPage_; }
    void setContainer(Control* container, int page = -1);

    bool canTakeFocus() const;
    // Moves the window's focus here (lost focus of the old control fires first); ignored when
    // the control is disabled or hidden.
    void setFocus();
    // The place in the window's tab order, from 0: the order in which the controls were added
    // unless set. Setting it moves the control there and the others after it one on.
    int tabIndex() const;
    void setTabIndex(int index);

    // Events. KeyPress gets the character code and may change it (0 swallows the key); KeyDown
    // gets the key code (arrows 37 to 40) and may set it to 0 to keep the control's own use of it.
    std::function<void()> Click, DblClick, Change, GotFocus, LostFocus;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(MouseButton button, int x, int y)> MouseDown, MouseMove;

    // Lets the view know the control has changed.
    void changed();

protected:
    // Whether code may raise this control's events now: not while its window builds its design.
    bool eventsLive() const;

private:
    Window& window_;
    ControlKind kind_;
    std::string baseName_;
    int index_;
    std::string text_;
    bool enabled_ = true, visible_ = true;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string toolTip_;
    Colour foreColour_, backColour_;
    int fontTenths_ = 0;
    std::string fontName_;
    bool bold_ = false;
    Alignment alignment_ = Alignment::Left;
    bool border_ = false;
    Control* container_ = nullptr;
    int containerPage_ = -1;
};

class Label : public Control {
public:
    Label(Window& w, std::string name, int index = -1) : Control(w, ControlKind::Label, std::move(name), index) {}
};

class CommandButton : public Control {
public:
    CommandButton(Window& w, std::string name, int index = -1)
        : Control(w, ControlKind::CommandButton, std::move(name), index) {}
};

class Frame : public Control {
public:
    Frame(Window& w, std::string name, int index = -1) : Control(w, ControlKind::Frame, std::move(name), index) {}
};

class TextBox : public Control {
public:
    TextBox(Window& w, std::string name, int index = -1) : Control(w, ControlKind::TextBox, std::move(name), index) {}
    // Code setting the text puts the caret at the start; fires Change when the text differs.
    void setText(std::string text) override;
    // What a user may type, in bytes as its record field stores them (a Chinese character counts
    // two), so what is shown is what is stored; 0 = no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }
    char passwordChar() const { return passwordChar_; }  // 0 = shown as typed
    void setPasswordChar(char c);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine);
    bool locked() const { return locked_; }  // read-only for the user
    void setLocked(bool locked);
    // What a user's typing leaves: the text cut to maxLength bytes.
    std::string limitTyped(std::string_view typed) const;

    // The caret and the selection, in characters from the start: SelStart, SelLength. Setting
    // SelStart clears the selection; both are kept inside the text. What the user types
    // replaces the selection at the caret.
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelStart(int start);
    void setSelLength(int length);
    // The caret after the last character that is not a blank, where code that fills a box
    // leaves it for the user.
    void setCaretAfterText();
    // The user's typing: the text and the caret after it; Change fires when the text differs.
    void typeText(std::string text, int caret);
    // Types one key at the caret as a user would: a printable character (not beyond
    // maxLength), 8 removes the selection or the character before the caret, 13 starts a new
    // line in a multi-line box. False when the key types nothing.
    bool typeKey(int code);

private:
    int maxLength_ = 0;
    int selStart_ = 0, selLength_ = 0;
    char passwordChar_ = 0;
    bool multiLine_ = false;
    bool locked_ = false;
};

class CheckBox : public Control {
public:
    CheckBox(Window& w, std::string name, int index = -1) : Control(w, ControlKind::CheckBox, std::move(name), index) {}
    int value() const { return value_; }  // 0 unchecked, 1 checked, 2 grey
    // A change of value, by code or by the user, fires Click.
    void setValue(int value);

private:
    int value_ = 0;
};

class OptionButton : public Control {
public:
    OptionButton(Window& w, std::string name, int index = -1)
        : Control(w, ControlKind::OptionButton, std::move(name), index) {}
    bool value() const { return value_; }
    // Choosing one option clears the other options of the same container; an option that
    // becomes chosen, by code or by the user, fires Click.
    void setValue(bool value);

private:
    bool value_ = false;
};

// List box or combo box.
class ListControl : public Control {
public:
    enum class ComboStyle { DropDownCombo, DropDownList };
    ListControl(Window& w, ControlKind kind, std::string name, int index = -1)
        : Control(w, kind, std::move(name), index) {}

    const std::vector<std::string>& items() const { return items_; }
    int listCount() const { return static_cast<int>(items_.size()); }
    const std::string& item(int index) const;  // empty beyond the list
    void addItem(std::string item);
    void removeItem(int index);
    void clear();
    int listIndex() const { return listIndex_; }  // -1: nothing chosen
    // Choosing an item in code does not fire Click; a combo's text becomes the item.
    void setListIndex(int index);
    void clearChoice() { setListIndex(-1); }
    int topIndex() const { return topIndex_; }
    void setTopIndex(int index);
    ComboStyle comboStyle() const { return comboStyle_; }
    void setComboStyle(ComboStyle style) { comboStyle_ = style; }

private:
    std::vector<std::string> items_;
    int listIndex_ = -1;
    int topIndex_ = 0;
    ComboStyle comboStyle_ = ComboStyle::DropDownCombo;
};

class ListBox : public ListControl {
public:
    ListBox(Window& w, std::string name, int index = -1)
        : ListControl(w, ControlKind::ListBox, std::move(name), index) {}
};

class ComboBox : public ListControl {
public:
    ComboBox(Window& w, std::string name, int index = -1)
        : ListControl(w, ControlKind::ComboBox, std::move(name), index) {}
    // Fires Change when the text differs; a text other than the chosen item's leaves no item
    // chosen.
    void setText(std::string text) override;
    // What a user may type into the box, in bytes as its record field stores them, as a text
    // box's; 0 = no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }

private:
    int maxLength_ = 0;
};

// Picture box (also a container) or image: `picture` names a picture the view knows
// ("login" is the login picture, "icon" the program's icon); empty shows the back colour.
class PictureBox : public Control {
public:
    PictureBox(Window& w, std::string name, int index = -1)
        : Control(w, ControlKind::PictureBox, std::move(name), index) {}
    const std::string& picture() const { return picture_; }
    void setPicture(std::string picture);

private:
    std::string picture_;
};

// A line from (x1, y1) to (x2, y2) in twips.
class Line : public Control {
public:
    Line(Window& w, std::string name, int index = -1) : Control(w, ControlKind::Line, std::move(name), index) {}
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    void setEnds(int fromX, int fromY, int toX, int toY);
};

using Day = std::chrono::local_days;

class Calendar : public Control {
public:
    Calendar(Window& w, std::string name, int index = -1) : Control(w, ControlKind::Calendar, std::move(name), index) {}
    Day value() const { return value_; }
    void setValue(Day day);
    // A date picked by the user.
    std::function<void(Day picked)> DateClick;

private:
    Day value_{};
};

class TabControl : public Control {
public:
    TabControl(Window& w, std::string name, int index = -1)
        : Control(w, ControlKind::TabControl, std::move(name), index) {}
    int tabCount() const { return static_cast<int>(captions_.size()); }
    void setTabCaptions(std::vector<std::string> captions);
    const std::vector<std::string>& tabCaptions() const { return captions_; }
    int tab() const { return tab_; }
    // In code: shows the page without firing Click; a focus on the page left moves on.
    void setTab(int tab);
    // Fired after the user chose another tab, with the tab shown before.
    std::function<void(int previousTab)> TabClick;

private:
    std::vector<std::string> captions_;
    int tab_ = 0;
};

// Drive, directory and file lists of the file pickers. They start in the current directory
// (the data root), and their path is the folder as the program names it: relative to the current
// directory, components joined by a backslash, "." for the current directory itself, so that
// the path, a backslash and a file name make a short data path. An absolute path stays absolute.
//
// The drive list offers the drives (drives.h); reading it chooses the drive that holds the data
// root. The directory list shows the folder as the plant's PCs show it: first the open path -
// the drive that holds the folder, then each folder down to the folder shown, which is the
// current entry and is chosen when the list is read - and below it the sub-folders.
class FileSystemList : public Control {
public:
    FileSystemList(Window& w, ControlKind kind, std::string name, int index = -1);
    // Drive list: unused ("."). Directory and file lists: the folder shown.
    const std::filesystem::path& path() const { return path_; }
    // Changes the folder (slashes or backslashes between components; "." and ".." folded in), re-reads
    // the list and fires Change when it differs.
    void setPath(const std::filesystem::path& path);
    // The folder on disk, resolved as the file layer resolves data paths.
    std::filesystem::path diskPath() const;
    // File list: the pattern, e.g. "*.ddj" (letter case ignored); re-reads the list.
    const std::string& pattern() const { return pattern_; }
    void setPattern(std::string pattern);
    // Names listed: the open path and the sub-folders (directory list: the drive as an absolute
    // folder, then folder names), matching files (file list), drives (drive list).
    const std::vector<std::string>& items() const { return items_; }
    // -1 when not listed; a directory list answers ".." with its parent folder's entry.
    int indexOf(std::string_view name) const;
    int listIndex() const { return listIndex_; }
    void setListIndex(int index);
    const std::string& fileName() const;  // the chosen item, empty when none
    // Directory list: the entry of the folder shown, the last of the open path; -1 in other lists.
    int currentIndex() const { return currentIndex_; }
    // Directory list: the folder an entry opens, named as path() names folders.
    std::filesystem::path entryPath(int index) const;
    void refresh();

private:
    void readDrives();
    void readDirectories(const std::filesystem::path& folder);

    std::filesystem::path path_ = ".";
    std::string pattern_ = "*.*";
    std::vector<std::string> items_;
    int listIndex_ = -1;
    int currentIndex_ = -1;
};

// Joins a program path and a name or relative path: "MOLVA" + "..": ".", "." + "MOLVA": "MOLVA".
std::string joinListPath(std::string_view folder, std::string_view name);

class DriveList : public FileSystemList {
public:
    DriveList(Window& w, std::string name, int index = -1)
        : FileSystemList(w, ControlKind::DriveList, std::move(name), index) {}
};

class DirectoryList : public FileSystemList {
public:
    DirectoryList(Window& w, std::string name, int index = -1)
        : FileSystemList(w, ControlKind::DirectoryList, std::move(name), index) {}
};

class FileList : public FileSystemList {
public:
    FileList(Window& w, std::string name, int index = -1)
        : FileSystemList(w, ControlKind::FileList, std::move(name), index) {}
};

class MenuEntry : public Control {
public:
    MenuEntry(Window& w, std::string name, int index = -1)
        : Control(w, ControlKind::MenuEntry, std::move(name), index) {}
    bool isSeparator() const { return text() == "-"; }
    MenuEntry* parent() const { return parent_; }
    const std::vector<MenuEntry*>& children() const { return children_; }
    void addChild(MenuEntry& child);
    const std::string& shortcut() const { return shortcut_; }  // e.g. "F1"
    void setShortcut(std::string key) {
        shortcut_ = std::move(key);
        changed();
    }
    bool checked() const { return checked_; }
    void setChecked(bool checked);

private:
    MenuEntry* parent_ = nullptr;
    std::vector<MenuEntry*> children_;
    std::string shortcut_;
    bool checked_ = false;
};

}  // namespace platform
