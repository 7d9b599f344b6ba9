// The default templates of the stock and money documents: transfers, stock-takes,
// splitting and assembly, price adjustments and other income and expense.
#include "printing/deftemplates.h"
#include <array>

namespace {

// The pattern comes after the alignment in the argument list, so a left-aligned date or amount
// still has to name dkLeft first.
constexpr Qt::Alignment dkRight = Qt::AlignRight, dkCentre = Qt::AlignHCenter, dkLeft = Qt::AlignLeft;

// Builds the five leading columns that the transfer, zone count, splitting and assembly tables
// share. Only the row number is tied to the document key k. Callers append their own columns
// behind these. The widths add up to 3150 plus nameWidth: 5950 for 2800, 5150 for 2000.
std::vector<DefTemplateField> dkGoods(const QString& k, int nameWidth)
{
    return {DefKeyField("序号", k, "MxIndex", 500, dkCentre), DefField("商品编号", "SpNum", 1100),
            DefField("商品名称", "SpName", nameWidth), DefField("规格型号", "SpGgxh", 1000),
            DefField("单位", "SpJldw", 550, dkCentre)};
}

} // namespace

// Appends seven templates to t and leaves the entries already there alone, so a second call on the
// same vector adds them again. In each block k repeats the first argument of NewDefTemplate, so
// that the keyed fields carry the key of their own document; a copied block needs both changed.
void AddStockDefTemplates(std::vector<DefTemplate>& t)
{
    {
        const QString k = QStringLiteral("Dkd");
        DefTemplate d = NewDefTemplate("Dkd", "调库单");
        d.header = {DefField("调出仓:", "CkOutName"), DefField("调入仓:", "CkInName"), DefKeyField("单号:", k, "Num"),
                    DefField("业务员:", "YwyName"),   DefField("操作员:", "CzyName"),  DefKeyField("日期:", k, "Date", 0, dkLeft, "yyyy-MM-dd")};
        d.columns = dkGoods(k, 2800);
        d.columns.push_back(DefKeyField("数量", k, "MxSl", 1000, dkRight));
        // Stands last with width 0, after fixed columns of 6950 (5950 from dkGoods and 1000 for
        // the quantity).
        d.columns.push_back(DefKeyField("包装说明", k, "MxPackageNote", 0));
        d.totals = {DefKeyField("记录数:", k, "Jls"), DefKeyField("数量合计:", k, "Slh"), DefKeyField("备注:", k, "Bz")};
        t.push_back(d);
    }
    {
        const QString k = QStringLiteral("Pdhzd");
        DefTemplate d = NewDefTemplate("Pdhzd", "盘点汇总单");
        d.header = {DefField("仓库:", "CkName"),   DefKeyField("单号:", k, "Num"), DefKeyField("日期:", k, "Date", 0, dkLeft, "yyyy-MM-dd"),
                    DefField("业务员:", "YwyName"), DefField("操作员:", "CzyName")};
        // Book, counted and difference figures stand side by side, so this table lists its own
        // columns instead of calling dkGoods: no specification, and narrower goods columns. The
        // fixed widths come to 8800 before the last column.
        d.columns = {DefKeyField("序号", k, "MxIndex", 500, dkCentre),  DefField("商品编号", "SpNum", 1000),
                     DefField("商品名称", "SpName", 1800),          DefField("单位", "SpJldw", 500, dkCentre),
                     DefKeyField("成本价", k, "MxCbj", 800, dkRight, "0.00"), DefKeyField("账面数量", k, "MxZmsl", 800, dkRight),
                     DefKeyField("盘点数量", k, "MxPdsl", 800, dkRight),      DefKeyField("盈亏数量", k, "MxYksl", 800, dkRight),
                     DefKeyField("账面金额", k, "MxZmje", 900, dkRight, "0.00"), DefKeyField("盘点金额", k, "MxPdje", 900, dkRight, "0.00"),
                     DefKeyField("盈亏金额", k, "MxYkje", 0, dkRight, "0.00")};
        // Book, counted and difference follow each other, each as a quantity and an amount; only
        // the amounts in figures carry the two-decimal pattern.
        d.totals = {DefKeyField("账面数量和:", k, "Zmslh"), DefKeyField("账面金额和:", k, "Zmjeh", 0, dkLeft, "0.00"),
                    DefKeyField("盘点数量和:", k, "Pdslh"), DefKeyField("盘点金额和:", k, "Pdjeh", 0, dkLeft, "0.00"),
                    DefKeyField("盈亏数量和:", k, "Ykslh"), DefKeyField("盈亏金额和:", k, "Ykjeh", 0, dkLeft, "0.00"),
                    DefKeyField("盈亏(大写):", k, "YkjehCnMoney"), DefKeyField("备注:", k, "Bz")};
        t.push_back(d);
    }
    {
        const QString k = QStringLiteral("Fqpdd");
        DefTemplate d = NewDefTemplate("Fqpdd", "分区盘点单");
        d.header = {DefField("仓库:", "CkName"),   DefKeyField("单号:", k, "Num"), DefKeyField("日期:", k, "Date", 0, dkLeft, "yyyy-MM-dd"),
                    DefField("业务员:", "YwyName"), DefField("状态:", "FqpddztName"), DefField("操作员:", "CzyName")};
        d.columns = dkGoods(k, 2800);
        d.columns.push_back(DefKeyField("盘点数量", k, "MxSl", 1000, dkRight));
        d.columns.push_back(DefKeyField("包装说明", k, "MxPackageNote", 0));
        d.totals = {DefKeyField("数量和:", k, "Slh"), DefKeyField("备注:", k, "Bz")};
        t.push_back(d);
    }
    // Splitting and assembly differ in four texts, so one body serves both: s[0] is the key, s[1]
    // the title, s[2] the label of the item and s[3] that of its quantity. Both entries spell out
    // the array type because the braced list needs one element type to be deduced.
    for (const auto& s : {std::array<const char*, 4>{"Spcld", "商品拆零单", "拆零商品:", "拆零数量:"},
                          std::array<const char*, 4>{"Spzzd", "商品组装单", "组装商品:", "组装数量:"}}) {
        const QString k = QString::fromUtf8(s[0]);
        DefTemplate d = NewDefTemplate(s[0], s[1]);
        // SpName and SpGgxh stand here with the document key and again in dkGoods without it,
        // which keeps the item being split or assembled apart from the goods in the rows.
        d.header = {DefKeyField("单号:", k, "Num"),       DefKeyField("日期:", k, "Date", 0, dkLeft, "yyyy-MM-dd"), DefField("仓库:", "CkName"),
                    DefKeyField(s[2], k, "SpName"),       DefKeyField("规格型号:", k, "SpGgxh"),  DefKeyField("条码:", k, "SpTm"),
                    DefKeyField(s[3], k, "Sl"),           DefKeyField("成本价:", k, "Cbj", 0, dkLeft, "0.00"),
                    DefKeyField("金额:", k, "Je", 0, dkLeft, "0.00"), DefField("业务员:", "YwyName")};
        // The name column is narrowed to 2000 to make room for price and amount; the fixed columns
        // come to 7950.
        d.columns = dkGoods(k, 2000);
        d.columns.push_back(DefKeyField("数量", k, "MxSl", 800, dkRight));
        d.columns.push_back(DefKeyField("成本价", k, "MxCbj", 900, dkRight, "0.00"));
        d.columns.push_back(DefKeyField("金额", k, "MxJe", 1100, dkRight, "0.00"));
        d.columns.push_back(DefKeyField("包装说明", k, "MxPackageNote", 0));
        d.totals = {DefKeyField("金额和:", k, "Jeh", 0, dkLeft, "0.00"), DefKeyField("金额差:", k, "Jec", 0, dkLeft, "0.00"),
                    DefKeyField("备注:", k, "Bz")};
        t.push_back(d);
    }
    {
        const QString k = QStringLiteral("Tjd");
        DefTemplate d = NewDefTemplate("Tjd", "调价单");
        d.header = {DefField("调价原因:", "TjyyName"), DefKeyField("单号:", k, "Num"), DefKeyField("日期:", k, "Date", 0, dkLeft, "yyyy-MM-dd"),
                    DefField("业务员:", "YwyName"),    DefField("操作员:", "CzyName")};
        // Old and new prices stand in pairs for wholesale, retail and cost. Six columns of 850
        // after 4400 for the first five give 9500 before the last column.
        d.columns = {DefKeyField("序号", k, "MxIndex", 500, dkCentre),           DefField("商品编号", "SpNum", 1000),
                     DefField("商品名称", "SpName", 1700),                   DefField("单位", "SpJldw", 500, dkCentre),
                     DefKeyField("库存", k, "MxSpKc", 700, dkRight),
                     DefKeyField("原批发价", k, "MxSpPfjOld", 850, dkRight, "0.00"), DefKeyField("新批发价", k, "MxSpPfjNew", 850, dkRight, "0.00"),
                     DefKeyField("原零售价", k, "MxSpLsjOld", 850, dkRight, "0.00"), DefKeyField("新零售价", k, "MxSpLsjNew", 850, dkRight, "0.00"),
                     DefKeyField("原成本价", k, "MxSpCbjOld", 850, dkRight, "0.00"), DefKeyField("新成本价", k, "MxSpCbjNew", 850, dkRight, "0.00"),
                     DefKeyField("调整金额", k, "MxTzje", 0, dkRight, "0.00")};
        d.totals = {DefKeyField("原库存金额:", k, "Ykcjehj", 0, dkLeft, "0.00"), DefKeyField("现库存金额:", k, "Xkcjehj", 0, dkLeft, "0.00"),
                    DefKeyField("调整金额:", k, "Tzjehj", 0, dkLeft, "0.00"),   DefKeyField("调整(大写):", k, "TzjehjCnMoney"),
                    DefKeyField("备注:", k, "Bz")};
        t.push_back(d);
    }
    {
        // A single money record: everything stands in the header and the totals.
        const QString k = QStringLiteral("Qtszd");
        DefTemplate d = NewDefTemplate("Qtszd", "其他收支单");
        d.header = {DefField("收支项目:", "SzxmName"), DefKeyField("单号:", k, "Num"), DefKeyField("日期:", k, "Date", 0, dkLeft, "yyyy-MM-dd"),
                    DefField("业务员:", "YwyName"),    DefField("操作员:", "CzyName")};
        // The amount is listed from two fields: Je with a number pattern, and JeCnMoney, the
        // amount in words, without one.
        d.totals = {DefKeyField("金额:", k, "Je", 0, dkLeft, "0.00"), DefKeyField("金额(大写):", k, "JeCnMoney"), DefKeyField("备注:", k, "Bz")};
        t.push_back(d);
    }
}
