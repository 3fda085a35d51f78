#pragma once
// A headless program over a fresh data folder with the MOLVA tree, and the raw record helpers
// the master-data tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "masterdata/dp1.h"
#include "masterdata/dp2.h"
#include "platform/application.h"
#include "records/product_record.h"
#include "records/record_file.h"
#include "support/test_support.h"

namespace mdtest {

class MasterDataTest : public ::testing::Test {
protected:
    MasterDataTest();

    // Products 1, 2, ... with these six texts each (category, name, series, model, options).
    void writeProducts(const std::vector<std::vector<std::string>>& products);
    // `count` numbered records of type R built by `make(n)`, written as one file.
    template <class R, class Make>
    void writeNumbered(const std::string& definedPath, int count, Make make) {
        std::vector<std::uint8_t> bytes;
        for (int n = 1; n <= count; ++n) {
            const auto record = records::encodeRecord(make(n));
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        testsupport::writeFileBytes(definedPath, bytes);
    }
    template <class R>
    R readRecord(const std::string& definedPath, int n) {
        return records::RecordFile(definedPath, R::length).read<R>(n);
    }
    std::size_t fileSize(const std::string& definedPath);
    // Texts of the message boxes shown so far.
    std::vector<std::string> messages() const;
    // The part list, shown with the product of list item `listIndex` picked.
    masterdata::DP2& openPartList(int listIndex);
    // The catalogue opened for editing, and one product's six texts entered and confirmed.
    masterdata::DP1& openCatalogue();
    void enterProduct(masterdata::DP1& window, const std::vector<std::string>& texts);
    // Name and quantity typed as a user does, which enables the confirm button.
    void typePart(masterdata::DP2& window, const std::string& name, const std::string& quantity);

    testsupport::TempDataFolder data;
    platform::HeadlessServices handles;
    platform::Application app;
};

}  // namespace mdtest
