// Linked into the copy of the build's folder maker with the planted registrations
// (tests/CMakeLists.txt), never into the program: report rows as slips in a family's
// forms file would make them.  Each line that says where a slip is written ends in
// "// planted slip"; the folder maker must name that line.
//  - a chosen-goods row of the retail returns summed per warehouse with cost and profit,
//    which the retail returns' lines do not keep: its statement reads LsthdMxCb;
//  - a report leaf of the variety row under 指定客户, a context the row does not take;
//  - a purchase history, whose kind keeps no cost, given a cost column by hand: its
//    statement runs, but its result has no such column (the program would show it
//    empty and its total 0);
//  - a purchase history given a sort entry by a column of another table (the customer's
//    name): its result has no such column;
//  - a sales history whose profit total lost its right, as if copied from the quantity
//    total beside it: its column stands behind the cost right;
//  - the same history whose profit column lost its right while its total keeps it: the
//    column is the side to mend, never the total.
#include "data/functiontree.h"
#include "forms/rptform.h"
#include "platform/registryfaults.h"
#include "platform/vsgrid.h"
#include "records/dockinds.h"
#include "reports/chosen/chosenforms.h"
#include "reports/engine/rptcolumns.h"
#include "reports/goodssum/goodssumforms.h"

namespace planted {

// The program's row a planted one starts from; null, with the fault noted, when the
// program has none of that name any more (the planted row is then left out).
template <class Def>
const Def* programRow(const Def* row, const char* form)
{
    if (!row)
        registryfaults::Note(registryfaults::Cause::Reports, QStringLiteral("a planted report row starts from the program's row \"") + QLatin1String(form) +
                             QStringLiteral("\", which the program has no more: start it from another "
                                            "(tests/start/planted/reportslips.cpp)."));
    return row;
}

const std::vector<ChosenGoodsDef>& chosenRows()
{
    static const std::vector<ChosenGoodsDef> rows = [] {
        std::vector<ChosenGoodsDef> out;
        if (const ChosenGoodsDef* base = programRow(FindChosenGoodsDef(QStringLiteral("frmtj_Lsxsd_ZdsdZdspAckHz")), "frmtj_Lsxsd_ZdsdZdspAckHz")) {
            ChosenGoodsDef d = *base;
            d.formName = QStringLiteral("frmtj_Lsthd_ZdsdZdspAckHz");
            d.place = TVRN_HERE;  // planted slip
            d.sources.front().kind = &RowDocKind("Lsthd");
            d.sumStem = QStringLiteral("LsthdMx");
            d.tree.clear();
            out.push_back(d);
        }
        if (const ChosenGoodsDef* base = programRow(FindChosenGoodsDef(QStringLiteral("frmtj_Cgjhd_ZdsdZdspLlywls")), "frmtj_Cgjhd_ZdsdZdspLlywls")) {
            ChosenGoodsDef cost = *base;
            cost.formName = QStringLiteral("frmtj_Cgjhd_ZdsdZdspLlywlsCb");
            cost.place = TVRN_HERE;
            cost.tree.clear();
            cost.columns.push_back(RptCol(QStringLiteral("CgjhdMxCb"), QStringLiteral("成本"), 1230, flex::flexAlignRightCenter, flex::flexDTDouble, CostPriceRight()));  // planted slip
            out.push_back(cost);
        }
        if (const ChosenGoodsDef* base = programRow(FindChosenGoodsDef(QStringLiteral("frmtj_Cgthd_ZdsdZdspLlywls")), "frmtj_Cgthd_ZdsdZdspLlywls")) {
            ChosenGoodsDef sort = *base;
            sort.formName = QStringLiteral("frmtj_Cgthd_ZdsdZdspLlywlsKh");
            sort.place = TVRN_HERE;
            sort.tree.clear();
            sort.sorts.push_back(RptSortRow({QStringLiteral("客户名称"), QStringLiteral("KhName")}));  // planted slip
            out.push_back(sort);
        }
        if (const ChosenGoodsDef* base = programRow(FindChosenGoodsDef(QStringLiteral("frmtj_Pfxsd_ZdsdZdspLlywls")), "frmtj_Pfxsd_ZdsdZdspLlywls")) {
            ChosenGoodsDef total = *base;
            total.formName = QStringLiteral("frmtj_Pfxsd_ZdsdZdspLlywlsLr");
            total.place = TVRN_HERE;
            total.tree.clear();
            for (RptTotal& t : total.totals)
                if (t.box == QLatin1String("txtLrhj")) t.right.clear(), t.where = registryfaults::Where::Here();  // planted slip
            out.push_back(total);
        }
        if (const ChosenGoodsDef* base = programRow(FindChosenGoodsDef(QStringLiteral("frmtj_Pfxsd_ZdsdZdspLlywls")), "frmtj_Pfxsd_ZdsdZdspLlywls")) {
            ChosenGoodsDef column = *base;
            column.formName = QStringLiteral("frmtj_Pfxsd_ZdsdZdspLlywlsLrCol");
            column.place = TVRN_HERE;
            column.tree.clear();
            QString profit;
            for (const RptTotal& t : column.totals)
                if (t.box == QLatin1String("txtLrhj")) profit = t.field;
            for (RptColumn& c : column.columns)
                if (c.key.compare(profit, Qt::CaseInsensitive) == 0) c.right.clear(), c.where = registryfaults::Where::Here();  // planted slip
            out.push_back(column);
        }
        return out;
    }();
    return rows;
}
const std::vector<const ChosenGoodsDef*>& chosenDefs()
{
    static const std::vector<const ChosenGoodsDef*> all = RptRowPointers(chosenRows());
    return all;
}

const GoodsSumDef& varietyUnderCustomer()
{
    static const GoodsSumDef row = [] {
        const GoodsSumDef* base = programRow(FindGoodsSumDef(QStringLiteral("frmtj_Sphz_Pfxsd")), "frmtj_Sphz_Pfxsd");
        GoodsSumDef d = base ? *base : GoodsSumDef{};
        d.formName = QStringLiteral("frmtj_Sphz_Pfxsd_Zdkh");
        d.tree = {{QStringLiteral("Knd_Xsbb_Pfxsdtj_ZdsdZdkh"), enmTjZdxx_Zdkh}};
        return d;
    }();
    return row;
}
[[maybe_unused]] const bool kVariety = RegisterReportDef(&varietyUnderCustomer(), TVRN_HERE);  // planted slip

TVRN_RPT_STATEMENTS(ChosenGoodsDef, chosenDefs, ChosenGoodsStatements)

} // namespace planted
