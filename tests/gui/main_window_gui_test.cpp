// The program's main window on a real (offscreen) screen: the menus, the title panel at its
// place, and Chinese captions drawn with real glyphs rather than empty boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>

#include <cstdlib>
#include <set>

#include "app/bt.h"
#include "app/dpz.h"
#include "app/program.h"
#include "gui/pictures.h"
#include "gui/program_on_screen.h"
#include "gui/qt_application.h"
#include "platform/application.h"
#include "platform/qt/desktop_view.h"
#include "support/test_support.h"

using namespace platform;

namespace {

// Draws each character alone: a font without the glyphs draws one and the same box for all.
std::set<QByteArray> distinctGlyphPictures(const QFont& font, const QString& text) {
    std::set<QByteArray> pictures;
    const QFontMetrics metrics(font);
    for (const QChar c : text) {
        QImage image(metrics.height() * 2, metrics.height() * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, QString(c));
        painter.end();
        pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    return pictures;
}

TEST(MainWindowOnScreen, ShowsMenusAndTitlePanelWithChineseGlyphs) {
    guitest::ProgramOnScreen screen;
    Application& app = screen.app;
    {
        DesktopView& view = *screen.view;
        guitest::savePicture(view, "DPZ");

        EXPECT_EQ(view.windowTitle(), QString("Tessaly 2.031"));
        auto& dpz = app.window<app::DPZ>();
        QAction* database = view.actionOf(*dpz.sjkjl);
        ASSERT_NE(database, nullptr);
        EXPECT_EQ(database->text(), QString("建立数据库"));
        EXPECT_TRUE(view.actionOf(*dpz.TC)->isVisible());
        EXPECT_FALSE(view.actionOf(*dpz.gmm)->isEnabled());

        // The title panel sits at 800, 1200 twips, inert.
        auto& panel = app.window<app::bt>();
        QMdiSubWindow* sub = view.subWindowOf(panel);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->pos(), QPoint(800 / 15, 1200 / 15));
        EXPECT_FALSE(sub->isEnabled());

        auto* name = qobject_cast<QLabel*>(view.widgetOf(*panel.Label2));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QString("Tessaly"));

        const QString menuCaptions = "建立计划仓库零部件产品入库生部材料供应系统设置帮助退出";
        EXPECT_EQ(distinctGlyphPictures(view.menuBar()->font(), "建立数据库").size(), 5u);
        EXPECT_GE(distinctGlyphPictures(view.menuBar()->font(), menuCaptions).size(), 20u);
        EXPECT_EQ(distinctGlyphPictures(name->font(), "一二三四五").size(), 5u);
    }
}

}  // namespace
