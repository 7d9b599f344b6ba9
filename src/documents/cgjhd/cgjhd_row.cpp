#include "cgjhd_row.h"
#include "documents/engine/docsave.h"
#include "grids/newrow.h"
#include "records/doc_writers_purchase.h"

namespace {
using DocHK = DocHeaderKind;
using DocCE = DocCellEntry;

// clang-format off
constexpr DocHeaderField kCgjhdHeader[] = {
    {DocHK::Number, "txtNum", "单号(&B)", "Num", "", "", "", "", "", "“单号”不能空；", 1},
    {DocHK::Combo, "cboGys", "供应商(&Z)", "GysId", "TGys", "GysId", "GysName", "Order by GysName", "cboCgjhdGys", "请选择“供应商”；", 2},
    {DocHK::Combo, "cboCk", "仓库(&G)", "CkId", "TCk", "CkId", "CkName", "Order by CkName", "cboCgjhdCk", "请选择“仓库”；", 3},
    {DocHK::Date, "dtpDate", "日期(&R)", "Date"},
    {DocHK::Combo, "cboYhfs", "运货方式(&6)", "YhfsId", "TYhfs", "YhfsId", "YhfsName", "Order by YhfsName", "cboCgjhdYhfs", "请选择“运货方式”；", 4},
    {DocHK::Combo, "cboJsfs", "结算方式(&1)", "JsfsId", "TJsfs", "JsfsId", "JsfsName", "Order by JsfsName", "cboCgjhdJsfs", "请选择“结算方式”；", 5},
    {DocHK::Date, "dtpJsqx", "结算期限(&2)", "Jsqx", "", "", "", "", "", "", 0, 30},
    {DocHK::Combo, "cboYwy", "业务员(&5)", "Ywyid", "TYwy", "YwyId", "YwyName", "Order by YwyName", "cboCgjhdYwy", "请选择“业务员”；", 6},
    {DocHK::Text, "txtLhdh", "来货单号(&7)", "Lhdh"},
    {DocHK::Text, "txtJsbz", "结算备注(&3)", "Jsbz"},
    {DocHK::Remark, "txtBz", "备注(&4)", "Bz"},
};

constexpr DocLineColumn kCgjhdLines[] = {
    {"Fix", "", 300, 30},
    {"SpCode", "类别码", 1005, 15, false, false, DocCE::Button},
    {"SpPicture", "图片", 960, 15, false, false, DocCE::Button},
    {"SpTm", "条形码", 1620, 0, false, false, DocCE::TypedButton},
    {"SpNum", "自编号", 1395, 0, false, false, DocCE::TypedButton},
    {"SpName", "名称", 2535, 15, false, false, DocCE::Button},
    {"SpGgxh", "规格型号", 960, 15},
    {"SpJldw", "单位", 1020, 15},
    {"CgjhdMxJhj", "单价", 900, 0, false, true, DocCE::TypedButton},
    {"CgjhdMxSl", "数量", 960, 0, false, true, DocCE::TypedButton},
    {"CgjhdMxJe", "金额", 960, 15, false, true},
    {"Kc", "库存剩余", 1170, 15, false, true, DocCE::Button},
    {"KcNote", "库存说明", 960, 15},
    {"CgddWillIn", "采购订单未到数", 1380, 15, false, true, DocCE::Button},
    {"XsddWillOut", "销售订单未出数", 1380, 15, false, true, DocCE::Button},
    {"CgjhdMxPackageNote", "包装说明", 2190, 15},
    {"CgjhdMxPackage", "", 1665, 30, true},
    {"CgjhdMxPackageLeftNote", "", 2640, 30, true},
    {"CgjhdMxPackageRightNote", "", 2625, 30, true},
    {"SpId", "", 555, 30, true},
    {"CgjhdMxId", "", 1395, 30, true},
    {"RowState", "", 960, 30, true},
};
// clang-format on

double writeCgjhd(const DocDraft& d)
{
    return TCgjhd_Addnew(d.Text("Num"), d.Text("Lhdh"), d.Id("GysId"), d.Id("CkId"), d.Id("YhfsId"), d.Id("JsfsId"),
                         d.Date("Date"), d.Date("Jsqx"), d.Id("Ywyid"), d.Text("Bz"), d.Text("Jsbz"), long(d.Num("Jls")),
                         d.Num("Slh"), d.Num("Jeh"), d.Num("Qtfy"), d.Num("Zje"));
}

double writeCgjhdMx(double id, const DocDraftLine& l, long index)
{
    return TCgjhdMx_Addnew(id, long(l.Num(QStringLiteral("SpId"))), l.Num(QStringLiteral("CgjhdMxJhj")),
                           l.Num(QStringLiteral("CgjhdMxSl")), l.Num(QStringLiteral("CgjhdMxJe")),
                           l.Text(QStringLiteral("CgjhdMxPackage")), l.Text(QStringLiteral("CgjhdMxPackageNote")), index,
                           l.Text(QStringLiteral("CgjhdMxPackageLeftNote")), l.Text(QStringLiteral("CgjhdMxPackageRightNote")));
}

const DocFormRow kCgjhdRow{
    "Cgjhd",
    "新增《采购进货单》",
    "货物明细列表(&L)",
    kCgjhdHeader,
    kCgjhdLines,
    &AddNewRow4Cgjhd,
    "“货物明细列表”中至少要包含一种商品；",
    "“日期”不能和期初日期相同，要求日期要么大于期初日期，要么小于期初日期；",
    "“日期”比期初日期还要早，这样的单据不会更新商品库存，确认要保存吗？",
    "Cgjhd_Print",
    "Cgjhd_Preview",
    "Cgjhjsd_New",
    "frmyw_Cgjhd_Js",
    "frmyw_Cgjhd_Tj",
    &writeCgjhd,
    &writeCgjhdMx,
};

[[maybe_unused]] const bool kCgjhdRowRegistered = RegisterDocFormRow(&kCgjhdRow);
} // namespace

const DocFormRow& CgjhdFormRow() { return kCgjhdRow; }
