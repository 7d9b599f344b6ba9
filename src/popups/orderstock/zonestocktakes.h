#pragma once
// frmpop_ViewFqpdd ("浏览还没汇总生效的分区盘点单"): the zone stock-takes of one warehouse
// that no stock-take summary has taken in yet (state 1), pushed into the summary's grid
// of zone stock-takes (a ZoneStockTakeTarget).  The summary opens it through
// ShowViewFqpdd (popups/pushtargets.h).
#include "popups/orderstock/browserkit.h"
#include <QString>

class QLabel;
class QPushButton;
class VSFlexGrid;

// The open zone stock-takes of a warehouse, whatever their name rows (left joins), by
// date, then id.
QString OpenZoneStockTakesSql(long lngCkId);

class frmpop_ViewFqpdd : public orderstock::ListBrowser {
    Q_OBJECT
public:
    explicit frmpop_ViewFqpdd(QWidget* parent = nullptr);

    // Inputs, set at every opening: the warehouse and its name.
    long mlngCkId = -1;
    QString mstrCkName;
    void InitForCaller() override { Init(); }
    void Init();
    void ShowGrdView();
    // "插入(&I)", Enter and double click: the chosen zone stock-takes, in order.
    void InsertSelectedFqpdd();

    QLabel* lblNote;
    VSFlexGrid* grdView;
    QPushButton* btnInsert;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;  // Enter in the list inserts
};
