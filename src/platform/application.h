#pragma once
// The Application: the one object of each window class, the services, and the dispatcher that
// every user event goes through.
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"
#include "platform/view.h"
#include "platform/window.h"

namespace platform {

// Thrown by endProgram in a headless run so that the handler that ended the program stops at
// once, as the process would; the dispatcher swallows it.
struct ProgramEnded {};

enum class CellAction { Click, DblClick, RightClick };

class MainMenu;

class Application {
public:
    Application(Services services, std::filesystem::path dataRoot);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const std::filesystem::path& dataRoot() const { return dataRoot_; }
    Services& services() { return services_; }
    // A path as the program names it (relative to the data root, backslashes between
    // components) on disk. By default joined to the data root as written; the window layer sets
    // the file layer's resolution.
    std::filesystem::path resolvePath(std::string_view definedPath) const;
    void setPathResolver(std::function<std::filesystem::path(std::string_view)> resolve);
    // The drives the drive lists offer (drives.h): this computer's reachable drives, unless a
    // list was set, as tests set one so as not to depend on the machine.
    std::vector<std::string> drives() const;
    void setDriveLister(std::function<std::vector<std::string>()> list);
    // A name read from a folder as the directory and file lists show it; as spelt on disk unless
    // the window layer sets the file layer's reading (GBK names in Chinese).
    std::string shownFileName(std::string_view onDisk) const;
    void setFileNameReader(std::function<std::string(std::string_view)> read);
    // The first character of a text that the record files cannot hold (empty when all can); none
    // is refused unless the window layer sets the file layer's code page test.
    std::string unstorableCharacter(std::string_view text) const;
    void setUnstorableCharacterFinder(std::function<std::string(std::string_view)> find);
    // The main window's menu as the other windows switch it; the window layer says which window
    // provides it.
    MainMenu& mainMenu();
    void setMainMenu(std::function<MainMenu&()> provide);

    // ---- window objects ----
    // Makes a window class known by its name (W::windowName), so it can be found by name.
    template <class W>
    void registerWindow() {
        factories_[std::string(W::windowName)] = [this] { return std::make_unique<W>(*this); };
    }
    // Makes a window known by name with its own factory.
    void registerWindow(std::string name, std::function<std::unique_ptr<Window>()> factory) {
        factories_[std::move(name)] = std::move(factory);
    }
    // The one object of W, created at first reference.
    template <class W>
    W& window() {
        const std::string name(W::windowName);
        auto it = windows_.find(name);
        if (it == windows_.end()) {
            auto created = std::make_unique<W>(*this);
            W& ref = *created;
            adopt(name, std::move(created));
            return ref;
        }
        return static_cast<W&>(*it->second);
    }
    // By name, created at first reference when its class is registered; null otherwise.
    Window* window(std::string_view name);
    bool isRegistered(std::string_view name) const;
    // Shown windows, the one in front last.
    std::vector<Window*> shownWindows() const;
    Window* activeWindow() const;
    Window* mainWindow() const;

    // ---- services ----
    std::chrono::local_seconds now() { return services_.clock->now(); }
    std::chrono::local_days today() { return services_.clock->today(); }
    bool showMessage(MessageKind kind, const std::string& text);
    void beep() { services_.beeper->beep(); }
    void showHelp(const std::filesystem::path& helpFile) { services_.help->open(helpFile); }
    bool isAnotherInstanceRunning() { return services_.instance->isAnotherInstanceRunning(dataRoot_); }
    // Ends the program at once: no window is asked to close. Does not return.
    [[noreturn]] void endProgram();
    bool ended() const { return ended_; }

    // Starts the program: shows the main window (its load step runs).
    void start(Window& mainWindow);

    // ---- the dispatcher: user input ----
    // Each returns false when the input was ignored: the program has ended, or the window or
    // control is not shown, not enabled, or (window) not loaded.
    bool click(Control& control);
    bool dblClick(Control& control);
    // Text box or combo text; Change fires. A text box's caret goes to `caret` (in characters),
    // or after the text when -1.
    bool type(Control& control, const std::string& text, int caret = -1);
    // A key press: KeyPress sees the text as it was before the key; a key it lets through is
    // then typed into a text or combo box (printable keys appended, 8 removes the last
    // character), Enter or the space bar on a button clicks it, and Enter on a directory or file
    // list with an entry chosen is a double click on that entry.
    bool key(Control& control, int code);
    // Only the KeyPress step of `key`, for a view whose widget types the key itself: returns the
    // code the handler let through, 0 when it swallowed the key or the input was ignored.
    int pressKey(Control& control, int code);
    bool focus(Control& control);
    // List or combo item, from 0: Click fires (not Change, though a combo's text changes).
    bool select(Control& list, int index);
    bool cell(Grid& grid, int row, int col, CellAction action);
    bool pickDate(Calendar& calendar, Day day);
    // The tab control takes the focus first, so the old control's LostFocus runs.
    bool chooseTab(TabControl& tabs, int tab);
    // Ctrl+Tab or Ctrl+PgDn (step 1), Ctrl+Shift+Tab or Ctrl+PgUp (step -1) in a window: the tab
    // control that holds the focus, else the window's first, shows the next or the previous page,
    // round from the last to the first, as a click on that page's tab. False when there is none.
    bool turnPage(Window& window, int step);
    // A file list: the file is chosen and Click fires. A directory list: the directory is opened
    // (Change fires when it is another than the one shown). A drive list: Change fires. By name
    // (the first entry of that name; ".." is a directory list's parent folder) or by index.
    bool chooseFile(FileSystemList& files, const std::string& name);
    bool chooseFileAt(FileSystemList& files, int index);
    // A single click on a directory: chosen, not opened; Click fires.
    bool clickDirectory(FileSystemList& directories, const std::string& name);
    bool clickDirectoryAt(FileSystemList& directories, int index);
    // Only an entry of the pop-up that is open, with every menu between them shown and enabled.
    bool choosePopupEntry(MenuEntry& entry);
    bool closeWindow(Window& window);  // the close box; a disabled window ignores it
    bool mouseDown(Control& control, MouseButton button, int x, int y);
    bool mouseDownOverWindow(Window& window, MouseButton button, int x, int y);
    // A key going down: KeyDown runs; in a grid the arrow keys (37 to 40) then move the current
    // cell within the cells that are not fixed; in a list box ↓ (40) chooses the next entry (the
    // first when none is chosen) and ↑ (38) the one before, Click running when the choice moved.
    bool keyDown(Control& control, int keyCode);
    // The grid's highlighted cell moved on screen by the view's own means (page keys, Home and
    // End, dragging): Row and Col follow it, no event runs. A fixed cell gives the first cell
    // beside it that is not fixed.
    bool moveCell(Grid& grid, int row, int col);
    // The user brought a shown window to the front.
    bool activate(Window& window);
    bool mouseMove(Control& control);
    bool mouseMoveOverWindow(Window& window);

    // Runs a handler as the dispatcher does: a failure that escapes it is shown as a Warning and
    // the program goes on. Used by the view for events it raises itself.
    void runGuarded(const std::function<void()>& handler);
    // How an escaped failure is worded; the window layer sets it to name the failing file.
    void setFailureText(std::function<std::string(const std::exception&)> describe);
    // The text of that Warning, for a window that reports a failure and goes on.
    std::string failureText(const std::exception& failure) const;
    // Shows that Warning.
    void showFailure(const std::exception& failure);

    // A text one step of the run leaves for a later one under a key (a Warning the start said, that
    // a window's opening need not say again); empty when none was left.
    void keepNote(const std::string& key, std::string text) { notes_[key] = std::move(text); }
    std::string note(std::string_view key) const {
        const auto it = notes_.find(key);
        return it == notes_.end() ? std::string() : it->second;
    }

    // ---- view ----
    void setView(ViewListener* view) { view_ = view; }
    ViewListener* view() const { return view_; }

    // The pop-up menu open now (opened by Window::popupMenu and open until the next input);
    // null when none.
    MenuEntry* openPopup() const { return openPopup_; }
    void popupOpened(MenuEntry* menu) { openPopup_ = menu; }

    // Window bookkeeping, called by Window.
    void windowShown(Window& window);
    // True when the window was the front one.
    bool windowHidden(Window& window);
    void windowActivated(Window& window);
    // The window now in front runs its activate step (not the main window).
    void activateFront();
    // Controls of an unloaded window are kept until the event that unloaded it has finished,
    // as its handlers may still be running.
    void retire(std::vector<std::unique_ptr<Control>> controls);

private:
    void adopt(const std::string& name, std::unique_ptr<Window> window);
    bool accepts(const Control& control) const;
    bool acceptsWindow(const Window& window) const;
    // Moves the focus to `control` as a click would, if it takes focus; false when the move
    // left the control unable to receive the click.
    bool focusForInput(Control& control);

    Services services_;
    std::filesystem::path dataRoot_;
    std::map<std::string, std::function<std::unique_ptr<Window>()>, std::less<>> factories_;
    std::map<std::string, std::unique_ptr<Window>, std::less<>> windows_;
    std::vector<Window*> zOrder_;  // shown windows, front last
    Window* mainWindow_ = nullptr;
    ViewListener* view_ = nullptr;
    std::function<std::string(const std::exception&)> failureText_;
    std::function<std::filesystem::path(std::string_view)> pathResolver_;
    std::function<std::string(std::string_view)> fileNameReader_;
    std::function<std::vector<std::string>()> driveLister_;
    std::function<std::string(std::string_view)> unstorableCharacterFinder_;
    std::function<MainMenu&()> mainMenu_;
    MenuEntry* openPopup_ = nullptr;
    bool ended_ = false;
    int dispatchDepth_ = 0;
    std::vector<std::unique_ptr<Control>> retired_;
    std::map<std::string, std::string, std::less<>> notes_;
};

}  // namespace platform
