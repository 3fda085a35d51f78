#pragma once
// The lookup lists that feed the combo boxes of the catalogue and the part list, and the
// request by which those windows open the list editor.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "platform/window.h"
#include "records/record_file.h"

namespace masterdata {

// The window the list editor gives back to.
enum ListEditorCaller { catalogueCaller = 1, partListCaller = 2 };

// One list a window offers for editing: its code, file, the editor's two captions (an
// attribute list takes its captions from m.DAT) and the window to give back to.
struct ListKind {
    int code;
    const char* file;
    const char* listCaption;
    const char* fieldCaption;
    int attribute;  // 1 or 2: the captions come from that attribute's caption; 0: fixed
    ListEditorCaller caller;
};

// The list of a request: by code, and for code 9 by the file too (two lists share it).
const ListKind* findListKind(int code, std::string_view file);
// The list `caller` opens under `code`.
const ListKind* listKindOf(ListEditorCaller caller, int code);

// The values of a list's entries in front of its first free record, at most `maxEntries`.
std::vector<std::string> readListValues(std::string_view listFile, int maxEntries);

// What adding `value` to an open list file finds: whether an entry in front of the first free
// record holds it, and that free record (0 when the 16-bit numbers are used up).
struct ListScan {
    bool listed = false;
    long freeRecord = 0;
    // The record that ends the list still holds a value: its number was damaged, and it is
    // never written over (freeRecord is then 0).
    bool endDamaged = false;
};
ListScan scanList(const records::RecordFile& file, std::string_view value);
// The open list file of `listFile` in MOLVA\XTWJ\CPWJ (the name checked as a file name).
records::RecordFile openListFile(std::string_view listFile);

// Adds a value to a list unless it is empty, already listed, or the list is full.
void appendListValue(std::string_view value, std::string_view listFile);

// Writes the request for `code` of `caller`'s lists, disables `window` and shows the editor.
void openListEditor(platform::Window& window, ListEditorCaller caller, int code);

// The list combo boxes of one window, each with its list file and the width in bytes of the
// field its value goes into (0: any width, for numbers).
class ListCombos {
public:
    void add(platform::ComboBox& combo, const char* listFile, int fieldWidth = 0) {
        combos_.push_back({&combo, listFile, fieldWidth});
    }
    // Clears each box's list and fills it with its list's values that fit the box's field, so
    // what is chosen is stored whole (the text stays).
    void fill(int maxEntries) const;

private:
    struct Entry {
        platform::ComboBox* combo;
        const char* listFile;
        int fieldWidth;
    };
    std::vector<Entry> combos_;
};

// Lists hold entries numbered 1 to 32767; the boxes show at most 999 of them when a window opens.
inline constexpr int listComboBound = 999;

}  // namespace masterdata
