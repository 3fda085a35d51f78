#pragma once
// Pictures of windows for a person to look at: build/pictures/<window>.png beside the test
// program's folder, or in the folder CORVANE_GUI_PICTURES names.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/qt/desktop_view.h"

namespace guitest {

inline std::filesystem::path picturesFolder() {
    if (const char* given = std::getenv("CORVANE_GUI_PICTURES")) return given;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("pictures") : program.parent_path().parent_path() / "pictures";
}

inline void savePicture(platform::DesktopView& view, const std::string& name) {
    const QImage picture = view.grabPicture();
    ASSERT_FALSE(picture.isNull());
    std::filesystem::create_directories(picturesFolder());
    EXPECT_TRUE(picture.save(QString::fromStdString((picturesFolder() / (name + ".png")).string())));
}

}  // namespace guitest
