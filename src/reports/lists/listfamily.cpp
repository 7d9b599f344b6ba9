#include "reports/lists/listfamily.h"
#include "grids/combos.h"
#include "platform/conv.h"
#include "platform/widgets.h"
#include "popups/splist.h"
#include "printing/billprint/billprintkinds.h"
#include "records/dockinds.h"
#include "reports/engine/rptperiod.h"
#include "records/tabledef.h"
#include <QGridLayout>
#include <QLabel>

namespace {

QString listLatin(const char* s) { return QString::fromLatin1(s); }

// The inclusive period on a date column, and the picked record on its link column.
QString listPeriod(const QString& dateColumn, const PeriodListCriteria& c)
{
    return RptPeriodSql(dateColumn, c.dateA, c.dateB);
}

QString listChosen(const QString& qualifiedStem, const PeriodListCriteria& c)
{
    // Only the id of the entry picked from the list reaches the statement, as a whole number.
    if (c.chosenStem.isEmpty()) return QString();
    return QStringLiteral(" and ") + qualifiedStem + c.chosenStem + QStringLiteral("Id = ") + conv::NumText(double(c.chosenId));
}

// The goods lines of one kind: the line, its header (inner: a line belongs to a stored
// header), the partner and the goods, whose rows only add names (left: a line whose
// partner or goods row is gone is still listed and counted).
QString listLinesInner(const DocKind& k, const PeriodListCriteria& c)
{
    const QString lt = listLatin(k.lineTable), ht = k.HeadTable(), ls = k.LineStem(), hs = listLatin(k.headStem);
    const QString p = k.partner == DocPartner::Supplier ? QStringLiteral("Gys") : QStringLiteral("Kh");
    return QStringLiteral("select * from ") + lt + QStringLiteral(" inner join ") + ht + QStringLiteral(" on ") + lt + u'.' +
           ls + hs + QStringLiteral("Id = ") + ht + u'.' + hs + QStringLiteral("Id left join T") + p + QStringLiteral(" on ") +
           ht + u'.' + hs + p + QStringLiteral("Id = T") + p + u'.' + p + QStringLiteral("Id left join TSp on ") + lt + u'.' +
           ls + QStringLiteral("SpId = TSp.SpId where ") + listPeriod(ht + u'.' + hs + QStringLiteral("Date"), c) +
           listChosen(ht + u'.' + hs, c);
}

// The headers of one kind with their customer (left: a document whose customer is gone
// is still listed and counted).
QString listHeadsInner(const DocKind& k, const PeriodListCriteria& c)
{
    const QString ht = k.HeadTable(), hs = listLatin(k.headStem);
    return QStringLiteral("select * from ") + ht + QStringLiteral(" left join TKh on ") + ht + u'.' + hs +
           QStringLiteral("KhId = TKh.KhId where ") + listPeriod(ht + u'.' + hs + QStringLiteral("Date"), c) +
           listChosen(ht + u'.' + hs, c);
}

// The headers of several kinds as one table under the common names, each kind
// restricted on its own columns before the halves meet.
QString listUnionInner(const PeriodListDef& d, const PeriodListCriteria& c, QVariantList& params)
{
    RptUnion u;
    const QString s = d.unionStem;
    for (const char* a : {"Date", "Num", "KhId", "Zje", "Cbhj", "Zlr", "Id"})
        u.columns.push_back({s + listLatin(a), listLatin(a)});
    u.typeAlias = QStringLiteral("BillType");
    // Each kind names its own amount column ("Zje", "Ys").
    for (size_t i = 0; i < d.kinds.size(); ++i)
        u.sources.push_back({d.kinds[i], 1, d.billTypes[i], {QString(), QString(), QString(), d.amounts[i]}});
    u.filter = RptPeriodUnionFilter(c);
    return QStringLiteral("select * from (") + RptUnionSql(u, params) + QStringLiteral(") as T") + s +
           QStringLiteral(" left join TKh on T") + s + u'.' + s + QStringLiteral("KhId = TKh.KhId");
}

// The operator's columns but the password: nothing of it reaches a result, a print
// template or an export.
QString listCzyColumns()
{
    QStringList cols;
    if (const TableDef* t = FindMainTable(QStringLiteral("TCzy")))
        for (const ColumnDef& col : t->columns)
            if (col.name.compare(QStringLiteral("CzyMm"), Qt::CaseInsensitive) != 0) cols << QStringLiteral("TCzy.") + col.name;
    return cols.join(QStringLiteral(", "));
}

// The other income and expense documents with the names of their item, salesman and
// last editor (left: a document whose master rows are gone still counts).
QString listQtszdInner(const PeriodListCriteria& c)
{
    QString sql = QStringLiteral("select TQtszd.*, TSzxm.*, TYwy.*, ") + listCzyColumns() +
                  QStringLiteral(" from TQtszd left join TSzxm on TQtszd.QtszdSzxmId = TSzxm.SzxmId left join TYwy on "
                                 "TQtszd.QtszdYwyid = TYwy.YwyId left join TCzy on TQtszd.QtszdECzyId = TCzy.CzyId where ") +
                  listPeriod(QStringLiteral("TQtszd.QtszdDate"), c);
    if (c.szxmId != 0) sql += QStringLiteral(" and TQtszd.QtszdSzxmId = ") + conv::NumText(double(c.szxmId));
    return sql;
}

} // namespace

RptQuery BuildPeriodListQuery(const PeriodListDef& def, const PeriodListCriteria& c)
{
    RptQuery q;
    QString inner;
    switch (def.source) {
    case ListSource::Lines: inner = listLinesInner(*def.kinds.front(), c); break;
    case ListSource::Heads:
        inner = def.kinds.size() > 1 ? listUnionInner(def, c, q.params) : listHeadsInner(*def.kinds.front(), c);
        break;
    case ListSource::Qtszd: inner = listQtszdInner(c); break;
    }
    WrapRptQuery(def, inner, QString(), c.ls, q);
    return q;
}

QString PeriodListChosenTitle(const PeriodListDef& def, const QString& strKindWord)
{
    return def.titleHead + strKindWord + def.titleTail;
}

PeriodListRptFrame::PeriodListRptFrame(const PeriodListDef& def, QWidget* parent)
    : RptPeriodFrame(def, parent, false), m_row(def)
{
    if (def.source == ListSource::Qtszd) {
        lblSzxm = new QLabel(QStringLiteral("指定收支项目(&1)"), picCriteria);
        lblSzxm->setObjectName(QStringLiteral("lblSzxm"));
        cboSzxm = new ComboBox(picCriteria, QStringLiteral("cboSzxm"));
        cboSzxm->setMinimumWidth(180);
        lblSzxm->setBuddy(cboSzxm);
        CriteriaGrid()->addWidget(lblSzxm, 1, 0);
        CriteriaGrid()->addWidget(cboSzxm, 1, 1);
    }
    FinishCriteria();
}

QString PeriodListRptFrame::ChosenTitle(const QString& word) const { return PeriodListChosenTitle(m_row, word); }

void PeriodListRptFrame::FillCriteriaLists()
{
    if (cboSzxm) {
        // "全部" (0) first: every item; an empty item table leaves the list disabled with it alone.
        FillCboFromTable(*cboSzxm, QStringLiteral("TSzxm"), QStringLiteral("SzxmId"), QStringLiteral("SzxmName"),
                         QStringLiteral("Order by SzxmName"));
        cboSzxm->insertItem(0, QStringLiteral("全部"));
        cboSzxm->SetItemData(0, 0);
        cboSzxm->SetListIndex(0);
    }
    RptPeriodFrame::FillCriteriaLists();
}

PeriodListCriteria PeriodListRptFrame::Criteria() const
{
    PeriodListCriteria c;
    PeriodCriteria(c);
    if (cboSzxm && cboSzxm->ListIndex() > 0) c.szxmId = cboSzxm->ItemData(cboSzxm->ListIndex());
    return c;
}

RptQuery PeriodListRptFrame::PeriodQuery(const RptLimitSort& ls) const
{
    PeriodListCriteria c = Criteria();
    c.ls = ls;
    return BuildPeriodListQuery(m_row, c);
}

void PeriodListRptFrame::AfterFill() { FormatGrdDateTimeCol(*grdView, m_row.dateColumn); }

void PeriodListRptFrame::AddPrintValues(RptPrintValues& v) const
{
    RptPeriodFrame::AddPrintValues(v);
    if (cboSzxm) v.own.insert(QStringLiteral("WhichSzxmName"), cboSzxm->Text());
}

TjPrintArgs PeriodListRptFrame::PrintArgs() const
{
    TjPrintArgs a = RptPeriodFrame::PrintArgs();
    a.dblSlhj = ShownTotal(QStringLiteral("txtSlhj"));
    a.dblCbhj = ShownTotal(QStringLiteral("txtCbhj"));
    a.dblLrhj = ShownTotal(QStringLiteral("txtLrhj"));
    if (a.rsShown) {
        // The rows shown, every column that tells the cost prices Null without its right
        // (the grid's and the stored totals the grid does not show), the goods' prices by
        // their own rights.
        std::vector<PriceColumnRight> own;
        for (const RptColumn& col : m_row.columns)
            if (!col.right.isEmpty()) own.push_back({col.key, col.right});
        for (const DocKind* k : m_row.kinds)
            for (const PriceColumnRight& p : KindFigureColumns(*a.rsShown, *k)) own.push_back(p);
        const RptRightCheck can = Rights();
        a.rsShown = PrintRowsWithRights(*a.rsShown, own, [can](const QString& r) { return RptMaySee(r, can); });
    }
    return a;
}
