#include "lsxsd_row.h"
#include "documents/engine/docsave.h"
#include "grids/newrow.h"
#include "records/doc_writers_retail.h"

namespace {
using DocHK = DocHeaderKind;
using DocCE = DocCellEntry;
using DocUse = DocColumnUse;
using DocCK = DocCriterionKind;

// clang-format off
// The header in the order the form shows it; the faults in the order the save reports them.
constexpr DocHeaderField kLsxsdHeader[] = {
    {DocHK::Number, "txtNum", "单号(&B)", "Num", "", "", "", "", "", "“单号”不能空；", 1},
    {DocHK::Combo, "cboKh", "客户(&Z)", "KhId", "TKh", "KhId", "KhName", "Order by KhName", "cboLsxsdKh", "请选择“客户”；", 2},
    {DocHK::Combo, "cboCk", "仓库(&G)", "CkId", "TCk", "CkId", "CkName", "Order by CkName", "cboLsxsdCk", "请选择“仓库”；", 3},
    {DocHK::Date, "dtpDate", "日期(&R)", "Date"},
    {DocHK::Combo, "cboZffs", "支付方式(&1)", "ZffsId", "TZffs", "ZffsId", "ZffsName", "Order by ZffsName", "cboLsxsdZffs", "请选择“支付方式”；", 5},
    // The payment date starts on the sale's own moment.
    {DocHK::Date, "dtpZfrq", "支付日期(&2)", "Zfrq"},
    {DocHK::Combo, "cboYwy", "业务员(&6)", "Ywyid", "TYwy", "YwyId", "YwyName", "Order by YwyName", "cboLsxsdYwy", "请选择“业务员”；", 6},
    {DocHK::Combo, "cboYhfs", "运货方式(&3)", "YhfsId", "TYhfs", "YhfsId", "YhfsName", "Order by YhfsName", "cboLsxsdYhfs", "请选择“运货方式”；", 4},
    {DocHK::Text, "txtShdz", "送货地址(&4)", "Shdz"},
    {DocHK::Remark, "txtBz", "备注(&5)", "Bz"},
};

// The New form's grid and the Edit form's (the loaded quantity hidden, the stock
// without its viewer, no stock note or open orders), the Read form's the columns of both.
constexpr DocLineColumn kLsxsdLines[] = {
    {"Fix", "", 300, 30},
    {"SpCode", "类别码", 1005, 15, false, false, DocCE::Button},
    {"SpPicture", "图片", 960, 15, false, false, DocCE::Button},
    {"SpTm", "条形码", 1620, 0, false, false, DocCE::TypedButton},
    {"SpNum", "自编号", 1320, 0, false, false, DocCE::TypedButton},
    {"SpName", "名称", 2535, 15, false, false, DocCE::Button},
    {"SpGgxh", "规格型号", 960, 15},
    {"SpJldw", "单位", 1020, 15},
    {"LsxsdMxLsj", "单价", 900, 0, false, true, DocCE::TypedButton},
    {"LsxsdMxSl", "数量", 960, 0, false, true, DocCE::TypedButton},
    {"LsxsdMxSlOld", "LsxsdMxSlOld", 1410, 30, true, true, DocCE::None, DocUse::EditOnly},
    {"LsxsdMxJe", "金额", 960, 15, false, true},
    {"Kc", "库存剩余", 1170, 15, false, true, DocCE::Button, DocUse::NewOnly},
    {"Kc", "库存剩余", 1170, 15, false, true, DocCE::None, DocUse::EditOnly},
    {"KcNote", "库存说明", 960, 15, false, false, DocCE::None, DocUse::NewOnly},
    {"CgddWillIn", "采购订单未到数", 1380, 15, false, true, DocCE::Button, DocUse::NewOnly},
    {"XsddWillOut", "销售订单未出数", 1380, 15, false, true, DocCE::Button, DocUse::NewOnly},
    {"LsxsdMxPackageNote", "包装说明", 2190, 15},
    {"LsxsdMxPackageLeftNote", "", 2430, 30, true},
    {"LsxsdMxPackageRightNote", "", 2595, 30, true},
    {"LsxsdMxCbj", "成本价", 900, 0, false, true, DocCE::Typed, DocUse::All, "", true},
    {"LsxsdMxCb", "成本", 960, 15, false, true, DocCE::None, DocUse::All, "", true},
    {"LsxsdMxLr", "利润", 1230, 15, false, true, DocCE::None, DocUse::All, "", true},
    {"LsxsdMxPackage", "", 1665, 30, true},
    {"SpId", "", 555, 30, true},
    {"LsxsdMxId", "", 1140, 30, true},
    {"RowState", "", 960, 30, true},
};

// The list's criteria in the order they enter the statement: the header's on the first
// page, the bill's figures on the second, the goods line's on the third (one line meets
// them all).
constexpr DocListCriterion kLsxsdCriteria[] = {
    {DocCK::DateFrom, "日期(&J)", "dtpDateA", "cboDateA", "TLsxsd.LsxsdDate"},
    {DocCK::DateTo, "日期(&J)", "dtpDateB", "cboDateB", "TLsxsd.LsxsdDate"},
    {DocCK::DateFrom, "支付日期(&2)", "dtpZfrqA", "cboZfrqA", "TLsxsd.LsxsdZfrq"},
    {DocCK::DateTo, "支付日期(&2)", "dtpZfrqB", "cboZfrqB", "TLsxsd.LsxsdZfrq"},
    {DocCK::Contains, "单号(&B)", "txtNum", "", "TLsxsd.LsxsdNum"},
    {DocCK::Contains, "送货地址(&6)", "txtShdz", "", "TLsxsd.LsxsdShdz"},
    {DocCK::MasterId, "客户(&Z)", "cboKh", "", "TLsxsd.LsxsdKhId", false, "TKh", "KhId", "KhName", "Order by KhName"},
    {DocCK::MasterId, "仓库(&G)", "cboCk", "", "TLsxsd.LsxsdCkId", false, "TCk", "CkId", "CkName", "Order by CkName"},
    {DocCK::MasterId, "运货方式(&5)", "cboYhfs", "", "TLsxsd.LsxsdYhfsId", false, "TYhfs", "YhfsId", "YhfsName", "Order by YhfsName"},
    {DocCK::MasterId, "支付方式(&1)", "cboZffs", "", "TLsxsd.LsxsdZffsId", false, "TZffs", "ZffsId", "ZffsName", "Order by ZffsName"},
    {DocCK::MasterId, "业务员(&4)", "cboYwy", "", "TLsxsd.LsxsdYwyId", false, "TYwy", "YwyId", "YwyName", "Order by YwyName"},
    // The operator who saved the sale last; the reset leaves the choice.
    {DocCK::MasterId, "操作员(&7)", "cboCzy", "", "TLsxsd.LsxsdECzyId", false, "TCzy", "CzyId", "CzyName", "Order by CzyName", false, 0, true},
    {DocCK::Contains, "备注(&3)", "txtBz", "", "TLsxsd.LsxsdBz"},
    {DocCK::Number, "记录数", "txtJls", "cboJls", "TLsxsd.LsxsdJls", false, "", "", "", "", false, 1},
    {DocCK::Number, "数量合计", "txtSlhj", "cboSlhj", "TLsxsd.LsxsdSlh", false, "", "", "", "", false, 1},
    {DocCK::Number, "金额和", "txtJehj", "cboJehj", "TLsxsd.LsxsdJeh", false, "", "", "", "", false, 1},
    {DocCK::Number, "其他费用", "txtQtfy", "cboQtfy", "TLsxsd.LsxsdQtfy", false, "", "", "", "", false, 1},
    {DocCK::Number, "应收", "txtYs", "cboYs", "TLsxsd.LsxsdYs", false, "", "", "", "", false, 1},
    {DocCK::Number, "收到", "txtSd", "cboSd", "TLsxsd.LsxsdSd", false, "", "", "", "", false, 1},
    {DocCK::Number, "找零", "txtZl", "cboZl", "TLsxsd.LsxsdZl", false, "", "", "", "", false, 1},
    {DocCK::Number, "成本合计", "txtCbhj", "cboCbhj", "TLsxsd.LsxsdCbhj", false, "", "", "", "", true, 1},
    {DocCK::Number, "利润合计", "txtLrhj", "cboLrhj", "TLsxsd.LsxsdLrhj", false, "", "", "", "", true, 1},
    {DocCK::Number, "总利润", "txtZlr", "cboZlr", "TLsxsd.LsxsdZlr", false, "", "", "", "", true, 1},
    {DocCK::Category, "商品类别(&A)", "txtSpCode", "", "TSp.SpSplbId", true, "", "", "", "", false, 2},
    {DocCK::Contains, "条码(&F)", "txtSpTm", "", "TSp.SpTm", true, "", "", "", "", false, 2},
    {DocCK::Contains, "自编号(&H)", "txtSpNum", "", "TSp.SpNum", true, "", "", "", "", false, 2},
    {DocCK::Contains, "商品名称(&I)", "txtSpName", "", "TSp.SpName", true, "", "", "", "", false, 2},
    {DocCK::Contains, "规格型号(&K)", "txtSpGgxh", "", "TSp.SpGgxh", true, "", "", "", "", false, 2},
    {DocCK::Number, "单价(&M)", "txtDj", "cboDj", "TLsxsdMx.LsxsdMxLsj", true, "", "", "", "", false, 2},
    {DocCK::Number, "数量(&N)", "txtSl", "cboSl", "TLsxsdMx.LsxsdMxSl", true, "", "", "", "", false, 2},
    {DocCK::Number, "金额(&S)", "txtJe", "cboJe", "TLsxsdMx.LsxsdMxJe", true, "", "", "", "", false, 2},
    {DocCK::Number, "成本价(&Y)", "txtCbj", "cboCbj", "TLsxsdMx.LsxsdMxCbj", true, "", "", "", "", true, 2},
    {DocCK::Number, "成本", "txtCb", "cboCb", "TLsxsdMx.LsxsdMxCb", true, "", "", "", "", true, 2},
    {DocCK::Number, "利润", "txtLr", "cboLr", "TLsxsdMx.LsxsdMxLr", true, "", "", "", "", true, 2},
};
constexpr const char* kLsxsdListPages[] = {"第一页(&1)", "第二页(&2)", "第三页(&3)"};

// The push browsers of "其他功能": the sold-together list needs a line to start from.
constexpr DocOtherTool kLsxsdOtherTools[] = {
    {"tolMxBtnSpSellTogether", "浏览并发销售商品", "frmpop_SpListSellTogether", true},
    {"tolMxBtnViewXsdd", "浏览销售订单", "frmpop_XsddViewer"},
    {"tolMxBtnKcOverList", "库存积压的商品", "frmpop_KcOverList"},
};

constexpr DocLineColumn kLsxsdListColumns[] = {
    {"Fix", "", 300, 30},
    {"LsxsdNum", "单号", 1410, 15},
    {"KhName", "客户", 1440, 15},
    {"LsxsdDate", "日期", 1890, 15},
    {"LsxsdJeh", "金额和", 960, 15, false, true},
    {"LsxsdQtfy", "其他费用", 960, 15, false, true},
    {"LsxsdYs", "应收", 960, 15, false, true},
    {"LsxsdSd", "收到", 960, 15, false, true},
    {"LsxsdZl", "找零", 960, 15, false, true},
    {"ZffsName", "支付方式", 1035, 15},
    {"LsxsdZfrq", "支付日期", 2205, 15},
    {"CkName", "仓库", 1020, 15},
    {"YwyName", "业务员", 975, 15},
    {"YhfsName", "运货方式", 1065, 15},
    {"LsxsdShdz", "送货地址", 2655, 15},
    {"CzyName", "操作员", 960, 15},
    {"LsxsdBz", "备注", 1935, 15},
    {"LsxsdJls", "记录数", 930, 15, false, true},
    {"LsxsdSlh", "数量和", 960, 15, false, true},
    {"LsxsdCbhj", "成本合计", 960, 15, false, true, DocCE::None, DocUse::All, "", true},
    {"LsxsdLrhj", "利润合计", 960, 15, false, true, DocCE::None, DocUse::All, "", true},
    {"LsxsdZlr", "总利润", 960, 15, false, true, DocCE::None, DocUse::All, "", true},
    {"LsxsdCkId", "LsxsdCkId", 1170, 30, true},
    {"LsxsdId", "LsxsdId", 1110, 30, true},
    {"RowState", "RowState", 960, 30, true},
};
// clang-format on

double writeLsxsd(const DocDraft& d)
{
    return TLsxsd_Addnew(d.Text("Num"), d.Text("Shdz"), d.Id("KhId"), d.Id("CkId"), d.Id("YhfsId"), d.Id("ZffsId"), d.Date("Date"),
                         d.Date("Zfrq"), d.Id("Ywyid"), d.Text("Bz"), long(d.Num("Jls")), d.Num("Slh"), d.Num("Jeh"), d.Num("Qtfy"),
                         d.Num("Ys"), d.Num("Sd"), d.Num("Zl"), d.Num("Cbhj"), d.Num("Lrhj"), d.Num("Zlr"));
}

double writeLsxsdMx(double id, const DocDraftLine& l, long index)
{
    return TLsxsdMx_Addnew(id, long(l.Num(QStringLiteral("SpId"))), l.Num(QStringLiteral("LsxsdMxLsj")), l.Num(QStringLiteral("LsxsdMxSl")),
                           l.Num(QStringLiteral("LsxsdMxJe")), l.Num(QStringLiteral("LsxsdMxCbj")), l.Num(QStringLiteral("LsxsdMxCb")),
                           l.Num(QStringLiteral("LsxsdMxLr")), l.Text(QStringLiteral("LsxsdMxPackage")),
                           l.Text(QStringLiteral("LsxsdMxPackageNote")), index, l.Text(QStringLiteral("LsxsdMxPackageLeftNote")),
                           l.Text(QStringLiteral("LsxsdMxPackageRightNote")));
}

bool updateLsxsd(const DocDraft& d, double id)
{
    return TLsxsd_Update(d.Text("Num"), d.Text("Shdz"), d.Id("KhId"), d.Id("CkId"), d.Id("YhfsId"), d.Id("ZffsId"), d.Date("Date"),
                         d.Date("Zfrq"), d.Id("Ywyid"), d.Text("Bz"), long(d.Num("Jls")), d.Num("Slh"), d.Num("Jeh"), d.Num("Qtfy"),
                         d.Num("Ys"), d.Num("Sd"), d.Num("Zl"), d.Num("Cbhj"), d.Num("Lrhj"), d.Num("Zlr"), id);
}

bool updateLsxsdMx(double id, const DocDraftLine& l, long index, double mxId)
{
    return TLsxsdMx_Update(id, long(l.Num(QStringLiteral("SpId"))), l.Num(QStringLiteral("LsxsdMxLsj")), l.Num(QStringLiteral("LsxsdMxSl")),
                           l.Num(QStringLiteral("LsxsdMxJe")), l.Num(QStringLiteral("LsxsdMxCbj")), l.Num(QStringLiteral("LsxsdMxCb")),
                           l.Num(QStringLiteral("LsxsdMxLr")), l.Text(QStringLiteral("LsxsdMxPackage")),
                           l.Text(QStringLiteral("LsxsdMxPackageNote")), index, mxId, l.Text(QStringLiteral("LsxsdMxPackageLeftNote")),
                           l.Text(QStringLiteral("LsxsdMxPackageRightNote")));
}

const DocFormRow kLsxsdRow{
    "Lsxsd",
    "新增《零售销售单》",
    "货物明细列表(&L)",
    kLsxsdHeader,
    kLsxsdLines,
    &AddNewRow4Lsxsd,
    "“货物明细列表”中至少要包含一种商品；",
    "“日期”不能和期初日期相同，要求日期要么大于期初日期，要么小于期初日期；",
    "“日期”比期初日期还要早，这样的单据不会更新商品库存，确认要保存吗？",
    "Lsxsd_Print",
    "Lsxsd_Preview",
    "",  // no pay-now: the amount is received at the counter
    "",
    "",
    &writeLsxsd,
    &writeLsxsdMx,
    "修改《零售销售单》",
    "浏览《零售销售单》",
    "回顾《零售销售单》",
    &updateLsxsd,
    &updateLsxsdMx,
    kLsxsdCriteria,
    kLsxsdListColumns,
    "不能删除该零售销售单，详细原因如下：",
    "确认删除零售销售单“%1”吗？",
    "该单据的“日期”比期初日期还要早，删除这样的单据不会更新商品库存，确认要删除吗？",
    "",
    "本单原来的“日期”早于期初日期，通过修改后，“日期”晚于期初日期，这是不允许的。",
    "",  // nothing settles a retail sale
    "",
    nullptr,
    "SpCbj_Gl",
    "btnFk",
    "付款(&M)",
    true,  // sorted at save
    "frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd",
    // Moved before the opening date: asked, and Yes gives back the stock the sale took.
    "本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这种情况将不会更新商品的库存，确认要保存吗？",
    true,
    kLsxsdOtherTools,
    true,  // the counter: receivable, received and change
    kLsxsdListPages,
    true,  // the New form's "显示成本" disabled without the right
    true,  // the Edit grid's rows plain
    true,  // the Edit grid's pickers leave the cell but for barcode, price and picture
    true,  // the Edit grid's stock from order lines only
};

[[maybe_unused]] const bool kLsxsdRowRegistered = RegisterDocFormRow(&kLsxsdRow);
} // namespace

const DocFormRow& LsxsdFormRow() { return kLsxsdRow; }
