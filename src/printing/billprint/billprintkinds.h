#pragma once
// The builder engine of the document prints: one row per printed kind says which
// header joins, header parameters, detail rows and detail fields its print has.  The
// data are built without a window; the print form then previews or prints them.
#include "platform/registryfaults.h"
#include "platform/recordset.h"
#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct DocKind;

struct BillHeaderPara {
    QString name;     // the header column, also the parameter's name
    QString label;    // caption after "<bill name>."
    int type;         // paratype code
    bool capital = false;  // followed by its "<name>CnMoney" companion
    QString column = {};   // the header column read, when it is not `name` (a joined goods row's "SpTm")
};

struct BillDetailField {
    QString name;
    QString label;    // caption after "货物明细."
    int type;
};

// Row makers for the kind tables (texts in UTF-8).
BillHeaderPara BillHeaderRow(const char* name, const char* label, int type, bool capital = false);
// A row whose value comes from another header column than its name.
BillHeaderPara BillHeaderRowOf(const QString& name, const char* label, int type, const QString& column);
BillDetailField BillFieldRow(const char* name, const char* label, int type);

enum class BillDetailShape {
    PartnerItemNumber,  // lines, goods and the partner's own item numbers
    Plain,              // lines and goods
    Settlement,         // settlement lines with the settled documents
    Placeholder         // a document without lines: one row with the empty text "Temp1"
};

// One inner join of the header query: T<table> (under `alias` when the table is joined
// twice) on the header column `column` = <table>Id.
struct BillHeaderJoin {
    QString table;   // "Ck"
    QString column;  // "DkdInCkId"
    QString alias;   // "TCkIn", or empty
};

// A detail column and the right it needs.
struct PriceColumnRight {
    QString column;
    QString right;
};

struct BillPrintKind {
    QString key;           // "Cgjhd": tables T<key>, T<key>Mx, the report name
    QString billName;      // "采购进货单"
    QString linkList;      // "Gys,Jsfs,Yhfs,Ywy,Ck,Czy"
    QString extraColumns;  // aliased columns the header query adds to "*" (", X as Y"), none for most kinds
    // The header joins when they are not the link list's own tables on <key><code>Id
    // (a warehouse joined twice, a goods row that no parameter token reads).
    std::vector<BillHeaderJoin> joins;
    std::vector<BillHeaderPara> header;
    BillDetailShape detail = BillDetailShape::PartnerItemNumber;
    QString partner;       // "Gys" or "Kh" for the item-number shape
    QString settled;       // the settled document's key ("Pfxsd") for the settlement shape
    std::vector<BillDetailField> fields;  // after the goods block; none for settlements
    bool fieldSet = true;                 // false: the print gets no detail field set
    // Where the row is written ("src/printing/billprint/kinds_sales.cpp:120"), for its
    // registration's messages; its builder takes it from the line of its call.
    QString place;
};

const std::vector<BillPrintKind>& BillPrintKinds();
// What of the rows disagrees with the document kinds or the tables: a key no kind has,
// a bill name, partner or settled kind not its kind's, a link, header column or line
// field its tables lack, a header parameter or detail field named with another kind's
// stem that no table of its query has.  One text a fault, naming the row's line; the
// start and the build run it over BillPrintKinds() (registryfaults).
QStringList BillPrintKindFaults(const std::vector<BillPrintKind>& kinds);
// The kinds' own parameters (named with the kind's key) a kind's default template
// prints and its row lacks, or gives no capital companion ("…CnMoney"): each prints
// empty.  One text a parameter, naming the row's line and the row to add; the build,
// the start and every test program run it over BillPrintKinds() and DefTemplates().
struct DefTemplate;
QStringList BillPrintTemplateFaults(const std::vector<BillPrintKind>& kinds, const std::vector<DefTemplate>& templates);
// The rows of the sales side (kinds_sales.cpp).
void AddSalesBillPrintKinds(std::vector<BillPrintKind>& kinds);
// The rows of the purchase side (kinds_purchase.cpp) and of the stock and money
// documents (kinds_stock.cpp).
void AddPurchaseBillPrintKinds(std::vector<BillPrintKind>& kinds);
void AddStockBillPrintKinds(std::vector<BillPrintKind>& kinds);
// A settlement row: its partner ("Kh", "Gys") and the settled document's key.
BillPrintKind SettlementBillPrintKind(const char* key, const char* billName, const char* partner, const char* settled,
                                      registryfaults::Where where = registryfaults::Where::Here());
const BillPrintKind* FindBillPrintKind(const QString& key);

// The header query and the detail query of a kind (the detail query needs the
// partner's id from the header row).  A settlement's detail rows are its lines with
// the settled documents' headers and "<settled>DateEx", the settled document's date
// as 'YYYY-MM-DD' text on both engines.
QString BillHeaderSql(const BillPrintKind& kind, double id);
QString BillDetailSql(const BillPrintKind& kind, double id, double partnerId);

struct BillPrintData {
    RecordsetPtr para;    // mrecDt
    RecordsetPtr mx;      // mrecMx
    RecordsetPtr fields;  // mrecMxFields
};
// Builds the three sets of one saved document (no field set where the kind has none).  Nothing
// when a query failed (it has been reported) or the document or a master row it joins
// is missing.  Price columns of the goods are Null in every row while the operator
// lacks their right, and so are the kind's figures behind a right the operator lacks
// (header parameters and line columns); no row is dropped.
std::optional<BillPrintData> BuildBillPrintData(const BillPrintKind& kind, double id);

// The goods price columns of the detail rows and the right each needs.
const std::vector<PriceColumnRight>& BillPriceColumns();
// The columns of `rows` that hold a figure of `kind` behind a right, each with that
// right (DocKind::RightOf), as PrintRowsWithRights takes them.
std::vector<PriceColumnRight> KindFigureColumns(const Recordset& rows, const DocKind& kind);
// The detail rows to print: a copy in which the goods price columns the operator may
// not see and, without "SpCbj_Gl", the `costColumns` are Null in every row; a view of
// the rows themselves when nothing is to be blanked.
RecordsetPtr PrintRowsWithRights(Recordset& rows, const std::vector<QString>& costColumns = {});
// The same with columns of their own rights (a report's computed values) and the
// check that answers for the operator.
RecordsetPtr PrintRowsWithRights(Recordset& rows, const std::vector<PriceColumnRight>& ownColumns,
                                 const std::function<bool(const QString&)>& canUse);

// Loads the print form with the sets (clones of them; `fields` may be empty), previews
// (shown modally) or prints, and unloads it.  The one hand-over of every print.
void HandToPrintForm(const QString& strCaption, const QString& strReportName, RecordsetPtr para, RecordsetPtr mx,
                     RecordsetPtr fields, bool blnPreview);

// Builds and hands the document to the print form: preview (shown modally) or print.
// A document that is gone prints nothing and says nothing: the forms print only saved
// documents, whose masters the delete checks keep.
void PrintBillOfKind(const BillPrintKind& kind, bool blnPreview, double id);

// The builder of a kind key ("Cgdd"); the named builders below call it.
void PrintBillOfKey(const char* key, bool blnPreview, double id);

// The named builders.
void PrintCgjhd(bool blnPreview, double dblCgjhdId);
void PrintPfxsd(bool blnPreview, double dblPfxsdId);
void PrintXsdd(bool blnPreview, double dblXsddId);
void PrintXsbjd(bool blnPreview, double dblXsbjdId);
void PrintLsxsd(bool blnPreview, double dblLsxsdId);
void PrintPfthd(bool blnPreview, double dblPfthdId);
void PrintLsthd(bool blnPreview, double dblLsthdId);
void PrintPfxsjsd(bool blnPreview, double dblPfxsjsdId);
void PrintPfthjsd(bool blnPreview, double dblPfthjsdId);
void PrintCgdd(bool blnPreview, double dblCgddId);
void PrintCgthd(bool blnPreview, double dblCgthdId);
void PrintCgjhjsd(bool blnPreview, double dblCgjhjsdId);
void PrintCgthjsd(bool blnPreview, double dblCgthjsdId);
void PrintQtccd(bool blnPreview, double dblQtccdId);
void PrintQtjcd(bool blnPreview, double dblQtjcdId);
void PrintDkd(bool blnPreview, double dblBillId);
void PrintPdhzd(bool blnPreview, double dblBillId);
void PrintFqpdd(bool blnPreview, double dblBillId);
void PrintSpcld(bool blnPreview, double dblBillId);
void PrintSpzzd(bool blnPreview, double dblBillId);
void PrintTjd(bool blnPreview, double dblBillId);
void PrintQtszd(bool blnPreview, double dblBillId);
