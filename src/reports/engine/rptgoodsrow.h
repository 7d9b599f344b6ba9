#pragma once
// The goods row of the report forms that sum or list one goods item: a one-row grid
// grdSp in which the operator names the item by typing part of its barcode or goods
// number, or through the goods pickers of the cell buttons; the picture button lists
// the item's pictures.  The row shows the item's code, picture, barcode, number, name,
// model and unit and keeps its id and row state in two hidden cells; the form
// reads only Chosen, SpId, SpTm and SpName.  The goods id always comes from the
// database, never from typing.
//
// The forms differ only in the policy: whether the barcode cell's button opens the
// barcode picker, and whether the form's reset empties the row or keeps the item.
#include <QObject>
#include <QString>

class ActiveBar;
class QGridLayout;
class QLabel;
class QWidget;
class VSFlexGrid;

struct RptGoodsRowPolicy {
    // The button of the barcode cell opens the barcode picker; otherwise it opens
    // nothing (typing a barcode still looks it up).
    bool barcodeButton = true;
    // The form's reset empties the row; otherwise the reset keeps the chosen item.
    bool resetClears = false;
    // A typed barcode equal to exactly one item's barcode loads that item, even where
    // other barcodes contain it; otherwise the barcode is looked up by containment.
    bool exactFirst = false;
};

class RptGoodsRow : public QObject {
    Q_OBJECT
public:
    // Places the label (strLabel, "商品(&1)" unless given) and grdSp on a row of the
    // criteria grid, the grid over the remaining columns.
    RptGoodsRow(QWidget* panel, QGridLayout* grid, int row, RptGoodsRowPolicy policy = {},
                const QString& strLabel = QStringLiteral("商品(&1)"));

    const RptGoodsRowPolicy& Policy() const { return m_policy; }

    // The form's Ready: the row emptied (a form opened again shows no stale item).
    void Ready();
    // The form's reset: the row emptied when the policy says so, else kept.
    void Reset();
    // Empties the row: RowState "4", SpId "-1", the shown cells empty, the picture
    // cell "无图片", the barcode and number cells white.
    void ClearGrdSp();
    // Loads goods lngSpId into row lngRow; false when the row already holds it (no
    // query, no message) or the item is not in TSp ("找不到该商品,请检查,重新输入!").
    bool InitRowById_grdSp(long lngSpId, long lngRow);

    // The grid's events.
    void grdSp_BeforeEdit(int Row, int Col, bool& Cancel);
    void grdSp_ValidateEdit(int Row, int Col, bool& Cancel);
    void grdSp_CellButtonClick(int Row, int Col);

    // Whether an item is chosen (RowState is not "4"), and what the form reads of it.
    bool Chosen() const;
    long SpId() const;        // -1 when none is chosen
    // The chosen item's id as a number for a query, 0 when none is chosen.
    long ChosenId() const;
    QString SpTm() const;
    QString SpName() const;
    // The fault line of a query without a chosen item ("请选择“商品”；"), empty when
    // one is chosen.
    QString Fault() const;

    // The band "popSp" with "表格设置" and "导出为Excel文件" on the form's pop-up bar.
    void AttachMenu(ActiveBar& abrPopMenu);
    // The saved layout of grdSp under the form's name (widths, order, hidden columns;
    // the column classes always come from the design).
    void LoadLayout(const QString& strFormName);
    void SaveLayout(const QString& strFormName);

    QLabel* lblSp = nullptr;
    VSFlexGrid* grdSp = nullptr;

private:
    RptGoodsRowPolicy m_policy;

    QString cell(const char* key) const;
    int col(const char* key) const;
    // A typed barcode (byBarcode) or goods number looked up by containment.
    void lookupTyped(int row, int c, bool byBarcode, bool& cancel);
    // The picker of a cell button: true, with the item in spId, when confirmed.
    bool runPicker(const QString& strFormName, const QString& strText, long& spId);
    void applyDesignClasses();
};
