/*
 * Backs the master-data windows with record-file reads, list and grid filling, and text helpers.
 * Registration has to come before showWindowNamed can find one of these windows. Product lists and
 * part grids are filled from readers that pass on the records before the terminator, and each
 * function opens its own record file, so no state is kept here between calls. The plain readers
 * let failures through to the caller, whereas the hand-over lookup and the part grid absorb them
 * and go on with what they have.
 */
#include "masterdata/master_data.h"

#include <cstdio>
#include <string>

#include "masterdata/dp1.h"
#include "masterdata/dp2.h"
#include "masterdata/dp3.h"
#include "masterdata/ljm.h"
#include "platform/conventions.h"
#include "records/attribute_caption_record.h"
#include "records/failure.h"
#include "records/fixed_text.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "records/selected_product_record.h"
#include "records/shell_records.h"

namespace masterdata {

using namespace platform;

void registerMasterDataWindows(Application& application) {
    application.registerWindow<DP1>();
    application.registerWindow<DP2>();
    application.registerWindow<DP3>();
    application.registerWindow<LJM>();
}

void showWindowNamed(Application& application, std::string_view name) {
    // A name without a window yields null here, and the call then does nothing.
    if (Window* window = application.window(name)) window->show();
}

std::string readAdministratorName() {
    records::RecordFile file(records::administratorLastUserFile, records::LastUserRecord::length);
    return file.read<records::LastUserRecord>(1).userName.trimmed();
}

std::array<std::string, 2> readAttributeCaptions() {
    records::RecordFile file(records::attributeCaptionFile, records::AttributeCaptionRecord::length);
    return {file.read<records::AttributeCaptionRecord>(1).caption.trimmed(),
            file.read<records::AttributeCaptionRecord>(2).caption.trimmed()};
}

std::vector<records::ProductRecord> readProducts() {
    std::vector<records::ProductRecord> products;
    records::RecordFile file(records::productCatalogueFile, records::ProductRecord::length);
    records::readRecordList<records::ProductRecord>(
        file, 32767, records::ListForm::Probing,
        [&](std::int64_t, const records::ProductRecord& product, bool terminator) {
            // The reader also reports the record that ends the list; it is no product and must
            // stay out of the result.
            if (!terminator) products.push_back(product);
        });
    return products;
}

records::ProductRecord readProduct(long productNo) {
    records::RecordFile file(records::productCatalogueFile, records::ProductRecord::length);
    return file.read<records::ProductRecord>(productNo);
}

std::string productItem(const records::ProductRecord& product) {
    return numberedItem(product.productNo, records::modelKey(product));
}

void listProducts(ListControl& list) {
    // Cleared before the catalogue is read, so a failing read leaves the box empty rather than
    // showing old items.
    list.clear();
    for (const auto& product : readProducts()) list.addItem(productItem(product));
}

void listHandedOverProducts(ListControl& list) {
    // Stays 0 when the file is absent or the read fails, which selects the full list below.
    std::int16_t handedOver = 0;
    records::skipFailingStep([&] {
        // Nothing handed over: the list of every product, and no hand-off file made by looking.
        if (records::fileAbsent(records::selectedProductFile)) return;
        records::RecordFile file(records::selectedProductFile, records::SelectedProductRecord::length);
        handedOver = file.read<records::SelectedProductRecord>(1).productNo;
    });
    if (handedOver <= 0) {
        listProducts(list);
        return;
    }
    list.clear();
    // The item carries the handed-over number itself; the record at that number supplies only the
    // model key.
    list.addItem(numberedItem(handedOver, records::modelKey(readProduct(handedOver))));
    // Deleted only once the item is listed, so the hand-over serves one opening; a failing delete
    // is skipped and the item stays.
    records::skipFailingStep([] { records::deleteFile(records::selectedProductFile); });
}

void forEachListedPart(std::string_view modelKey, const std::function<void(int, const records::PartRecord&)>& visit) {
    records::RecordFile file(records::partFilePath(modelKey), records::PartRecord::length);
    records::readRecordList<records::PartRecord>(file, DP2::maxParts, records::ListForm::Probing,
                                                 [&](std::int64_t n, const records::PartRecord& part, bool terminator) {
                                                     if (!terminator) visit(static_cast<int>(n), part);
                                                 });
}

int listPartsWithLenders(Grid& grid, std::string_view modelKey) {
    // Lives outside the guarded step so that the count survives a failure partway through.
    int rows = 0;
    records::abandonOnFailure([&] {
        forEachListedPart(modelKey, [&](int r, const records::PartRecord& part) {
            grid.setCell(r, 0, std::to_string(part.partNo));
            grid.setCell(r, 1, part.name.trimmed());
            grid.setCell(r, 2, std::to_string(part.qtyPerProduct));
            grid.setCell(r, 3, part.isBorrowed() ? part.lendingProduct.trimmed() : "");
            // Set after all four cells: a failure while filling row 5 returns 4. Part numbers
            // serve directly as grid rows, so row 0 is never written.
            rows = r;
        });
    });
    return rows;
}

std::string fieldText(std::string_view typed, std::size_t width) {
    // Trimmed again because the cut can expose a blank: "AB CD" at width 3 becomes "AB " and then
    // "AB".
    return records::trimText(records::cutToWidth(records::trimText(typed), width));
}

// Wraps the handler already set on `from`: Enter is consumed here, and other keys still reach the
// earlier handler. The new handler keeps a pointer to `to`, which must therefore outlive it.
void enterMovesFocusToEnd(Control& from, TextBox& to) {
    auto previous = from.KeyPress;
    TextBox* target = &to;
    from.KeyPress = [previous, target](int& key) {
        if (key == 13) {
            key = 0;
            target->setFocus();
            // The caret is moved only if the focus really arrived, since setFocus may leave it
            // elsewhere.
            if (target->window().focus() == target) putCaretAfterText(*target);
            return;
        }
        if (previous) previous(key);
    };
}

std::string singleText(float value) {
    // Also catches negative zero, which the format below would print as "-0".
    if (value == 0) return "0";
    char buffer[32];
    // Seven significant digits hide the noise of widening to double: 0.1f is about 0.100000001 as
    // a double, yet prints as "0.1". From 1E+07 upwards the exponent form appears, while 1234567
    // stays plain.
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

std::string forbiddenNameNotice(std::string_view what) {
    return "    " + std::string(what) + "中不能有 \\ / : * ? \" < > | 或 .. ！";
}

std::string unsafeNameNotice(std::string_view what, std::initializer_list<std::string_view> typed) {
    // The list of characters is named only when one of them was typed; otherwise the name is
    // refused for what the list does not name (a control character, dots joined across boxes).
    for (std::string_view text : typed)
        if (text.find_first_of("\\/:*?\"<>|") != std::string_view::npos || text.find("..") != std::string_view::npos)
            return forbiddenNameNotice(what);
    // Reached, for example, by "A." and ".B": neither holds "..", but joined they do.
    return "    " + std::string(what) + "不能用作文件名 ！";
}

}  // namespace masterdata
