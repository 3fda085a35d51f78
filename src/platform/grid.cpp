/*
 * Holds the texts, sizes and current cell of a grid, storing only what has been written. The row
 * and column counts are limits: the vectors behind them grow on a write and are cut when a count
 * shrinks, so they are often shorter than the counts. Reads beyond the stored part give an empty
 * text or -1, and writes beyond the counts are ignored. Changes of content or layout go through
 * touched, which raises the revision; moving the current cell calls changed alone.
 */
#include "platform/grid.h"

#include <algorithm>

namespace platform {

Grid::Grid(Window& w, std::string name, int index) : Control(w, ControlKind::Grid, std::move(name), index) {}

void Grid::touched() {
    ++revision_;
    changed();
}

// Raising the count allocates nothing. Lowering it cuts stored rows and heights and pulls the
// other values in: going from 10 rows to 3 moves current row 8 to 2 and limits the fixed rows to
// 2. With no rows both become 0.
void Grid::setRows(int rows) {
    rows_ = std::max(0, rows);
    if (static_cast<int>(cells_.size()) > rows_) cells_.resize(static_cast<std::size_t>(rows_));
    if (static_cast<int>(rowHeights_.size()) > rows_) rowHeights_.resize(static_cast<std::size_t>(rows_));
    fixedRows_ = std::min(fixedRows_, std::max(0, rows_ - 1));
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
    touched();
}

void Grid::setCols(int cols) {
    cols_ = std::max(0, cols);
    // Stored rows differ in length, so each is cut only where it exceeds the new count.
    for (auto& row : cells_)
        if (static_cast<int>(row.size()) > cols_) row.resize(static_cast<std::size_t>(cols_));
    if (static_cast<int>(colWidths_.size()) > cols_) colWidths_.resize(static_cast<std::size_t>(cols_));
    fixedCols_ = std::min(fixedCols_, std::max(0, cols_ - 1));
    col_ = std::clamp(col_, 0, std::max(0, cols_ - 1));
    touched();
}

void Grid::setFixedRows(int n) {
    fixedRows_ = std::clamp(n, 0, std::max(0, rows_ - 1));
    touched();
}

void Grid::setFixedCols(int n) {
    // At least one column stays unfixed: with 5 columns a request for 9 gives 4.
    fixedCols_ = std::clamp(n, 0, std::max(0, cols_ - 1));
    touched();
}

void Grid::setRow(int row) {
    // A row outside the grid leaves the current one in place, yet changed is still called.
    if (row >= 0 && row < rows_) row_ = row;
    changed();
}

void Grid::setCol(int col) {
    if (col >= 0 && col < cols_) col_ = col;
    changed();
}

const std::string& Grid::cell(int row, int col) const {
    // Lets the function return a reference even for a cell that was never stored.
    static const std::string none;
    if (row < 0 || col < 0 || row >= static_cast<int>(cells_.size())) return none;
    const auto& cells = cells_[static_cast<std::size_t>(row)];
    if (col >= static_cast<int>(cells.size())) return none;
    return cells[static_cast<std::size_t>(col)];
}

void Grid::setCell(int row, int col, std::string text) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return;
    // Must be worked out before the current cell is overwritten.
    const bool moved = row != row_ || col != col_;
    row_ = row;
    col_ = col;
    setTextMatrix(row, col, std::move(text));
    // Needed because setTextMatrix returns without a notice when an empty text meets an unstored
    // cell, though the current cell has moved.
    if (moved) changed();
}

void Grid::setTextMatrix(int row, int col, std::string text) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return;
    if (row >= static_cast<int>(cells_.size())) {
        // An unstored cell already reads as empty, so neither storage nor the revision changes.
        if (text.empty()) return;
        cells_.resize(static_cast<std::size_t>(row) + 1);
    }
    auto& cells = cells_[static_cast<std::size_t>(row)];
    if (col >= static_cast<int>(cells.size())) {
        if (text.empty()) return;
        // Grows just far enough: a first write to column 3 makes four cells, the first three
        // empty.
        cells.resize(static_cast<std::size_t>(col) + 1);
    }
    cells[static_cast<std::size_t>(col)] = std::move(text);
    touched();
}

int Grid::colWidth(int col) const {
    if (col < 0 || col >= static_cast<int>(colWidths_.size())) return -1;
    return colWidths_[static_cast<std::size_t>(col)];
}

void Grid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols_) return;
    // Skipped columns are filled with -1, the value colWidth gives for a column without a width of
    // its own. Row heights work the same way.
    if (col >= static_cast<int>(colWidths_.size())) colWidths_.resize(static_cast<std::size_t>(col) + 1, -1);
    colWidths_[static_cast<std::size_t>(col)] = twips;
    touched();
}

int Grid::rowHeight(int row) const {
    if (row < 0 || row >= static_cast<int>(rowHeights_.size())) return -1;
    return rowHeights_[static_cast<std::size_t>(row)];
}

void Grid::setRowHeight(int row, int twips) {
    if (row < 0 || row >= rows_) return;
    if (row >= static_cast<int>(rowHeights_.size())) rowHeights_.resize(static_cast<std::size_t>(row) + 1, -1);
    rowHeights_[static_cast<std::size_t>(row)] = twips;
    touched();
}

// The counts, fixed rows and columns, current cell, widths and heights all stay.
void Grid::clear() {
    cells_.clear();
    touched();
}

}  // namespace platform
