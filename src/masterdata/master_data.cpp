#include "masterdata/master_data.h"

#include <cstdio>
#include <string>

#include "masterdata/dp1.h"
#include "masterdata/dp2.h"
#include "masterdata/ljm.h"
#include "platform/conventions.h"
#include "records/attribute_caption_record.h"
#include "records/fixed_text.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "records/shell_records.h"

namespace masterdata {

using namespace platform;

namespace {

// Stands in for the route window until it is built: it carries its caption and place and, like
// the route window, gives the part list back when it closes.
class RouteWindowStandIn : public Window {
public:
    explicit RouteWindowStandIn(Application& app) : Window(app, "DP3") {}

protected:
    void design() override {
        setCaption("零件基本信息 --加工车间");
        resize(11600, 7600);
    }
    void Form_Load() override { placeAtFixedPosition(*this); }
    bool Form_QueryUnload(UnloadMode) override {
        app().window<DP2>().show();
        return false;
    }
};

}  // namespace

void registerMasterDataWindows(Application& application) {
    application.registerWindow<DP1>();
    application.registerWindow<DP2>();
    application.registerWindow<LJM>();
    if (!application.isRegistered("DP3"))
        application.registerWindow("DP3", [&application] { return std::make_unique<RouteWindowStandIn>(application); });
}

void showWindowNamed(Application& application, std::string_view name) {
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
    list.clear();
    for (const auto& product : readProducts()) list.addItem(productItem(product));
}

std::string fieldText(std::string_view typed, std::size_t width) {
    return records::trimText(records::cutToWidth(records::trimText(typed), width));
}

void putCaretAfterText(TextBox& box) {
    const std::string text = records::trimText(box.text());
    int characters = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    box.setSelStart(characters);
}

void enterMovesFocusToEnd(Control& from, TextBox& to) {
    auto previous = from.KeyPress;
    TextBox* target = &to;
    from.KeyPress = [previous, target](int& key) {
        if (key == 13) {
            key = 0;
            target->setFocus();
            if (target->window().focus() == target) putCaretAfterText(*target);
            return;
        }
        if (previous) previous(key);
    };
}

std::string singleText(float value) {
    if (value == 0) return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

std::string forbiddenNameNotice(std::string_view what) {
    return "    " + std::string(what) + "中不能有 \\ / : * ? \" < > | 或 .. ！";
}

}  // namespace masterdata
