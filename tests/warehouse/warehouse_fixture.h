#pragma once
// A started headless program over a fresh data folder, with short ways to lay down what the
// warehouses read: the catalogue, part files, unit names, the last department user, plans.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/application.h"
#include "records/part_record.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"
#include "support/test_support.h"

namespace warehousetest {

class WarehouseTest : public ::testing::Test {
protected:
    WarehouseTest();

    // The catalogue: product n has model `keys[n - 1]` (put whole into the model field).
    void writeCatalogue(const std::vector<std::string>& keys);
    void writePart(const std::string& key, const records::PartRecord& part);
    records::PartRecord part(const std::string& key, int n);
    void writeUnitName(int unitId, const std::string& name, bool enabled);
    void writeLastUser(const std::string& name);
    // A plan file with these lines, numbered from 1.
    void writePlan(const std::string& path, const std::vector<records::PlanLineRecord>& lines);
    records::PlanLineRecord planLine(const std::string& path, int n);
    void writePickedPlan(const std::string& path);

    // Types `text` into `box` and presses `confirm`: the booking must be refused with `message`,
    // the box keep its text and the focus, the button stay enabled, `file` keep the bytes
    // `before` and the report `report` hold no line.
    void expectRefused(platform::Window& window, const std::string& boxName, const std::string& text,
                       const std::string& message, platform::Control& confirm, const std::string& file,
                       const std::vector<std::uint8_t>& before, const std::string& report);

    // Texts of the boxes shown since the last call.
    std::vector<std::string> takeMessages();
    std::vector<std::uint8_t> bytes(const std::string& path) { return testsupport::readFileBytes(path); }

    testsupport::TempDataFolder data;
    platform::HeadlessServices handles;
    platform::Application app;

private:
    std::size_t seen_ = 0;
};

// A part with a name and its stock figures; flags by kind.
records::PartRecord makePart(int n, const std::string& name, int stock = 0, int blankStock = 0, int purchasedStock = 0);

// An order line of a model and the total line that closes its group.
records::PlanLineRecord orderLine(const std::string& key, int planned);
records::PlanLineRecord totalLine(int stock, int issued, int received, int wip);

// `count` report lines of `length` bytes numbered 1 to count, otherwise zero.
records::Bytes numberedLines(std::size_t length, int count);

// Every write of a record of `length` bytes fails, as on a device that has gone.
class FailingRecordWrites {
public:
    explicit FailingRecordWrites(std::size_t length);
    ~FailingRecordWrites();
    FailingRecordWrites(const FailingRecordWrites&) = delete;
    FailingRecordWrites& operator=(const FailingRecordWrites&) = delete;

private:
    struct Io;
    Io* io_;
};

}  // namespace warehousetest
