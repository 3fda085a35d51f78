#pragma once
// What the master-data windows share: their registration, the administrator's name for
// signatures, product lists, number texts and the typed-name rules.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/grid.h"
#include "records/part_record.h"
#include "records/product_record.h"

namespace masterdata {

// Registers DP1, DP2, DP3 and LJM by name.
void registerMasterDataWindows(platform::Application& application);

// Shows the window of that name when the program knows it (the master-data menu dk comes with
// the accounts module).
void showWindowNamed(platform::Application& application, std::string_view name);

// The administrator who logged in last (record 1 of XTBXD.DAT), trimmed. Throws on failure.
std::string readAdministratorName();

// The two attribute captions of m.DAT, trimmed. Throws on failure.
std::array<std::string, 2> readAttributeCaptions();

// The products of the catalogue, records 1.. up to the first whose productNo is below 1.
std::vector<records::ProductRecord> readProducts();
records::ProductRecord readProduct(long productNo);
// " 7    YB2160-4D2B5": the list item of a product.
std::string productItem(const records::ProductRecord& product);
// Fills a list box with every product of the catalogue (deleted ones included).
void listProducts(platform::ListControl& list);
// Fills a list box with the product the catalogue handed over (record 1 of LSCD1.DAT, which is
// then deleted) as its one item; with every product when none was handed over or the hand-over
// cannot be read.
void listHandedOverProducts(platform::ListControl& list);

// Visits parts 1, 2, ... of a product's part file up to the first free slot, at most the 4999
// rows of a part grid. Throws on a failure, also for a key no file name can hold.
void forEachListedPart(std::string_view modelKey, const std::function<void(int, const records::PartRecord&)>& visit);
// Fills rows 1.. of a four-column grid with the parts of a product: number, name, quantity and,
// for a borrowed part, the lending product. Stops quietly at a failure; returns the rows filled.
int listPartsWithLenders(platform::Grid& grid, std::string_view modelKey);

// A typed text as it reads back from a field of `width` bytes: surrounding blanks removed and
// cut at a whole character.
std::string fieldText(std::string_view typed, std::size_t width);

// Enter in `from` moves the focus to `to`, with the caret after its text.
void enterMovesFocusToEnd(platform::Control& from, platform::TextBox& to);

// A 32-bit float in its shortest text form: "2.5", "0", "1E+07".
std::string singleText(float value);

// The Notice that refuses a name a file name cannot hold; `what` names the boxes.
std::string forbiddenNameNotice(std::string_view what);
// The Notice for typed texts that make an unusable file name: the one above when a text holds a
// listed character, else a plain refusal.
std::string unsafeNameNotice(std::string_view what, std::initializer_list<std::string_view> typed);

}  // namespace masterdata
