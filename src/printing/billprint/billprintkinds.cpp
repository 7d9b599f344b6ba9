/*
 * Turns one row of a kind table into the data of a printed document and hands them to the print
 * form. BuildBillPrintData runs the header query, takes the partner's id from its row for the
 * detail query, fills the parameters and blanks the figures the operator has no right to;
 * HandToPrintForm then previews or prints the sets. The rows are built once, on the first call of
 * BillPrintKinds(). At load time each row is registered as the builder of its report name, and two
 * checks are entered that compare the rows with the document kinds, the tables and the default
 * templates.
 */
#include "printing/billprint/billprintkinds.h"
#include "platform/registryfaults.h"
#include "data/functiontree.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "grids/gridlayout.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/recordsetcopy.h"
#include "printing/billprint.h"
#include "printing/deftemplates.h"
#include "printing/paramset.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "rules/chinese.h"
#include "rules/permissions.h"
#include <QApplication>
#include <algorithm>

BillHeaderPara BillHeaderRow(const char* name, const char* label, int type, bool capital)
{
    return {QString::fromUtf8(name), QString::fromUtf8(label), type, capital};
}
// `name` stays the parameter's name, while BuildBillPrintData reads the value from `column`. The
// checks of header names against the tables pass over a row with `column` set, so a misspelt
// column is not told there.
BillHeaderPara BillHeaderRowOf(const QString& name, const char* label, int type, const QString& column)
{
    BillHeaderPara h{name, QString::fromUtf8(label), type};
    h.column = column;
    return h;
}
BillDetailField BillFieldRow(const char* name, const char* label, int type)
{
    return {QString::fromUtf8(name), QString::fromUtf8(label), type};
}

namespace {

// Ids travel as double but name whole-number keys, so a fraction is cut off, not rounded: 12.7 is
// looked up as 12.
QString bpIdText(double id) { return conv::NumText(std::trunc(id)); }

} // namespace

const std::vector<BillPrintKind>& BillPrintKinds()
{
    // The lambda runs once and its vector is never changed afterwards, so pointers into it, as
    // FindBillPrintKind gives out, hold for the rest of the run. The order of the calls below sets
    // the row numbers quoted in the registration places.
    static const std::vector<BillPrintKind> kinds = [] {
        using namespace paratype;
        std::vector<BillPrintKind> k;
        BillPrintKind cg;
        cg.place = TVRN_HERE;
        cg.key = QStringLiteral("Cgjhd");
        cg.billName = QStringLiteral("采购进货单");
        cg.linkList = QStringLiteral("Gys,Jsfs,Yhfs,Ywy,Ck,Czy");
        // A row marked true prints twice: CgjhdZje as a number and CgjhdZjeCnMoney as the same
        // amount in Chinese capitals. Quantities and counts carry no mark.
        cg.header = {BillHeaderRow("CgjhdNum", "单号", String),         BillHeaderRow("CgjhdDate", "日期", DateTime),
                     BillHeaderRow("CgjhdJsqx", "结算期限", DateTime),  BillHeaderRow("CgjhdJsbz", "结算备注", String),
                     BillHeaderRow("CgjhdBz", "备注", String),          BillHeaderRow("CgjhdLhdh", "来货单号", String),
                     BillHeaderRow("CgjhdJls", "记录数", Double),       BillHeaderRow("CgjhdSlh", "数量合计", Double),
                     BillHeaderRow("CgjhdJeh", "金额合计", Double, true), BillHeaderRow("CgjhdQtfy", "其他费用", Double, true),
                     BillHeaderRow("CgjhdZje", "总金额", Double, true)};
        cg.detail = BillDetailShape::PartnerItemNumber;
        // The word is pasted into names: the header column CgjhdGysId gives the supplier's id, and
        // the detail query reads that supplier's item numbers from TGysSp.
        cg.partner = QStringLiteral("Gys");
        cg.fields = {BillFieldRow("CgjhdMxJhj", "单价", Double),
                     BillFieldRow("CgjhdMxSl", "数量", Double),
                     BillFieldRow("CgjhdMxJe", "金额", Double),
                     BillFieldRow("CgjhdMxPackageNote", "执货说明(详细)", String),
                     BillFieldRow("CgjhdMxPackageLeftNote", "执货说明(简短)", String),
                     BillFieldRow("CgjhdMxPackageRightNote", "执货说明(单位换算关系)", String)};
        k.push_back(cg);
        AddSalesBillPrintKinds(k);
        AddPurchaseBillPrintKinds(k);
        AddStockBillPrintKinds(k);
        return k;
    }();
    return kinds;
}

// Tries each row by itself and gathers texts instead of stopping, so one row can bring several; an
// empty list means that the tests found nothing. The tests follow the names that BillHeaderSql and
// BillDetailSql put together, so a change to the naming there has to be made here as well.
QStringList BillPrintKindFaults(const std::vector<BillPrintKind>& kinds)
{
    QStringList faults;
    for (const BillPrintKind& b : kinds) {
        const auto say = [&](const QString& what) {
            faults << QStringLiteral("bill print row \"") + b.key + QStringLiteral("\" at ") +
                          (b.place.isEmpty() ? QStringLiteral("(place not given)") : b.place) + QStringLiteral(": ") + what +
                          QStringLiteral("; give the row its kind's own (BillPrintKinds(), src/printing/billprint/).");
        };
        const DocKind* k = FindDocKind(b.key);
        if (!k) {
            say(QStringLiteral("its key is no document kind's code (DocKinds(), src/records/dockinds.cpp)"));
            // The tests below all compare with the kind, so a row without one is told once and
            // left.
            continue;
        }
        const QString where = QStringLiteral(" (the kind's row at ") + registryfaults::Place(k->where) + u')';
        if (b.billName != k->CnName())
            say(QStringLiteral("its billName \"%1\" is not the kind's bill name \"%2\"").arg(b.billName, k->CnName()) + where);
        // For a kind with neither customer nor supplier the expected partner is an empty text, so
        // a partner named in its row is told.
        if (b.detail == BillDetailShape::PartnerItemNumber) {
            const QString partner = k->partner == DocPartner::Customer   ? QStringLiteral("Kh")
                                    : k->partner == DocPartner::Supplier ? QStringLiteral("Gys")
                                                                         : QString();
            if (b.partner.compare(partner, Qt::CaseInsensitive) != 0)
                say(QStringLiteral("its partner \"%1\" is not the kind's partner \"%2\"").arg(b.partner, partner) + where);
        }
        if (b.detail == BillDetailShape::Settlement) {
            // A settlement no kind names is the kinds' own fault, told with their rows.
            const DocKind* settled = SettledKindOf(*k);
            const QString code = settled ? settled->Code() : QString();
            if (settled && b.settled.compare(code, Qt::CaseInsensitive) != 0)
                say(QStringLiteral("its settled \"%1\" is not the kind the settlement settles, \"%2\"").arg(b.settled, code) + where);
        }
        const TableDef* head = FindMainTable(k->HeadTable());
        // An empty lineTable stands for a kind without lines; `line` is then null and the test of
        // the line fields is skipped.
        const TableDef* line = *k->lineTable ? FindMainTable(QString::fromLatin1(k->lineTable)) : nullptr;
        if (!head) continue;  // the kind's own row is told
        // Joins given in the row replace those made from linkList, so the list is tested only
        // where the query uses it. For the key Cgjhd, "Gys" has to find CgjhdGysId and "Czy" has
        // to find CgjhdECzyId in the header table.
        if (b.joins.empty())
            for (const QString& code : b.linkList.split(u',', Qt::SkipEmptyParts)) {
                const QString own = code.compare(QStringLiteral("Czy"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ECzyId")
                                                                                                   : code + QStringLiteral("Id");
                if (!head->Column(b.key + own))
                    say(QStringLiteral("its linkList joins \"%1\" on %2, which %3 does not have").arg(code, b.key + own, head->name));
            }
        for (const BillHeaderJoin& j : b.joins)
            if (!head->Column(j.column))
                say(QStringLiteral("its join of T%1 is on %2, which %3 does not have").arg(j.table, j.column, head->name));
        // The parameters named by the kind's stem read its header; those of a joined row
        // ("CkOutName") or of their own column are the query's.
        for (const BillHeaderPara& h : b.header)
            if (h.column.isEmpty() && h.name.startsWith(b.key, Qt::CaseInsensitive) &&
                !h.name.startsWith(b.key + QStringLiteral("Mx"), Qt::CaseInsensitive) && !head->Column(h.name) &&
                !b.extraColumns.contains(QStringLiteral(" as ") + h.name, Qt::CaseInsensitive))
                say(QStringLiteral("its header parameter %1 (\"%2\") reads a column %3 does not have").arg(h.name, h.label, head->name));
        // Only names with the row's own line stem, such as CgjhdMxSl, are looked up in the line
        // table. Columns of joined tables, such as SpTm, pass by here.
        if (line)
            for (const BillDetailField& f : b.fields)
                if (f.name.startsWith(b.key + QStringLiteral("Mx"), Qt::CaseInsensitive) && !line->Column(f.name))
                    say(QStringLiteral("its detail field %1 (\"%2\") reads a column %3 does not have").arg(f.name, f.label, line->name));
        // A name with another kind's stem is a column of a table the query joins (a
        // settlement's settled documents), or one left from the row this row was copied
        // from: no table of the query has it, and it prints empty.
        const auto otherKind = [&](const QString& name) -> const DocKind* {
            if (name.startsWith(b.key, Qt::CaseInsensitive)) return nullptr;
            // The longest matching code wins. With kinds Ab and Abc, the name AbcNum begins with
            // both codes but belongs to Abc.
            const DocKind* found = nullptr;
            for (const DocKind& o : DocKinds())
                if (name.startsWith(QLatin1String(o.code), Qt::CaseInsensitive) && (!found || qstrlen(o.code) > qstrlen(found->code)))
                    found = &o;
            return found;
        };
        const auto ownName = [&](const QString& name, const DocKind& other, const TableDef* table) {
            // Swaps the other kind's stem for the row's own: in a row of Cgthd, CgjhdNum becomes
            // CgthdNum. That name is offered only if the table has it; otherwise the advice is to
            // take the entry out.
            const QString own = b.key + name.mid(int(qstrlen(other.code)));
            return table && table->Column(own) ? QStringLiteral("name it with the row's own stem, ") + own
                                               : QStringLiteral("take it out (") + own + QStringLiteral(" is no column of ") +
                                                     (table ? table->name : QStringLiteral("its table")) + QStringLiteral(" either)");
        };
        const auto hasColumn = [](const QStringList& tables, const QString& name) {
            // A table name that FindMainTable does not know is passed over, so it counts as not
            // having the column.
            for (const QString& t : tables)
                if (const TableDef* d = FindMainTable(t); d && d->Column(name)) return true;
            return false;
        };
        // The tables the header query joins, chosen as BillHeaderSql chooses them. Aliases are
        // left out, because the columns belong to the table whatever it is called in the query.
        QStringList headerJoined;
        if (b.joins.empty())
            for (const QString& code : b.linkList.split(u',', Qt::SkipEmptyParts)) headerJoined << u'T' + code;
        for (const BillHeaderJoin& j : b.joins) headerJoined << u'T' + j.table;
        for (const BillHeaderPara& h : b.header)
            if (const DocKind* o = otherKind(h.name); o && h.column.isEmpty() && !hasColumn(headerJoined, h.name) &&
                                                      !b.extraColumns.contains(QStringLiteral(" as ") + h.name, Qt::CaseInsensitive))
                say(QStringLiteral("its header parameter %1 (\"%2\") is named with the stem of the kind %3, and no table its query "
                                   "joins has it, so it prints empty; %4")
                        .arg(h.name, h.label, o->Code(), ownName(h.name, *o, head)));
        // The detail rows: the lines, their goods, the partner's item numbers, the
        // settled documents of a settlement.
        QStringList detailJoined{QStringLiteral("TSp")};
        if (b.detail == BillDetailShape::PartnerItemNumber) detailJoined << u'T' + b.partner + QStringLiteral("Sp");
        if (b.detail == BillDetailShape::Settlement) detailJoined << u'T' + b.settled;
        // The settled document's "DateEx" is excepted by name: no table has it, since the
        // settlement query computes it.
        for (const BillDetailField& f : b.fields)
            if (const DocKind* o = otherKind(f.name); o && !(line && line->Column(f.name)) && !hasColumn(detailJoined, f.name) &&
                                                      f.name.compare(b.settled + QStringLiteral("DateEx"), Qt::CaseInsensitive) != 0)
                say(QStringLiteral("its detail field %1 (\"%2\") is named with the stem of the kind %3, and no table its query "
                                   "joins has it, so it prints empty; %4")
                        .arg(f.name, f.label, o->Code(), ownName(f.name, *o, line)));
    }
    return faults;
}

// Works from the template to the row: each header or totals field named with the kind's stem must
// find its parameter. CgjhdZjeCnMoney, for example, is cut to CgjhdZje, whose row exists and is
// marked capital, so nothing is told; without the mark the second message would come.
QStringList BillPrintTemplateFaults(const std::vector<BillPrintKind>& kinds, const std::vector<DefTemplate>& templates)
{
    // A row left out of a kind's header (or its capital mark) is named by no other row:
    // the kind's default template, which prints it, tells it.
    QStringList faults;
    for (const DefTemplate& t : templates) {
        const BillPrintKind* b = nullptr;
        for (const BillPrintKind& k : kinds)
            if (k.key.compare(t.name, Qt::CaseInsensitive) == 0) b = &k;
        // Templates whose name is no row's key are not judged here.
        if (!b) continue;
        const QString at = QStringLiteral("bill print row \"") + b->key + QStringLiteral("\" at ") +
                           (b->place.isEmpty() ? QStringLiteral("(place not given)") : b->place) + QStringLiteral(": ");
        for (const auto* part : {&t.header, &t.totals})
            for (const DefTemplateField& f : *part) {
                // Names outside the kind's stem come from joined records, and those with "Mx" are
                // line columns; neither is a parameter of the row's own header.
                if (!f.name.startsWith(b->key, Qt::CaseInsensitive) || f.name.startsWith(b->key + QStringLiteral("Mx"), Qt::CaseInsensitive))
                    continue;
                // A joined master named like the kind ("Fqpddzt", a zone stock-take's
                // state) prints its own columns.
                QStringList joined = b->linkList.split(u',', Qt::SkipEmptyParts);
                for (const BillHeaderJoin& j : b->joins) joined << j.table;
                // The field already begins with the key, so only a longer code can claim it: the
                // seven letters of "Fqpddzt" outdo the five of "Fqpdd". Without the length test, a
                // joined code no longer than the key could take the kind's own fields out of the
                // check.
                if (std::any_of(joined.begin(), joined.end(), [&](const QString& code) {
                        return code.size() > b->key.size() && f.name.startsWith(code, Qt::CaseInsensitive);
                    }))
                    continue;
                QString name = f.name;
                const bool capital = name.endsWith(QStringLiteral("CnMoney"), Qt::CaseInsensitive);
                // "CnMoney" has seven letters. What is left is the name under which the row lists
                // the amount.
                if (capital) name.chop(7);
                const BillHeaderPara* h = nullptr;
                for (const BillHeaderPara& p : b->header)
                    if (p.name.compare(name, Qt::CaseInsensitive) == 0) h = &p;
                if (!h && !b->extraColumns.contains(QStringLiteral(" as ") + name, Qt::CaseInsensitive))
                    faults << at + QStringLiteral("its header has no parameter %1, which the kind's default template prints as \"%2\" "
                                                  "(src/printing/deftemplates*.cpp), so it prints empty; add its row %1 to the header")
                                       .arg(name, f.caption) +
                                  QStringLiteral(" (BillPrintKinds(), src/printing/billprint/).");
                else if (h && capital && !h->capital)
                    faults << at + QStringLiteral("its header parameter %1 has no capital companion, and the kind's default template prints "
                                                  "%2 as \"%3\", so it prints empty; mark the row capital")
                                       .arg(name, f.name, f.caption) +
                                  QStringLiteral(" (BillPrintKinds(), src/printing/billprint/).");
            }
    }
    return faults;
}

namespace {
// The constant is there for its initialiser, which enters the check at load time. The lambda holds
// the work back, so the rows are compared when the check is run and not while it is entered.
[[maybe_unused]] const bool kBillPrintKindsChecked = registryfaults::AddCheck(registryfaults::Cause::Prints, [] { return BillPrintKindFaults(BillPrintKinds()); });
[[maybe_unused]] const bool kBillPrintTemplatesChecked =
    registryfaults::AddCheck(registryfaults::Cause::Prints, [] { return BillPrintTemplateFaults(BillPrintKinds(), DefTemplates()); });
} // namespace

// Case is ignored, and null is returned for an unknown key. The pointer leads into the static
// table, so the caller neither frees nor copies it.
const BillPrintKind* FindBillPrintKind(const QString& key)
{
    for (const BillPrintKind& k : BillPrintKinds())
        if (k.key.compare(key, Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

const std::vector<PriceColumnRight>& BillPriceColumns()
{
    // Kept for the run are the names of the rights, not whether the operator holds them;
    // PrintRowsWithRights asks that at each print.
    static const std::vector<PriceColumnRight> cols = [] {
        std::vector<PriceColumnRight> c;
        for (const char* col : {"SpJhj", "SpCbj", "SpPfj", "SpPfj2", "SpPfj3", "SpPfj4", "SpPfj5", "SpLsj"})
            c.push_back({QString::fromLatin1(col), GetPriceColRight(QString::fromLatin1(col))});
        // The goods' stock amount is valued at cost, so it tells the cost price.
        c.push_back({QStringLiteral("SpJe"), GetPriceColRight(QStringLiteral("SpCbj"))});
        return c;
    }();
    return cols;
}

// For Cgjhd and id 12 this gives "select * from TCgjhd inner join TGys on
// TCgjhd.CgjhdGysId=TGys.GysId", the other joins, then "where TCgjhd.CgjhdId=12". The joins are
// inner ones, so a single master row that is missing leaves no header row, and the document does
// not print. extraColumns is put straight after the "*" and so has to bring its own leading comma.
QString BillHeaderSql(const BillPrintKind& kind, double id)
{
    const QString t = u'T' + kind.key;
    QString sql = QStringLiteral("select *") + kind.extraColumns + QStringLiteral(" from ") + t;
    std::vector<BillHeaderJoin> joins = kind.joins;
    // BillPrintKindFaults repeats this rule to test the columns; the two have to stay alike.
    if (joins.empty())
        for (const QString& code : kind.linkList.split(u',', Qt::SkipEmptyParts)) {
            // The operator printed is the one who last edited the document.
            const QString own = code.compare(QStringLiteral("Czy"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ECzyId")
                                                                                               : code + QStringLiteral("Id");
            joins.push_back({code, kind.key + own, QString()});
        }
    for (const BillHeaderJoin& j : joins) {
        const QString table = u'T' + j.table;
        // A table joined twice needs an alias to keep its columns apart. Table "Ck", column
        // "DkdInCkId" and alias "TCkIn" give "inner join TCk as TCkIn on
        // TDkd.DkdInCkId=TCkIn.CkId".
        const QString as = j.alias.isEmpty() ? table : j.alias;
        sql += QStringLiteral(" inner join ") + table + (j.alias.isEmpty() ? QString() : QStringLiteral(" as ") + j.alias) +
               QStringLiteral(" on ") + t + u'.' + j.column + u'=' + as + u'.' + j.table + QStringLiteral("Id");
    }
    return sql + QStringLiteral(" where ") + t + u'.' + kind.key + QStringLiteral("Id=") + bpIdText(id);
}

// The shape picks the query, and the real lines come in the order of their MxIndex. partnerId
// matters only to the PartnerItemNumber shape; the others ignore it.
QString BillDetailSql(const BillPrintKind& kind, double id, double partnerId)
{
    // Reads no table, so the one row comes back whatever the id is.
    if (kind.detail == BillDetailShape::Placeholder) return QStringLiteral("select '' as Temp1 ");
    const QString mx = u'T' + kind.key + QStringLiteral("Mx");
    if (kind.detail == BillDetailShape::Settlement) {
        // With key Pfxsjsd and settled Pfxsd, the lines of TPfxsjsdMx meet TPfxsd where
        // PfxsjsdMxPfxsdId equals PfxsdId, and PfxsjsdMxPfxsjsdId picks the settlement itself. The
        // goods are not joined, as these lines stand for documents.
        const QString doc = u'T' + kind.settled;
        return QStringLiteral("select * ,") + GetCDateToStringFunctionForSql(kind.settled + QStringLiteral("Date")) +
               QStringLiteral(" as ") + kind.settled + QStringLiteral("DateEx  from ") + mx + QStringLiteral(" inner join ") +
               doc + QStringLiteral(" on ") + mx + u'.' + kind.key + QStringLiteral("Mx") + kind.settled +
               QStringLiteral("Id=") + doc + u'.' + kind.settled + QStringLiteral("Id  where ") + mx + u'.' + kind.key +
               QStringLiteral("Mx") + kind.key + QStringLiteral("Id=") + bpIdText(id) + QStringLiteral(" Order by ") + mx +
               u'.' + kind.key + QStringLiteral("MxIndex");
    }
    // An inner join: a line prints only if its goods row is in TSp.
    QString sql = QStringLiteral("select * from ") + mx + QStringLiteral(" inner join TSp on ") + mx + u'.' + kind.key +
                  QStringLiteral("MxSpId=TSp.SpId");
    if (kind.detail == BillDetailShape::PartnerItemNumber) {
        const QString p = kind.partner;  // "Gys": TGysSp, GysSpSpId, GysSpDfhh
        const QString ex = u'T' + p + QStringLiteral("SpEx");
        // The item numbers are narrowed to the one partner inside the subselect, before the outer
        // join. A line whose goods have no number there still prints, with a Null number; the same
        // condition in the outer "where" would drop such lines. The join counts on one row for
        // each partner and goods, since a second one would repeat the line.
        sql += QStringLiteral(" left outer join (select ") + p + QStringLiteral("SpSpId, ") + p +
               QStringLiteral("SpDfhh from T") + p + QStringLiteral("Sp where T") + p + QStringLiteral("Sp.") + p +
               QStringLiteral("Sp") + p + QStringLiteral("Id=") + bpIdText(partnerId) + QStringLiteral(") as ") + ex +
               QStringLiteral(" on ") + mx + u'.' + kind.key + QStringLiteral("MxSpId=") + ex + u'.' + p +
               QStringLiteral("SpSpId");
    }
    // For Cgjhd and id 12: "where TCgjhdMx.CgjhdMxCgjhdId=12 order by TCgjhdMx.CgjhdMxIndex".
    return sql + QStringLiteral(" where ") + mx + u'.' + kind.key + QStringLiteral("Mx") + kind.key +
           QStringLiteral("Id=") + bpIdText(id) + QStringLiteral(" order by ") + mx + u'.' + kind.key +
           QStringLiteral("MxIndex");
}

// RightOf answers an empty text, not a null pointer, for a column that needs no right; such
// columns are left out. Only columns present in `rows` can appear in the result.
std::vector<PriceColumnRight> KindFigureColumns(const Recordset& rows, const DocKind& kind)
{
    std::vector<PriceColumnRight> out;
    for (int c = 0; c < rows.FieldCount(); ++c)
        if (const char* right = kind.RightOf(rows.FieldName(c)); *right) out.push_back({rows.FieldName(c), QString::fromLatin1(right)});
    return out;
}

// Puts the cost price right on each of the given columns and leaves the work to the other
// overload, with the operator's real rights as the check.
RecordsetPtr PrintRowsWithRights(Recordset& rows, const std::vector<QString>& costColumns)
{
    std::vector<PriceColumnRight> own;
    for (const QString& c : costColumns) own.push_back({c, CostPriceRight()});
    return PrintRowsWithRights(rows, own, [](const QString& r) { return CanUseFunction(r); });
}

RecordsetPtr PrintRowsWithRights(Recordset& rows, const std::vector<PriceColumnRight>& ownColumns,
                                 const std::function<bool(const QString&)>& canUse)
{
    // Prices the operator may not see are printed as Null, from a copy of the rows; the
    // rows themselves stay, as templates count on them.
    std::vector<QString> hidden;
    // Columns the rows lack are skipped, so the full price list can be tried on any detail query.
    // One refusal is enough: a column that stands in both lists is blanked if either right is
    // missing, and it is noted once.
    auto hide = [&](const PriceColumnRight& p) {
        if (!rows.HasField(p.column) || canUse(p.right)) return;
        for (const QString& h : hidden)
            if (h.compare(p.column, Qt::CaseInsensitive) == 0) return;
        hidden.push_back(p.column);
    };
    for (const PriceColumnRight& p : BillPriceColumns()) hide(p);
    for (const PriceColumnRight& p : ownColumns) hide(p);
    // With nothing to blank the rows are printed as read: the print form only reads them.
    if (hidden.empty()) return rows.Clone();
    RecordsetPtr out;
    CopyRsRows(rows, out);
    // Update is called on each row before moving on, so that the blanked values are stored in the
    // copy.
    for (out->MoveFirst(); !out->IsEOF(); out->MoveNext()) {
        for (const QString& c : hidden) out->SetValue(c, QVariant());
        out->Update();
    }
    // The loop leaves the copy past its last row; the reader is to start at the first. An empty
    // copy has no row to go to.
    if (out->RecordCount() > 0) out->MoveFirst();
    return out;
}

// The header comes first, because the detail query needs its partner id and because a missing
// header ends the work before the lines are read. Errors thrown on the way are not caught here but
// in PrintBillOfKind.
std::optional<BillPrintData> BuildBillPrintData(const BillPrintKind& kind, double id)
{
    BillPrintData d;
    d.para = NewRptParaRs();
    RecordsetPtr header = GetRecordSetFromMainDB(BillHeaderSql(kind, id));
    if (!header || header->RecordCount() == 0) return std::nullopt;
    header->MoveFirst();
    double partnerId = 0;
    // The id is read from a column such as CgjhdGysId. For the other shapes it stays 0, which
    // BillDetailSql does not look at.
    if (kind.detail == BillDetailShape::PartnerItemNumber)
        partnerId = conv::ToDouble(header->Value(kind.key + kind.partner + QStringLiteral("Id")));
    RecordsetPtr lines = GetRecordSetFromMainDB(BillDetailSql(kind, id, partnerId));
    if (!lines) return std::nullopt;
    // linkList is used here even when the row has joins of its own; those replace it in the header
    // query only.
    AddLinkedRecordParas(*d.para, *header, kind.billName, kind.linkList);
    // The kind's figures behind a right (its DocKind row, as its forms and list read it)
    // print Null without it, header parameters and line columns alike; the rows stay.
    const DocKind* doc = FindDocKind(kind.key);
    // `right` is empty when the key has no document kind or the column needs no right;
    // CanUseFunction is then not asked.
    auto hiddenFigure = [&](const QString& column) {
        const char* right = doc ? doc->RightOf(column) : "";
        return *right && !CanUseFunction(QString::fromLatin1(right));
    };
    for (const BillHeaderPara& h : kind.header) {
        const bool blank = hiddenFigure(h.name);
        const QVariant v = blank ? QVariant() : header->Value(h.column.isEmpty() ? h.name : h.column);
        AddRptPara(*d.para, h.name, kind.billName + u'.' + h.label, h.type, v);
        // The words are made from the same value as the number, so hiding CgjhdZje hides
        // CgjhdZjeCnMoney with it.
        if (h.capital) {
            // A Null amount has no words; it prints an empty text (a hidden one nothing).
            const QVariant words = blank      ? QVariant()
                                   : v.isNull() ? QVariant(QString())
                                                : QVariant(CnvrtJeToChsCapital(conv::NumText(conv::ToDouble(v))));
            AddRptPara(*d.para, h.name + QStringLiteral("CnMoney"),
                       kind.billName + u'.' + h.label + QStringLiteral("(中文大写)"), paratype::String, words);
        }
    }
    // Without a document kind the list is empty, and PrintRowsWithRights still blanks the goods
    // price columns.
    const std::vector<PriceColumnRight> own = doc ? KindFigureColumns(*lines, *doc) : std::vector<PriceColumnRight>{};
    d.mx = PrintRowsWithRights(*lines, own, [](const QString& r) { return CanUseFunction(r); });

    // When fieldSet is false, d.fields stays null, which HandToPrintForm allows for.
    if (kind.fieldSet) {
        d.fields = NewRptFieldsRs();
        using namespace paratype;
        // The line index has to stay first: the loop below gives the type Double to the entry that
        // matches goods[0] and String to the rest. The kind's own fields follow this block.
        const std::pair<QString, const char*> goods[] = {
            {kind.key + QStringLiteral("MxIndex"), "序号"}, {QStringLiteral("SpCode"), "商品类别码"},
            {QStringLiteral("SpTm"), "商品条码"},          {QStringLiteral("SpNum"), "商品自编号"},
            {QStringLiteral("SpName"), "商品名称"},        {QStringLiteral("SpGgxh"), "商品规格型号"},
            {QStringLiteral("SpCd"), "商品产地"},          {QStringLiteral("SpJldw"), "商品计量单位"}};
        for (const auto& g : goods)
            AddRptField(*d.fields, g.first, QStringLiteral("货物明细.") + QString::fromUtf8(g.second),
                        g.first == goods[0].first ? Double : String);
        for (const BillDetailField& f : kind.fields)
            AddRptField(*d.fields, f.name, QStringLiteral("货物明细.") + f.label, f.type);
    }
    return d;
}

// Only the building of the data is guarded: a VbError there is shown to the user and nothing
// prints. An error from the print form itself passes on to the caller.
void PrintBillOfKind(const BillPrintKind& kind, bool blnPreview, double id)
{
    std::optional<BillPrintData> d;
    try {
        d = BuildBillPrintData(kind, id);
    } catch (const VbError& e) {
        MsgBox(e.Description(), vb::vbExclamation, QStringLiteral("提示信息"));
        return;
    }
    if (!d) return;  // gone, or a failed query that has been reported
    // The sets are moved, not copied, so that HandToPrintForm can let go of the last references
    // held on this side.
    HandToPrintForm(kind.billName, kind.key, std::move(d->para), std::move(d->mx), std::move(d->fields), blnPreview);
}

// `para` and `mx` must not be null, as both are cloned unasked; `fields` may be. The form is a
// local object, so it goes away when the preview or the print returns.
void HandToPrintForm(const QString& strCaption, const QString& strReportName, RecordsetPtr para, RecordsetPtr mx,
                     RecordsetPtr fields, bool blnPreview)
{
    frmyw_Bill_Print frm(QApplication::activeWindow());
    frm.mstrCaption = strCaption;
    frm.mstrReportName = strReportName;
    frm.mrecDt = para->Clone();
    frm.mrecMx = mx->Clone();
    if (fields) frm.mrecMxFields = fields->Clone();
    // The print form holds the only views.
    para.reset();
    mx.reset();
    fields.reset();
    if (blnPreview)
        frm.PreViewReport();
    else
        frm.PrintReport();
}

// An unknown key does nothing and logs nothing here, unlike an unknown name in PrintBill.
void PrintBillOfKey(const char* key, bool blnPreview, double id)
{
    if (const BillPrintKind* k = FindBillPrintKind(QString::fromUtf8(key))) PrintBillOfKind(*k, blnPreview, id);
}

void PrintCgjhd(bool blnPreview, double dblCgjhdId) { PrintBillOfKey("Cgjhd", blnPreview, dblCgjhdId); }

namespace {
// Every kind of the table prints through PrintBill under its report name.
const bool kBillPrintersRegistered = [] {
    // Runs while static objects are being set up and builds the whole table at that point. The
    // functions that add rows therefore cannot count on globals of other source files being ready.
    const std::vector<BillPrintKind>& kinds = BillPrintKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const QString key = kinds[i].key;
        // The key is captured by value, because the builder outlives the loop, and the row is
        // looked up again at each print. The id becomes a double, which holds whole numbers
        // exactly up to 2^53. The place counts rows from 1, so Cgjhd is "row 1 of
        // BillPrintKinds()".
        RegisterBillPrinter(key, [key](bool preview, long long id) {
            if (const BillPrintKind* kind = FindBillPrintKind(key)) PrintBillOfKind(*kind, preview, double(id));
        }, QStringLiteral("row %1 of BillPrintKinds() (%2)").arg(i + 1).arg(kinds[i].place.isEmpty() ? TVRN_HERE : kinds[i].place));
    }
    return true;
}();
} // namespace
