#pragma once
// The financial reports.  Two kinds of rows:
//
// - Statements (StatementDef): the documents (or the goods lines) of one customer or
//   supplier, or of all of them, in a period, with their total, settled and open
//   amounts and each document's settlement history.  A row names its document kinds
//   (one, or two whose union nets the second against the first), the master, the
//   filter on each kind's own stored open amount, and its print.  BuildStatementQuery
//   makes the statement and RunStatement the result the grid and the print show,
//   without a window.
// - Money items (MoneyItemsDef): the asset summary (19 items of the money rules, as
//   they stand now) and the receipts and payments of a period (seven signed sums).
#include "reports/engine/rptframe.h"
#include "reports/engine/rptpartner.h"
#include "reports/engine/rptperiod.h"
#include "reports/engine/rptstatements.h"
#include <QDateTime>
#include <span>

struct DocKind;

enum class StmtMaster { None, Customer, Supplier };
// Documents: one row per document header; Lines: one row per goods line.
enum class StmtShape { Documents, Lines };

// One document kind of a statement; the second kind of a union enters with sign -1.
struct StmtSource {
    const DocKind* kind = nullptr;
    int sign = 1;

    QString Stem() const;      // "Pfxsd"
    QString Paid() const;      // "PfxsdYs"
    QString Owed() const;      // "PfxsdQs"
    QString PartnerId() const; // "PfxsdKhId"
};

// A row of the detail field set the print hands over (name, caption, type code).
struct StmtField {
    QString name;
    QString caption;
    int type = 202;
};

struct StatementDef : ReportDef {
    StmtMaster master = StmtMaster::None;
    StmtShape shape = StmtShape::Documents;
    std::vector<StmtSource> sources;
    // The aliases of a union of two kinds ("PfxsPfth": PfxsPfthDate, PfxsPfthZje ...);
    // empty for one kind, whose rows keep the stored columns.
    QString unionStem;
    // The open-amount filter: its label ("欠收(&4)"), list and box; no label: none.
    QString filterLabel;
    QString filterCombo = QStringLiteral("cboQjs");
    QString filterBox = QStringLiteral("txtQjs");
    QString filterPara;         // the printed note's parameter ("QjsNote")
    QString filterParaCaption;  // "报表.欠收过滤"
    // The note carries the number only while a comparison is chosen ("不过滤" alone).
    bool filterNoteNumberOnlyWithOp = false;
    QString gridLabel = QStringLiteral("统计结果(&L)");
    bool exportExcel = false;   // the grid's menu offers "导出为Excel文件"
    bool init4Context = false;  // opened from a document for its customer, already run
    std::vector<StmtField> fields;  // the detail field set; empty: none handed over

    bool Union() const { return sources.size() > 1; }
    QString IdColumn() const;   // the row's id: "PfxsdId", "PfxsPfthId", "PfxsdMxId", "MxId"
    QString PartnerStem() const;  // "Kh", "Gys"; empty without a master
};

// The criteria of one run.
struct StatementCriteria {
    QDateTime dateA;        // first instant, listed
    QDateTime dateB;        // last instant, listed
    long partnerId = 0;     // the master record (rows with a master)
    RptCompare filter;      // on each kind's own stored open amount
    RptLimitSort ls;
};

// The statement: every source filtered by the inclusive period, the master and the
// filter, their union with the aliases where there are two, the settlement way and the
// master (one kind) and the goods (lines) left-joined so that no document drops out,
// then the sort, the direction, the id and the row limit.  Every value is bound.
RptQuery BuildStatementQuery(const StatementDef& def, const StatementCriteria& c);

// The result the grid shows and the print hands over: the statement's rows in memory,
// JsHistory filled (documents; one history query per kind for all listed documents)
// and, without "SpCbj_Gl", every cost and profit column Null.  Null after a failed
// query, which the data layer has reported.
RecordsetPtr RunStatement(const StatementDef& def, const StatementCriteria& c, const RptRightCheck& can);

// The cost and profit columns the right "SpCbj_Gl" guards in a statement's result.
QStringList StatementCostColumns(const StatementDef& def);

class StatementRptFrame : public RptFrame {
    Q_OBJECT
public:
    explicit StatementRptFrame(const StatementDef& def, QWidget* parent = nullptr);

    const StatementDef& Row() const { return m_row; }
    StatementCriteria Criteria() const;
    // The customer statement opened from a document: that customer, every date up to
    // now, open amounts above 0, all rows, run at once.
    void Init4Context(long lngKhId) override;
    // The filter note as printed.
    QString FilterNote() const;
    // The detail field set of the print (null for a row without one).
    RecordsetPtr PrintFieldSet() const;
    void PrintRpt(bool blnPreview) override;

    RptPartnerPicker* partner = nullptr;  // rows with a master
    RptPeriodPanel* period = nullptr;
    RptCompareFilter* filter = nullptr;   // rows with a filter
    QLabel* lblCaption = nullptr;

protected:
    void FillCriteriaLists() override;
    bool BuildQuery(const RptLimitSort& ls, RptQuery& q) override;
    RecordsetPtr RunQuery(const RptQuery& q) override;
    void AddPrintValues(RptPrintValues& v) const override;

private:
    const StatementDef& m_row;
    StatementCriteria m_built;
};

// ---------------------------------------------------------------- money items

enum class MoneyItemsShape { Assets, Receipts };

struct MoneyItemsDef : ReportDef {
    MoneyItemsShape shape = MoneyItemsShape::Assets;
};

// The 19 items of the asset summary as they stand now (SzqcCwItemName,
// SzqcCwItemValue, SzqcCwItemNum, SzqcCwItemLevel, RowState), payments and debts
// negated; without "SpCbj_Gl" the stock value and the total asset value are Null.
// Raises VbError after a failed query (the data layer has reported it).
RecordsetPtr BuildAssetItems(const RptRightCheck& can);
// The seven receipts and payments of the period, both bounds counted (ItemName,
// ItemValue, ItemKey, RowState): each sum signed, then rounded to 2 decimals half to
// even.  Null after a failed query.
RecordsetPtr BuildReceiptItems(const QDateTime& dateA, const QDateTime& dateB);

// One of those items as its line writes it: the sum of a figure of its kind's headers
// dated in the period, under its sign.  The table and the date are its kind's; the
// figure is written after the kind's stem ("Bcjshj": CgjhjsdBcjshj), and so is the
// word of its key ("CgjhjsdBcjshjSum").
struct FinReceiptItem {
    const char* caption;
    const char* code;
    const char* figure;
    int sign;
    const char* keyFigure = nullptr;  // the key's word where it is not the figure's
    registryfaults::Where where = {};  // given by its builder (ReceiptItemRow, registryfaults::Placed)
};
// The program's items, in the order they are listed.
std::span<const FinReceiptItem> FinReceiptItems();
// What of the items disagrees with the kinds: a caption that does not name the item's
// kind, one text each naming the item's line; a code no kind has is noted at the line
// (RowDocKind).  The start and the build run it over the program's items.
QStringList FinReceiptItemFaults(std::span<const FinReceiptItem> items);
// The items' statements for the build's check (RptStatementFaults), one an item, each
// with the item's line, as the receipts row `row` runs them: a figure its kind's header
// lacks stops the build at the item.
std::vector<RptRowStatement> ReceiptItemStatements(const ReportDef& row, std::span<const FinReceiptItem> items = FinReceiptItems());

// The printed item list: ItemName (four spaces per outline level before the caption)
// and ItemValue, one row per item in order.
RecordsetPtr GetZczbRecordset4Print(Recordset& rsItems);

class MoneyItemsRptFrame : public RptFrame {
    Q_OBJECT
public:
    explicit MoneyItemsRptFrame(const MoneyItemsDef& def, QWidget* parent = nullptr);

    const MoneyItemsDef& Row() const { return m_row; }
    void Ready() override;
    // Recomputes the items (the asset summary; Ready calls it).
    void ShowMx();
    void PrintRpt(bool blnPreview) override;

    RptPeriodPanel* period = nullptr;  // the receipts and payments
    QLabel* lblCaption = nullptr;

protected:
    void FillCriteriaLists() override;
    bool BuildQuery(const RptLimitSort& ls, RptQuery& q) override;
    RecordsetPtr RunQuery(const RptQuery& q) override;
    void AfterFill() override;
    void AddPrintValues(RptPrintValues& v) const override;

private:
    const MoneyItemsDef& m_row;
};
