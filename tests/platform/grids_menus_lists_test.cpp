// The grid's current cell through a listing and the arrow keys, a list box's choice by the arrow
// keys, pop-up menus that only offer what is open and enabled, and the file pickers' lists in the
// data root.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/drives.h"
#include "records/data_path.h"
#include "support/test_support.h"

using namespace platform;

namespace {

class ListingWindow : public Window {
public:
    static constexpr const char* windowName = "Listing";
    explicit ListingWindow(Application& app) : Window(app, windowName) {}

    Grid* bg1 = nullptr;
    ListBox* List1 = nullptr;
    MenuEntry* a = nullptr;
    MenuEntry* hj = nullptr;
    MenuEntry* dkhj = nullptr;
    MenuEntry* bfjh = nullptr;
    PopupAlignment alignment = PopupAlignment::Left;
    std::vector<std::string> log;

protected:
    void design() override {
        bg1 = &add<Grid>("bg1", 0, 0, 6000, 3000);
        List1 = &add<ListBox>("List1", 0, 3100, 3000, 1500);
        for (const char* part : {"轴", "齿轮", "端盖"}) List1->addItem(part);
        List1->Click = [this] { log.push_back("Click " + std::to_string(List1->listIndex())); };
        a = &addMenu("a", "a", nullptr);
        a->setVisible(false);  // a pop-up menu, hidden from the menu bar
        hj = &addMenu("hj", "汇总合计", a);
        dkhj = &addMenu("dkhj", "选择汇总点", hj);
        bfjh = &addMenu("bfjh", "备份计划", a);
        for (auto* entry : {dkhj, bfjh}) entry->Click = [this, entry] { log.push_back(entry->name()); };
        bg1->MouseDown = [this](MouseButton button, int, int) {
            if (button == MouseButton::Right) popupMenu(*a, alignment);
        };
        bg1->KeyDown = [this](int& code, int) {
            log.push_back("KeyDown " + std::to_string(code));
            if (code == 37 && bg1->col() == 1) code = 0;  // the handler keeps the key
        };
    }
    void Form_Load() override { setUpGrid(*bg1, {{600, " 序号"}, {2000, "  名称"}, {1000, " 数量"}}); }
};

// What the desktop view does with a pop-up: it shows it, and the user picks an entry while it
// is open.
class PickingView : public ViewListener {
public:
    explicit PickingView(Application& app) : app_(app) {}
    void windowShown(Window&) override {}
    void windowHidden(Window&) override {}
    void windowChanged(Window&) override {}
    void windowActivated(Window&) override {}
    void controlChanged(Control&) override {}
    void focusChanged(Window&, Control*) override {}
    void popupMenu(Window&, MenuEntry& menu, PopupAlignment alignment) override {
        shownAlignment = alignment;
        picked = app_.choosePopupEntry(*menu.children().back());
    }
    PopupAlignment shownAlignment = PopupAlignment::Left;
    bool picked = false;

private:
    Application& app_;
};

class ListingTest : public ::testing::Test {
protected:
    ListingTest() : app(makeHeadlessServices(handles, {}), ".") { app.registerWindow<ListingWindow>(); }
    ListingWindow& shown() {
        auto& window = app.window<ListingWindow>();
        window.show();
        return window;
    }
    HeadlessServices handles;
    Application app;
};

TEST_F(ListingTest, TheCurrentCellFollowsTheSetUpAndTheListing) {
    auto& w = shown();
    EXPECT_EQ(w.bg1->row(), 0);  // the header row, last column
    EXPECT_EQ(w.bg1->col(), 2);
    for (int row = 1; row <= 3; ++row) {
        w.bg1->setCell(row, 0, std::to_string(row));
        w.bg1->setCell(row, 1, "零件");
    }
    EXPECT_EQ(w.bg1->row(), 3);
    EXPECT_EQ(w.bg1->col(), 1);
    w.bg1->setTextMatrix(7, 2, "x");  // TextMatrix leaves the current cell where it is
    EXPECT_EQ(w.bg1->row(), 3);
    EXPECT_EQ(w.bg1->text(), "零件");
}

TEST_F(ListingTest, ArrowKeysMoveTheCurrentCellWithinTheCellsThatAreNotFixed) {
    struct Case {
        int row, col, key, wantRow, wantCol;
    };
    const Case cases[] = {
        {0, 2, 40, 1, 2},        // from the header row down into the data
        {1, 1, 38, 1, 1},        // not up into the header
        {4, 2, 38, 3, 2},        //
        {4, 2, 39, 4, 2},        // the last column stays
        {4, 2, 37, 4, 1},        //
        {4, 1, 37, 4, 1},        // the handler kept this key
        {4999, 1, 40, 4999, 1},  // the last row stays
    };
    auto& w = shown();
    for (const Case& c : cases) {
        w.bg1->setRow(c.row);
        w.bg1->setCol(c.col);
        ASSERT_TRUE(app.keyDown(*w.bg1, c.key));
        EXPECT_EQ(w.bg1->row(), c.wantRow) << c.row << "," << c.col << " key " << c.key;
        EXPECT_EQ(w.bg1->col(), c.wantCol) << c.row << "," << c.col << " key " << c.key;
    }
    EXPECT_EQ(w.log.size(), std::size(cases));
    EXPECT_EQ(w.focus(), w.bg1);
}

TEST_F(ListingTest, AListBoxChoosesOnlyByTheKeysAndClicksNotByTheFocus) {
    auto& w = shown();
    ASSERT_TRUE(app.focus(*w.List1));
    EXPECT_EQ(w.List1->listIndex(), -1);
    EXPECT_TRUE(w.log.empty());
    struct Case {
        int from, key, want;
        bool clicked;
    };
    const Case cases[] = {
        {-1, 40, 0, true},  // ↓ with nothing chosen: the first
        {0, 40, 1, true},   //
        {2, 40, 2, false},  // the last stays, and no Click
        {2, 38, 1, true},   //
        {0, 38, 0, false},  // the first stays
        {-1, 38, 0, true},  // ↑ with nothing chosen: the first too
        {1, 37, 1, false},  // ← and → do not move the choice
        {1, 39, 1, false},  //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
        w.List1->setListIndex(c.from);
        w.log.clear();
        ASSERT_TRUE(app.keyDown(*w.List1, c.key));
        EXPECT_EQ(w.List1->listIndex(), c.want);
        EXPECT_EQ(w.log,
                  c.clicked ? std::vector<std::string>{"Click " + std::to_string(c.want)} : std::vector<std::string>{});
    }
}

TEST_F(ListingTest, OnlyAnEnabledEntryOfTheOpenPopupCanBeChosen) {
    auto& w = shown();
    EXPECT_FALSE(app.choosePopupEntry(*w.bfjh));  // nothing open
    ASSERT_TRUE(app.cell(*w.bg1, 1, 1, CellAction::RightClick));
    EXPECT_EQ(app.openPopup(), w.a);
    w.hj->setEnabled(false);
    EXPECT_FALSE(app.choosePopupEntry(*w.dkhj));  // under a disabled menu
    ASSERT_TRUE(app.choosePopupEntry(*w.bfjh));
    EXPECT_EQ(app.openPopup(), nullptr);  // choosing closes it
    EXPECT_FALSE(app.choosePopupEntry(*w.bfjh));
    // Other input closes it too.
    ASSERT_TRUE(app.cell(*w.bg1, 1, 1, CellAction::RightClick));
    ASSERT_TRUE(app.cell(*w.bg1, 2, 1, CellAction::Click));
    EXPECT_FALSE(app.choosePopupEntry(*w.bfjh));
    EXPECT_EQ(w.log, (std::vector<std::string>{"bfjh"}));

    // On a desktop the entry is picked while the pop-up is shown; it is shown centred on request.
    PickingView view(app);
    app.setView(&view);
    w.alignment = PopupAlignment::Centre;
    ASSERT_TRUE(app.cell(*w.bg1, 1, 1, CellAction::RightClick));
    app.setView(nullptr);
    EXPECT_TRUE(view.picked);
    EXPECT_EQ(view.shownAlignment, PopupAlignment::Centre);
    EXPECT_EQ(w.log, (std::vector<std::string>{"bfjh", "bfjh"}));
    EXPECT_EQ(app.openPopup(), nullptr);
}

class PickerWindow : public Window {
public:
    static constexpr const char* windowName = "dkjh";
    explicit PickerWindow(Application& app) : Window(app, windowName) {}
    DriveList* Drive1 = nullptr;
    DirectoryList* Dir1 = nullptr;
    FileList* File1 = nullptr;
    std::vector<std::string> log;

protected:
    void design() override {
        Drive1 = &add<DriveList>("Drive1", 120, 75, 1815, 300);
        Dir1 = &add<DirectoryList>("Dir1", 120, 480, 1815, 2190);
        File1 = &add<FileList>("File1", 2040, 75, 4155, 2610);
        File1->setPattern("*.ddj");
        Dir1->Click = [this] { log.push_back("Dir1.Click " + Dir1->fileName()); };
        Dir1->Change = [this] {
            log.push_back("Dir1.Change " + Dir1->path().string());
            File1->setPath("molva\\计划文件");
        };
    }
};

TEST(FileLists, StartInTheDataRootAndReportPathsRelativeToIt) {
    testsupport::TempDataFolder data;
    data.makeFolder("MOLVA\\计划文件");
    std::ofstream(data.root() / "MOLVA" / "计划文件" / "20260305JH.ddj") << "x";
    std::ofstream(data.root() / "旧计划.DDJ") << "x";
    HeadlessServices handles;
    Application app(makeHeadlessServices(handles, {}), data.root());
    app.setPathResolver([](std::string_view path) { return records::resolveDataPath(path); });
    // The folder that holds the data root is a drive, as a home folder is.
    const std::string holder = data.root().parent_path().string();
    const std::string rootName = data.root().filename().string();
    app.setDriveLister([holder] { return std::vector<std::string>{"/", holder}; });
    app.registerWindow<PickerWindow>();
    auto& picker = app.window<PickerWindow>();
    picker.show();

    EXPECT_EQ(picker.File1->path(), ".");
    EXPECT_EQ(picker.File1->items(), (std::vector<std::string>{"旧计划.DDJ"}));
    // The drive that holds the data root is chosen.
    EXPECT_EQ(picker.Drive1->items(), (std::vector<std::string>{"/", holder}));
    EXPECT_EQ(picker.Drive1->fileName(), holder);
    // The open path (the drive, then the data root, which is current and chosen), then the
    // sub-folders.
    EXPECT_EQ(picker.Dir1->items(), (std::vector<std::string>{holder, rootName, "MOLVA"}));
    EXPECT_EQ(picker.Dir1->currentIndex(), 1);
    EXPECT_EQ(picker.Dir1->listIndex(), 1);

    // A single click chooses a directory without opening it; a double click opens it.
    ASSERT_TRUE(app.clickDirectory(*picker.Dir1, "MOLVA"));
    EXPECT_EQ(picker.Dir1->path(), ".");
    EXPECT_EQ(picker.Dir1->listIndex(), 2);
    EXPECT_EQ(picker.Dir1->currentIndex(), 1);
    ASSERT_TRUE(app.chooseFile(*picker.Dir1, "MOLVA"));
    EXPECT_EQ(picker.Dir1->path(), "MOLVA");
    EXPECT_EQ(picker.Dir1->items(), (std::vector<std::string>{holder, rootName, "MOLVA", "计划文件"}));
    EXPECT_EQ(picker.Dir1->currentIndex(), 2);
    EXPECT_EQ(picker.Dir1->listIndex(), 2);
    // The file list's folder, resolved like any data path, makes a short data path.
    EXPECT_EQ(picker.File1->path().string() + "\\" + picker.File1->items().at(0), "molva\\计划文件\\20260305JH.ddj");
    // A folder of the open path opens that many steps up, named from the data root; opening the
    // folder shown changes nothing; ".." names the parent.
    ASSERT_TRUE(app.chooseFileAt(*picker.Dir1, 2));
    ASSERT_TRUE(app.chooseFileAt(*picker.Dir1, 0));
    EXPECT_EQ(picker.Dir1->path(), "..");
    EXPECT_EQ(picker.Dir1->items().at(0), holder);
    EXPECT_EQ(picker.Dir1->currentIndex(), 0);
    EXPECT_EQ(picker.Dir1->indexOf(".."), -1);  // nothing above the drive
    ASSERT_TRUE(app.chooseFile(*picker.Dir1, rootName));
    ASSERT_TRUE(app.chooseFile(*picker.Dir1, "MOLVA"));
    ASSERT_TRUE(app.chooseFile(*picker.Dir1, ".."));
    EXPECT_EQ(picker.Dir1->path(), ".");
    EXPECT_EQ(picker.log, (std::vector<std::string>{"Dir1.Click MOLVA", "Dir1.Change MOLVA", "Dir1.Change ..",
                                                    "Dir1.Change .", "Dir1.Change MOLVA", "Dir1.Change ."}));
    EXPECT_FALSE(app.clickDirectory(*picker.File1, "20260305JH.ddj"));  // not a directory list
    EXPECT_FALSE(app.chooseFileAt(*picker.Dir1, 9));

    // A folder outside every drive hangs from "/"; one that cannot be read lists no sub-folders.
    app.setDriveLister([] { return std::vector<std::string>{"/srv/share"}; });
    picker.Dir1->setPath((data.root() / "gone").string());
    EXPECT_EQ(picker.Dir1->items().front(), "/");
    EXPECT_EQ(picker.Dir1->items().back(), "gone");
    EXPECT_EQ(picker.Dir1->currentIndex(), static_cast<int>(picker.Dir1->items().size()) - 1);
}

TEST(Drives, TheRootTheHomeFolderAndTheReadableMountsOfTheRemovableMediaPlaces) {
    const std::string table =
        "sysfs /sys sysfs rw 0 0\n"
        "/dev/sda1 / ext4 rw 0 0\n"
        "/dev/sdb1 /media/anna/U\\040盘 vfat rw 0 0\n"
        "/dev/sdc1 /run/media/anna/BACKUP ext4 rw 0 0\n"
        "/dev/sdd1 /run/media/bert/THEIRS ext4 rw 0 0\n"
        "server:/plant /mnt/plant nfs rw 0 0\n"
        "/dev/sde1 /mnt ext4 rw 0 0\n"
        "/dev/sdf1 /mediaeval ext4 rw 0 0\n"
        "/dev/sdg1 /media/anna/LOCKED ext4 rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/sdb1 /media/anna/U\\040盘 vfat rw 0 0\n";
    const std::vector<std::string> mounts = parseMountTable(table);
    ASSERT_EQ(mounts.size(), 11u);
    EXPECT_EQ(mounts[2], "/media/anna/U 盘");

    const auto readable = [](const std::string& folder) { return folder != "/media/anna/LOCKED"; };
    EXPECT_EQ(reachableDrives({mounts, "/home/anna/", "anna"}, readable),
              (std::vector<std::string>{"/", "/home/anna", "/media/anna/U 盘", "/mnt", "/mnt/plant",
                                        "/run/media/anna/BACKUP"}));
    // Without a home folder or a user name only the shared places count; "/" is always there.
    EXPECT_EQ(reachableDrives({{"/run/media/anna/BACKUP"}, "", ""}, readable), (std::vector<std::string>{"/"}));
    EXPECT_EQ(reachableDrives({{}, "/", "anna"}, readable), (std::vector<std::string>{"/"}));

    // The deepest drive holds a folder, by whole folder names.
    const std::vector<std::string> drives{"/", "/home/anna", "/mnt", "/mnt/plant"};
    EXPECT_EQ(driveHolding(drives, "/home/anna/plant/MOLVA"), 1);
    EXPECT_EQ(driveHolding(drives, "/home/annabel"), 0);
    EXPECT_EQ(driveHolding(drives, "/mnt/plant/"), 3);
    EXPECT_EQ(driveHolding(drives, "/mnt/plant/../x"), 2);
    EXPECT_EQ(driveHolding({"/media/x"}, "/srv"), -1);

    EXPECT_TRUE(folderReadable("/"));
    EXPECT_FALSE(folderReadable("/nowhere/at/all"));
}

TEST(FileLists, JoinFoldsDotsAndKeepsAbsolutePaths) {
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    };
    const Case cases[] = {
        {".", "MOLVA", "MOLVA"},
        {"MOLVA", "..", "."},
        {".", "..", ".."},
        {"..", "x", "..\\x"},
        {"MOLVA\\计划文件", "..\\文本文件", "MOLVA\\文本文件"},
        {"MOLVA", "XTWJ/ljk", "MOLVA\\XTWJ\\ljk"},
        {"/tmp/a", "b", "/tmp/a/b"},
        {"/tmp", "../..", "/"},
        {"MOLVA", "/srv", "/srv"},
    };
    for (const Case& c : cases) EXPECT_EQ(joinListPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

}  // namespace
