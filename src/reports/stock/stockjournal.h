#pragma once
// The stock movement journal frmpop_SpkcLsz ("商品库存变动流水账"): every stock movement
// of one goods item since the opening date, in one warehouse or all ("[总仓]"), the
// opening's rows first, each row with the running balance.  The stock check opens it
// on its current goods row (SpkcLszPopup); the main window opens it empty.
#include "popups/ledgerpopup.h"
#include <QString>
#include <QStringList>
#include <vector>

class ActiveBar;
class ComboBox;
class QLabel;
class QPushButton;
class QWidget;
class RptGoodsRow;
class VSFlexGrid;

// The journal's statement: the current opening's rows of the goods (each warehouse's,
// or the one warehouse's) and, dated after the opening date pdatSzqcDate, every stock
// leg's rows of the goods (StockMovesSql), each named by its leg's key and text and
// its bill number, with the warehouse's name where the warehouse still exists.  By
// date, then the legs' order (opening, purchase receipt ... assembly output), the
// document's id and the line index.  lngCkId -2: every warehouse.
// Columns: CkName, ListKcAddup (0), ListYwKey, ListYwms, ListCkId, ListDate, ListSpId,
// ListSl, ListRank, ListDocId, ListIndex.
QString StockJournalSql(long lngSpId, long lngCkId);

// The journal's order of the legs among the rows of one date: the opening's key, then
// every stock leg's key of the kinds.
const std::vector<const char*>& StockJournalOrder();
// What of an order disagrees with the kinds' legs: a key named twice, a key no kind's
// leg has, a leg's key it does not name.  One text a fault, naming the key and the
// order's place; the build, the start and every test program run it (registryfaults).
QStringList StockJournalOrderFaults(const std::vector<const char*>& keys);

// The running balance after each of the signed quantities, from 0, rounded at every step.
std::vector<double> RunningBalances(const std::vector<double>& quantities);

class frmpop_SpkcLsz : public SpkcLszPopup {
    Q_OBJECT
public:
    explicit frmpop_SpkcLsz(QWidget* parent = nullptr);
    ~frmpop_SpkcLsz() override;  // the unload: saves the journal's layout

    // Loads mlngSpId, selects mlngCkId and runs the query.
    void Init() override;
    void btnQry_Click();
    void btnReset_Click();
    bool InitRowById_grdSp(long lngSpId, long lngRow);
    bool InResultState() const;

    QWidget* picTop;
    RptGoodsRow* goods;
    VSFlexGrid* grdSp;
    ComboBox* cboCk;
    QPushButton* btnReset;
    QPushButton* btnQry;
    QLabel* lblView;
    VSFlexGrid* grdView;
    QPushButton* btnExit;
    ActiveBar* abrPopMenu;

private:
    void setResultState(bool on);
};
