#pragma once
// frmpop_CgddWillIn and frmpop_XsddWillOut: the open order lines of one goods item, the
// lines behind a line grid's "采购订单未到数" and "销售订单未出数".  One modal pop-up
// over an order kind; the line grids' cell buttons open it below the cell.
#include "platform/popupdialog.h"
#include "platform/recordset.h"

class ActiveBar;
class QPushButton;
class TabStrip;
class VSFlexGrid;
struct DocKind;

// The open lines of one goods item on the orders of a kind (Cgdd, Xsdd), oldest order
// first (then order id and line order), each with its full ordered quantity: the rows
// whose quantities make up GetCgddWillInSl / GetXsddWillOutSl.
RecordsetPtr ReadOpenOrderLines(const DocKind& order, long lngSpId);

class OpenOrderLinesPopup : public PopupDialog {
    Q_OBJECT
public:
    explicit OpenOrderLinesPopup(const DocKind& order, QWidget* parent = nullptr);
    ~OpenOrderLinesPopup() override;  // the unload: saves the layout

    long mlngSpId = 0;  // the goods whose open lines are listed; read by Init
    void Init() override;
    void ShowOpenLinesOfSp(long lngSpId);

    TabStrip* tabMain;
    VSFlexGrid* grdView;
    QPushButton* btnCancel;
    ActiveBar* abrPopMenu;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const DocKind& m_order;
};
