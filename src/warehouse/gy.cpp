#include "warehouse/gy.h"

#include <algorithm>

#include "dialogs/dialog_callers.h"
#include "dialogs/dialog_handoff.h"
#include "dialogs/dialog_handoff_record.h"
#include "dialogs/window_frame.h"
#include "planning/listed_records.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/main_menu.h"
#include "platform/typed_input.h"
#include "records/attribute_caption_record.h"
#include "records/data_path.h"
#include "records/failure.h"
#include "records/list_entry_record.h"
#include "records/record_file.h"
#include "warehouse/kitting_supply_text.h"

namespace warehouse {

using namespace platform;

namespace {

constexpr const char* totalMark = "  合计:";
constexpr const char* collectedMark = " *";
constexpr const char* textNotWritten = " 配套供应文本没有生成，请检查后重试 ！";
constexpr const char* textNotFlushed = " 配套供应文本已生成，但没能确认存入磁盘，断电后可能丢失，请检查磁盘 ！";
constexpr int lastGridRow = maxGridRows - 1;

std::string listFilePath(KittingView view) {
    return records::joinDataPath(records::listFolder, kittingViewInfo(view).listFile);
}

// Record n of a file that this window only reads: a missing file reads as zeros, not created;
// anything else there that cannot be read (a folder, a link out of the data folder, no
// permission) is a failure naming the file.
template <class R>
R readWithoutCreating(std::string_view definedPath, int n) {
    return records::readIfPresent<R>(definedPath, n);
}

}  // namespace

void gy::design() {
    setCaption("配套供应");
    dialogs::setInnerArea(*this, 13500, 7200);
    setBackground(Background::WindowBackColour);

    Label1 = &add<Label>("Label1", 60, 120, 1900, 270);
    List1 = &addListBox("List1", 60, 420, 1900, 6000);
    Label2 = &add<Label>("Label2", 2100, 120, 2000, 270);
    Text2 = &add<TextBox>("Text2", 4200, 60, 1800, 330);
    Text3 = &add<TextBox>("Text3", 6100, 60, 1800, 330);
    Text4 = &add<TextBox>("Text4", 8000, 60, 1500, 330);
    Text1 = &add<TextBox>("Text1", 9600, 60, 3800, 330);
    bg1 = &add<Grid>("bg1", 2100, 420, 11340, 6000);
    bg1->setToolTip(" 双击“合计”处选择生成文本的内容  ");

    // One row under the grid: the views, the attribute captions, the two commands.
    Option1 = &add<OptionButton>("Option1", 60, 6600, 1300, 330);
    Option2 = &add<OptionButton>("Option2", 1400, 6600, 900, 330);
    Option3 = &add<OptionButton>("Option3", 2350, 6600, 1500, 330);
    const KittingView views[] = {KittingView::PartNames, KittingView::Materials, KittingView::StandardCodes};
    OptionButton* options[] = {Option1, Option2, Option3};
    for (int i = 0; i < 3; ++i) {
        options[i]->setCaption(kittingViewInfo(views[i]).optionCaption);
        options[i]->setBackColour(windowBackColour);
        options[i]->Click = [this, view = views[i]] { chooseView(view); };
    }
    Text5 = &add<TextBox>("Text5", 4100, 6600, 1400, 330);
    Text6 = &add<TextBox>("Text6", 5600, 6600, 1400, 330);
    Command1 = &add<CommandButton>("Command1", 9600, 6560, 1500, 420);
    Command1->setCaption("生成文本");
    Command2 = &add<CommandButton>("Command2", 11300, 6560, 1500, 420);
    Command2->setCaption("查看文本");

    List1->Click = [this] { List1_Click(); };
    bg1->DblClick = [this] { bg1_DblClick(); };
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
}

void gy::Form_Load() {
    placeAtFixedPosition(*this);
    setBackground(Background::WindowBackColour);
    app().mainMenu().setPasswordChangeEnabled(true);

    attributeCaption1_.clear();
    attributeCaption2_.clear();
    // Captions that cannot be read are said naming their file; the window does not open with
    // empty ones in their place, which would head the grid and go into the text.
    try {
        using records::AttributeCaptionRecord;
        attributeCaption1_ =
            readWithoutCreating<AttributeCaptionRecord>(records::attributeCaptionFile, 1).caption.trimmed();
        attributeCaption2_ =
            readWithoutCreating<AttributeCaptionRecord>(records::attributeCaptionFile, 2).caption.trimmed();
    } catch (const records::OperationFailure& failure) {
        app().showFailure(failure);
        unload();
        return;
    }
    Text5->setText(attributeCaption1_);
    Text6->setText(attributeCaption2_);

    collected_.clear();
    pendingTotal_ = {};
    gc2();
    Option2->setValue(true);
}

bool gy::Form_QueryUnload(UnloadMode) {
    auto& main = app().mainMenu();
    main.setPasswordChangeEnabled(false);
    main.setDepartmentGroupEnabled(true);
    return false;
}

void gy::gc2() {
    setUpGrid(*bg1, {{2200, "      型号规格"},
                     {800, "  序号"},
                     {1600, "      名称"},
                     {820, "所需数量"},
                     {1000, attributeCaption1_},
                     {1000, attributeCaption2_},
                     {2200, "        备注"},
                     {-1, ""}});
}

void gy::chooseView(KittingView view) {
    List1->clear();
    Label1->setCaption(kittingViewInfo(view).listTitle);
    view_ = view;
    gc1();
    gc2();
}

void gy::gc1() {
    std::vector<records::ListEntryRecord> entries;
    warnOnFailure(app(), [&] {
        entries = planning::readListedRecords<records::ListEntryRecord>(listFilePath(view_), records::maxListEntries);
    });
    for (const auto& entry : entries) List1->addItem(" " + std::to_string(entry.entryNo) + " " + entry.value.trimmed());
}

void gy::List1_Click() {
    const int position = List1->listIndex() + 1;
    if (position < 1) return;
    // The item is read back by its place in the list: the first item is record 1.
    const auto entry = records::unguarded(
        [&] { return readWithoutCreating<records::ListEntryRecord>(listFilePath(view_), position); });
    Label2->setCaption(" " + entry.value.trimmed());
    Text2->setText(entry.value.trimmed());
    gc2();
    showListing();
}

void gy::showListing() {
    const KittingListing listing = listKitting(view_, Text2->text());
    int row = 1;
    for (const KittingLine& line : listing.lines) {
        // Lines past the grid's last row are counted in the total but not shown.
        if (row > lastGridRow) break;
        for (int col = 0; col < 7; ++col)
            if (!line[static_cast<std::size_t>(col)].empty())
                bg1->setCell(row, col, line[static_cast<std::size_t>(col)]);
        ++row;
    }
    if (listing.partRead) {
        Text3->setText(listing.lastName);
        if (view_ == KittingView::StandardCodes) Text4->setText(listing.lastStandardCode);
        Text1->setText(listing.lastLender);
    }
    if (listing.total) {
        const KittingTotal& total = *listing.total;
        const int totalRow = std::min(static_cast<int>(listing.lines.size()) + 3, lastGridRow);
        bg1->setCell(totalRow, 0, totalMark);
        bg1->setCell(totalRow, 1, "");
        bg1->setCell(totalRow, 2, total.item);
        bg1->setCell(totalRow, 3, generalNumber(total.quantityTotal.value_or(0)));
        bg1->setCell(totalRow, 4, total.weight1Total ? generalNumber(*total.weight1Total) : "");
        bg1->setCell(totalRow, 5, total.weight2Text);
        bg1->setCell(totalRow, 6, "");
        pendingTotal_ = total;
    }
    if (listing.firstFailure) warnOnFailure(app(), [&] { std::rethrow_exception(listing.firstFailure); });
}

void gy::bg1_DblClick() {
    const int row = bg1->row();
    if (records::trimText(bg1->cell(row, 0)) != records::trimText(totalMark)) return;
    // With every slot in use the total stays collectable once the text has been written.
    if (collected_.size() >= kittingSlots) return;
    bg1->setCell(row, 0, collectedMark);
    collected_.push_back(pendingTotal_);
    pendingTotal_ = {};
}

void gy::Command1_Click() {
    // A caption the text cannot hold is refused, never written as "?".
    if (refusedAsUnstorable(app(), {Text5, Text6})) return;
    try {
        writeKittingSupplyText(Text5->text(), Text6->text(), collected_);
    } catch (const records::FolderNotFlushedFailure&) {
        // The new text is in place: it is made and shown, and the user learns that the disk did
        // not confirm it.
        showMessage(app(), MessageKind::Notice, textNotFlushed);
    } catch (const records::OperationFailure&) {
        // The totals stay collected for another try.
        showMessage(app(), MessageKind::Notice, textNotWritten);
        return;
    }
    collected_.clear();
    showText();
}

void gy::Command2_Click() { showText(); }

void gy::showText() {
    records::unguarded([&] {
        dialogs::writeDialogHandoff(dialogs::textHandoffFile, kittingSupplyTextPath, dialogs::TextViewerCallerCode::gy);
    });
    dialogs::openDialog(*this, "kwj");
}

}  // namespace warehouse
