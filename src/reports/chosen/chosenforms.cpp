#include "reports/chosen/chosenforms.h"
#include "data/functiontree.h"
#include "platform/vsgrid.h"
#include "printing/deftemplates.h"
#include "records/dockinds.h"
#include "reports/engine/rptcolumns.h"

namespace {

using namespace flex;


// The document kinds of the family's rows.
enum class ChDocs { Pfxsd, Lsxsd, PfLs, Cgjhd, Cgthd, Cgsj };

// A kind's lines with their price column; the kind is null, with the fault noted, for a
// code no kind has.
ChosenLineSource chSource(const ChosenGoodsDef& d, const char* code, const char* price, int sign = 1)
{
    ChosenLineSource s;
    s.kind = RptRowKind(code, d.formName, d.place);
    s.priceField = QString::fromLatin1(price);
    s.sign = sign;
    if (s.kind) s.billType = s.kind->CnName();
    return s;
}

std::vector<ChosenLineSource> chSources(const ChosenGoodsDef& d, ChDocs docs)
{
    switch (docs) {
    case ChDocs::Pfxsd: return {chSource(d, "Pfxsd", "Pfj")};
    case ChDocs::Lsxsd: return {chSource(d, "Lsxsd", "Lsj")};
    case ChDocs::PfLs: return {chSource(d, "Pfxsd", "Pfj"), chSource(d, "Lsxsd", "Lsj")};
    case ChDocs::Cgjhd: return {chSource(d, "Cgjhd", "Jhj")};
    case ChDocs::Cgthd: return {chSource(d, "Cgthd", "Jhj")};
    case ChDocs::Cgsj: return {chSource(d, "Cgjhd", "Jhj"), chSource(d, "Cgthd", "Jhj", -1)};
    }
    return {};
}

long chBill(ChDocs docs)
{
    switch (docs) {
    case ChDocs::Pfxsd: return enmTjBill_Pfxsd;
    case ChDocs::Lsxsd: return enmTjBill_Lsxsd;
    case ChDocs::PfLs: return enmTjBill_PfLs;
    case ChDocs::Cgjhd: return enmTjBill_Cgjhd;
    case ChDocs::Cgthd: return enmTjBill_Cgthd;
    case ChDocs::Cgsj: return enmTjBill_Cgsj;
    }
    return 0;
}

// The grouping masters: stem, their word ("客户": "客户编号", "客户名称") and grouping code.
struct ChMaster {
    const char* stem;
    const char* word;
    long kind;
};
const ChMaster kChMasters[] = {{"Ck", "仓库", enmTjKind_AckHz},       {"Kh", "客户", enmTjKind_AkhHz},
                               {"Jsfs", "结算方式", enmTjKind_AjsfsHz}, {"Yhfs", "运货方式", enmTjKind_AyhfsHz},
                               {"Ywy", "业务员", enmTjKind_AywyHz},     {"Zffs", "支付方式", enmTjKind_AzffsHz}};

// The words of a grouping master; nullptr, with the fault noted, for a stem without.
const ChMaster* chMasterOf(const ChosenGoodsDef& d, const char* stem)
{
    for (const ChMaster& m : kChMasters)
        if (qstrcmp(m.stem, stem) == 0) return &m;
    RptRowFault(d.formName, d.place, QStringLiteral("no grouping master has the stem \"") + QLatin1String(stem) +
                                         QStringLiteral("\" (kChMasters, src/reports/chosen/chosenforms.cpp); the row is left out."));
    return nullptr;
}

// What every row of the family shares: the title label, the reset that zeroes the
// totals and keeps the goods item, its own default templates.
// The report tree's folder of a set's forms (one goods chosen over a period).
const char* chFolder(ChDocs docs)
{
    switch (docs) {
    case ChDocs::Pfxsd: return "Knd_Xsbb_Pfxsdtj_ZdsdZdsp";
    case ChDocs::Lsxsd: return "Knd_Xsbb_Lsxsdtj_ZdsdZdsp";
    case ChDocs::PfLs: return "Knd_Xsbb_Pflstj_ZdsdZdsp";
    case ChDocs::Cgjhd: return "Knd_Cgbb_Cgjhdtj_ZdsdZdsp";
    case ChDocs::Cgthd: return "Knd_Cgbb_Cgthdtj_ZdsdZdsp";
    case ChDocs::Cgsj: return "Knd_Cgbb_Cgsjtj_ZdsdZdsp";
    }
    return "";
}

// A row whose kinds cannot all be found has no form name (RptRowPointers leaves it out).
ChosenGoodsDef chBase(const char* form, ChDocs docs, registryfaults::Where where)
{
    ChosenGoodsDef d;
    d.formName = QString::fromLatin1(form);
    d.place = registryfaults::Place(where);
    d.titleLabel = QStringLiteral("zzLabel4");
    d.reset = RptResetRule::ZeroTotals;
    d.ownTemplates = true;
    d.sources = chSources(d, docs);
    for (const ChosenLineSource& s : d.sources)
        if (!s.kind) return {};
    d.tjBill = chBill(docs);
    d.tree = {{QString::fromLatin1(chFolder(docs))}};
    d.headQtyTotal = QStringLiteral("txtSlhj");
    d.headJeTotal = QStringLiteral("txtJehj");
    return d;
}

// The caption the row prints under, which is also its title without brackets.
void chCaptions(ChosenGoodsDef& d, bool windowBrackets)
{
    const TjBuilder* b = FindTjBuilder(d.builder);
    const QString text = b ? TjReportNameOf(*b, d.tjBill, d.tjKind, 0).caption : QString();
    d.caption = QStringLiteral("《") + text + QStringLiteral("》");
    if (!windowBrackets) d.windowCaption = text;
    d.printCaption = text;
}

void chCostTotals(ChosenGoodsDef& d, const QString& qty, const QString& je, const QString& cb, const QString& lr)
{
    d.totals = {{QStringLiteral("txtSlhj"), QStringLiteral("数量合计"), qty, QString()},
                {QStringLiteral("txtJehj"), QStringLiteral("金额合计"), je, QString()}};
    if (cb.isEmpty()) return;
    // Cost and profit tell the cost prices: hidden without their right.
    d.totals.push_back({QStringLiteral("txtCbhj"), QStringLiteral("成本合计"), cb, CostPriceRight()});
    d.totals.push_back({QStringLiteral("txtLrhj"), QStringLiteral("利润合计"), lr, CostPriceRight()});
}

ChosenGoodsDef byMasterRow(const char* form, ChDocs docs, const char* masterStem, int slWidth, bool windowBrackets = true,
                           registryfaults::Where where = registryfaults::Where::Here())
{
    ChosenGoodsDef d = chBase(form, docs, where);
    const ChMaster* found = d.formName.isEmpty() ? nullptr : chMasterOf(d, masterStem);
    if (!found) return {};
    const ChMaster& mw = *found;
    const QString m = QString::fromLatin1(mw.stem), word = QString::fromUtf8(mw.word);
    d.shape = ChosenShape::ByMaster;
    d.master = m;
    d.sumStem = docs == ChDocs::PfLs ? QStringLiteral("PfLsMx") : d.sources.front().LineStem();
    d.costProfit = true;
    d.builder = QStringLiteral("PrintPfLsZdsdZdspTj");
    d.tjKind = mw.kind;
    chCaptions(d, windowBrackets);

    const QString st = d.sumStem;
    const int L = flexAlignLeftCenter, R = flexAlignRightCenter, G = flexAlignGeneral;
    d.columns = {RptFixCol(),
                 RptCol(m + QStringLiteral("Num"), word + QStringLiteral("编号"), 1665, L, flexDTString),
                 RptCol(m + QStringLiteral("Name"), word + QStringLiteral("名称"), 2865, L, flexDTString),
                 RptCol(st + QStringLiteral("SlSum"), QStringLiteral("数量合计"), slWidth, G, flexDTDouble),
                 RptCol(st + QStringLiteral("JeSum"), QStringLiteral("金额合计"), 1875, R, flexDTDouble),
                 RptCol(st + QStringLiteral("CbSum"), QStringLiteral("成本合计"), 1830, R, flexDTDouble, CostPriceRight()),
                 RptCol(st + QStringLiteral("LrSum"), QStringLiteral("利润合计"), 1785, R, flexDTDouble, CostPriceRight())};
    for (const RptColumn& c : RptIdStateCols(m + QStringLiteral("Id"), 1170)) d.columns.push_back(c);
    d.sorts = RptSorts{{word + QStringLiteral("编号"), m + QStringLiteral("Num")},
                       {word + QStringLiteral("名称"), m + QStringLiteral("Name")},
                       {QStringLiteral("数量合计"), st + QStringLiteral("SlSum")},
                       {QStringLiteral("金额合计"), st + QStringLiteral("JeSum")},
                       {QStringLiteral("成本合计"), st + QStringLiteral("CbSum")},
                       {QStringLiteral("利润合计"), st + QStringLiteral("LrSum")}};
    d.sorts[4].right = d.sorts[5].right = CostPriceRight();
    chCostTotals(d, st + QStringLiteral("SlSum"), st + QStringLiteral("JeSum"), st + QStringLiteral("CbSum"),
                 st + QStringLiteral("LrSum"));
    return d;
}

// The widths of a one-kind sales history: wholesale, retail.
struct ChSalesWidths {
    int kh, price, sl, je, cb, lr;
};

ChosenGoodsDef salesHistoryRow(const char* form, ChDocs docs, registryfaults::Where where = registryfaults::Where::Here())
{
    ChosenGoodsDef d = chBase(form, docs, where);
    if (d.formName.isEmpty()) return d;
    d.shape = ChosenShape::History;
    d.partner = QStringLiteral("Kh");
    d.costProfit = true;
    d.builder = QStringLiteral("PrintPfLsZdsdZdspTj");
    d.tjKind = enmTjKind_Llywls;
    chCaptions(d, true);
    const int L = flexAlignLeftCenter, R = flexAlignRightCenter, G = flexAlignGeneral;
    QString date, num, price, sl, je, cb, lr;
    if (docs == ChDocs::PfLs) {
        d.poolStem = QStringLiteral("PfLs");
        date = QStringLiteral("PfLsDate");
        num = QStringLiteral("PfLsNum");
        price = QStringLiteral("PfLsMxDj");
        sl = QStringLiteral("PfLsMxSl");
        je = QStringLiteral("PfLsMxJe");
        cb = QStringLiteral("PfLsMxCb");
        lr = QStringLiteral("PfLsMxLr");
        d.columns = {RptFixCol(),
                     RptCol(date, QStringLiteral("日期"), 960, L, flexDTDate),
                     RptCol(QStringLiteral("BillType"), QStringLiteral("单据类型"), 1500, L, flexDTString),
                     RptCol(num, QStringLiteral("单号"), 1665, L, flexDTString),
                     RptCol(QStringLiteral("KhName"), QStringLiteral("客户名称"), 2865, L, flexDTString),
                     RptCol(price, QStringLiteral("单价"), 1155, G, flexDTDouble),
                     RptCol(sl, QStringLiteral("数量"), 1050, G, flexDTDouble),
                     RptCol(je, QStringLiteral("金额"), 1875, R, flexDTDouble),
                     RptCol(cb, QStringLiteral("成本"), 1830, R, flexDTDouble, CostPriceRight()),
                     RptCol(lr, QStringLiteral("利润"), 1785, R, flexDTDouble, CostPriceRight())};
        // No query column has this name: the column stays empty.
        for (const RptColumn& c : RptIdStateCols(QStringLiteral("PfLsMxId"), 1170)) d.columns.push_back(c);
    } else {
        const ChosenLineSource& s = d.sources.front();
        const QString h = s.HeadStem(), l = s.LineStem();
        const ChSalesWidths w = docs == ChDocs::Pfxsd ? ChSalesWidths{2010, 960, 960, 1260, 1125, 1080}
                                                      : ChSalesWidths{2865, 1185, 1155, 1185, 1215, 1290};
        date = h + QStringLiteral("Date");
        num = h + QStringLiteral("Num");
        price = l + s.priceField;
        sl = l + QStringLiteral("Sl");
        je = l + QStringLiteral("Je");
        cb = l + QStringLiteral("Cb");
        lr = l + QStringLiteral("Lr");
        d.columns = {RptFixCol(),
                     RptCol(date, QStringLiteral("日期"), 960, L, flexDTDate),
                     RptCol(num, QStringLiteral("单号"), 1665, L, flexDTString),
                     RptCol(QStringLiteral("KhName"), QStringLiteral("客户名称"), w.kh, L, flexDTString),
                     RptCol(price, QStringLiteral("单价"), w.price, G, flexDTDouble),
                     RptCol(sl, QStringLiteral("数量"), w.sl, G, flexDTDouble),
                     RptCol(je, QStringLiteral("金额"), w.je, R, flexDTDouble),
                     RptCol(cb, QStringLiteral("成本"), w.cb, R, flexDTDouble, CostPriceRight()),
                     RptCol(lr, QStringLiteral("利润"), w.lr, R, flexDTDouble, CostPriceRight())};
        for (const RptColumn& c : RptIdStateCols(h + QStringLiteral("Id"), 1170)) d.columns.push_back(c);
    }
    d.sorts = RptSorts{{QStringLiteral("日期"), date}, {QStringLiteral("单号"), num}, {QStringLiteral("客户名称"), QStringLiteral("KhName")},
                       {QStringLiteral("单价"), price}, {QStringLiteral("数量"), sl}, {QStringLiteral("金额"), je},
                       {QStringLiteral("成本"), cb},   {QStringLiteral("利润"), lr}};
    d.sorts[6].right = d.sorts[7].right = CostPriceRight();
    chCostTotals(d, sl, je, cb, lr);
    return d;
}

ChosenGoodsDef purchaseHistoryRow(const char* form, ChDocs docs, const char* builder,
                                  registryfaults::Where where = registryfaults::Where::Here())
{
    ChosenGoodsDef d = chBase(form, docs, where);
    if (d.formName.isEmpty()) return d;
    d.shape = ChosenShape::History;
    d.partner = QStringLiteral("Gys");
    d.costProfit = false;
    d.builder = QString::fromLatin1(builder);
    d.tjKind = enmTjKind_Llywls;
    const TjBuilder* b = FindTjBuilder(d.builder);
    const QString text = b ? b->fixedCaption : QString();
    d.caption = QStringLiteral("《") + text + QStringLiteral("》");
    d.printCaption = text;
    const int L = flexAlignLeftCenter, R = flexAlignRightCenter, G = flexAlignGeneral;
    const QString gys = QStringLiteral("GysName");
    if (docs == ChDocs::Cgsj) {
        d.poolStem = QStringLiteral("Bill");
        d.columns = {RptFixCol(),
                     RptCol(QStringLiteral("BillType"), QStringLiteral("单据类型"), 1455, G, flexDTString),
                     RptCol(QStringLiteral("BillDate"), QStringLiteral("日期"), 960, L, flexDTDate),
                     RptCol(QStringLiteral("BillNum"), QStringLiteral("单号"), 1665, L, flexDTString),
                     RptCol(gys, QStringLiteral("供应商名称"), 2865, L, flexDTString),
                     RptCol(QStringLiteral("Jhj"), QStringLiteral("单价"), 1335, R, flexDTDouble),
                     RptCol(QStringLiteral("Sl"), QStringLiteral("数量"), 1335, R, flexDTDouble),
                     RptCol(QStringLiteral("Je"), QStringLiteral("金额"), 1230, R, flexDTDouble),
                     RptSysCol(QStringLiteral("RowState"), QStringLiteral("RowState"), 960, true)};
        d.sorts = RptSorts{{QStringLiteral("单据类型"), QStringLiteral("BillType")}, {QStringLiteral("日期"), QStringLiteral("BillDate")},
                           {QStringLiteral("单号"), QStringLiteral("BillNum")},     {QStringLiteral("供应商名称"), gys},
                           {QStringLiteral("单价"), QStringLiteral("Jhj")},         {QStringLiteral("数量"), QStringLiteral("Sl")},
                           {QStringLiteral("金额"), QStringLiteral("Je")}};
        chCostTotals(d, QStringLiteral("Sl"), QStringLiteral("Je"), QString(), QString());
        return d;
    }
    const ChosenLineSource& s = d.sources.front();
    const QString h = s.HeadStem(), l = s.LineStem();
    d.columns = {RptFixCol(),
                 RptCol(h + QStringLiteral("Date"), QStringLiteral("日期"), 960, L, flexDTDate),
                 RptCol(h + QStringLiteral("Num"), QStringLiteral("单号"), 1665, L, flexDTString),
                 RptCol(gys, QStringLiteral("供应商名称"), 2865, L, flexDTString),
                 RptCol(l + s.priceField, QStringLiteral("单价"), 1335, R, flexDTDouble),
                 RptCol(l + QStringLiteral("Sl"), QStringLiteral("数量"), 1335, R, flexDTDouble),
                 RptCol(l + QStringLiteral("Je"), QStringLiteral("金额"), 1230, R, flexDTDouble),
                 RptSysCol(h + QStringLiteral("Id"), h + QStringLiteral("Id"), 1170, true)};
    for (const RptColumn& c : RptIdStateCols(l + QStringLiteral("Id"), 1245)) d.columns.push_back(c);
    d.sorts = RptSorts{{QStringLiteral("日期"), h + QStringLiteral("Date")}, {QStringLiteral("单号"), h + QStringLiteral("Num")},
                       {QStringLiteral("供应商名称"), gys},                   {QStringLiteral("单价"), l + s.priceField},
                       {QStringLiteral("数量"), l + QStringLiteral("Sl")},    {QStringLiteral("金额"), l + QStringLiteral("Je")}};
    chCostTotals(d, l + QStringLiteral("Sl"), l + QStringLiteral("Je"), QString(), QString());
    return d;
}

const std::vector<ChosenGoodsDef>& chAllRows()
{
    static const std::vector<ChosenGoodsDef> rows = {
        byMasterRow("frmtj_Pfxsd_ZdsdZdspAkhHz", ChDocs::Pfxsd, "Kh", 1680, false),
        byMasterRow("frmtj_Pfxsd_ZdsdZdspAywyHz", ChDocs::Pfxsd, "Ywy", 1680),
        byMasterRow("frmtj_Pfxsd_ZdsdZdspAyhfsHz", ChDocs::Pfxsd, "Yhfs", 1680),
        byMasterRow("frmtj_Pfxsd_ZdsdZdspAjsfsHz", ChDocs::Pfxsd, "Jsfs", 1680),
        byMasterRow("frmtj_Pfxsd_ZdsdZdspAckHz", ChDocs::Pfxsd, "Ck", 1680),
        byMasterRow("frmtj_PfLs_ZdsdZdspAkhHz", ChDocs::PfLs, "Kh", 1680),
        byMasterRow("frmtj_PfLs_ZdsdZdspAckHz", ChDocs::PfLs, "Ck", 1800),
        byMasterRow("frmtj_PfLs_ZdsdZdspAywyHz", ChDocs::PfLs, "Ywy", 1545),
        byMasterRow("frmtj_PfLs_ZdsdZdspAyhfsHz", ChDocs::PfLs, "Yhfs", 1620),
        byMasterRow("frmtj_Lsxsd_ZdsdZdspAckHz", ChDocs::Lsxsd, "Ck", 1740),
        byMasterRow("frmtj_Lsxsd_ZdsdZdspAkhHz", ChDocs::Lsxsd, "Kh", 1770),
        byMasterRow("frmtj_Lsxsd_ZdsdZdspAyhfsHz", ChDocs::Lsxsd, "Yhfs", 1440),
        byMasterRow("frmtj_Lsxsd_ZdsdZdspAywyHz", ChDocs::Lsxsd, "Ywy", 1560),
        byMasterRow("frmtj_Lsxsd_ZdsdZdspAzffsHz", ChDocs::Lsxsd, "Zffs", 1440),
        salesHistoryRow("frmtj_Pfxsd_ZdsdZdspLlywls", ChDocs::Pfxsd),
        salesHistoryRow("frmtj_Lsxsd_ZdsdZdspLlywls", ChDocs::Lsxsd),
        salesHistoryRow("frmtj_PfLs_ZdsdZdspLlywls", ChDocs::PfLs),
        purchaseHistoryRow("frmtj_Cgjhd_ZdsdZdspLlywls", ChDocs::Cgjhd, "PrintCgjhdZdsdZdspLlywls"),
        purchaseHistoryRow("frmtj_Cgthd_ZdsdZdspLlywls", ChDocs::Cgthd, "PrintCgthdZdsdZdspLlywls"),
        purchaseHistoryRow("frmtj_Cgsj_ZdsdZdspLlywls", ChDocs::Cgsj, "PrintCgsjZdsdZdspLlywls"),
    };
    return rows;
}

// The default template of a row's report name: the period, the goods item and the
// notes above, the columns shown, the count and totals below.
void chosenTemplates(const ChosenGoodsDef& d, std::vector<DefTemplate>& all)
{
    DefTemplate t;
    t.name = d.formName;
    t.title = d.printCaption;
    RptTplPeriod(t.header);
    t.header.push_back(RptTplField(QStringLiteral("商品:"), QStringLiteral("SpTmName")));
    RptTplNotes(t.header);
    RptTplColumns(t.columns, d.columns);
    t.totals = {RptTplField(QStringLiteral("记录数:"), QStringLiteral("Jls")),
                RptTplField(QStringLiteral("数量合计:"), QStringLiteral("Slhj"))};
    RptTplMoneyTotals(t.totals, d.costProfit);
    all.push_back(t);
}

} // namespace

TVRN_RPT_ROWS(ChosenGoodsDef, ChosenGoodsDefs, FindChosenGoodsDef, chAllRows, chosenTemplates)

TVRN_RPT_FORMS(ChosenGoodsRptFrame, ChosenGoodsDef, ChosenGoodsDefs)
