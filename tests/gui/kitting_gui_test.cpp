// Kitting supply with a material listing on an offscreen screen, grabbed to
// build/pictures/gy.png for a person to look at.
#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include <string>
#include <vector>

#include "gui/pictures.h"
#include "gui/program_on_screen.h"
#include "platform/application.h"
#include "records/attribute_caption_record.h"
#include "records/list_entry_record.h"
#include "records/part_record.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"
#include "records/values.h"
#include "warehouse/gy.h"

using namespace platform;

namespace {

// Writes the record files the test's window is opened on: two attribute captions, five materials,
// a summary plan with one line per product, and one part file per product. Record numbers start at
// 1 throughout and match the number stored inside each record, so an entry's place in these tables
// decides its number.
void seedKitting() {
    using namespace records;
    RecordFile captions(attributeCaptionFile, AttributeCaptionRecord::length);
    AttributeCaptionRecord caption;
    caption.caption = "单件重(kg)";
    captions.write(1, caption);
    caption.caption = "毛坯重(kg)";
    captions.write(2, caption);
    RecordFile materials("MOLVA\\XTWJ\\CPWJ\\CL.DAT", ListEntryRecord::length);
    const char* names[] = {"HT200", "45#", "Q235-A", "ZG270-500", "1Cr18Ni9Ti"};
    for (int i = 0; i < 5; ++i) {
        ListEntryRecord entry;
        entry.entryNo = static_cast<std::int16_t>(i + 1);
        entry.value = names[i];
        materials.write(i + 1, entry);
    }
    struct Part {
        const char* name;
        const char* material;
        float weight, blank;
        int required;
        const char* lender;
    };
    // Table order matters: the position of a product gives its plan line, and the position of a
    // part gives its part number. The 端盖 of IS80-65-160 needs 0 pieces of its own and names
    // YB2160-4D2B5 as lender.
    const std::vector<std::pair<const char*, std::vector<Part>>> products = {
        {"YB2160-4D2B5",
         {{"机座", "HT200", 38.5f, 45.2f, 120, ""},
          {"端盖", "HT200", 6.25f, 7.4f, 240, ""},
          {"转轴", "45#", 9.8f, 12.5f, 120, ""}}},
        {"IS80-65-160",
         {{"泵体", "HT200", 21.3f, 26.0f, 45, ""},
          {"叶轮", "ZG270-500", 3.1f, 4.0f, 45, ""},
          {"端盖", "HT200", 6.25f, 7.4f, 0, "YB2160-4D2B5"}}},
        {"KZ300A", {{"柜体", "Q235-A", 55.0f, 60.0f, 8, ""}}},
    };
    // Runs parallel to products by index, so a new product needs a quantity here too, or the loop
    // reads past the end.
    const int planned[] = {120, 45, 8};
    RecordFile summary(summaryPlanFile, PlanLineRecord::length);
    for (std::size_t p = 0; p < products.size(); ++p) {
        PlanLineRecord line;
        line.lineNo = static_cast<std::int16_t>(p + 1);
        line.modelKey = products[p].first;
        line.plannedQty = planned[p];
        summary.write(static_cast<std::int64_t>(p + 1), line);
        RecordFile parts(partFilePath(products[p].first), PartRecord::length);
        std::int16_t n = 0;
        for (const Part& given : products[p].second) {
            PartRecord part;
            part.partNo = ++n;
            part.name = given.name;
            part.material = given.material;
            part.attribute1 = given.weight;
            part.attribute2 = given.blank;
            part.requiredQty = given.required;
            part.lendingProduct = given.lender;
            // An empty lender string starts with its terminator, which gives 0. The fixed 2 is the
            // place of 端盖 in the YB2160-4D2B5 list, so reordering that list means changing it.
            part.lendingPartNo = *given.lender ? 2 : 0;
            parts.write(n, part);
        }
    }
}

TEST(KittingOnScreen, AMaterialListingWithItsTotal) {
    guitest::ProgramOnScreen screen(records::makeLocalTime(2026, 3, 5, 9, 5, 33));
    Application& app = screen.app;
    // Has to run before the window is shown and the selection made, so the records are there to be
    // listed.
    seedKitting();

    auto& window = app.window<warehouse::gy>();
    window.show();
    // Stops the test on failure, since the cells checked next depend on this selection.
    ASSERT_TRUE(app.select(*window.List1, 0));
    EXPECT_EQ(window.bg1->cell(1, 0), "YB2160-4D2B5");
    EXPECT_EQ(window.bg1->cell(1, 4), "4620");  // 38.5 x 120
    QMdiSubWindow* sub = screen.view->subWindowOf(window);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // An EXPECT failure above does not end the test, so the picture is still saved for a look at
    // wrong cells.
    guitest::expectReadableGrid(*screen.view, *window.bg1);
    guitest::savePicture(*screen.view, "gy");
}

}  // namespace
