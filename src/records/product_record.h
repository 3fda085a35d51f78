#pragma once
// The product catalogue MOLVA\XTWJ\CPWJ\CPWJ1.dat, one ProductRecord per product, and the
// model key by which every other file names a product.
#include <cstdint>
#include <string>

#include "records/fixed_text.h"

namespace records {

// Record n holds product n; a productNo below 1 ends the catalogue. A deleted product keeps its
// record with the category "-" and blank name parts.
struct ProductRecord {
    static constexpr std::size_t length = 216;
    std::int16_t productNo = 0;
    FixedText<10> category;  // 产品种类
    FixedText<12> name;      // 名称
    FixedText<8> series;     // 类别
    FixedText<20> model;     // 型号规格
    FixedText<6> option1;    // 其它 1
    FixedText<6> option2;    // 其它 2
    FixedText<20> spare64;
    FixedText<8> spare84;
    std::int32_t spare92 = 0;
    FixedText<8> spare96;
    std::int32_t stock = 0;  // written by the plan editor
    std::int32_t spare108 = 0;
    std::int32_t wip = 0;  // written by the plan editor
    std::int32_t spare116 = 0;
    FixedText<60> fullName;  // the six name parts joined
    float spare180 = 0;
    FixedText<2> spare184;
    FixedText<30> signature;

    template <class IO>
    void fields(IO& io) {
        io(productNo);
        io(category);
        io(name);
        io(series);
        io(model);
        io(option1);
        io(option2);
        io(spare64);
        io(spare84);
        io(spare92);
        io(spare96);
        io(stock);
        io(spare108);
        io(wip);
        io(spare116);
        io(fullName);
        io(spare180);
        io(spare184);
        io(signature);
    }
};

inline constexpr const char* productCatalogueFile = "MOLVA\\XTWJ\\CPWJ\\CPWJ1.dat";
// Record length 2: the product the catalogue hands to the part list or the route window.
inline constexpr const char* selectedProductFile = "MOLVA\\XTWJ\\CPWJ\\LSCD1.DAT";

// Series, model and both options, each without surrounding blanks, joined without separators.
inline std::string modelKey(const ProductRecord& product) {
    return product.series.trimmed() + product.model.trimmed() + product.option1.trimmed() + product.option2.trimmed();
}

}  // namespace records
