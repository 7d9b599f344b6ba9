#include "dockinds.h"

namespace {
// The stock legs of every stock-moving kind.  A kind whose windows come later has its
// legs here already: the reports that rebuild stock from the documents read them.
// A purchase receipt brings its lines into the header's warehouse.
constexpr DocStockLeg kCgjhdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1}};
constexpr DocStockLeg kCgthdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1}};
constexpr DocStockLeg kPfxsdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1}};
constexpr DocStockLeg kPfthdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1}};
constexpr DocStockLeg kLsxsdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1}};
constexpr DocStockLeg kLsthdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1}};
// A stock-take summary posts what it found over the book stock (counted minus book,
// already signed).
constexpr DocStockLeg kPdhzdLegs[] = {{DocLegSource::Lines, "SpId", "Yksl", "CkId", "Date", +1}};
// A transfer takes its lines out of one warehouse and into the other.
constexpr DocStockLeg kDkdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "OutCkId", "Date", -1},
                                    {DocLegSource::Lines, "SpId", "Sl", "InCkId", "Date", +1}};
constexpr DocStockLeg kQtjcdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1}};
constexpr DocStockLeg kQtccdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1}};
// An assembly uses up its lines (the components) and yields the header's goods; a
// splitting uses up the header's goods and yields its lines (the parts).
constexpr DocStockLeg kSpzzdLegs[] = {{DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", -1},
                                      {DocLegSource::Header, "SpId", "Sl", "CkId", "Date", +1}};
constexpr DocStockLeg kSpcldLegs[] = {{DocLegSource::Header, "SpId", "Sl", "CkId", "Date", -1},
                                      {DocLegSource::Lines, "SpId", "Sl", "CkId", "Date", +1}};

// The kinds an order's lines may be pushed into (the kinds whose orderLineTable is the
// order's line table).
constexpr const char* kCgddPushesInto[] = {"Cgjhd"};
constexpr const char* kXsddPushesInto[] = {"Pfxsd", "Lsxsd"};

// clang-format off
constexpr DocKind kKinds[] = {
    {.code = "Cgdd", .cnName = "采购订单", .headTable = "TCgdd", .headStem = "Cgdd", .lineTable = "TCgddMx",
     .lineStem = "CgddMx", .partner = DocPartner::Supplier, .paid = "", .owed = "", .settlement = "",
     .formNew = "frmyw_Cgdd_New", .formEdit = "frmyw_Cgdd_Edit", .formView = "frmyw_Cgdd_View",
     .formRead = "frmyw_Cgdd_Read", .reportName = "Cgdd", .pushesInto = kCgddPushesInto},
    {"Cgjhd", "采购进货单", "TCgjhd", "Cgjhd", "TCgjhdMx", "CgjhdMx", DocPartner::Supplier, "Yf", "Qf", "Cgjhjsd",
     "frmyw_Cgjhd_New", "frmyw_Cgjhd_Edit", "frmyw_Cgjhd_View", "frmyw_Cgjhd_Read", "Cgjhd",
     kCgjhdLegs, 1, DocPriceRule::SupplierDefault, "SpJhj", "Jhj", true, false, "", "TCgddMx", "CgddMx"},
    {"Cgthd", "采购退货单", "TCgthd", "Cgthd", "TCgthdMx", "CgthdMx", DocPartner::Supplier, "Ys", "Qs", "Cgthjsd",
     "frmyw_Cgthd_New", "frmyw_Cgthd_Edit", "frmyw_Cgthd_View", "frmyw_Cgthd_Read", "Cgthd",
     kCgthdLegs, 1},
    {"Cgjhjsd", "采购进货结算单", "TCgjhjsd", "Cgjhjsd", "TCgjhjsdMx", "CgjhjsdMx", DocPartner::Supplier, "", "", "",
     "frmyw_Cgjhjsd_New", "frmyw_Cgjhjsd_Edit", "frmyw_Cgjhjsd_View", "frmyw_Cgjhjsd_Read", "Cgjhjsd"},
    {"Cgthjsd", "采购退货结算单", "TCgthjsd", "Cgthjsd", "TCgthjsdMx", "CgthjsdMx", DocPartner::Supplier, "", "", "",
     "frmyw_Cgthjsd_New", "frmyw_Cgthjsd_Edit", "frmyw_Cgthjsd_View", "frmyw_Cgthjsd_Read", "Cgthjsd"},
    {"Xsbjd", "销售报价单", "TXsbjd", "Xsbjd", "TXsbjdMx", "XsbjdMx", DocPartner::Customer, "", "", "",
     "frmyw_Xsbjd_New", "frmyw_Xsbjd_Edit", "frmyw_Xsbjd_View", "frmyw_Xsbjd_Read", "Xsbjd"},
    {.code = "Xsdd", .cnName = "销售订单", .headTable = "TXsdd", .headStem = "Xsdd", .lineTable = "TXsddMx",
     .lineStem = "XsddMx", .partner = DocPartner::Customer, .paid = "", .owed = "", .settlement = "",
     .formNew = "frmyw_Xsdd_New", .formEdit = "frmyw_Xsdd_Edit", .formView = "frmyw_Xsdd_View",
     .formRead = "frmyw_Xsdd_Read", .reportName = "Xsdd", .pushesInto = kXsddPushesInto},
    {"Pfxsd", "批发销售单", "TPfxsd", "Pfxsd", "TPfxsdMx", "PfxsdMx", DocPartner::Customer, "Ys", "Qs", "Pfxsjsd",
     "frmyw_Pfxsd_New", "frmyw_Pfxsd_Edit", "frmyw_Pfxsd_View", "frmyw_Pfxsd_Read", "Pfxsd",
     kPfxsdLegs, 1, DocPriceRule::CustomerCategory, "SpPfj", "Pfj", true, false, "SpCbj", "TXsddMx", "XsddMx"},
    {"Pfthd", "批发退货单", "TPfthd", "Pfthd", "TPfthdMx", "PfthdMx", DocPartner::Customer, "Yf", "Qf", "Pfthjsd",
     "frmyw_Pfthd_New", "frmyw_Pfthd_Edit", "frmyw_Pfthd_View", "frmyw_Pfthd_Read", "Pfthd",
     kPfthdLegs, 1},
    {"Pfxsjsd", "批发销售结算单", "TPfxsjsd", "Pfxsjsd", "TPfxsjsdMx", "PfxsjsdMx", DocPartner::Customer, "", "", "",
     "frmyw_Pfxsjsd_New", "frmyw_Pfxsjsd_Edit", "frmyw_Pfxsjsd_View", "frmyw_Pfxsjsd_Read", "Pfxsjsd"},
    {"Pfthjsd", "批发退货结算单", "TPfthjsd", "Pfthjsd", "TPfthjsdMx", "PfthjsdMx", DocPartner::Customer, "", "", "",
     "frmyw_Pfthjsd_New", "frmyw_Pfthjsd_Edit", "frmyw_Pfthjsd_View", "frmyw_Pfthjsd_Read", "Pfthjsd"},
    {"Lsxsd", "零售销售单", "TLsxsd", "Lsxsd", "TLsxsdMx", "LsxsdMx", DocPartner::Customer, "", "", "",
     "frmyw_Lsxsd_New", "frmyw_Lsxsd_Edit", "frmyw_Lsxsd_View", "frmyw_Lsxsd_Read", "Lsxsd",
     kLsxsdLegs, 1, DocPriceRule::CustomerCategory, "SpLsj", "Lsj", true, true, "SpCbj", "TXsddMx", "XsddMx"},
    {"Lsthd", "零售退货单", "TLsthd", "Lsthd", "TLsthdMx", "LsthdMx", DocPartner::Customer, "", "", "",
     "frmyw_Lsthd_New", "frmyw_Lsthd_Edit", "frmyw_Lsthd_View", "frmyw_Lsthd_Read", "Lsthd",
     kLsthdLegs, 1},
    {"Fqpdd", "分区盘点单", "TFqpdd", "Fqpdd", "TFqpddMx", "FqpddMx", DocPartner::None, "", "", "",
     "frmyw_Fqpdd_New", "frmyw_Fqpdd_Edit", "frmyw_Fqpdd_View", "frmyw_Fqpdd_Read", "Fqpdd"},
    {"Pdhzd", "盘点汇总单", "TPdhzd", "Pdhzd", "TPdhzdMx", "PdhzdMx", DocPartner::None, "", "", "",
     "frmyw_Pdhzd_New", "frmyw_Pdhzd_Edit", "frmyw_Pdhzd_View", "frmyw_Pdhzd_Read", "Pdhzd",
     kPdhzdLegs, 1},
    {"Dkd", "调库单", "TDkd", "Dkd", "TDkdMx", "DkdMx", DocPartner::None, "", "", "",
     "frmyw_Dkd_New", "frmyw_Dkd_Edit", "frmyw_Dkd_View", "frmyw_Dkd_Read", "Dkd",
     kDkdLegs, 2},
    {"Qtjcd", "其他进仓单", "TQtjcd", "Qtjcd", "TQtjcdMx", "QtjcdMx", DocPartner::None, "", "", "",
     "frmyw_Qtjcd_New", "frmyw_Qtjcd_Edit", "frmyw_Qtjcd_View", "frmyw_Qtjcd_Read", "Qtjcd",
     kQtjcdLegs, 1},
    {"Qtccd", "其他出仓单", "TQtccd", "Qtccd", "TQtccdMx", "QtccdMx", DocPartner::None, "", "", "",
     "frmyw_Qtccd_New", "frmyw_Qtccd_Edit", "frmyw_Qtccd_View", "frmyw_Qtccd_Read", "Qtccd",
     kQtccdLegs, 1},
    {"Spzzd", "商品组装单", "TSpzzd", "Spzzd", "TSpzzdMx", "SpzzdMx", DocPartner::None, "", "", "",
     "frmyw_Spzzd_New", "frmyw_Spzzd_Edit", "frmyw_Spzzd_View", "frmyw_Spzzd_Read", "Spzzd",
     kSpzzdLegs, 2},
    {"Spcld", "商品拆零单", "TSpcld", "Spcld", "TSpcldMx", "SpcldMx", DocPartner::None, "", "", "",
     "frmyw_Spcld_New", "frmyw_Spcld_Edit", "frmyw_Spcld_View", "frmyw_Spcld_Read", "Spcld",
     kSpcldLegs, 2},
    {"Tjd", "调价单", "TTjd", "Tjd", "TTjdMx", "TjdMx", DocPartner::None, "", "", "",
     "frmyw_Tjd_New", "frmyw_Tjd_Edit", "frmyw_Tjd_View", "frmyw_Tjd_Read", "Tjd"},
    {"Qtszd", "其他收支单", "TQtszd", "Qtszd", "", "", DocPartner::None, "", "", "",
     "frmyw_Qtszd_New", "frmyw_Qtszd_Edit", "frmyw_Qtszd_View", "frmyw_Qtszd_Read", "Qtszd"},
};
// clang-format on
} // namespace

std::span<const DocKind> DocKinds() { return kKinds; }

const DocKind* FindDocKind(const QString& code)
{
    const QString c = code.trimmed();
    for (const DocKind& k : kKinds)
        if (c.compare(QLatin1String(k.code), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}
