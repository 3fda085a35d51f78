#pragma once
// A product's bill of materials: MOLVA\XTWJ\ljk\<modelKey>.dat, one PartRecord per part, and
// its working copy under MOLVA\XTWJ\ljkb. Route files are named from the key and the part name.
#include <cstdint>
#include <string>
#include <string_view>

#include "records/fixed_text.h"

namespace records {

// Record n is part n; a partNo below 1 is a free slot and ends the list.
struct PartRecord {
    static constexpr std::size_t length = 344;
    std::int16_t partNo = 0;
    FixedText<20> name;  // "-" marks a deleted part
    std::int32_t qtyPerProduct = 0;
    FixedText<8> spare26;
    float attribute1 = 0;
    FixedText<12> standardPartCode;
    FixedText<8> blankPartFlag;  // "1357" = blank part
    FixedText<8> material;
    float attribute2 = 0;
    FixedText<8> outsourcedFlag;  // "7654" = outsourced
    FixedText<8> borrowedPartName;
    FixedText<8> subAssemblyFlag;  // "fz" = sub-assembly
    std::int32_t plannedQty = 0;
    std::int32_t requiredQty = 0;
    std::int32_t stock = 0;
    std::int32_t wip = 0;
    std::int32_t blankStock = 0;
    std::int32_t purchasedStock = 0;
    std::int32_t plannedPurchase = 0;
    FixedText<8> arrivalDate;  // YYYYMMDD, blank = none
    std::int32_t completedQty = 0;
    std::int32_t scheduledQty = 0;
    FixedText<80> lendingProduct;  // modelKey of the lending product
    std::int16_t lendingPartNo = 0;
    FixedText<80> routeFile;  // file name in MOLVA\XTWJ\CJWJ
    float scrapQty = 0;
    float defectiveQty = 0;
    std::int32_t spare308 = 0;
    FixedText<2> spare312;
    FixedText<30> signature;

    template <class IO>
    void fields(IO& io) {
        io(partNo);
        io(name);
        io(qtyPerProduct);
        io(spare26);
        io(attribute1);
        io(standardPartCode);
        io(blankPartFlag);
        io(material);
        io(attribute2);
        io(outsourcedFlag);
        io(borrowedPartName);
        io(subAssemblyFlag);
        io(plannedQty);
        io(requiredQty);
        io(stock);
        io(wip);
        io(blankStock);
        io(purchasedStock);
        io(plannedPurchase);
        io(arrivalDate);
        io(completedQty);
        io(scheduledQty);
        io(lendingProduct);
        io(lendingPartNo);
        io(routeFile);
        io(scrapQty);
        io(defectiveQty);
        io(spare308);
        io(spare312);
        io(signature);
    }

    bool isBlankPart() const;
    bool isOutsourced() const;
    bool isSubAssembly() const;
    // As the master-data windows see it; production planning goes by lendingProduct instead.
    bool isBorrowed() const { return lendingPartNo > 0; }
};

inline constexpr const char* blankPartMark = "1357";
inline constexpr const char* outsourcedMark = "7654";
inline constexpr const char* subAssemblyMark = "fz";

// Part numbers are 16-bit.
inline constexpr int maxPartNumber = 32767;

inline constexpr const char* partFolder = "MOLVA\\XTWJ\\ljk";
inline constexpr const char* workingPartFolder = "MOLVA\\XTWJ\\ljkb";
inline constexpr const char* routeFolder = "MOLVA\\XTWJ\\CJWJ";

// Whether a name holds a name: neither empty nor "-" (a deleted part) once surrounding blanks
// are removed. A part name, and the route file name of a part, must hold one to be worked on.
bool isNamed(std::string_view name);

// Whether a user-typed name may become (part of) a file name: none of \ / : * ? " < > |, no
// control character and no "..". Model keys and part names are checked before they are stored.
bool isSafeFileName(std::string_view name);

// The defined path of `name` followed by `extension` in `folder`. Throws FileFailure, without
// touching the disk, when the name is empty or not safe, so no name ever reaches outside its
// folder.
std::string fileInFolder(std::string_view folder, std::string_view name, std::string_view extension = {});

// MOLVA\XTWJ\ljk\<key>.dat and its working copy MOLVA\XTWJ\ljkb\<key>.dat (checked as above).
std::string partFilePath(std::string_view modelKey);
std::string workingPartFilePath(std::string_view modelKey);
// The route file name a part gets: the key, the part name without surrounding blanks, ".JG".
std::string routeFileName(std::string_view modelKey, std::string_view partName);

}  // namespace records
