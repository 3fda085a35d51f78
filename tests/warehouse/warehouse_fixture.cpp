/*
 * Runs the whole program without a screen, on a data folder of its own and at a fixed time, so
 * that warehouse tests can compare exact dates, signatures and file bytes. Tests put records
 * straight into the data files with the write helpers, work a window, and then read the same files
 * back. Shown messages are handed out in batches, counted by a position kept in the fixture. A
 * separate guard swaps the file layer to make writes of one record size fail for as long as it
 * lives.
 */
#include "warehouse/warehouse_fixture.h"

#include <cerrno>
#include <cstring>

#include "dialogs/dialog_handoff_record.h"
#include "records/file_io.h"
#include "records/product_record.h"
#include "records/shell_records.h"
#include "records/values.h"

namespace warehousetest {

// The clock of 2026-03-05 09:05:33 is behind the expected "2026-3-5 9:05:33" signatures and the
// 20260305 in report names. The app takes its folder from data, so data has to be built first.
WarehouseTest::WarehouseTest()
    : data(false),
      app(platform::makeHeadlessServices(handles, records::makeLocalTime(2026, 3, 5, 9, 5, 33)), data.root()) {
    app::setUpProgram(app);
    app::startProgram(app);
}

// Keys go to records 1, 2, 3 and so on in the order given. An empty key becomes a deleted product
// with category "-", which keeps its record and so the numbers of those behind it.
void WarehouseTest::writeCatalogue(const std::vector<std::string>& keys) {
    records::RecordFile file(records::productCatalogueFile, records::ProductRecord::length);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        records::ProductRecord product;
        product.productNo = static_cast<std::int16_t>(i + 1);
        product.category = keys[i].empty() ? "-" : "电机";
        product.model = keys[i];
        file.write(static_cast<std::int64_t>(i + 1), product);
    }
}

// The part's own number picks the record, so it must be set, from 1 up. Writing the same number
// again replaces the part, which is how tests imitate a change by another window.
void WarehouseTest::writePart(const std::string& key, const records::PartRecord& part) {
    records::RecordFile(records::partFilePath(key), records::PartRecord::length).write(part.partNo, part);
}

records::PartRecord WarehouseTest::part(const std::string& key, int n) {
    return records::RecordFile(records::partFilePath(key), records::PartRecord::length).read<records::PartRecord>(n);
}

void WarehouseTest::writeUnitName(int unitId, const std::string& name, bool enabled) {
    records::UnitNameRecord unit;
    unit.name = name;
    // A unit is switched on by holding its own number as the code and off by 0: unit 13 switched
    // on stores 13. The name is stored either way.
    unit.enableCode = static_cast<std::int16_t>(enabled ? unitId : 0);
    records::RecordFile(records::unitNamesFile, records::UnitNameRecord::length).write(unitId, unit);
}

void WarehouseTest::writeLastUser(const std::string& name) {
    records::LastUserRecord user;
    user.userName = name;
    records::RecordFile(records::departmentLastUserFile, records::LastUserRecord::length).write(1, user);
}

void WarehouseTest::writePlan(const std::string& path, const std::vector<records::PlanLineRecord>& lines) {
    records::RecordFile file(path, records::PlanLineRecord::length);
    int n = 0;
    for (auto line : lines) {
        // Lines are renumbered from 1 on a copy, so whatever number the caller's line carries is
        // ignored and number and record always agree.
        line.lineNo = static_cast<std::int16_t>(++n);
        file.write(n, line);
    }
}

records::PlanLineRecord WarehouseTest::planLine(const std::string& path, int n) {
    return records::RecordFile(path, records::PlanLineRecord::length).read<records::PlanLineRecord>(n);
}

void WarehouseTest::writePickedPlan(const std::string& path) {
    dialogs::writeDialogHandoff(dialogs::planHandoffFile, path, 3);
}

// Expects that older messages were taken and that before was read ahead of the attempt. The report
// must be without bytes, so this does not suit a test that has already booked a line.
void WarehouseTest::expectRefused(platform::Window& window, const std::string& boxName, const std::string& text,
                                  const std::string& message, platform::Control& confirm, const std::string& file,
                                  const std::vector<std::uint8_t>& before, const std::string& report) {
    platform::Control* box = window.findControl(boxName);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_NE(box, nullptr) << boxName;
    app.type(*box, text);
    app.click(confirm);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{message});
    EXPECT_EQ(window.focus(), box);
    EXPECT_EQ(box->text(), text);
    EXPECT_TRUE(confirm.enabled());
    EXPECT_EQ(bytes(file), before);
    // The report holds no line: missing, or empty as the parts warehouse makes it at its opening.
    EXPECT_TRUE(bytes(report).empty());
}

// Returns the messages shown since the last call. With three shown and one taken before, it gives
// the second and third. The list itself is not cleared, so tests that count it directly are not
// disturbed.
std::vector<std::string> WarehouseTest::takeMessages() {
    std::vector<std::string> texts;
    const auto& shown = handles.messages->shown();
    for (std::size_t i = seen_; i < shown.size(); ++i) texts.push_back(shown[i].text);
    seen_ = shown.size();
    return texts;
}

// The fixed figures differ from one another, so a value put into the wrong field is noticed. The
// old signature has another day and user, which shows whether a booking signed anew.
records::PartRecord makePart(int n, const std::string& name, int stock, int blankStock, int purchasedStock) {
    records::PartRecord part;
    part.partNo = static_cast<std::int16_t>(n);
    part.name = name;
    part.qtyPerProduct = 1;
    part.plannedQty = 20;
    part.requiredQty = 24;
    part.stock = stock;
    part.blankStock = blankStock;
    part.purchasedStock = purchasedStock;
    part.scheduledQty = 6;
    part.wip = 4;
    part.completedQty = 3;
    part.plannedPurchase = 8;
    part.arrivalDate = "20260410";
    part.signature = "2026-3-1 8:00:00/王五";
    return part;
}

// One quantity serves as both ordered and planned. The line number is left for writePlan to set.
records::PlanLineRecord orderLine(const std::string& key, int planned) {
    records::PlanLineRecord line;
    line.modelKey = key;
    line.orderNo = "D-" + key;
    line.orderDate = "20260301";
    line.orderQty = planned;
    line.deliveryDate = "20260420";
    line.plannedQty = planned;
    line.signature = "2026-3-1 8:30:00/李四";
    return line;
}

records::PlanLineRecord totalLine(int stock, int issued, int received, int wip) {
    records::PlanLineRecord line;
    line.orderNo = "合计：";
    line.orderDate = "--";
    line.stock = stock;
    line.issuedTotal = issued;
    line.receivedTotal = received;
    line.wip = wip;
    // The kind is set explicitly, so the total does not have to be recognised by its text.
    line.lineKind = records::totalLineKind;
    return line;
}

records::Bytes numberedLines(std::size_t length, int count) {
    records::Bytes all(length * static_cast<std::size_t>(count), 0);
    for (int n = 1; n <= count; ++n) {
        const auto lineNo = static_cast<std::int16_t>(n);
        std::memcpy(all.data() + static_cast<std::size_t>(n - 1) * length, &lineNo, 2);
    }
    return all;
}

struct FailingRecordWrites::Io : records::FileIo {
    // Installs itself as the file layer and keeps the one it replaces, for the destructor to put
    // back.
    explicit Io(std::size_t length) : length(length), before(records::setFileIo(this)) {}
    ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) override {
        // The record size is the only thing tested, so other files whose records have this length
        // would fail too; all other sizes are really written.
        if (size == length) {
            errno = EIO;
            return -1;
        }
        return records::FileIo::pwrite(fd, data, size, offset);
    }
    std::size_t length;
    records::FileIo* before;
};

FailingRecordWrites::FailingRecordWrites(std::size_t length) : io_(new Io(length)) {}

FailingRecordWrites::~FailingRecordWrites() {
    // The former layer must be back before the delete, or later writes would go through a
    // destroyed object. Nested guards have to end in reverse order.
    records::setFileIo(io_->before);
    delete io_;
}

}  // namespace warehousetest
