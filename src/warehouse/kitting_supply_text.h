#pragma once
// The kitting-supply text 配套供应.txt: three heading lines, then every one of the 5000 slots of
// collected totals, used or free, as an empty line and a line of its totals. GBK, CR LF.
#include <string>
#include <string_view>
#include <vector>

#include "records/data_path.h"
#include "warehouse/kitting_supply.h"

namespace warehouse {

inline const std::string kittingSupplyTextPath = records::joinDataPath(records::textFolder, "配套供应.txt");
inline constexpr std::size_t kittingSlots = 5000;

// The lines of the text; slots after the collected ones are free.
std::vector<std::string> kittingSupplyTextLines(std::string_view caption1, std::string_view caption2,
                                                const std::vector<KittingTotal>& collected);

// Writes the text whole, replacing the old one only when complete; throws records::FileFailure.
void writeKittingSupplyText(std::string_view caption1, std::string_view caption2,
                            const std::vector<KittingTotal>& collected);

}  // namespace warehouse
