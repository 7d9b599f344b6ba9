#pragma once
// The call-backs of the push browsers.  A browser (the goods browser frmpop_SpViewer,
// the salesman browser frmpop_YwyViewer) stays open beside the window that opened it
// and hands every row the operator inserts to that window (its frmTarget) through one
// of these interfaces.  The browser casts frmTarget to the interface the target's kind
// needs and refuses plainly ("窗口不可用") when the cast fails; it never calls a
// member by its name.  Ids arrive as numbers: the browser converts the text of its
// list cells before the call.
//
// Declared here, before the browsers and the windows that implement them exist, so
// that either side can be built first.  The goods line target of the document forms
// (SpLineTarget) is one of their roles, in forms/docroles.h.
#include "forms/docroles.h"
#include <QString>
#include <vector>

// The goods window frmyw_Sp_Syb on its recipe page: the goods browser pushes each
// chosen goods item as a part of the current goods item's recipe, through the same
// call as a line target (the browser addresses it as an SpLineTarget).  The window
// refuses the goods item itself and a part the recipe already holds.
class SpRecipeTarget : public SpLineTarget {};

// The customer and supplier windows on their agreed-price page: the goods browser
// pushes each chosen goods item with the price of the browser's list;
// `blnUseThisPrice` says whether that price becomes the agreed price.
class SpAgreedPriceTarget {
public:
    virtual ~SpAgreedPriceTarget() = default;
    virtual void InitRowById(long lngSpId, long lngRow, bool blnUseThisPrice, double dblPrice) = 0;
};

// The salesman window frmyw_Ywy_View: the goods browser pushes each chosen goods item
// as a commission-rate row of the current salesman; a goods item already listed is
// skipped.
class SpBonusRateTarget {
public:
    virtual ~SpBonusRateTarget() = default;
    virtual void InitBonusRateRowById(long lngSpId) = 0;
};

// The goods window frmyw_Sp_Syb on its commission page: the salesman browser pushes
// each chosen salesman as a commission-rate row of the current goods item; a salesman
// already listed is skipped.
class YwyBonusRateTarget {
public:
    virtual ~YwyBonusRateTarget() = default;
    virtual void AddnewYwyBonusRateByYwyId(long lngYwyId) = 0;
};

// The stock-take summary entry form on its import step: the open zone stock-take
// browser pushes each chosen zone stock-take into row `lngRow` of its zone stock-take
// grid, which has no blank entry row (the browser passes the grid's row count, and the
// form appends a row there).  The form refuses a zone stock-take it holds already or
// that is gone, with its own message; true when the row was added.
class ZoneStockTakeTarget {
public:
    virtual ~ZoneStockTakeTarget() = default;
    virtual bool InitRowById_grdFqpdd(double dblFqpddId, long lngRow) = 0;
};

class PushBrowser;
class QWidget;
class VSFlexGrid;
// The stock-take summary's side of the open zone stock-take browser: every opening
// sets the warehouse and its name (no stale input), then the browser lists that
// warehouse's open zone stock-takes and pushes into frmTarget (a ZoneStockTakeTarget).
PushBrowser* ShowViewFqpdd(QWidget* frmTarget, VSFlexGrid* grdTarget, long lngCkId, const QString& strCkName);

// The stock-take forms' side of the missed-goods browser: every opening sets every
// input (no value is left over from an earlier caller); the id lists are numbers.
struct SpListMissInputs {
    long ckId = -1;                 // the warehouse; -1 all warehouses
    QString ckName;                 // its name for the note ("所有仓库" is shown for -1)
    std::vector<long> spIds;        // goods to leave out besides those of the target grid
    std::vector<double> fqpddIds;   // zone stock-takes whose goods to leave out
};
PushBrowser* ShowSpListMiss(QWidget* frmTarget, VSFlexGrid* grdTarget, const SpListMissInputs& in);
