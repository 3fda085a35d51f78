/*
 * Builds simple windows that take the place of the callers and viewers around the file dialogs, so
 * that the dialogs can be tested without the real windows. A table describes each window, and a
 * single window class turns its row into labels, buttons and menu entries. Data passes through
 * files: a command may write a path and a code to a hand-off file, then opens its dialog, and plan
 * windows read the plan hand-off when they load or are told to reload. The labels show the path,
 * the number of reloads and the raw file bytes. Windows must be registered by name before they can
 * be opened.
 */
#include "support/dialog_stand_ins.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include "dialogs/dialog_handoff.h"
#include "platform/conventions.h"
#include "records/data_path.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace testsupport {

namespace {

using namespace platform;

// A command of a caller: what it writes before it disables itself and shows the dialog.
struct Command {
    const char* control;
    bool menu;
    const char* caption;
    const char* handoffFile;  // null: writes nothing
    const char* path;         // null: the path of the plan the window has open
    std::int16_t code;
    const char* dialog;
};

// One row of the table. The rows in designs() are filled by position, so the order of these
// members must not change without changing the rows too.
struct Design {
    std::string name;
    std::int16_t unitId = 0;           // unit windows write it into cjcm.DAT when they open
    bool reloadsPlan = false;          // jljh, zdgz, cprk
    const char* readsFile = nullptr;   // viewers: the hand-off file they open with
    std::vector<Command> commands;
    // Viewers: the windows they give input back to when they close.
    std::function<void(Application&)> onClose;
};

// The whole file in hex, as "4D4F..." with no blanks.
std::string fileInHex(const char* file) {
    // A file that cannot be opened gives an empty text, since the loop finds no byte to read.
    std::ifstream in(records::resolveDataPath(file), std::ios::binary);
    std::string hex;
    for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it) {
        char pair[3];
        // Without the cast, a byte from 80 up would be negative where char is signed: C4 would
        // become FFFFFFC4 and be cut to "FF" by the three-byte buffer.
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(*it));
        hex += pair;
    }
    return hex;
}

std::int16_t currentUnitId() {
    return records::RecordFile(records::currentUnitFile, records::CurrentUnitRecord::length)
        .read<records::CurrentUnitRecord>(1)
        .unitId;
}

void enableChangePassword(Application& app) {
    if (Control* gmm = app.window("DPZ")->findControl("gmm")) gmm->setEnabled(true);
}

std::vector<Design> designs() {
    using dialogs::planHandoffFile;
    using dialogs::textHandoffFile;
    std::vector<Design> all = {
        {"jljh", 0, true, nullptr,
         {{"dkjht", true, "  打开计划", planHandoffFile, "", 1, "dkjh"},
          {"schzwb", true, "速查汇总文本", textHandoffFile, nullptr, 1, "dkwj"}},
         nullptr},
        {"zdgz", 0, true, nullptr,
         {{"dkjht", true, "打开计划文件 ", planHandoffFile, nullptr, 2, "dkjh"},
          {"skwb", true, "速看文本文件", textHandoffFile, nullptr, 2, "dkwj"}},
         nullptr},
        {"cprk", 0, true, nullptr,
         {{"Command3", false, "打开计划 &L", planHandoffFile, nullptr, 3, "dkjh"},
          {"Command4", false, "打开已有的报表 &B", nullptr, nullptr, 0, "dkBB1"}},
         nullptr},
        {"sjsr", 0, false, nullptr, {{"Command2", false, "打开已有的报表 &B", nullptr, nullptr, 0, "dkBB"}}, nullptr},
        {"gy", 0, false, nullptr,
         {{"Command2", false, "查看文本", textHandoffFile, "MOLVA\\文本文件\\配套供应.txt", 3, "kwj"}}, nullptr},
        {"CJ11a", 0, false, nullptr,
         {{"Command4", false, "速看文本", textHandoffFile, "MOLVA\\文本文件\\外协-零部件计划.txt", 13, "kwj"}},
         nullptr},
        {"sjsra", 0, false, dialogs::warehouseReportPathFile, {},
         [](Application& app) {
             dialogs::enableWindow(app, "sjsr");
             enableChangePassword(app);
         }},
        {"cpbb", 0, false, dialogs::warehouseReportPathFile, {},
         [](Application& app) {
             dialogs::enableWindow(app, "cprk");
             enableChangePassword(app);
         }},
        {"kcjb", 0, false, dialogs::unitReportPathFile, {},
         [](Application& app) { dialogs::enableWindow(app, dialogs::machiningReportCaller(currentUnitId())); }},
        {"kcpb", 0, false, dialogs::unitReportPathFile, {},
         [](Application& app) { dialogs::enableWindow(app, dialogs::assemblyReportCaller(currentUnitId())); }},
    };
    // The window name runs one behind the unit: unit 2 gives CJ1a and unit 11 gives CJ10a. CJ11a
    // is in the table above, with no unit id of its own.
    for (std::int16_t unit = 2; unit <= 11; ++unit)
        all.push_back({"CJ" + std::to_string(unit - 1) + "a", unit, false, nullptr,
                       {{"Command4", false, "打开日报表", nullptr, nullptr, 0, "dkBB2"}}, nullptr});
    // Units 16 to 19 become zj1a to zj4a. Only the first two, units 16 and 17, get the second
    // button, which opens dkBB2 like the CJ windows.
    for (std::int16_t unit = 16; unit <= 19; ++unit) {
        Design design{"zj" + std::to_string(unit - 15) + "a", unit, false, nullptr,
                      {{"Command2", false, "打开日报表", nullptr, nullptr, 0, "dkBB3"}}, nullptr};
        if (unit <= 17) design.commands.push_back({"Command5", false, "打开日报表", nullptr, nullptr, 0, "dkBB2"});
        all.push_back(std::move(design));
    }
    return all;
}

class StandIn : public Window, public dialogs::PlanPickerCaller {
public:
    // The base class is initialised before design_, so the name is read before the row is moved
    // away.
    StandIn(Application& app, Design design) : Window(app, design.name), design_(std::move(design)) {}

    int reloads = 0;

    // The counter goes up before the file is read, so a test sees that the dialog called back even
    // when the path is the same as before.
    void reloadFromPlanHandoff() override {
        ++reloads;
        reloadsLabel_->setCaption(std::to_string(reloads));
        readHandoff(dialogs::planHandoffFile);
    }

    static constexpr const char* handoffFiles[] = {"LSCD2", "LSCD3", "LSCD4", "LSCD5"};

protected:
    void design() override {
        setCaption(design_.name);
        resize(6000, 3000);
        pathLabel_ = &add<Label>("handoffPath", 120, 120, 5700, 300);
        reloadsLabel_ = &add<Label>("reloads", 120, 480, 1000, 300);
        reloadsLabel_->setCaption(std::to_string(reloads));
        for (int i = 0; i < 4; ++i) add<Label>(handoffFiles[i], 120, 840 + i * 300, 5700, 300);
        // Shows every hand-off file as it is now.
        auto& look = add<CommandButton>("readHandoffs", 4000, 2500, 1800, 375);
        look.Click = [this] { showHandoffFiles(); };
        int left = 120;
        for (const Command& command : design_.commands) {
            // The two branches have different types, and the cast gives them Control as a common
            // one. A menu entry takes no place on the window, yet left still moves on for it.
            Control& control = command.menu ? static_cast<Control&>(addMenu(command.control, command.caption, nullptr))
                                            : add<CommandButton>(command.control, left, 2000, 1800, 375);
            control.setCaption(command.caption);
            left += 1900;
            // The command is captured as a copy, so the handler does not depend on the loop
            // variable.
            control.Click = [this, command] { run(command); };
        }
    }
    void Form_Load() override {
        placeAtFixedPosition(*this);
        if (design_.unitId != 0) {
            records::RecordFile file(records::currentUnitFile, records::CurrentUnitRecord::length);
            // The record is read first and only its unit id replaced, so whatever else it holds is
            // written back unchanged. Rows with unit id 0 leave the file alone.
            auto unit = file.read<records::CurrentUnitRecord>(1);
            unit.unitId = design_.unitId;
            file.write(1, unit);
        }
        if (design_.reloadsPlan) readHandoff(dialogs::planHandoffFile);
        if (design_.readsFile != nullptr) readHandoff(design_.readsFile);
    }
    bool Form_QueryUnload(UnloadMode) override {
        if (design_.onClose) design_.onClose(app());
        return false;
    }

private:
    void readHandoff(const char* file) {
        // Both hand-off record types start with the 60-byte path.
        const auto record = dialogs::readDialogHandoff(file);
        // Only plan windows remember the path. Viewers show theirs in the label, but it does not
        // become the path that commands write.
        if (design_.reloadsPlan) planPath_ = record.path.trimmed();
        pathLabel_->setCaption(record.path.trimmed());
        showHandoffFiles();
    }
    void showHandoffFiles() {
        for (const char* name : handoffFiles)
            findControl(name)->setCaption(fileInHex((std::string("MOLVA\\XTWJ\\") + name + ".DAT").c_str()));
    }
    // The hand-off is written before the dialog opens, so that the dialog finds it. A null path
    // stands for the remembered plan, while an empty text is written as it is: dkjht in jljh hands
    // over an empty path, in zdgz the open plan.
    void run(const Command& command) {
        if (command.handoffFile != nullptr)
            dialogs::writeDialogHandoff(command.handoffFile, command.path ? command.path : planPath_, command.code);
        dialogs::openDialog(*this, command.dialog);
    }

    Design design_;
    std::string planPath_;
    Label* pathLabel_ = nullptr;
    Label* reloadsLabel_ = nullptr;
};

}  // namespace

std::vector<std::string> registerDialogStandIns(Application& app, const std::vector<std::string>& names) {
    std::vector<std::string> unknown;
    const auto all = designs();
    for (const std::string& name : names) {
        auto found = std::find_if(all.begin(), all.end(), [&](const Design& d) { return d.name == name; });
        if (found == all.end()) {
            unknown.push_back(name);
            continue;
        }
        Application* owner = &app;
        // The row is copied into the factory because the table ends with this function, while
        // windows are created later. The application is held by pointer and must outlive the
        // factory.
        app.registerWindow(name, [owner, design = *found] { return std::make_unique<StandIn>(*owner, design); });
    }
    return unknown;
}

std::vector<std::string> dialogStandInNames() {
    std::vector<std::string> names;
    for (const Design& design : designs()) names.push_back(design.name);
    return names;
}

int standInReloads(Application& app, std::string_view name) {
    auto* standIn = dynamic_cast<StandIn*>(app.isRegistered(name) ? app.window(name) : nullptr);
    return standIn ? standIn->reloads : 0;
}

}  // namespace testsupport
