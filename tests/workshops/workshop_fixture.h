#pragma once
// A started headless program over a fresh data folder, with short ways to lay down what the unit
// windows read: part files, routes, the summary plan, the plan code, the current unit and the
// unit's last user, and daily reports.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "planning/production_fixture.h"
#include "records/route_step_record.h"
#include "records/workshop_daily_report_record.h"

namespace workshoptest {

using productiontest::Part;

// A route step: the unit id and the name written with it.
struct Step {
    std::int16_t unitId;
    std::string workshop = "车间";
};

// One way a file that is there cannot be read.
struct UnreadableWay {
    const char* what;
    std::function<void()> make;
};

class WorkshopTest : public productiontest::ProductionTest {
protected:
    ~WorkshopTest() override;
    // The ways to make the file at a defined path unreadable (a folder in its place, a link out
    // of the data folder to a copy of it); `restore` puts its bytes back afterwards.
    std::vector<UnreadableWay> unreadableWays(const std::string& definedPath);
    void restore(const std::string& definedPath);
    // A folder in the place of the file at a defined path: there, but it cannot be read.
    void putFolderInPlaceOf(const std::string& definedPath);
    // Exactly one message was shown since the last look, and it names the file at a defined path.
    void expectOneMessageNaming(const std::string& definedPath);
    // The route file of a part as the part list names it (the key and the part name, ".JG").
    void writeRoute(const std::string& key, const std::string& partName, const std::vector<Step>& steps);
    void writePlanCode(const std::string& code);
    void writeCurrentUnit(std::int16_t unitId, const std::string& name);
    std::int16_t currentUnitId();
    void writeUnitUser(const std::string& name);
    void writeReportPath(const std::string& path);
    // A machining report of `count` lines of the unit, the lines numbered from 1.
    void writeMachiningReport(const std::string& path, std::int16_t unitId, int count, int firstQty = 1);
    records::WorkshopDailyReportRecord reportLine(const std::string& path, int n);
    int reportLength(const std::string& path);

private:
    std::map<std::string, records::Bytes> kept_;
};

}  // namespace workshoptest
