#pragma once
// The catalogue prints of the customer and supplier windows: a customer's goods
// catalogue, a supplier's supply catalogue and its supply history.  Each is one row of
// CatPrintKinds(): the master record's rows ("报表.…"), the print time and the detail
// rows, handed to the print form under a fixed report name.  The data are built
// without a window.
#include "platform/recordset.h"
#include <QString>
#include <optional>
#include <vector>

struct CatPrintKind {
    QString name;        // "PrintKhSpList"
    QString reportName;  // "KhSpList": template folder and default key
    QString caption;     // "客户商品目录"
    QString linkList;    // "Kh" or "Gys": also the master table T<linkList>
};
const std::vector<CatPrintKind>& CatPrintKinds();
const CatPrintKind* FindCatPrintKind(const QString& strName);

// The master query and the detail query of a kind for the record `id`.
QString CatMasterSql(const CatPrintKind& kind, long id);
QString CatDetailSql(const CatPrintKind& kind, long id);

struct CatPrintData {
    RecordsetPtr para;  // mrecDt
    RecordsetPtr mx;    // mrecMx
};
// Nothing when the record is gone or a query failed (it has been reported).  The goods
// price columns the operator may not see are Null; no row is dropped.
std::optional<CatPrintData> BuildCatPrintData(const CatPrintKind& kind, long id);
void PrintCatOfKind(const CatPrintKind& kind, bool blnPreview, long id);

// Called by the tools "tolSellInfoPreview/Print" of the customer window and
// "tolBuyInfoPreview/Print", "tolBuyHistoryPreview/Print" of the supplier window.
void PrintKhSpList(bool blnPreview, long lngKhId);
void PrintGysSpList(bool blnPreview, long lngGysId);
void PrintGysBuyHistory(bool blnPreview, long lngGysId);
