// The text viewer: what it shows of a text, whom it gives input back to, and that it writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/dialog_callers.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/dialog_handoff_record.h"
#include "dialogs/kwj.h"
#include "dialogs/window_frame.h"

using namespace testsupport;
using dialogtest::DialogTest;

namespace {

class TextViewerTest : public DialogTest {
protected:
    dialogs::kwj& viewer() { return dynamic_cast<dialogs::kwj&>(window("kwj")); }
    void showViewer() {
        app.runGuarded([&] { viewer().show(); });
    }
};

TEST_F(TextViewerTest, OpensWithItsDesign) {
    showViewer();
    auto& v = viewer();
    EXPECT_EQ(v.caption(), "速查汇总文本");
    EXPECT_EQ(std::make_pair(v.left(), v.top()), std::make_pair(0, 400));
    EXPECT_EQ(std::make_pair(v.width(), v.height()),
              std::make_pair(11505 + dialogs::frameWidthTwips, 6720 + dialogs::frameHeightTwips));
    EXPECT_EQ(v.background(), platform::Background::WindowBackColour);
    EXPECT_TRUE(v.Text1->multiLine());
    EXPECT_EQ(std::make_pair(v.Text1->width(), v.Text1->height()), std::make_pair(11460, 6660));
}

TEST_F(TextViewerTest, ShowsTheWholeTextAsStoredAndChangesNoFile) {
    // Columns aligned with blanks, Chinese text, CR LF line ends: shown byte for byte decoded.
    const std::string text = "零件名称    数量\r\n齿轮          12\r\n轴            3\r\n";
    touch("MOLVA\\文本文件\\配套供应.txt", records::toGbk(text));
    run("gy", "Command2");
    ASSERT_TRUE(viewer().visible());
    EXPECT_EQ(viewer().Text1->text(), text);

    // Typed text is lost when the viewer closes; neither file changes.
    const auto handoff = readFileBytes("MOLVA\\XTWJ\\LSCD4.DAT");
    ASSERT_TRUE(app.type(*viewer().Text1, "改过"));
    ASSERT_TRUE(app.closeWindow(viewer()));
    const std::string stored = records::toGbk(text);
    EXPECT_EQ(readFileBytes("MOLVA\\文本文件\\配套供应.txt"), std::vector<std::uint8_t>(stored.begin(), stored.end()));
    EXPECT_EQ(readFileBytes("MOLVA\\XTWJ\\LSCD4.DAT"), handoff);
    EXPECT_TRUE(window("gy").enabled());
}

TEST_F(TextViewerTest, ShowsWhatItCanOfEmptyMissingAndDamagedTexts) {
    touch("MOLVA\\文本文件\\empty.txt");
    touch("MOLVA\\文本文件\\damaged.txt", std::string("\xD6\xD0") + "\xFF" + "ok" + "\xB9");  // 中, bad, ok, cut
    // A link leading out of the data folder is not followed.
    std::ofstream(data.root() / "outside.txt") << "outside";
    std::filesystem::create_symlink(data.root() / "outside.txt", literalPath("MOLVA\\文本文件\\linked.txt"));
    // A text that is there but cannot be read is a failure, shown once; a path outside the
    // text folder is refused without being opened.
    const struct {
        const char* path;
        const char* shown;
        const char* warning;  // a part of the Warning shown, or null for none
    } cases[] = {
        {"MOLVA\\文本文件\\empty.txt", "", nullptr},
        {"MOLVA\\文本文件\\missing.txt", "", nullptr},
        {"", "", nullptr},
        {"MOLVA\\文本文件", "", " 文件路径不对，没有打开：MOLVA\\文本文件 ！"},  // a folder
        {"MOLVA\\文本文件\\damaged.txt", "中\uFFFDok\uFFFD", nullptr},
        {"MOLVA\\文本文件\\linked.txt", "", "MOLVA\\文本文件\\linked.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        dialogs::writeDialogHandoff(dialogs::textHandoffFile, c.path, dialogs::TextViewerCallerCode::gy);
        run("gy", "Command2");
        // gy names its own text; the case's path replaces it before the viewer reads it.
        ASSERT_TRUE(app.closeWindow(viewer()));
        window("gy").setEnabled(false);
        dialogs::writeDialogHandoff(dialogs::textHandoffFile, c.path, dialogs::TextViewerCallerCode::gy);
        const std::size_t shownBefore = handles.messages->shown().size();
        showViewer();
        EXPECT_EQ(viewer().Text1->text(), c.shown);
        const auto& shown = handles.messages->shown();
        ASSERT_EQ(shown.size(), shownBefore + (c.warning ? 1 : 0));
        if (c.warning) {
            EXPECT_EQ(shown.back().kind, platform::MessageKind::Warning);
            EXPECT_NE(shown.back().text.find(c.warning), std::string::npos) << shown.back().text;
        }
        ASSERT_TRUE(app.closeWindow(viewer()));
        EXPECT_TRUE(window("gy").enabled());
        EXPECT_FALSE(std::filesystem::exists(data.root() / "MOLVA/文本文件/missing.txt"));
    }
}

TEST_F(TextViewerTest, GivesBackTheCallerOfItsCode) {
    const struct {
        int code;
        const char* caller;  // null: none
    } cases[] = {{1, "jljh"}, {2, "zdgz"}, {3, "gy"}, {13, "CJ11a"}, {4, nullptr}, {0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        for (const char* name : {"jljh", "zdgz", "gy", "CJ11a"}) {
            app.runGuarded([&] { window(name).show(); });
            window(name).setEnabled(false);
        }
        dialogs::writeDialogHandoff(dialogs::textHandoffFile, "", static_cast<std::int16_t>(c.code));
        showViewer();
        ASSERT_TRUE(app.closeWindow(viewer()));
        for (const char* name : {"jljh", "zdgz", "gy", "CJ11a"})
            EXPECT_EQ(window(name).enabled(), c.caller != nullptr && std::string(c.caller) == name) << name;
    }
}

TEST_F(TextViewerTest, WithoutItsHandOffFileItKeepsThePreviousCallerAndCreatesNothing) {
    // No LSCD4.DAT at all reads as an empty record: nothing is shown and no window given back.
    app.runGuarded([&] { window("gy").show(); });
    window("gy").setEnabled(false);
    showViewer();
    EXPECT_FALSE(std::filesystem::exists(data.root() / "MOLVA/XTWJ/LSCD4.DAT"));
    ASSERT_TRUE(app.closeWindow(viewer()));
    EXPECT_FALSE(window("gy").enabled());

    // A hand-off that cannot be read keeps the caller of the previous opening.
    window("gy").setEnabled(true);
    run("gy", "Command2");
    ASSERT_TRUE(app.closeWindow(viewer()));
    window("gy").setEnabled(false);
    std::filesystem::remove_all(data.root() / "MOLVA/XTWJ");
    showViewer();
    EXPECT_EQ(viewer().Text1->text(), "");
    ASSERT_TRUE(app.closeWindow(viewer()));
    EXPECT_TRUE(window("gy").enabled());
    EXPECT_FALSE(std::filesystem::exists(data.root() / "MOLVA/XTWJ"));
    EXPECT_TRUE(handles.messages->shown().empty());
}

TEST_F(TextViewerTest, AskedForAgainWhileOpenItShowsTheNewTextAndGivesThePreviousCallerBack) {
    touch("MOLVA\\文本文件\\配套供应.txt", records::toGbk("配套"));
    // The outsourcing office writes its text when it opens and lists its parts; it is replaced
    // here after that.
    app.runGuarded([&] { window("CJ11a").show(); });
    touch("MOLVA\\文本文件\\外协-零部件计划.txt", records::toGbk("外协"));
    run("gy", "Command2");
    EXPECT_EQ(viewer().Text1->text(), "配套");
    run("CJ11a", "Command4");
    EXPECT_EQ(viewer().Text1->text(), "外协");
    EXPECT_TRUE(window("gy").enabled());
    EXPECT_FALSE(window("CJ11a").enabled());
    ASSERT_TRUE(app.closeWindow(viewer()));
    EXPECT_TRUE(window("CJ11a").enabled());
}

}  // namespace

namespace {

TEST_F(TextViewerTest, ALongTextIsShownUpToFourMegabytesAndSaysItWasCut) {
    const std::string path = "MOLVA\\文本文件\\long.txt";
    touch(path, std::string(dialogs::kwj::shownBytes + 1000, 'x'));
    dialogs::writeDialogHandoff(dialogs::textHandoffFile, path, dialogs::TextViewerCallerCode::gy);
    showViewer();
    EXPECT_EQ(viewer().Text1->text().size(), dialogs::kwj::shownBytes);
    ASSERT_EQ(handles.messages->shown().size(), 1u);
    EXPECT_EQ(handles.messages->shown().back().text, " 文本太长，只显示前 4 MB：" + path + " ！");
}

}  // namespace
