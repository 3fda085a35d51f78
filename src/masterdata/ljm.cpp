/*
 * Edits one lookup list on disk, chosen by a request record that openListEditor saves before
 * showing the window. Loading turns that request into a list file, captions and the caller to give
 * control back to, then deletes it. The list box stays empty until the open button, a confirm or a
 * delete fills it. One picked entry number is shared by the handlers: above 0 a confirm replaces
 * that entry, at 0 it adds a new one. Changes go straight to the file and the box is then read
 * again from it. Closing enables the window that was disabled when the editor opened.
 */
#include "masterdata/ljm.h"

#include "masterdata/dp1.h"
#include "masterdata/dp2.h"
#include "masterdata/lookup_lists.h"
#include "masterdata/master_data.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/typed_input.h"
#include "records/failure.h"
#include "records/fixed_text.h"
#include "records/list_edit_request_record.h"
#include "records/list_entry_record.h"
#include "records/part_record.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "records/values.h"

namespace masterdata {

using namespace platform;

void LJM::design() {
    setCaption("工具");
    resize(6300, 5400);
    setBackground(Background::WindowBackColour);
    Label1 = &add<Label>("Label1", 240, 150, 3000, 300);
    List1 = &addListBox("List1", 240, 480, 3600, 3300);
    Command4 = &add<CommandButton>("Command4", 4080, 480, 1800, 450);
    Command4->setCaption("打开");
    Command1 = &add<CommandButton>("Command1", 4080, 1080, 1800, 450);
    Command1->setCaption("删除");
    Label2 = &add<Label>("Label2", 240, 3960, 3000, 300);
    Text1 = &add<TextBox>("Text1", 240, 4290, 3600, 360);
    Text1->setMaxLength(20);  // a list entry's field
    Command2 = &add<CommandButton>("Command2", 4080, 4245, 1800, 450);
    Command2->setCaption("确认");

    Command4->Click = [this] { Command4_Click(); };
    List1->Click = [this] { List1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command1->Click = [this] { Command1_Click(); };
    enterMovesFocus(*Text1, *Command2);
}

void LJM::Form_Load() {
    placeAtFixedPosition(*this);
    pickedEntry_ = 0;
    const auto captions = readAttributeCaptions();
    records::ListEditRequestRecord request;
    {
        // The inner block ends this file object's life before deleteFile removes the same file at
        // the end of the load.
        records::RecordFile file(records::listEditRequestFile, records::ListEditRequestRecord::length);
        request = file.read<records::ListEditRequestRecord>(1);
    }
    listFile_ = request.listFile.trimmed();
    const int code = static_cast<int>(records::parseNumber(request.listCode));
    callerCode_ = 0;
    Label1->setCaption("");
    Label2->setCaption("");
    // Code and file name are both passed because code 9 stands for two lists. With no match the
    // captions stay blank and callerCode_ stays 0, so closing enables no window.
    if (const ListKind* kind = findListKind(code, listFile_)) {
        if (kind->attribute > 0) {
            // Attribute numbers count from 1 and the captions from 0: attribute 2 takes
            // captions[1].
            const std::string& caption = captions[static_cast<std::size_t>(kind->attribute - 1)];
            Label1->setCaption(caption + "列表");
            Label2->setCaption(caption);
        } else {
            Label1->setCaption(kind->listCaption);
            Label2->setCaption(kind->fieldCaption);
        }
        callerCode_ = kind->caller;
    }
    records::deleteFile(records::listEditRequestFile);
}

void LJM::Command4_Click() {
    gc1();
    Text1->setFocus();
}

void LJM::gc1() {
    List1->clear();
    records::RecordFile file = openListFile(listFile_);
    records::readRecordList<records::ListEntryRecord>(
        file, records::maxListEntries, records::ListForm::Probing,
        [this](std::int64_t, const records::ListEntryRecord& entry, bool terminator) {
            // The entry number is put into the item text because List1_Click gets the record to
            // read back out of that text.
            if (!terminator) List1->addItem(numberedItemBare(entry.entryNo, entry.value.value()));
        });
}

void LJM::List1_Click() {
    pickedEntry_ = itemNumber(List1->item(List1->listIndex()));
    // Picking guards its file work: an unreadable entry leaves the box as it was.
    records::abandonOnFailure([this] {
        records::RecordFile file = openListFile(listFile_);
        Text1->setText(file.read<records::ListEntryRecord>(pickedEntry_).value.value());
        putCaretAfterText(*Text1);
    });
    Text1->setFocus();
}

void LJM::Command2_Click() {
    // Refused text returns before anything is touched, so the box and the pick are kept for a
    // correction.
    if (refusedAsUnstorable(app(), {Text1})) {
        Text1->setFocus();
        return;
    }
    const std::string v = fieldText(Text1->text(), 20);
    if (!v.empty()) {
        // The scan comes before the write because it decides both whether v is already listed and
        // where a new entry goes. With records 1 to 3 in use, the end at 4 and no pick, the target
        // is 4 and the record stores 4 as its number. A full list gives freeRecord 0, which the
        // range test below turns into no write.
        records::RecordFile file = openListFile(listFile_);
        const ListScan scan = scanList(file, v);
        // A picked entry takes the value in place; otherwise the first free record does.
        const long target = pickedEntry_ > 0 ? pickedEntry_ : scan.freeRecord;
        if (!scan.listed && target >= 1 && target <= records::maxListEntries)
            file.write(target, records::ListEntryRecord{static_cast<std::int16_t>(target), v});
        file.close();
        // Only an addition depends on the free record, so a replacement gives no message about a
        // damaged end.
        if (!scan.listed && pickedEntry_ == 0)
            refusedAsDamagedSlot(app(), !scan.endDamaged, records::fileInFolder(records::listFolder, listFile_));
    }
    // Empty input and an already listed value also get here: the file is unchanged, but the box
    // and the pick are cleared.
    Text1->setText("");
    pickedEntry_ = 0;
    gc1();
    Text1->setFocus();
}

void LJM::Command1_Click() {
    if (pickedEntry_ > 0 && pickedEntry_ <= records::maxListEntries) {
        {
            records::RecordFile file = openListFile(listFile_);
            // The record is blanked where it stands; later entries are not moved and keep their
            // numbers.
            file.write(pickedEntry_, records::ListEntryRecord{0, ""});
            file.close();
        }
        pickedEntry_ = 0;
        gc1();
    }
    Text1->setFocus();
}

bool LJM::Form_QueryUnload(UnloadMode) {
    // Must match the setEnabled(false) in openListEditor, or the caller would stay unusable after
    // the editor closes.
    if (callerCode_ == catalogueCaller) app().window<DP1>().setEnabled(true);
    else if (callerCode_ == partListCaller) app().window<DP2>().setEnabled(true);
    return false;
}

}  // namespace masterdata
