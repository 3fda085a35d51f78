#pragma once
// The flex grid: Rows, Cols, Row, Col, Text, ColWidth, RowHeight, Clear. Cells are kept by row,
// a row's texts only once one of its cells was written.
#include <string>
#include <vector>

#include "platform/control.h"

namespace platform {

class Grid : public Control {
public:
    Grid(Window& w, std::string name, int index = -1);

    int rows() const { return rows_; }
    void setRows(int rows);  // texts of dropped rows are lost
    int cols() const { return cols_; }
    void setCols(int cols);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // The current cell, which Text reads and writes.
    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int row);
    void setCol(int col);
    const std::string& text() const { return cell(row_, col_); }
    void setCellText(std::string text) { setCell(row_, col_, std::move(text)); }

    // Any cell by row and column; empty outside the grid.
    const std::string& cell(int row, int col) const;
    // Writes a cell as the listings do: chooses its row and column (the current cell moves
    // there) and sets its text. So after setUpGrid the current cell is on the header row's last
    // column, and after a listing on the last cell written.
    void setCell(int row, int col, std::string text);
    // TextMatrix: writes a cell without moving the current cell.
    void setTextMatrix(int row, int col, std::string text);

    int colWidth(int col) const;  // twips; -1 = the standard width
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;  // twips; -1 = the standard height
    void setRowHeight(int row, int twips);

    // Every cell text becomes empty; sizes and widths stay.
    void clear();

    // The cell under the mouse at the last mouse event (set by the dispatcher).
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }
    void setMouseCell(int row, int col) {
        mouseRow_ = row;
        mouseCol_ = col;
    }

    // Rows that hold at least one written cell, for views and dumps: highest such row + 1.
    int usedRows() const { return static_cast<int>(cells_.size()); }
    // A counter bumped by every change, so a view can tell what it last drew.
    unsigned long revision() const { return revision_; }

private:
    void touched();

    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1;
    int mouseRow_ = 0, mouseCol_ = 0;
    std::vector<std::vector<std::string>> cells_;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    unsigned long revision_ = 0;
};

}  // namespace platform
