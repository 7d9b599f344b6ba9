#pragma once
// The print path of the statistics reports.  A report form hands its last query, the
// result it shows, its totals and its notes to one of the fifteen builders below; the
// builder prints the rows of that result (the query is run again only for a caller that
// holds no result), fills a new parameter set with the statistics header rows, derives
// the report name (the template folder) and the caption from the document kind, the
// grouping and the kind of chosen master record, and hands everything to the print
// form.  The builders differ only in a row of TjBuilders(); the data are built
// without a window.  Report forms without a builder call AddTjHeadParas themselves.
#include "platform/recordset.h"
#include "forms/rptform.h"
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// The document kind a statistics report sums.
enum enmTjBill : long {
    enmTjBill_Pfxsd = 1,  // wholesale sales
    enmTjBill_Lsxsd = 2,  // retail sales
    enmTjBill_PfLs = 3,   // wholesale and retail sales together
    enmTjBill_Cgjhd = 4,  // purchase receipts
    enmTjBill_Lsthd = 5,  // retail returns
    enmTjBill_Pfthd = 6,  // wholesale returns
    enmTjBill_PLth = 7,   // wholesale and retail returns together
    enmTjBill_Lssx = 8,   // retail sales less retail returns
    enmTjBill_Cgthd = 9,  // purchase returns
    enmTjBill_Cgsj = 10,  // purchase receipts less purchase returns
};

// The grouping of a statistics report: what one row of it stands for.
enum enmTjKind : long {
    enmTjKind_AckHz = 1,    // one per warehouse
    enmTjKind_AspHz = 2,    // one per goods item
    enmTjKind_AkhHz = 3,    // one per customer
    enmTjKind_AjsfsHz = 4,  // one per settlement way
    enmTjKind_AyhfsHz = 5,  // one per shipping way
    enmTjKind_AywyHz = 6,   // one per salesman
    enmTjKind_Llywls = 7,   // one per document
    enmTjKind_AzffsHz = 8,  // one per payment way
    enmTjKind_AgysHz = 9,   // one per supplier
    enmTjKind_Llspmx = 10,  // one per document line
};

// The values that mean "not given" to AddTjHeadParas, compared exactly: the row of
// such an argument is left out.  Any other value, 0 and the empty text included, is
// printed.
inline constexpr long kTjNoCount = -999999999;
inline constexpr double kTjNoTotal = -999999999.0;
inline const QString kTjNoNote = QStringLiteral("无");
// 1900-01-01 at midnight.
QDateTime TjNoDate();

// Appends the statistics header rows "Jls", "Slhj", "Jehj", "JehjCnMoney", "ShowNote",
// "SortNote", "OrderNote", "BeginTime", "EndTime" in that order, each only when its
// argument is not the absent value.
void AddTjHeadParas(Recordset& rsPara, long lngJls, double dblSlhj, double dblJehj, const QString& strShowNote,
                    const QString& strSortNote, const QString& strOrderNote, const QDateTime& datBegin,
                    const QDateTime& datEnd);

// The part an enumeration value gives to a report name and to its caption.  A value
// outside the enumeration gives two empty texts.
struct TjNamePart {
    QString part;     // "Pfxsd", "AkhHz", "Zdkh"
    QString caption;  // "批发销售单", "按客户汇总", "客户"
    QString stem;     // a chosen record's table stem: "Kh" (table TKh, columns KhId, KhName)
};
TjNamePart TjBillPart(long enmBill);
TjNamePart TjKindPart(long enmKind);
TjNamePart TjZdxxPart(long enmZdxx);

enum class TjNameScheme {
    Period,        // "frmtj_<bill>_Zdsd<kind>", "<bill>统计-指定时段<kind>"
    ChosenRecord,  // "frmtj_<bill>_Zdsd<chosen><kind>", "<bill>统计-指定时段指定<chosen><kind>"
    ChosenGoods,   // "frmtj_<bill>_ZdsdZdsp<kind>", "<bill>统计-指定时段指定商品<kind>"
    Fixed          // the builder's own name and caption
};

// One builder: what it accepts, what it prints above the detail and under which name.
struct TjBuilder {
    QString name;                 // "PrintPfLsZdsdZdxxTj"
    std::vector<long> bills;      // accepted enmTjBill values (none for a fixed name)
    std::vector<long> kinds;      // accepted enmTjKind values
    std::vector<long> zdxxs;      // accepted enmTjZdxx values
    bool quantity = false;        // passes the quantity total (else the absent total)
    bool dates = true;            // passes the period (else 1900-01-01 twice)
    bool costProfit = false;      // "Cbhj", "CbhjCnMoney", "Lrhj", "LrhjCnMoney"
    bool nameOfZdxx = false;      // "NameOfZdxx", "CaptionOfZdxx"
    bool tjCondition = false;     // "TjCondition"
    bool spTmName = false;        // "SpTmName"
    TjNameScheme scheme = TjNameScheme::Period;
    QString fixedName;
    QString fixedCaption;
};
const std::vector<TjBuilder>& TjBuilders();
const TjBuilder* FindTjBuilder(const QString& strName);
// What is wrong with the builder `strName` for a report row of form `strFormName`
// that sums `enmBill` grouped by `enmKind` and accepts the contexts `zdxxs`: a builder
// that does not exist, does not take the bill, the grouping or one of the contexts, or
// prints under a name that is not the row's (a fixed-name builder); empty when it takes
// them.  A row given a wrong builder prints under a name of empty parts
// ("frmtj__ZdsdAspHz") that no template has.
QString TjBuilderFault(const QString& strName, const QString& strFormName, long enmBill, long enmKind,
                       const std::vector<long>& zdxxs);

// The statistics bill of a document kind's code, or of a set of kinds' stem ("Pfthd":
// enmTjBill_Pfthd, "PfLs": enmTjBill_PfLs); 0 when the statistics print has none.
long TjBillOfCode(const QString& strCode);
// The builder a report row of form `strFormName` prints through when its family takes
// it from the row's bill, grouping and contexts: the fixed-name builder of the form's
// name, else the first builder of the row's scheme (one chosen goods item with
// `chosenGoods`, else a chosen record when it accepts contexts, else the period) that
// takes the bill, the grouping and every context; nullptr when none does.
const TjBuilder* TjBuilderFor(const QString& strFormName, long enmBill, long enmKind, const std::vector<long>& zdxxs,
                              bool chosenGoods = false);
// Why TjBuilderFor finds none, and the builder row to widen: the builder of the scheme
// that takes the bill and what it does not take, or that none of the scheme takes it.
QString TjNoBuilderFault(long enmBill, long enmKind, const std::vector<long>& zdxxs, bool chosenGoods = false);

struct TjReportName {
    QString name;     // the report name: template folder and default key
    QString caption;  // the print form's caption
};
// The name and caption a builder prints under; a value it does not accept adds
// empty parts.
TjReportName TjReportNameOf(const TjBuilder& b, long enmBill, long enmKind, long enmZdxx);

// Everything a report form hands to a builder.  What a builder does not take keeps
// its default and is not read.
struct TjPrintArgs {
    QDateTime datBegin;
    QDateTime datEnd;
    QString strNameOfZdxx;
    QString strSpTmName;
    QString strTjCondition;
    QString strShowNote;
    QString strSortNote;
    QString strOrderNote;
    long lngJls = kTjNoCount;
    double dblSlhj = kTjNoTotal;
    double dblJehj = kTjNoTotal;
    double dblCbhj = 0;
    double dblLrhj = 0;
    QString strSql;
    // The result the form shows, from strSql: its rows are printed in its order, so
    // that they are the rows the totals above were summed over, whatever has been saved
    // since.  Null: strSql is run (a caller that holds no result).
    RecordsetPtr rsShown;
    // The detail columns that tell cost prices (printed Null without "SpCbj_Gl"), as the
    // form's row marks them; empty: CbSum and LrSum of a builder with cost and profit.
    std::vector<QString> costColumns;
    long enmTjKind = 0;
    long enmTjBill = 0;
    long enmTjZdxx = 0;
};

struct TjPrintData {
    TjReportName report;
    RecordsetPtr para;  // mrecDt
    RecordsetPtr mx;    // mrecMx: the rows shown (or of the query), in their order
};
// Builds the sets of one statistics print.  Nothing when there is no query yet or it
// failed (the failure has been reported).  Without "SpCbj_Gl" the cost and profit rows
// of a builder with them carry Null, and so do the detail's cost columns (costColumns,
// else CbSum and LrSum); goods prices the operator may not see are Null too.  The rows
// and columns stay.
std::optional<TjPrintData> BuildTjPrintData(const TjBuilder& b, const TjPrintArgs& a);
// Builds and hands the sets to the print form: preview (shown modally) or print.
void PrintTjOfBuilder(const TjBuilder& b, bool blnPreview, const TjPrintArgs& a);

// The fifteen builders, with the arguments the report forms pass, in their order; the
// last, rsShown, is the result the form shows (see TjPrintArgs::rsShown).
void PrintCgZdsdTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd, const QString& strShowNote,
                   const QString& strSortNote, const QString& strOrderNote, long lngJls, double dblJehj,
                   const QString& strSql, long enmTjKind, long enmTjBill, const RecordsetPtr& rsShown = nullptr);
void PrintCgjhdZdsdLlspmx(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                          const QString& strShowNote, const QString& strSortNote, const QString& strOrderNote,
                          long lngJls, double dblSlhj, double dblJehj, const QString& strSql, const RecordsetPtr& rsShown = nullptr);
void PrintCgjhdZdsdZdxxTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                          const QString& strNameOfZdxx, const QString& strShowNote, const QString& strSortNote,
                          const QString& strOrderNote, long lngJls, double dblSlhj, double dblJehj,
                          const QString& strSql, long enmTjKind, long enmTjBill, long enmTjZdxx, const RecordsetPtr& rsShown = nullptr);
void PrintCgjhdAspHz(bool blnPreview, const QString& strTjCondition, const QString& strShowNote,
                     const QString& strSortNote, const QString& strOrderNote, long lngJls, double dblJehj,
                     const QString& strSql, const RecordsetPtr& rsShown = nullptr);
void PrintCgthdAspHz(bool blnPreview, const QString& strTjCondition, const QString& strShowNote,
                     const QString& strSortNote, const QString& strOrderNote, long lngJls, double dblJehj,
                     const QString& strSql, const RecordsetPtr& rsShown = nullptr);
void PrintCgsjAspHz(bool blnPreview, const QString& strTjCondition, const QString& strShowNote,
                    const QString& strSortNote, const QString& strOrderNote, long lngJls, double dblJehj,
                    const QString& strSql, const RecordsetPtr& rsShown = nullptr);
void PrintPfLsZdsdTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd, const QString& strShowNote,
                     const QString& strSortNote, const QString& strOrderNote, long lngJls, double dblJehj,
                     double dblCbhj, double dblLrhj, const QString& strSql, long enmTjKind, long enmTjBill, const RecordsetPtr& rsShown = nullptr);
void PrintPfLsZdsdZdxxTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                         const QString& strNameOfZdxx, const QString& strShowNote, const QString& strSortNote,
                         const QString& strOrderNote, long lngJls, double dblJehj, double dblCbhj, double dblLrhj,
                         const QString& strSql, long enmTjKind, long enmTjBill, long enmTjZdxx, const RecordsetPtr& rsShown = nullptr);
void PrintPfLsZdsdZdspTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                         const QString& strSpTmName, const QString& strShowNote, const QString& strSortNote,
                         const QString& strOrderNote, long lngJls, double dblSlhj, double dblJehj, double dblCbhj,
                         double dblLrhj, const QString& strSql, long enmTjKind, long enmTjBill, const RecordsetPtr& rsShown = nullptr);
void PrintLsthdZdsdTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                      const QString& strShowNote, const QString& strSortNote, const QString& strOrderNote,
                      long lngJls, double dblJehj, const QString& strSql, long enmTjKind, long enmTjBill, const RecordsetPtr& rsShown = nullptr);
void PrintPfthdZdsdTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                      const QString& strShowNote, const QString& strSortNote, const QString& strOrderNote,
                      long lngJls, double dblJehj, const QString& strSql, long enmTjKind, long enmTjBill, const RecordsetPtr& rsShown = nullptr);
void PrintThZdsdZdxxTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                       const QString& strNameOfZdxx, const QString& strShowNote, const QString& strSortNote,
                       const QString& strOrderNote, long lngJls, double dblJehj, const QString& strSql,
                       long enmTjKind, long enmTjBill, long enmTjZdxx, const RecordsetPtr& rsShown = nullptr);
// In these three the amount total comes before the quantity total.
void PrintCgjhdZdsdZdspLlywls(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                              const QString& strSpTmName, const QString& strShowNote, const QString& strSortNote,
                              const QString& strOrderNote, long lngJls, double dblJehj, double dblSlhj,
                              const QString& strSql, const RecordsetPtr& rsShown = nullptr);
void PrintCgthdZdsdZdspLlywls(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                              const QString& strSpTmName, const QString& strShowNote, const QString& strSortNote,
                              const QString& strOrderNote, long lngJls, double dblJehj, double dblSlhj,
                              const QString& strSql, const RecordsetPtr& rsShown = nullptr);
void PrintCgsjZdsdZdspLlywls(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                             const QString& strSpTmName, const QString& strShowNote, const QString& strSortNote,
                             const QString& strOrderNote, long lngJls, double dblJehj, double dblSlhj,
                             const QString& strSql, const RecordsetPtr& rsShown = nullptr);
