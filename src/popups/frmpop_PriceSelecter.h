#pragma once
// The price picker of a document line: the agreed and list prices of the line's goods,
// its wholesale, purchase and retail histories and its supplier catalogue, one tab each;
// the unit price of the chosen row goes back to the line.  A borderless modal pop-up:
// the caller sets the inputs, the picker fills itself when the protocol initialises it,
// and the caller reads mdblPrice when the operator confirmed (RunPriceSelecter).
#include "popups/sppopup.h"
#include <QString>

class ActiveBar;
class QLabel;
class QPushButton;
class TabStrip;
class VSFlexGrid;

class frmpop_PriceSelecter : public SpPopup {
    Q_OBJECT
public:
    explicit frmpop_PriceSelecter(QWidget* parent = nullptr);
    ~frmpop_PriceSelecter() override;

    long mlngSpId = 0;
    long mlngKhId = -1;   // the sales document's customer, -1 none or a purchase document
    long mlngGysId = -1;  // the purchase document's supplier, -1 none or a sales document
    QString mstrTargetFormName;
    double mdblPrice = 0;  // meaningful only when mblnIsCancel is false

    // The load-time fill from the inputs: labels, the price list, the histories and the
    // catalogue the side and the rights allow, the visible tabs.
    void Init() override;
    // Confirming from the current tab's grid: "请选择一个价格。" without a data row.
    void Ok();
    bool TabShown(int index) const;
    // The grid of a tab (0 to 4) and the column its result is taken from.
    VSFlexGrid* TabGrid(int index) const;

    TabStrip* tabPrice;
    VSFlexGrid* grdSpPrice;
    VSFlexGrid* grdSellHistory;
    VSFlexGrid* grdBuyHistory;
    VSFlexGrid* grdLsxsHistory;
    VSFlexGrid* grdBuyInfo;
    QLabel* lblSpPrice;
    QLabel* lblSellHistory;
    QLabel* lblBuyHistory;
    QLabel* lblLsxsHistory;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    ActiveBar* abrPopMenu;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void firstDataRow(VSFlexGrid& g);
};

// The caller's side for a document line (not the blank entry row): the picker below the
// current cell of grdLine; true, with the price in dblPrice, when the operator chose.
bool RunPriceSelecter(VSFlexGrid* grdLine, long lngSpId, long lngKhId, long lngGysId, const QString& strTargetFormName,
                      double& dblPrice);
