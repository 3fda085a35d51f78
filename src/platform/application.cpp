/*
 * Creates and owns the window objects, tracks the stacking order of the shown ones, and turns user
 * input into control changes and event handlers. An input method first asks accepts or
 * acceptsWindow whether the target can receive the input, then does its work inside runGuarded,
 * which turns an escaping standard exception into a Warning. Input that moves the focus goes
 * through focusForInput, which asks again, since the focus change may run handlers that disable or
 * hide the target. Windows report being shown, hidden or activated, which updates zOrder_, the
 * source of activeWindow, and informs the view. Once endProgram has set ended_, further input is
 * refused.
 */
#include "platform/application.h"

#include <algorithm>
#include <stdexcept>

#include "platform/conventions.h"
#include "platform/drives.h"

namespace platform {

namespace {

// What a user's typing leaves in a text box (cut to its length, the caret where the user left
// it, -1: after the text) or a combo's text (cut to its length, no item chosen any more).
void setTyped(Control& control, const std::string& text, int caret = -1) {
    if (control.kind() == ControlKind::TextBox) {
        auto& box = static_cast<TextBox&>(control);
        std::string typed = box.limitTyped(text);
        // Counted on the text already cut, so the default caret lands after what was kept, and
        // taken before the next line moves the string away.
        const int end = characterCount(typed);
        box.typeText(std::move(typed), caret < 0 ? end : caret);
    } else {
        auto& combo = static_cast<ComboBox&>(control);
        combo.clearChoice();
        // A maxLength of 0 means no limit. The limit is converted to an offset first, because
        // substr counts bytes and could split a multi-byte character.
        combo.setText(combo.maxLength() > 0 ? text.substr(0, offsetWithinWidth(text, combo.maxLength())) : text);
    }
}

// ↓ chooses the next entry, or the first when none is chosen; ↑ the one before (the first when
// none is). A move to another entry runs Click, as a click on it would.
void moveListChoice(ListBox& list, int keyCode) {
    // The empty list has to leave here: with a count of 0 the clamp below would get an upper bound
    // of -1 under its lower bound of 0, which std::clamp does not allow.
    if ((keyCode != 38 && keyCode != 40) || list.listCount() == 0) return;
    const int at = list.listIndex();
    // With three entries and the last chosen (at 2), the down key gives clamp(3, 0, 2) = 2, so
    // nothing moves and no Click runs. With none chosen (at -1), either key gives 0, which differs
    // from -1, so Click runs.
    const int to = at < 0 ? 0 : std::clamp(at + (keyCode == 40 ? 1 : -1), 0, list.listCount() - 1);
    if (to == at) return;
    list.setListIndex(to);
    fireEvent(list.Click);
}

// Arguments are forwarded with their reference kind, so a handler that takes a key code by
// reference changes the caller's own variable. pressKey and keyDown depend on this to learn what
// the handler made of the key.
template <class Callback, class... Args>
void fire(const Callback& callback, Args&&... args) {
    fireEvent(callback, std::forward<Args>(args)...);
}

}  // namespace

Application::Application(Services services, std::filesystem::path dataRoot)
    : services_(std::move(services)), dataRoot_(std::move(dataRoot)) {}

Application::~Application() {
    // Windows refer to one another and to the view while they are torn down.
    view_ = nullptr;
    // Cleared by hand, not left to member destruction: zOrder_, retired_ and the other members
    // declared after windows_ would be destroyed before it, and a window calling back during its
    // teardown would reach dead members.
    windows_.clear();
}

void Application::adopt(const std::string& name, std::unique_ptr<Window> window) {
    Window& ref = *window;
    // Stored before initialise runs, so that a lookup of this name during initialisation finds
    // this object and does not create a second one.
    windows_[name] = std::move(window);
    ref.initialise();
}

Window* Application::window(std::string_view name) {
    // An existing object wins over the factory, which keeps one object per name. Windows made
    // through the window<W>() template are found here too, even if their class was never
    // registered.
    if (auto it = windows_.find(name); it != windows_.end()) return it->second.get();
    auto factory = factories_.find(name);
    if (factory == factories_.end()) return nullptr;
    auto created = factory->second();
    Window* ref = created.get();
    adopt(std::string(name), std::move(created));
    return ref;
}

bool Application::isRegistered(std::string_view name) const {
    // Also true for a window that exists without a factory, as window<W>() creates one without
    // registering it. Asking creates nothing.
    return factories_.find(name) != factories_.end() || windows_.find(name) != windows_.end();
}

std::vector<Window*> Application::shownWindows() const { return zOrder_; }

Window* Application::activeWindow() const {
    // Searched from the front backwards, passing over the main window wherever it lies. With the
    // order A, main the answer is A although main is last; main is returned only when no other
    // window is shown, and null when none is.
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it)
        if (!(*it)->isMainWindow()) return *it;
    return zOrder_.empty() ? nullptr : zOrder_.back();
}

Window* Application::mainWindow() const { return mainWindow_; }

std::vector<std::string> Application::drives() const {
    if (driveLister_) return driveLister_();
    return reachableDrives(currentDriveSource(), [](const std::string& folder) { return folderReadable(folder); });
}

void Application::setDriveLister(std::function<std::vector<std::string>()> list) { driveLister_ = std::move(list); }

std::string Application::shownFileName(std::string_view onDisk) const {
    return fileNameReader_ ? fileNameReader_(onDisk) : std::string(onDisk);
}

void Application::setFileNameReader(std::function<std::string(std::string_view)> read) {
    fileNameReader_ = std::move(read);
}

std::string Application::unstorableCharacter(std::string_view text) const {
    return unstorableCharacterFinder_ ? unstorableCharacterFinder_(text) : std::string();
}

void Application::setUnstorableCharacterFinder(std::function<std::string(std::string_view)> find) {
    unstorableCharacterFinder_ = std::move(find);
}

MainMenu& Application::mainMenu() {
    // Raised inside a handler, this becomes a Warning through runGuarded, and the rest of that
    // handler does not run.
    if (!mainMenu_) throw std::logic_error("no main window provides the main menu");
    return mainMenu_();
}

void Application::setMainMenu(std::function<MainMenu&()> provide) { mainMenu_ = std::move(provide); }

std::filesystem::path Application::resolvePath(std::string_view definedPath) const {
    if (pathResolver_) return pathResolver_(definedPath);
    std::string path(definedPath);
    // The forward slash separates components on every platform std::filesystem supports, so
    // "a\b.dat" becomes a/b.dat under the data root even where a backslash is an ordinary
    // character.
    std::replace(path.begin(), path.end(), '\\', '/');
    return dataRoot_ / path;
}

void Application::setPathResolver(std::function<std::filesystem::path(std::string_view)> resolve) {
    pathResolver_ = std::move(resolve);
}

bool Application::showMessage(MessageKind kind, const std::string& text) {
    return services_.messages->show(kind, messageTitleFor(kind), text);
}

void Application::endProgram() {
    // Set before the service is called, so that input arriving while the program is ending is
    // already refused and runGuarded shows no further failure.
    ended_ = true;
    services_.programEnd->endNow();
    // Reached when endNow returns; it keeps the promise of [[noreturn]]. ProgramEnded does not
    // derive from std::exception, so a handler that catches std::exception for its own failures
    // does not stop it.
    throw ProgramEnded{};
}

void Application::start(Window& mainWindow) {
    // Recorded before the window is shown, so its load step can already ask for mainWindow().
    mainWindow_ = &mainWindow;
    runGuarded([&] { mainWindow.show(); });
}

void Application::setFailureText(std::function<std::string(const std::exception&)> describe) {
    failureText_ = std::move(describe);
}

std::string Application::failureText(const std::exception& failure) const {
    return failureText_ ? failureText_(failure) : failure.what();
}

void Application::showFailure(const std::exception& failure) {
    showMessage(MessageKind::Warning, failureText(failure));
}

void Application::runGuarded(const std::function<void()>& handler) {
    // Any input closes a pop-up menu left open.
    if (dispatchDepth_ == 0) openPopup_ = nullptr;
    // Counts nested runs, as a handler may cause another guarded run. Only the outermost one
    // closes the pop-up at its start and frees retired controls at its end; a pop-up opened by the
    // handler itself therefore stays open until the next input.
    ++dispatchDepth_;
    try {
        handler();
    } catch (const ProgramEnded&) {
    } catch (const std::exception& failure) {
        // An unguarded operation stopped at a failing step: say which file failed and go on.
        if (!ended_) {
            // Showing the Warning may itself end the program, and that ProgramEnded must not
            // escape either, or the depth count below would never be taken back.
            try {
                showFailure(failure);
            } catch (const ProgramEnded&) {
            }
        }
    }
    // Swallowed failures come through here as well. The controls wait for depth 0 because an outer
    // handler may still be running on one of them.
    if (--dispatchDepth_ == 0) retired_.clear();
}

void Application::retire(std::vector<std::unique_ptr<Control>> controls) {
    for (auto& control : controls) retired_.push_back(std::move(control));
    // Outside any event no handler can be using the controls, so they are destroyed at once.
    if (dispatchDepth_ == 0) retired_.clear();
}

void Application::windowShown(Window& window) {
    // Removing the window before appending it keeps it in the list at most once, so showing a
    // shown window again just moves it to the front.
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &window), zOrder_.end());
    zOrder_.push_back(&window);
    if (view_) view_->windowShown(window);
}

bool Application::windowHidden(Window& window) {
    // Must be asked before the window leaves zOrder_; afterwards activeWindow would already name
    // the next one and the answer would always be false.
    const bool wasFront = activeWindow() == &window;
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &window), zOrder_.end());
    if (view_) view_->windowHidden(window);
    return wasFront;
}

void Application::activateFront() {
    Window* front = activeWindow();
    if (front == nullptr || front->isMainWindow() || ended_) return;
    front->activateStep();
}

void Application::windowActivated(Window& window) {
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &window), zOrder_.end());
    zOrder_.push_back(&window);
    if (view_) view_->windowActivated(window);
}

// ---- the dispatcher ----

bool Application::acceptsWindow(const Window& window) const {
    // Every input except closeWindow depends on this test, directly or through accepts;
    // closeWindow makes its own, which leaves out visibility.
    return !ended_ && window.loaded() && window.visible() && window.enabled();
}

bool Application::accepts(const Control& control) const {
    if (!acceptsWindow(control.window())) return false;
    if (control.kind() == ControlKind::MenuEntry) {
        // A menu entry is reachable when it and every menu above it is shown and enabled.
        for (auto* entry = static_cast<const MenuEntry*>(&control); entry; entry = entry->parent())
            if (!entry->visible() || !entry->enabled()) return false;
        return true;
    }
    return control.effectivelyVisible() && control.effectivelyEnabled();
}

bool Application::focusForInput(Control& control) {
    // A control that cannot take the focus leaves it where it is, and is then only checked again.
    if (control.canTakeFocus()) control.window().setFocus(control);
    return accepts(control);
}

bool Application::click(Control& control) {
    // The result is settled here: true means the input was accepted, even if the focus change then
    // keeps the click from running or the handler fails.
    if (!accepts(control)) return false;
    runGuarded([&] {
        if (!focusForInput(control)) return;
        // A change of value fires Click itself; an option chosen already is clicked all the same.
        if (control.kind() == ControlKind::CheckBox) {
            auto& box = static_cast<CheckBox&>(control);
            // Only 1 is switched off; 0 and any other value become 1.
            box.setValue(box.value() == 1 ? 0 : 1);
        } else if (control.kind() == ControlKind::OptionButton && !static_cast<OptionButton&>(control).value()) {
            static_cast<OptionButton&>(control).setValue(true);
        } else {
            fire(control.Click);
        }
    });
    return true;
}

bool Application::dblClick(Control& control) {
    if (!accepts(control)) return false;
    runGuarded([&] {
        if (!focusForInput(control)) return;
        // A double click on a directory list opens the entry under it, the chosen one, as the
        // list does on screen.
        if (control.kind() == ControlKind::DirectoryList) {
            auto& directories = static_cast<FileSystemList&>(control);
            const int index = directories.listIndex() >= 0 ? directories.listIndex() : directories.currentIndex();
            // The directory is opened before DblClick fires, so the handler sees the new path.
            if (index >= 0) directories.setPath(directories.entryPath(index));
        }
        fire(control.DblClick);
    });
    return true;
}

bool Application::type(Control& control, const std::string& text, int caret) {
    if (!accepts(control)) return false;
    if (control.kind() == ControlKind::TextBox) {
        if (static_cast<TextBox&>(control).locked()) return false;
    } else if (control.kind() == ControlKind::ComboBox) {
        if (static_cast<ComboBox&>(control).comboStyle() == ListControl::ComboStyle::DropDownList) return false;
    } else {
        return false;
    }
    runGuarded([&] {
        if (!focusForInput(control)) return;
        setTyped(control, text, caret);
    });
    return true;
}

int Application::pressKey(Control& control, int code) {
    if (!accepts(control)) return 0;
    // Captured by reference and handed to KeyPress, so the handler can replace the key or set it
    // to 0 to swallow it. A refused focus move also gives 0, so the caller types nothing.
    int surviving = code;
    runGuarded([&] {
        if (!focusForInput(control)) {
            surviving = 0;
            return;
        }
        fire(control.KeyPress, surviving);
    });
    return ended_ ? 0 : surviving;
}

bool Application::key(Control& control, int code) {
    if (!accepts(control)) return false;
    if (control.kind() == ControlKind::CommandButton) {
        // A button takes Enter and the space bar as a press; it has no key handler of its own.
        if (code == 13 || code == 32) return click(control);
        return true;
    }
    const int surviving = pressKey(control, code);
    // Checked again because the KeyPress handler may have disabled or hidden the control, or ended
    // the program. The key still counts as handled.
    if (surviving == 0 || !accepts(control)) return true;
    if (control.kind() == ControlKind::DirectoryList || control.kind() == ControlKind::FileList) {
        if (surviving == 13 && static_cast<FileSystemList&>(control).listIndex() >= 0) dblClick(control);
        return true;
    }
    const bool typeable = control.kind() == ControlKind::TextBox ||
                          (control.kind() == ControlKind::ComboBox &&
                           static_cast<ComboBox&>(control).comboStyle() == ListControl::ComboStyle::DropDownCombo);
    if (!typeable) return true;
    if (control.kind() == ControlKind::TextBox) {
        auto& box = static_cast<TextBox&>(control);
        // KeyPress has run for a locked box too; only the typing is held back.
        if (!box.locked()) runGuarded([&] { box.typeKey(surviving); });
        return true;
    }
    // A combo's edit line types at its end.
    std::string text = control.text();
    // For a three-byte character such as E4 B8 AD the loop takes off the continuation bytes AD and
    // B8, and the last pop_back removes the lead byte E4. Stopping earlier would leave a broken
    // sequence. An empty text stays empty.
    if (surviving == 8) {
        // Remove the last character, a whole UTF-8 sequence.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty()) text.pop_back();
    } else if (surviving >= 32 && surviving < 127) {
        // Only printable ASCII, 32 to 126, is appended. Other codes return below without touching
        // the text, so the chosen item is kept; setTyped would clear it.
        text.push_back(static_cast<char>(surviving));
    } else {
        return true;
    }
    runGuarded([&] { setTyped(control, text); });
    return true;
}

bool Application::focus(Control& control) {
    if (!accepts(control) || !control.canTakeFocus()) return false;
    runGuarded([&] { control.window().setFocus(control); });
    return true;
}

bool Application::select(Control& list, int index) {
    if (list.kind() != ControlKind::ListBox && list.kind() != ControlKind::ComboBox) return false;
    auto& items = static_cast<ListControl&>(list);
    if (!accepts(list) || index < 0 || index >= items.listCount()) return false;
    runGuarded([&] {
        if (!focusForInput(list)) return;
        items.setListIndex(index);
        // Fires even when the index was chosen already, unlike the arrow keys in moveListChoice,
        // which stay silent when nothing moves.
        fire(list.Click);
    });
    return true;
}

bool Application::cell(Grid& grid, int row, int col, CellAction action) {
    if (!accepts(grid) || row < 0 || col < 0 || row >= grid.rows() || col >= grid.cols()) return false;
    runGuarded([&] {
        if (!focusForInput(grid)) return;
        grid.setMouseCell(row, col);
        const MouseButton button = action == CellAction::RightClick ? MouseButton::Right : MouseButton::Left;
        // A right click records the mouse cell but leaves the current cell alone, so a handler
        // that needs the cell under the pointer has to read the mouse cell.
        if (button == MouseButton::Left) {
            grid.setRow(row);
            grid.setCol(col);
        }
        fire(grid.MouseDown, button, 0, 0);
        // A right click ends with MouseDown. For the left button the MouseDown handler may have
        // disabled or hidden the grid, in which case no click follows. A double click fires
        // DblClick without a Click before it.
        if (!accepts(grid) || button != MouseButton::Left) return;
        if (action == CellAction::DblClick) fire(grid.DblClick);
        else fire(grid.Click);
    });
    return true;
}

bool Application::pickDate(Calendar& calendar, Day day) {
    if (!accepts(calendar)) return false;
    runGuarded([&] {
        if (!focusForInput(calendar)) return;
        calendar.setValue(day);
        fire(calendar.DateClick, day);
    });
    return true;
}

bool Application::chooseTab(TabControl& tabs, int tab) {
    if (!accepts(tabs) || tab < 0 || tab >= tabs.tabCount()) return false;
    runGuarded([&] {
        if (!focusForInput(tabs)) return;
        // Read before the page changes, since TabClick gets the page that was left. It fires only
        // on a real change, while Click fires each time.
        const int previous = tabs.tab();
        tabs.setTab(tab);
        if (tab != previous) fire(tabs.TabClick, previous);
        fire(tabs.Click);
    });
    return true;
}

bool Application::turnPage(Window& window, int step) {
    if (!acceptsWindow(window)) return false;
    TabControl* tabs = nullptr;
    // Climbs from the focused control through its containers, so with nested tab controls the
    // innermost one around the focus turns.
    for (Control* at = window.focus(); at != nullptr && tabs == nullptr; at = at->container())
        if (at->kind() == ControlKind::TabControl) tabs = static_cast<TabControl*>(at);
    for (auto it = window.controls().begin(); tabs == nullptr && it != window.controls().end(); ++it)
        if ((*it)->kind() == ControlKind::TabControl) tabs = static_cast<TabControl*>(it->get());
    if (tabs == nullptr || tabs->tabCount() == 0) return false;
    const int count = tabs->tabCount();
    // Adding count before the second remainder handles the step below zero, as C++ gives -1 % 4 =
    // -1. With four pages, page 0 and step -1 give (-1 + 4) % 4 = 3, and page 3 with step 1 gives
    // 0.
    return chooseTab(*tabs, ((tabs->tab() + step) % count + count) % count);
}

bool Application::chooseFile(FileSystemList& files, const std::string& name) {
    return chooseFileAt(files, files.indexOf(name));
}

bool Application::chooseFileAt(FileSystemList& files, int index) {
    if (!accepts(files) || index < 0 || index >= static_cast<int>(files.items().size())) return false;
    runGuarded([&] {
        if (!focusForInput(files)) return;
        // The choice is set before any event or path change, so handlers find the entry already
        // chosen.
        files.setListIndex(index);
        if (files.kind() == ControlKind::DirectoryList) {
            files.setPath(files.entryPath(index));
        } else if (files.kind() == ControlKind::DriveList) {
            fire(files.Change);
        } else {
            fire(files.Click);
        }
    });
    return true;
}

bool Application::clickDirectory(FileSystemList& directories, const std::string& name) {
    return clickDirectoryAt(directories, directories.indexOf(name));
}

bool Application::clickDirectoryAt(FileSystemList& directories, int index) {
    if (directories.kind() != ControlKind::DirectoryList || !accepts(directories) || index < 0 ||
        index >= static_cast<int>(directories.items().size()))
        return false;
    runGuarded([&] {
        if (!focusForInput(directories)) return;
        directories.setListIndex(index);
        fire(directories.Click);
    });
    return true;
}

bool Application::choosePopupEntry(MenuEntry& entry) {
    // acceptsWindow is used here since accepts would climb past the pop-up to its hidden top menu
    // and refuse the entry. The pop-up has to be checked before runGuarded, which forgets it at
    // the start of an outermost run.
    if (!acceptsWindow(entry.window()) || openPopup_ == nullptr) return false;
    // The entry and every menu between it and the open pop-up must be shown and enabled; the
    // pop-up's own top menu is hidden from the menu bar and does not count.
    const MenuEntry* step = &entry;
    for (; step != nullptr && step != openPopup_; step = step->parent())
        if (!step->visible() || !step->enabled()) return false;
    if (step == nullptr) return false;  // not an entry of the open pop-up
    runGuarded([&] { fire(entry.Click); });
    return true;
}

bool Application::closeWindow(Window& window) {
    if (ended_ || !window.loaded() || !window.enabled()) return false;
    // The outcome of the unload is not passed on: true says the window was asked to close, not
    // that it did.
    runGuarded([&] { window.unload(UnloadMode::UserClose); });
    return true;
}

bool Application::mouseDown(Control& control, MouseButton button, int x, int y) {
    if (!accepts(control)) return false;
    // The focus is left alone, unlike in click, and Click does not follow.
    runGuarded([&] { fire(control.MouseDown, button, x, y); });
    return true;
}

bool Application::mouseDownOverWindow(Window& window, MouseButton button, int x, int y) {
    if (!acceptsWindow(window)) return false;
    runGuarded([&] { window.Form_MouseDown(button, x, y); });
    return true;
}

bool Application::keyDown(Control& control, int keyCode) {
    if (!accepts(control)) return false;
    runGuarded([&] {
        if (!focusForInput(control)) return;
        // A copy the KeyDown handler can change; the list and grid moves below use the changed
        // code, so a handler that sets it to 0 suppresses them.
        int code = keyCode;
        fire(control.KeyDown, code, 0);
        if (!accepts(control)) return;
        if (control.kind() == ControlKind::ListBox) {
            moveListChoice(static_cast<ListBox&>(control), code);
            return;
        }
        if (control.kind() != ControlKind::Grid) return;
        auto& grid = static_cast<Grid&>(control);
        // Read after the handler has run, so the move starts from the cell the handler left
        // current.
        const int row = grid.row(), col = grid.col();
        switch (code) {
            case 37:
                if (col > grid.fixedCols()) grid.setCol(col - 1);
                break;
            case 38:
                if (row > grid.fixedRows()) grid.setRow(row - 1);
                break;
            // From a fixed cell the step goes straight to the first column that is not fixed: with
            // two fixed columns, column 0 gives max(1, 2) = 2. The down key does the same with
            // rows.
            case 39: grid.setCol(std::max(col + 1, grid.fixedCols())); break;
            case 40: grid.setRow(std::max(row + 1, grid.fixedRows())); break;
            default: break;
        }
    });
    return true;
}

bool Application::moveCell(Grid& grid, int row, int col) {
    if (!accepts(grid) || row < 0 || col < 0 || row >= grid.rows() || col >= grid.cols()) return false;
    // The inner min keeps the target inside a grid that has only fixed rows. With 10 rows and 1
    // fixed, row 0 becomes 1; with 1 row that is fixed, min(1, 0) = 0 leaves it at 0.
    row = std::max(row, std::min(grid.fixedRows(), grid.rows() - 1));
    col = std::max(col, std::min(grid.fixedCols(), grid.cols() - 1));
    runGuarded([&] {
        if (!focusForInput(grid)) return;
        grid.setRow(row);
        grid.setCol(col);
    });
    return true;
}

bool Application::activate(Window& window) {
    // A window already in front is refused, so its show step does not run again. The main window
    // counts as front only when it is shown alone.
    if (!acceptsWindow(window) || activeWindow() == &window) return false;
    runGuarded([&] { window.show(); });
    return true;
}

bool Application::mouseMove(Control& control) {
    if (!accepts(control)) return false;
    runGuarded([&] {
        // The hover state is updated before MouseMove fires, so the handler sees this control as
        // the one under the pointer.
        control.window().hoverOver(&control);
        fire(control.MouseMove, static_cast<MouseButton>(0), 0, 0);
    });
    return true;
}

bool Application::mouseMoveOverWindow(Window& window) {
    if (!acceptsWindow(window)) return false;
    runGuarded([&] {
        // Null says that the pointer is over no control, which ends the hover of the control it
        // left.
        window.hoverOver(nullptr);
        window.Form_MouseMove();
    });
    return true;
}

}  // namespace platform
