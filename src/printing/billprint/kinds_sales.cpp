// The sales side of the document prints: wholesale and retail sales, sales orders,
// quotations, wholesale and retail returns and the two wholesale settlements.  The
// names, captions, types and order of the rows are what stored templates refer to.
#include "printing/billprint/billprintkinds.h"
#include "printing/paramset.h"

namespace {

using namespace paratype;

// Rows whose names are made from the kind's key.
BillHeaderPara keyHeader(const QString& name, const char* label, int type, bool capital = false)
{
    // The values are matched by position, so their order has to follow the members of
    // BillHeaderPara. Its column member, which the splitting and assembly kinds set themselves, is
    // not given here.
    return {name, QString::fromUtf8(label), type, capital};
}
// The counterpart of keyHeader for detail lines. It has no capital flag, so amounts in words are
// asked for in header rows only.
BillDetailField keyField(const QString& name, const char* label, int type)
{
    return {name, QString::fromUtf8(label), type};
}

// Uses the same three name endings as the purchase kinds' lineFields, but with fixed caption
// words. Key Pfxsd gives PfxsdMxPackageNote, PfxsdMxPackageLeftNote and PfxsdMxPackageRightNote.
std::vector<BillDetailField> salesPackageNotes(const QString& key)
{
    return {keyField(key + QStringLiteral("MxPackageNote"), "执货说明(详细)", String),
            keyField(key + QStringLiteral("MxPackageLeftNote"), "执货说明(简短)", String),
            keyField(key + QStringLiteral("MxPackageRightNote"), "执货说明(单位换算关系)", String)};
}

// The price, quantity and amount of a line, with the cost price, cost and profit where
// the kind keeps them, then the packing texts.
std::vector<BillDetailField> salesLineFields(const QString& key, const char* price, bool withCost)
{
    // The price code changes the name but not the caption: Pfxsd with Pfj gives PfxsdMxPfj, Lsxsd
    // with Lsj gives LsxsdMxLsj.
    std::vector<BillDetailField> f = {keyField(key + QStringLiteral("Mx") + QLatin1String(price), "单价", Double),
                                      keyField(key + QStringLiteral("MxSl"), "数量", Double),
                                      keyField(key + QStringLiteral("MxJe"), "金额", Double)};
    // The cost fields go in between the amount and the packing texts, so the order is kept with or
    // without them. A kind with cost ends up with nine fields, one without with six.
    if (withCost) {
        f.push_back(keyField(key + QStringLiteral("MxCbj"), "成本价", Double));
        f.push_back(keyField(key + QStringLiteral("MxCb"), "成本", Double));
        f.push_back(keyField(key + QStringLiteral("MxLr"), "利润", Double));
    }
    // The returned list is a temporary that lives until the loop ends, and push_back copies each
    // entry out of it.
    for (BillDetailField& n : salesPackageNotes(key)) f.push_back(n);
    return f;
}

// The cost total, the profit total and the total profit, each with its words (Null
// without the kind's cost right, as its cost lines are).
void salesCostHeader(std::vector<BillHeaderPara>& h, const QString& key)
{
    // These rows are appended, so the caller must assign its own header list first; an assignment
    // made afterwards would throw them away. For Pfxsd the names are PfxsdCbhj, PfxsdLrhj and
    // PfxsdZlr.
    h.push_back(keyHeader(key + QStringLiteral("Cbhj"), "成本合计", Double, true));
    h.push_back(keyHeader(key + QStringLiteral("Lrhj"), "利润合计", Double, true));
    h.push_back(keyHeader(key + QStringLiteral("Zlr"), "总利润", Double, true));
}

// Sets the common part of the six sales documents that have a customer and goods lines. Header and
// fields stay empty for the caller to fill, and the key must be the prefix used in the row names.
BillPrintKind salesKind(const char* key, const char* billName, const char* linkList, registryfaults::Where where = registryfaults::Where::Here())
{
    BillPrintKind k;
    k.place = registryfaults::Place(where);
    k.key = QString::fromUtf8(key);
    k.billName = QString::fromUtf8(billName);
    k.linkList = QString::fromUtf8(linkList);
    k.detail = BillDetailShape::PartnerItemNumber;
    // Kh also opens the link list of each kind built through this function.
    k.partner = QStringLiteral("Kh");
    return k;
}

} // namespace

// Stands outside the unnamed namespace because the purchase kinds call it as well. The calls pass
// four arguments, so the default for `where` has to come from the declaration in the header and
// cannot be repeated here.
BillPrintKind SettlementBillPrintKind(const char* key, const char* billName, const char* partner, const char* settled, registryfaults::Where where)
{
    BillPrintKind k;
    k.place = registryfaults::Place(where);
    k.key = QString::fromUtf8(key);
    k.billName = QString::fromUtf8(billName);
    // The partner enters through the link list alone: Gys gives "Gys,Zffs,Ywy,Czy". Unlike
    // salesKind, this function does not set k.partner.
    k.linkList = QString::fromUtf8(partner) + QStringLiteral(",Zffs,Ywy,Czy");
    k.detail = BillDetailShape::Settlement;
    // No detail fields are filled in for a settlement, and this flag says so.
    k.fieldSet = false;
    // Key of the document whose bills are settled, for example Pfxsd for the settlement Pfxsjsd.
    k.settled = QString::fromUtf8(settled);
    const QString& s = k.key;
    // Both sides share these five rows, so a change here reaches the purchase settlements too.
    // Only the settled total, such as PfxsjsdBcjshj, also prints in words.
    k.header = {keyHeader(s + QStringLiteral("Num"), "单号", String), keyHeader(s + QStringLiteral("Date"), "日期", DateTime),
                keyHeader(s + QStringLiteral("Bz"), "备注", String), keyHeader(s + QStringLiteral("Jls"), "记录数", Double),
                keyHeader(s + QStringLiteral("Bcjshj"), "本次结算合计", Double, true)};
    return k;
}

// Appends eight kinds to whatever the list already holds: six built here and two settlements. Each
// block has its own k, so nothing carries over from one kind to the next.
void AddSalesBillPrintKinds(std::vector<BillPrintKind>& kinds)
{
    {
        BillPrintKind k = salesKind("Pfxsd", "批发销售单", "Kh,Jsfs,Yhfs,Ywy,Ck,Czy");
        k.header = {BillHeaderRow("PfxsdNum", "单号", String),         BillHeaderRow("PfxsdDate", "日期", DateTime),
                    BillHeaderRow("PfxsdJsqx", "结算期限", DateTime),  BillHeaderRow("PfxsdJsbz", "结算备注", String),
                    BillHeaderRow("PfxsdBz", "备注", String),          BillHeaderRow("PfxsdShdz", "送货地址", String),
                    BillHeaderRow("PfxsdJls", "记录数", Double),       BillHeaderRow("PfxsdSlh", "数量合计", Double),
                    BillHeaderRow("PfxsdJeh", "金额合计", Double, true), BillHeaderRow("PfxsdQtfy", "其他费用", Double, true),
                    BillHeaderRow("PfxsdZje", "总金额", Double, true),  BillHeaderRow("PfxsdYs", "已收款", Double, true),
                    BillHeaderRow("PfxsdQs", "欠收款", Double, true)};
        // Adds three rows to the thirteen above, making sixteen with the cost and profit totals
        // last.
        salesCostHeader(k.header, k.key);
        k.fields = salesLineFields(k.key, "Pfj", true);
        kinds.push_back(k);
    }
    {
        // An order links its status, Ddzt, and has neither the warehouse Ck nor the settlement
        // method Jsfs that the wholesale sale links.
        BillPrintKind k = salesKind("Xsdd", "销售订单", "Kh,Ddzt,Yhfs,Ywy,Czy");
        k.header = {BillHeaderRow("XsddNum", "单号", String),         BillHeaderRow("XsddDate", "日期", DateTime),
                    BillHeaderRow("XsddJhrq", "交货日期", DateTime),  BillHeaderRow("XsddJhdz", "交货地址", String),
                    BillHeaderRow("XsddBz", "备注", String),          BillHeaderRow("XsddJls", "记录数", Double),
                    BillHeaderRow("XsddSlh", "数量合计", Double),     BillHeaderRow("XsddJeh", "金额合计", Double, true),
                    BillHeaderRow("XsddQtfy", "其他费用", Double, true), BillHeaderRow("XsddZje", "总金额", Double, true)};
        salesCostHeader(k.header, k.key);
        // Orders name their price Dj, giving XsddMxDj, and keep cost and profit on the lines as
        // sales do.
        k.fields = salesLineFields(k.key, "Dj", true);
        kinds.push_back(k);
    }
    {
        BillPrintKind k = salesKind("Xsbjd", "销售报价单", "Kh,Ywy,Czy");
        // A quotation has no quantity or amount totals, so salesCostHeader is not called and no
        // row prints in words.
        k.header = {BillHeaderRow("XsbjdNum", "单号", String), BillHeaderRow("XsbjdDate", "日期", DateTime),
                    BillHeaderRow("XsbjdBz", "备注", String), BillHeaderRow("XsbjdJls", "记录数", Double)};
        // A quoted line holds only its goods and its price.
        k.fields = {BillFieldRow("XsbjdMxDj", "单价", Double)};
        kinds.push_back(k);
    }
    {
        BillPrintKind k = salesKind("Lsxsd", "零售销售单", "Kh,Zffs,Yhfs,Ywy,Ck,Czy");
        // Mind the ending Ys: here LsxsdYs is the amount due, while PfxsdYs in the wholesale sale
        // is the amount already received. Retail has no Zje row; it prints the amount due, the
        // amount received and the change.
        k.header = {BillHeaderRow("LsxsdNum", "单号", String),         BillHeaderRow("LsxsdDate", "日期", DateTime),
                    BillHeaderRow("LsxsdZfrq", "支付日期", DateTime),  BillHeaderRow("LsxsdBz", "备注", String),
                    BillHeaderRow("LsxsdShdz", "送货地址", String),    BillHeaderRow("LsxsdJls", "记录数", Double),
                    BillHeaderRow("LsxsdSlh", "数量合计", Double),     BillHeaderRow("LsxsdJeh", "金额合计", Double, true),
                    BillHeaderRow("LsxsdQtfy", "其他费用", Double, true), BillHeaderRow("LsxsdYs", "应收", Double, true),
                    BillHeaderRow("LsxsdSd", "收到", Double, true),     BillHeaderRow("LsxsdZl", "找零", Double, true)};
        salesCostHeader(k.header, k.key);
        k.fields = salesLineFields(k.key, "Lsj", true);
        kinds.push_back(k);
    }
    {
        BillPrintKind k = salesKind("Pfthd", "批发退货单", "Kh,Jsfs,Yhfs,Ywy,Ck,Czy");
        // The money flows back on a return, so the last two rows are paid and still owed, Yf and
        // Qf, in place of the sale's Ys and Qs.
        k.header = {BillHeaderRow("PfthdNum", "单号", String),         BillHeaderRow("PfthdDate", "日期", DateTime),
                    BillHeaderRow("PfthdJsqx", "结算期限", DateTime),  BillHeaderRow("PfthdJsbz", "结算备注", String),
                    BillHeaderRow("PfthdBz", "备注", String),          BillHeaderRow("PfthdJls", "记录数", Double),
                    BillHeaderRow("PfthdSlh", "数量合计", Double),     BillHeaderRow("PfthdJeh", "金额合计", Double, true),
                    BillHeaderRow("PfthdQtfy", "其他费用", Double, true), BillHeaderRow("PfthdZje", "总金额", Double, true),
                    BillHeaderRow("PfthdYf", "已付款", Double, true),   BillHeaderRow("PfthdQf", "欠付款", Double, true)};
        // Returns carry no cost or profit. The false here goes together with the missing
        // salesCostHeader call; change both or neither, or lines and totals will disagree.
        k.fields = salesLineFields(k.key, "Pfj", false);
        kinds.push_back(k);
    }
    {
        BillPrintKind k = salesKind("Lsthd", "零售退货单", "Kh,Zffs,Yhfs,Ywy,Ck,Czy");
        // Like the retail sale this links the payment method and prints a payment date, but it
        // ends at the total amount, with no rows for money received or change.
        k.header = {BillHeaderRow("LsthdNum", "单号", String),         BillHeaderRow("LsthdDate", "日期", DateTime),
                    BillHeaderRow("LsthdZfrq", "支付日期", DateTime),  BillHeaderRow("LsthdBz", "备注", String),
                    BillHeaderRow("LsthdJls", "记录数", Double),       BillHeaderRow("LsthdSlh", "数量合计", Double),
                    BillHeaderRow("LsthdJeh", "金额合计", Double, true), BillHeaderRow("LsthdQtfy", "其他费用", Double, true),
                    BillHeaderRow("LsthdZje", "总金额", Double, true)};
        k.fields = salesLineFields(k.key, "Lsj", false);
        kinds.push_back(k);
    }
    // The settled key comes last and has to be that of the matching document: sales settle Pfxsd,
    // returns settle Pfthd.
    kinds.push_back(SettlementBillPrintKind("Pfxsjsd", "批发销售结算单", "Kh", "Pfxsd"));
    kinds.push_back(SettlementBillPrintKind("Pfthjsd", "批发退货结算单", "Kh", "Pfthd"));
}


// The key literals below must equal those registered above, including the two settlement keys. The
// preview flag and the bill id are passed on unchanged.
void PrintPfxsd(bool blnPreview, double dblPfxsdId) { PrintBillOfKey("Pfxsd", blnPreview, dblPfxsdId); }
void PrintXsdd(bool blnPreview, double dblXsddId) { PrintBillOfKey("Xsdd", blnPreview, dblXsddId); }
void PrintXsbjd(bool blnPreview, double dblXsbjdId) { PrintBillOfKey("Xsbjd", blnPreview, dblXsbjdId); }
void PrintLsxsd(bool blnPreview, double dblLsxsdId) { PrintBillOfKey("Lsxsd", blnPreview, dblLsxsdId); }
void PrintPfthd(bool blnPreview, double dblPfthdId) { PrintBillOfKey("Pfthd", blnPreview, dblPfthdId); }
void PrintLsthd(bool blnPreview, double dblLsthdId) { PrintBillOfKey("Lsthd", blnPreview, dblLsthdId); }
void PrintPfxsjsd(bool blnPreview, double dblPfxsjsdId) { PrintBillOfKey("Pfxsjsd", blnPreview, dblPfxsjsdId); }
void PrintPfthjsd(bool blnPreview, double dblPfthjsdId) { PrintBillOfKey("Pfthjsd", blnPreview, dblPfthjsdId); }
