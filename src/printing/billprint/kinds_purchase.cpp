// The purchase side of the document prints: purchase orders, purchase returns and the
// two purchase settlements, and the other stock-out and stock-in documents.  The
// names, captions, types and order of the rows are what stored templates refer to.
#include "printing/billprint/billprintkinds.h"
#include "printing/paramset.h"

namespace {

using namespace paratype;

// Fills in what the order and the return share and leaves header and fields empty, so the caller
// sets both before adding the kind. The key does double duty: lineFields puts it in front of the
// line names, and the print functions at the end of the file ask for the kind by it. The default
// for `where` is evaluated afresh at each call that leaves it out.
BillPrintKind purchaseKind(const char* key, const char* billName, const char* linkList, registryfaults::Where where = registryfaults::Where::Here())
{
    BillPrintKind k;
    k.place = registryfaults::Place(where);
    k.key = QString::fromUtf8(key);
    k.billName = QString::fromUtf8(billName);
    k.linkList = QString::fromUtf8(linkList);
    k.detail = BillDetailShape::PartnerItemNumber;
    // Gys is also the first entry of both link lists passed in here; keep the two in step.
    k.partner = QStringLiteral("Gys");
    return k;
}

// Price, quantity and amount of a line, then its packing texts under `noteWords`.
std::vector<BillDetailField> lineFields(const QString& key, const char* price, const char* priceLabel,
                                        const char* noteWords)
{
    // Captions hold Chinese text and are read as UTF-8, while the price code goes through
    // QLatin1String and so has to stay plain ASCII.
    const QString n = QString::fromUtf8(noteWords);
    // Only the price name varies between kinds. Key Cgdd with price Dj gives CgddMxDj, followed by
    // the fixed CgddMxSl and CgddMxJe.
    return {{key + QStringLiteral("Mx") + QLatin1String(price), QString::fromUtf8(priceLabel), Double},
            {key + QStringLiteral("MxSl"), QStringLiteral("数量"), Double},
            {key + QStringLiteral("MxJe"), QStringLiteral("金额"), Double},
            {key + QStringLiteral("MxPackageNote"), n + QStringLiteral("(详细)"), String},
            {key + QStringLiteral("MxPackageLeftNote"), n + QStringLiteral("(简短)"), String},
            {key + QStringLiteral("MxPackageRightNote"), n + QStringLiteral("(单位换算关系)"), String}};
}

// Other stock-out and stock-in: the movement's reason stands where other kinds have
// their partner, and the lines keep only their cost price.
BillPrintKind otherStockKind(const char* key, const char* billName, const char* reason, registryfaults::Where where = registryfaults::Where::Here())
{
    BillPrintKind k;
    k.place = registryfaults::Place(where);
    k.key = QString::fromUtf8(key);
    k.billName = QString::fromUtf8(billName);
    // The reason takes the first place in the list: Qtccyy gives "Qtccyy,Ywy,Ck,Czy". The partner
    // member is left at its default.
    k.linkList = QString::fromUtf8(reason) + QStringLiteral(",Ywy,Ck,Czy");
    k.detail = BillDetailShape::Plain;
    // A reference to the kind's own key, so the key must be assigned before this point. Changing
    // it further down would not rename rows already built.
    const QString& s = k.key;
    k.header = {{s + QStringLiteral("Num"), QStringLiteral("单号"), String},
                {s + QStringLiteral("Date"), QStringLiteral("日期"), DateTime},
                {s + QStringLiteral("Bz"), QStringLiteral("备注"), String},
                {s + QStringLiteral("Jls"), QStringLiteral("记录数"), Double},
                {s + QStringLiteral("Slh"), QStringLiteral("数量合计"), Double},
                {s + QStringLiteral("Jeh"), QStringLiteral("金额合计"), Double, true}};
    // Cost price takes the price position, giving QtccdMxCbj for Qtccd.
    k.fields = lineFields(s, "Cbj", "成本价", "包装说明");
    return k;
}

} // namespace

// Appends six kinds without clearing the list or looking for duplicates, so a second call on the
// same list would add each of them again.
void AddPurchaseBillPrintKinds(std::vector<BillPrintKind>& kinds)
{
    {
        BillPrintKind k = purchaseKind("Cgdd", "采购订单", "Gys,Ddzt,Yhfs,Ywy,Czy");
        // These names are written out in full, so nothing but care keeps their prefix equal to the
        // key above. The trailing true marks money rows that also print in words.
        k.header = {BillHeaderRow("CgddNum", "单号", String),         BillHeaderRow("CgddDate", "日期", DateTime),
                    BillHeaderRow("CgddJhrq", "交货日期", DateTime),  BillHeaderRow("CgddJhdz", "交货地址", String),
                    BillHeaderRow("CgddBz", "备注", String),          BillHeaderRow("CgddJls", "记录数", Double),
                    BillHeaderRow("CgddSlh", "数量合计", Double),     BillHeaderRow("CgddJeh", "金额合计", Double, true),
                    BillHeaderRow("CgddQtfy", "其他费用", Double, true), BillHeaderRow("CgddZje", "总金额", Double, true)};
        k.fields = lineFields(k.key, "Dj", "单价", "执货说明");
        // The list receives a copy, so header and fields must be complete by now; later changes to
        // k would be lost.
        kinds.push_back(k);
    }
    {
        // The refunds received and owed (CgthdYs, CgthdQs) are not printed.
        BillPrintKind k = purchaseKind("Cgthd", "采购退货单", "Gys,Jsfs,Yhfs,Ywy,Ck,Czy");
        k.header = {BillHeaderRow("CgthdNum", "单号", String),         BillHeaderRow("CgthdDate", "日期", DateTime),
                    BillHeaderRow("CgthdJsqx", "结算期限", DateTime),  BillHeaderRow("CgthdJsbz", "结算备注", String),
                    BillHeaderRow("CgthdBz", "备注", String),          BillHeaderRow("CgthdJls", "记录数", Double),
                    BillHeaderRow("CgthdSlh", "数量合计", Double),     BillHeaderRow("CgthdJeh", "金额合计", Double, true),
                    BillHeaderRow("CgthdQtfy", "其他费用", Double, true), BillHeaderRow("CgthdZje", "总金额", Double, true)};
        // The return's price is CgthdMxJhj, the order's CgddMxDj, though both carry the same
        // caption.
        k.fields = lineFields(k.key, "Jhj", "单价", "执货说明");
        kinds.push_back(k);
    }
    // The last argument names the document being settled, not the settlement itself. Cgjhd is
    // given by name only; this function adds no kind for it.
    kinds.push_back(SettlementBillPrintKind("Cgjhjsd", "采购进货结算单", "Gys", "Cgjhd"));
    kinds.push_back(SettlementBillPrintKind("Cgthjsd", "采购退货结算单", "Gys", "Cgthd"));
    kinds.push_back(otherStockKind("Qtccd", "其他出仓单", "Qtccyy"));
    kinds.push_back(otherStockKind("Qtjcd", "其他进仓单", "Qtjcyy"));
}

// Each of these functions only ties a name to a key. The literal must match a key added above
// letter for letter, since the compiler cannot check it.
void PrintCgdd(bool blnPreview, double dblCgddId) { PrintBillOfKey("Cgdd", blnPreview, dblCgddId); }
void PrintCgthd(bool blnPreview, double dblCgthdId) { PrintBillOfKey("Cgthd", blnPreview, dblCgthdId); }
void PrintCgjhjsd(bool blnPreview, double dblCgjhjsdId) { PrintBillOfKey("Cgjhjsd", blnPreview, dblCgjhjsdId); }
void PrintCgthjsd(bool blnPreview, double dblCgthjsdId) { PrintBillOfKey("Cgthjsd", blnPreview, dblCgthjsdId); }
void PrintQtccd(bool blnPreview, double dblQtccdId) { PrintBillOfKey("Qtccd", blnPreview, dblQtccdId); }
void PrintQtjcd(bool blnPreview, double dblQtjcdId) { PrintBillOfKey("Qtjcd", blnPreview, dblQtjcdId); }
