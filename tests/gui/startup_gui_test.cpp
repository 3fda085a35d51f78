// The program's start on a real (offscreen) screen: a refused second copy shows its notice and
// no main window; the copy that runs has the keyboard.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "gui/qt_application.h"
#include "platform/application.h"
#include "platform/qt/desktop_services.h"
#include "platform/qt/desktop_view.h"
#include "support/test_support.h"
#include "support/wait_bound.h"

using namespace platform;

namespace {

TEST(StartOnScreen, TheMainWindowAppearsOnlyForTheCopyThatRuns) {
    guitest::ensureQtApplication();
    for (const bool anotherRunning : {true, false}) {
        testsupport::TempDataFolder data(false);
        HeadlessServices handles;
        Application app(makeHeadlessServices(handles, {}), data.root());
        app::setUpProgram(app);
        handles.instance->anotherRunning = anotherRunning;
        DesktopView view(app);
        EXPECT_EQ(view.startProgram([&] { app::startProgram(app); }), !anotherRunning);
        view.refreshNow();
        EXPECT_EQ(view.isVisible(), !anotherRunning);
        EXPECT_EQ(app.ended(), anotherRunning);
        if (anotherRunning) {
            ASSERT_EQ(handles.messages->shown().size(), 1u);
            EXPECT_EQ(handles.messages->shown()[0].kind, MessageKind::Notice);
            EXPECT_EQ(handles.messages->shown()[0].text, "有一用户正在使用 ！");
            EXPECT_EQ(view.mdiArea()->subWindowList().size(), 0);
        } else {
            EXPECT_TRUE(handles.messages->shown().empty());
            // The keys reach it at once, also without a window manager to give them.
            EXPECT_TRUE(QTest::qWaitFor([&] { return guitest::takesTheKeys(view); }));
        }
    }
}

// FIFOs in place of the booking journals: opening one to read would wait for a writer, and the
// main window would never appear. Each is refused at once as a file that cannot be opened, and the
// program runs on (the bound ends the test program, naming them, should the start wait all the same).
TEST(StartOnScreen, FifosInPlaceOfTheBookingJournalsAreRefusedAndTheMainWindowAppears) {
    guitest::ensureQtApplication();
    testsupport::TempDataFolder data;
    data.makeFolder("MOLVA\\XTWJ");
    const std::vector<std::string> journals{"MOLVA\\XTWJ\\sjsr.jnl", "MOLVA\\XTWJ\\cprk.jnl", "MOLVA\\XTWJ\\zj3a.jnl"};
    for (const auto& journal : journals) ASSERT_EQ(::mkfifo(testsupport::literalPath(journal).c_str(), 0644), 0);
    HeadlessServices handles;
    Application app(makeHeadlessServices(handles, {}), data.root());
    app::setUpProgram(app);
    DesktopView view(app);
    const testsupport::WaitBound bound(journals[0] + ", " + journals[1] + ", " + journals[2]);
    EXPECT_TRUE(view.startProgram([&] { app::startProgram(app); }));
    view.refreshNow();
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(app.ended());
    std::vector<std::string> told;
    for (const auto& shown : handles.messages->shown()) told.push_back(shown.text);
    std::vector<std::string> refused;
    for (const auto& journal : journals) refused.push_back("文件操作失败：" + journal + "\r\n无法打开文件");
    EXPECT_EQ(told, refused);
    for (const auto& journal : journals)
        EXPECT_TRUE(std::filesystem::is_fifo(testsupport::literalPath(journal))) << journal;
}

// What Qt says while it runs, kept for a test to read.
std::vector<std::string> qtComplaints;
void keepComplaint(QtMsgType, const QMessageLogContext&, const QString& message) {
    qtComplaints.push_back(message.toStdString());
}

TEST(StartOnScreen, QtHasAPrivateRuntimeFolderAndSaysNothingAboutIt) {
    guitest::ensureQtApplication();
    testsupport::TempDataFolder temporary(false);
    const std::string before = std::getenv("XDG_RUNTIME_DIR") != nullptr ? std::getenv("XDG_RUNTIME_DIR") : "";
    const std::filesystem::path base = temporary.root();
    const std::filesystem::path own = base / ("corvane-runtime-" + std::to_string(::geteuid()));
    ::setenv("TMPDIR", base.c_str(), 1);
    struct Case {
        const char* what;
        void (*prepare)(const std::filesystem::path& own);
    };
    const Case cases[] = {
        {"no folder yet", [](const std::filesystem::path&) {}},
        {"the folder from an earlier start", [](const std::filesystem::path&) {}},
        {"the folder readable by others", [](const std::filesystem::path& own) { ::chmod(own.c_str(), 0755); }},
        {"a link in its place",
         [](const std::filesystem::path& own) {
             std::filesystem::remove_all(own);
             std::filesystem::create_directory(own.parent_path() / "elsewhere");
             std::filesystem::create_directory_symlink(own.parent_path() / "elsewhere", own);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(own);
        ::unsetenv("XDG_RUNTIME_DIR");
        platform::provideRuntimeFolder();
        qtComplaints.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepComplaint);
        const std::string folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
        qInstallMessageHandler(previous);
        EXPECT_EQ(qtComplaints, std::vector<std::string>{});
        ASSERT_NE(std::getenv("XDG_RUNTIME_DIR"), nullptr);
        EXPECT_EQ(folder, std::getenv("XDG_RUNTIME_DIR"));
        struct stat info {};
        ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(std::filesystem::path(folder).parent_path(), base);
    }
    // A folder the session names is the one used.
    ::setenv("XDG_RUNTIME_DIR", own.c_str(), 1);
    platform::provideRuntimeFolder();
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), own.string());
    ::unsetenv("TMPDIR");
    if (before.empty()) ::unsetenv("XDG_RUNTIME_DIR");
    else ::setenv("XDG_RUNTIME_DIR", before.c_str(), 1);
}

}  // namespace
