// The default templates of the sales documents and of the customer and supplier
// catalogues: what a new program folder prints until the operator designs his own.
#include "printing/deftemplates.h"
#include <array>

namespace {

// Adds eleven descriptions to the list DefTemplates() is building: the sales documents, their
// settlements and three catalogues. Field names are mostly spelled out in full, and they are the
// only link to the printed data, so a name must match the parameter or detail column exactly as
// the print supplies it. The helpers share the goods and amount columns between documents; the
// settlements and catalogues set out their own. Header fields are laid three a row and totals two
// a row in the order given here. The code runs while the static list is being initialised and must
// not ask for that list itself.
constexpr Qt::Alignment dsRight = Qt::AlignRight, dsCentre = Qt::AlignHCenter, dsLeft = Qt::AlignLeft;

// The goods columns every sales line starts with; the customer's own item number
// follows the goods number.
std::vector<DefTemplateField> dsGoodsColumns(const char* index)
{
    // These six widths add up to 6150 twips, the base for judging what a document may add before
    // BuildDefaultLayout() turns the page to landscape. Only the line number's field depends on
    // the document, so its name is passed in.
    return {DefField("序号", index, 500, dsCentre),  DefField("商品编号", "SpNum", 1100),
            DefField("客户货号", "Khspdfhh", 1000),  DefField("商品名称", "SpName", 2000),
            DefField("规格型号", "SpGgxh", 1000),    DefField("单位", "SpJldw", 550, dsCentre)};
}

// The names come in whole because the price field follows no common suffix: PfxsdMxPfj for
// wholesale, LsxsdMxLsj for retail, XsddMxDj for orders. All five parameters have one type, so two
// swapped arguments still compile and print under each other's caption.
std::vector<DefTemplateField> dsLineColumns(const char* index, const char* qty, const char* price, const char* amount,
                                            const char* note)
{
    std::vector<DefTemplateField> c = dsGoodsColumns(index);
    c.push_back(DefField("数量", qty, 800, dsRight));
    c.push_back(DefField("单价", price, 900, dsRight, "0.00"));
    c.push_back(DefField("金额", amount, 1100, dsRight, "0.00"));
    // The note goes last with width 0 and takes the rest of the line after 8950 twips of fixed
    // columns. A column added behind it would reduce it to the width of its caption.
    c.push_back(DefField("包装说明", note, 0));
    return c;
}

// Leaves footnote and pageNumbers at their defaults, so every document here gets both in its page
// footer. The place stays empty too, which DefTemplateNameFaults() words as a description of the
// deftemplates sources.
DefTemplate dsTemplate(const char* name, const char* title)
{
    DefTemplate t;
    t.name = QString::fromUtf8(name);
    t.title = QString::fromUtf8(title);
    return t;
}

} // namespace

// The name given to each template becomes its folder, its file and its default key: "Pfxsd" gives
// Rpt/Pfxsd/Pfxsd.xml and Pfxsd_Print_DefRpt. It must be unique with case ignored, since
// FindDefTemplate() returns the first match and a second description would be written over the
// first file.
void AddSalesDefTemplates(std::vector<DefTemplate>& t)
{
    {
        DefTemplate d = dsTemplate("Pfxsd", "批发销售单");
        // The tenth field, the delivery address, opens a fourth row by itself. The header section
        // is then 940 + 3 * 330 + 330 + 60 = 2320 twips high, against 1990 for nine fields.
        d.header = {DefField("客户:", "KhName"),       DefField("单号:", "PfxsdNum"),     DefField("日期:", "PfxsdDate", 0, dsLeft, "yyyy-MM-dd"),
                    DefField("仓库:", "CkName"),       DefField("结算方式:", "JsfsName"), DefField("结算期限:", "PfxsdJsqx", 0, dsLeft, "yyyy-MM-dd"),
                    DefField("业务员:", "YwyName"),    DefField("运货方式:", "YhfsName"), DefField("客户电话:", "KhTel"),
                    DefField("送货地址:", "PfxsdShdz")};
        d.columns = dsLineColumns("PfxsdMxIndex", "PfxsdMxSl", "PfxsdMxPfj", "PfxsdMxJe", "PfxsdMxPackageNote");
        // Eight totals make four rows, so the received and the outstanding amounts stand in the
        // last two rows, each on its own side: the first at the right of the third, the second at
        // the left of the fourth.
        d.totals = {DefField("数量合计:", "PfxsdSlh"),          DefField("金额合计:", "PfxsdJeh", 0, dsLeft, "0.00"),
                    DefField("其他费用:", "PfxsdQtfy", 0, dsLeft, "0.00"), DefField("总金额:", "PfxsdZje", 0, dsLeft, "0.00"),
                    DefField("总金额(大写):", "PfxsdZjeCnMoney"),  DefField("已收款:", "PfxsdYs", 0, dsLeft, "0.00"),
                    DefField("欠收款:", "PfxsdQs", 0, dsLeft, "0.00"), DefField("备注:", "PfxsdBz")};
        t.push_back(d);
    }
    {
        DefTemplate d = dsTemplate("Xsdd", "销售订单");
        d.header = {DefField("客户:", "KhName"),       DefField("单号:", "XsddNum"),       DefField("日期:", "XsddDate", 0, dsLeft, "yyyy-MM-dd"),
                    DefField("订单状态:", "DdztName"), DefField("业务员:", "YwyName"),     DefField("交货日期:", "XsddJhrq", 0, dsLeft, "yyyy-MM-dd"),
                    DefField("运货方式:", "YhfsName"), DefField("客户电话:", "KhTel"),     DefField("交货地址:", "XsddJhdz")};
        d.columns = dsLineColumns("XsddMxIndex", "XsddMxSl", "XsddMxDj", "XsddMxJe", "XsddMxPackageNote");
        d.totals = {DefField("数量合计:", "XsddSlh"),          DefField("金额合计:", "XsddJeh", 0, dsLeft, "0.00"),
                    DefField("其他费用:", "XsddQtfy", 0, dsLeft, "0.00"), DefField("总金额:", "XsddZje", 0, dsLeft, "0.00"),
                    DefField("总金额(大写):", "XsddZjeCnMoney"),  DefField("备注:", "XsddBz")};
        t.push_back(d);
    }
    {
        DefTemplate d = dsTemplate("Xsbjd", "销售报价单");
        d.header = {DefField("客户:", "KhName"), DefField("单号:", "XsbjdNum"), DefField("日期:", "XsbjdDate", 0, dsLeft, "yyyy-MM-dd"),
                    DefField("联系人:", "KhLxr"), DefField("客户电话:", "KhTel"), DefField("业务员:", "YwyName")};
        // A quotation has no quantity or amount, so it takes the goods columns alone and adds its
        // price itself instead of going through dsLineColumns().
        d.columns = dsGoodsColumns("XsbjdMxIndex");
        d.columns.push_back(DefField("单价", "XsbjdMxDj", 1300, dsRight, "0.00"));
        // The place of origin is the open-ended last column here; the price before it must keep a
        // width of its own.
        d.columns.push_back(DefField("产地", "SpCd", 0));
        // With no amounts to add up, the footer gives the number of records and the note.
        d.totals = {DefField("记录数:", "XsbjdJls"), DefField("备注:", "XsbjdBz")};
        t.push_back(d);
    }
    {
        DefTemplate d = dsTemplate("Lsxsd", "零售销售单");
        d.header = {DefField("客户:", "KhName"),       DefField("单号:", "LsxsdNum"),     DefField("日期:", "LsxsdDate", 0, dsLeft, "yyyy-MM-dd"),
                    DefField("仓库:", "CkName"),       DefField("支付方式:", "ZffsName"), DefField("支付日期:", "LsxsdZfrq", 0, dsLeft, "yyyy-MM-dd"),
                    DefField("业务员:", "YwyName"),    DefField("运货方式:", "YhfsName"), DefField("送货地址:", "LsxsdShdz")};
        d.columns = dsLineColumns("LsxsdMxIndex", "LsxsdMxSl", "LsxsdMxLsj", "LsxsdMxJe", "LsxsdMxPackageNote");
        // The suffix Ys is captioned as the amount due here but as the amount already received in
        // Pfxsd, so captions cannot be copied between the two by suffix. The amount in words
        // follows LsxsdYs too, not a Zje field.
        d.totals = {DefField("数量合计:", "LsxsdSlh"),          DefField("金额合计:", "LsxsdJeh", 0, dsLeft, "0.00"),
                    DefField("其他费用:", "LsxsdQtfy", 0, dsLeft, "0.00"), DefField("应收:", "LsxsdYs", 0, dsLeft, "0.00"),
                    DefField("应收(大写):", "LsxsdYsCnMoney"),     DefField("收到:", "LsxsdSd", 0, dsLeft, "0.00"),
                    DefField("找零:", "LsxsdZl", 0, dsLeft, "0.00"), DefField("备注:", "LsxsdBz")};
        t.push_back(d);
    }
    {
        DefTemplate d = dsTemplate("Pfthd", "批发退货单");
        d.header = {DefField("客户:", "KhName"),       DefField("单号:", "PfthdNum"),     DefField("日期:", "PfthdDate", 0, dsLeft, "yyyy-MM-dd"),
                    DefField("仓库:", "CkName"),       DefField("结算方式:", "JsfsName"), DefField("结算期限:", "PfthdJsqx", 0, dsLeft, "yyyy-MM-dd"),
                    DefField("业务员:", "YwyName"),    DefField("运货方式:", "YhfsName"), DefField("结算备注:", "PfthdJsbz")};
        d.columns = dsLineColumns("PfthdMxIndex", "PfthdMxSl", "PfthdMxPfj", "PfthdMxJe", "PfthdMxPackageNote");
        // On a return the money flows to the customer, so the paid and still owed amounts are
        // PfthdYf and PfthdQf where the sale has Ys and Qs.
        d.totals = {DefField("数量合计:", "PfthdSlh"),          DefField("金额合计:", "PfthdJeh", 0, dsLeft, "0.00"),
                    DefField("其他费用:", "PfthdQtfy", 0, dsLeft, "0.00"), DefField("总金额:", "PfthdZje", 0, dsLeft, "0.00"),
                    DefField("总金额(大写):", "PfthdZjeCnMoney"),  DefField("已付款:", "PfthdYf", 0, dsLeft, "0.00"),
                    DefField("欠付款:", "PfthdQf", 0, dsLeft, "0.00"), DefField("备注:", "PfthdBz")};
        t.push_back(d);
    }
    {
        DefTemplate d = dsTemplate("Lsthd", "零售退货单");
        // Eight fields leave the third cell of the last row empty; a ninth would fit without
        // making the header higher.
        d.header = {DefField("客户:", "KhName"),       DefField("单号:", "LsthdNum"),     DefField("日期:", "LsthdDate", 0, dsLeft, "yyyy-MM-dd"),
                    DefField("仓库:", "CkName"),       DefField("支付方式:", "ZffsName"), DefField("支付日期:", "LsthdZfrq", 0, dsLeft, "yyyy-MM-dd"),
                    DefField("业务员:", "YwyName"),    DefField("运货方式:", "YhfsName")};
        d.columns = dsLineColumns("LsthdMxIndex", "LsthdMxSl", "LsthdMxLsj", "LsthdMxJe", "LsthdMxPackageNote");
        d.totals = {DefField("数量合计:", "LsthdSlh"),          DefField("金额合计:", "LsthdJeh", 0, dsLeft, "0.00"),
                    DefField("其他费用:", "LsthdQtfy", 0, dsLeft, "0.00"), DefField("总金额:", "LsthdZje", 0, dsLeft, "0.00"),
                    DefField("总金额(大写):", "LsthdZjeCnMoney"),  DefField("备注:", "LsthdBz")};
        t.push_back(d);
    }
    // Each row holds name, title, number caption, number field and date field, in that order. An
    // entry left out still compiles: the array fills up with null pointers, and the field would
    // end up with an empty caption or name.
    for (const auto& s : {std::array<const char*, 5>{"Pfxsjsd", "批发销售结算单", "销售单号", "PfxsdNum", "PfxsdDateEx"},
                          std::array<const char*, 5>{"Pfthjsd", "批发退货结算单", "退货单号", "PfthdNum", "PfthdDateEx"}}) {
        const QString k = QString::fromUtf8(s[0]);
        // DefField() takes const char*, so the joined names are kept as UTF-8 arrays that live
        // until the description is built; it copies them into QStrings. The settled document's
        // total is derived from its number field: "PfxsdNum" loses its last three characters and
        // becomes "PfxsdZje". A number field that does not end in "Num" would break this.
        const QByteArray num = (k + QStringLiteral("Num")).toUtf8(), date = (k + QStringLiteral("Date")).toUtf8(),
                         idx = (k + QStringLiteral("MxIndex")).toUtf8(), je = (k + QStringLiteral("MxJsje")).toUtf8(),
                         total = (k + QStringLiteral("Bcjshj")).toUtf8(), words = (k + QStringLiteral("BcjshjCnMoney")).toUtf8(),
                         bz = (k + QStringLiteral("Bz")).toUtf8(), settledZje = (QString::fromUtf8(s[3]).chopped(3) + QStringLiteral("Zje")).toUtf8();
        DefTemplate d = dsTemplate(s[0], s[1]);
        d.header = {DefField("客户:", "KhName"),    DefField("单号:", num.constData()),
                    DefField("日期:", date.constData(), 0, dsLeft, "yyyy-MM-dd"),
                    DefField("支付方式:", "ZffsName"), DefField("业务员:", "YwyName"), DefField("客户电话:", "KhTel")};
        // Two keys meet in one line: the line number and the amount settled belong to the
        // settlement (PfxsjsdMxIndex, PfxsjsdMxJsje), the number, date and total between them to
        // the settled document (PfxsdNum, PfxsdDateEx, PfxsdZje).
        d.columns = {DefField("序号", idx.constData(), 600, dsCentre), DefField(s[2], s[3], 3200),
                     DefField("单据日期", s[4], 2200, dsCentre), DefField("单据总金额", settledZje.constData(), 2400, dsRight, "0.00"),
                     DefField("本次结算", je.constData(), 0, dsRight, "0.00")};
        d.totals = {DefField("本次结算合计:", total.constData(), 0, dsLeft, "0.00"), DefField("合计(大写):", words.constData()),
                    DefField("备注:", bz.constData())};
        t.push_back(d);
    }
    {
        DefTemplate d = dsTemplate("KhSpList", "客户商品目录");
        d.header = {DefField("客户:", "KhName"), DefField("编号:", "KhNum"), DefField("电话:", "KhTel"),
                    DefField("联系人:", "KhLxr"), DefField("地址:", "KhAdr"), DefField("打印时间:", "PrintTime", 0, dsLeft, "yyyy-MM-dd HH:mm")};
        // The agreed price can arrive as Null when the operator may not see it; the row is still
        // printed, with its other columns filled.
        d.columns = {DefField("类别码", "SpCode", 1000),       DefField("商品编号", "SpNum", 1200),
                     DefField("客户货号", "KhSpDfhh", 1200),   DefField("商品名称", "SpName", 2600),
                     DefField("规格型号", "SpGgxh", 1500),     DefField("单位", "SpJldw", 700, dsCentre),
                     DefField("约定价", "KhSpDj", 0, dsRight, "0.00")};
        // No totals are set for a catalogue. BuildDefaultLayout() still gives the report footer
        // its 60 + 330 + 60 = 450 twips, with nothing in it.
        t.push_back(d);
    }
    {
        DefTemplate d = dsTemplate("GysSpList", "供应商供货目录");
        d.header = {DefField("供应商:", "GysName"), DefField("编号:", "GysNum"), DefField("电话:", "GysTel"),
                    DefField("联系人:", "GysLxr"), DefField("地址:", "GysAdr"), DefField("打印时间:", "PrintTime", 0, dsLeft, "yyyy-MM-dd HH:mm")};
        d.columns = {DefField("类别码", "SpCode", 1000),       DefField("商品编号", "SpNum", 1200),
                     DefField("对方货号", "GysSpDfhh", 1200),  DefField("商品名称", "SpName", 2600),
                     DefField("规格型号", "SpGgxh", 1500),     DefField("单位", "SpJldw", 700, dsCentre),
                     DefField("约定价", "GysSpDj", 0, dsRight, "0.00")};
        t.push_back(d);
    }
    {
        DefTemplate d = dsTemplate("GysBuyHistory", "供应商供货历史");
        d.header = {DefField("供应商:", "GysName"), DefField("编号:", "GysNum"), DefField("电话:", "GysTel"),
                    DefField("联系人:", "GysLxr"), DefField("地址:", "GysAdr"), DefField("打印时间:", "PrintTime", 0, dsLeft, "yyyy-MM-dd HH:mm")};
        // One row is one line of a purchase receipt, so the date and number repeat for each of its
        // goods. The fields carry the Cgjhd names of the receipt's own template, and renaming one
        // there means renaming it here as well.
        d.columns = {DefField("日期", "CgjhdDate", 1100, dsCentre, "yyyy-MM-dd"), DefField("单号", "CgjhdNum", 1900),
                     DefField("商品编号", "SpNum", 1100),  DefField("商品名称", "SpName", 2200),
                     DefField("单位", "SpJldw", 600, dsCentre), DefField("数量", "CgjhdMxSl", 900, dsRight),
                     DefField("进价", "CgjhdMxJhj", 1000, dsRight, "0.00"), DefField("金额", "CgjhdMxJe", 0, dsRight, "0.00")};
        t.push_back(d);
    }
}
