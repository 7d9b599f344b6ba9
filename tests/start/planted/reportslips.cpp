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
//    name): its result has no such column.
#include "data/functiontree.h"
#include "forms/rptform.h"
#include "platform/vsgrid.h"
#include "records/dockinds.h"
#include "reports/chosen/chosenforms.h"
#include "reports/engine/rptcolumns.h"
#include "reports/goodssum/goodssumforms.h"

namespace planted {

const std::vector<ChosenGoodsDef>& chosenRows()
{
    static const std::vector<ChosenGoodsDef> rows = [] {
        ChosenGoodsDef d = *FindChosenGoodsDef(QStringLiteral("frmtj_Lsxsd_ZdsdZdspAckHz"));
        d.formName = QStringLiteral("frmtj_Lsthd_ZdsdZdspAckHz");
        d.place = TVRN_HERE;  // planted slip
        d.sources.front().kind = FindDocKind(QStringLiteral("Lsthd"));
        d.sumStem = QStringLiteral("LsthdMx");
        d.tree.clear();
        ChosenGoodsDef cost = *FindChosenGoodsDef(QStringLiteral("frmtj_Cgjhd_ZdsdZdspLlywls"));
        cost.formName = QStringLiteral("frmtj_Cgjhd_ZdsdZdspLlywlsCb");
        cost.place = TVRN_HERE;
        cost.tree.clear();
        cost.columns.push_back(RptCol(QStringLiteral("CgjhdMxCb"), QStringLiteral("成本"), 1230, flex::flexAlignRightCenter, flex::flexDTDouble, CostPriceRight()));  // planted slip
        ChosenGoodsDef sort = *FindChosenGoodsDef(QStringLiteral("frmtj_Cgthd_ZdsdZdspLlywls"));
        sort.formName = QStringLiteral("frmtj_Cgthd_ZdsdZdspLlywlsKh");
        sort.place = TVRN_HERE;
        sort.tree.clear();
        sort.sorts.push_back({QStringLiteral("客户名称"), QStringLiteral("KhName")});  // planted slip
        return std::vector<ChosenGoodsDef>{d, cost, sort};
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
        GoodsSumDef d = *FindGoodsSumDef(QStringLiteral("frmtj_Sphz_Pfxsd"));
        d.formName = QStringLiteral("frmtj_Sphz_Pfxsd_Zdkh");
        d.tree = {{QStringLiteral("Knd_Xsbb_Pfxsdtj_ZdsdZdkh"), enmTjZdxx_Zdkh}};
        return d;
    }();
    return row;
}
[[maybe_unused]] const bool kVariety = RegisterReportDef(&varietyUnderCustomer(), TVRN_HERE);  // planted slip

TVRN_RPT_STATEMENTS(ChosenGoodsDef, chosenDefs, ChosenGoodsStatements)

} // namespace planted
