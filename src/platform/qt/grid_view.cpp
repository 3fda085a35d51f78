// The grid: a QTableView over a table model that reads the Grid itself, cell by cell as the view
// paints, so a listing of thousands of rows costs nothing until it is seen.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

#include "platform/qt/control_kinds.h"
#include "platform/qt/look.h"

namespace platform::qt {

namespace {

// The grey of the fixed rows and columns, as the system draws button faces.
const QColor fixedCellColour(212, 208, 200);
constexpr int standardColumnTwips = 960;

class GridTableModel : public QAbstractTableModel {
public:
    GridTableModel(const Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(&grid) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (grid_ == nullptr || !index.isValid()) return {};
        switch (role) {
            case Qt::DisplayRole: {
                // Stored texts keep their padding blanks; drawn, they would only push the text
                // into an ellipsis.
                const std::string& text = grid_->cell(index.row(), index.column());
                return toQString(text.substr(0, text.find_last_not_of(' ') + 1));
            }
            case Qt::BackgroundRole:
                if (isFixed(index)) return fixedCellColour;
                return {};
            case Qt::ForegroundRole:
                if (isFixed(index)) return QColor(Qt::black);
                return {};
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
            default:
                return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return isFixed(index) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // Brings the model in line with the grid: a reset when its shape changed, otherwise one
    // change covering every cell. False when the grid has not changed since.
    bool refresh() {
        if (grid_ == nullptr || grid_->revision() == revision_) return false;
        revision_ = grid_->revision();
        fixedRows_ = grid_->fixedRows();
        fixedCols_ = grid_->fixedCols();
        if (grid_->rows() != rows_ || grid_->cols() != cols_) {
            beginResetModel();
            rows_ = grid_->rows();
            cols_ = grid_->cols();
            endResetModel();
        } else if (rows_ > 0 && cols_ > 0) {
            emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
        }
        return true;
    }

    // The grid is going away; the table may still paint once before it goes.
    void detach() { grid_ = nullptr; }

private:
    bool isFixed(const QModelIndex& index) const { return index.row() < fixedRows_ || index.column() < fixedCols_; }

    const Grid* grid_;
    int rows_ = 0, cols_ = 0, fixedRows_ = 0, fixedCols_ = 0;
    unsigned long revision_ = ~0UL;
};

class GridView : public ControlView {
public:
    GridView(ViewContext& context, Grid& grid, QWidget* parent)
        : ControlView(context, grid, new QTableView(parent)),
          grid_(grid),
          table_(static_cast<QTableView*>(widget())),
          model_(new GridTableModel(grid, table_)) {
        table_->setModel(model_);
        // The grid's own row 0 is its header; Qt's headers would show numbers instead.
        table_->horizontalHeader()->hide();
        table_->verticalHeader()->hide();
        for (QHeaderView* header : {table_->horizontalHeader(), table_->verticalHeader()}) {
            header->setMinimumSectionSize(0);  // a width of 0 hides a column
            header->setSectionResizeMode(QHeaderView::Fixed);
        }
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSelectionMode(QAbstractItemView::SingleSelection);
        table_->setSelectionBehavior(QAbstractItemView::SelectItems);
        table_->setWordWrap(false);
        connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
            if (afterDoubleClick_) {
                afterDoubleClick_ = false;  // the release that ends a double click is not a click
                return;
            }
            sendCell(index, CellAction::Click);
        });
        connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
            afterDoubleClick_ = true;
            sendCell(index, CellAction::DblClick);
        });
        watchKeys(table_);
        watchMouse(table_->viewport(), false);
    }

    void detach() override {
        model_->detach();
        ControlView::detach();
    }

protected:
    void refreshContent() override {
        // Setting the standard height resizes every row, so it is set only when it changes.
        const int standardRow = std::max(pixels(240), table_->fontMetrics().height() + 4);
        const bool standardChanged = standardRow != shownStandardRow_;
        if (standardChanged) {
            shownStandardRow_ = standardRow;
            table_->verticalHeader()->setDefaultSectionSize(standardRow);
        }
        const bool gridChanged = model_->refresh();
        showCurrentCell();
        if (!gridChanged && !standardChanged) return;
        QHeaderView* columns = table_->horizontalHeader();
        for (int col = 0; col < grid_.cols(); ++col) {
            const int width = grid_.colWidth(col) < 0 ? pixels(standardColumnTwips) : pixels(grid_.colWidth(col));
            if (columns->sectionSize(col) != width) columns->resizeSection(col, width);
        }
        QHeaderView* rows = table_->verticalHeader();
        for (int row = 0; row < grid_.rows(); ++row) {
            const int height = grid_.rowHeight(row) < 0 ? standardRow : pixels(grid_.rowHeight(row));
            if (rows->sectionSize(row) != height) rows->resizeSection(row, height);
        }
    }

    // The arrow keys move the model's current cell (the handlers read Row and Col); the table
    // follows it.
    bool keyPressed(QKeyEvent& event) override {
        int code = 0;
        switch (event.key()) {
            case Qt::Key_Left: code = 37; break;
            case Qt::Key_Up: code = 38; break;
            case Qt::Key_Right: code = 39; break;
            case Qt::Key_Down: code = 40; break;
            default: return ControlView::keyPressed(event);
        }
        send([&](Application& app) { return app.keyDown(grid_, code); });
        if (!detached()) {
            showCurrentCell();
            table_->scrollTo(table_->currentIndex());
        }
        return true;
    }

    // A right press is the grid's MouseDown with the cell under the mouse; the table's own
    // selection stays.
    bool mouseInput(QMouseEvent& event) override {
        if (event.type() != QEvent::MouseButtonPress) return false;
        afterDoubleClick_ = false;
        if (event.button() != Qt::RightButton) return false;
        sendCell(table_->indexAt(event.position().toPoint()), CellAction::RightClick);
        return true;
    }

private:
    // The model's current cell is the table's current one, whether code or the user moved it.
    // A cell chosen by code does not scroll the table: a listing ends on its last cell, and the
    // grid must still open at its top left. Only the arrow keys scroll (keyPressed).
    void showCurrentCell() {
        const QModelIndex current = model_->index(grid_.row(), grid_.col());
        if (!current.isValid() || table_->currentIndex() == current) return;
        const int left = table_->horizontalScrollBar()->value();
        const int top = table_->verticalScrollBar()->value();
        table_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        table_->horizontalScrollBar()->setValue(left);
        table_->verticalScrollBar()->setValue(top);
    }

    void sendCell(const QModelIndex& index, CellAction action) {
        if (!index.isValid()) return;
        send([&](Application& app) { return app.cell(grid_, index.row(), index.column(), action); });
    }

    Grid& grid_;
    QTableView* table_;
    GridTableModel* model_;
    int shownStandardRow_ = -1;
    bool afterDoubleClick_ = false;
};

}  // namespace

std::unique_ptr<ControlView> makeGridView(ViewContext& context, Grid& grid, QWidget* parent) {
    return std::make_unique<GridView>(context, grid, parent);
}

}  // namespace platform::qt
