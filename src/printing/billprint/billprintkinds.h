#pragma once
// The builder engine of the document prints: one row per printed kind says which
// header joins, header parameters, detail rows and detail fields its print has.  The
// data are built without a window; the print form then previews or prints them.
#include "platform/recordset.h"
#include <QString>
#include <optional>
#include <vector>

struct BillHeaderPara {
    QString name;     // the header column, also the parameter's name
    QString label;    // caption after "<bill name>."
    int type;         // paratype code
    bool capital = false;  // followed by its "<name>CnMoney" companion
};

struct BillDetailField {
    QString name;
    QString label;    // caption after "货物明细."
    int type;
};

enum class BillDetailShape {
    PartnerItemNumber,  // lines, goods and the partner's own item numbers
    Plain,              // lines and goods
    Settlement          // settlement lines with the settled documents
};

struct BillPrintKind {
    QString key;           // "Cgjhd": tables T<key>, T<key>Mx, the report name
    QString billName;      // "采购进货单"
    QString linkList;      // "Gys,Jsfs,Yhfs,Ywy,Ck,Czy"
    QString extraColumns;  // aliased columns the header query adds to "*" (", X as Y"), none for most kinds
    std::vector<BillHeaderPara> header;
    BillDetailShape detail = BillDetailShape::PartnerItemNumber;
    QString partner;       // "Gys" or "Kh" for the item-number shape
    std::vector<BillDetailField> fields;  // after the goods block
};

const std::vector<BillPrintKind>& BillPrintKinds();
const BillPrintKind* FindBillPrintKind(const QString& key);

// The header query and the detail query of a kind (the detail query needs the
// partner's id from the header row).
QString BillHeaderSql(const BillPrintKind& kind, double id);
QString BillDetailSql(const BillPrintKind& kind, double id, double partnerId);

struct BillPrintData {
    RecordsetPtr para;    // mrecDt
    RecordsetPtr mx;      // mrecMx
    RecordsetPtr fields;  // mrecMxFields
};
// Builds the three sets of one saved document.  Nothing when a query failed (it has
// been reported) or the document or a master row it joins is missing.  Price columns
// of the goods are Null in every row while the operator lacks their right.
std::optional<BillPrintData> BuildBillPrintData(const BillPrintKind& kind, double id);

// The goods price columns of the detail rows and the right each needs.
struct PriceColumnRight {
    QString column;
    QString right;
};
const std::vector<PriceColumnRight>& BillPriceColumns();

// Builds and hands the document to the print form: preview (shown modally) or print.
void PrintBillOfKind(const BillPrintKind& kind, bool blnPreview, double id);

// The named builders.
void PrintCgjhd(bool blnPreview, double dblCgjhdId);
