#include "dockinds.h"
#include "data/functiontree.h"

namespace {
// The stock legs of every stock-moving kind.  A kind whose windows come later has its
// legs here already: the reports that rebuild stock from the documents read them.
// A purchase receipt brings its lines into the header's warehouse.
constexpr DocStockLeg kCgjhdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1, "Cgjh", "采购进货单"}};
constexpr DocStockLeg kCgthdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1, "Cgth", "采购退货单"}};
constexpr DocStockLeg kPfxsdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1, "Pfxs", "批发销售单"}};
constexpr DocStockLeg kPfthdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1, "Pfth", "批发退货单"}};
constexpr DocStockLeg kLsxsdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1, "Lsxs", "零售销售单"}};
constexpr DocStockLeg kLsthdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1, "Lsth", "零售退货单"}};
// A stock-take summary posts what it found over the book stock (counted minus book,
// already signed).
constexpr DocStockLeg kPdhzdLegs[] = {{DocLegSource::Lines, "SpId", "Yksl", "CkId", "Date", +1, "Pdhz", "盘点汇总单盘盈盘亏"}};
// A transfer takes its lines out of one warehouse and into the other.
constexpr DocStockLeg kDkdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "OutCkId", "Date", -1, "DkDc", "调库单调出"},
                                    {DocLegSource::Lines, "SpId", "Sl", "InCkId", "Date", +1, "DkDr", "调库单调入"}};
constexpr DocStockLeg kQtjcdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1, "Qtjc", "其他进仓单"}};
// A stock-in's or stock-out's lines are valued at the goods' cost price.
constexpr const char* kCostRight = kCostPriceRight;
constexpr DocFigureRight kAtCostFigures[] = {{"Cbj", kCostRight}, {"Je", kCostRight}, {"Jeh", kCostRight}};
constexpr DocStockLeg kQtccdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1, "Qtcc", "其他出仓单"}};
// An assembly uses up its lines (the components) and yields the header's goods; a
// splitting uses up the header's goods and yields its lines (the parts).
constexpr DocStockLeg kSpzzdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1, "ZzXh", "商品组装单消耗"},
                                      {DocLegSource::Header, "SpId", "Sl", "CkId", "Date", +1, "ZzCc", "商品组装单产出"}};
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
constexpr DocStockLeg kSpcldLegs[] = {{DocLegSource::Header, "SpId", "Sl", "CkId", "Date", -1, "ClXh", "商品拆零单消耗"},
                                      {DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1, "ClCc", "商品拆零单产出"}};

// The kinds an order's lines may be pushed into (the kinds whose orderLineTable is the
// order's line table).
constexpr const char* kCgddPushesInto[] = {"Cgjhd"};
constexpr const char* kXsddPushesInto[] = {"Pfxsd", "Lsxsd"};
// The kinds that keep the cost apart: each line's cost price, cost and profit, the
// header's cost and profit totals, the total profit and the other and total costs.
constexpr DocFigureRight kKeptCostFigures[] = {{"Cbj", kCostRight},  {"Cb", kCostRight},  {"Lr", kCostRight},
                                               {"Cbhj", kCostRight}, {"Lrhj", kCostRight}, {"Zlr", kCostRight},
                                               {"Qtcb", kCostRight}, {"Zcb", kCostRight}};

// clang-format off
constexpr DocKind kKinds[] = {
    {.code = "Cgdd", .cnName = "采购订单", .headTable = "TCgdd", .headStem = "Cgdd", .lineTable = "TCgddMx", .lineStem = "CgddMx",
     .partner = DocPartner::Supplier,
     .formNew = "frmyw_Cgdd_New", .formEdit = "frmyw_Cgdd_Edit", .formView = "frmyw_Cgdd_View", .formRead = "frmyw_Cgdd_Read", .reportName = "Cgdd",
     .priceRule = DocPriceRule::SupplierDefault, .priceColumn = "SpJhj", .linePriceField = "Dj", .remembersPartnerPrices = true, .pushesInto = kCgddPushesInto},
    {.code = "Cgjhd", .cnName = "采购进货单", .headTable = "TCgjhd", .headStem = "Cgjhd", .lineTable = "TCgjhdMx", .lineStem = "CgjhdMx",
     .partner = DocPartner::Supplier, .paid = "Yf", .owed = "Qf", .settlement = "Cgjhjsd",
     .formNew = "frmyw_Cgjhd_New", .formEdit = "frmyw_Cgjhd_Edit", .formView = "frmyw_Cgjhd_View", .formRead = "frmyw_Cgjhd_Read", .reportName = "Cgjhd",
     .stockLegs = kCgjhdLegs, .stockLegCount = 1, .priceRule = DocPriceRule::SupplierDefault, .priceColumn = "SpJhj", .linePriceField = "Jhj", .remembersPartnerPrices = true, .orderLineTable = "TCgddMx", .orderLineStem = "CgddMx"},
    {.code = "Cgthd", .cnName = "采购退货单", .headTable = "TCgthd", .headStem = "Cgthd", .lineTable = "TCgthdMx", .lineStem = "CgthdMx",
     .partner = DocPartner::Supplier, .paid = "Ys", .owed = "Qs", .settlement = "Cgthjsd",
     .formNew = "frmyw_Cgthd_New", .formEdit = "frmyw_Cgthd_Edit", .formView = "frmyw_Cgthd_View", .formRead = "frmyw_Cgthd_Read", .reportName = "Cgthd",
     .stockLegs = kCgthdLegs, .stockLegCount = 1, .priceRule = DocPriceRule::PartnerLastPrice, .priceColumn = "SpJhj", .lastPriceKind = "Cgjhd", .linePriceField = "Jhj"},
    {.code = "Cgjhjsd", .cnName = "采购进货结算单", .headTable = "TCgjhjsd", .headStem = "Cgjhjsd", .lineTable = "TCgjhjsdMx", .lineStem = "CgjhjsdMx",
     .partner = DocPartner::Supplier,
     .formNew = "frmyw_Cgjhjsd_New", .formEdit = "frmyw_Cgjhjsd_Edit", .formView = "frmyw_Cgjhjsd_View", .formRead = "frmyw_Cgjhjsd_Read", .reportName = "Cgjhjsd"},
    {.code = "Cgthjsd", .cnName = "采购退货结算单", .headTable = "TCgthjsd", .headStem = "Cgthjsd", .lineTable = "TCgthjsdMx", .lineStem = "CgthjsdMx",
     .partner = DocPartner::Supplier,
     .formNew = "frmyw_Cgthjsd_New", .formEdit = "frmyw_Cgthjsd_Edit", .formView = "frmyw_Cgthjsd_View", .formRead = "frmyw_Cgthjsd_Read", .reportName = "Cgthjsd"},
    {.code = "Xsbjd", .cnName = "销售报价单", .headTable = "TXsbjd", .headStem = "Xsbjd", .lineTable = "TXsbjdMx", .lineStem = "XsbjdMx",
     .partner = DocPartner::Customer,
     .formNew = "frmyw_Xsbjd_New", .formEdit = "frmyw_Xsbjd_Edit", .formView = "frmyw_Xsbjd_View", .formRead = "frmyw_Xsbjd_Read", .reportName = "Xsbjd",
     .priceRule = DocPriceRule::CustomerCategory, .priceColumn = "SpPfj", .linePriceField = "Dj"},
    {.code = "Xsdd", .cnName = "销售订单", .headTable = "TXsdd", .headStem = "Xsdd", .lineTable = "TXsddMx", .lineStem = "XsddMx",
     .partner = DocPartner::Customer,
     .formNew = "frmyw_Xsdd_New", .formEdit = "frmyw_Xsdd_Edit", .formView = "frmyw_Xsdd_View", .formRead = "frmyw_Xsdd_Read", .reportName = "Xsdd",
     .priceRule = DocPriceRule::CustomerCategory, .priceColumn = "SpPfj", .linePriceField = "Dj", .remembersPartnerPrices = true, .costPriceColumn = "SpCbj", .pushesInto = kXsddPushesInto,
     .figureRights = kKeptCostFigures},
    {.code = "Pfxsd", .cnName = "批发销售单", .headTable = "TPfxsd", .headStem = "Pfxsd", .lineTable = "TPfxsdMx", .lineStem = "PfxsdMx",
     .partner = DocPartner::Customer, .paid = "Ys", .owed = "Qs", .settlement = "Pfxsjsd",
     .formNew = "frmyw_Pfxsd_New", .formEdit = "frmyw_Pfxsd_Edit", .formView = "frmyw_Pfxsd_View", .formRead = "frmyw_Pfxsd_Read", .reportName = "Pfxsd",
     .stockLegs = kPfxsdLegs, .stockLegCount = 1, .priceRule = DocPriceRule::CustomerCategory, .priceColumn = "SpPfj", .linePriceField = "Pfj", .remembersPartnerPrices = true, .costPriceColumn = "SpCbj", .orderLineTable = "TXsddMx", .orderLineStem = "XsddMx",
     .figureRights = kKeptCostFigures},
    {.code = "Pfthd", .cnName = "批发退货单", .headTable = "TPfthd", .headStem = "Pfthd", .lineTable = "TPfthdMx", .lineStem = "PfthdMx",
     .partner = DocPartner::Customer, .paid = "Yf", .owed = "Qf", .settlement = "Pfthjsd",
     .formNew = "frmyw_Pfthd_New", .formEdit = "frmyw_Pfthd_Edit", .formView = "frmyw_Pfthd_View", .formRead = "frmyw_Pfthd_Read", .reportName = "Pfthd",
     .stockLegs = kPfthdLegs, .stockLegCount = 1, .priceRule = DocPriceRule::PartnerLastPrice, .priceColumn = "SpPfj", .lastPriceKind = "Pfxsd", .linePriceField = "Pfj"},
    {.code = "Pfxsjsd", .cnName = "批发销售结算单", .headTable = "TPfxsjsd", .headStem = "Pfxsjsd", .lineTable = "TPfxsjsdMx", .lineStem = "PfxsjsdMx",
     .partner = DocPartner::Customer,
     .formNew = "frmyw_Pfxsjsd_New", .formEdit = "frmyw_Pfxsjsd_Edit", .formView = "frmyw_Pfxsjsd_View", .formRead = "frmyw_Pfxsjsd_Read", .reportName = "Pfxsjsd"},
    {.code = "Pfthjsd", .cnName = "批发退货结算单", .headTable = "TPfthjsd", .headStem = "Pfthjsd", .lineTable = "TPfthjsdMx", .lineStem = "PfthjsdMx",
     .partner = DocPartner::Customer,
     .formNew = "frmyw_Pfthjsd_New", .formEdit = "frmyw_Pfthjsd_Edit", .formView = "frmyw_Pfthjsd_View", .formRead = "frmyw_Pfthjsd_Read", .reportName = "Pfthjsd"},
    {.code = "Lsxsd", .cnName = "零售销售单", .headTable = "TLsxsd", .headStem = "Lsxsd", .lineTable = "TLsxsdMx", .lineStem = "LsxsdMx",
     .partner = DocPartner::Customer,
     .formNew = "frmyw_Lsxsd_New", .formEdit = "frmyw_Lsxsd_Edit", .formView = "frmyw_Lsxsd_View", .formRead = "frmyw_Lsxsd_Read", .reportName = "Lsxsd",
     .stockLegs = kLsxsdLegs, .stockLegCount = 1, .priceRule = DocPriceRule::CustomerCategory, .priceColumn = "SpLsj", .linePriceField = "Lsj", .remembersPartnerPrices = true, .exactBarcode = true, .costPriceColumn = "SpCbj", .orderLineTable = "TXsddMx", .orderLineStem = "XsddMx",
     .figureRights = kKeptCostFigures},
    {.code = "Lsthd", .cnName = "零售退货单", .headTable = "TLsthd", .headStem = "Lsthd", .lineTable = "TLsthdMx", .lineStem = "LsthdMx",
     .partner = DocPartner::Customer,
     .formNew = "frmyw_Lsthd_New", .formEdit = "frmyw_Lsthd_Edit", .formView = "frmyw_Lsthd_View", .formRead = "frmyw_Lsthd_Read", .reportName = "Lsthd",
     .stockLegs = kLsthdLegs, .stockLegCount = 1, .priceRule = DocPriceRule::PartnerLastPrice, .priceColumn = "SpLsj", .lastPriceKind = "Lsxsd", .linePriceField = "Lsj"},
    {.code = "Fqpdd", .cnName = "分区盘点单", .headTable = "TFqpdd", .headStem = "Fqpdd", .lineTable = "TFqpddMx", .lineStem = "FqpddMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Fqpdd_New", .formEdit = "frmyw_Fqpdd_Edit", .formView = "frmyw_Fqpdd_View", .formRead = "frmyw_Fqpdd_Read", .reportName = "Fqpdd"},
    {.code = "Pdhzd", .cnName = "盘点汇总单", .headTable = "TPdhzd", .headStem = "Pdhzd", .lineTable = "TPdhzdMx", .lineStem = "PdhzdMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Pdhzd_New", .formEdit = "frmyw_Pdhzd_Edit", .formView = "frmyw_Pdhzd_View", .formRead = "frmyw_Pdhzd_Read", .reportName = "Pdhzd",
     .stockLegs = kPdhzdLegs, .stockLegCount = 1, .figureRights = kPdhzdFigures},
    {.code = "Dkd", .cnName = "调库单", .headTable = "TDkd", .headStem = "Dkd", .lineTable = "TDkdMx", .lineStem = "DkdMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Dkd_New", .formEdit = "frmyw_Dkd_Edit", .formView = "frmyw_Dkd_View", .formRead = "frmyw_Dkd_Read", .reportName = "Dkd",
     .stockLegs = kDkdLegs, .stockLegCount = 2},
    {.code = "Qtjcd", .cnName = "其他进仓单", .headTable = "TQtjcd", .headStem = "Qtjcd", .lineTable = "TQtjcdMx", .lineStem = "QtjcdMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Qtjcd_New", .formEdit = "frmyw_Qtjcd_Edit", .formView = "frmyw_Qtjcd_View", .formRead = "frmyw_Qtjcd_Read", .reportName = "Qtjcd",
     .stockLegs = kQtjcdLegs, .stockLegCount = 1, .priceColumn = "SpCbj", .linePriceField = "Cbj",
     .figureRights = kAtCostFigures},
    {.code = "Qtccd", .cnName = "其他出仓单", .headTable = "TQtccd", .headStem = "Qtccd", .lineTable = "TQtccdMx", .lineStem = "QtccdMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Qtccd_New", .formEdit = "frmyw_Qtccd_Edit", .formView = "frmyw_Qtccd_View", .formRead = "frmyw_Qtccd_Read", .reportName = "Qtccd",
     .stockLegs = kQtccdLegs, .stockLegCount = 1, .priceColumn = "SpCbj", .linePriceField = "Cbj",
     .figureRights = kAtCostFigures},
    {.code = "Spzzd", .cnName = "商品组装单", .headTable = "TSpzzd", .headStem = "Spzzd", .lineTable = "TSpzzdMx", .lineStem = "SpzzdMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Spzzd_New", .formEdit = "frmyw_Spzzd_Edit", .formView = "frmyw_Spzzd_View", .formRead = "frmyw_Spzzd_Read", .reportName = "Spzzd",
     .stockLegs = kSpzzdLegs, .stockLegCount = 2, .priceColumn = "SpCbj", .linePriceField = "Cbj",
     .figureRights = kWholeGoodsCostFigures},
    {.code = "Spcld", .cnName = "商品拆零单", .headTable = "TSpcld", .headStem = "Spcld", .lineTable = "TSpcldMx", .lineStem = "SpcldMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Spcld_New", .formEdit = "frmyw_Spcld_Edit", .formView = "frmyw_Spcld_View", .formRead = "frmyw_Spcld_Read", .reportName = "Spcld",
     .stockLegs = kSpcldLegs, .stockLegCount = 2, .priceColumn = "SpCbj", .linePriceField = "Cbj",
     .figureRights = kWholeGoodsCostFigures},
    {.code = "Tjd", .cnName = "调价单", .headTable = "TTjd", .headStem = "Tjd", .lineTable = "TTjdMx", .lineStem = "TjdMx",
     .partner = DocPartner::None,
     .formNew = "frmyw_Tjd_New", .formEdit = "frmyw_Tjd_Edit", .formView = "frmyw_Tjd_View", .formRead = "frmyw_Tjd_Read", .reportName = "Tjd",
     .figureRights = kTjdFigures},
    {.code = "Qtszd", .cnName = "其他收支单", .headTable = "TQtszd", .headStem = "Qtszd", .lineTable = "", .lineStem = "",
     .partner = DocPartner::None,
     .formNew = "frmyw_Qtszd_New", .formEdit = "frmyw_Qtszd_Edit", .formView = "frmyw_Qtszd_View", .formRead = "frmyw_Qtszd_Read", .reportName = "Qtszd"},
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
    registryfaults::Note(QStringLiteral("the row at ") + registryfaults::Place(where) + QStringLiteral(" names the document kind \"") +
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
