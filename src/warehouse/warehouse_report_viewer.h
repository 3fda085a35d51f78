#pragma once
// The read-only viewers of the warehouses' daily reports: sjsra shows a parts report (B.ddb),
// cpbb a finished-goods report (B.CPB). Both read the path the report picker left in LSCD3.DAT,
// fill their grid once, and give the warehouse its input back when they close.
#include <string>

#include "dialogs/handed_path.h"
#include "platform/grid.h"
#include "platform/window.h"

namespace warehouse {

class WarehouseReportViewer : public platform::Window {
public:
    platform::Label* title = nullptr;    // Label13 of sjsra, Label1 of cpbb
    platform::Label* Label14 = nullptr;  // cpbb: the note on the stocktake mark
    platform::Grid* bg1 = nullptr;

    // How the two viewers differ.
    struct Kind {
        const char* name;
        int clientWidth, clientHeight;
        const char* titleLabel;
        int titleTenths;
        const char* initialTitle;
        bool stocktakeNote;
        const char* warehouse;        // the window given back on closing
        dialogs::PickerFiles handed;  // what its report picker lists
    };

protected:
    WarehouseReportViewer(platform::Application& app, const Kind& kind);
    void design() override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

    // Lays out the grid and fills it and the title from the report at `path`, which exists.
    virtual void layOutGrid() = 0;
    virtual void showReport(const std::string& path) = 0;
    // The title of a report that holds no line.
    virtual std::string emptyTitle() const = 0;

private:
    const Kind& kind_;
};

class sjsra : public WarehouseReportViewer {
public:
    static constexpr const char* windowName = "sjsra";
    explicit sjsra(platform::Application& app);
    platform::Label* Label13 = nullptr;

protected:
    void design() override;
    void layOutGrid() override;
    void showReport(const std::string& path) override;
    std::string emptyTitle() const override;
};

class cpbb : public WarehouseReportViewer {
public:
    static constexpr const char* windowName = "cpbb";
    explicit cpbb(platform::Application& app);
    platform::Label* Label1 = nullptr;

protected:
    void design() override;
    void layOutGrid() override;
    void showReport(const std::string& path) override;
    std::string emptyTitle() const override;
};

}  // namespace warehouse
