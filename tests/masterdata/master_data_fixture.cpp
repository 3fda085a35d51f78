/*
 * Runs a headless program on a temporary data folder and drives its windows by simulated
 * selections, clicks and key presses. The constructor prepares the program, its folders and the
 * last user's name. A test then writes its products, opens a window through one of the open
 * helpers and types into the window that helper returns. Products have to be written first, so
 * that the list has an item to select.
 */
#include "masterdata/master_data_fixture.h"

#include <filesystem>

#include "app/program.h"
#include "records/ma.h"
#include "records/shell_records.h"
#include "records/values.h"

namespace mdtest {

// Members are built in the order the header declares them, so `data` and `handles` must stay ahead
// of `app`, which uses both here. The fixed time lets tests compare signatures exactly.
MasterDataTest::MasterDataTest()
    : app(platform::makeHeadlessServices(handles, records::makeLocalTime(2026, 3, 5, 9, 5, 33)), data.root()) {
    app::setUpProgram(app);
    records::MA::createDataDirectories();
    records::RecordFile last(records::administratorLastUserFile, records::LastUserRecord::length);
    last.write(1, records::LastUserRecord{"管理员"});
}

void MasterDataTest::writeProducts(const std::vector<std::vector<std::string>>& products) {
    records::RecordFile file(records::productCatalogueFile, records::ProductRecord::length);
    for (std::size_t i = 0; i < products.size(); ++i) {
        const auto& p = products[i];
        records::ProductRecord record;
        // The number equals the record position, so list index 0 stands for product 1.
        record.productNo = static_cast<std::int16_t>(i + 1);
        // `at` throws when a row has fewer than four texts; the two options may be left out.
        record.category = p.at(0);
        record.name = p.at(1);
        record.series = p.at(2);
        record.model = p.at(3);
        record.option1 = p.size() > 4 ? p[4] : "";
        record.option2 = p.size() > 5 ? p[5] : "";
        file.write(static_cast<std::int64_t>(i + 1), record);
    }
}

std::size_t MasterDataTest::fileSize(const std::string& definedPath) {
    return testsupport::readFileBytes(definedPath).size();
}

std::vector<std::string> MasterDataTest::messages() const {
    std::vector<std::string> texts;
    for (const auto& message : handles.messages->shown()) texts.push_back(message.text);
    return texts;
}

masterdata::DP2& MasterDataTest::openPartList(int listIndex) {
    auto& window = app.window<masterdata::DP2>();
    window.show();
    app.select(*window.List1, listIndex);
    return window;
}

masterdata::DP1& MasterDataTest::openCatalogue() {
    auto& window = app.window<masterdata::DP1>();
    window.show();
    app.click(*window.Command7);
    return window;
}

void MasterDataTest::enterProduct(masterdata::DP1& window, const std::vector<std::string>& texts) {
    platform::Control* boxes[] = {window.Combo1, window.Combo2, window.Combo3,
                                  window.Text2,  window.Text4,  window.Text5};
    // Boxes without a text are typed empty, so nothing left from an earlier product is confirmed.
    for (std::size_t i = 0; i < 6; ++i) app.type(*boxes[i], i < texts.size() ? texts[i] : "");
    app.click(*window.Command1);
}

void MasterDataTest::typePart(masterdata::DP2& window, const std::string& name, const std::string& quantity) {
    app.type(*window.Combo1, name);
    app.key(*window.Combo1, 13);
    app.type(*window.Text3, quantity);
    app.key(*window.Text3, 13);
}

}  // namespace mdtest
