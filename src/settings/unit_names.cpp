/*
 * Turns what stands in the name boxes into unit-name records, supplies the default ones, and
 * decides whether a full set may be written. defaultUnitName and unitNameToSave each build a
 * single record, while checkUnitNames takes the whole array and returns the first problem it
 * meets, or nothing.
 */
#include "settings/unit_names.h"

#include "records/fixed_text.h"
#include "records/plant_units.h"

namespace settings {

// The option records 14 and 15 have no entry, so a table index does not give the record number:
// record 16 sits at index 13. Look entries up by their record field.
const std::array<UnitNameSlot, 17> unitNameSlots{{
    {1, "Text1", 0, "eck1", "系统名称", defaultSystemName},
    {2, "Text1", 1, "eck2", "加工 1", "一车间"},
    {3, "Text1", 2, "eck3", "加工 2", "二车间"},
    {4, "Text1", 3, "eck4", "加工 3", "三车间"},
    {5, "Text1", 4, "eck5", "加工 4", "四车间"},
    {6, "Text1", 5, "eck6", "加工 5", ""},
    {7, "Text1", 6, "eck7", "加工 6", ""},
    {8, "Text1", 7, "eck8", "加工 7", ""},
    {9, "Text1", 8, "eck9", "加工 8", ""},
    {10, "Text1", 9, "eck10", "加工 9", ""},
    {11, "Text1", 10, "eck11", "加工 10", ""},
    {12, "Text1", 11, "eck12", "单位名称", "制造业"},
    {13, "Text1", 12, "Check12", "外协办", "外协办"},
    {16, "Text2", -1, "Check14", "加工组装 1", "加工组装车间"},
    {17, "Text6", -1, "Check16", "加工组装 2", ""},
    {18, "Text3", -1, "Check15", "组装 1", "组装车间"},
    {19, "Text7", -1, "Check17", "组装 2", ""},
}};

records::UnitNameRecord defaultUnitName(std::int16_t record) {
    records::UnitNameRecord unit;
    for (const UnitNameSlot& slot : unitNameSlots) {
        // With an empty default the record stays as constructed: record 2 gets 一车间 and code 2,
        // record 6 gets neither name nor code.
        if (slot.record == record && slot.defaultName[0] != '\0') {
            unit.name = slot.defaultName;
            unit.enableCode = record;
        }
    }
    return unit;
}

records::UnitNameRecord unitNameToSave(std::int16_t record, std::string_view boxText, std::int16_t enableCode) {
    records::UnitNameRecord unit;
    const std::string trimmed = records::trimText(boxText);
    if (record == systemNameRecord) {
        unit.name = trimmed.empty() ? std::string(defaultSystemName) : trimmed;
        // Falling back to the default also overrides the code passed in: blanks with code 0 still
        // give code 1.
        unit.enableCode = trimmed.empty() ? systemNameRecord : enableCode;
    } else if (!trimmed.empty()) {
        unit.name = std::string(boxText);
        unit.enableCode = enableCode;
    }
    return unit;
}

bool isUnitRecord(std::int16_t record) { return records::findPlantUnit(record) != nullptr; }

namespace {

// Characters no file name on the plant's PCs can hold, the path separators among them.
bool fitsAFileName(std::string_view name) {
    if (name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        // Where char is signed, the bytes of Chinese characters are negative and would count as
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

std::optional<UnitNameProblem> checkUnitNames(const std::array<records::UnitNameRecord, 21>& toSave) {
    for (std::int16_t n = 1; n <= lastUnitNameRecord; ++n) {
        const records::UnitNameRecord& unit = toSave[n];
        if (!isUnitRecord(n) || !unit.enabledAs(n)) continue;
        // As it will read back: cut to the field and trimmed.
        const std::string name = records::trimText(records::cutToWidth(unit.name.value(), 20));
        if (!fitsAFileName(name))
            return UnitNameProblem{
                n, "  名称“" + name + "”中有不能用于文件名的字符（\\ / : * ? \" < > | 或 ..），请改正后再点确认 ！"};
        // Comparing with lower numbers only covers each pair once. If records 2 and 5 share a
        // name, the problem reported is on record 5. Names that differ only beyond the cut width
        // count as equal.
        for (std::int16_t m = 1; m < n; ++m) {
            const records::UnitNameRecord& other = toSave[m];
            if (!isUnitRecord(m) || !other.enabledAs(m)) continue;
            if (records::trimText(records::cutToWidth(other.name.value(), 20)) == name)
                return UnitNameProblem{n, "  车间名称“" + name + "”重复，两个车间不能同名，请改正后再点确认 ！"};
        }
    }
    return std::nullopt;
}

}  // namespace settings
