#include "pfxsd_row.h"
#include "documents/engine/docsave.h"
#include "grids/newrow.h"
#include "records/doc_writers_sales.h"
#include "records/doc_writers_settlements.h"

namespace {
using DocHK = DocHeaderKind;
using DocCE = DocCellEntry;
using DocUse = DocColumnUse;
using DocCK = DocCriterionKind;

// clang-format off
constexpr DocHeaderField kPfxsdHeader[] = {
    {DocHK::Number, "txtNum", "单号(&B)", "Num", "", "", "", "", "", "“单号”不能空；", 1},
    {DocHK::Combo, "cboKh", "客户(&Z)", "KhId", "TKh", "KhId", "KhName", "Order by KhName", "cboPfxsdKh", "请选择“客户”；", 2},
    {DocHK::Date, "dtpDate", "日期(&R)", "Date"},
    {DocHK::Combo, "cboCk", "仓库(&G)", "CkId", "TCk", "CkId", "CkName", "Order by CkName", "cboPfxsdCk", "请选择“仓库”；", 3},
    {DocHK::Combo, "cboYwy", "业务员(&5)", "Ywyid", "TYwy", "YwyId", "YwyName", "Order by YwyName", "cboPfxsdYwy", "请选择“业务员”；", 6},
    {DocHK::Combo, "cboYhfs", "运货方式(&6)", "YhfsId", "TYhfs", "YhfsId", "YhfsName", "Order by YhfsName", "cboPfxsdYhfs", "请选择“运货方式”；", 4},
    {DocHK::Text, "txtShdz", "送货地址(&7)", "Shdz"},
    {DocHK::Combo, "cboJsfs", "结算方式(&1)", "JsfsId", "TJsfs", "JsfsId", "JsfsName", "Order by JsfsName", "cboPfxsdJsfs", "请选择“结算方式”；", 5},
    {DocHK::Date, "dtpJsqx", "结算期限(&2)", "Jsqx", "", "", "", "", "", "", 0, 30},
    {DocHK::Text, "txtJsbz", "结算备注(&3)", "Jsbz"},
    {DocHK::Remark, "txtBz", "备注(&4)", "Bz"},
};

// The New form's columns; the Edit form keeps the loaded quantity instead of the stock
// figures, the Read form neither.  The cost columns follow the cost display.
constexpr DocLineColumn kPfxsdLines[] = {
    {"Fix", "", 300, 30},
    {"SpCode", "类别码", 1005, 15, false, false, DocCE::Button},
    {"SpPicture", "图片", 960, 15, false, false, DocCE::Button},
    {"SpTm", "条形码", 1620, 0, false, false, DocCE::TypedButton},
    {"SpNum", "自编号", 1320, 0, false, false, DocCE::TypedButton},
    {"SpName", "名称", 2535, 15, false, false, DocCE::Button},
    {"SpGgxh", "规格型号", 960, 15},
    {"SpJldw", "单位", 1020, 15},
    {"PfxsdMxPfj", "单价", 900, 0, false, true, DocCE::TypedButton},
    {"PfxsdMxSl", "数量", 960, 0, false, true, DocCE::TypedButton},
    {"PfxsdMxSlOld", "PfxsdMxSlOld", 1425, 30, true, true, DocCE::None, DocUse::EditOnly},
    {"PfxsdMxJe", "金额", 960, 15, false, true},
    {"Kc", "库存剩余", 1170, 15, false, true, DocCE::Button, DocUse::NewOnly},
    {"KcNote", "库存说明", 1770, 15, false, false, DocCE::None, DocUse::NewOnly},
    {"CgddWillIn", "采购订单未到数", 1380, 15, false, true, DocCE::Button, DocUse::NewOnly},
    {"XsddWillOut", "销售订单未出数", 1380, 15, false, true, DocCE::Button, DocUse::NewOnly},
    {"PfxsdMxPackageNote", "包装说明", 2190, 15},
    {"PfxsdMxPackageLeftNote", "", 2430, 30, true},
    {"PfxsdMxPackageRightNote", "", 2595, 30, true},
    {"PfxsdMxCbj", "成本价", 900, 0, false, true, DocCE::Typed, DocUse::All, "", true},
    {"PfxsdMxCb", "成本", 960, 15, false, true, DocCE::None, DocUse::All, "", true},
    {"PfxsdMxLr", "利润", 1230, 15, false, true, DocCE::None, DocUse::All, "", true},
    {"PfxsdMxPackage", "", 1665, 30, true},
    {"SpId", "", 555, 30, true},
    {"PfxsdMxId", "", 1140, 30, true},
    {"RowState", "", 960, 30, true},
};

// The list's criteria, in the order they enter the statement: the header's, then the
// goods line's (one line meets them all).  The cost comparisons need the cost right.
constexpr DocListCriterion kPfxsdCriteria[] = {
    {DocCK::DateFrom, "日期(&J)", "dtpDateA", "cboDateA", "PfxsdDate"},
    {DocCK::DateTo, "日期(&J)", "dtpDateB", "cboDateB", "PfxsdDate"},
    {DocCK::DateFrom, "结算期限(&2)", "dtpJsqxA", "cboJsqxA", "PfxsdJsqx"},
    {DocCK::DateTo, "结算期限(&2)", "dtpJsqxB", "cboJsqxB", "PfxsdJsqx"},
    {DocCK::Contains, "单号(&B)", "txtNum", "", "PfxsdNum"},
    {DocCK::Contains, "送货地址(&7)", "txtShdz", "", "PfxsdShdz"},
    {DocCK::MasterId, "客户(&Z)", "cboKh", "", "PfxsdKhid", false, "TKh", "KhId", "KhName", "Order by KhName"},
    {DocCK::MasterId, "仓库(&G)", "cboCk", "", "PfxsdCkid", false, "TCk", "CkId", "CkName", "Order by CkName"},
    {DocCK::MasterId, "运货方式(&6)", "cboYhfs", "", "PfxsdYhfsid", false, "TYhfs", "YhfsId", "YhfsName", "Order by YhfsName"},
    {DocCK::MasterId, "结算方式(&1)", "cboJsfs", "", "PfxsdJsfsid", false, "TJsfs", "JsfsId", "JsfsName", "Order by JsfsName"},
    {DocCK::MasterId, "业务员(&5)", "cboYwy", "", "PfxsdYwyid", false, "TYwy", "YwyId", "YwyName", " Order by YwyName"},
    {DocCK::Contains, "备注(&4)", "txtBz", "", "PfxsdBz"},
    {DocCK::Contains, "结算备注(&3)", "txtJsbz", "", "PfxsdJsbz"},
    {DocCK::Number, "记录数(&8)", "txtJls", "cboJls", "PfxsdJls"},
    {DocCK::Number, "数量合计(&9)", "txtSlhj", "cboSlhj", "PfxsdSlh"},
    {DocCK::Number, "金额合计", "txtJehj", "cboJehj", "PfxsdJeh"},
    {DocCK::Number, "其他费用", "txtQtfy", "cboQtfy", "PfxsdQtfy"},
    {DocCK::Number, "总金额", "txtZje", "cboZje", "PfxsdZje"},
    {DocCK::Number, "成本合计", "txtCbhj", "cboCbhj", "PfxsdCbhj", false, "", "", "", "", true},
    {DocCK::Number, "利润合计", "txtLrhj", "cboLrhj", "PfxsdLrhj", false, "", "", "", "", true},
    {DocCK::Number, "总利润", "txtZlr", "cboZlr", "PfxsdZlr", false, "", "", "", "", true},
    {DocCK::Category, "商品类别(&A)", "txtSpCode", "", "TSp.SpSplbId", true},
    {DocCK::Contains, "条码(&F)", "txtSpTm", "", "TSp.SpTm", true},
    {DocCK::Contains, "自编号(&H)", "txtSpNum", "", "TSp.SpNum", true},
    {DocCK::Contains, "商品名称(&I)", "txtSpName", "", "TSp.SpName", true},
    {DocCK::Contains, "规格型号(&K)", "txtSpGgxh", "", "TSp.SpGgxh", true},
    {DocCK::Number, "单价(&M)", "txtDj", "cboDj", "TPfxsdMx.PfxsdMxPfj", true},
    {DocCK::Number, "数量(&N)", "txtSl", "cboSl", "TPfxsdMx.PfxsdMxSl", true},
    {DocCK::Number, "金额(&S)", "txtJe", "cboJe", "TPfxsdMx.PfxsdMxJe", true},
    {DocCK::Number, "成本价(&Y)", "txtCbj", "cboCbj", "TPfxsdMx.PfxsdMxCbj", true, "", "", "", "", true},
    {DocCK::Number, "成本", "txtCb", "cboCb", "TPfxsdMx.PfxsdMxCb", true, "", "", "", "", true},
    {DocCK::Number, "利润", "txtLr", "cboLr", "TPfxsdMx.PfxsdMxLr", true, "", "", "", "", true},
};

constexpr DocLineColumn kPfxsdListColumns[] = {
    {"Fix", "", 300, 30},
    {"PfxsdNum", "单号", 2250, 15},
    {"KhName", "客户", 1440, 15},
    {"PfxsdDate", "日期", 2205, 15},
    {"PfxsdJeh", "金额和", 960, 15, false, true},
    {"PfxsdQtfy", "其他费用", 960, 15, false, true},
    {"PfxsdZje", "总金额", 960, 15, false, true},
    {"JsfsName", "结算方式", 1035, 15},
    {"PfxsdJsqx", "结算期限", 2205, 15},
    {"PfxsdJsbz", "结算备注", 2010, 15},
    {"CkName", "仓库", 1020, 15},
    {"YwyName", "业务员", 975, 15},
    {"YhfsName", "运货方式", 1065, 15},
    {"PfxsdShdz", "送货地址", 2655, 15},
    {"CzyName", "操作员", 960, 15},
    {"PfxsdBz", "备注", 1935, 15},
    {"PfxsdJls", "记录数", 930, 15, false, true},
    {"PfxsdSlh", "数量和", 960, 15, false, true},
    {"PfxsdCbhj", "成本合计", 1050, 15, false, true, DocCE::None, DocUse::All, "", true},
    {"PfxsdLrhj", "利润合计", 1050, 15, false, true, DocCE::None, DocUse::All, "", true},
    {"PfxsdZlr", "总利润", 1050, 15, false, true, DocCE::None, DocUse::All, "", true},
    {"PfxsdCkId", "PfxsdCkId", 1095, 30, true},
    {"PfxsdId", "PfxsdId", 915, 30, true},
    {"RowState", "RowState", 960, 30, true},
};

// The push browsers of "其他功能": the sold-together list needs a line to start from.
constexpr DocOtherTool kPfxsdOtherTools[] = {
    {"tolMxBtnSpSellTogether", "浏览并发销售商品", "frmpop_SpListSellTogether", true},
    {"tolMxBtnViewXsdd", "浏览销售订单", "frmpop_XsddViewer"},
    {"tolMxBtnKcOverList", "库存积压的商品", "frmpop_KcOverList"},
};
// clang-format on

double writePfxsd(const DocDraft& d)
{
    return TPfxsd_Addnew(d.Text("Num"), d.Text("Shdz"), d.Id("KhId"), d.Id("CkId"), d.Id("YhfsId"), d.Id("JsfsId"), d.Date("Date"),
                         d.Date("Jsqx"), d.Id("Ywyid"), d.Text("Bz"), d.Text("Jsbz"), long(d.Num("Jls")), d.Num("Slh"),
                         d.Num("Jeh"), d.Num("Qtfy"), d.Num("Zje"), d.Num("Cbhj"), d.Num("Lrhj"), d.Num("Zlr"));
}

double writePfxsdMx(double id, const DocDraftLine& l, long index)
{
    return TPfxsdMx_Addnew(id, long(l.Num(QStringLiteral("SpId"))), l.Num(QStringLiteral("PfxsdMxPfj")), l.Num(QStringLiteral("PfxsdMxSl")),
                           l.Num(QStringLiteral("PfxsdMxJe")), l.Num(QStringLiteral("PfxsdMxCbj")), l.Num(QStringLiteral("PfxsdMxCb")),
                           l.Num(QStringLiteral("PfxsdMxLr")), l.Text(QStringLiteral("PfxsdMxPackage")),
                           l.Text(QStringLiteral("PfxsdMxPackageNote")), index, l.Text(QStringLiteral("PfxsdMxPackageLeftNote")),
                           l.Text(QStringLiteral("PfxsdMxPackageRightNote")));
}

bool updatePfxsd(const DocDraft& d, double id)
{
    return TPfxsd_Update(d.Text("Num"), d.Text("Shdz"), d.Id("KhId"), d.Id("CkId"), d.Id("YhfsId"), d.Id("JsfsId"), d.Date("Date"),
                         d.Date("Jsqx"), d.Id("Ywyid"), d.Text("Bz"), d.Text("Jsbz"), long(d.Num("Jls")), d.Num("Slh"),
                         d.Num("Jeh"), d.Num("Qtfy"), d.Num("Zje"), d.Num("Cbhj"), d.Num("Lrhj"), d.Num("Zlr"), id);
}

bool updatePfxsdMx(double id, const DocDraftLine& l, long index, double mxId)
{
    return TPfxsdMx_Update(id, long(l.Num(QStringLiteral("SpId"))), l.Num(QStringLiteral("PfxsdMxPfj")), l.Num(QStringLiteral("PfxsdMxSl")),
                           l.Num(QStringLiteral("PfxsdMxJe")), l.Num(QStringLiteral("PfxsdMxCbj")), l.Num(QStringLiteral("PfxsdMxCb")),
                           l.Num(QStringLiteral("PfxsdMxLr")), l.Text(QStringLiteral("PfxsdMxPackage")),
                           l.Text(QStringLiteral("PfxsdMxPackageNote")), index, mxId, l.Text(QStringLiteral("PfxsdMxPackageLeftNote")),
                           l.Text(QStringLiteral("PfxsdMxPackageRightNote")));
}

const DocPayNowRow kPfxsdCollectNow{
    "frmyw_Pfxsd_Js",
    "新增《批发销售结算单》",
    "Pfxsjsd",
    "PFXSJS-",
    "批发销售单号",
    "客户",
    "应收(&Z)",
    "现结(&X)",
    "尚欠(&Q)",
    "cboPfxsjsdZffs",
    "cboPfxsjsdYwy",
    [](const DocPayNowDraft& d) { return TPfxsjsd_Addnew(d.num, d.wayId, d.partnerId, d.date, d.ywyId, d.bz, 1, d.amount); },
    [](double settlementId, const DocPayNowDraft& d) { return TPfxsjsdMx_Addnew(settlementId, d.docId, d.amount, 1); },
    "结算收款(&5)",
    "txtYs",
    "支付方式(&2)",
    "业务员(&1)",
    true,
};

const DocFormRow kPfxsdRow{
    "Pfxsd",
    "新增《批发销售单》",
    "货物明细列表(&L)",
    kPfxsdHeader,
    kPfxsdLines,
    &AddNewRow4Pfxsd,
    "“货物明细列表”中至少要包含一种商品；",
    "“日期”不能和期初日期相同，要求日期要么大于期初日期，要么小于期初日期；",
    "“日期”比期初日期还要早，这样的单据不会更新商品库存，确认要保存吗？",
    "Pfxsd_Print",
    "Pfxsd_Preview",
    "Pfxsjsd_New",
    "frmyw_Pfxsd_Js",
    "",
    &writePfxsd,
    &writePfxsdMx,
    "修改《批发销售单》",
    "浏览《批发销售单》",
    "回顾《批发销售单》",
    &updatePfxsd,
    &updatePfxsdMx,
    kPfxsdCriteria,
    kPfxsdListColumns,
    "不能删除该批发销售单，详细原因如下：",
    "确认删除批发销售单“%1”吗？",
    "该单据的“日期”比期初日期还要早，删除这样的单据不会更新商品库存，确认要删除吗？",
    "",
    "本单原来的“日期”早于期初日期，通过修改后，“日期”晚于期初日期，这是不允许的。",
    "该单据已经发生结算业务，不能更换“客户”；",
    "“总金额”不能小于已经结算的金额；",
    &kPfxsdCollectNow,
    "SpCbj_Gl",
    "btnSk",
    "收款(&M)",
    true,
    "frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd",
    "本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这种情况将不会更新商品的库存，确认要保存吗？",
    true,
    kPfxsdOtherTools,
    false,
    {},
    false,
    false,
    false,
    false,
};

[[maybe_unused]] const bool kPfxsdRowRegistered = RegisterDocFormRow(&kPfxsdRow);
} // namespace

const DocFormRow& PfxsdFormRow() { return kPfxsdRow; }
