#pragma once
// What material supply needs of the summary plan: for one item of a lookup list (a part name, a
// material or a standard-part code), every part of the planned products that uses it, with its
// required quantity and, for a material, its two weights; worked out whole before the window
// shows it. Only reads: a missing part file lists nothing and is not created.
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace warehouse {

enum class KittingView { PartNames, Materials, StandardCodes };

struct KittingViewInfo {
    const char* optionCaption;
    const char* listTitle;  // heads the item list
    const char* listFile;   // in MOLVA\XTWJ\CPWJ
};
const KittingViewInfo& kittingViewInfo(KittingView view);

// A part's weight of one attribute: attribute x required quantity cut to thousandths, a value
// within 0.00005 below a thousandth lifted to it (0.1 stored in single precision x 3 gives 0.3).
double kittingWeight(float attribute, std::int32_t requiredQty);

// A number as the grid shows it: no thousands separators, no decimal point for a whole value, at
// most 15 significant digits and never an exponent (1E+20 shows all its digits).
std::string generalNumber(double value);

// One total of one listing. An empty field holds no value.
struct KittingTotal {
    std::string item;
    std::optional<double> quantityTotal;
    std::optional<double> weight1Total;  // material view only
    std::string weight2Text;             // material view only, as the grid shows it
};

// One line of the grid's columns 0 to 6.
using KittingLine = std::array<std::string, 7>;

struct KittingListing {
    // The lines from grid row 1 on: each product's model key and summary-line number stand with
    // its first matching part; a borrowed part is followed by its mark line.
    std::vector<KittingLine> lines;
    // None when the summary plan is empty.
    std::optional<KittingTotal> total;
    // The last part read, matching or not, as the working boxes show it (when any was read).
    bool partRead = false;
    std::string lastName, lastStandardCode, lastLender;
    // The first file that could not be read; the listing went on without it.
    std::exception_ptr firstFailure;
};

// Lists `item` (trimmed) over the summary plan: each product's part file once, however many
// summary lines name it.
KittingListing listKitting(KittingView view, std::string_view item);

}  // namespace warehouse
