/*
 * Puts records into the data folder for the windows under test and reads them back for the
 * expectations. The writers store fixed-length records by number, counting from 1. To make a file
 * unreadable, unreadableWays first keeps its bytes, one of the returned ways then replaces it on
 * disk, and restore writes the kept bytes back, so the calls must come in that order.
 */
#include "workshops/workshop_fixture.h"

#include "dialogs/report_path_record.h"
#include "records/plan_code_record.h"
#include "records/shell_records.h"

#include <filesystem>

namespace workshoptest {

void WorkshopTest::writeRoute(const std::string& key, const std::string& partName, const std::vector<Step>& steps) {
    const std::string path = records::routeFilePath(records::routeFileName(key, partName));
    // Without this, a one-step route written over a three-step one would keep the old steps 2 and
    // 3.
    std::filesystem::remove(testsupport::literalPath(path));
    records::RecordFile file(path, records::RouteStepRecord::length);
    int n = 0;
    for (const Step& step : steps) {
        records::RouteStepRecord record;
        record.stepNo = static_cast<std::int16_t>(++n);
        // Unit 0 gets the empty step name whatever workshop was given; a blank name with another
        // unit, such as 13 with " ", is stored as it stands.
        record.workshopName = step.unitId == 0 ? records::emptyStepName : step.workshop;
        record.unitId = step.unitId;
        file.write(n, record);
    }
}

WorkshopTest::~WorkshopTest() {
    std::error_code ignored;
    // The copy lies beside the data root, not in it. The error code keeps a failed removal from
    // throwing out of the destructor, which would end the whole run.
    std::filesystem::remove(data.root().string() + "-outside", ignored);
}

std::vector<UnreadableWay> WorkshopTest::unreadableWays(const std::string& definedPath) {
    namespace fs = std::filesystem;
    const fs::path onDisk = testsupport::literalPath(definedPath);
    const fs::path outside = fs::path(data.root().string() + "-outside");
    kept_[definedPath] = testsupport::readFileBytes(definedPath);
    fs::copy_file(onDisk, outside, fs::copy_options::overwrite_existing);
    // The ways run after this function has returned, so they capture the paths by value.
    return {{"a folder in its place",
             [onDisk] {
                 fs::remove(onDisk);
                 fs::create_directory(onDisk);
             }},
            {"a link out of the data folder", [onDisk, outside] {
                 fs::remove(onDisk);
                 // The link leads to an identical copy, so only its target's place outside the
                 // root sets it apart from the original file.
                 fs::create_symlink(outside, onDisk);
             }}};
}

void WorkshopTest::restore(const std::string& definedPath) {
    // Removes the empty folder or the link itself, not the link's target; writing without this
    // would go through the link into the outside copy. A path not kept before makes at() throw.
    std::filesystem::remove(testsupport::literalPath(definedPath));
    testsupport::writeFileBytes(definedPath, kept_.at(definedPath));
}

// Keeps no bytes, so restore cannot undo it; the caller removes the folder and writes the file
// anew.
void WorkshopTest::putFolderInPlaceOf(const std::string& definedPath) {
    std::filesystem::remove(testsupport::literalPath(definedPath));
    std::filesystem::create_directory(testsupport::literalPath(definedPath));
}

void WorkshopTest::expectOneMessageNaming(const std::string& definedPath) {
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(definedPath), std::string::npos) << shown[0];
}

void WorkshopTest::writePlanCode(const std::string& code) {
    records::RecordFile(records::planCodeFile, records::PlanCodeRecord::length).write(1, records::PlanCodeRecord{code});
}

void WorkshopTest::writeCurrentUnit(std::int16_t unitId, const std::string& name) {
    records::RecordFile(records::currentUnitFile, records::CurrentUnitRecord::length)
        .write(1, records::CurrentUnitRecord{unitId, name});
}

std::int16_t WorkshopTest::currentUnitId() {
    return records::RecordFile(records::currentUnitFile, records::CurrentUnitRecord::length)
        .read<records::CurrentUnitRecord>(1)
        .unitId;
}

void WorkshopTest::writeUnitUser(const std::string& name) {
    records::RecordFile(records::unitLastUserFile, records::LastUserRecord::length)
        .write(1, records::LastUserRecord{name});
}

void WorkshopTest::writeReportPath(const std::string& path) {
    dialogs::writeReportPath(dialogs::unitReportPathFile, path);
}

// With firstQty 10, each line holds planned 10, required 11 and stock 12; the remainder stays -2
// and is not computed from them.
void WorkshopTest::writeMachiningReport(const std::string& path, std::int16_t unitId, int count, int firstQty) {
    records::RecordFile file(path, records::WorkshopDailyReportRecord::length);
    for (int n = 1; n <= count; ++n) {
        records::WorkshopDailyReportRecord line;
        line.lineNo = static_cast<std::int16_t>(n);
        line.reportDate = "20260305";
        line.modelKey = "A100";
        line.partName = "轴" + std::to_string(n);
        line.plannedQty = firstQty;
        line.requiredQty = firstQty + 1;
        line.stock = firstQty + 2;
        line.remainder = -2;
        line.blankStock = 4;
        line.scheduledQty = 5;
        line.wip = 6;
        line.completedQty = 7;
        line.scrapQty = 0.5f;
        line.defectiveQty = 2.5f;
        line.signature = "2026-3-5 9:05:33/张三";
        line.unitId = unitId;
        file.write(n, line);
    }
}

records::WorkshopDailyReportRecord WorkshopTest::reportLine(const std::string& path, int n) {
    return records::RecordFile(path, records::WorkshopDailyReportRecord::length)
        .read<records::WorkshopDailyReportRecord>(n);
}

int WorkshopTest::reportLength(const std::string& path) {
    // Tells a missing file, -1, from one without records, 0.
    if (!records::fileExists(path)) return -1;
    return static_cast<int>(records::RecordFile(path, records::WorkshopDailyReportRecord::length).recordCount());
}

}  // namespace workshoptest
