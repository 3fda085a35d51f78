/*
 * Finds a unit's fixed account row by its number, with a linear search over a constant table.
 */
#include "access/account_record.h"

#include <array>

namespace accounts {

namespace {

// Neither the ids nor the file numbers follow a formula: 11 has cjxt10, 13 has cjxt11 and 16 has
// cjxt16.
constexpr std::array<UnitAccount, 15> unitAccounts{{
    {2, "MOLVA\\XTWJ\\ncnw\\cjxt1.DAT", "CJ1a"},
    {3, "MOLVA\\XTWJ\\ncnw\\cjxt2.DAT", "CJ2a"},
    {4, "MOLVA\\XTWJ\\ncnw\\cjxt3.DAT", "CJ3a"},
    {5, "MOLVA\\XTWJ\\ncnw\\cjxt4.DAT", "CJ4a"},
    {6, "MOLVA\\XTWJ\\ncnw\\cjxt5.DAT", "CJ5a"},
    {7, "MOLVA\\XTWJ\\ncnw\\cjxt6.DAT", "CJ6a"},
    {8, "MOLVA\\XTWJ\\ncnw\\cjxt7.DAT", "CJ7a"},
    {9, "MOLVA\\XTWJ\\ncnw\\cjxt8.DAT", "CJ8a"},
    {10, "MOLVA\\XTWJ\\ncnw\\cjxt9.DAT", "CJ9a"},
    {11, "MOLVA\\XTWJ\\ncnw\\cjxt10.DAT", "CJ10a"},
    {13, "MOLVA\\XTWJ\\ncnw\\cjxt11.DAT", "CJ11a"},
    {16, "MOLVA\\XTWJ\\ncnw\\cjxt16.DAT", "zj1a"},
    {17, "MOLVA\\XTWJ\\ncnw\\cjxt17.DAT", "zj2a"},
    {18, "MOLVA\\XTWJ\\ncnw\\cjxt18.DAT", "zj3a"},
    {19, "MOLVA\\XTWJ\\ncnw\\cjxt19.DAT", "zj4a"},
}};

}  // namespace

// The result points into static storage, so it stays valid for the whole run; 12, 14 and 15 give
// null.
const UnitAccount* findUnitAccount(int unitId) {
    for (const UnitAccount& unit : unitAccounts)
        if (unit.unitId == unitId) return &unit;
    return nullptr;
}

}  // namespace accounts
