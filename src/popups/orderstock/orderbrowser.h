#pragma once
// The order browsers frmpop_CgddViewer ("采购订单浏览器") and frmpop_XsddViewer
// ("销售订单浏览器"): one push browser over an order kind's row.  The operator picks a
// partner and an order state, sees that partner's orders in that state and the lines of
// the current order, and pushes the whole order ("整单导入(&R)") or the chosen lines
// ("插入商品(&I)") into the document that opened it (an OrderLineTarget whose kind the
// order kind pushes into).  The sales order browser also moves an order to another
// state from its order list's menu.
#include "popups/orderstock/browserkit.h"
#include "platform/registryfaults.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

class ComboBox;
class QLabel;
class QPushButton;
class VSFlexGrid;
struct DocKind;

// What tells the two browsers apart.  The rest is the order kind's DocKind row: the
// form "frmpop_<code>Viewer", the caption "<bill name>浏览器", the partner's label and
// word (供应商 or 客户), the grids' labels and the text when no order is chosen, all
// naming the bill, and the import button "btnImport<code>".  A row copied from the
// other browser so keeps none of the other's words.
struct OrderBrowserRow {
    const char* orderKind;       // "Cgdd": the DocKind row of the orders, an order kind (DocKind::pushesInto)
    const char* jhrqFormat;      // how the delivery date is shown
    const char* viewExportMenu;  // "mnuGrdViewExportExcel"
    const char* mxExportMenu;    // "mnuGrdMxExportExcel"
    bool stateMenu = false;      // the order menu moves the current order to another state
    // The line the row is written on: the form's registration and the check of its kind
    // name it.
    registryfaults::Where where = registryfaults::Where::Here();

    // "frmpop_CgddViewer": the browser's form, registered by name.
    QString FormName() const;
};
const OrderBrowserRow& CgddBrowserRow();
const OrderBrowserRow& XsddBrowserRow();
// Both rows, in the order of the browsers' registration.
std::vector<const OrderBrowserRow*> OrderBrowserRows();
// Registers the browser of `row` (kept for the life of the program) under its form's
// name, with the row's place: a second row of one order kind clashes by that name
// (registryfaults).
bool RegisterOrderBrowser(const OrderBrowserRow& row);
// What of the rows disagrees with the kinds: an order kind no kind has, or a kind that
// is no order (its lines are pushed into no kind).  One text a fault, each naming the
// row's line and the mend; the build, the start and every test program run it over
// OrderBrowserRows() (registryfaults).
QStringList OrderBrowserRowFaults(const std::vector<const OrderBrowserRow*>& rows);

class OrderBrowser : public orderstock::ListBrowser {
    Q_OBJECT
public:
    explicit OrderBrowser(const OrderBrowserRow& row, QWidget* parent = nullptr);

    const OrderBrowserRow& Row() const { return m_row; }
    const DocKind& OrderKind() const { return m_order; }

    // Input: the partner to preselect (-1 none), read when the window loads.
    long mlngPartnerId = -1;
    // The partner of the target document when it opened the browser (-1 none): an order
    // of another partner is pushed whole only after a warning.
    long mlngTargetPartnerId = -1;
    void SetCallerInputs(const PushCallerInputs& in) override;
    void LoadForFirstCaller() override;
    // Every later opening (from hidden, or for another window) reads the lists again.
    void InitForCaller() override;

    void ShowGrdView();
    // Reads the order list and the current order's lines again, keeping the partner,
    // the state and the current order while it is still listed: after another
    // workstation changed an order, the next choice is the order as stored now.
    void RereadLists();
    void ShowGrdMx();
    // "整单导入(&R)", Enter and double click in the order list.
    void ImportWholeOrder();
    // "插入商品(&I)", Enter and double click off the picture in the line list.
    void InsertSelectedMx();
    // The state items of the order menu: moves the current order to lngDdztId.
    void SetOrderDdzt(long lngDdztId);
    // The state items the order menu offers now (their tool names), in menu order.
    QStringList OfferedStateItems();
    void FindPartner();

    QLabel* lblPartner;
    ComboBox* cboPartner;  // cboGys / cboKh
    QPushButton* btnFindPartner;
    ComboBox* cboDdzt;
    VSFlexGrid* grdView;
    VSFlexGrid* grdMx;
    QPushButton* btnImport;
    QPushButton* btnInsertSp;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;  // Enter in the order list and the partner box

private:
    const OrderBrowserRow& m_row;
    const DocKind& m_order;
    QString m_stem;     // "Cgdd"
    QString m_mxStem;   // "CgddMx"
    // The orders pushed whole into each target while it lives.
    QHash<const QObject*, QSet<double>> m_imported;
    bool m_listedByLoad = false;  // the load has just read the lists
    double currentOrderId() const;
    void listOrders(double keepOrderId);
    long chosenDdzt() const;
    long chosenPartner() const;
    void onToolClick(const QString& tool);
    void updateStateMenu();
    QString targetName() const;
    // The lines of the rows pushed into the target; `read`, when given, is what the
    // target's reads ahead for them gave, sent beforehand with another read.
    void pushLines(const std::vector<int>& rows, const std::vector<RecordsetPtr>* read = nullptr);
    std::vector<double> lineIdsOf(const std::vector<int>& rows) const;
};
