/*
 * Builds, runs, shows and prints the finance reports: statements of documents or goods lines over
 * a period, a summary of current assets, and the receipts and payments summed per document kind. A
 * statement goes from its definition and criteria through one SELECT per source, joined by union
 * all, to a detached result in which settlement histories are filled in and cost columns blanked.
 * The two money item reports have no such query; their rows are computed in memory from fixed item
 * tables, whose order is the display order. Two frames drive this in the order BuildQuery,
 * RunQuery, print. The statement frame keeps the criteria of the last build in m_built, and both
 * its run and its printed period use them.
 */
#include "reports/finance/financefamily.h"
#include "data/functiontree.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/roundnum.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "printing/billprint/billprintkinds.h"
#include "printing/paramset.h"
#include "records/dockinds.h"
#include "rules/money.h"
#include "rules/money_totals.h"
#include "platform/shopclock.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {


// A column under the source's sign.
QString finSigned(const StmtSource& s, const QString& column)
{
    // With sign -1 the column PfthdZje becomes "(- PfthdZje)". A sale of 300 and a return of 80
    // then enter a union as 300 and -80, so a plain sum over the result gives 220.
    return s.sign < 0 ? QStringLiteral("(- ") + column + u')' : column;
}

// The period, the master and the filter of one source, as its WHERE clause with its
// values.  The dates come from the pickers, not from typed text.
RptSqlFragment finSourceWhere(const StatementDef& def, const StmtSource& s, const StatementCriteria& c)
{
    const QString date = s.Stem() + QStringLiteral("Date");
    std::vector<RptSqlFragment> parts;
    // The date bounds are written into the text, so this part binds nothing. The partner's value
    // is pushed before the filter's, and the values have to stay in the order of the "?" marks.
    parts.push_back({RptPeriodSql(date, c.dateA, c.dateB), {}});
    // For a stem of Pfxsd with a customer partner this reads "PfxsdKhId = ?", bound to the picked
    // id. Without a master the criteria's partnerId is not looked at.
    if (def.master != StmtMaster::None) parts.push_back({s.PartnerId() + QStringLiteral(" = ?"), {qlonglong(c.partnerId)}});
    // The filter compares the kind's own stored open amount, which is positive for
    // every kind, before a union negates it.
    if (def.shape == StmtShape::Documents && !def.filterLabel.isEmpty()) parts.push_back(c.filter.Fragment(s.Owed()));
    RptSqlFragment w = RptAnd(parts);
    w.sql = QStringLiteral(" where ") + w.sql;
    return w;
}

// Gives the partner stem, which serves twice: with a T before it as the table name, and inside the
// document's own link column (see PartnerId). A kind whose partner is not a customer is treated as
// having a supplier.
QString finPartnerTable(const StmtSource& s)
{
    return s.kind->partner == DocPartner::Customer ? QStringLiteral("Kh") : QStringLiteral("Gys");
}

// One source of a documents statement.  A lone kind keeps every stored column with its
// settlement way and partner; a half of a union gives the shared aliases.
QString finDocumentsHalf(const StatementDef& def, const StmtSource& s)
{
    const QString x = s.Stem();
    const QString t = QStringLiteral("T") + x;
    // A lone kind keeps its own column names, so IdColumn has to answer with the kind's stem here
    // and with the union stem below.
    if (!def.Union()) {
        const QString p = finPartnerTable(s);
        // Left joins: a document whose settlement way or partner row is missing still
        // belongs to the statement (with an empty name), so that it adds up to the
        // stored open amounts.
        return QStringLiteral("select * from ") + t + QStringLiteral(" left join TJsfs on ") + t + u'.' + x +
               QStringLiteral("JsfsId = TJsfs.JsfsId left join T") + p + QStringLiteral(" on ") + t + u'.' + s.PartnerId() +
               QStringLiteral(" = T") + p + u'.' + p + QStringLiteral("Id");
    }
    const QString u = def.unionStem;
    auto as = [&](const QString& column, const QString& alias) { return column + QStringLiteral(" as ") + u + alias; };
    // A union all matches columns by position, not by name, so each half must give the same
    // columns in the same order. A column added here reaches every source, and each kind's header
    // table must therefore have it.
    QStringList cols = {as(x + QStringLiteral("Date"), QStringLiteral("Date")),
                        as(x + QStringLiteral("Num"), QStringLiteral("Num")),
                        as(finSigned(s, x + QStringLiteral("Zje")), QStringLiteral("Zje")),
                        as(finSigned(s, s.Paid()), QStringLiteral("Yjs")),
                        as(finSigned(s, s.Owed()), QStringLiteral("Qjs")),
                        as(x + QStringLiteral("Jsqx"), QStringLiteral("Jsqx")),
                        as(x + QStringLiteral("Jsbz"), QStringLiteral("Jsbz")),
                        as(x + QStringLiteral("Bz"), QStringLiteral("Bz")),
                        as(x + QStringLiteral("Id"), QStringLiteral("Id")),
                        u'\'' + s.kind->CnName() + QStringLiteral("' as BillType"),
                        as(x + QStringLiteral("JsfsId"), QStringLiteral("JsfsId"))};
    // No join is made here: JsfsId travels under the union's alias, and BuildStatementQuery joins
    // the settlement ways once, outside the union. The partner's columns are not carried at all.
    return QStringLiteral("select ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" from ") + t;
}

// One source of a lines statement: the lines joined to their header, the goods
// left-joined (a line whose goods row is missing is listed without names).
QString finLinesHalf(const StatementDef& def, const StmtSource& s)
{
    const QString x = s.Stem();
    const QString mx = s.kind->LineStem();
    // The header is inner-joined because the WHERE clause added later tests the header's date and
    // partner; a line without its header could not be placed in a period.
    const QString from = QStringLiteral(" from T") + mx + QStringLiteral(" inner join T") + x + QStringLiteral(" on T") + mx +
                         u'.' + mx + x + QStringLiteral("Id = T") + x + u'.' + x + QStringLiteral("Id left join TSp on T") + mx +
                         u'.' + mx + QStringLiteral("SpId = TSp.SpId");
    if (!def.Union()) return QStringLiteral("select *") + from;
    // SpId is taken from the line rather than from TSp, so it is still given when the goods row is
    // missing and the goods' names are null.
    QStringList cols = {u'\'' + s.kind->CnName() + QStringLiteral("' as BillType"), x + QStringLiteral("Num as BillNum"),
                        x + QStringLiteral("Date as BillDate"), QStringLiteral("T") + mx + u'.' + mx + QStringLiteral("SpId as SpId")};
    for (const char* g : {"SpCode", "SpTm", "SpNum", "SpName", "SpGgxh", "SpCd", "SpJldw"}) cols << QString::fromLatin1(g);
    // The price column differs per kind and stays unsigned, while quantity and amount take the
    // sign. A returned line of 2 at 10 reads MxDj 10, MxSl -2, MxJe -20, so price times quantity
    // still equals the amount.
    cols << mx + QString::fromLatin1(s.kind->linePriceField) + QStringLiteral(" as MxDj")
         << finSigned(s, mx + QStringLiteral("Sl")) + QStringLiteral(" as MxSl")
         << finSigned(s, mx + QStringLiteral("Je")) + QStringLiteral(" as MxJe") << mx + QStringLiteral("Id as MxId");
    return QStringLiteral("select ") + cols.join(QStringLiteral(", ")) + from;
}

bool finMaySeeCost(const RptRightCheck& can) { return RptMaySee(CostPriceRight(), can); }

} // namespace

QString StmtSource::Stem() const { return kind ? QString::fromLatin1(kind->headStem) : QString(); }
// Stem tolerates a missing kind and answers with an empty text; this and the two methods below
// read the kind directly and need it set.
QString StmtSource::Paid() const { return Stem() + QString::fromLatin1(kind->paid); }
QString StmtSource::Owed() const { return Stem() + QString::fromLatin1(kind->owed); }
QString StmtSource::PartnerId() const { return Stem() + finPartnerTable(*this) + QStringLiteral("Id"); }

// The name of the column that identifies a row in the finished result, which depends on the shape
// and on whether the halves were renamed. A lone source gives PfxsdId for documents and PfxsdMxId
// for lines; a union gives the union stem with Id, or MxId. Without a union the definition must
// hold at least one source, as the first is read unchecked.
QString StatementDef::IdColumn() const
{
    if (shape == StmtShape::Lines)
        return Union() ? QStringLiteral("MxId") : sources.front().kind->LineStem() + QStringLiteral("Id");
    return Union() ? unionStem + QStringLiteral("Id") : sources.front().Stem() + QStringLiteral("Id");
}

QString StatementDef::PartnerStem() const
{
    switch (master) {
    case StmtMaster::Customer: return QStringLiteral("Kh");
    case StmtMaster::Supplier: return QStringLiteral("Gys");
    case StmtMaster::None: break;
    }
    return QString();
}

RptQuery BuildStatementQuery(const StatementDef& def, const StatementCriteria& c)
{
    QStringList halves;
    QVariantList params;
    for (const StmtSource& s : def.sources) {
        // The text and values of a source are added in the same pass, so the bound values follow
        // the order of the "?" marks across the halves. With two sources and a partner, the id is
        // bound twice, once per half.
        const RptSqlFragment w = finSourceWhere(def, s, c);
        halves << (def.shape == StmtShape::Lines ? finLinesHalf(def, s) : finDocumentsHalf(def, s)) + w.sql;
        params += w.params;
    }
    QString inner = halves.join(QStringLiteral(" union all "));
    // A union of lines needs no outer join, since each half has already joined its goods. Only a
    // documents union still lacks the settlement way's name.
    if (def.shape == StmtShape::Documents && def.Union())
        inner = QStringLiteral("select * from (") + inner + QStringLiteral(") as T") + def.unionStem +
                QStringLiteral(" left join TJsfs on T") + def.unionStem + u'.' + def.unionStem +
                QStringLiteral("JsfsId = TJsfs.JsfsId");
    RptQuery q;
    // A documents statement carries each document's settlement history, which the
    // result is given in memory.
    const QString outer = def.shape == StmtShape::Documents ? QStringLiteral("*, '' as JsHistory") : QStringLiteral("*");
    // The outer select adds an empty JsHistory column to a documents statement, so that
    // RunStatement finds a field to write into. The condition text is empty because each half
    // already carries its own WHERE.
    WrapRptQuery(def, inner, QString(), c.ls, q, outer, def.IdColumn());
    q.params = params;
    return q;
}

// Lists the names that may hold cost figures, by the kinds' own stems, without checking that the
// result has them. RunStatement skips a name it does not find, which is the normal case in a
// union, whose shared aliases include none of these. A new cost column that a statement can show
// must be added here, or it stays visible to users without the cost right.
QStringList StatementCostColumns(const StatementDef& def)
{
    QStringList cols;
    for (const StmtSource& s : def.sources) {
        if (!s.kind->KeepsCost()) continue;
        for (const char* c : {"Cbhj", "Lrhj", "Zlr", "Qtcb", "Zcb"}) cols << s.Stem() + QString::fromLatin1(c);
        if (def.shape == StmtShape::Lines)
            for (const char* c : {"Cbj", "Cb", "Lr"}) cols << s.kind->LineStem() + QString::fromLatin1(c);
    }
    // The goods' cost price and stock value come with the goods of a lines statement.
    if (def.shape == StmtShape::Lines) cols << QStringLiteral("SpCbj") << QStringLiteral("SpJe");
    return cols;
}

// Runs the statement, then makes two passes over the detached rows: one fills the settlement
// histories of a documents statement, the other blanks the costs. A failed main query or a failed
// history query gives null; a statement without rows comes back as an empty result.
RecordsetPtr RunStatement(const StatementDef& def, const StatementCriteria& c, const RptRightCheck& can)
{
    const RptQuery q = BuildStatementQuery(def, c);
    RecordsetPtr out = RunRptQuery(q);
    if (!out) return nullptr;
    // The rows are the result's own: the histories and the blanked costs are set in
    // memory, never written back.
    out->Detach();
    const bool documents = def.shape == StmtShape::Documents;
    // An empty result is returned before any history query, so no empty "in ()" list is ever
    // built.
    if (out->RecordCount() == 0) return out;

    const int idCol = out->FieldIndex(def.IdColumn());
    if (documents) {
        const int typeCol = def.Union() ? out->FieldIndex(QStringLiteral("BillType")) : -1;
        const int histCol = out->FieldIndex(QStringLiteral("JsHistory"));
        // The source of each row: by its kind's name in a union.
        auto sourceOf = [&](Recordset& r) -> size_t {
            // A lone kind has no BillType column and its rows belong to source 0. In a union the
            // text is compared with CnName, the same text finDocumentsHalf wrote as the constant,
            // so the two must stay equal.
            if (typeCol < 0) return 0;
            const QString t = r.Fields(typeCol).Str();
            for (size_t i = 0; i < def.sources.size(); ++i)
                if (def.sources[i].kind->CnName() == t) return i;
            return 0;
        };
        // The ids are kept apart per source because each kind numbers its own table: id 12 may
        // stand in two halves for two different documents.
        std::vector<QVariantList> ids(def.sources.size());
        for (out->MoveFirst(); !out->IsEOF(); out->MoveNext())
            ids[sourceOf(*out)] << qlonglong(conv::ToDouble(out->Fields(idCol).Value()));
        // One history query per kind: a short list names its documents, a long one
        // takes them by the source's own condition (a few more than listed at worst).
        std::vector<QHash<qint64, QString>> histories(def.sources.size());
        for (size_t i = 0; i < def.sources.size(); ++i) {
            if (ids[i].isEmpty()) continue;
            const StmtSource& s = def.sources[i];
            QString idSql;
            QVariantList params;
            // Up to 500 ids are bound one by one, each with its own "?"; from 501 on the source's
            // condition is used as a subquery, which keeps the number of bound values small.
            if (ids[i].size() <= 500) {
                QStringList marks;
                for (qsizetype n = 0; n < ids[i].size(); ++n) marks << QStringLiteral("?");
                idSql = marks.join(u',');
                params = ids[i];
            } else {
                // The same condition as in the main query, but without its row limit, so it can
                // cover documents that are not listed. Their histories stay unused, because the
                // rows look theirs up by id.
                const RptSqlFragment w = finSourceWhere(def, s, c);
                idSql = QStringLiteral("select ") + s.Stem() + QStringLiteral("Id from T") + s.Stem() + w.sql;
                params = w.params;
            }
            std::optional<QHash<qint64, QString>> h = GetJsHistories(s.Stem(), idSql, params);
            // One failed history query drops the whole statement, so a list with histories missing
            // is not shown as if those documents had none.
            if (!h) return nullptr;
            histories[i] = std::move(*h);
        }
        const QString blank = QStringLiteral(" ");
        for (out->MoveFirst(); !out->IsEOF(); out->MoveNext()) {
            const qint64 id = qint64(conv::ToDouble(out->Fields(idCol).Value()));
            // The lookup needs both the source and the id. A document without a history gets a
            // single space.
            out->SetDetachedValue(histCol, histories[sourceOf(*out)].value(id, blank));
        }
    }
    // This applies to both shapes. The values become null instead of zero, so a hidden cost cannot
    // be taken for a cost of 0.
    if (!finMaySeeCost(can)) {
        std::vector<int> cost;
        for (const QString& f : StatementCostColumns(def))
            if (const int i = out->FieldIndex(f); i >= 0) cost.push_back(i);
        if (!cost.empty())
            for (out->MoveFirst(); !out->IsEOF(); out->MoveNext())
                for (int i : cost) out->SetDetachedValue(i, QVariant());
    }
    out->MoveFirst();
    return out;
}

// ---------------------------------------------------------------- the statement frame

StatementRptFrame::StatementRptFrame(const StatementDef& def, QWidget* parent) : RptFrame(def, parent), m_row(def)
{
    lblCaption = lblTitle;
    int row = 0;
    if (def.master != StmtMaster::None)
        partner = new RptPartnerPicker(picCriteria, CriteriaGrid(), row++,
                                       def.master == StmtMaster::Customer ? RptPartnerKind::Customer : RptPartnerKind::Supplier);
    period = new RptPeriodPanel(picCriteria, CriteriaGrid(), row++);
    if (!def.filterLabel.isEmpty())
        filter = new RptCompareFilter(picCriteria, CriteriaGrid(), row++, 0, def.filterLabel, def.filterCombo, def.filterBox);
    FinishCriteria();
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblResult"))) l->setText(def.gridLabel);
    if (!def.exportExcel)
        if (Band* b = abrPopMenu->FindBand(QStringLiteral("popView")))
            if (BandTool* t = b->FindTool(QStringLiteral("mnuViewExportExcel"))) t->SetVisible(false);
}

void StatementRptFrame::FillCriteriaLists()
{
    if (partner) partner->Ready();
    period->Ready();
    if (filter) filter->Ready();
}

StatementCriteria StatementRptFrame::Criteria() const
{
    StatementCriteria c;
    c.dateA = period->DateA();
    c.dateB = period->DateB();
    if (partner) c.partnerId = partner->PickedId();
    if (filter) c.filter = filter->Value();
    c.ls = LimitSort();
    return c;
}

// Fixes the criteria in m_built before the query is built. RunQuery and AddPrintValues read that
// copy, so pickers moved after the run do not change the period printed over the rows. The limit
// and sort handed in replace those read from the controls. A partner that is required but not
// picked stops the run.
bool StatementRptFrame::BuildQuery(const RptLimitSort& ls, RptQuery& q)
{
    if (partner && !partner->RequirePicked()) return false;
    m_built = Criteria();
    m_built.ls = ls;
    q = BuildStatementQuery(m_row, m_built);
    if (filter) q.condNote = FilterNote();
    return true;
}

RecordsetPtr StatementRptFrame::RunQuery(const RptQuery& q)
{
    (void)q;
    // RunStatement builds the query again from m_built, because the histories need the definition
    // and criteria and not just the finished text. BuildQuery must therefore have run first.
    return RunStatement(m_row, m_built, Rights());
}

QString StatementRptFrame::FilterNote() const
{
    if (!filter) return QString();
    // Without an operator the number beside it restricts nothing, so a definition with this flag
    // shows the operator's text alone.
    if (m_row.filterNoteNumberOnlyWithOp && filter->Value().op == RptCompareOp::None) return filter->cboCompare->Text();
    return filter->Note();
}

// Opens the statement on one partner with the widest period and, where there is a filter, with
// open amounts above 0, then runs it. It does nothing for a definition without init4Context or
// without a partner picker.
void StatementRptFrame::Init4Context(long lngKhId)
{
    if (!m_row.init4Context || !partner) return;
    partner->Pick(lngKhId);
    period->cboSdSelecter->SetListIndex(0);
    // The dates are set after the period selector, so these values are the ones that stand. The
    // end is now with its milliseconds dropped: 14:05:09.730 becomes 14:05:09.
    period->dtpDateA->SetValue(QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0)));
    const QDateTime now = ShopNow();
    period->dtpDateB->SetValue(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    if (filter) {
        filter->cboCompare->SetListIndex(1);  // ">"
        filter->cboCompare_Click();
        filter->txtCompare->SetValue(0);
    }
    optFilter_0->setChecked(true);
    optFilter_Click(0);
    btnQry_Click();
}

void StatementRptFrame::AddPrintValues(RptPrintValues& v) const
{
    v.begin = m_built.dateA;
    v.end = m_built.dateB;
    // The partner's record is read from the picker at print time, while the period comes from the
    // criteria of the shown result.
    if (partner) v.linkedRow = partner->ReadPickedRecord();
    if (!m_row.filterPara.isEmpty()) v.own.insert(m_row.filterPara, CondNote());
}

RecordsetPtr StatementRptFrame::PrintFieldSet() const
{
    // A definition without fields passes null on to the print form instead of an empty set.
    if (m_row.fields.empty()) return nullptr;
    RecordsetPtr rs = NewRptFieldsRs();
    for (const StmtField& f : m_row.fields) AddRptField(*rs, f.name, f.caption, f.type);
    rs->MoveFirst();
    return rs;
}

void StatementRptFrame::PrintRpt(bool blnPreview)
{
    if (!InResultState()) return;
    RecordsetPtr para = PrintParaSet();
    RecordsetPtr rows = PrintDetailRows();
    if (!para || !rows) return;
    HandToPrintForm(m_row.printCaption, m_row.formName, para, rows, PrintFieldSet(), blnPreview);
}

// ---------------------------------------------------------------- money items

namespace {

// One line of the asset summary: the key finds its figure in BuildAssetItems and is also stored in
// the row, and the level is its depth in the outline, 0 for the grand total.
struct FinAssetItem {
    const char* key;
    const char* caption;
    int level;
};
// The order carries meaning twice. Each parent stands directly before its children, since the
// outline knows only levels, and BuildAssetItems turns the sign by position, so an item inserted
// or moved shifts the range tested there.
const FinAssetItem kFinAssetItems[] = {
    {"ZcSum", "资产总值", 0},       {"Xj", "现金", 1},           {"Qcxj", "期初现金", 2},
    {"QtszSum", "期间其他收支合计", 2}, {"SkSum", "期间收款", 2},     {"PfxsYsk", "批发销售已收款", 3},
    {"CgthYsk", "采购退货已收款", 3}, {"LsxsJe", "零售销售金额", 3},   {"FkSum", "期间付款", 2},
    {"CgjhYfk", "采购进货已付款", 3}, {"PfthYfk", "批发退货已付款", 3}, {"LsthJe", "零售退货金额", 3},
    {"Zw", "债务", 1},             {"CgjhQfk", "采购进货欠付款", 2}, {"PfthQfk", "批发退货欠付款", 2},
    {"Zq", "债权", 1},             {"CgthQsk", "采购退货欠收款", 2}, {"PfxsQsk", "批发销售欠收款", 2},
    {"Kcje", "库存金额", 1},
};

// An item with the line it is written on, which the items' check names.
constexpr FinReceiptItem ReceiptItemRow(FinReceiptItem r, registryfaults::Where where = registryfaults::Where::Here())
{
    return registryfaults::Placed(r, where);
}
// Each item names its caption, the kind's code, the suffix of the summed column and a sign, -1 for
// money paid out. The optional last text replaces the suffix in the key only.
const FinReceiptItem kFinReceiptItems[] = {
    ReceiptItemRow({"采购进货结算单", "Cgjhjsd", "Bcjshj", -1}),
    ReceiptItemRow({"采购退货结算单", "Cgthjsd", "Bcjshj", 1}),
    ReceiptItemRow({"批发销售结算单", "Pfxsjsd", "Bcjshj", 1}),
    ReceiptItemRow({"批发退货结算单", "Pfthjsd", "Bcjshj", -1}),
    // A retail sale counts what was received; its key keeps the total's word.
    ReceiptItemRow({"零售销售结算单", "Lsxsd", "Ys", 1, "Zje"}),
    ReceiptItemRow({"零售退货结算单", "Lsthd", "Zje", -1}),
    ReceiptItemRow({"其他收支单", "Qtszd", "Je", 1}),
};

QString finReceiptKey(const FinReceiptItem& it, const DocKind& k)
{
    // For a head stem of Lsxsd with figure Ys and key figure Zje, the column summed is LsxsdYs but
    // the key reads LsxsdZjeSum.
    return QString::fromLatin1(k.headStem) + QLatin1String(it.keyFigure ? it.keyFigure : it.figure) + QStringLiteral("Sum");
}

// The statement of one item over the period, both bounds counted (a period from an
// opening after its moment: RptPeriodSql).
QString finReceiptSql(const FinReceiptItem& it, const DocKind& k, const QDateTime& dateA, const QDateTime& dateB)
{
    const QString date = QString::fromLatin1(k.headStem) + QStringLiteral("Date");
    return QStringLiteral("select sum(") + QString::fromLatin1(k.headStem) + QLatin1String(it.figure) + QStringLiteral(") as ") +
           finReceiptKey(it, k) + QStringLiteral(" from ") + k.HeadTable() + QStringLiteral(" where ") + RptPeriodSql(date, dateA, dateB);
}

// Initialising this constant is what registers the check at program start; the constant exists for
// that effect only.
[[maybe_unused]] const bool kFinReceiptItemsChecked =
    registryfaults::AddCheck(registryfaults::Cause::Reports, [] { return FinReceiptItemFaults(kFinReceiptItems); });

} // namespace

RecordsetPtr BuildAssetItems(const RptRightCheck& can)
{
    // Each source is read once, in the order the items need them.
    QHash<QString, double> v;
    // The cash from the stored opening, counted on from that opening's moment: another
    // workstation may have made it after this one read its opening date, and its cash
    // holds what came before it.
    const StoredOpeningCash opening = GetStoredOpeningCash();
    // Nothing reads this object again. It lives until the function returns, so the figures below
    // are all fetched during its lifetime, and it has to be created before the first of them.
    CashFiguresFrom from(opening.date);
    v["Qcxj"] = opening.cash;
    v["QtszSum"] = GetQtszSum();
    v["PfxsYsk"] = GetPfxsYsk();
    v["CgthYsk"] = GetCgthYsk();
    v["LsxsJe"] = GetLsxsJe();
    v["CgjhYfk"] = GetCgjhYfk();
    v["PfthYfk"] = GetPfthYfk();
    v["LsthJe"] = GetLsthJe();
    v["CgjhQfk"] = GetCgjhQfk();
    v["PfthQfk"] = GetPfthQfk();
    v["CgthQsk"] = GetCgthQsk();
    v["PfxsQsk"] = GetPfxsQsk();
    v["Kcje"] = GetKcje();
    // The totals must follow the figures they add, and Xj, Zw and Zq must precede ZcSum: the hash
    // gives 0 for a key not yet set, so a wrong order would yield a wrong sum without an error.
    // The amounts are still unflipped here; signs are turned for display only.
    v["SkSum"] = CalcSum3(v["PfxsYsk"], v["CgthYsk"], v["LsxsJe"]);
    v["FkSum"] = CalcSum3(v["PfthYfk"], v["CgjhYfk"], v["LsthJe"]);
    v["Xj"] = CalcSum3Less(v["Qcxj"], v["QtszSum"], v["SkSum"], v["FkSum"]);
    v["Zw"] = CalcSum2(v["CgjhQfk"], v["PfthQfk"]);
    v["Zq"] = CalcSum2(v["CgthQsk"], v["PfxsQsk"]);
    v["ZcSum"] = CalcSum3Less(v["Xj"], v["Zq"], v["Kcje"], v["Zw"]);
    const bool cost = RptMaySee(CostPriceRight(), can);
    RecordsetPtr rs = Recordset::CreateDisconnected({QStringLiteral("SzqcCwItemName"), QStringLiteral("SzqcCwItemValue"),
                                                     QStringLiteral("SzqcCwItemNum"), QStringLiteral("SzqcCwItemLevel"),
                                                     QStringLiteral("RowState")});
    int row = 0;
    for (const FinAssetItem& it : kFinAssetItems) {
        // Counted from 1, so the range 9 to 15 below runs from FkSum, through its three parts and
        // Zw, to PfthQfk. Payments of 500 are shown as -500.
        ++row;
        const QString key = QString::fromLatin1(it.key);
        double value = v.value(key);
        // Payments and debts read as what they take from their parent.
        if (row >= 9 && row <= 15) value = -value;
        rs->AddNew();
        rs->SetValue(QStringLiteral("SzqcCwItemName"), QString::fromUtf8(it.caption));
        // The stock value is valued at cost, and so is the total it enters.
        const bool costItem = key == QLatin1String("Kcje") || key == QLatin1String("ZcSum");
        // Hiding the stock value alone would not be enough: it could be worked out from the grand
        // total and the visible cash, claims and debts. Both become null, which is distinct from a
        // real 0.
        rs->SetValue(QStringLiteral("SzqcCwItemValue"), costItem && !cost ? QVariant() : QVariant(value));
        rs->SetValue(QStringLiteral("SzqcCwItemNum"), key);
        rs->SetValue(QStringLiteral("SzqcCwItemLevel"), it.level);
        rs->SetValue(QStringLiteral("RowState"), QStringLiteral("0"));
        rs->Update();
    }
    rs->MoveFirst();
    return rs;
}

// Runs one sum per item and stores the signed result as a row. If one query fails the whole set is
// null, so a partial list is not taken for a complete one.
RecordsetPtr BuildReceiptItems(const QDateTime& dateA, const QDateTime& dateB)
{
    RecordsetPtr rs = Recordset::CreateDisconnected(
        {QStringLiteral("ItemName"), QStringLiteral("ItemValue"), QStringLiteral("ItemKey"), QStringLiteral("RowState")});
    for (const FinReceiptItem& it : kFinReceiptItems) {
        const DocKind& k = RowDocKind(it.code, it.where);
        const QString key = finReceiptKey(it, k);
        RecordsetPtr s = GetRecordSetFromMainDB(finReceiptSql(it, k, dateA, dateB));
        if (!s) return nullptr;
        double value = 0;
        // A sum over no rows still returns one row, holding null; the item is then listed with 0.
        // Otherwise the sign is applied before rounding to two decimals: a purchase payment total
        // of 1250.5 becomes -1250.5.
        if (s->RecordCount() > 0 && !s->Fields(0).Value().isNull())
            value = RoundTo(it.sign * conv::ToDouble(s->Fields(0).Value()), 2);
        rs->AddNew();
        rs->SetValue(QStringLiteral("ItemName"), QString::fromUtf8(it.caption));
        rs->SetValue(QStringLiteral("ItemValue"), value);
        rs->SetValue(QStringLiteral("ItemKey"), key);
        rs->SetValue(QStringLiteral("RowState"), QStringLiteral("0"));
        rs->Update();
    }
    rs->MoveFirst();
    return rs;
}

std::span<const FinReceiptItem> FinReceiptItems() { return kFinReceiptItems; }

// An item's caption names its kind (its bill name without the closing 单: 零售销售 of
// 零售销售单): an item copied from the one above with its code left would sum that
// one's kind under its own words.
QStringList FinReceiptItemFaults(std::span<const FinReceiptItem> items)
{
    QStringList faults = registryfaults::RowLineFaults(QStringLiteral("the receipts' items (kFinReceiptItems, src/reports/finance/financefamily.cpp)"),
                                                       QStringLiteral("ReceiptItemRow"), items,
                                                       [](const FinReceiptItem& it) { return QString::fromUtf8(it.caption); });
    for (const FinReceiptItem& it : items) {
        const DocKind& k = RowDocKind(it.code, it.where);
        // A kind with an empty code has no name to compare the caption with, so the caption test
        // is skipped for it.
        if (!*k.code) continue;
        const QString caption = QString::fromUtf8(it.caption), name = k.CnName();
        // The closing character is cut because a caption may go on differently: 零售销售结算单 begins
        // with 零售销售 and passes, although it does not begin with the full 零售销售单.
        if (!caption.startsWith(name.endsWith(u'单') ? name.chopped(1) : name))
            faults << QStringLiteral("the receipts and payments' item \"%1\" at %2 sums the kind \"%3\" (%4), which its caption does "
                                     "not name; give it the code of the kind it names (kFinReceiptItems, "
                                     "src/reports/finance/financefamily.cpp).")
                          .arg(caption, registryfaults::Place(it.where), k.Code(), name);
    }
    return faults;
}

// Gives the items' statements in the very form BuildReceiptItems runs them, but over the fixed
// check dates, so that they can be tested without the frame. Each entry keeps a pointer to the
// row, which must outlive the returned list.
std::vector<RptRowStatement> ReceiptItemStatements(const ReportDef& row, std::span<const FinReceiptItem> items)
{
    std::vector<RptRowStatement> out;
    for (const FinReceiptItem& it : items)
        out.push_back({&row, QString(), finReceiptSql(it, RowDocKind(it.code, it.where), RptCheckDateA(), RptCheckDateB()), {}, 0, false,
                       it.where});
    return out;
}

// Reduces either money item result to the two columns the print form takes, telling the two apart
// by the asset summary's name field. It moves the cursor of the set it is given and leaves it on
// the first row.
RecordsetPtr GetZczbRecordset4Print(Recordset& rsItems)
{
    RecordsetPtr out = Recordset::CreateDisconnected({QStringLiteral("ItemName"), QStringLiteral("ItemValue")});
    if (rsItems.RecordCount() == 0) return out;
    const bool assets = rsItems.HasField(QStringLiteral("SzqcCwItemName"));
    const int name = rsItems.FieldIndex(assets ? QStringLiteral("SzqcCwItemName") : QStringLiteral("ItemName"));
    const int value = rsItems.FieldIndex(assets ? QStringLiteral("SzqcCwItemValue") : QStringLiteral("ItemValue"));
    const int level = rsItems.FieldIndex(QStringLiteral("SzqcCwItemLevel"));
    for (rsItems.MoveFirst(); !rsItems.IsEOF(); rsItems.MoveNext()) {
        // The receipts have no level field and count as level 0. The outline becomes indentation,
        // four spaces a level, so a level 2 item is printed after eight spaces.
        const int l = level >= 0 ? int(rsItems.Fields(level).Lng()) : 0;
        out->AddNew();
        out->SetValue(QStringLiteral("ItemName"), QString(4 * l, u' ') + rsItems.Fields(name).Str());
        const QVariant v = rsItems.Fields(value).Value();
        // A null is kept as null, so an amount withheld on screen is withheld in print too and
        // does not turn into 0.
        out->SetValue(QStringLiteral("ItemValue"), v.isNull() ? QVariant() : QVariant(conv::ToDouble(v)));
        out->Update();
    }
    rsItems.MoveFirst();
    out->MoveFirst();
    return out;
}

MoneyItemsRptFrame::MoneyItemsRptFrame(const MoneyItemsDef& def, QWidget* parent) : RptFrame(def, parent), m_row(def)
{
    lblCaption = lblTitle;
    // Both list their items in grdMx.
    grdView->setObjectName(QStringLiteral("grdMx"));
    // Only the receipts get a period panel; for the asset summary the pointer stays null.
    if (def.shape == MoneyItemsShape::Receipts) period = new RptPeriodPanel(picCriteria, CriteriaGrid(), 0);
    FinishCriteria();
    // Neither has a sort: its items stand in their fixed order.
    for (QWidget* w : {static_cast<QWidget*>(cboSort), static_cast<QWidget*>(cboOrder)}) {
        w->hide();
        // The sort labels have no members of their own here, so they are found through the control
        // they are the buddy of.
        for (QLabel* l : picCriteria->findChildren<QLabel*>())
            if (l->buddy() == w) l->hide();
    }
    if (def.shape == MoneyItemsShape::Assets) {
        // The asset summary takes no criteria: it shows what stands now.
        picCriteria->hide();
        btnQry->hide();
        btnReset->hide();
        txtJls->hide();
        if (auto* l = findChild<QLabel*>(QStringLiteral("lblJls"))) l->hide();
        if (auto* l = findChild<QLabel*>(QStringLiteral("lblResult"))) l->setText(QStringLiteral("检索结果(&L)："));
    }
}

void MoneyItemsRptFrame::FillCriteriaLists()
{
    if (period) period->Ready();
}

void MoneyItemsRptFrame::Ready()
{
    RptFrame::Ready();
    // The asset summary has its query button hidden, so it has to load by itself, once the base
    // frame is ready.
    if (m_row.shape == MoneyItemsShape::Assets) ShowMx();
}

void MoneyItemsRptFrame::ShowMx() { btnQry_Click(); }

// There is no statement to build: the query carries only the note for the shown rows, and RunQuery
// computes them.
bool MoneyItemsRptFrame::BuildQuery(const RptLimitSort& ls, RptQuery& q)
{
    (void)ls;
    q.showNote = QStringLiteral("所有行");
    return true;
}

RecordsetPtr MoneyItemsRptFrame::RunQuery(const RptQuery& q)
{
    (void)q;
    if (m_row.shape == MoneyItemsShape::Receipts) return BuildReceiptItems(period->DateA(), period->DateB());
    // A getter's failure arrives as an exception here, whereas BuildReceiptItems reports one by
    // returning null; both end as a null result for the frame.
    try {
        return BuildAssetItems(Rights());
    } catch (const VbError&) {
        // The data layer has reported the failed query: the summary shows no items and
        // prints nothing.
        return nullptr;
    }
}

void MoneyItemsRptFrame::AfterFill()
{
    if (m_row.shape != MoneyItemsShape::Assets) return;
    // The outline: each item a node under its parent, the tree drawn in the caption
    // column, so an owner can fold the breakdowns away and read the totals alone.
    const RecordsetPtr rs = ShownResult();
    const int name = grdView->ColIndex(QStringLiteral("SzqcCwItemName"));
    if (!rs || name < 0 || rs->RecordCount() == 0) return;
    grdView->SetOutlineBar(flex::flexOutlineBarComplete);
    grdView->SetOutlineCol(name);
    int r = grdView->FixedRows();
    // Grid rows and result rows are walked together, which relies on the grid showing the items in
    // the result's order. With one fixed row the first item is grid row 1. The loop ends at the
    // shorter of the two.
    for (rs->MoveFirst(); !rs->IsEOF() && r < grdView->Rows(); rs->MoveNext(), ++r)
        grdView->SetRowOutlineLevel(r, int(rs->Fields(QStringLiteral("SzqcCwItemLevel")).Lng()));
    rs->MoveFirst();
}

void MoneyItemsRptFrame::AddPrintValues(RptPrintValues& v) const
{
    if (period) {
        v.begin = period->DateA();
        v.end = period->DateB();
    }
    // These reports offer no sort or row limit, so the three texts are given as none instead of
    // being left empty.
    v.showNote = v.sortText = v.orderText = QStringLiteral("无");
}

void MoneyItemsRptFrame::PrintRpt(bool blnPreview)
{
    const RecordsetPtr shown = ShownResult();
    if (!InResultState() || !shown) return;
    RecordsetPtr para;
    RecordsetPtr fields;
    // The asset summary has no criteria to print, so its parameter set holds the print time alone
    // and its field set stays null. The receipts use the common parameter set, with the period
    // from AddPrintValues, and describe their two columns.
    if (m_row.shape == MoneyItemsShape::Assets) {
        para = NewRptParaRs();
        AddRptPara(*para, QStringLiteral("PrintTime"), QStringLiteral("报表.打印时间"), paratype::DateTime,
                   ShopNow());
        para->MoveFirst();
    } else {
        para = PrintParaSet();
        fields = NewRptFieldsRs();
        AddRptField(*fields, QStringLiteral("ItemName"), QStringLiteral("明细.项目名称"), paratype::String);
        AddRptField(*fields, QStringLiteral("ItemValue"), QStringLiteral("明细.金额"), paratype::Double);
        fields->MoveFirst();
    }
    if (!para) return;
    HandToPrintForm(m_row.printCaption, m_row.formName, para, GetZczbRecordset4Print(*shown), fields, blnPreview);
}
