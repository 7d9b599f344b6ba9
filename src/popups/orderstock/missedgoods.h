#pragma once
// frmpop_SpListMiss ("浏览漏盘的商品"): the goods a stock-take has not counted yet, with
// their book stock in one warehouse or over all, pushed as lines into the stock-take
// form that opened it (an SpLineTarget).  Callers open it through ShowSpListMiss
// (popups/pushtargets.h), which sets every input at every opening.
#include "popups/orderstock/browserkit.h"
#include <QString>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class VSFlexGrid;

// Every goods item with its book stock as Kc: over all warehouses (lngCkId -1) its total
// SpKc, in one warehouse its stock there (0 without a stock row); without the goods of
// spIds, without the goods on the lines of the zone stock-takes fqpddIds, and with
// blnHideZero without those of stock 0.  By goods code, then id.
QString MissedGoodsSql(long lngCkId, const std::vector<long>& spIds, const std::vector<double>& fqpddIds, bool blnHideZero);

class frmpop_SpListMiss : public orderstock::ListBrowser {
    Q_OBJECT
public:
    explicit frmpop_SpListMiss(QWidget* parent = nullptr);

    long mlngCkId = -1;
    QString mstrCkName;
    std::vector<long> mSpIdsWhereExist;
    std::vector<double> mFqpddIdsWhereExist;
    void LoadForFirstCaller() override;
    void InitForCaller() override { ShowGrdSpList(); }
    // Opened by name from a zone stock-take's "其他功能": its warehouse, and no id lists
    // left over from an earlier caller.
    void SetCallerInputs(const PushCallerInputs& in) override;
    void ShowGrdSpList();
    void InsertSelectedSp();

    QLabel* lblNote;
    QCheckBox* chkHideSpWhereKcIsZero;
    VSFlexGrid* grdSpList;
    QPushButton* btnReload;
    QPushButton* btnInsert;
};
