/*
 * Holds the state of a window's controls and tells the view when that state changes. A setter
 * stores its value first and then calls changed(), which reaches the view only while one is
 * attached and the window is visible. Setters that raise events do so last, so a handler sees
 * finished state, and setters called from code stay silent while the window is being designed.
 * Text places are counted in characters but stored as UTF-8 bytes, so editing goes through the
 * small conversion functions before the text box. The file system lists keep a path and rebuild
 * their items from disk in refresh().
 */
#include "platform/control.h"

#include <algorithm>
#include <system_error>

#include "platform/application.h"
#include "platform/drives.h"
#include "platform/window.h"

namespace platform {

Control::Control(Window& window, ControlKind kind, std::string baseName, int index)
    : window_(window), kind_(kind), baseName_(std::move(baseName)), index_(index) {}

Control::~Control() = default;

std::string Control::name() const {
    if (index_ < 0) return baseName_;
    return baseName_ + "(" + std::to_string(index_) + ")";
}

// Without a view, or while the window is hidden, the notice is dropped and not kept for later; the
// setters have stored their values by then.
void Control::changed() {
    if (ViewListener* view = window_.app().view(); view && window_.visible()) view->controlChanged(*this);
}

// Raises no event itself. The text box and combo box overrides add Change, and their other methods
// call this version directly when Change must not fire or is fired separately.
void Control::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    changed();
}

bool Control::eventsLive() const { return !window_.designing(); }

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    changed();
    // Comes after the flag is stored, so the window finds the control already disabled when it
    // looks at the focus.
    if (!enabled) window_.focusMayHaveGone();
}

void Control::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    changed();
    if (!visible) window_.focusMayHaveGone();
}

// Walks up the containers by recursion, so one hidden container hides everything inside it. The
// chain has to end at a null container.
bool Control::effectivelyVisible() const {
    if (!visible_) return false;
    if (container_ == nullptr) return true;
    // The cast relies on the kind: only a TabControl may carry ControlKind::TabControl. A page of
    // -1 ties the control to no page, so it shows whichever tab is chosen.
    if (container_->kind() == ControlKind::TabControl && containerPage_ >= 0 &&
        static_cast<const TabControl*>(container_)->tab() != containerPage_)
        return false;
    return container_->effectivelyVisible();
}

bool Control::effectivelyEnabled() const {
    if (!enabled_) return false;
    return container_ == nullptr || container_->effectivelyEnabled();
}

void Control::move(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    changed();
}

void Control::setToolTip(std::string tip) {
    toolTip_ = std::move(tip);
    changed();
}

void Control::setForeColour(Colour colour) {
    foreColour_ = colour;
    changed();
}

void Control::setBackColour(Colour colour) {
    backColour_ = colour;
    changed();
}

// Takes whole points and stores tenths, so 9 becomes 90. The family stays as it was.
void Control::setFont(int points, bool bold) {
    fontTenths_ = points * 10;
    bold_ = bold;
    changed();
}

void Control::setFont(std::string family, int tenths, bool bold) {
    fontName_ = std::move(family);
    fontTenths_ = tenths;
    bold_ = bold;
    changed();
}

void Control::setFontName(std::string family) {
    fontName_ = std::move(family);
    changed();
}

void Control::setFontTenths(int tenths) {
    fontTenths_ = tenths;
    changed();
}

void Control::setAlignment(Alignment alignment) {
    alignment_ = alignment;
    changed();
}

void Control::setBorder(bool border) {
    if (border_ == border) return;
    border_ = border;
    changed();
}

// The container is a plain pointer that is not owned here, so it has to stay alive as long as this
// control refers to it.
void Control::setContainer(Control* container, int page) {
    container_ = container;
    containerPage_ = page;
    changed();
}

// Goes by kind alone. Whether the control is enabled or visible at the moment is not considered.
bool Control::canTakeFocus() const {
    switch (kind_) {
        case ControlKind::TextBox:
        case ControlKind::CommandButton:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::ComboBox:
        case ControlKind::ListBox:
        case ControlKind::Grid:
        case ControlKind::Calendar:
        case ControlKind::TabControl:
        case ControlKind::DriveList:
        case ControlKind::DirectoryList:
        case ControlKind::FileList: return true;
        default: return false;
    }
}

void Control::setFocus() { window_.setFocus(*this); }

int Control::tabIndex() const { return window_.tabIndexOf(*this); }

void Control::setTabIndex(int index) { window_.setTabIndex(*this, index); }

// ---- text box ----

namespace {

// Length in bytes of a UTF-8 character, read from its first byte: 0x41 gives 1, 0xE4 gives 3. A
// stray continuation byte (0x80 to 0xBF) counts as 1, so the loops below move on even in malformed
// text.
std::size_t characterLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

}  // namespace

// A character cut off at the end of the text still counts as one, because the step is limited to
// the text's size.
int characterCount(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        at = std::min(text.size(), at + characterLength(static_cast<unsigned char>(text[at])));
    return count;
}

// Zero or a negative count gives offset 0. In "a中b", place 2 is byte 4: one byte for the letter
// and three for the Chinese character.
std::size_t characterOffset(std::string_view text, int characters) {
    std::size_t at = 0;
    for (int i = 0; i < characters && at < text.size(); ++i)
        at = std::min(text.size(), at + characterLength(static_cast<unsigned char>(text[at])));
    return at;
}

// "a中" takes 3: one for the letter and two for the Chinese character, although it is 4 bytes of
// UTF-8.
int storedWidth(std::string_view text) {
    int width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(static_cast<unsigned char>(text[at]));
        width += length == 1 ? 1 : 2;
        at = std::min(text.size(), at + length);
    }
    return width;
}

std::size_t offsetWithinWidth(std::string_view text, int width) {
    std::size_t at = 0;
    int used = 0;
    while (at < text.size()) {
        const std::size_t length = characterLength(static_cast<unsigned char>(text[at]));
        const int takes = length == 1 ? 1 : 2;
        // Stops before a character that would not fit whole. For "a中b" and width 2, the letter
        // uses 1, the next character would make 3, and the result is offset 1.
        if (used + takes > width) break;
        used += takes;
        at = std::min(text.size(), at + length);
    }
    return at;
}

void TextBox::setText(std::string text) {
    // Code filling a box leaves the caret at the start, as the plant's programs expect.
    selStart_ = 0;
    selLength_ = 0;
    // The text is the same but the caret may have moved, so the view is told and Change does not
    // fire.
    if (text == this->text()) {
        changed();
        return;
    }
    Control::setText(std::move(text));
    if (eventsLive()) fireEvent(Change);
}

void TextBox::setSelStart(int start) {
    selStart_ = std::clamp(start, 0, characterCount(text()));
    selLength_ = 0;
    changed();
}

// The limit depends on the selection's start, so set SelStart first; setting it afterwards would
// clear the length again. With 5 characters and a start of 3, at most 2 can be selected.
void TextBox::setSelLength(int length) {
    selLength_ = std::clamp(length, 0, characterCount(text()) - selStart_);
    changed();
}

void TextBox::setCaretAfterText() {
    const std::string_view shown = text();
    // Searching bytes works because no multi-byte UTF-8 character contains the byte of a blank.
    // "ab  " puts the caret at 2; an empty or all-blank text puts it at 0.
    const std::size_t end = shown.find_last_not_of(' ');
    setSelStart(end == std::string_view::npos ? 0 : characterCount(shown.substr(0, end + 1)));
}

void TextBox::typeText(std::string text, int caret) {
    // Compared before the text is moved away below.
    const bool differs = text != this->text();
    // TextBox::setText would put the caret back to the start and fire Change before the caret is
    // placed, so the base version is called.
    Control::setText(std::move(text));
    selStart_ = std::clamp(caret, 0, characterCount(this->text()));
    selLength_ = 0;
    changed();
    // Must stay last: the handler may unload the window, and with it this control.
    if (differs) fireEvent(Change);
}

bool TextBox::typeKey(int code) {
    std::string text = this->text();
    // The selection as a byte range. Both ends are equal when nothing is selected.
    const std::size_t from = characterOffset(text, selStart_);
    const std::size_t to = characterOffset(text, selStart_ + selLength_);
    std::string inserted;
    if (code == 8) {
        if (from == to) {
            if (from == 0) return false;
            // Removes the whole character before the caret: in "a中" with the caret at 2, bytes 1
            // to 4 go and the caret becomes 1. With a selection, code 8 falls through to the
            // replacement below with nothing to insert.
            typeText(text.erase(characterOffset(text, selStart_ - 1), from - characterOffset(text, selStart_ - 1)),
                     selStart_ - 1);
            return true;
        }
    } else if (code == 13) {
        if (!multiLine_) return false;
        // Counts as two characters, so the caret moves on by 2.
        inserted = "\r\n";
    } else if (code >= 32 && code < 127) {
        inserted = std::string(1, static_cast<char>(code));
    } else {
        return false;
    }
    const int insertedCharacters = characterCount(inserted);
    // Measures the text as it would be after the key, without the selection being replaced. With a
    // limit of 4, "ab中" is full, but typing "x" over the selected "中" gives 4 - 2 + 1 = 3 and is
    // accepted. Deleting is never held back by the limit.
    if (!inserted.empty() && maxLength_ > 0 &&
        storedWidth(text) - storedWidth(std::string_view(text).substr(from, to - from)) + storedWidth(inserted) >
            maxLength_)
        return false;
    text.replace(from, to - from, inserted);
    typeText(std::move(text), selStart_ + insertedCharacters);
    return true;
}

void TextBox::setPasswordChar(char c) {
    passwordChar_ = c;
    changed();
}

void TextBox::setMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    changed();
}

void TextBox::setLocked(bool locked) {
    locked_ = locked;
    changed();
}

// Cuts at a whole character: a limit of 3 leaves one "中" of "中中", as the second would make 4.
std::string TextBox::limitTyped(std::string_view typed) const {
    if (maxLength_ <= 0) return std::string(typed);
    return std::string(typed.substr(0, offsetWithinWidth(typed, maxLength_)));
}

// ---- check and option ----

void CheckBox::setValue(int value) {
    // Also ends the recursion when a Click handler sets the same value again.
    if (value_ == value) return;
    value_ = value;
    changed();
    if (eventsLive()) fireEvent(Click);
}

void OptionButton::setValue(bool value) {
    if (value) {
        // The others are cleared before this option is set and before its Click, so the handler
        // finds a single choice. Options with a null container form one group of their own, the
        // window itself.
        for (const auto& other : window().controls()) {
            if (other.get() != this && other->kind() == ControlKind::OptionButton &&
                other->container() == container()) {
                auto* option = static_cast<OptionButton*>(other.get());
                if (option->value_) {
                    // Written directly, so the option losing the choice fires no event.
                    option->value_ = false;
                    option->changed();
                }
            }
        }
    }
    if (value_ == value) return;
    value_ = value;
    changed();
    if (value && eventsLive()) fireEvent(Click);
}

// ---- lists ----

const std::string& ListControl::item(int index) const {
    // Static, so the reference returned for a bad index stays valid. A reference to a real item
    // lasts only until the list changes.
    static const std::string none;
    if (index < 0 || index >= listCount()) return none;
    return items_[static_cast<std::size_t>(index)];
}

void ListControl::addItem(std::string item) {
    items_.push_back(std::move(item));
    changed();
}

void ListControl::removeItem(int index) {
    if (index < 0 || index >= listCount()) return;
    items_.erase(items_.begin() + index);
    // Keeps the choice on the same item: with item 3 chosen, removing item 1 makes it 2. Removing
    // the chosen item leaves none chosen, and a combo's text stays.
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    changed();
}

void ListControl::clear() {
    items_.clear();
    listIndex_ = -1;
    topIndex_ = 0;
    // A drop-down list shows only its chosen item, so its text goes with the items; the other
    // combo style keeps its text. The base call avoids firing Change.
    if (kind() == ControlKind::ComboBox && comboStyle_ == ComboStyle::DropDownList) Control::setText("");
    changed();
}

void ListControl::setListIndex(int index) {
    // An index beyond the list means no choice, not an error. A combo then keeps its text, which
    // ComboBox::setText relies on when it clears the choice.
    if (index < -1 || index >= listCount()) index = -1;
    listIndex_ = index;
    if (kind() == ControlKind::ComboBox && index >= 0) Control::setText(item(index));
    changed();
}

void ListControl::setTopIndex(int index) {
    // The inner maximum keeps the upper bound at 0 for an empty list, where it would otherwise be
    // -1, below the lower bound.
    topIndex_ = std::clamp(index, 0, std::max(0, listCount() - 1));
    changed();
}

void ComboBox::setText(std::string text) {
    if (text == this->text()) return;
    // Drops the choice before the new text is stored, so a Change handler does not see an item
    // that no longer fits. Text that equals some other item does not choose that item.
    if (listIndex() >= 0 && text != item(listIndex())) clearChoice();
    Control::setText(std::move(text));
    if (eventsLive()) fireEvent(Change);
}

// ---- pictures, lines, calendar, tabs ----

void PictureBox::setPicture(std::string picture) {
    picture_ = std::move(picture);
    changed();
}

// The ends are public fields; code that writes them directly has to call changed() itself.
void Line::setEnds(int fromX, int fromY, int toX, int toY) {
    x1 = fromX;
    y1 = fromY;
    x2 = toX;
    y2 = toY;
    changed();
}

void Calendar::setValue(Day day) {
    value_ = day;
    changed();
}

void TabControl::setTabCaptions(std::vector<std::string> captions) {
    captions_ = std::move(captions);
    // The shown page is kept when it still exists. On page 3, a change to two captions goes back
    // to page 0.
    if (tab_ >= tabCount()) tab_ = 0;
    changed();
}

void TabControl::setTab(int tab) {
    if (tab < 0 || tab >= tabCount() || tab == tab_) return;
    tab_ = tab;
    changed();
    // Controls on the pages change visibility with the tab.
    for (const auto& control : window().controls())
        if (control->container() == this) control->changed();
    // Has to follow the change of tab_, as effectivelyVisible() compares each control's page with
    // it.
    window().focusMayHaveGone();
}

// ---- file system lists ----

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

// Resolves "." and ".." by text alone, without looking at the disk: "A\B" and "..\C" give "A\C".
std::string joinListPath(std::string_view folder, std::string_view name) {
    const bool absolute = !name.empty() && isSeparator(name.front());
    // An absolute name replaces the folder instead of being added to it.
    const std::string_view start = absolute ? std::string_view() : folder;
    const bool fromRoot = absolute || (!start.empty() && isSeparator(start.front()));
    std::vector<std::string> parts;
    for (std::string_view piece : {start, name}) {
        std::size_t at = 0;
        while (at <= piece.size()) {
            const std::size_t end = std::min(piece.size(), piece.find_first_of("\\/", at));
            const std::string_view part = piece.substr(at, end - at);
            if (part == "..") {
                // A step up removes the last folder. With none left, a relative path keeps the
                // "..", while an absolute path drops it, since nothing lies above the root.
                if (!parts.empty() && parts.back() != "..") parts.pop_back();
                else if (!fromRoot) parts.emplace_back("..");
            } else if (!part.empty() && part != ".") {
                parts.emplace_back(part);
            }
            at = end + 1;
        }
    }
    // The separator tells the two forms apart: absolute paths are joined with "/", relative ones
    // with a backslash. diskPath() relies on the leading "/".
    std::string joined = fromRoot ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? (fromRoot ? "/" : "\\") : "") + parts[i];
    if (joined.empty()) joined = ".";
    return joined;
}

// Reads the disk at once, so the application must be able to give its drives and data root before
// such a control is built.
FileSystemList::FileSystemList(Window& w, ControlKind kind, std::string name, int index)
    : Control(w, kind, std::move(name), index) {
    refresh();
}

void FileSystemList::setPath(const std::filesystem::path& path) {
    // Folded first, so that "A/B" and "A\B" count as the same folder and do not fire Change. The
    // list is read again even when the path is unchanged.
    const std::filesystem::path folded = joinListPath("", path.string());
    const bool differs = folded != path_;
    path_ = folded;
    refresh();
    if (differs && eventsLive()) fireEvent(Change);
}

std::filesystem::path FileSystemList::diskPath() const {
    const std::string& shown = path_.string();
    if (!shown.empty() && shown.front() == '/') return path_;
    if (shown == ".") return window().app().dataRoot();
    return window().app().resolvePath(shown);
}

void FileSystemList::setPattern(std::string pattern) {
    pattern_ = std::move(pattern);
    refresh();
}
void FileSystemList::setListIndex(int index) {
    listIndex_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
    changed();
}

int FileSystemList::indexOf(std::string_view name) const {
    // The entry above the current one is the parent: current entry 2 answers 1. The drive at entry
    // 0 has no parent, so it gives -1.
    if (name == ".." && kind() == ControlKind::DirectoryList) return currentIndex_ > 0 ? currentIndex_ - 1 : -1;
    // Finds the first exact match, letter case included. In a directory list, a folder of the open
    // path therefore comes before a sub-folder of the same name.
    const auto found = std::find(items_.begin(), items_.end(), name);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

const std::string& FileSystemList::fileName() const {
    static const std::string none;
    return listIndex_ >= 0 ? items_[static_cast<std::size_t>(listIndex_)] : none;
}

namespace {

// Changes ASCII letters only, so the bytes of multi-byte characters pass unaltered.
char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// '*' and '?' with letter case ignored; "*.*" matches every name, as on the plant's PCs. '?' is
// one character, a Chinese one too.
bool wildcardMatch(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    // `star` is the place of the last '*' in the pattern and `mark` the place in the name up to
    // which that '*' has taken characters.
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '?') {
            n = std::min(name.size(), n + characterLength(static_cast<unsigned char>(name[n])));
            ++p;
        } else if (p < pattern.size() && foldCase(pattern[p]) == foldCase(name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last '*' takes one more whole character and matching resumes after
            // it. For "ab.ddj" and "*.ddj" it takes "a", then "b", and the rest matches.
            p = star + 1;
            mark = std::min(name.size(), mark + characterLength(static_cast<unsigned char>(name[mark])));
            n = mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over here, apart from trailing '*', means the name ended too soon.
    return p == pattern.size();
}

}  // namespace

std::filesystem::path FileSystemList::entryPath(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size()) || currentIndex_ < 0) return path_;
    std::string opened;
    if (index > currentIndex_) {
        opened = joinListPath(path_.string(), items_[static_cast<std::size_t>(index)]);
    } else {
        // A folder of the open path is that many steps up.
        std::string up;
        // Current entry 3 and index 1 give "..\..", two steps up. This relies on readDirectories()
        // listing one entry for each folder of the open path.
        for (int step = index; step < currentIndex_; ++step) up += up.empty() ? ".." : "\\..";
        if (up.empty()) return path_;
        opened = joinListPath(path_.string(), up);
    }
    // A way out of the data root and back into it is named from the data root again.
    if (opened.starts_with("..")) {
        std::error_code error;
        const std::filesystem::path root =
            std::filesystem::absolute(window().app().dataRoot(), error).lexically_normal();
        // Path functions on systems that separate with "/" alone would take a backslash as part of
        // a name.
        std::string slashed = opened;
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        const std::filesystem::path inside = (root / slashed).lexically_normal().lexically_relative(root);
        // With the root "/srv/data", "..\data\A" becomes "A". A result that is empty or begins
        // with ".." lies outside the root, and the path then stays as it was joined.
        if (!inside.empty() && *inside.begin() != "..") opened = joinListPath("", inside.string());
    }
    return opened;
}

void FileSystemList::readDrives() {
    items_ = window().app().drives();
    std::error_code error;
    const int holding = driveHolding(items_, std::filesystem::absolute(window().app().dataRoot(), error));
    // When no listed drive holds the data root, the first one is chosen; an empty list has no
    // choice.
    listIndex_ = holding >= 0 ? holding : (items_.empty() ? -1 : 0);
}

void FileSystemList::readDirectories(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::string> subfolders;
    // Errors go into `error` instead of being thrown, so a folder that cannot be opened simply has
    // no sub-folders, and its open path is still listed.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error)) subfolders.push_back(window().app().shownFileName(it->path().filename().string()));
    std::sort(subfolders.begin(), subfolders.end());

    // The open path: the drive that holds the folder ("/" when none does), then each folder.
    std::filesystem::path shown = std::filesystem::absolute(folder, error).lexically_normal();
    // A path ending in a separator has an empty last part; its parent_path() is the same folder
    // without the separator. The root itself is left alone.
    if (!shown.has_filename() && shown != shown.root_path()) shown = shown.parent_path();
    const std::vector<std::string> drives = window().app().drives();
    const int holding = driveHolding(drives, shown);
    const std::filesystem::path drive = holding >= 0 ? drives[static_cast<std::size_t>(holding)] : "/";
    items_.push_back(drive.string());
    // For "/srv/data" on the drive "/", the items become "/", "srv" and "data". A folder that is
    // the drive itself gives ".", which is skipped.
    for (const auto& step : shown.lexically_relative(drive))
        if (!step.empty() && step != ".") items_.push_back(window().app().shownFileName(step.string()));
    // Has to be set before the sub-folders are appended, while the last item is still the folder
    // shown: 2 in the case of three items.
    currentIndex_ = listIndex_ = static_cast<int>(items_.size()) - 1;
    items_.insert(items_.end(), subfolders.begin(), subfolders.end());
}

void FileSystemList::refresh() {
    items_.clear();
    // A re-read drops the choice. Drive and directory lists then choose an entry of their own,
    // while a file list stays without one.
    listIndex_ = currentIndex_ = -1;
    std::error_code error;
    if (kind() == ControlKind::DriveList) {
        readDrives();
    } else if (kind() == ControlKind::DirectoryList) {
        readDirectories(diskPath());
    } else {
        const std::filesystem::path folder = diskPath();
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::string name = window().app().shownFileName(it->path().filename().string());
            // The pattern is tested against the name as shown, and sub-folders are left out.
            if (!it->is_directory(error) && wildcardMatch(name, pattern_)) items_.push_back(name);
        }
        std::sort(items_.begin(), items_.end());
    }
    changed();
}

// ---- menus ----

void MenuEntry::addChild(MenuEntry& child) {
    // Links both directions with plain pointers and owns nothing, so parent and child have to stay
    // alive while linked.
    child.parent_ = this;
    children_.push_back(&child);
    changed();
}

// Sets only the mark and tells the view; it does not fire Click.
void MenuEntry::setChecked(bool checked) {
    checked_ = checked;
    changed();
}

}  // namespace platform
