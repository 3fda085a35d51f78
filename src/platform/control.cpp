#include "platform/control.h"

#include <algorithm>
#include <system_error>

#include "platform/application.h"
#include "platform/window.h"

namespace platform {

Control::Control(Window& window, ControlKind kind, std::string baseName, int index)
    : window_(window), kind_(kind), baseName_(std::move(baseName)), index_(index) {}

Control::~Control() = default;

std::string Control::name() const {
    if (index_ < 0) return baseName_;
    return baseName_ + "(" + std::to_string(index_) + ")";
}

void Control::changed() {
    if (ViewListener* view = window_.app().view(); view && window_.visible()) view->controlChanged(*this);
}

void Control::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    changed();
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    changed();
}

void Control::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    changed();
}

bool Control::effectivelyVisible() const {
    if (!visible_) return false;
    if (container_ == nullptr) return true;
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

void Control::setFont(int points, bool bold) {
    fontSize_ = points;
    bold_ = bold;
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

void Control::setContainer(Control* container, int page) {
    container_ = container;
    containerPage_ = page;
    changed();
}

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
        case ControlKind::FileList:
            return true;
        default:
            return false;
    }
}

void Control::setFocus() { window_.setFocus(*this); }

// ---- text box ----

void TextBox::setText(std::string text) {
    if (text == this->text()) return;
    Control::setText(std::move(text));
    if (Change) Change();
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

std::string TextBox::limitTyped(std::string_view typed) const {
    if (maxLength_ <= 0) return std::string(typed);
    // Count characters, not bytes: a Chinese character is one character of the limit.
    std::size_t at = 0;
    int characters = 0;
    while (at < typed.size() && characters < maxLength_) {
        const unsigned char lead = static_cast<unsigned char>(typed[at]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        at = std::min(typed.size(), at + length);
        ++characters;
    }
    return std::string(typed.substr(0, at));
}

// ---- check and option ----

void CheckBox::setValue(int value) {
    if (value_ == value) return;
    value_ = value;
    changed();
}

void OptionButton::setValue(bool value) {
    if (value) {
        for (const auto& other : window().controls()) {
            if (other.get() != this && other->kind() == ControlKind::OptionButton &&
                other->container() == container()) {
                auto* option = static_cast<OptionButton*>(other.get());
                if (option->value_) {
                    option->value_ = false;
                    option->changed();
                }
            }
        }
    }
    if (value_ == value) return;
    value_ = value;
    changed();
}

// ---- lists ----

const std::string& ListControl::item(int index) const {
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
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    changed();
}

void ListControl::clear() {
    items_.clear();
    listIndex_ = -1;
    topIndex_ = 0;
    if (kind() == ControlKind::ComboBox && comboStyle_ == ComboStyle::DropDownList) Control::setText("");
    changed();
}

void ListControl::setListIndex(int index) {
    if (index < -1 || index >= listCount()) index = -1;
    listIndex_ = index;
    if (kind() == ControlKind::ComboBox && index >= 0) Control::setText(item(index));
    changed();
}

void ListControl::setTopIndex(int index) {
    topIndex_ = std::clamp(index, 0, std::max(0, listCount() - 1));
    changed();
}

void ComboBox::setText(std::string text) {
    if (text == this->text()) return;
    Control::setText(std::move(text));
    if (Change) Change();
}

// ---- pictures, lines, calendar, tabs ----

void PictureBox::setPicture(std::string picture) {
    picture_ = std::move(picture);
    changed();
}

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
}

// ---- file system lists ----

void FileSystemList::setPath(const std::filesystem::path& path) {
    const bool differs = path != path_;
    path_ = path;
    refresh();
    if (differs && Change) Change();
}

void FileSystemList::setPattern(std::string pattern) {
    pattern_ = std::move(pattern);
    refresh();
}

void FileSystemList::setListIndex(int index) {
    listIndex_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
    changed();
}

const std::string& FileSystemList::fileName() const {
    static const std::string none;
    return listIndex_ >= 0 ? items_[static_cast<std::size_t>(listIndex_)] : none;
}

namespace {

char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// '*' and '?' with letter case ignored; "*.*" matches every name, as on the plant's PCs.
bool wildcardMatch(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

void FileSystemList::refresh() {
    items_.clear();
    listIndex_ = -1;
    std::error_code error;
    if (kind() == ControlKind::DriveList) {
        items_.push_back("/");
    } else {
        for (std::filesystem::directory_iterator it(path_, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            const bool isFolder = it->is_directory(error);
            if (kind() == ControlKind::DirectoryList && isFolder) items_.push_back(name);
            if (kind() == ControlKind::FileList && !isFolder && wildcardMatch(name, pattern_))
                items_.push_back(name);
        }
        std::sort(items_.begin(), items_.end());
    }
    changed();
}

// ---- menus ----

void MenuEntry::addChild(MenuEntry& child) {
    child.parent_ = this;
    children_.push_back(&child);
    changed();
}

void MenuEntry::setChecked(bool checked) {
    checked_ = checked;
    changed();
}

}  // namespace platform
