#pragma once
// The line and list grid of every form: a cell matrix of texts addressed by row and
// column number, with header rows and fixed columns inside the matrix, column keys,
// per-cell back colours and pictures, row and column data, and the grid's events as
// signals.  Widths are kept in twips (15 per pixel) as the forms' layouts store them.
//
// Rows 0 .. FixedRows()-1 are header rows: the last of them gives the captions of the
// column header; the view shows the data rows FixedRows() .. Rows()-1 below it.
//
// The fixed columns and the frozen columns after them (FrozenCols) do not scroll to the
// side: a second view of the same data, laid over the left edge, shows them and scrolls
// up and down with the grid; a cell of a frozen column is edited in that view.
#include "largeblocks.h"
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVariant>
#include <optional>
#include <tuple>
#include <memory>
#include <memory_resource>
#include <vector>

class VSFlexGrid;
class VSFlexGridFrozenView;

// The private data kind of grid rows dragged out of a grid (SetRowDragging).
inline const QString kGridRowsMimeType = QStringLiteral("application/x-tvrn-grid-rows");
class QMimeData;
// Whether data holds rows dragged out of grd (not out of another grid): a drop target
// reads what moves from its own grid's selection.
bool IsRowDragOf(const QMimeData& data, const VSFlexGrid& grd);

namespace flex {
// Sort settings
constexpr int flexSortNone = 0, flexSortGenericAscending = 1, flexSortGenericDescending = 2,
              flexSortNumericAscending = 3, flexSortNumericDescending = 4, flexSortStringNoCaseAscending = 5,
              flexSortStringNoCaseDescending = 6, flexSortStringAscending = 7, flexSortStringDescending = 8;
// Column data types
constexpr int flexDTEmpty = 0, flexDTNull = 1, flexDTShort = 2, flexDTLong = 3, flexDTSingle = 4,
              flexDTDouble = 5, flexDTCurrency = 6, flexDTDate = 7, flexDTString = 8, flexDTBoolean = 11,
              flexDTVariant = 12, flexDTDecimal = 14, flexDTLong8 = 20;
// Alignments
constexpr int flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2, flexAlignCenterTop = 3,
              flexAlignCenterCenter = 4, flexAlignCenterBottom = 5, flexAlignRightTop = 6, flexAlignRightCenter = 7,
              flexAlignRightBottom = 8, flexAlignGeneral = 9;
// Editable
constexpr int flexEDNone = 0, flexEDKbd = 1, flexEDKbdMouse = 2;
// Selection modes: one cell, whole rows, whole columns, rows picked as in a list box
constexpr int flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2, flexSelectionListBox = 3;
// Explorer bar: a header click sorts (1), columns move by their headers (2), the sort
// mark shows the order (4)
constexpr int flexExNone = 0, flexExSort = 1, flexExMove = 2, flexExSortAndMove = 3, flexExSortShow = 5,
              flexExSortShowAndMove = 7;
constexpr int kTwipsPerPixel = 15;
// Outline bar: none, or the tree with its lines and buttons in the outline column
constexpr int flexOutlineBarNone = 0, flexOutlineBarComplete = 1;
// Whether a column data type holds numbers.
bool IsNumericDataType(int dataType);
} // namespace flex

// The data behind a grid: one column struct per grid column, so that moving a column
// is cheap and rows are resized column by column.
class VSFlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit VSFlexGridModel(VSFlexGrid* grid);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class VSFlexGrid;
    struct CellExtra {
        QPixmap picture;
        QString pictureFile;  // decoded into `picture` when the cell is first drawn or read
        int pictureAlignment = flex::flexAlignLeftCenter;
        QColor foreColor;
    };
    struct Column {
        // A list of many thousand rows fills its columns in one go (large blocks).
        std::pmr::vector<QString> text{LargeBlocks()};
        std::vector<QRgb> back;                          // 0: the grid's own colour
        std::vector<std::shared_ptr<CellExtra>> extra;   // sparse: null for plain cells
        QString key;
        int widthTwips = 1200;
        bool hidden = false;
        int dataType = flex::flexDTEmpty;
        QString comboList;
        int indent = 0;
        int alignment = flex::flexAlignGeneral;
        int fixedAlignment = flex::flexAlignLeftCenter;
        QVariant data;
        // The items of an id list "#<id>;<text>|...": the cells store the id and show
        // the text.  Empty for a plain list.
        std::vector<std::pair<QString, QString>> comboItems;
    };
    VSFlexGrid* m_grid;
    std::vector<Column> m_cols;
    std::vector<QVariant> m_rowData;
    // The outline of the rows (empty until a row is made a node): level -1 for a row
    // that is no node.
    struct RowOutline {
        int level = -1;
        bool collapsed = false;
    };
    std::vector<RowOutline> m_outline;
    int m_rows = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
};

// Editing: a drop-down for columns with a combo list ("a|b|c"; "#1;甲|#2;乙" shows the
// texts and stores the ids); none for check-box columns (a click on the box toggles
// it); a plain line edit otherwise.
class VSFlexGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit VSFlexGridDelegate(VSFlexGrid* grid);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // An editor the view lets go of while its own text is being committed is deleted
    // once the commit is over.  The commit's checks may show a box (a refused scan),
    // whose loop delivers what the view queued on the Enter: its own commit and close of
    // the same editor.  The close would delete the editor there, and the view, back from
    // the commit once the box is answered, reaches the editor again.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

private:
    VSFlexGrid* m_grid;
    // The editor whose text is being committed, and whether the view let go of it meanwhile.
    mutable QWidget* m_committing = nullptr;
    mutable bool m_releasedInCommit = false;
};

class VSFlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit VSFlexGrid(QWidget* parent = nullptr, const QString& name = QString());
    ~VSFlexGrid() override;

    QString Name() const { return objectName(); }

    // ---- size ----
    int Rows() const { return m_model->m_rows; }
    void SetRows(int rows);
    int Cols() const { return int(m_model->m_cols.size()); }
    void SetCols(int cols);
    int FixedRows() const { return m_model->m_fixedRows; }
    void SetFixedRows(int rows);
    int FixedCols() const { return m_model->m_fixedCols; }
    void SetFixedCols(int cols);
    int FrozenCols() const { return m_frozenCols; }
    void SetFrozenCols(int cols);
    // Adds a row with the tab-separated texts at `row` (-1: at the end).
    void AddItem(const QString& tabbedText, int row = -1);
    void RemoveItem(int row);
    // Empties every cell (texts, colours, pictures) of the data rows; keeps the size.
    void ClearData();

    // ---- cells ----
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // The number the grid reads from the cell's text (its leading number; 0 for none).
    double ValueMatrix(int row, int col) const;
    QColor CellBackColor(int row, int col) const;  // invalid: the grid's own colour
    void SetCellBackColor(int row, int col, const QColor& color);
    QColor CellForeColor(int row, int col) const;
    void SetCellForeColor(int row, int col, const QColor& color);
    QPixmap CellPicture(int row, int col) const;
    void SetCellPicture(int row, int col, const QPixmap& picture);  // a null pixmap clears it
    // The picture of a file, decoded only when the cell is drawn or its picture read
    // (files shared by many cells are decoded once); an empty name clears it.
    void SetCellPictureFile(int row, int col, const QString& file);
    int CellPictureAlignment(int row, int col) const;
    void SetCellPictureAlignment(int row, int col, int alignment);

    // ---- columns ----
    QString ColKey(int col) const;
    void SetColKey(int col, const QString& key);
    // Index of the column with the key, compared without regard to case; -1 when none.
    int ColIndex(const QString& key) const;
    bool ColHidden(int col) const;
    void SetColHidden(int col, bool hidden);
    int ColWidth(int col) const;              // twips
    void SetColWidth(int col, int twips);
    // Sets the width of the columns col1 to col2 (col1 alone when col2 is below it) to
    // their widest shown text, the header's included, as the grid draws it.
    void AutoSize(int col1, int col2 = -1);
    // Moves the column to `position`; the others keep their order.
    void SetColPosition(int col, int position);
    int ColDataType(int col) const;
    void SetColDataType(int col, int dataType);
    QString ColComboList(int col) const;
    void SetColComboList(int col, const QString& list);
    int ColIndent(int col) const;
    void SetColIndent(int col, int indent);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);
    int ColFixedAlignment(int col) const;
    void SetColFixedAlignment(int col, int alignment);
    QVariant ColData(int col) const;
    void SetColData(int col, const QVariant& data);
    int ColPos(int col) const;                // left edge in twips, grid client area
    // Sets keys, captions (last header row) and widths in one go, for form set-up.
    struct ColumnSpec {
        QString key;
        QString caption;
        int widthTwips = 1200;
        int indent = 0;
        bool hidden = false;
        int dataType = flex::flexDTEmpty;
    };
    void DefineColumns(const std::vector<ColumnSpec>& specs);

    // ---- rows ----
    QVariant RowData(int row) const;
    void SetRowData(int row, const QVariant& data);
    int RowHeight(int row) const;             // twips
    void SetRowHeight(int row, int twips);
    int RowHeightMin() const { return m_rowHeightMinTwips; }
    void SetRowHeightMin(int twips) { m_rowHeightMinTwips = twips; }
    int RowPos(int row) const;                // top edge in twips, grid client area

    // ---- current cell and scrolling ----
    int Row() const { return m_row; }
    void SetRow(int row);
    int Col() const { return m_col; }
    void SetCol(int col);
    void Select(int row, int col);
    // The column the keyboard starts a row on: the first column in view order past the
    // fixed ones that is shown and takes typing (indent 0, an input column, in a grid
    // that can be edited); in a grid without one the first such column shown; -1 when
    // every column is fixed or hidden.  The keyboard never stands on a fixed column:
    // it holds the row markers, and typing there goes nowhere.
    int FirstEntryCol() const;
    // Makes the row's FirstEntryCol the current cell and scrolls it into view: where the
    // keyboard starts on a row (coming into the grid by a key, Home); nothing for a row
    // that is no data row or a grid without such a column.
    void GoToFirstEntryCol(int row);
    // Whether the cell is drawn apart from its selected row: the current cell of a grid
    // that takes typing, selected by rows, while the grid has the focus.
    bool ShowsCurrentApart(int row, int col) const;
    int TopRow() const;
    void SetTopRow(int row);
    void ShowCell(int row, int col);

    // ---- behaviour ----
    bool Redraw() const { return m_redraw; }
    void SetRedraw(bool on);
    // Sorts the data rows by the current column with a flex sort setting.  Numbers are
    // compared as numbers in the generic and numeric settings.
    void SetSort(int sortSetting);
    int Editable() const { return m_editable; }
    void SetEditable(int editable) { m_editable = editable; }
    // With it on, the keys that go along a row (Left, Right, Home, End, Tab, Shift+Tab)
    // stop only on the columns that take typing (indent 0): in a grid whose one input
    // column stands among read-only ones (a settlement's 本次结算 beside 尚欠), a Right
    // or an End never leaves the clerk on a cell where his figures go nowhere.  Nothing
    // changes in a grid with no such column.
    void SetKeysOnEntryCols(bool on) { m_keysOnEntryCols = on; }
    // Settings kept with a layout; the view does not act on them.
    int AllowUserFreezing = 0;
    int AllowUserResizing = 1;
    int ColWidthMax = 0;
    int ColWidthMin = 0;
    int Ellipsis = 0;
    int ExplorerBar = 0;
    int SelectionMode = 0;
    // Set these two through their setters, which make the view act on them.
    void SetSelectionMode(int mode);     // flex::flexSelection...
    void SetExplorerBar(int setting);    // flex::flexEx...

    // ---- row selection ----
    // The selected data rows: in list-box mode those the operator picked; otherwise
    // the rows of the selected cells, at least the current row.
    int SelectedRows() const;
    int SelectedRow(int i) const;        // i-th of them, top to bottom; -1 out of range
    bool IsSelected(int row) const;
    void SetIsSelected(int row, bool on);

    // ---- check-box cells ----
    // A column of the data type flexDTBoolean shows its cells as check boxes, ticked
    // when the text reads as true ("1", "-1", "True").  A tick by the operator goes
    // through BeforeEdit, ValidateEdit (EditText "1" or "0") and AfterEdit.
    bool CellChecked(int row, int col) const;
    void SetCellChecked(int row, int col, bool on);
    // The text as the cell shows it: the item text of an id list, the text otherwise.
    QString TextDisplay(int row, int col) const;

    // ---- dragging rows out ----
    // With row dragging on, pressing on a selected data row and moving away drags the
    // grid's selection out as data of kGridRowsMimeType (the grid's object name); the
    // drop target reads what moves from the grid's selection itself.  The rows travel
    // as text too (the shown columns, tab between cells, a header line first), for a
    // spreadsheet or an editor to take.
    bool RowDragging() const { return m_rowDragging; }
    void SetRowDragging(bool on);
    // What a drag of the selection carries (the caller owns it).
    QMimeData* SelectionDragData() const;

    // ---- outline ----
    // Rows as an outline: a node row at a level, its children (rows of a higher level)
    // directly beneath it.  With the outline bar on, the outline column draws the tree
    // (lines, and a button on a node with children) and a click on the button
    // collapses or expands that node's children.
    int OutlineBar() const { return m_outlineBar; }
    void SetOutlineBar(int bar);
    int OutlineCol() const { return m_outlineCol; }
    void SetOutlineCol(int col);
    bool IsSubtotal(int row) const;
    void SetIsSubtotal(int row, bool on);          // a node of level 0 unless it has one
    int RowOutlineLevel(int row) const;            // -1 for a row that is no node
    void SetRowOutlineLevel(int row, int level);   // makes the row a node
    bool IsCollapsed(int row) const;
    void SetIsCollapsed(int row, bool collapsed);
    bool HasOutlineChildren(int row) const;
    // Hidden because a node above it is collapsed.
    bool RowHiddenByOutline(int row) const;

    // Opens the editor on the current cell (BeforeEdit may refuse it).
    void EditCell();
    bool IsEditing() const;
    // Commits the open editor's text now (ValidateEdit, AfterEdit) and closes it, as
    // leaving the cell does.  The view commits an Enter only after the key has passed
    // on, so a form that acts on that Enter reads the cell's old text without this.
    // False when ValidateEdit refused the text (the cell keeps its own).
    bool CommitEdit();
    using QTableView::edit;

    // The editor's text while a cell is being edited (ValidateEdit may change it).
    QString EditText() const { return m_editText; }
    void SetEditText(const QString& t) { m_editText = t; }
    // For a ValidateEdit handler that refuses a figure the clerk typed out of its range
    // (and has told him so): the cell's editor opens again on what he typed, selected
    // for typing over, the cell keeping its own figure until he commits another.  A
    // refused scan is not kept: the cell shows its figure again.
    void KeepRefusedText() { m_keepRefusedText = true; }

    VSFlexGridModel* Model() const { return m_model; }
    // The view of the columns that do not scroll to the side (hidden when there are none).
    QTableView* FrozenView() const;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // What the view does with a typed key that opened no editor (the cell takes no
    // typing: a read-only column, BeforeEdit refused, a list): the clerk is told.
    void keyboardSearch(const QString& search) override;

signals:
    void RowColChange();
    void AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void BeforeEdit(int row, int col, bool& cancel);
    void ValidateEdit(int row, int col, bool& cancel);
    void AfterEdit(int row, int col);
    void BeforeSort(int col, int& order);
    void AfterSort(int col, int order);
    void AfterMoveColumn(int col, int position);
    void AfterUserResize(int row, int col);
    // A mouse button released over the grid: button 1 left, 2 right, 4 middle; shift
    // bits 1 Shift, 2 Ctrl, 4 Alt; the point in twips from the grid's top left corner.
    void MouseUp(int button, int shift, int x, int y);
    void CellButtonClick(int row, int col);
    void Click();
    void DblClick();
    void KeyDownEvent(int keyCode, int shift);
    void KeyPressEvent(int keyAscii);
    // The clerk came to the grid by its label's access key (it had the focus already,
    // or a cell's editor held it, or it has just been given it): a grid that starts the
    // keyboard somewhere of its own (a line grid's entry row) goes there.
    void ReachedByAccessKey();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;

private:
    friend class VSFlexGridModel;
    friend class VSFlexGridDelegate;
    friend class VSFlexGridFrozenView;
    VSFlexGridFrozenView* m_frozen = nullptr;
    VSFlexGridModel* m_model;
    mutable QHash<QString, int> m_keyIndex;
    mutable bool m_keyIndexValid = false;
    int m_row = -1;
    int m_col = -1;
    int m_frozenCols = 0;
    bool m_redraw = true;
    bool m_syncing = false;
    int m_editable = flex::flexEDKbdMouse;
    bool m_keysOnEntryCols = false;
    // The clerk was told of the typing that the current cell did not take, and has gone
    // on typing there since (the rest of the same run of keys: a scan's digits).
    bool m_untakenTold = false;
    // Tells the clerk, once a run, that what he typed on the current cell went nowhere.
    void tellUntakenTyping();
    // A column the keys stop on when they keep to the columns that take typing.
    bool entryCol(int col) const;
    // The next entry column of a row from the visual position `from` (excluded) going
    // `step` (+1 or -1); -1 when there is none.
    int entryColFrom(int from, int step) const;
    int m_rowHeightMinTwips = 0;
    bool m_rowDragging = false;
    int m_outlineBar = flex::flexOutlineBarNone;
    int m_outlineCol = 0;
    void applyOutlineHidden();
    bool outlineButtonAt(const QPoint& pos, int& row) const;
    QString m_editText;
    bool m_commitRefused = false;  // the last commit ValidateEdit refused
    bool m_keepRefusedText = false;  // ValidateEdit asked for it (KeepRefusedText)
    // The text refused and kept, and its cell, for the editor the closing one reopens.
    std::optional<std::tuple<int, int, QString>> m_refusedKept;
    void reopenRefused();
    // The cell whose editor this view opened last (see closeEditor).
    QPersistentModelIndex m_editorAt;
    mutable QHash<QString, QPixmap> m_pictureFiles;  // decoded picture files

    bool validCell(int row, int col) const;
    // A column the keyboard may stand on: past the fixed ones, shown.
    bool keyboardCol(int col) const;
    // The first (or last) such column in view order; -1 when there is none.
    int shownCol(bool last) const;
    void cellChanged(int row, int col);
    void refreshAll();
    void applyColumnView(int col);
    // The pixels a cell needs beside its text's own to show it whole.
    int cellTextMargin() const;
    // The same for a figure, which stands inside the room of the current cell's frame.
    int figureTextMargin() const;
    // The width in pixels the widest shown text of a figure column (a numeric data type)
    // needs, when it is more than `fits`; 0 when all fit or the column is no figure column.
    int figureFit(int col, int fits) const;
    void syncCurrentToView();
    void setCurrent(int row, int col, bool fromView);
    VSFlexGridModel::CellExtra* extra(int row, int col, bool create);
    void resizeRowVectors();
    void permuteRows(const std::vector<int>& order);  // order of the data rows, new to old
    void onSectionMoved(int logical, int oldVisual, int newVisual);
    void onSectionResized(int logical, int oldSize, int newSize);
    bool commitEdit(int row, int col, const QString& text);
    // The columns that do not scroll: the fixed ones and the frozen ones after them.
    int frozenCount() const;
    bool inFrozenView(int col) const;
    void applyFrozenColumns();
    void updateFrozenGeometry();
    // Edit requests of either view; `fromFrozen` names the view that asks.
    bool editFrom(bool fromFrozen, const QModelIndex& index, EditTrigger trigger, QEvent* event);
    void onFrozenSectionResized(int logical, int oldSize, int newSize);
    // Presses the current cell's button (a double-click, F4, Alt+Down); false when the
    // cell has none.
    bool pressCellButton();
    // Sorts the data rows by a column (SetSort and header clicks).
    void sortRows(int col, int sortSetting);
    int m_headerSortCol = -1;
    int m_headerSortSetting = flex::flexSortNone;
    void onHeaderClicked(int col);
    void applySelectionMode();
    bool toggleFromView(int row, int col, bool checked);
    const std::vector<std::pair<QString, QString>>& idItems(int col) const;  // of an id list
    mutable std::vector<int> m_selectedRows;  // the picked data rows, top to bottom
    mutable bool m_selectedRowsValid = false;
    const std::vector<int>& selectedRowList() const;
    void emitMouseUp(QMouseEvent* event, QWidget* from);
};
