// The default templates of the purchase orders, returns and settlements and of the
// other stock-out and stock-in documents.
#include "printing/deftemplates.h"
#include <array>

namespace {

// Adds six purchase and stock document descriptions to the list that DefTemplates() is building.
// Each block picks a key such as "Cgdd" and makes most field names from it, while names shared
// between documents, like GysName, are written out whole. BuildDefaultLayout() later places the
// fields by their position in the vectors, so moving an entry moves it on paper. All this runs
// inside the initialiser of the static list, so nothing here may call DefTemplates() or
// FindDefTemplate().
constexpr Qt::Alignment dpRight = Qt::AlignRight, dpCentre = Qt::AlignHCenter, dpLeft = Qt::AlignLeft;

// Goods, quantity, price and amount of a line; `dfhh` adds the supplier's item number.
std::vector<DefTemplateField> dpLineColumns(const QString& k, const char* price, const char* priceCaption, bool dfhh)
{
    std::vector<DefTemplateField> c = {DefKeyField("序号", k, "MxIndex", 500, dpCentre), DefField("商品编号", "SpNum", 1100)};
    if (dfhh) c.push_back(DefField("对方货号", "GysspDfhh", 1000));
    // Without the 1000 twips of the supplier's number the name gets 600 more, so the fixed widths
    // add up to 8550 instead of 8950.
    c.push_back(DefField("商品名称", "SpName", dfhh ? 2000 : 2600));
    c.push_back(DefField("规格型号", "SpGgxh", 1000));
    c.push_back(DefField("单位", "SpJldw", 550, dpCentre));
    c.push_back(DefKeyField("数量", k, "MxSl", 800, dpRight));
    // The price suffix differs by document and is joined after "Mx": key "Cgthd" with "Jhj" gives
    // "CgthdMxJhj". The braces fill DefTemplateField in the order of its members, so a member
    // inserted there shifts these values.
    c.push_back({QString::fromUtf8(priceCaption), k + QStringLiteral("Mx") + QLatin1String(price), 900, dpRight,
                 QStringLiteral("0.00")});
    c.push_back(DefKeyField("金额", k, "MxJe", 1100, dpRight, "0.00"));
    // Width 0 belongs on the last column, which takes what is left of the line.
    // BuildDefaultLayout() counts it with the width of its caption, here 4 * 9 * 20 + 120 = 840
    // twips.
    c.push_back(DefKeyField("包装说明", k, "MxPackageNote", 0));
    return c;
}

} // namespace

void AddPurchaseDefTemplates(std::vector<DefTemplate>& t)
{
    {
        const QString k = QStringLiteral("Cgdd");
        DefTemplate d = NewDefTemplate("Cgdd", "采购订单");
        d.header = {DefField("供应商:", "GysName"),   DefKeyField("单号:", k, "Num"),  DefKeyField("日期:", k, "Date", 0, dpLeft, "yyyy-MM-dd"),
                    DefField("订单状态:", "DdztName"), DefField("业务员:", "YwyName"), DefKeyField("交货日期:", k, "Jhrq", 0, dpLeft, "yyyy-MM-dd"),
                    DefField("运货方式:", "YhfsName"), DefField("供应商电话:", "GysTel"), DefKeyField("交货地址:", k, "Jhdz")};
        d.columns = dpLineColumns(k, "Dj", "单价", true);
        // Totals fill two a row, left then right: quantity beside amount, other costs beside the
        // grand total, the amount in words beside the note.
        d.totals = {DefKeyField("数量合计:", k, "Slh"),  DefKeyField("金额合计:", k, "Jeh", 0, dpLeft, "0.00"),
                    DefKeyField("其他费用:", k, "Qtfy", 0, dpLeft, "0.00"), DefKeyField("总金额:", k, "Zje", 0, dpLeft, "0.00"),
                    DefKeyField("总金额(大写):", k, "ZjeCnMoney"), DefKeyField("备注:", k, "Bz")};
        t.push_back(d);
    }
    {
        const QString k = QStringLiteral("Cgthd");
        DefTemplate d = NewDefTemplate("Cgthd", "采购退货单");
        d.header = {DefField("供应商:", "GysName"),   DefKeyField("单号:", k, "Num"),  DefKeyField("日期:", k, "Date", 0, dpLeft, "yyyy-MM-dd"),
                    DefField("仓库:", "CkName"),      DefField("结算方式:", "JsfsName"), DefKeyField("结算期限:", k, "Jsqx", 0, dpLeft, "yyyy-MM-dd"),
                    DefField("业务员:", "YwyName"),   DefField("运货方式:", "YhfsName"), DefKeyField("结算备注:", k, "Jsbz")};
        d.columns = dpLineColumns(k, "Jhj", "单价", true);
        d.totals = {DefKeyField("数量合计:", k, "Slh"),  DefKeyField("金额合计:", k, "Jeh", 0, dpLeft, "0.00"),
                    DefKeyField("其他费用:", k, "Qtfy", 0, dpLeft, "0.00"), DefKeyField("总金额:", k, "Zje", 0, dpLeft, "0.00"),
                    DefKeyField("总金额(大写):", k, "ZjeCnMoney"), DefKeyField("备注:", k, "Bz")};
        t.push_back(d);
    }
    for (const auto& s : {std::array<const char*, 4>{"Cgjhjsd", "采购进货结算单", "进货单号", "Cgjhd"},
                          std::array<const char*, 4>{"Cgthjsd", "采购退货结算单", "退货单号", "Cgthd"}}) {
        // k is the settlement's own key and doc the key of the document it settles. In the first
        // pass the number column is CgjhdNum, while the amount settled is CgjhjsdMxJsje.
        const QString k = QString::fromUtf8(s[0]), doc = QString::fromUtf8(s[3]);
        DefTemplate d = NewDefTemplate(s[0], s[1]);
        d.header = {DefField("供应商:", "GysName"),    DefKeyField("单号:", k, "Num"), DefKeyField("日期:", k, "Date", 0, dpLeft, "yyyy-MM-dd"),
                    DefField("支付方式:", "ZffsName"), DefField("业务员:", "YwyName"), DefField("供应商电话:", "GysTel")};
        d.columns = {DefKeyField("序号", k, "MxIndex", 600, dpCentre), DefKeyField(s[2], doc, "Num", 3200),
                     DefKeyField("单据日期", doc, "DateEx", 2200, dpCentre), DefKeyField("单据总金额", doc, "Zje", 2400, dpRight, "0.00"),
                     DefKeyField("本次结算", k, "MxJsje", 0, dpRight, "0.00")};
        d.totals = {DefKeyField("本次结算合计:", k, "Bcjshj", 0, dpLeft, "0.00"), DefKeyField("合计(大写):", k, "BcjshjCnMoney"),
                    DefKeyField("备注:", k, "Bz")};
        t.push_back(d);
    }
    for (const auto& s : {std::array<const char*, 4>{"Qtccd", "其他出仓单", "出仓原因:", "QtccyyName"},
                          std::array<const char*, 4>{"Qtjcd", "其他进仓单", "进仓原因:", "QtjcyyName"}}) {
        const QString k = QString::fromUtf8(s[0]);
        DefTemplate d = NewDefTemplate(s[0], s[1]);
        // s[2] brings its own colon because it is a header caption; in the settlement loop above
        // it heads a column and has none.
        d.header = {DefField(s[2], s[3]),          DefKeyField("单号:", k, "Num"), DefKeyField("日期:", k, "Date", 0, dpLeft, "yyyy-MM-dd"),
                    DefField("仓库:", "CkName"),   DefField("业务员:", "YwyName"), DefField("操作员:", "CzyName")};
        // These documents show a cost price, QtccdMxCbj for the first, and have no supplier, hence
        // no supplier's item number.
        d.columns = dpLineColumns(k, "Cbj", "成本价", false);
        d.totals = {DefKeyField("数量合计:", k, "Slh"), DefKeyField("金额合计:", k, "Jeh", 0, dpLeft, "0.00"),
                    DefKeyField("金额(大写):", k, "JehCnMoney"), DefKeyField("备注:", k, "Bz")};
        t.push_back(d);
    }
}
