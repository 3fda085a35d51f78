#pragma once
// A part picked in a unit window's list for writing: the row's part number, model text and part
// name, and the write that goes only to the part that row lists.
#include <functional>
#include <optional>
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/conventions.h"
#include "platform/grid.h"
#include "records/part_record.h"

namespace workshops {

inline constexpr const char* borrowedLineText = " 借用件的数据记在出借的零件上，这里不能写入 ！";
using platform::partChangedText;

struct PartPick {
    long partNo = 0;    // 0: nothing picked
    std::string model;  // the row's model text as listed
    std::string name;   // the row's part name
    // The box the pick filled with the listed figure, and that figure.
    const platform::TextBox* filledBox = nullptr;
    std::string filledText;

    // Whether the user changed a box after the pick: a figure left as the list showed it is not
    // written back, so that what another window wrote since stays.
    bool changed(const platform::TextBox& box) const { return &box != filledBox || box.text() != filledText; }
};

// The part a listed row names: column 0 the part number, 1 the model text, 2 the part name. A row
// without a part number picks nothing.
PartPick pickFromRow(const platform::Grid& grid, int row);

// Reads the picked part's record, lets `change` set its fields and writes it back whole. Refused
// with the Warning " 零件数据已被改动，请重新选择后再写入 ！" when the part file is missing or the
// record at the picked number is no longer the listed part, or has become a borrowed part whose
// figures belong to its lender; nothing is created then. File failures throw. True when written.
bool writePickedPart(platform::Application& app, const PartPick& pick,
                     const std::function<void(records::PartRecord&)>& change);

}  // namespace workshops
