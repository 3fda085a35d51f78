#pragma once
// Pictures of windows for a person to look at: build/pictures/<window>.png beside the test
// program's folder, or in the folder CORVANE_GUI_PICTURES names.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QString>
#include <QTableView>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/grid.h"
#include "platform/qt/desktop_view.h"
#include "platform/qt/look.h"

namespace guitest {

inline std::filesystem::path picturesFolder() {
    if (const char* given = std::getenv("CORVANE_GUI_PICTURES")) return given;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("pictures") : program.parent_path().parent_path() / "pictures";
}

// A grid a clerk can read: its text at least 9 pt, and every listed cell whole in its column,
// drawn at most a quarter narrower than its face.
inline void expectReadableGrid(platform::DesktopView& view, const platform::Grid& grid) {
    SCOPED_TRACE(grid.name());
    auto* table = qobject_cast<QTableView*>(view.widgetOf(grid));
    ASSERT_NE(table, nullptr);
    EXPECT_GE(table->font().pointSizeF(), 9.0);
    const QFontMetrics metrics(table->font());
    for (int row = grid.fixedRows(); row < std::min(grid.rows(), 60); ++row) {
        for (int col = 0; col < grid.cols(); ++col) {
            const QString text = table->model()->index(row, col).data().toString();
            if (text.isEmpty()) continue;
            // A fixed column stands in the band down the left, as wide as the grid makes it.
            const int width = col < grid.fixedCols() ? platform::qt::pixels(grid.colWidth(col))
                                                     : table->horizontalHeader()->sectionSize(col);
            const int room = width - 3;
            EXPECT_LE(metrics.horizontalAdvance(text) * 3 / 4, room)
                << "row " << row << " col " << col << ": " << text.toStdString();
        }
    }
}

inline void savePicture(platform::DesktopView& view, const std::string& name) {
    const QImage picture = view.grabPicture();
    ASSERT_FALSE(picture.isNull());
    std::filesystem::create_directories(picturesFolder());
    EXPECT_TRUE(picture.save(QString::fromStdString((picturesFolder() / (name + ".png")).string())));
}

}  // namespace guitest
