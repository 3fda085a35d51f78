// Widgets of the controls that hold a list: list boxes, combo boxes and the drive, directory
// and file lists of the file pickers.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/control_kinds.h"
#include "platform/qt/look.h"

namespace platform::qt {

namespace {

QStringList toQStrings(const std::vector<std::string>& items) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const auto& item : items) list.append(toQString(item));
    return list;
}

// The items a widget shows are rewritten only when the model's differ from them, so a refresh
// for another property keeps the scroll place.
class ShownItems {
public:
    // QListWidget or QComboBox.
    template <class ListWidget>
    void show(ListWidget& widget, const std::vector<std::string>& items) {
        if (items == shown_) return;
        shown_ = items;
        widget.clear();
        widget.addItems(toQStrings(items));
    }

private:
    std::vector<std::string> shown_;
};

// ---- lists in a QListWidget: list box, directory list, file list ----

// A list that takes the focus with nothing chosen keeps nothing chosen: the standard view would
// make its first row current, and the list would choose an entry nobody saw highlighted. With
// the keys and nothing chosen, a dotted frame on the first entry shows where ↓ goes; an empty
// list shows it where its first entry would stand, so the keys are seen there too.
class ChoiceListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;
    bool takingFocus() const { return takingFocus_; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QListWidget::paintEvent(event);
        if (!hasFocus() || currentIndex().isValid()) return;
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        painter.drawRect(firstRow().adjusted(1, 1, -2, -2));
    }

    void focusInEvent(QFocusEvent* event) override {
        const bool noneCurrent = !currentIndex().isValid();
        takingFocus_ = true;
        QListWidget::focusInEvent(event);
        takingFocus_ = false;
        if (noneCurrent && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QListWidget::focusOutEvent(event);
        viewport()->update();
    }

private:
    // The first entry's place, or where a line of text would stand as the first entry.
    QRect firstRow() const {
        if (count() > 0) return visualItemRect(item(0));
        QStyleOptionViewItem line;
        initViewItemOption(&line);
        line.features |= QStyleOptionViewItem::HasDisplay;
        line.text = QStringLiteral(" ");
        const QSize size = style()->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), this);
        return QRect(0, 0, viewport()->width(), size.height());
    }

    bool takingFocus_ = false;
};

class ListWidgetView : public ControlView {
public:
    ListWidgetView(ViewContext& context, Control& control, QWidget* parent)
        : ControlView(context, control, new ChoiceListWidget(parent)), list_(static_cast<ChoiceListWidget*>(widget())) {
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        showKeysOn(*list_);
        // A press that moves the current row chooses it at once; the click that ends that press
        // is the same choice. A keyboard move chooses too; taking the focus does not.
        connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row < 0 || list_->takingFocus()) return;
            if (pressing_) choiceByPress_ = true;
            chosen(row);
        });
        // The chosen entry stays highlighted whatever the view's own keys did to the selection.
        connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
            if (!context_.refreshing() && !detached()) markChosen(chosenIndex());
        });
        connect(list_, &QListWidget::clicked, this, [this](const QModelIndex& index) {
            if (choiceByPress_ || afterDoubleClick_) {
                choiceByPress_ = afterDoubleClick_ = false;
                return;
            }
            chosen(index.row());
        });
        connect(list_, &QListWidget::doubleClicked, this, [this](const QModelIndex& index) {
            afterDoubleClick_ = true;
            doubleClicked(index.row());
        });
        watchKeys(list_);
        watchMouse(list_->viewport(), false);
    }

protected:
    virtual int chosenIndex() const = 0;
    virtual void chosen(int row) = 0;
    virtual void doubleClicked(int row) = 0;

    // Draws the model's items, `index` chosen and highlighted; nothing highlighted when none is.
    void showItems(const std::vector<std::string>& items, int index) {
        shown_.show(*list_, items);
        if (list_->currentRow() != index) {
            if (index >= 0) list_->setCurrentRow(index);
            else list_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        }
        markChosen(index);
    }

    bool mouseInput(QMouseEvent& event) override {
        if (event.type() == QEvent::MouseButtonPress) {
            pressing_ = true;
            choiceByPress_ = afterDoubleClick_ = false;
            sendMouseDown(event);
        } else if (event.type() == QEvent::MouseButtonRelease) {
            pressing_ = false;
        }
        return false;
    }

    ChoiceListWidget* list_;

private:
    void markChosen(int index) {
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        QListWidgetItem* chosen = list_->item(index);
        if (selected.size() == (chosen != nullptr ? 1 : 0) && (chosen == nullptr || selected.front() == chosen)) return;
        const QSignalBlocker blocker(list_);
        list_->clearSelection();
        if (chosen != nullptr) chosen->setSelected(true);
    }

    ShownItems shown_;
    bool pressing_ = false;
    bool choiceByPress_ = false;
    bool afterDoubleClick_ = false;
};

class ListBoxView : public ListWidgetView {
public:
    ListBoxView(ViewContext& context, ListBox& list, QWidget* parent)
        : ListWidgetView(context, list, parent), model_(list) {}

protected:
    void refreshContent() override {
        showItems(model_.items(), model_.listIndex());
        // Only a top index the model moved scrolls the list; the user's own scrolling stays.
        if (model_.topIndex() != shownTop_) {
            shownTop_ = model_.topIndex();
            if (QListWidgetItem* top = list_->item(shownTop_))
                list_->scrollToItem(top, QAbstractItemView::PositionAtTop);
        }
    }
    int chosenIndex() const override { return model_.listIndex(); }
    void chosen(int row) override {
        send([&](Application& app) { return app.select(model_, row); });
    }
    void doubleClicked(int) override {
        send([this](Application& app) { return app.dblClick(control_); });
    }

    // ↑ and ↓ move the model's choice (the first entry when none is chosen); the list follows.
    bool keyPressed(QKeyEvent& event) override {
        if ((event.key() != Qt::Key_Up && event.key() != Qt::Key_Down) ||
            (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return ControlView::keyPressed(event);
        const int code = event.key() == Qt::Key_Up ? 38 : 40;
        send([&](Application& app) { return app.keyDown(model_, code); });
        return true;
    }

private:
    ListBox& model_;
    int shownTop_ = 0;
};

// Directory and file lists: a file is chosen with a click, a folder is opened with a double click
// or with Enter.
class FileListView : public ListWidgetView {
public:
    FileListView(ViewContext& context, FileSystemList& files, QWidget* parent)
        : ListWidgetView(context, files, parent), files_(files) {}

protected:
    void refreshContent() override { showItems(files_.items(), files_.listIndex()); }
    int chosenIndex() const override { return files_.listIndex(); }
    // A click on a file chooses it; a click on a directory chooses it without opening it. Rows are
    // told by place, as a folder of the open path may share its name with a sub-folder.
    void chosen(int row) override {
        if (!listed(row)) return;
        if (files_.kind() == ControlKind::FileList)
            send([&](Application& app) { return app.chooseFileAt(files_, row); });
        else send([&](Application& app) { return app.clickDirectoryAt(files_, row); });
    }
    // A double click opens a directory.
    void doubleClicked(int row) override {
        if (files_.kind() == ControlKind::DirectoryList && listed(row))
            send([&](Application& app) { return app.chooseFileAt(files_, row); });
        else if (files_.kind() == ControlKind::FileList)
            send([this](Application& app) { return app.dblClick(control_); });
    }
    // Enter opens the chosen entry as a double click on it does.
    bool keyPressed(QKeyEvent& event) override {
        if ((event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) ||
            (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return ListWidgetView::keyPressed(event);
        send([this](Application& app) { return app.key(control_, 13); });
        return true;
    }

private:
    bool listed(int row) const { return row >= 0 && row < static_cast<int>(files_.items().size()); }

    FileSystemList& files_;
};

// Rows of the directory list indented by their level, as the open path steps down to the folder
// shown and its sub-folders lie one step below it.
class IndentDelegate : public QStyledItemDelegate {
public:
    static constexpr int levelRole = Qt::UserRole + 1;
    static constexpr int stepPixels = 8;
    static constexpr int deepestStep = 6;  // deeper folders stay at this indent in the narrow list
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem shifted = option;
        shifted.rect.adjust(std::min(index.data(levelRole).toInt(), deepestStep) * stepPixels, 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }
};

// The directory list as the plant's PCs show it: the open path with open folders, the folder
// shown in bold and chosen, the sub-folders with closed folders one step below.
class DirectoryListView : public FileListView {
public:
    DirectoryListView(ViewContext& context, FileSystemList& directories, QWidget* parent)
        : FileListView(context, directories, parent), directories_(directories) {
        list_->setItemDelegate(new IndentDelegate(list_));
    }

protected:
    void refreshContent() override {
        FileListView::refreshContent();
        const auto shown = std::make_pair(directories_.items(), directories_.currentIndex());
        if (shown == marked_ && list_->count() == static_cast<int>(shown.first.size())) return;
        marked_ = shown;
        const int current = directories_.currentIndex();
        const QIcon open = list_->style()->standardIcon(QStyle::SP_DirOpenIcon);
        const QIcon closed = list_->style()->standardIcon(QStyle::SP_DirClosedIcon);
        for (int row = 0; row < list_->count(); ++row) {
            QListWidgetItem* item = list_->item(row);
            item->setIcon(row <= current ? open : closed);
            item->setData(IndentDelegate::levelRole, row <= current ? row : current + 1);
            QFont font = item->font();
            font.setBold(row == current);
            item->setFont(font);
            item->setToolTip(row == 0 ? item->text() : QString());
        }
    }

private:
    FileSystemList& directories_;
    std::pair<std::vector<std::string>, int> marked_;
};

// ---- lists in a QComboBox: combo box, drive list ----

class ComboView : public ControlView {
public:
    ComboView(ViewContext& context, ComboBox& combo, QWidget* parent)
        : ControlView(context, combo, new QComboBox(parent)), combo_(combo), box_(static_cast<QComboBox*>(widget())) {
        box_->setEditable(combo.comboStyle() == ListControl::ComboStyle::DropDownCombo);
        box_->setInsertPolicy(QComboBox::NoInsert);
        connect(box_, &QComboBox::activated, this,
                [this](int index) { send([&](Application& app) { return app.select(combo_, index); }); });
        if (QLineEdit* edit = box_->lineEdit()) {
            // Only a choice from the list chooses an item: typing an item's text neither completes
            // it nor, on leaving the box, chooses it.
            box_->setCompleter(nullptr);
            QObject::disconnect(edit, &QLineEdit::editingFinished, box_, nullptr);
            connect(edit, &QLineEdit::textEdited, this, [this] { sendText(); });
        }
        watchKeys(box_);
    }

protected:
    // An editable combo that takes the focus shows its text chosen whole, so what is typed next
    // replaces the name it was filled with; a click puts the caret where it was clicked instead.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::FocusIn && box_->lineEdit() != nullptr) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
                box_->lineEdit()->selectAll();
        }
        return ControlView::eventFilter(watched, event);
    }

    void refreshContent() override {
        shown_.show(*box_, combo_.items());
        if (box_->currentIndex() != combo_.listIndex()) box_->setCurrentIndex(combo_.listIndex());
        if (QLineEdit* edit = box_->lineEdit()) {
            const QSignalBlocker blocker(edit);
            const QString text = toQString(combo_.text());
            // The model cuts what is typed to its bytes; code may set a longer text. Setting the
            // length puts the caret at the end, so it is set only when it changes.
            const int limit =
                combo_.maxLength() > 0 ? std::max(combo_.maxLength(), static_cast<int>(text.size())) : 32767;
            if (edit->maxLength() != limit) edit->setMaxLength(limit);
            if (edit->text() != text) edit->setText(text);
        }
    }

    // An editable combo types like a text box: KeyPress first, then the widget types what it let through.
    bool keyPressed(QKeyEvent& event) override {
        QLineEdit* edit = box_->lineEdit();
        if (edit == nullptr) return ControlView::keyPressed(event);
        const TypedKey key = pressTypedKey(event, false);
        if (key.outcome == TypedKey::Replace) {
            typeInto(*edit, key.code);
            sendText();
        }
        return key.outcome != TypedKey::Pass;
    }

private:
    // What is typed is cut to the box's bytes here, so the caret stays where the typing stopped.
    void sendText() {
        QLineEdit* edit = box_->lineEdit();
        const FittedEdit fitted =
            fitEdit(toQString(combo_.text()), edit->text(), edit->cursorPosition(), combo_.maxLength(), false);
        if (fitted.text != edit->text()) {
            const QSignalBlocker blocker(edit);
            edit->setText(fitted.text);
            edit->setCursorPosition(fitted.caret);
        }
        const std::string typed = fitted.text.toStdString();
        send([&](Application& app) { return app.type(control_, typed); });
    }

    ComboBox& combo_;
    QComboBox* box_;
    ShownItems shown_;
};

class DriveListView : public ControlView {
public:
    DriveListView(ViewContext& context, FileSystemList& drives, QWidget* parent)
        : ControlView(context, drives, new QComboBox(parent)),
          drives_(drives),
          box_(static_cast<QComboBox*>(widget())) {
        connect(box_, &QComboBox::activated, this, [this](int index) {
            if (index < 0 || index >= static_cast<int>(drives_.items().size())) return;
            const std::string name = drives_.items()[static_cast<std::size_t>(index)];
            send([&](Application& app) { return app.chooseFile(drives_, name); });
        });
        watchKeys(box_);
    }

protected:
    void refreshContent() override {
        shown_.show(*box_, drives_.items());
        // The drives are folders, often longer than the box: the open list shows them whole.
        int widest = 0;
        for (int row = 0; row < box_->count(); ++row)
            widest = std::max(widest, box_->fontMetrics().horizontalAdvance(box_->itemText(row)));
        box_->view()->setMinimumWidth(widest + 2 * box_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        // The drive shown is the list's own when one is chosen, else the first.
        const int index = drives_.listIndex() >= 0 ? drives_.listIndex() : (box_->count() > 0 ? 0 : -1);
        if (box_->currentIndex() != index) box_->setCurrentIndex(index);
    }

private:
    FileSystemList& drives_;
    QComboBox* box_;
    ShownItems shown_;
};

}  // namespace

std::unique_ptr<ControlView> makeListView(ViewContext& context, Control& control, QWidget* parent) {
    switch (control.kind()) {
        case ControlKind::ComboBox:
            return std::make_unique<ComboView>(context, static_cast<ComboBox&>(control), parent);
        case ControlKind::ListBox:
            return std::make_unique<ListBoxView>(context, static_cast<ListBox&>(control), parent);
        case ControlKind::DriveList:
            return std::make_unique<DriveListView>(context, static_cast<FileSystemList&>(control), parent);
        case ControlKind::DirectoryList:
            return std::make_unique<DirectoryListView>(context, static_cast<FileSystemList&>(control), parent);
        case ControlKind::FileList:
            return std::make_unique<FileListView>(context, static_cast<FileSystemList&>(control), parent);
        default: return nullptr;
    }
}

}  // namespace platform::qt
