// Files that the warehouses read only when they are there: a missing one reads as empty and is
// not made, one that is there but cannot be read is said once by the Warning naming it.
#include <gtest/gtest.h>

#include <filesystem>

#include "records/attribute_caption_record.h"
#include "records/shell_records.h"
#include "warehouse/warehouse_fixture.h"

namespace warehousetest {
namespace {

using FilesReadIfPresentTest = WarehouseTest;

TEST_F(FilesReadIfPresentTest, AFileThatCannotBeReadIsSaidNotShownAsEmpty) {
    const struct {
        const char* window;
        const char* file;
        bool opens;  // the window still opens after saying it
    } cases[] = {
        {"cprk", records::unitNamesFile, true},        // which assembly workshops are named
        {"gy", records::attributeCaptionFile, false},  // the weight captions: no grid of blank captions
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // Missing: nothing said, nothing made.
        std::filesystem::remove_all(testsupport::literalPath(c.file));
        app.runGuarded([&] { app.window(c.window)->show(); });
        EXPECT_TRUE(takeMessages().empty());
        EXPECT_FALSE(records::fileExists(c.file));
        app.closeWindow(*app.window(c.window));
        // A folder in its place: said once, naming it.
        std::filesystem::create_directory(testsupport::literalPath(c.file));
        app.runGuarded([&] { app.window(c.window)->show(); });
        const auto shown = takeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(c.file), std::string::npos) << shown[0];
        EXPECT_EQ(app.window(c.window)->visible(), c.opens);
        app.closeWindow(*app.window(c.window));
        takeMessages();
    }
}

}  // namespace
}  // namespace warehousetest
