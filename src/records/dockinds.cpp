#include "dockinds.h"
#include "data/functiontree.h"
#include "tabledef.h"
#include <algorithm>
#include <utility>

namespace {
// A leg with the line it is written on, which the kinds' check names.
constexpr DocStockLeg LegRow(DocStockLeg leg, registryfaults::Where where = registryfaults::Where::Here())
{
    return registryfaults::Placed(leg, where);
}

// The stock legs of every stock-moving kind.  A kind whose windows come later has its
// legs here already: the reports that rebuild stock from the documents read them.
// A purchase receipt brings its lines into the header's warehouse.
constexpr DocStockLeg kCgjhdLegs[] = {LegRow({DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1, "Cgjh"})};
constexpr DocStockLeg kCgthdLegs[] = {LegRow({DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1, "Cgth"})};
constexpr DocStockLeg kPfxsdLegs[] = {LegRow({DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1, "Pfxs"})};
constexpr DocStockLeg kPfthdLegs[] = {LegRow({DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1, "Pfth"})};
constexpr DocStockLeg kLsxsdLegs[] = {LegRow({DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1, "Lsxs"})};
constexpr DocStockLeg kLsthdLegs[] = {LegRow({DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1, "Lsth"})};
// A stock-take summary posts what it found over the book stock (counted minus book,
// already signed).
constexpr DocStockLeg kPdhzdLegs[] = {LegRow({DocLegSource::Lines, "SpId", "Yksl", "CkId", "Date", +1, "Pdhz", "盘盈盘亏"})};
// A transfer takes its lines out of one warehouse and into the other.
constexpr DocStockLeg kDkdLegs[] = {LegRow({DocLegSource::Lines, "SpId", "Sl", "OutCkId", "Date", -1, "DkDc", "调出"}),
                                    LegRow({DocLegSource::Lines, "SpId", "Sl", "InCkId", "Date", +1, "DkDr", "调入"})};
constexpr DocStockLeg kQtjcdLegs[] = {LegRow({DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1, "Qtjc"})};
// A stock-in's or stock-out's lines are valued at the goods' cost price.
constexpr const char* kCostRight = kCostPriceRight;
constexpr DocFigureRight kAtCostFigures[] = {{"Cbj", kCostRight}, {"Je", kCostRight}, {"Jeh", kCostRight}};
constexpr DocStockLeg kQtccdLegs[] = {LegRow({DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1, "Qtcc"})};
// An assembly uses up its lines (the components) and yields the header's goods; a
// splitting uses up the header's goods and yields its lines (the parts).
constexpr DocStockLeg kSpzzdLegs[] = {LegRow({DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1, "ZzXh", "消耗"}),
                                      LegRow({DocLegSource::Header, "SpId", "Sl", "CkId", "Date", +1, "ZzCc", "产出"})};
// An assembly's and a splitting's figures at cost: both rows' cost prices and amounts,
// the parts' total and the difference.
constexpr DocFigureRight kWholeGoodsCostFigures[] = {{"Cbj", kCostRight}, {"Je", kCostRight}, {"Jeh", kCostRight}, {"Jec", kCostRight}};
// A stock-take summary values the book, the counted and the difference at cost.
constexpr DocFigureRight kPdhzdFigures[] = {{"Cbj", kCostRight},   {"Zmje", kCostRight},  {"Pdje", kCostRight}, {"Ykje", kCostRight},
                                            {"Zmjeh", kCostRight}, {"Pdjeh", kCostRight}, {"Ykjeh", kCostRight}};
// A price adjustment: each price pair behind its own right; the cost pair, the stock
// values, the adjustment and their totals behind the cost right.
constexpr DocFigureRight kTjdFigures[] = {
    {"SpPfjOld", "SpPfj_Gl"},   {"SpPfjNew", "SpPfj_Gl"},   {"SpPfj2Old", "SpPfj2_Gl"}, {"SpPfj2New", "SpPfj2_Gl"},
    {"SpPfj3Old", "SpPfj3_Gl"}, {"SpPfj3New", "SpPfj3_Gl"}, {"SpPfj4Old", "SpPfj4_Gl"}, {"SpPfj4New", "SpPfj4_Gl"},
    {"SpPfj5Old", "SpPfj5_Gl"}, {"SpPfj5New", "SpPfj5_Gl"}, {"SpLsjOld", "SpLsj_Gl"},   {"SpLsjNew", "SpLsj_Gl"},
    {"SpJhjOld", "SpJhj_Gl"},   {"SpJhjNew", "SpJhj_Gl"},   {"SpCbjOld", kCostRight},   {"SpCbjNew", kCostRight},
    {"SpJeOld", kCostRight},    {"SpJeNew", kCostRight},    {"Tzje", kCostRight},       {"Ykcjehj", kCostRight},
    {"Xkcjehj", kCostRight},    {"Tzjehj", kCostRight}};
constexpr DocStockLeg kSpcldLegs[] = {LegRow({DocLegSource::Header, "SpId", "Sl", "CkId", "Date", -1, "ClXh", "消耗"}),
                                      LegRow({DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1, "ClCc", "产出"})};

// The kinds an order's lines may be pushed into (the kinds whose orderLineTable is the
// order's line table).
constexpr const char* kCgddPushesInto[] = {"Cgjhd"};
constexpr const char* kXsddPushesInto[] = {"Pfxsd", "Lsxsd"};
// The kinds that keep the cost apart: each line's cost price, cost and profit, the
// header's cost and profit totals, the total profit and the other and total costs.
constexpr DocFigureRight kKeptCostFigures[] = {{"Cbj", kCostRight},  {"Cb", kCostRight},  {"Lr", kCostRight},
                                               {"Cbhj", kCostRight}, {"Lrhj", kCostRight}, {"Zlr", kCostRight},
                                               {"Qtcb", kCostRight}, {"Zcb", kCostRight}};

// A row with the line it is written on, which the rows' check names.
constexpr DocKind KindRow(DocKind k, registryfaults::Where where = registryfaults::Where::Here())
{
    return registryfaults::Placed(k, where);
}

// clang-format off
constexpr DocKind kKinds[] = {
    KindRow({.code = "Cgdd", .cnName = "采购订单", .headTable = "TCgdd", .headStem = "Cgdd", .lineTable = "TCgddMx", .lineStem = "CgddMx",
     .partner = DocPartner::Supplier,
     .formNew = "frmyw_Cgdd_New", .formEdit = "frmyw_Cgdd_Edit", .formView = "frmyw_Cgdd_View", .formRead = "frmyw_Cgdd_Read", .reportName = "Cgdd",
     .priceRule = DocPriceRule::SupplierDefault, .priceColumn = "SpJhj", .linePriceField = "Dj", .remembersPartnerPrices = true, .pushesInto = kCgddPushesInto}),
    KindRow({.code = "Cgjhd", .cnName = "采购进货单", .headTable = "TCgjhd", .headStem = "Cgjhd", .lineTable = "TCgjhdMx", .lineStem = "CgjhdMx",
     .partner = DocPartner::Supplier, .paid = "Yf", .owed = "Qf", .settlement = "Cgjhjsd",
     .formNew = "frmyw_Cgjhd_New", .formEdit = "frmyw_Cgjhd_Edit", .formView = "frmyw_Cgjhd_View", .formRead = "frmyw_Cgjhd_Read", .reportName = "Cgjhd",
     .stockLegs = kCgjhdLegs, .stockLegCount = 1, .priceRule = DocPriceRule::SupplierDefault, .priceColumn = "SpJhj", .linePriceField = "Jhj", .remembersPartnerPrices = true, .orderLineTable = "TCgddMx", .orderLineStem = "CgddMx"}),
    KindRow({.code = "Cgthd", .cnName = "采购退货单", .headTable = "TCgthd", .headStem = "Cgthd", .lineTable = "TCgthdMx", .lineStem = "CgthdMx",
     .partner = DocPartner::Supplier, .paid = "Ys", .owed = "Qs", .settlement = "Cgthjsd",
     .formNew = "frmyw_Cgthd_New", .formEdit = "frmyw_Cgthd_Edit", .formView = "frmyw_Cgthd_View", .formRead = "frmyw_Cgthd_Read", .reportName = "Cgthd",
     .stockLegs = kCgthdLegs, .stockLegCount = 1, .priceRule = DocPriceRule::PartnerLastPrice, .priceColumn = "SpJhj", .lastPriceKind = "Cgjhd", .linePriceField = "Jhj"}),
    KindRow({.code = "Cgjhjsd", .cnName = "采购进货结算单", .headTable = "TCgjhjsd", .headStem = "Cgjhjsd", .lineTable = "TCgjhjsdMx", .lineStem = "CgjhjsdMx",
     .partner = DocPartner::Supplier, .cash = "Bcjshj",
     .formNew = "frmyw_Cgjhjsd_New", .formEdit = "frmyw_Cgjhjsd_Edit", .formView = "frmyw_Cgjhjsd_View", .formRead = "frmyw_Cgjhjsd_Read", .reportName = "Cgjhjsd"}),
    KindRow({.code = "Cgthjsd", .cnName = "采购退货结算单", .headTable = "TCgthjsd", .headStem = "Cgthjsd", .lineTable = "TCgthjsdMx", .lineStem = "CgthjsdMx",
     .partner = DocPartner::Supplier, .cash = "Bcjshj",
     .formNew = "frmyw_Cgthjsd_New", .formEdit = "frmyw_Cgthjsd_Edit", .formView = "frmyw_Cgthjsd_View", .formRead = "frmyw_Cgthjsd_Read", .reportName = "Cgthjsd"}),
    KindRow({.code = "Xsbjd", .cnName = "销售报价单", .headTable = "TXsbjd", .headStem = "Xsbjd", .lineTable = "TXsbjdMx", .lineStem = "XsbjdMx",
     .partner = DocPartner::Customer,
     .formNew = "frmyw_Xsbjd_New", .formEdit = "frmyw_Xsbjd_Edit", .formView = "frmyw_Xsbjd_View", .formRead = "frmyw_Xsbjd_Read", .reportName = "Xsbjd",
     .priceRule = DocPriceRule::CustomerCategory, .priceColumn = "SpPfj", .linePriceField = "Dj"}),
    KindRow({.code = "Xsdd", .cnName = "销售订单", .headTable = "TXsdd", .headStem = "Xsdd", .lineTable = "TXsddMx", .lineStem = "XsddMx",
     .partner = DocPartner::Customer,
     .formNew = "frmyw_Xsdd_New", .formEdit = "frmyw_Xsdd_Edit", .formView = "frmyw_Xsdd_View", .formRead = "frmyw_Xsdd_Read", .reportName = "Xsdd",
     .priceRule = DocPriceRule::CustomerCategory, .priceColumn = "SpPfj", .linePriceField = "Dj", .remembersPartnerPrices = true, .costPriceColumn = "SpCbj", .pushesInto = kXsddPushesInto,
     .figureRights = kKeptCostFigures}),
    KindRow({.code = "Pfxsd", .cnName = "批发销售单", .headTable = "TPfxsd", .headStem = "Pfxsd", .lineTable = "TPfxsdMx", .lineStem = "PfxsdMx",
     .partner = DocPartner::Customer, .paid = "Ys", .owed = "Qs", .settlement = "Pfxsjsd",
     .formNew = "frmyw_Pfxsd_New", .formEdit = "frmyw_Pfxsd_Edit", .formView = "frmyw_Pfxsd_View", .formRead = "frmyw_Pfxsd_Read", .reportName = "Pfxsd",
     .stockLegs = kPfxsdLegs, .stockLegCount = 1, .priceRule = DocPriceRule::CustomerCategory, .priceColumn = "SpPfj", .linePriceField = "Pfj", .remembersPartnerPrices = true, .costPriceColumn = "SpCbj", .orderLineTable = "TXsddMx", .orderLineStem = "XsddMx",
     .figureRights = kKeptCostFigures}),
    KindRow({.code = "Pfthd", .cnName = "批发退货单", .headTable = "TPfthd", .headStem = "Pfthd", .lineTable = "TPfthdMx", .lineStem = "PfthdMx",
     .partner = DocPartner::Customer, .paid = "Yf", .owed = "Qf", .settlement = "Pfthjsd",
     .formNew = "frmyw_Pfthd_New", .formEdit = "frmyw_Pfthd_Edit", .formView = "frmyw_Pfthd_View", .formRead = "frmyw_Pfthd_Read", .reportName = "Pfthd",
     .stockLegs = kPfthdLegs, .stockLegCount = 1, .priceRule = DocPriceRule::PartnerLastPrice, .priceColumn = "SpPfj", .lastPriceKind = "Pfxsd", .linePriceField = "Pfj"}),
    KindRow({.code = "Pfxsjsd", .cnName = "批发销售结算单", .headTable = "TPfxsjsd", .headStem = "Pfxsjsd", .lineTable = "TPfxsjsdMx", .lineStem = "PfxsjsdMx",
     .partner = DocPartner::Customer, .cash = "Bcjshj",
     .formNew = "frmyw_Pfxsjsd_New", .formEdit = "frmyw_Pfxsjsd_Edit", .formView = "frmyw_Pfxsjsd_View", .formRead = "frmyw_Pfxsjsd_Read", .reportName = "Pfxsjsd"}),
    KindRow({.code = "Pfthjsd", .cnName = "批发退货结算单", .headTable = "TPfthjsd", .headStem = "Pfthjsd", .lineTable = "TPfthjsdMx", .lineStem = "PfthjsdMx",
     .partner = DocPartner::Customer, .cash = "Bcjshj",
     .formNew = "frmyw_Pfthjsd_New", .formEdit = "frmyw_Pfthjsd_Edit", .formView = "frmyw_Pfthjsd_View", .formRead = "frmyw_Pfthjsd_Read", .reportName = "Pfthjsd"}),
    KindRow({.code = "Lsxsd", .cnName = "零售销售单", .headTable = "TLsxsd", .headStem = "Lsxsd", .lineTable = "TLsxsdMx", .lineStem = "LsxsdMx",
     .partner = DocPartner::Customer, .cash = "Ys",
     .formNew = "frmyw_Lsxsd_New", .formEdit = "frmyw_Lsxsd_Edit", .formView = "frmyw_Lsxsd_View", .formRead = "frmyw_Lsxsd_Read", .reportName = "Lsxsd",
     .stockLegs = kLsxsdLegs, .stockLegCount = 1, .priceRule = DocPriceRule::CustomerCategory, .priceColumn = "SpLsj", .linePriceField = "Lsj", .remembersPartnerPrices = true, .exactBarcode = true, .costPriceColumn = "SpCbj", .orderLineTable = "TXsddMx", .orderLineStem = "XsddMx",
     .figureRights = kKeptCostFigures}),
    KindRow({.code = "Lsthd", .cnName = "零售退货单", .headTable = "TLsthd", .headStem = "Lsthd", .lineTable = "TLsthdMx", .lineStem = "LsthdMx",
     .partner = DocPartner::Customer, .cash = "Zje",
     .formNew = "frmyw_Lsthd_New", .formEdit = "frmyw_Lsthd_Edit", .formView = "frmyw_Lsthd_View", .formRead = "frmyw_Lsthd_Read", .reportName = "Lsthd",
     .stockLegs = kLsthdLegs, .stockLegCount = 1, .priceRule = DocPriceRule::PartnerLastPrice, .priceColumn = "SpLsj", .lastPriceKind = "Lsxsd", .linePriceField = "Lsj"}),
    KindRow({.code = "Fqpdd", .cnName = "分区盘点单", .headTable = "TFqpdd", .headStem = "Fqpdd", .lineTable = "TFqpddMx", .lineStem = "FqpddMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Fqpdd_New", .formEdit = "frmyw_Fqpdd_Edit", .formView = "frmyw_Fqpdd_View", .formRead = "frmyw_Fqpdd_Read", .reportName = "Fqpdd"}),
    KindRow({.code = "Pdhzd", .cnName = "盘点汇总单", .headTable = "TPdhzd", .headStem = "Pdhzd", .lineTable = "TPdhzdMx", .lineStem = "PdhzdMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Pdhzd_New", .formEdit = "frmyw_Pdhzd_Edit", .formView = "frmyw_Pdhzd_View", .formRead = "frmyw_Pdhzd_Read", .reportName = "Pdhzd",
     .stockLegs = kPdhzdLegs, .stockLegCount = 1, .figureRights = kPdhzdFigures}),
    KindRow({.code = "Dkd", .cnName = "调库单", .headTable = "TDkd", .headStem = "Dkd", .lineTable = "TDkdMx", .lineStem = "DkdMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Dkd_New", .formEdit = "frmyw_Dkd_Edit", .formView = "frmyw_Dkd_View", .formRead = "frmyw_Dkd_Read", .reportName = "Dkd",
     .stockLegs = kDkdLegs, .stockLegCount = 2}),
    KindRow({.code = "Qtjcd", .cnName = "其他进仓单", .headTable = "TQtjcd", .headStem = "Qtjcd", .lineTable = "TQtjcdMx", .lineStem = "QtjcdMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Qtjcd_New", .formEdit = "frmyw_Qtjcd_Edit", .formView = "frmyw_Qtjcd_View", .formRead = "frmyw_Qtjcd_Read", .reportName = "Qtjcd",
     .stockLegs = kQtjcdLegs, .stockLegCount = 1, .priceColumn = "SpCbj", .linePriceField = "Cbj",
     .figureRights = kAtCostFigures}),
    KindRow({.code = "Qtccd", .cnName = "其他出仓单", .headTable = "TQtccd", .headStem = "Qtccd", .lineTable = "TQtccdMx", .lineStem = "QtccdMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Qtccd_New", .formEdit = "frmyw_Qtccd_Edit", .formView = "frmyw_Qtccd_View", .formRead = "frmyw_Qtccd_Read", .reportName = "Qtccd",
     .stockLegs = kQtccdLegs, .stockLegCount = 1, .priceColumn = "SpCbj", .linePriceField = "Cbj",
     .figureRights = kAtCostFigures}),
    KindRow({.code = "Spzzd", .cnName = "商品组装单", .headTable = "TSpzzd", .headStem = "Spzzd", .lineTable = "TSpzzdMx", .lineStem = "SpzzdMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Spzzd_New", .formEdit = "frmyw_Spzzd_Edit", .formView = "frmyw_Spzzd_View", .formRead = "frmyw_Spzzd_Read", .reportName = "Spzzd",
     .stockLegs = kSpzzdLegs, .stockLegCount = 2, .priceColumn = "SpCbj", .linePriceField = "Cbj",
     .figureRights = kWholeGoodsCostFigures}),
    KindRow({.code = "Spcld", .cnName = "商品拆零单", .headTable = "TSpcld", .headStem = "Spcld", .lineTable = "TSpcldMx", .lineStem = "SpcldMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Spcld_New", .formEdit = "frmyw_Spcld_Edit", .formView = "frmyw_Spcld_View", .formRead = "frmyw_Spcld_Read", .reportName = "Spcld",
     .stockLegs = kSpcldLegs, .stockLegCount = 2, .priceColumn = "SpCbj", .linePriceField = "Cbj",
     .figureRights = kWholeGoodsCostFigures}),
    KindRow({.code = "Tjd", .cnName = "调价单", .headTable = "TTjd", .headStem = "Tjd", .lineTable = "TTjdMx", .lineStem = "TjdMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Tjd_New", .formEdit = "frmyw_Tjd_Edit", .formView = "frmyw_Tjd_View", .formRead = "frmyw_Tjd_Read", .reportName = "Tjd",
     .figureRights = kTjdFigures}),
    KindRow({.code = "Qtszd", .cnName = "其他收支单", .headTable = "TQtszd", .headStem = "Qtszd", .lineTable = "", .lineStem = "",
     .partner = DocPartner::None, .cash = "Je",
     .formNew = "frmyw_Qtszd_New", .formEdit = "frmyw_Qtszd_Edit", .formView = "frmyw_Qtszd_View", .formRead = "frmyw_Qtszd_Read", .reportName = "Qtszd"}),
};
// clang-format on
} // namespace

std::span<const DocKind> DocKinds() { return kKinds; }

const char* DocKind::RightOf(const QString& column) const
{
    const QString name = column.mid(column.lastIndexOf(u'.') + 1);
    for (const DocFigureRight& f : figureRights) {
        const QString suffix = QString::fromLatin1(f.figure);
        for (const QString& full : {suffix, QString::fromLatin1(headStem) + suffix, QString::fromLatin1(lineStem) + suffix})
            if (name.compare(full, Qt::CaseInsensitive) == 0) return f.right;
    }
    return "";
}

const char* DocKind::CostRight() const { return KeepsCost() ? RightOf(QStringLiteral("Cbj")) : ""; }

const DocKind* FindDocKind(const QString& code)
{
    const QString c = code.trimmed();
    for (const DocKind& k : kKinds)
        if (c.compare(QLatin1String(k.code), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

const DocKind& RowDocKind(const char* code, registryfaults::Where where)
{
    if (const DocKind* k = FindDocKind(QString::fromLatin1(code))) return *k;
    registryfaults::Note(registryfaults::Cause::Kinds, QStringLiteral("the row at ") + registryfaults::Place(where) + QStringLiteral(" names the document kind \"") +
                         QString::fromLatin1(code) +
                         QStringLiteral("\", which no kind has (DocKinds(), src/records/dockinds.cpp); give it a kind's code."));
    return BlankDocKind();
}

const DocKind& BlankDocKind()
{
    static const DocKind blank{.code = "", .cnName = "", .headTable = "", .headStem = "", .lineTable = "", .lineStem = "",
                               .partner = DocPartner::None, .formNew = "", .formEdit = "", .formView = "", .formRead = "",
                               .reportName = ""};
    return blank;
}

const DocKind* SettledKindOf(const DocKind& settlement)
{
    for (const DocKind& k : kKinds)
        if (*k.settlement && qstricmp(k.settlement, settlement.code) == 0) return &k;
    return nullptr;
}

namespace {

// The faults of one row, each a sentence after the row's name and line.
class KindCheck {
public:
    KindCheck(const DocKind& k, std::span<const DocKind> all) : m_k(k), m_all(all) {}

    QStringList Run()
    {
        const QString code = m_k.Code();
        const TableDef* head = table(QStringLiteral("headTable"), m_k.headTable, m_k.headStem);
        const TableDef* line = *m_k.lineTable ? table(QStringLiteral("lineTable"), m_k.lineTable, m_k.lineStem) : nullptr;
        if (!*m_k.lineTable && *m_k.lineStem)
            say(QStringLiteral("its lineStem \"%1\" belongs to no line table (lineTable is empty)").arg(QLatin1String(m_k.lineStem)),
                QStringLiteral("leave it empty with its lineTable, or name the kind's line table"));
        const QString hs = QString::fromLatin1(m_k.headStem), ls = QString::fromLatin1(m_k.lineStem);

        // The forms and the print report are the kind's own.
        const char* const roles[] = {"New", "Edit", "View", "Read"};
        const char* const forms[] = {m_k.formNew, m_k.formEdit, m_k.formView, m_k.formRead};
        const char* const fields[] = {"formNew", "formEdit", "formView", "formRead"};
        for (int i = 0; i < 4; ++i) {
            const QString want = QStringLiteral("frmyw_") + code + u'_' + QLatin1String(roles[i]);
            if (QString::fromLatin1(forms[i]).compare(want, Qt::CaseInsensitive) != 0)
                say(QStringLiteral("its %1 \"%2\" is not the kind's form \"%3\"").arg(QLatin1String(fields[i]), QLatin1String(forms[i]), want));
        }
        if (QString::fromLatin1(m_k.reportName).compare(code, Qt::CaseInsensitive) != 0)
            say(QStringLiteral("its reportName \"%1\" is not its code \"%2\" (the kind prints under its code)")
                    .arg(QLatin1String(m_k.reportName), code),
                QStringLiteral("name its code"));

        if (head) {
            const bool kh = head->Column(hs + QStringLiteral("KhId")), gys = head->Column(hs + QStringLiteral("GysId"));
            if ((m_k.partner == DocPartner::Customer) != kh || (m_k.partner == DocPartner::Supplier) != gys)
                say(QStringLiteral("its partner is %1, and its header table %2 has %3")
                        .arg(m_k.partner == DocPartner::Customer   ? QStringLiteral("DocPartner::Customer")
                             : m_k.partner == DocPartner::Supplier ? QStringLiteral("DocPartner::Supplier")
                                                                   : QStringLiteral("DocPartner::None"),
                             head->name,
                             kh    ? QStringLiteral("a customer link (") + hs + QStringLiteral("KhId)")
                             : gys ? QStringLiteral("a supplier link (") + hs + QStringLiteral("GysId)")
                                   : QStringLiteral("no partner link")));
            for (const auto& [field, suffix] : {std::pair{"paid", m_k.paid}, std::pair{"owed", m_k.owed}})
                column(QLatin1String(field), head, hs, suffix);
        }
        if (m_k.HasMoneyPair() != (*m_k.owed != 0) || m_k.HasMoneyPair() != (*m_k.settlement != 0))
            say(QStringLiteral("its paid, owed and settlement are given together or not at all"), QStringLiteral("give the three or none"));
        // The pair says the side (Receives()), which the settlement's and the pay-now's
        // words follow: one side's two columns.
        if (m_k.HasMoneyPair() && !(qstrcmp(m_k.paid, "Ys") == 0 && qstrcmp(m_k.owed, "Qs") == 0) &&
            !(qstrcmp(m_k.paid, "Yf") == 0 && qstrcmp(m_k.owed, "Qf") == 0))
            say(QStringLiteral("its paid \"%1\" and owed \"%2\" are not one side's pair: \"Ys\" and \"Qs\" (received from the "
                               "partner) or \"Yf\" and \"Qf\" (paid to it)")
                    .arg(QLatin1String(m_k.paid), QLatin1String(m_k.owed)),
                QStringLiteral("name one of the two"));
        if (*m_k.settlement) {
            const DocKind* s = kind(QStringLiteral("settlement"), m_k.settlement);
            if (s) {
                const TableDef* sl = FindMainTable(QString::fromLatin1(s->lineTable));
                const bool links = sl && sl->Column(s->LineStem() + hs + QStringLiteral("Id"));
                if (!links) {
                    const QString linking = linkingSettlement(hs);
                    say(QStringLiteral("its settlement \"%1\" settles another kind: its lines (%2) link no %3 (%4%5Id)%6")
                            .arg(QLatin1String(m_k.settlement), QLatin1String(s->lineTable), head ? head->name : code,
                                 s->LineStem(), hs, linking),
                        linking.isEmpty() ? kOwn() : QString());
                }
                // Two rows of one settlement: told at the later, unless its link is told above.
                for (const DocKind& o : m_all) {
                    if (&o == &m_k) break;
                    if (links && *o.settlement && qstricmp(o.settlement, m_k.settlement) == 0)
                        say(QStringLiteral("its settlement \"%1\" is the settlement of the kind \"%2\" at %3 too; a settlement "
                                           "settles one kind")
                                .arg(QLatin1String(m_k.settlement), o.Code(), registryfaults::Place(o.where)));
                }
            }
        }

        // The stock legs read the kind's own columns, each of its kind: a column that
        // exists but is another thing (a figure for the warehouse) moves stock by it all
        // the same.
        for (size_t n = 0; n < m_k.StockLegs().size(); ++n) {
            const DocStockLeg& leg = m_k.StockLegs()[n];
            const bool lines = leg.source == DocLegSource::Lines;
            const TableDef* source = lines ? line : head;
            const QString stem = lines ? ls : hs;
            column(QStringLiteral("stock leg's spColumn"), source, stem, leg.spColumn);
            column(QStringLiteral("stock leg's qtyColumn"), source, stem, leg.qtyColumn);
            column(QStringLiteral("stock leg's ckColumn"), head, hs, leg.ckColumn);
            column(QStringLiteral("stock leg's dateColumn"), head, hs, leg.dateColumn);
            legColumnIs(n, QStringLiteral("spColumn"), source, stem, leg.spColumn, isGoods, QStringLiteral("the goods' id (…SpId)"));
            legColumnIs(n, QStringLiteral("qtyColumn"), source, stem, leg.qtyColumn, isFigure, QStringLiteral("a figure"));
            legColumnIs(n, QStringLiteral("ckColumn"), head, hs, leg.ckColumn, isWarehouse, QStringLiteral("a warehouse's id (…CkId)"));
            legColumnIs(n, QStringLiteral("dateColumn"), head, hs, leg.dateColumn, isDate, QStringLiteral("a date"));
        }
        legWarehouses(head, hs);
        legKeys();

        // Prices and cost: the goods' columns and the lines'.
        const TableDef* goods = FindMainTable(QStringLiteral("TSp"));
        column(QStringLiteral("priceColumn"), goods, QString(), m_k.priceColumn);
        column(QStringLiteral("linePriceField"), line, ls, m_k.linePriceField);
        if (*m_k.lastPriceKind) {
            if (const DocKind* p = kind(QStringLiteral("lastPriceKind"), m_k.lastPriceKind); p && p->partner != m_k.partner)
                say(QStringLiteral("its lastPriceKind \"%1\" has another partner: the partner's last price comes from a kind "
                                   "of the same partner")
                        .arg(QLatin1String(m_k.lastPriceKind)),
                    QStringLiteral("name a kind of its partner"));
        }
        if ((m_k.priceRule == DocPriceRule::PartnerLastPrice) != (*m_k.lastPriceKind != 0))
            say(QStringLiteral("its lastPriceKind is given with DocPriceRule::PartnerLastPrice, and only with it"),
                QStringLiteral("give the two together or neither"));
        if (m_k.KeepsCost()) {
            column(QStringLiteral("costPriceColumn"), goods, QString(), m_k.costPriceColumn);
            for (const char* c : {"Cbj", "Cb", "Lr"}) column(QStringLiteral("cost (costPriceColumn)"), line, ls, c);
            for (const char* c : {"Cbhj", "Lrhj", "Zlr"}) column(QStringLiteral("cost (costPriceColumn)"), head, hs, c);
        }

        // Order pushes, both ways.
        if (*m_k.orderLineTable) {
            table(QStringLiteral("orderLineTable"), m_k.orderLineTable, m_k.orderLineStem);
            const DocKind* order = nullptr;
            for (const DocKind& o : m_all)
                if (qstricmp(o.lineTable, m_k.orderLineTable) == 0) order = &o;
            // Told here unless the order's own pushesInto is told (a slip of that row).
            if (order && !order->PushesInto(m_k) && pushesAgree(*order))
                say(QStringLiteral("its orderLineTable %1 is the lines of the kind \"%2\" at %3, whose pushesInto leaves it out")
                        .arg(QLatin1String(m_k.orderLineTable), order->Code(), registryfaults::Place(order->where)));
        }
        for (const char* into : m_k.pushesInto)
            if (const DocKind* t = kind(QStringLiteral("pushesInto"), into); t && qstricmp(t->orderLineTable, m_k.lineTable) != 0)
                say(QStringLiteral("its pushesInto names \"%1\", whose orderLineTable is not its lines %2")
                        .arg(QLatin1String(into), QLatin1String(m_k.lineTable)),
                    QStringLiteral("name the kinds whose orders are its lines"));

        rights();

        // The figures behind a right are the kind's columns, each behind a right of the
        // function tree.
        for (const DocFigureRight& f : m_k.figureRights) {
            const QString fig = QString::fromLatin1(f.figure);
            if (!IsFunctionRight(QString::fromLatin1(f.right)))
                say(QStringLiteral("its figureRights put \"%1\" behind the right \"%2\", which is no right of the function tree "
                                   "(src/data/functiontree.cpp), so no operator but the administrator would see it")
                        .arg(fig, QLatin1String(f.right)),
                    QStringLiteral("name one of the tree's rights"));
            if ((head && head->Column(hs + fig)) || (line && line->Column(ls + fig))) continue;
            say(QStringLiteral("its figureRights name \"%1\", which neither %2 nor %3 has").arg(fig, hs + fig, ls + fig));
        }
        return m_faults;
    }

private:
    // What a leg's column must be: the goods' id, a figure, a warehouse's id, a date.
    static bool isGoods(const ColumnDef& c)
    {
        return c.name.endsWith(QStringLiteral("SpId"), Qt::CaseInsensitive) && c.type == ColType::ShortId;
    }
    static bool isFigure(const ColumnDef& c) { return c.type == ColType::Double; }
    static bool isWarehouse(const ColumnDef& c)
    {
        return c.name.endsWith(QStringLiteral("CkId"), Qt::CaseInsensitive) && c.type == ColType::ShortId;
    }
    static bool isDate(const ColumnDef& c) { return c.type == ColType::DateTime; }
    // "its stock leg 2 at src/records/dockinds.cpp:28", the leg's own line.
    QString legAt(size_t n) const
    {
        const registryfaults::Where& w = m_k.StockLegs()[n].where;
        return QStringLiteral("its stock leg %1").arg(n + 1) + (w.line > 0 ? QStringLiteral(" at ") + registryfaults::Place(w) : QString());
    }
    void legColumnIs(size_t n, const QString& field, const TableDef* t, const QString& stem, const char* suffix, bool (*is)(const ColumnDef&),
                     const QString& what)
    {
        const ColumnDef* c = t && *suffix ? t->Column(stem + QLatin1String(suffix)) : nullptr;
        if (!c || is(*c)) return;  // a column the table lacks is told above
        say(legAt(n) + QStringLiteral(": its %1 \"%2\" names %3, which is not %4").arg(field, QLatin1String(suffix), c->name, what),
            QStringLiteral("name the leg's own"));
    }
    // The header's warehouse columns that no leg of the kind reads.
    QStringList unreadWarehouses(const TableDef* head, const QString& hs) const
    {
        QStringList unread;
        if (!head) return unread;
        for (const ColumnDef& c : head->columns) {
            if (!isWarehouse(c) || !c.name.startsWith(hs, Qt::CaseInsensitive)) continue;
            const QString suffix = c.name.mid(hs.size());
            bool read = false;
            for (const DocStockLeg& leg : m_k.StockLegs()) read = read || suffix.compare(QLatin1String(leg.ckColumn), Qt::CaseInsensitive) == 0;
            if (!read) unread << suffix;
        }
        return unread;
    }
    // Two legs of one kind that move the same rows (one source) through one warehouse
    // column: a transfer's in-leg copied from its out-leg with the out-leg's warehouse
    // takes the goods out and puts them back into the same warehouse, and the transfer
    // moves nothing.  Told at the later leg, with the header's warehouse column no leg
    // reads when there is one.
    void legWarehouses(const TableDef* head, const QString& hs)
    {
        const auto legs = m_k.StockLegs();
        for (size_t i = 0; i < legs.size(); ++i)
            for (size_t j = 0; j < i; ++j) {
                if (legs[j].source != legs[i].source || qstricmp(legs[j].ckColumn, legs[i].ckColumn) != 0) continue;
                // The column no leg reads goes to the leg whose way it names (a column
                // "Out…" to the leg out of the warehouse, "In…" to the leg into it);
                // when it names none, which leg slipped is not told by the row.
                const QStringList unread = unreadWarehouses(head, hs);
                const QString free = unread.size() == 1 ? unread.front() : QString();
                const int way = free.startsWith(QStringLiteral("Out"), Qt::CaseInsensitive) ? -1
                                : free.startsWith(QStringLiteral("In"), Qt::CaseInsensitive) ? +1
                                                                                              : 0;
                const size_t to = legs[i].sign == legs[j].sign ? legs.size() : legs[i].sign == way ? i : legs[j].sign == way ? j : legs.size();
                // Told at the leg to mend when the column tells it, else at the later.
                const size_t at = to < legs.size() ? to : i, other = at == i ? j : i;
                say(legAt(at) + QStringLiteral(" (\"%1\") and its leg %2 (\"%3\") move the %4 through the one warehouse column \"%5\" "
                                               "(%6), so that %7")
                        .arg(QLatin1String(legs[at].key))
                        .arg(other + 1)
                        .arg(QLatin1String(legs[other].key),
                             legs[i].source == DocLegSource::Lines ? QStringLiteral("lines") : QStringLiteral("header's goods"),
                             QLatin1String(legs[i].ckColumn), hs + QLatin1String(legs[i].ckColumn),
                             legs[i].sign == legs[j].sign ? QStringLiteral("the goods are moved twice")
                                                          : QStringLiteral("the two cancel out and the document moves nothing")),
                    to < legs.size() ? QStringLiteral("give it the warehouse column \"%1\" (%2), which no leg reads").arg(free, hs + free)
                                     : QStringLiteral("give each leg its own warehouse column"));
            }
    }
    // The key a kind of one leg is known by in the stock journal: its code without the
    // final "d" ("Cgjhd": "Cgjh"); "" for a kind of two legs, whose keys are its own.
    static QString oneLegKey(const DocKind& k)
    {
        if (k.stockLegCount != 1) return QString();
        const QString code = k.Code();
        return code.endsWith(u'd') ? code.chopped(1) : code;
    }
    // Whether the kind's one leg has another key than its code's: told by its own row.
    static bool keyOfAnother(const DocKind& k)
    {
        const QString want = oneLegKey(k);
        return !want.isEmpty() && want.compare(QLatin1String(k.StockLegs()[0].key), Qt::CaseInsensitive) != 0;
    }
    // The journal tells the rows of the legs apart by their keys: a leg copied with its
    // neighbour's key would be ranked and labelled as the neighbour's.  A kind of one leg
    // is told when its key is not its code's; a key two rows share otherwise is told at
    // the later row.
    void legKeys()
    {
        const auto legs = m_k.StockLegs();
        if (keyOfAnother(m_k)) {
            say(QStringLiteral("its stock leg's key \"%1\" is not \"%2\", its code without the final \"d\", by which the stock "
                               "journal knows a kind of one leg")
                    .arg(QLatin1String(legs[0].key), oneLegKey(m_k)),
                QStringLiteral("key it \"%1\"").arg(oneLegKey(m_k)));
            return;
        }
        for (size_t i = 0; i < legs.size(); ++i) {
            const QString key = QString::fromLatin1(legs[i].key);
            if (key.isEmpty()) {
                say(QStringLiteral("its stock leg %1 has no key, by which the stock journal ranks and tells its rows").arg(i + 1),
                    QStringLiteral("give the leg its own key"));
                continue;
            }
            for (size_t j = 0; j < i; ++j)
                if (key.compare(QLatin1String(legs[j].key), Qt::CaseInsensitive) == 0)
                    say(QStringLiteral("its stock legs %1 and %2 have the one key \"%3\", by which the stock journal tells them apart")
                            .arg(j + 1)
                            .arg(i + 1)
                            .arg(key),
                        QStringLiteral("give each leg its own key"));
            for (const DocKind& o : m_all) {
                if (&o == &m_k) break;
                if (keyOfAnother(o)) continue;
                for (const DocStockLeg& l : o.StockLegs())
                    if (key.compare(QLatin1String(l.key), Qt::CaseInsensitive) == 0)
                        say(QStringLiteral("its stock leg's key \"%1\" is the key of a leg of the kind \"%2\" at %3 too, and the "
                                           "stock journal tells the kinds' rows apart by their keys")
                                .arg(key, o.Code(), registryfaults::Place(o.where)),
                            QStringLiteral("give the leg its own key"));
            }
        }
    }

    // The kind's node of the function tree, named by its code and captioned with its bill
    // name, and under it its rights in their order, each captioned with the bill name; a
    // kind may go without 删除.  A right's row copied from another kind's is told at its
    // own line.
    void rights()
    {
        const auto& nodes = FunctionTreeNodes();
        const auto find = [&](const QString& name) -> const FunctionNode* {
            for (const FunctionNode& n : nodes)
                if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) return &n;
            return nullptr;
        };
        const QString code = m_k.Code(), cn = m_k.CnName();
        const FunctionNode* node = find(code);
        if (!node || node->isFunction) {
            sayTree(QStringLiteral("the function tree (src/data/functiontree.cpp) has no group \"%1\" for it; add its node and its rights "
                               "%1_New, _View, _Print, _Preview, _Read, _Edit, _Delete under its group")
                    .arg(code));
            return;
        }
        const QString at = QStringLiteral("the function tree's row \"%1\" at %2: ");
        const QString mend = QStringLiteral(" (FunctionTreeNodes(), src/data/functiontree.cpp).");
        if (QString::fromUtf8(node->caption) != cn)
            m_faults << at.arg(code, registryfaults::Place(node->where)) +
                            QStringLiteral("its caption \"%1\" is not the bill name \"%2\" of the kind at %3; caption it \"%2\"")
                                .arg(QString::fromUtf8(node->caption), cn, registryfaults::Place(m_k.where)) +
                            mend;
        const char* const rights[][2] = {{"New", "新增"},  {"View", "浏览"}, {"Print", "打印"}, {"Preview", "预览"},
                                         {"Read", "回顾"}, {"Edit", "修改"}, {"Delete", "删除"}};
        for (int i = 0; i < 7; ++i) {
            const QString name = code + u'_' + QLatin1String(rights[i][0]);
            const FunctionNode* r = find(name);
            if (!r) {
                if (i != 6)
                    sayTree(QStringLiteral("the function tree (src/data/functiontree.cpp) has no right \"%1\" under its group \"%2\" at %3; "
                                       "add it")
                            .arg(name, code, registryfaults::Place(node->where)));
                continue;
            }
            const QString want = QString::fromUtf8(rights[i][1]) + u' ' + cn;
            if (r->parentId != node->id)
                m_faults << at.arg(name, registryfaults::Place(r->where)) +
                                QStringLiteral("its parentId %1 is not the id %2 of its kind's group \"%3\"; write it under that group")
                                    .arg(r->parentId)
                                    .arg(node->id)
                                    .arg(code) +
                                mend;
            else if (r->id != node->id * 100 + 10 + i)
                m_faults << at.arg(name, registryfaults::Place(r->where)) +
                                QStringLiteral("it is not the kind's right number %1 in the order New, View, Print, Preview, Read, Edit, "
                                               "Delete; write it in that place")
                                    .arg(i + 1) +
                                mend;
            if (QString::fromUtf8(r->caption) != want)
                m_faults << at.arg(name, registryfaults::Place(r->where)) +
                                QStringLiteral("its caption \"%1\" is not \"%2\", its kind's; caption it so")
                                    .arg(QString::fromUtf8(r->caption), want) +
                                mend;
        }
    }

    // A fault of the row and its mend: most are a field left from the row it was
    // copied from, mended by giving the row its own value; no mend renames the kind's
    // code or another's value, which the stored bills and rights are kept under.
    static QString kOwn() { return QStringLiteral("give the row its own"); }
    void say(const QString& what, const QString& mend = kOwn())
    {
        m_faults << head() + what + (mend.isEmpty() ? QString() : QStringLiteral("; ") + mend) +
                        QStringLiteral(" (DocKinds(), src/records/dockinds.cpp).");
    }
    // A fault mended in the function tree, which its words name with the mend.
    void sayTree(const QString& what) { m_faults << head() + what + u'.'; }
    QString head() const
    {
        return QStringLiteral("the document kind \"") + m_k.Code() + QStringLiteral("\" at ") + registryfaults::Place(m_k.where) +
               QStringLiteral(": ");
    }
    const TableDef* table(const QString& field, const char* name, const char* stem)
    {
        const TableDef* t = FindMainTable(QString::fromLatin1(name));
        if (!t) {
            say(QStringLiteral("its %1 \"%2\" is not in the table list (src/records/schema_*.cpp)").arg(field, QLatin1String(name)));
            return nullptr;
        }
        if (t->Stem().compare(QLatin1String(stem), Qt::CaseInsensitive) != 0)
            say(QStringLiteral("its stem \"%1\" is not the stem \"%2\" of its %3 %4").arg(QLatin1String(stem), t->Stem(), field, t->name));
        return t;
    }
    void column(const QString& field, const TableDef* t, const QString& stem, const char* suffix)
    {
        if (!t || !*suffix || t->Column(stem + QLatin1String(suffix))) return;
        say(QStringLiteral("its %1 \"%2\" names %3, which %4 does not have").arg(field, QLatin1String(suffix), stem + QLatin1String(suffix), t->name));
    }
    // The kind whose lines link the headers of the stem: the settlement a row copied
    // from its neighbour should name instead of the neighbour's.
    QString linkingSettlement(const QString& headStem) const
    {
        QStringList codes;
        for (const DocKind& o : m_all)
            if (const TableDef* t = &o != &m_k && *o.lineTable ? FindMainTable(QString::fromLatin1(o.lineTable)) : nullptr;
                t && t->Column(o.LineStem() + headStem + QStringLiteral("Id")))
                codes << o.Code();
        return codes.size() == 1 ? QStringLiteral(", and the lines of \"%1\" do: name it").arg(codes.front()) : QString();
    }
    // Every kind an order's pushesInto names takes that order's lines.
    bool pushesAgree(const DocKind& order) const
    {
        for (const char* into : order.pushesInto) {
            const DocKind* t = nullptr;
            for (const DocKind& o : m_all)
                if (qstricmp(o.code, into) == 0) t = &o;
            if (!t || qstricmp(t->orderLineTable, order.lineTable) != 0) return false;
        }
        return true;
    }
    const DocKind* kind(const QString& field, const char* code)
    {
        for (const DocKind& o : m_all)
            if (qstricmp(o.code, code) == 0) return &o;
        say(QStringLiteral("its %1 \"%2\" is no kind's code").arg(field, QLatin1String(code)), QStringLiteral("name a kind's code"));
        return nullptr;
    }

    const DocKind& m_k;
    std::span<const DocKind> m_all;
    QStringList m_faults;
};

[[maybe_unused]] const bool kKindsChecked = registryfaults::AddCheck(registryfaults::Cause::Kinds, [] { return DocKindFaults(DocKinds()); });

} // namespace

bool DocKindIsSound(const DocKind& kind)
{
    if (std::none_of(std::begin(kKinds), std::end(kKinds), [&](const DocKind& k) { return &k == &kind; }))
        return true;  // a planted kind, not the program's
    if (!KindCheck(kind, kKinds).Run().isEmpty()) return false;
    // A kind whose lines link another kind's documents (a settlement's) is built on that
    // kind's row too.
    const TableDef* lines = *kind.lineTable ? FindMainTable(QString::fromLatin1(kind.lineTable)) : nullptr;
    for (const DocKind& o : kKinds)
        if (&o != &kind && lines && lines->Column(kind.LineStem() + QLatin1String(o.headStem) + QStringLiteral("Id")) &&
            !KindCheck(o, kKinds).Run().isEmpty())
            return false;
    return true;
}

QStringList DocKindFaults(std::span<const DocKind> kinds)
{
    QStringList faults;
    for (const DocKind& k : kinds) faults << KindCheck(k, kinds).Run();
    return faults;
}
