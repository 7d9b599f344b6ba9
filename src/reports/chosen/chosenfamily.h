#pragma once
// The chosen-goods reports: for one goods item, named in the goods row, and a period,
// either its sale lines summed per record of a grouping master (customer, warehouse,
// salesman, shipping, settlement or payment way), or its document history, one row per
// line of the documents of one kind (or two kinds in one list).  A row of the family
// (ChosenGoodsDef) names the shape, the line sources, the master and the print;
// BuildChosenGoodsQuery makes every form's statement from its row and the criteria,
// without a window.
#include "printing/statbuild.h"
#include "reports/engine/rptframe.h"
#include "reports/engine/rptperiod.h"
#include <QDateTime>

struct DocKind;
class RptGoodsRow;

enum class ChosenShape {
    ByMaster,  // one row per master record with the sums of the item's lines
    History,   // one row per line of the item
};

// One kind of document whose lines of the item count: its lines, joined to their
// header for the date and the master.  A source under the sign -1 counts its quantity
// and amount negated (returns in the net purchases); its price stays as stored.
struct ChosenLineSource {
    const DocKind* kind = nullptr;
    int sign = 1;
    QString billType;  // the document-kind text of a pooled list ("批发销售单"); empty: one kind alone
    QString priceField;  // the line's price column suffix ("Pfj", "Lsj", "Jhj")

    QString HeadStem() const;
    QString LineStem() const;
};

struct ChosenGoodsDef : ReportDef {
    ChosenShape shape = ChosenShape::ByMaster;
    std::vector<ChosenLineSource> sources;
    QString partner = QStringLiteral("Kh");  // the partner of a history ("Kh" or "Gys")
    QString master;    // ByMaster: the grouping master's stem ("Kh": TKh, KhId, KhNum, KhName)
    QString sumStem;   // ByMaster: the prefix of the result's sums ("PfxsdMx": PfxsdMxSlSum)
    bool costProfit = true;  // cost and profit columns and totals (sales)
    // The pooled history's shape: the union's own aliases (`PfLsDate` ... `PfLsMxLr` for
    // sales, `BillDate` ... `Je` for the net purchases).  Empty for a one-kind history.
    QString poolStem;  // "PfLs" or "Bill"
};

// The criteria of one run.
struct ChosenGoodsCriteria {
    QDateTime dateA;  // first instant, counted
    QDateTime dateB;  // last instant, counted
    long spId = 0;    // the goods item, as a whole number
    RptLimitSort ls;
};

// ByMaster: the union of the sources' lines of the item in the inclusive period, the
// master inner-joined on the header's master column and grouped by it, inside the
// null-guarded outer list "as TResult".  History: the lines of the item with their
// header and partner (left-joined: a line whose partner is gone still counts), or the
// pooled union of two kinds.  Then the sort, the direction and the row limit.
RptQuery BuildChosenGoodsQuery(const ChosenGoodsDef& def, const ChosenGoodsCriteria& c);

// The cost columns the detail rows of a row's print carry Null without "SpCbj_Gl":
// its own columns with a right and the kind's cost columns a history brings with it.
std::vector<QString> ChosenCostColumns(const ChosenGoodsDef& def);

// The print arguments of a result shown: what the row's builder takes, the totals
// summed over those rows and the rows themselves with their cost columns Null without
// the right.  The goods text is the barcode, one blank and the name.
TjPrintArgs ChosenPrintArgs(const ChosenGoodsDef& def, const ChosenGoodsCriteria& c, const QString& strSpTmName,
                            const RptQuery& q, const RecordsetPtr& rsShown, const QString& strSortNote,
                            const QString& strOrderNote);

class ChosenGoodsRptFrame : public RptFrame {
    Q_OBJECT
public:
    explicit ChosenGoodsRptFrame(const ChosenGoodsDef& def, QWidget* parent = nullptr);
    ~ChosenGoodsRptFrame() override;

    const ChosenGoodsDef& Row() const { return m_row; }
    // The criteria shown, as values.
    ChosenGoodsCriteria Criteria() const;
    // What the print hands to the row's builder.
    TjPrintArgs PrintArgs() const;
    void PrintRpt(bool blnPreview) override;

    // RptForm: the goods row.
    bool InitRowById_grdSp(long lngSpId, long lngRow) override;
    void ClearGrdSp() override;

    void cboSdSelecter_Click() { period->cboSdSelecter_Click(); }

    RptPeriodPanel* period = nullptr;
    RptGoodsRow* goods = nullptr;
    ComboBox* cboSdSelecter = nullptr;
    DatePicker* dtpDateA = nullptr;
    DatePicker* dtpDateB = nullptr;
    VSFlexGrid* grdSp = nullptr;

protected:
    void FillCriteriaLists() override;
    bool BuildQuery(const RptLimitSort& ls, RptQuery& q) override;
    void AddPrintValues(RptPrintValues& v) const override;
    void closeEvent(QCloseEvent* e) override;

private:
    const ChosenGoodsDef& m_row;
    bool m_spSaved = false;
    void saveSpLayoutOnce();
};
