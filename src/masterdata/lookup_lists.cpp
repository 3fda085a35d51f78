/*
 * Describes the lookup lists and does the file work on them for the list editor, the combo boxes
 * and code that adds single values. A fixed table ties each list code and caller to a file and its
 * captions. Reading, scanning and appending open the files through one helper, so they agree on
 * folder and record length. Additions first scan the list for a duplicate and for its free end.
 * Opening the editor hands the choice over in a request file, which the editor looks up in the
 * same table.
 */
#include "masterdata/lookup_lists.h"

#include <array>

#include "masterdata/ljm.h"
#include "masterdata/master_data.h"
#include "platform/application.h"
#include "records/fixed_text.h"
#include "records/list_edit_request_record.h"
#include "records/list_entry_record.h"
#include "records/part_record.h"
#include "records/record_file.h"
#include "records/record_list.h"

namespace masterdata {

namespace {

// Columns are code, file, list caption, field caption, attribute number and caller. Rows with an
// attribute above 0 leave their captions empty, since the editor builds them from the attribute
// captions. Code 9 occurs twice, told apart by file or by caller; a new row must keep each pair of
// code and caller unique, because listKindOf returns the first match.
constexpr std::array<ListKind, 9> listKinds{{
    {1, "ljm.DAT", "零件名列表", "零件名称", 0, partListCaller},
    {2, "SX.DAT", "", "", 1, partListCaller},
    {3, "CL.DAT", "材料名列表", "材料名称", 0, partListCaller},
    {4, "LY.DAT", "标准件代号列表", "标准件代号", 0, partListCaller},
    {7, "JGCD.DAT", "", "", 2, partListCaller},
    {9, "CPSX.DAT", "产品种类列表", "产品种类", 0, catalogueCaller},
    {9, "JGZm.DAT", "被借用产品名列表", "被借用产品名", 0, partListCaller},
    {10, "CPMC.DAT", "产品名称表", "产品名称", 0, catalogueCaller},
    {11, "CPLB.DAT", "产品类别表", "产品类别", 0, catalogueCaller},
}};

bool sameFileName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so "JGZM.dat" equals "JGZm.DAT" while other bytes must match
        // exactly.
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

}  // namespace

// For codes other than 9 the file name plays no part. An unknown code gives nullptr.
const ListKind* findListKind(int code, std::string_view file) {
    const ListKind* found = nullptr;
    for (const ListKind& kind : listKinds) {
        if (kind.code != code) continue;
        // Code 9 is the lending-product list for JGZm.DAT and the category list otherwise.
        if (code == 9 && sameFileName(kind.file, "JGZm.DAT") != sameFileName(file, "JGZm.DAT")) continue;
        found = &kind;
        break;
    }
    return found;
}

const ListKind* listKindOf(ListEditorCaller caller, int code) {
    for (const ListKind& kind : listKinds)
        if (kind.code == code && kind.caller == caller) return &kind;
    return nullptr;
}

std::vector<std::string> readListValues(std::string_view listFile, int maxEntries) {
    std::vector<std::string> values;
    records::RecordFile file = openListFile(listFile);
    records::readRecordList<records::ListEntryRecord>(
        file, maxEntries, records::ListForm::Probing,
        [&](std::int64_t, const records::ListEntryRecord& entry, bool terminator) {
            if (!terminator) values.push_back(entry.value.trimmed());
        });
    return values;
}

records::RecordFile openListFile(std::string_view listFile) {
    return records::RecordFile(records::fileInFolder(records::listFolder, listFile), records::ListEntryRecord::length);
}

// Finds a duplicate and the free end in one pass. Entries are trimmed before the comparison, so
// the value must come without padding too.
ListScan scanList(const records::RecordFile& file, std::string_view value) {
    ListScan scan;
    records::readRecordList<records::ListEntryRecord>(
        file, records::maxListEntries + 1, records::ListForm::Plain,
        [&](std::int64_t n, const records::ListEntryRecord& entry, bool terminator) {
            // The scan reads one record past the limit so that the end of a full list is still
            // seen; an end at maxListEntries + 1 gives 0, meaning no room.
            if (terminator) scan.freeRecord = n <= records::maxListEntries ? static_cast<long>(n) : 0;
            else if (entry.value.trimmed() == value) scan.listed = true;
        });
    // The end of the list is offered for writing only if isFreeSlot accepts it. endDamaged lets
    // the caller tell this case from a full list, as both give freeRecord 0.
    if (scan.freeRecord > 0 && !records::isFreeSlot(file, scan.freeRecord)) {
        scan.freeRecord = 0;
        scan.endDamaged = true;
    }
    return scan;
}

void appendListValue(std::string_view value, std::string_view listFile) {
    // A value the list file cannot hold would join the list as "?"; the window's confirm says so.
    if (!records::firstCharacterNotInGbk(value).empty()) return;
    const std::string v = fieldText(value, 20);
    if (v.empty()) return;
    records::RecordFile file = openListFile(listFile);
    const ListScan scan = scanList(file, v);
    // A duplicate, a full list and a damaged end all leave the file as it is, without a message.
    if (scan.listed || scan.freeRecord < 1) return;
    file.write(scan.freeRecord, records::ListEntryRecord{static_cast<std::int16_t>(scan.freeRecord), v});
    file.close();
}

void openListEditor(platform::Window& window, ListEditorCaller caller, int code) {
    const ListKind* kind = listKindOf(caller, code);
    if (kind == nullptr) return;
    // The request has to be on disk before the editor is shown, because its load reads the list
    // code and file from there.
    records::saveRecord(records::listEditRequestFile, 1,
                        records::ListEditRequestRecord{std::to_string(code), kind->file});
    window.setEnabled(false);
    LJM& editor = window.app().window<LJM>();
    // An editor that cannot open (its captions unreadable) gives the caller back at once, so
    // that it can still be used and closed; the failure goes on to be reported.
    try {
        editor.show();
    } catch (...) {
        // A half-opened editor is unloaded. The caller is then enabled explicitly, since the load
        // may have failed before the editor learned who called it.
        if (editor.loaded() && !editor.visible()) editor.unload();
        window.setEnabled(true);
        throw;
    }
}

void ListCombos::fill(int maxEntries) const {
    for (const Entry& entry : combos_) {
        // Values are read before the box is cleared, so a failed read leaves the old items in
        // place.
        const auto values = readListValues(entry.listFile, maxEntries);
        entry.combo->clear();
        // Width counts GBK bytes, not characters: a Chinese character takes two, so a field of 20
        // holds ten. Longer values are left out rather than cut, and width 0 means no limit.
        for (const auto& value : values)
            if (entry.fieldWidth == 0 || static_cast<int>(records::toGbk(value).size()) <= entry.fieldWidth)
                entry.combo->addItem(value);
    }
}

}  // namespace masterdata
