// The plan picker and the text viewer on an offscreen screen, filled with data and Chinese text:
// each is grabbed to build/pictures/<window>.png for a person to look at, and checked for what a
// user would see.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <string>

#include "app/program.h"
#include "dialogs/dialog_callers.h"
#include "dialogs/dialog_handoff_record.h"
#include "dialogs/dkjh.h"
#include "dialogs/kwj.h"
#include "gui/pictures.h"
#include "gui/qt_application.h"
#include "platform/application.h"
#include "platform/qt/desktop_view.h"
#include "platform/qt/look.h"
#include "records/fixed_text.h"
#include "support/test_support.h"

using namespace platform;

namespace {

TEST(DialogsOnScreen, PlanPickerAndTextViewerShowTheirFilesAndChineseText) {
    guitest::ensureQtApplication();
    testsupport::TempDataFolder data(false);
    HeadlessServices handles;
    Application app(makeHeadlessServices(handles, {}), data.root());
    app::setUpProgram(app);
    // The drives of a plant PC: the root, the folder that holds the data and a USB stick.
    const std::string holder = data.root().parent_path().string();
    app.setDriveLister([holder] { return std::vector<std::string>{"/", holder, "/media/anna/U盘"}; });
    DesktopView view(app);
    view.attach();
    view.resize(1024, 768);
    view.show();
    app::startProgram(app);

    for (const char* plan : {"20260301JH.ddj", "20260305JH.ddj", "20260312JH.DDJ"})
        testsupport::writeFileBytes(std::string("MOLVA\\计划文件\\") + plan, {});
    dialogs::writeDialogHandoff(dialogs::planHandoffFile, "", dialogs::PlanPickerCallerCode::zdgz);
    auto& picker = app.window<dialogs::dkjh>();
    picker.show();
    ASSERT_TRUE(app.chooseFile(*picker.Dir1, "MOLVA"));
    ASSERT_TRUE(app.chooseFile(*picker.File1, "20260305JH.ddj"));
    // The drive of the data root is shown, and the directory list marks the folder it is in.
    QApplication::processEvents();
    auto* drives = qobject_cast<QComboBox*>(view.widgetOf(*picker.Drive1));
    ASSERT_NE(drives, nullptr);
    EXPECT_EQ(drives->currentText().toStdString(), holder);
    auto* folders = qobject_cast<QListWidget*>(view.widgetOf(*picker.Dir1));
    ASSERT_NE(folders, nullptr);
    EXPECT_EQ(folders->currentRow(), picker.Dir1->currentIndex());
    EXPECT_EQ(folders->currentItem()->text(), QString("MOLVA"));
    QMdiSubWindow* sub = view.subWindowOf(picker);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, qt::pixels(100)));
    EXPECT_EQ(picker.Text1->text(), "MOLVA\\计划文件\\20260305JH.ddj");
    // The inner area holds the path box and the open button.
    ASSERT_NE(sub->widget(), nullptr);
    EXPECT_GE(sub->widget()->height(), 3225 / 15);
    EXPECT_GE(sub->widget()->width(), 6300 / 15);
    guitest::savePicture(view, "dkjh");
    app.closeWindow(picker);

    // A report whose columns line up with blanks, as the system writes its texts.
    const std::string text =
        "                 汇 总 计 划\r\n"
        "序号  型号              名称        计划数   库存\r\n"
        "  1   YB2160-4D2B5      电机            12      3\r\n"
        "  2   IS80-65-160       清水泵           5      0\r\n"
        "      合计：                            17      3\r\n";
    const std::string stored = records::toGbk(text);
    testsupport::writeFileBytes("MOLVA\\文本文件\\汇总计划.txt",
                                std::vector<std::uint8_t>(stored.begin(), stored.end()));
    dialogs::writeDialogHandoff(dialogs::textHandoffFile, "MOLVA\\文本文件\\汇总计划.txt",
                                dialogs::TextViewerCallerCode::zdgz);
    auto& viewer = app.window<dialogs::kwj>();
    viewer.show();
    ASSERT_EQ(viewer.Text1->text(), text);
    sub = view.subWindowOf(viewer);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, qt::pixels(400)));
    EXPECT_GE(sub->widget()->height(), 6720 / 15);
    QWidget* box = view.widgetOf(*viewer.Text1);
    ASSERT_NE(box, nullptr);
    // The columns line up only when every character is as wide as any other of its kind, and a
    // Chinese character as wide as two others: the width of its two bytes in the file.
    const QFontMetrics metrics(box->font());
    const int one = metrics.horizontalAdvance(QString("i"));
    EXPECT_EQ(metrics.horizontalAdvance(QString("M")), one) << QFontInfo(box->font()).family().toStdString();
    EXPECT_EQ(metrics.horizontalAdvance(QString(" ")), one);
    EXPECT_EQ(metrics.horizontalAdvance(QString("电")), 2 * one);
    QString shown;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) shown = plain->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(box)) shown = rich->toPlainText();
    EXPECT_TRUE(shown.contains("汇 总 计 划"));
    EXPECT_TRUE(shown.contains("清水泵"));
    guitest::savePicture(view, "kwj");
    app.closeWindow(viewer);
    EXPECT_TRUE(handles.messages->shown().empty());
}

}  // namespace
