#include "cgjhd_row.h"
#include "documents/engine/docsave.h"
#include "grids/newrow.h"
#include "records/doc_writers_purchase.h"
#include "records/doc_writers_settlements.h"

namespace {
using DocHK = DocHeaderKind;
using DocCE = DocCellEntry;
using DocUse = DocColumnUse;
using DocCK = DocCriterionKind;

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
    {"CgjhdMxSlOld", "CgjhdMxSlOld", 960, 30, true, true, DocCE::None, DocUse::EditOnly},
    {"CgjhdMxJeOld", "CgjhdMxJeOld", 960, 30, true, true, DocCE::None, DocUse::EditOnly},
    {"Kc", "库存剩余", 1170, 15, false, true, DocCE::Button, DocUse::NewOnly},
    {"KcNote", "库存说明", 960, 15, false, false, DocCE::None, DocUse::NewOnly},
    {"CgddWillIn", "采购订单未到数", 1380, 15, false, true, DocCE::Button, DocUse::NewOnly},
    {"XsddWillOut", "销售订单未出数", 1380, 15, false, true, DocCE::Button, DocUse::NewOnly},
    {"CgjhdMxPackageNote", "包装说明", 2190, 15},
    {"CgjhdMxPackage", "", 1665, 30, true},
    {"CgjhdMxPackageLeftNote", "", 2640, 30, true},
    {"CgjhdMxPackageRightNote", "", 2625, 30, true},
    {"SpId", "", 555, 30, true},
    {"CgjhdMxId", "", 1395, 30, true},
    {"RowState", "", 960, 30, true},
};
// The list's criteria, in the order they enter the statement: the header's, then the
// goods line's (one line meets them all).
constexpr DocListCriterion kCgjhdCriteria[] = {
    {DocCK::DateFrom, "日期(&J)", "dtpDateA", "cboDateA", "CgjhdDate"},
    {DocCK::DateTo, "日期(&J)", "dtpDateB", "cboDateB", "CgjhdDate"},
    {DocCK::DateFrom, "结算期限(&2)", "dtpJsqxA", "cboJsqxA", "CgjhdJsqx"},
    {DocCK::DateTo, "结算期限(&2)", "dtpJsqxB", "cboJsqxB", "CgjhdJsqx"},
    {DocCK::Contains, "单号(&B)", "txtNum", "", "CgjhdNum"},
    {DocCK::Contains, "来货单号(&7)", "txtLhdh", "", "CgjhdLhdh"},
    {DocCK::MasterId, "供应商(&Z)", "cboGys", "", "CgjhdGysid", false, "TGys", "GysId", "GysName", "Order by GysName"},
    {DocCK::MasterId, "仓库(&G)", "cboCk", "", "CgjhdCkid", false, "TCk", "CkId", "CkName", "Order by CkName"},
    {DocCK::MasterId, "运货方式(&6)", "cboYhfs", "", "CgjhdYhfsid", false, "TYhfs", "YhfsId", "YhfsName", "Order by YhfsName"},
    {DocCK::MasterId, "结算方式(&1)", "cboJsfs", "", "CgjhdJsfsid", false, "TJsfs", "JsfsId", "JsfsName", "Order by JsfsName"},
    {DocCK::MasterId, "业务员(&5)", "cboYwy", "", "CgjhdYwyid", false, "TYwy", "YwyId", "YwyName", " Order by YwyName"},
    {DocCK::Contains, "备注(&4)", "txtBz", "", "CgjhdBz"},
    {DocCK::Contains, "结算备注(&3)", "txtJsbz", "", "CgjhdJsbz"},
    {DocCK::Number, "记录数(&8)", "txtJls", "cboJls", "CgjhdJls"},
    {DocCK::Number, "数量合计(&9)", "txtSlhj", "cboSlhj", "CgjhdSlh"},
    {DocCK::Number, "金额合计", "txtJehj", "cboJehj", "CgjhdJeh"},
    {DocCK::Number, "其他费用", "txtQtfy", "cboQtfy", "CgjhdQtfy"},
    {DocCK::Number, "总金额", "txtZje", "cboZje", "CgjhdZje"},
    {DocCK::Category, "商品类别(&A)", "txtSpCode", "", "TSp.SpSplbId", true},
    {DocCK::Contains, "条码(&F)", "txtSpTm", "", "TSp.SpTm", true},
    {DocCK::Contains, "自编号(&H)", "txtSpNum", "", "TSp.SpNum", true},
    {DocCK::Contains, "商品名称(&I)", "txtSpName", "", "TSp.SpName", true},
    {DocCK::Contains, "规格型号(&K)", "txtSpGgxh", "", "TSp.SpGgxh", true},
    {DocCK::Number, "单价(&M)", "txtDj", "cboDj", "TCgjhdMx.CgjhdMxJhj", true},
    {DocCK::Number, "数量(&N)", "txtSl", "cboSl", "TCgjhdMx.CgjhdMxSl", true},
    {DocCK::Number, "金额(&S)", "txtJe", "cboJe", "TCgjhdMx.CgjhdMxJe", true},
};

constexpr DocLineColumn kCgjhdListColumns[] = {
    {"Fix", "", 300, 30},
    {"CgjhdNum", "单号", 2250, 15},
    {"GysName", "供应商", 1440, 15},
    {"CgjhdDate", "日期", 2205, 15},
    {"CgjhdJeh", "金额和", 960, 15, false, true},
    {"CgjhdQtfy", "其他费用", 960, 15, false, true},
    {"CgjhdZje", "总金额", 960, 15, false, true},
    {"JsfsName", "结算方式", 1035, 15},
    {"CgjhdJsqx", "结算期限", 2205, 15},
    {"CgjhdJsbz", "结算备注", 2010, 15},
    {"CkName", "仓库", 1020, 15},
    {"YwyName", "业务员", 975, 15},
    {"YhfsName", "运货方式", 1065, 15},
    {"CgjhdShdz", "送货地址", 2655, 15},
    {"CgjhdLhdh", "来货单号", 960, 15},
    {"CzyName", "操作员", 960, 15},
    {"CgjhdBz", "备注", 1935, 15},
    {"CgjhdJls", "记录数", 930, 15, false, true},
    {"CgjhdSlh", "数量和", 960, 15, false, true},
    {"CgjhdCkId", "CgjhdCkId", 1095, 30, true},
    {"CgjhdId", "CgjhdId", 915, 30, true},
    {"RowState", "RowState", 960, 30, true},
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

bool updateCgjhd(const DocDraft& d, double id)
{
    return TCgjhd_Update(d.Text("Num"), d.Text("Lhdh"), d.Id("GysId"), d.Id("CkId"), d.Id("YhfsId"), d.Id("JsfsId"),
                         d.Date("Date"), d.Date("Jsqx"), d.Id("Ywyid"), d.Text("Bz"), d.Text("Jsbz"), long(d.Num("Jls")),
                         d.Num("Slh"), d.Num("Jeh"), d.Num("Qtfy"), d.Num("Zje"), id);
}

bool updateCgjhdMx(double id, const DocDraftLine& l, long index, double mxId)
{
    return TCgjhdMx_Update(id, long(l.Num(QStringLiteral("SpId"))), l.Num(QStringLiteral("CgjhdMxJhj")),
                           l.Num(QStringLiteral("CgjhdMxSl")), l.Num(QStringLiteral("CgjhdMxJe")),
                           l.Text(QStringLiteral("CgjhdMxPackage")), l.Text(QStringLiteral("CgjhdMxPackageNote")), index, mxId,
                           l.Text(QStringLiteral("CgjhdMxPackageLeftNote")), l.Text(QStringLiteral("CgjhdMxPackageRightNote")));
}

// The order browser and the short-stock list push into the receipt like the goods browser.
constexpr DocOtherTool kCgjhdOtherTools[] = {
    {"tolMxBtnViewCgdd", "浏览采购订单", "frmpop_CgddViewer"},
    {"tolMxBtnKcShortList", "库存短缺的商品", "frmpop_KcShortList"},
};

const DocPayNowRow kCgjhdPayNow{
    "frmyw_Cgjhd_Js",
    "新增《采购进货结算单》",
    "Cgjhjsd",
    "CGJHJS-",
    "采购进货单号",
    "供应商",
    "应付(&Z)",
    "现结(&X)",
    "尚欠(&Q)",
    "cboCgjhjsdZffs",
    "cboCgjhjsdYwy",
    [](const DocPayNowDraft& d) { return TCgjhjsd_Addnew(d.num, d.wayId, d.partnerId, d.date, d.ywyId, d.bz, 1, d.amount); },
    [](double settlementId, const DocPayNowDraft& d) { return TCgjhjsdMx_Addnew(settlementId, d.docId, d.amount, 1); },
};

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
    "修改《采购进货单》",
    "浏览《采购进货单》",
    "回顾《采购进货单》",
    &updateCgjhd,
    &updateCgjhdMx,
    kCgjhdCriteria,
    kCgjhdListColumns,
    "不能删除该采购进货单，详细原因如下：",
    "确认删除采购进货单“%1”吗？",
    "该单据的“日期”比期初日期还要早，删除这样的单据不会更新商品库存，确认要删除吗？",
    "本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这是不允许的。",
    "本单原来的“日期”早于期初日期，通过修改后，“日期”晚于期初日期，这是不允许的。",
    "该单据已经发生结算业务，不能更换“供应商”；",
    "“总金额”不能小于已经结算的金额；",
    &kCgjhdPayNow,
    "",
    "btnFk",
    "付款(&M)",
    false,
    "",
    "",
    false,
    kCgjhdOtherTools,
    false,
    {},
    false,
    false,
    false,
    false,
};

[[maybe_unused]] const bool kCgjhdRowRegistered = RegisterDocFormRow(&kCgjhdRow);
} // namespace

const DocFormRow& CgjhdFormRow() { return kCgjhdRow; }
