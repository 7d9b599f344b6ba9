// The stock and money side of the document prints: transfers, stock-take summaries and
// zone stock-takes, splitting and assembly, price adjustments and other income and
// expense.  None of them has a detail field set.  The names, captions, types and
// order of the rows are what stored templates refer to.
#include "printing/billprint/billprintkinds.h"
#include "printing/paramset.h"

namespace {

using namespace paratype;

BillPrintKind stockKind(const char* key, const char* billName, const char* linkList, registryfaults::Where where = registryfaults::Where::Here())
{
    BillPrintKind k;
    k.place = registryfaults::Place(where);
    k.key = QString::fromUtf8(key);
    k.billName = QString::fromUtf8(billName);
    k.linkList = QString::fromUtf8(linkList);
    k.detail = BillDetailShape::Plain;
    k.fieldSet = false;
    return k;
}

BillHeaderPara row(const QString& name, const QString& label, int type, bool capital = false)
{
    return {name, label, type, capital};
}

// Splitting and assembly: one design whose names differ only by the kind key and the
// words for the header goods.
BillPrintKind goodsMakeKind(const char* key, const char* billName, const char* goodsWords, registryfaults::Where where = registryfaults::Where::Here())
{
    BillPrintKind k = stockKind(key, billName, "Ywy,Ck,Czy", where);
    const QString s = k.key, g = QString::fromUtf8(goodsWords);
    // The header goods are joined too: their barcode, name, model and unit print under
    // the document's own names.
    k.joins = {{QStringLiteral("Sp"), s + QStringLiteral("SpId"), QString()},
               {QStringLiteral("Ywy"), s + QStringLiteral("YwyId"), QString()},
               {QStringLiteral("Ck"), s + QStringLiteral("CkId"), QString()},
               {QStringLiteral("Czy"), s + QStringLiteral("ECzyId"), QString()}};
    k.header = {row(s + QStringLiteral("Sl"), g + QStringLiteral("数量"), Double),
                row(s + QStringLiteral("Cbj"), g + QStringLiteral("成本价"), Double),
                row(s + QStringLiteral("Je"), g + QStringLiteral("金额"), Double, true),
                row(s + QStringLiteral("Jeh"), QStringLiteral("金额和"), Double, true),
                row(s + QStringLiteral("Jec"), QStringLiteral("金额差"), Double, true),
                row(s + QStringLiteral("Num"), QStringLiteral("单号"), String),
                row(s + QStringLiteral("Bz"), QStringLiteral("备注"), String)};
    for (const auto& [col, words] : {std::pair{"SpTm", "条码"}, std::pair{"SpName", "名称"},
                                     std::pair{"SpGgxh", "规格型号"}, std::pair{"SpJldw", "计量单位"}}) {
        BillHeaderPara h = row(s + QLatin1String(col), g + QString::fromUtf8(words), String);
        h.column = QString::fromLatin1(col);
        k.header.push_back(h);
    }
    k.header.push_back(row(s + QStringLiteral("Date"), QStringLiteral("日期"), DateTime));
    // The figures at cost follow the kind's rights (DocKind::figureRights).
    return k;
}

} // namespace

void AddStockBillPrintKinds(std::vector<BillPrintKind>& kinds)
{
    {
        // The warehouse table takes part twice, so both warehouses are read through
        // named columns and no warehouse token is passed.
        BillPrintKind k = stockKind("Dkd", "调库单", "Ywy,Czy");
        k.extraColumns = QStringLiteral(", TCkOut.CkNum as CkOutNum, TCkOut.CkName as CkOutName"
                                        ", TCkIn.CkNum as CkInNum, TCkIn.CkName as CkInName");
        k.joins = {{QStringLiteral("Ck"), QStringLiteral("DkdInCkId"), QStringLiteral("TCkIn")},
                   {QStringLiteral("Ywy"), QStringLiteral("DkdYwyId"), QString()},
                   {QStringLiteral("Ck"), QStringLiteral("DkdOutCkId"), QStringLiteral("TCkOut")},
                   {QStringLiteral("Czy"), QStringLiteral("DkdECzyId"), QString()}};
        k.header = {BillHeaderRow("CkOutNum", "调出仓编号", String), BillHeaderRow("CkOutName", "调出仓名称", String),
                    BillHeaderRow("CkInNum", "调入仓编号", String),  BillHeaderRow("CkInName", "调入仓名称", String),
                    BillHeaderRow("DkdNum", "单号", String),         BillHeaderRow("DkdDate", "日期", DateTime),
                    BillHeaderRow("DkdBz", "备注", String),          BillHeaderRow("DkdJls", "记录数", Double),
                    BillHeaderRow("DkdSlh", "数量合计", Double)};
        kinds.push_back(k);
    }
    {
        // Its lines print in line order like every other kind's.
        BillPrintKind k = stockKind("Pdhzd", "盘点汇总单", "Ywy,Ck,Czy");
        k.header = {BillHeaderRow("PdhzdNum", "单号", String),          BillHeaderRow("PdhzdDate", "日期", DateTime),
                    BillHeaderRow("PdhzdBz", "备注", String),           BillHeaderRow("PdhzdZmslh", "账面数量和", Double),
                    BillHeaderRow("PdhzdPdslh", "盘点数量和", Double),  BillHeaderRow("PdhzdYkslh", "盈亏数量和", Double),
                    BillHeaderRow("PdhzdZmjeh", "账面金额和", Double, true), BillHeaderRow("PdhzdPdjeh", "盘点金额和", Double, true),
                    BillHeaderRow("PdhzdYkjeh", "盈亏金额和", Double, true)};
        kinds.push_back(k);
    }
    {
        BillPrintKind k = stockKind("Fqpdd", "分区盘点单", "Ywy,Ck,Czy,Fqpddzt");
        k.joins = {{QStringLiteral("Ck"), QStringLiteral("FqpddCkId"), QString()},
                   {QStringLiteral("Ywy"), QStringLiteral("FqpddYwyId"), QString()},
                   {QStringLiteral("Fqpddzt"), QStringLiteral("FqpddFqpddztId"), QString()},
                   {QStringLiteral("Czy"), QStringLiteral("FqpddECzyId"), QString()}};
        k.header = {BillHeaderRow("FqpddBz", "备注", String), BillHeaderRow("FqpddNum", "单号", String),
                    BillHeaderRow("FqpddSlh", "数量和", Double), BillHeaderRow("FqpddDate", "日期", DateTime)};
        kinds.push_back(k);
    }
    kinds.push_back(goodsMakeKind("Spcld", "商品拆零单", "拆零商品"));
    kinds.push_back(goodsMakeKind("Spzzd", "商品组装单", "组装商品"));
    {
        BillPrintKind k = stockKind("Tjd", "调价单", "Tjyy,Ywy,Czy");
        k.header = {BillHeaderRow("TjdBz", "备注", String),
                    BillHeaderRow("TjdYkcjehj", "原库存金额合计", Double, true),
                    BillHeaderRow("TjdXkcjehj", "现库存金额合计", Double, true),
                    BillHeaderRow("TjdTzjehj", "调整金额合计", Double, true),
                    BillHeaderRow("TjdNum", "单号", String),
                    BillHeaderRow("TjdDate", "日期", DateTime)};
        // The price pairs, the stock values, the adjustment and their totals follow the
        // kind's rights (DocKind::figureRights).
        kinds.push_back(k);
    }
    {
        // A single money record: its templates get one empty placeholder line.
        BillPrintKind k = stockKind("Qtszd", "其他收支单", "Szxm,Ywy,Czy");
        k.detail = BillDetailShape::Placeholder;
        k.header = {BillHeaderRow("QtszdBz", "备注", String), BillHeaderRow("QtszdJe", "金额", Double, true),
                    BillHeaderRow("QtszdNum", "单号", String), BillHeaderRow("QtszdDate", "日期", DateTime)};
        kinds.push_back(k);
    }
}

void PrintDkd(bool blnPreview, double dblBillId) { PrintBillOfKey("Dkd", blnPreview, dblBillId); }
void PrintPdhzd(bool blnPreview, double dblBillId) { PrintBillOfKey("Pdhzd", blnPreview, dblBillId); }
void PrintFqpdd(bool blnPreview, double dblBillId) { PrintBillOfKey("Fqpdd", blnPreview, dblBillId); }
void PrintSpcld(bool blnPreview, double dblBillId) { PrintBillOfKey("Spcld", blnPreview, dblBillId); }
void PrintSpzzd(bool blnPreview, double dblBillId) { PrintBillOfKey("Spzzd", blnPreview, dblBillId); }
void PrintTjd(bool blnPreview, double dblBillId) { PrintBillOfKey("Tjd", blnPreview, dblBillId); }
void PrintQtszd(bool blnPreview, double dblBillId) { PrintBillOfKey("Qtszd", blnPreview, dblBillId); }
