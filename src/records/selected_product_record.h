#pragma once
// Record 1 of MOLVA\XTWJ\CPWJ\LSCD1.DAT: the product handed from the catalogue to the part
// list or the route window; read once by them and then deleted.
#include <cstdint>

#include "records/product_record.h"

namespace records {

struct SelectedProductRecord {
    static constexpr std::size_t length = 2;
    std::int16_t productNo = 0;  // 0 = none
    template <class IO>
    void fields(IO& io) {
        io(productNo);
    }
};

}  // namespace records
