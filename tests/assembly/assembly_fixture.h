#pragma once
// The unit windows' fixture, with short ways to lay down what the assembly windows read besides:
// released orders, assignments, plan files and the day's assembly report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "records/assembly_daily_report_record.h"
#include "records/plan_line_record.h"
#include "workshops/workshop_fixture.h"

namespace assemblytest {

struct Order {
    std::string model;
    int qty;
    std::string planName = "20260301JH.ddj";
    std::string releaseDate = "20260304";
};

struct Slot {
    std::string model;
    int unitId;
};

class AssemblyTest : public workshoptest::WorkshopTest {
protected:
    void writeOrders(const std::vector<Order>& orders);
    void writeSlots(const std::vector<Slot>& slots);
    // Order lines of these models (numbered from 1) with planned quantity 100 and wip 5.
    void writePlanOf(const std::string& name, const std::vector<std::string>& models);
    records::PlanLineRecord planLine(const std::string& name, int n);
    std::vector<records::AssemblyDailyReportRecord> report(const std::string& file);

    // Opens a unit window as the unit login does: caption, then shown.
    platform::Window& open(const std::string& window, const std::string& caption);
    platform::Control& control(const std::string& window, const std::string& name);
    platform::Grid& grid(const std::string& window, const std::string& name);
    void type(const std::string& window, const std::string& box, const std::string& text);
    void click(const std::string& window, const std::string& name);
    void pick(const std::string& window, const std::string& grid, int row, int col = 1);
};

}  // namespace assemblytest
