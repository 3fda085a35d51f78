/*
 * Turns short test descriptions into fixed-length records and stores them through RecordFile,
 * numbered from 1, at the paths the planning code reads. The constructor has already started the
 * program when a derived fixture writes its files, so these land under a running application. No
 * writer here asks for an old file to be cleared first; each just writes its own record numbers.
 */
#include "planning/production_fixture.h"

#include "planning/plan_file.h"
#include "records/values.h"
#include "records/summary_source_record.h"
#include "dialogs/dialog_handoff_record.h"

namespace productiontest {

// The application is built from handles and data.root(), so the header must keep declaring data
// and handles before app. The fixed local time keeps results independent of the day of the run.
ProductionTest::ProductionTest()
    : data(false),
      app(platform::makeHeadlessServices(handles, records::makeLocalTime(2026, 3, 5, 9, 5, 33)), data.root()) {
    app::setUpProgram(app);
    app::startProgram(app);
}

records::PartRecord makePart(int n, const Part& p) {
    records::PartRecord part;
    part.partNo = static_cast<std::int16_t>(n);
    part.name = p.name;
    part.qtyPerProduct = p.qtyPerProduct;
    part.lendingProduct = p.lender;
    part.lendingPartNo = static_cast<std::int16_t>(p.lentPartNo);
    // An empty lender marks an own part, which gets a route file and no borrowed name; a borrowing
    // gets the reverse.
    part.borrowedPartName = p.lender.empty() ? "" : p.name;
    part.plannedQty = p.planned;
    part.requiredQty = p.required;
    part.stock = p.stock;
    part.routeFile = p.lender.empty() ? records::routeFileName("", p.name) : "";
    return part;
}

void ProductionTest::writePartRecord(const std::string& definedPath, int n, const records::PartRecord& part) {
    records::RecordFile(definedPath, records::PartRecord::length).write(n, part);
}

void ProductionTest::writeParts(const std::string& key, const std::vector<Part>& parts, bool working) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto record = makePart(static_cast<int>(i + 1), parts[i]);
        writePartRecord(records::partFilePath(key), static_cast<int>(i + 1), record);
        // With working false an existing working copy keeps its old records, which lets a test
        // make the two differ.
        if (working) writePartRecord(records::workingPartFilePath(key), static_cast<int>(i + 1), record);
    }
}

records::PartRecord ProductionTest::part(const std::string& key, int n, bool working) {
    const std::string path = working ? records::workingPartFilePath(key) : records::partFilePath(key);
    return records::RecordFile(path, records::PartRecord::length).read<records::PartRecord>(n);
}

void ProductionTest::writeSummaryPlan(const std::vector<std::pair<std::string, int>>& lines) {
    records::RecordFile file(records::summaryPlanFile, records::PlanLineRecord::length);
    int n = 0;
    for (const auto& [key, planned] : lines) {
        records::PlanLineRecord line;
        // Raised before use, so the stored line number and the record number agree: the first line
        // is 1 in both.
        line.lineNo = static_cast<std::int16_t>(++n);
        line.modelKey = key;
        line.plannedQty = planned;
        file.write(n, line);
    }
}

void ProductionTest::writeSummarisedName(const std::string& name) {
    records::SummarySourceRecord source;
    source.planName = name;
    records::RecordFile(records::summarySourceFile, records::SummarySourceRecord::length).write(1, source);
}

void ProductionTest::writePickedPlan(const std::string& path) {
    dialogs::DialogHandoffRecord record;
    record.path = path;
    record.callerCode = 1;
    records::RecordFile(dialogs::planHandoffFile, dialogs::DialogHandoffRecord::length).write(1, record);
}

void ProductionTest::writePlan(const std::string& path, const std::vector<records::PlanLineRecord>& lines) {
    records::RecordFile file(path, records::PlanLineRecord::length);
    int n = 0;
    // Taken by value, because the numbering overwrites whatever lineNo the caller set.
    for (auto line : lines) {
        line.lineNo = static_cast<std::int16_t>(++n);
        file.write(n, line);
    }
}

planning::zdgz& ProductionTest::openDepartment() {
    auto& window = app.window<planning::zdgz>();
    window.show();
    return window;
}

std::vector<std::string> ProductionTest::takeMessages() {
    std::vector<std::string> texts;
    const auto& shown = handles.messages->shown();
    // The shown list is not emptied; seen_ marks where the last call stopped. After two boxes the
    // first call returns both and a second returns none.
    for (std::size_t i = seen_; i < shown.size(); ++i) texts.push_back(shown[i].text);
    seen_ = shown.size();
    return texts;
}

}  // namespace productiontest
