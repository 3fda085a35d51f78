#pragma once
// A started headless program over a fresh data folder with the MOLVA tree, and short ways to
// lay down the files the production department reads: part files, the summary plan, the
// summarised plan's name and the plan picked last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "planning/xglj.h"
#include "planning/zdgz.h"
#include "platform/application.h"
#include "records/part_record.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"
#include "support/test_support.h"

namespace productiontest {

// One part as the tests lay it down: own figures, or a borrowing of another product's part.
struct Part {
    std::string name;
    int qtyPerProduct = 1;
    std::string lender = {};  // model key of the lending product; empty for an own part
    int lentPartNo = 0;
    int planned = 0, required = 0, stock = 0;
};

class ProductionTest : public ::testing::Test {
protected:
    ProductionTest();

    // The part file (and, with `working`, the same records as its working copy).
    void writeParts(const std::string& key, const std::vector<Part>& parts, bool working = true);
    void writePartRecord(const std::string& definedPath, int n, const records::PartRecord& part);
    records::PartRecord part(const std::string& key, int n, bool working = false);
    // The summary plan: one line per model with its planned quantity.
    void writeSummaryPlan(const std::vector<std::pair<std::string, int>>& lines);
    // bjm.DAT naming the summarised plan, and LSCD2.DAT naming the plan picked last.
    void writeSummarisedName(const std::string& name);
    void writePickedPlan(const std::string& path);
    // A plan file with these lines (numbered from 1).
    void writePlan(const std::string& path, const std::vector<records::PlanLineRecord>& lines);

    planning::zdgz& openDepartment();
    // Texts of the boxes shown since the last call.
    std::vector<std::string> takeMessages();

    testsupport::TempDataFolder data;
    platform::HeadlessServices handles;
    platform::Application app;

private:
    std::size_t seen_ = 0;
};

records::PartRecord makePart(int n, const Part& part);

}  // namespace productiontest
