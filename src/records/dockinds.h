#pragma once
// The document kinds: one row per kind, data only (no widgets), so that a kind is
// described once.  The kind tables of the other layers (bill-number kinds, new grid
// lines, the paid/owed pairs that settlements move, the read openers) are lookups
// into these rows by code; the document engine adds its own columns to the same row.
// A plain array of plain rows: every field is a literal, each named where it is set.
#include "platform/registryfaults.h"
#include <QString>
#include <QStringList>
#include <span>

enum class DocPartner { None, Customer, Supplier };

// Where a stock leg takes its goods and quantities: the document's lines, or the header
// alone (the whole goods of an assembly or a splitting).
enum class DocLegSource { Lines, Header };

// One stock movement of a kind: which goods, how much, into or out of which warehouse,
// dated by which header column, and its sign.  Posting, the reversal on edit and
// delete, and the reports that rebuild stock all read these legs, so a kind's stock
// rule is written once.  Column names are suffixes: a line leg's goods and quantity
// columns follow the line stem, its warehouse and date columns the header stem.
struct DocStockLeg {
    DocLegSource source;
    const char* spColumn;   // "SpId": <lineStem>SpId, or <headStem>SpId for a header leg
    const char* qtyColumn;  // "Sl"
    const char* ckColumn;   // "CkId": the header's warehouse column ("OutCkId" for a transfer's out leg)
    const char* dateColumn; // "Date": the header's date, compared with the opening date
    int sign;               // +1 into the warehouse, -1 out of it
    // How the stock movement journal names the leg's rows: its key ("DkDc"; a kind of
    // one leg is keyed by its code without the final "d", "Cgjh"), and the words that
    // follow the kind's bill name before the bill number ("调出": "调库单调出";
    // none for most kinds of one leg), so that a leg copied for another kind cannot
    // keep its neighbour's name (DocKind::JournalText).
    const char* key = "";
    const char* words = "";
    // The line the leg is written on (LegRow in dockinds.cpp), which the kinds' check
    // names for a slip of the leg's own columns.
    registryfaults::Where where = {};
};

// How a new line's price is proposed.
enum class DocPriceRule {
    None,              // the goods' own column alone
    SupplierDefault,   // the supplier's agreed price when it asks for it, else the column (GetDefJhjByGys)
    CustomerCategory,  // the customer category's rule with the column (GetDefDjByKh)
    PartnerLastPrice,  // the partner's newest line of the goods in the kind lastPriceKind, else the column (LastPartnerPrice)
};

// A figure of a kind behind a named right: the column suffix and the right.
struct DocFigureRight {
    const char* figure;  // "Cbj": <headStem>Cbj or <lineStem>Cbj
    const char* right;   // "SpCbj_Gl"
};

struct DocKind {
    const char* code;        // "Pfxsd": the bill-number kind, the rights prefix ("Pfxsd_Read") and the print report name
    const char* cnName;      // "批发销售单": the bill name, also the print caption
    const char* headTable;   // "TPfxsd"
    const char* headStem;    // "Pfxsd": header columns are <headStem><Field>
    const char* lineTable;   // "TPfxsdMx"; "" for a kind without lines
    const char* lineStem;    // "PfxsdMx": line columns are <lineStem><Field>
    DocPartner partner;      // the header's customer (<headStem>KhId) or supplier (<headStem>GysId)
    // The money pair: a new document has nothing paid and its grand total (<headStem>Zje)
    // owed; an edit keeps the paid part and owes the new total less it.
    const char* paid = "";        // the paid/received column suffix ("Ys"), "" when none
    const char* owed = "";        // the open amount's column suffix ("Qs"), "" when none
    const char* settlement = "";  // the kind whose documents settle the pair ("Pfxsjsd"), "" when none
    // The header column suffix whose sum over a period is cash (现金): a settlement's
    // "Bcjshj", a retail sale's "Ys", a retail return's "Zje", other income and
    // expense's "Je"; "" for a kind whose money is owed (counted at any date) or none.
    // An opening freezes the cash of every such document dated at or before it.
    const char* cash = "";
    const char* formNew;     // "frmyw_Pfxsd_New"
    const char* formEdit;
    const char* formView;    // the list of the kind's documents
    const char* formRead;
    const char* reportName;  // the print report ("Rpt/<reportName>/" holds its templates)

    // ---- the document engine's columns (rows not on the engine yet keep the defaults) ----
    const DocStockLeg* stockLegs = nullptr;  // none for orders and quotations
    int stockLegCount = 0;
    DocPriceRule priceRule = DocPriceRule::None;
    const char* priceColumn = "";            // the goods column the rule starts from ("SpJhj")
    const char* lastPriceKind = "";          // PartnerLastPrice: the kind whose lines give the price ("Cgjhd")
    // The line's price column suffix ("Jhj": <lineStem>Jhj), for every kind whose lines
    // carry a price; the blank entry row (grids/newrow) reads it too.
    const char* linePriceField = "";
    bool remembersPartnerPrices = false;     // a save stores the partner's prices when it asks for it
    bool exactBarcode = false;               // a typed barcode must equal the goods' (else: contain it)
    // The goods column a new line's cost price comes from ("SpCbj"); "" for a kind whose
    // lines keep no cost.  A kind with it stores per line the cost price, cost and
    // profit (<lineStem>Cbj, Cb, Lr) and in the header their totals (<headStem>Cbhj,
    // Lrhj) and the total profit (<headStem>Zlr).
    const char* costPriceColumn = "";
    // The order lines a push may fill a line from ("TXsddMx", stem "XsddMx"); "" none.
    const char* orderLineTable = "";
    const char* orderLineStem = "";
    // An order kind's other direction of orderLineTable: the codes of the kinds whose
    // lines its lines may be pushed into ({"Pfxsd", "Lsxsd"} for a sales order), so
    // that one push browser over the order kind's row serves every kind it feeds.
    std::span<const char* const> pushesInto = {};
    // The figures only holders of a named right see: each the right of a column of the
    // kind, as a suffix of the header or the lines ("Cbj", "Jeh", "SpPfjOld").  This is
    // the one place a column's right is said: the forms hide such a column (class 45) and
    // its total, the list its column, criterion and sum, the Excel export leaves it out
    // and the print leaves it Null, wherever it stands; the save stores it all the same.
    std::span<const DocFigureRight> figureRights = {};
    // The line the row is written on (KindRow): the check of the rows against the
    // tables, the forms' names and each other names it.
    registryfaults::Where where = {};

    QString Code() const { return QString::fromLatin1(code); }
    QString CnName() const { return QString::fromUtf8(cnName); }
    QString HeadTable() const { return QString::fromLatin1(headTable); }
    QString LineStem() const { return QString::fromLatin1(lineStem); }
    bool HasMoneyPair() const { return *paid != 0; }
    bool HoldsCash() const { return *cash != 0; }
    // The side the kind's money pair is on, read from the pair itself: received from the
    // partner (已收 "Ys", 欠收 "Qs": a sale, a purchase return) or paid to it (已付 "Yf",
    // 欠付 "Qf": a receipt, a wholesale return).  Its settlement's wording, its pay-now
    // dialog's and its New form's pay button follow from it; false for a kind without
    // a pair.
    bool Receives() const { return qstrcmp(paid, "Ys") == 0; }
    std::span<const DocStockLeg> StockLegs() const { return {stockLegs, size_t(stockLegCount)}; }
    // The text the stock journal puts before the bill number of a leg's rows: the bill
    // name and the leg's words ("调库单调出").
    QString JournalText(const DocStockLeg& leg) const { return CnName() + QString::fromUtf8(leg.words); }
    bool PostsStock() const { return stockLegCount > 0; }
    bool KeepsCost() const { return *costPriceColumn != 0; }
    // The right that shows `column` ("" for none): a header column <headStem><suffix>,
    // a line column <lineStem><suffix>, either after a table name and "." (a list
    // criterion's "TQtjcdMx.QtjcdMxCbj"), or a bare suffix (a total's "Jeh").
    const char* RightOf(const QString& column) const;
    // The right that shows the cost a kind keeps (its lines' cost price, "SpCbj_Gl"):
    // the figures behind it start hidden on its forms and list, and only its holders
    // may show them.  "" for a kind that keeps no cost.
    const char* CostRight() const;
    // True when this order kind's lines may be pushed into a document of `kind`.
    bool PushesInto(const DocKind& kind) const
    {
        for (const char* c : pushesInto)
            if (qstricmp(c, kind.code) == 0) return true;
        return false;
    }
};

// Every document kind, in the order of the bill-number settings.
std::span<const DocKind> DocKinds();
// What of the rows disagrees with another table: a table, stem or column the table list
// lacks, a form named for another kind, a settlement, price kind or order push that names
// a kind not answering it.  One text a fault, each naming the row's line and the mend;
// the start and the build run it over DocKinds() (registryfaults).
QStringList DocKindFaults(std::span<const DocKind> kinds);
// Whether the program's row of the kind is free of those faults: a row of another table
// built on a kind at fault is not held to it (its mends would follow the slip).
bool DocKindIsSound(const DocKind& kind);
// The kind of a code (without regard to case or surrounding blanks), or nullptr.
const DocKind* FindDocKind(const QString& code);
// The kind of the code a row of another table is written for (a document row, a
// browser's row): a code no kind has is a registration fault naming the code and the
// line of the call, and gives a kind of empty texts, so that the row can still be made
// and the start reports the fault instead of crashing on it.
const DocKind& RowDocKind(const char* code, registryfaults::Where where = registryfaults::Where::Here());
// That kind of empty texts (no tables, no forms, no partner).
const DocKind& BlankDocKind();
// The kind a settlement kind settles: the one kind whose `settlement` names it
// ("Cgjhjsd" settles "Cgjhd"); nullptr for a kind that settles nothing.
const DocKind* SettledKindOf(const DocKind& settlement);
