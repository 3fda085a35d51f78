// The grid: a QTableView over a table model that reads the Grid itself, cell by cell as the view
// paints, so a listing of thousands of rows costs nothing until it is seen.
#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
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
                // Blanks at the end are not seen: a cell is cut only by what can be seen of it.
                const std::string& text = grid_->cell(index.row(), index.column());
                const std::size_t end = text.find_last_not_of(' ');
                return toQString(end == std::string::npos ? std::string() : text.substr(0, end + 1));
            }
            case Qt::BackgroundRole:
                if (isFixed(index)) return fixedCellColour;
                return {};
            case Qt::ForegroundRole:
                if (isFixed(index)) return QColor(Qt::black);
                return {};
            case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
            default: return {};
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

    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }

private:
    bool isFixed(const QModelIndex& index) const { return index.row() < fixedRows_ || index.column() < fixedCols_; }

    const Grid* grid_;
    int rows_ = 0, cols_ = 0, fixedRows_ = 0, fixedCols_ = 0;
    unsigned long revision_ = ~0UL;
};

// Cell text with little padding; a text slightly too wide for its column (an eight-digit date in
// a narrow column) is drawn in a narrower face of the same font rather than cut.
constexpr int cellPadding = 2;
constexpr int narrowestStretch = 75;  // per cent of the normal width

QFont fittedFont(QFont font, const QString& text, int width) {
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    if (needed <= width || needed <= 0) return font;
    font.setStretch(std::max(narrowestStretch, width * 100 / needed));
    return font;
}

void drawCellText(QPainter& painter, const QRect& cell, const QString& text, const QFont& face, const QColor& colour) {
    if (text.isEmpty()) return;
    const QRect area = cell.adjusted(cellPadding, 0, -1, 0);
    const QFont font = fittedFont(face, text, area.width());
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width()));
    painter.restore();
}

class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        showKeyboardFocus(cell);  // the text's colour too
        const QString text = cell.text;
        cell.text.clear();
        const QWidget* widget = cell.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        const QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const bool selected = cell.state & QStyle::State_Selected;
        drawCellText(*painter, cell.rect, text, cell.font,
                     cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    }
};

// A fixed cell as the table drew it: grey, black text, the grid's line on its right and bottom.
void drawFixedCell(QPainter& painter, const QRect& cell, const QString& text, const QTableView& table) {
    QStyleOptionViewItem option;
    option.initFrom(&table);
    const QColor line =
        QColor::fromRgba(static_cast<QRgb>(table.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &table)));
    const QRect inside = cell.adjusted(0, 0, -1, -1);
    painter.fillRect(inside, fixedCellColour);
    painter.setPen(line);
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    drawCellText(painter, inside, text, table.font(), Qt::black);
}

// What the fixed cells need of their grid's view: their sizes, and where a press on one goes.
class FixedCells {
public:
    virtual ~FixedCells() = default;
    virtual int rowPixels(int row) const = 0;
    virtual int colPixels(int col) const = 0;
    virtual void fixedCellInput(QMouseEvent& event, int row, int col) = 0;
};

// The fixed rows along the top (a horizontal band) or the fixed columns down the left (a
// vertical one), drawn in the table's header, which keeps its place while the cells scroll as a
// flex grid's fixed cells do. Each section of the header is one column or one row of the grid.
class FixedBand : public QHeaderView {
public:
    FixedBand(Qt::Orientation orientation, FixedCells& cells, QTableView& table)
        : QHeaderView(orientation, &table), cells_(cells), table_(table) {
        setSectionsClickable(false);
        setHighlightSections(false);
    }

    // The fixed rows or columns this band holds.
    int fixedCount() const {
        const auto* grid = dynamic_cast<const GridTableModel*>(model());
        if (grid == nullptr) return 0;
        return orientation() == Qt::Horizontal ? grid->fixedRows() : grid->fixedCols();
    }

    // Its height (top band) or width (left band).
    int depth() const {
        int depth = 0;
        for (int i = 0; i < fixedCount(); ++i) depth += sizeAcross(i);
        return depth;
    }

    QSize sizeHint() const override {
        return orientation() == Qt::Horizontal ? QSize(length(), depth()) : QSize(depth(), length());
    }

    // The fixed row (top band) or column (left band) at `across` pixels from the band's edge.
    int fixedAt(int across) const {
        for (int i = 0, edge = 0; i < fixedCount(); ++i) {
            edge += sizeAcross(i);
            if (across < edge) return i;
        }
        return -1;
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), table_.palette().base());
        if (model() == nullptr || fixedCount() == 0) return;
        const bool top = orientation() == Qt::Horizontal;
        const QRect area = event->rect();
        int first = visualIndexAt(top ? area.left() : area.top());
        int last = visualIndexAt(top ? area.right() : area.bottom());
        if (first < 0) first = 0;
        if (last < 0) last = count() - 1;
        for (int visual = first; visual <= last; ++visual) {
            const int section = logicalIndex(visual);
            if (section < 0 || isSectionHidden(section)) continue;
            const int at = sectionViewportPosition(section);
            const int length = sectionSize(section);
            for (int i = 0, edge = 0; i < fixedCount(); ++i) {
                const int size = sizeAcross(i);
                const QRect cell = top ? QRect(at, edge, length, size) : QRect(edge, at, size, length);
                const QModelIndex index = top ? model()->index(i, section) : model()->index(section, i);
                drawFixedCell(painter, cell, index.data().toString(), table_);
                edge += size;
            }
        }
    }

    // Presses are the grid's, on the cell under the mouse; the header's own moving and sizing
    // of sections are not.
    void mousePressEvent(QMouseEvent* event) override { input(*event); }
    void mouseReleaseEvent(QMouseEvent* event) override { input(*event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { input(*event); }
    void mouseMoveEvent(QMouseEvent* event) override { event->ignore(); }

private:
    int sizeAcross(int i) const { return orientation() == Qt::Horizontal ? cells_.rowPixels(i) : cells_.colPixels(i); }

    void input(QMouseEvent& event) {
        const QPoint at = event.position().toPoint();
        const bool top = orientation() == Qt::Horizontal;
        const int section = logicalIndexAt(top ? at.x() : at.y());
        const int fixed = fixedAt(top ? at.y() : at.x());
        if (section < 0 || fixed < 0) return;
        cells_.fixedCellInput(event, top ? fixed : section, top ? section : fixed);
    }

    FixedCells& cells_;
    QTableView& table_;
};

class GridView : public ControlView, private FixedCells {
public:
    GridView(ViewContext& context, Grid& grid, QWidget* parent)
        : ControlView(context, grid, new QTableView(parent)),
          grid_(grid),
          table_(static_cast<QTableView*>(widget())),
          model_(new GridTableModel(grid, table_)),
          top_(new FixedBand(Qt::Horizontal, *this, *table_)),
          left_(new FixedBand(Qt::Vertical, *this, *table_)) {
        // The fixed cells stand in the table's headers and are hidden among the cells, so they
        // keep their place while the cells scroll.
        table_->setHorizontalHeader(top_);
        table_->setVerticalHeader(left_);
        table_->setModel(model_);
        table_->setItemDelegate(new CellDelegate(table_));
        top_->hide();
        left_->hide();
        // Where the two bands meet, the cells fixed both ways; the table's corner button would
        // choose every cell instead.
        corner_ = table_->findChild<QAbstractButton*>();
        if (corner_ != nullptr) corner_->installEventFilter(this);
        for (QHeaderView* header : {table_->horizontalHeader(), table_->verticalHeader()}) {
            header->setMinimumSectionSize(0);  // a width of 0 hides a column
            header->setSectionResizeMode(QHeaderView::Fixed);
        }
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSelectionMode(QAbstractItemView::SingleSelection);
        table_->setSelectionBehavior(QAbstractItemView::SelectItems);
        showKeysOn(*table_);
        table_->setWordWrap(false);
        // Tab goes on to the next control, as from any other control.
        table_->setTabKeyNavigation(false);
        // However the table moves its highlighted cell (page keys, Home, End, dragging), the
        // grid's Row and Col follow, so a handler acts on the cell the user sees.
        connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
            if (!index.isValid() || (index.row() == grid_.row() && index.column() == grid_.col())) return;
            send([&](Application& app) { return app.moveCell(grid_, index.row(), index.column()); });
            if (!detached()) showCurrentCell();  // off the fixed cells
        });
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
        placeFixedCells();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != corner_ || corner_ == nullptr) return ControlView::eventFilter(watched, event);
        switch (event->type()) {
            case QEvent::Paint: paintCorner(); return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick: {
                auto& mouse = static_cast<QMouseEvent&>(*event);
                const QPoint at = mouse.position().toPoint();
                const int row = top_->fixedAt(at.y()), col = left_->fixedAt(at.x());
                if (row >= 0 && col >= 0) fixedCellInput(mouse, row, col);
                return true;
            }
            default: return false;
        }
    }

    // The arrow keys move the model's current cell (the handlers read Row and Col); the table
    // follows it. The page keys, Home and End run KeyDown, then the table moves the cell itself.
    bool keyPressed(QKeyEvent& event) override {
        int code = 0;
        switch (event.key()) {
            case Qt::Key_Left: code = 37; break;
            case Qt::Key_Up: code = 38; break;
            case Qt::Key_Right: code = 39; break;
            case Qt::Key_Down: code = 40; break;
            case Qt::Key_PageUp: code = 33; break;
            case Qt::Key_PageDown: code = 34; break;
            case Qt::Key_End: code = 35; break;
            case Qt::Key_Home: code = 36; break;
            default: return ControlView::keyPressed(event);
        }
        if (code < 37) {
            send([&](Application& app) { return app.keyDown(grid_, code); });
            return detached();
        }
        send([&](Application& app) { return app.keyDown(grid_, code); });
        if (!detached()) {
            showCurrentCell();
            scrollToCurrentCell();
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

    // A current cell in a fixed row or column is always in sight one way: the table scrolls only
    // the other way to it.
    void scrollToCurrentCell() {
        const int fixedRows = model_->fixedRows(), fixedCols = model_->fixedCols();
        const QModelIndex inSight = model_->index(std::max(grid_.row(), fixedRows), std::max(grid_.col(), fixedCols));
        if (!inSight.isValid()) return;
        const int left = table_->horizontalScrollBar()->value();
        const int top = table_->verticalScrollBar()->value();
        table_->scrollTo(inSight);
        if (grid_.col() < fixedCols) table_->horizontalScrollBar()->setValue(left);
        if (grid_.row() < fixedRows) table_->verticalScrollBar()->setValue(top);
    }

    int rowPixels(int row) const override {
        return grid_.rowHeight(row) < 0 ? shownStandardRow_ : pixels(grid_.rowHeight(row));
    }
    int colPixels(int col) const override {
        return pixels(grid_.colWidth(col) < 0 ? standardColumnTwips : grid_.colWidth(col));
    }

    // A press on a fixed cell is one on that cell, as in the table: a release where the left
    // button went down is its Click, a double click its DblClick, a right press its MouseDown.
    void fixedCellInput(QMouseEvent& event, int row, int col) override {
        const QModelIndex index = model_->index(row, col);
        switch (event.type()) {
            case QEvent::MouseButtonPress:
                afterDoubleClick_ = false;
                if (event.button() == Qt::RightButton) sendCell(index, CellAction::RightClick);
                if (event.button() == Qt::LeftButton) pressedFixed_ = index;
                break;
            case QEvent::MouseButtonRelease:
                if (event.button() == Qt::LeftButton && pressedFixed_ == index && !afterDoubleClick_)
                    sendCell(index, CellAction::Click);
                pressedFixed_ = QPersistentModelIndex();
                break;
            case QEvent::MouseButtonDblClick:
                if (event.button() != Qt::LeftButton) break;
                afterDoubleClick_ = true;
                sendCell(index, CellAction::DblClick);
                break;
            default: break;
        }
    }

    // The fixed rows and columns leave the cells for the bands; a band is there only when the
    // grid has such rows or columns.
    void placeFixedCells() {
        const int fixedRows = model_->fixedRows(), fixedCols = model_->fixedCols();
        for (int row = 0; row < std::min(grid_.rows(), std::max(fixedRows, hiddenRows_)); ++row)
            if (table_->isRowHidden(row) != (row < fixedRows)) table_->setRowHidden(row, row < fixedRows);
        for (int col = 0; col < std::min(grid_.cols(), std::max(fixedCols, hiddenCols_)); ++col)
            if (table_->isColumnHidden(col) != (col < fixedCols)) table_->setColumnHidden(col, col < fixedCols);
        hiddenRows_ = fixedRows;
        hiddenCols_ = fixedCols;
        top_->setVisible(fixedRows > 0);
        left_->setVisible(fixedCols > 0);
        // The bands' depth follows the fixed cells' sizes.
        emit top_->geometriesChanged();
        top_->viewport()->update();
        left_->viewport()->update();
        if (corner_ != nullptr) corner_->update();
    }

    void paintCorner() {
        QPainter painter(corner_);
        painter.fillRect(corner_->rect(), table_->palette().base());
        for (int row = 0, y = 0; row < model_->fixedRows(); y += rowPixels(row), ++row)
            for (int col = 0, x = 0; col < model_->fixedCols(); x += colPixels(col), ++col)
                drawFixedCell(painter, QRect(x, y, colPixels(col), rowPixels(row)),
                              model_->index(row, col).data().toString(), *table_);
    }

    void sendCell(const QModelIndex& index, CellAction action) {
        if (!index.isValid()) return;
        send([&](Application& app) { return app.cell(grid_, index.row(), index.column(), action); });
    }

    Grid& grid_;
    QTableView* table_;
    GridTableModel* model_;
    FixedBand* top_;
    FixedBand* left_;
    QPointer<QAbstractButton> corner_;
    QPersistentModelIndex pressedFixed_;
    int hiddenRows_ = 0, hiddenCols_ = 0;  // fixed rows and columns hidden among the cells
    int shownStandardRow_ = -1;
    bool afterDoubleClick_ = false;
};

}  // namespace

std::unique_ptr<ControlView> makeGridView(ViewContext& context, Grid& grid, QWidget* parent) {
    return std::make_unique<GridView>(context, grid, parent);
}

}  // namespace platform::qt
