/*
 * Builds the fixed table of net-sales report definitions and passes it, with statements to run for
 * each row, to the report engine's macros at the end. A base builder fills the names that depend
 * on wholesale or retail; one builder per kind of report then adds columns, sorts, totals, print
 * parameters and filters, and may replace base values. Plain strings tie these parts together: a
 * column, a sort and a total meet through the field name, and a print parameter finds its total
 * through the name of the text box. A name changed in one place must therefore change in the
 * others too. The table is built once, on first use.
 */
#include "reports/netsales/netsalesforms.h"
#include "platform/vsgrid.h"
#include "reports/engine/rptcolumns.h"

namespace {

using namespace flex;

// Text columns are left-aligned unless the caller says otherwise and number columns are
// right-aligned; the general alignment is used for the picture column alone.
constexpr int kNsL = flexAlignLeftCenter, kNsR = flexAlignRightCenter, kNsG = flexAlignGeneral;

// Amounts, quantities, averages and the commission rate all go through here, so each is typed as a
// double.
RptColumn nsNum(const QString& key, const QString& caption, int width) { return RptCol(key, caption, width, kNsR, flexDTDouble); }
// Also used for the date of a commission line, which is therefore a string column in the grid.
RptColumn nsText(const QString& key, const QString& caption, int width, int align = kNsL)
{
    return RptCol(key, caption, width, align, flexDTString);
}

// The goods block of these grids: code, picture, barcode, number, name and unit.
std::vector<RptColumn> nsGoodsCols(int jldwAlign = kNsL)
{
    // The parameter aligns only the last column, the unit. The goods rows pass right alignment,
    // while both commission rows keep the left default.
    return {nsText(QStringLiteral("SpCode"), QStringLiteral("类别码"), 1005), nsText(QStringLiteral("SpPicture"), QStringLiteral("图片"), 960, kNsG),
            nsText(QStringLiteral("SpTm"), QStringLiteral("条形码"), 1620), nsText(QStringLiteral("SpNum"), QStringLiteral("自编号"), 1320),
            nsText(QStringLiteral("SpName"), QStringLiteral("名称"), 2535),
            nsText(QStringLiteral("SpJldw"), QStringLiteral("单位"), 1020, jldwAlign)};
}

// Appends at the end, so the order of the calls is the order of the grid's columns. `more` must
// not be the same vector as `to`, because inserting a vector's own range into itself is undefined.
void nsAdd(std::vector<RptColumn>& to, const std::vector<RptColumn>& more) { to.insert(to.end(), more.begin(), more.end()); }

// `box` names the text box of a total and stays empty for a source that reads none. In the calls
// below, type 5 goes with a plain total and type 202 with text: the condition note, an amount in
// capitals or the salesman's name.
RptOwnPara nsPara(const char* name, const char* caption, int type, RptParaSource source, const QString& box = QString())
{
    RptOwnPara p;
    // Names are plain ASCII, which Latin-1 reads unchanged. The caption holds Chinese text and has
    // to be decoded as UTF-8, or it would come out garbled.
    p.name = QString::fromLatin1(name);
    p.caption = QString::fromUtf8(caption);
    p.type = type;
    p.source = source;
    p.box = box;
    return p;
}

// The net-sales parameter set after the statistics head: the condition note, then the
// sales, returns and net quantity and amount totals with the amounts in capitals.
std::vector<RptOwnPara> nsNetParas(const QStringList& boxes /* xsSl xsJe thSl thJe sxSl sxJe */)
{
    using S = RptParaSource;
    // `boxes` must hold six names in the order given in the signature, quantity before amount in
    // each pair, since they are read by position. An amount and its version in capitals share one
    // box, so both print the same total: for the wholesale goods row, boxes[1] is "txtPfxsJehj"
    // for XsJehj and XsJehjCnMoney alike.
    return {nsPara("OtherCondition", "报表.过滤条件", 202, S::CondNote),
            nsPara("XsSlhj", "报表.销售数量合计", 5, S::Total, boxes[0]),
            nsPara("XsJehj", "报表.销售金额合计", 5, S::Total, boxes[1]),
            nsPara("XsJehjCnMoney", "报表.销售金额合计(中文大写)", 202, S::TotalCapital, boxes[1]),
            nsPara("ThSlhj", "报表.退货数量合计", 5, S::Total, boxes[2]),
            nsPara("ThJehj", "报表.退货金额合计", 5, S::Total, boxes[3]),
            nsPara("ThJehjCnMoney", "报表.退货金额合计(中文大写)", 202, S::TotalCapital, boxes[3]),
            nsPara("SxSlhj", "报表.实销数量合计", 5, S::Total, boxes[4]),
            nsPara("SxJehj", "报表.实销金额合计", 5, S::Total, boxes[5]),
            nsPara("SxJehjCnMoney", "报表.实销金额合计(中文大写)", 202, S::TotalCapital, boxes[5])};
}

// Derives the rest of a filter from its stem: "Ck" gives the combo box "cboCk" and the word "仓库".
// The label is passed in because its shortcut digit depends on the form: the warehouse is &6 on
// the goods rows and &5 on the customer rows.
RptMasterFilterSpec nsFilter(const char* stem, const char* label)
{
    // The plain word for each stem, without a shortcut digit. A stem that is not listed leaves
    // `word` at its default, so a new kind of filter needs an entry here.
    static const struct {
        const char* stem;
        const char* word;
    } words[] = {{"Kh", "客户"}, {"Ck", "仓库"}, {"Ywy", "业务员"}, {"Jsfs", "结算方式"}, {"Zffs", "支付方式"}, {"Yhfs", "运货方式"}};
    RptMasterFilterSpec s;
    s.stem = QString::fromLatin1(stem);
    s.combo = QStringLiteral("cbo") + s.stem;
    s.label = QString::fromUtf8(label);
    // Compares the characters, not the pointers, as equal literals need not share an address. The
    // stems in the table are distinct, so at most one entry matches.
    for (const auto& w : words)
        if (qstrcmp(w.stem, stem) == 0) s.word = QString::fromUtf8(w.word);
    return s;
}

// `folder`: the report tree's folder of the row's leaf.
// `where`: the line the row's form name is written on, which its messages name.
NetSalesDef nsBase(const char* form, const char* folder, NetShape shape, bool retail, const char* text, bool brackets,
                   registryfaults::Where where = registryfaults::Where::Here())
{
    // Sets what every kind of report shares. Wholesale gives Pfxsd, Pfthd, PfxsdZje, PfthdZje and
    // Pf; retail gives Lsxsd, Lsthd, LsxsdYs, LsthdZje and Ls.
    NetSalesDef d;
    d.formName = QString::fromLatin1(form);
    // Builders that receive the form name as an argument also take `where` and pass it on, so that
    // the recorded line is the one in the table of rows and not the one of their own call to this
    // function.
    d.place = registryfaults::Place(where);
    d.tree = {{QString::fromLatin1(folder)}};
    d.shape = shape;
    d.xsStem = retail ? QStringLiteral("Lsxsd") : QStringLiteral("Pfxsd");
    d.thStem = retail ? QStringLiteral("Lsthd") : QStringLiteral("Pfthd");
    // Written out for both cases because the two names end differently, Ys for retail and Zje for
    // wholesale. The returns amount ends in Zje for both and can be made from its stem.
    d.xsHeadJe = retail ? QStringLiteral("LsxsdYs") : QStringLiteral("PfxsdZje");
    d.thHeadJe = d.thStem + QStringLiteral("Zje");
    d.measure = retail ? QStringLiteral("Ls") : QStringLiteral("Pf");
    const QString t = QString::fromUtf8(text);
    d.caption = QStringLiteral("《") + t + QStringLiteral("》");
    // With `brackets` set, windowCaption keeps its default and only the caption carries the title,
    // inside 《》. The customer and returns rows pass false and get the bare title here.
    if (!brackets) d.windowCaption = t;
    d.printCaption = t;
    d.titleLabel = QStringLiteral("lblCaption");
    // The default for the family. The customer and returns rows replace it with ZeroTotals, which
    // works only because they do so after this function has returned.
    d.reset = RptResetRule::KeepTotals;
    return d;
}

// Sales against returns per goods item (and, with `category`, per goods category).
NetSalesDef nsGoodsRow(const char* form, const char* folder, bool retail, const char* text, bool category = false,
                       registryfaults::Where where = registryfaults::Where::Here())
{
    // The category variant differs in its shape, leading columns, text sorts, id column and menu
    // flag; measures, totals, parameters and filters are the same code for both.
    NetSalesDef d = nsBase(form, folder, category ? NetShape::Category : NetShape::Goods, retail, text, true, where);
    const QString m = d.measure;
    const QString w = retail ? QStringLiteral("零售") : QStringLiteral("批发");
    // Prefixes of the measure fields for sales, returns and net. For wholesale they are Pfxs, Pfth
    // and Pfsx, so the sales amount is the field PfxsJeSum and the average return price is
    // PfthPjdj.
    const QString xs = m + QStringLiteral("xs"), th = m + QStringLiteral("th"), sx = m + QStringLiteral("sx");
    if (category) {
        // Of all the rows built here, only the category row clears this flag.
        d.mainMenu = false;
        d.columns = {RptFixCol(), nsText(QStringLiteral("SplbCode"), QStringLiteral("商品类别编码"), 1755),
                     nsText(QStringLiteral("SplbName"), QStringLiteral("商品类别名称"), 2535)};
    } else {
        d.columns = {RptFixCol()};
        nsAdd(d.columns, nsGoodsCols(kNsR));
    }
    // Nine measures follow for either variant: amount, quantity and average price, first for
    // sales, then for returns, then for net.
    d.columns.push_back(nsNum(xs + QStringLiteral("JeSum"), w + QStringLiteral("销售金额"), 1365));
    d.columns.push_back(nsNum(xs + QStringLiteral("SlSum"), w + QStringLiteral("销售数量"), 1350));
    d.columns.push_back(nsNum(xs + QStringLiteral("Pjdj"), w + QStringLiteral("销售均价"), 1335));
    d.columns.push_back(nsNum(th + QStringLiteral("JeSum"), w + QStringLiteral("退货金额"), 1335));
    d.columns.push_back(nsNum(th + QStringLiteral("SlSum"), w + QStringLiteral("退货数量"), 1365));
    d.columns.push_back(nsNum(th + QStringLiteral("Pjdj"), w + QStringLiteral("退货均价"), 1350));
    d.columns.push_back(nsNum(sx + QStringLiteral("JeSum"), w + QStringLiteral("实销金额"), 1350));
    d.columns.push_back(nsNum(sx + QStringLiteral("SlSum"), w + QStringLiteral("实销数量"), 1350));
    // The key differs from the field's spelling in one letter: the fill ignores case.
    d.columns.push_back(nsNum(sx + QStringLiteral("PjDj"), w + QStringLiteral("实销均价"), retail ? 1440 : 1515));
    // The id follows what a grid row stands for, a goods category or a goods item.
    nsAdd(d.columns, RptIdStateCols(category ? QStringLiteral("SplbId") : QStringLiteral("SpId"), 1170));
    // Only the text sorts depend on the variant; the nine measure sorts are appended to both lists
    // below. The picture is the one goods column without a sort.
    if (category)
        d.sorts = RptSorts{RptSortItem(QStringLiteral("商品类别编码"), QStringLiteral("SplbCode")),
                           RptSortItem(QStringLiteral("商品类别名称"), QStringLiteral("SplbName"))};
    else
        d.sorts = RptSorts{RptSortItem(QStringLiteral("商品类别码"), QStringLiteral("SpCode")),
                           RptSortItem(QStringLiteral("商品自编号"), QStringLiteral("SpNum")),
                           RptSortItem(QStringLiteral("商品条码"), QStringLiteral("SpTm")),
                           RptSortItem(QStringLiteral("商品名称"), QStringLiteral("SpName")),
                           RptSortItem(QStringLiteral("单位"), QStringLiteral("SpJldw"))};
    // Sales, returns and net, each entry and total on a line of its own: a message names
    // the line of the one it means.
    const QString xsWord = w + QStringLiteral("销售"), thWord = w + QStringLiteral("退货"), sxWord = w + QStringLiteral("实销");
    // Makes a text box name from a measure prefix: "Pfsx" and "Jehj" give "txtPfsxJehj". The
    // prefixes already begin with a capital, so raising the first letter leaves them as they are.
    const auto box = [](const QString& p, const char* end) { return QStringLiteral("txt") + p.left(1).toUpper() + p.mid(1) + QString::fromLatin1(end); };
    d.sorts.push_back(RptSortRow({xsWord + QStringLiteral("金额"), xs + QStringLiteral("JeSum"), {}}));
    d.sorts.push_back(RptSortRow({xsWord + QStringLiteral("数量"), xs + QStringLiteral("SlSum"), {}}));
    d.sorts.push_back(RptSortRow({xsWord + QStringLiteral("均价"), xs + QStringLiteral("Pjdj"), {}}));
    d.sorts.push_back(RptSortRow({thWord + QStringLiteral("金额"), th + QStringLiteral("JeSum"), {}}));
    d.sorts.push_back(RptSortRow({thWord + QStringLiteral("数量"), th + QStringLiteral("SlSum"), {}}));
    d.sorts.push_back(RptSortRow({thWord + QStringLiteral("均价"), th + QStringLiteral("Pjdj"), {}}));
    d.sorts.push_back(RptSortRow({sxWord + QStringLiteral("金额"), sx + QStringLiteral("JeSum"), {}}));
    d.sorts.push_back(RptSortRow({sxWord + QStringLiteral("数量"), sx + QStringLiteral("SlSum"), {}}));
    d.sorts.push_back(RptSortRow({sxWord + QStringLiteral("均价"), sx + QStringLiteral("Pjdj"), {}}));
    // Amount comes before quantity within each pair. The order carries meaning: the category
    // result returns its six totals as a bare vector in the row's order, so each number is known
    // by its place. Averages have no total, as a sum of averages would mean nothing.
    d.totals.push_back(RptTotalRow({box(xs, "Jehj"), xsWord + QStringLiteral("金额合计"), xs + QStringLiteral("JeSum"), QString()}));
    d.totals.push_back(RptTotalRow({box(xs, "Slhj"), xsWord + QStringLiteral("数量合计"), xs + QStringLiteral("SlSum"), QString()}));
    d.totals.push_back(RptTotalRow({box(th, "Jehj"), thWord + QStringLiteral("金额合计"), th + QStringLiteral("JeSum"), QString()}));
    d.totals.push_back(RptTotalRow({box(th, "Slhj"), thWord + QStringLiteral("数量合计"), th + QStringLiteral("SlSum"), QString()}));
    d.totals.push_back(RptTotalRow({box(sx, "Jehj"), sxWord + QStringLiteral("金额合计"), sx + QStringLiteral("JeSum"), QString()}));
    d.totals.push_back(RptTotalRow({box(sx, "Slhj"), sxWord + QStringLiteral("数量合计"), sx + QStringLiteral("SlSum"), QString()}));
    // Quantity first here, the reverse of the totals above, because nsNetParas reads the names by
    // position. In the totals' order, the quantity would be printed as the amount and spelled out
    // in capitals as money.
    const QStringList boxes = {box(xs, "Slhj"), box(xs, "Jehj"), box(th, "Slhj"), box(th, "Jehj"), box(sx, "Slhj"), box(sx, "Jehj")};
    d.paras = nsNetParas(boxes);
    // Retail filters by payment way where wholesale filters by settlement way; both keep the
    // shortcut &4.
    const char* fourth = retail ? "Zffs" : "Jsfs";
    const char* fourthLabel = retail ? "支付方式(&4)" : "结算方式(&4)";
    // The sequence is the one in which the statement applies the filters and the note lists them,
    // so it need not follow the shortcut digits, which run 5, 6, 7, 4, 8.
    d.filters = {nsFilter("Kh", "客户(&5)"), nsFilter("Ck", "仓库(&6)"), nsFilter("Ywy", "业务员(&7)"), nsFilter(fourth, fourthLabel),
                 nsFilter("Yhfs", "运货方式(&8)")};
    return d;
}

// Sales against returns per customer, or one goods item's lines.
NetSalesDef nsCustomerRow(const char* form, const char* folder, bool retail, const char* text, registryfaults::Where where = registryfaults::Where::Here())
{
    NetSalesDef d = nsBase(form, folder, NetShape::Customer, retail, text, false, where);
    // Gives the report two forms. Without a chosen item (spId -1) it works from the document
    // headers and their amount fields; with one, it works from that item's lines.
    d.goodsRow = true;
    // Has to come after nsBase, which sets KeepTotals.
    d.reset = RptResetRule::ZeroTotals;
    // These keys carry no Pf or Ls prefix, so wholesale and retail share one column list and
    // differ in the stems from nsBase, the title and one filter. Quantity stands before amount,
    // unlike in the goods rows, and there are no averages.
    d.columns = {RptFixCol(),
                 nsText(QStringLiteral("KhNum"), QStringLiteral("客户编号"), 1665),
                 nsText(QStringLiteral("KhName"), QStringLiteral("客户名称"), 2865),
                 nsNum(QStringLiteral("XsSl"), QStringLiteral("销售数量"), 1350),
                 nsNum(QStringLiteral("XsJe"), QStringLiteral("销售金额"), 1350),
                 nsNum(QStringLiteral("ThSl"), QStringLiteral("退货数量"), 1350),
                 nsNum(QStringLiteral("ThJe"), QStringLiteral("退货金额"), 1350),
                 nsNum(QStringLiteral("SxSl"), QStringLiteral("实销数量"), 1350),
                 nsNum(QStringLiteral("SxJe"), QStringLiteral("实销金额"), 1350)};
    nsAdd(d.columns, RptIdStateCols(QStringLiteral("KhId"), 1170));
    d.sorts = RptSorts{RptSortItem(QStringLiteral("客户编号"), QStringLiteral("KhNum")),
                       RptSortItem(QStringLiteral("客户名称"), QStringLiteral("KhName")),
                       RptSortItem(QStringLiteral("销售数量"), QStringLiteral("XsSl")),
                       RptSortItem(QStringLiteral("销售金额"), QStringLiteral("XsJe")),
                       RptSortItem(QStringLiteral("退货数量"), QStringLiteral("ThSl")),
                       RptSortItem(QStringLiteral("退货金额"), QStringLiteral("ThJe")),
                       RptSortItem(QStringLiteral("实销数量"), QStringLiteral("SxSl")),
                       RptSortItem(QStringLiteral("实销金额"), QStringLiteral("SxJe"))};
    d.totals = {RptTotalRow({QStringLiteral("txtXsSlhj"), QStringLiteral("销售数量合计"), QStringLiteral("XsSl"), QString()}),
                RptTotalRow({QStringLiteral("txtXsJehj"), QStringLiteral("销售金额合计"), QStringLiteral("XsJe"), QString()}),
                RptTotalRow({QStringLiteral("txtThSlhj"), QStringLiteral("退货数量合计"), QStringLiteral("ThSl"), QString()}),
                RptTotalRow({QStringLiteral("txtThJehj"), QStringLiteral("退货金额合计"), QStringLiteral("ThJe"), QString()}),
                RptTotalRow({QStringLiteral("txtSxSlhj"), QStringLiteral("实销数量合计"), QStringLiteral("SxSl"), QString()}),
                RptTotalRow({QStringLiteral("txtSxJehj"), QStringLiteral("实销金额合计"), QStringLiteral("SxJe"), QString()})};
    // The totals above already run quantity before amount, so here the box names follow the same
    // order.
    d.paras = nsNetParas({QStringLiteral("txtXsSlhj"), QStringLiteral("txtXsJehj"), QStringLiteral("txtThSlhj"),
                          QStringLiteral("txtThJehj"), QStringLiteral("txtSxSlhj"), QStringLiteral("txtSxJehj")});
    // The shortcut is &7 here and not &4 as on the goods rows, because the goods filter row of
    // this form takes &4.
    const char* fourth = retail ? "Zffs" : "Jsfs";
    const char* fourthLabel = retail ? "支付方式(&7)" : "结算方式(&7)";
    // There is no customer filter, since each row is a customer. The warehouse and salesman
    // shortcuts therefore move down by one against the goods rows, to &5 and &6.
    d.filters = {nsFilter("Ck", "仓库(&5)"), nsFilter("Ywy", "业务员(&6)"), nsFilter(fourth, fourthLabel), nsFilter("Yhfs", "运货方式(&8)")};
    return d;
}

NetSalesDef nsReturnsRow()
{
    // The form name is written in this very call, so the default `where` already records the right
    // line and no parameter is needed for it.
    NetSalesDef d = nsBase("frmtj_Pfthd_AkhHz", "Knd_Xsbb_Pfthdtj", NetShape::Returns, false, "批发退货单统计-按客户汇总", false);
    d.goodsRow = true;
    d.reset = RptResetRule::ZeroTotals;
    // With returns alone to show, one pair of measures is enough, and the keys are plain SlSum and
    // JeSum.
    d.columns = {RptFixCol(), nsText(QStringLiteral("KhNum"), QStringLiteral("客户编号"), 1665),
                 nsText(QStringLiteral("KhName"), QStringLiteral("客户名称"), 2865),
                 nsNum(QStringLiteral("SlSum"), QStringLiteral("数量合计"), 1845),
                 nsNum(QStringLiteral("JeSum"), QStringLiteral("金额合计"), 1875)};
    nsAdd(d.columns, RptIdStateCols(QStringLiteral("KhId"), 1170));
    d.sorts = RptSorts{RptSortItem(QStringLiteral("客户编号"), QStringLiteral("KhNum")),
                       RptSortItem(QStringLiteral("客户名称"), QStringLiteral("KhName")),
                       RptSortItem(QStringLiteral("数量合计"), QStringLiteral("SlSum")),
                       RptSortItem(QStringLiteral("金额合计"), QStringLiteral("JeSum"))};
    d.totals = {RptTotalRow({QStringLiteral("txtSlhj"), QStringLiteral("数量合计"), QStringLiteral("SlSum"), QString()}),
                RptTotalRow({QStringLiteral("txtJehj"), QStringLiteral("金额合计"), QStringLiteral("JeSum"), QString()})};
    // These must repeat the box names used in the totals just above. Reports with a single
    // quantity and a single amount name them here; the net reports have three of each, leave both
    // fields unset and list their totals as parameters instead.
    d.headQtyTotal = QStringLiteral("txtSlhj");
    d.headJeTotal = QStringLiteral("txtJehj");
    d.paras = {nsPara("OtherCondition", "报表.过滤条件", 202, RptParaSource::CondNote)};
    // The same filters, order and shortcuts as on the wholesale customer row.
    d.filters = {nsFilter("Ck", "仓库(&5)"), nsFilter("Ywy", "业务员(&6)"), nsFilter("Jsfs", "结算方式(&7)"),
                 nsFilter("Yhfs", "运货方式(&8)")};
    return d;
}

// One salesman's retail commission, per goods item or per line.
NetSalesDef nsCommissionRow(bool lines)
{
    // Two separate calls, so that each form name stands on a line of its own and is recorded with
    // that line. Choosing the name first and calling once would give both reports the same place.
    NetSalesDef d = lines ? nsBase("frmtj_Lsxsd_YwyTc_SpTcMx", "Knd_Cwbb_YwyTc", NetShape::CommissionLines, true,
                                   "业务员零售销售单提成统计-罗列商品提成明细", true)
                          : nsBase("frmtj_Lsxsd_YwyTc_ASpHz", "Knd_Cwbb_YwyTc", NetShape::Commission, true, "业务员零售销售单提成统计-按商品汇总提成", true);
    // Used as column key and as sort field in both variants. Keep the spelling as it stands,
    // because it is the field's name and not a caption.
    const QString rate = QStringLiteral("YwySpBonusRateBonusRate");
    if (lines) {
        d.columns = {RptFixCol(), nsText(QStringLiteral("LsxsdNum"), QStringLiteral("单号"), 1200),
                     nsText(QStringLiteral("LsxsdDate"), QStringLiteral("日期"), 1800)};
        // Called without an argument, so the unit is left-aligned, unlike on the goods rows.
        nsAdd(d.columns, nsGoodsCols());
        d.columns.push_back(nsNum(QStringLiteral("LsxsdMxLsj"), QStringLiteral("单价"), 960));
        d.columns.push_back(nsNum(QStringLiteral("LsxsdMxSl"), QStringLiteral("数量"), 960));
        d.columns.push_back(nsNum(QStringLiteral("LsxsdMxJe"), QStringLiteral("金额"), 960));
        d.columns.push_back(nsNum(rate, QStringLiteral("提成比例"), 960));
        d.columns.push_back(nsNum(QStringLiteral("Bonus"), QStringLiteral("提成金额"), 960));
        // A row here is one sale line, and one item can appear on many rows, so SpId alone does
        // not identify it. The line's id is therefore added beside it, and the three columns are
        // listed singly, as RptIdStateCols is given just one id field.
        d.columns.push_back(RptSysCol(QStringLiteral("SpId"), QStringLiteral("SpId"), 555, true));
        d.columns.push_back(RptSysCol(QStringLiteral("LsxsdMxId"), QStringLiteral("LsxsdMxId"), 555, true));
        d.columns.push_back(RptSysCol(QStringLiteral("RowState"), QStringLiteral("RowState"), 960, true));
        // The list is not a copy of the columns: SpGgxh can be sorted by although the grid has no
        // column for it, and the picture has a column but no sort.
        d.sorts = RptSorts{RptSortItem(QStringLiteral("单号"), QStringLiteral("LsxsdNum")),
                           RptSortItem(QStringLiteral("日期"), QStringLiteral("LsxsdDate")),
                           RptSortItem(QStringLiteral("类别码"), QStringLiteral("SpCode")),
                           RptSortItem(QStringLiteral("条形码"), QStringLiteral("SpTm")),
                           RptSortItem(QStringLiteral("自编号"), QStringLiteral("SpNum")),
                           RptSortItem(QStringLiteral("品名"), QStringLiteral("SpName")),
                           RptSortItem(QStringLiteral("规格型号"), QStringLiteral("SpGgxh")),
                           RptSortItem(QStringLiteral("计量单位"), QStringLiteral("SpJldw")),
                           RptSortItem(QStringLiteral("单价"), QStringLiteral("LsxsdMxLsj")),
                           RptSortItem(QStringLiteral("数量"), QStringLiteral("LsxsdMxSl")),
                           RptSortItem(QStringLiteral("金额"), QStringLiteral("LsxsdMxJe")),
                           RptSortItem(QStringLiteral("提成比例"), rate),
                           RptSortItem(QStringLiteral("提成金额"), QStringLiteral("Bonus"))};
        // Unit price and rate have no total, because adding them up over the lines would give a
        // meaningless figure.
        d.totals = {RptTotalRow({QStringLiteral("txtSlhj"), QStringLiteral("数量合计"), QStringLiteral("LsxsdMxSl"), QString()}),
                    RptTotalRow({QStringLiteral("txtJehj"), QStringLiteral("金额合计"), QStringLiteral("LsxsdMxJe"), QString()}),
                    RptTotalRow({QStringLiteral("txtTchj"), QStringLiteral("提成合计"), QStringLiteral("Bonus"), QString()})};
    } else {
        d.columns = {RptFixCol()};
        nsAdd(d.columns, nsGoodsCols());
        // One row per item, so quantity and amount are the summed fields ending in Sum, while rate
        // and commission keep the keys they have in the line variant.
        d.columns.push_back(nsNum(QStringLiteral("LsxsdMxSlSum"), QStringLiteral("数量合计"), 960));
        d.columns.push_back(nsNum(QStringLiteral("LsxsdMxJeSum"), QStringLiteral("金额合计"), 960));
        d.columns.push_back(nsNum(rate, QStringLiteral("提成比例"), 960));
        d.columns.push_back(nsNum(QStringLiteral("Bonus"), QStringLiteral("提成金额"), 960));
        nsAdd(d.columns, RptIdStateCols(QStringLiteral("SpId"), 1170));
        d.sorts = RptSorts{RptSortItem(QStringLiteral("商品类别码"), QStringLiteral("SpCode")),
                           RptSortItem(QStringLiteral("商品自编号"), QStringLiteral("SpNum")),
                           RptSortItem(QStringLiteral("商品条码"), QStringLiteral("SpTm")),
                           RptSortItem(QStringLiteral("商品名称"), QStringLiteral("SpName")),
                           RptSortItem(QStringLiteral("单位"), QStringLiteral("SpJldw")),
                           RptSortItem(QStringLiteral("金额合计"), QStringLiteral("LsxsdMxJeSum")),
                           RptSortItem(QStringLiteral("数量合计"), QStringLiteral("LsxsdMxSlSum")),
                           RptSortItem(QStringLiteral("提成比例"), rate),
                           RptSortItem(QStringLiteral("提成金额"), QStringLiteral("Bonus"))};
        d.totals = {RptTotalRow({QStringLiteral("txtSlhj"), QStringLiteral("数量合计"), QStringLiteral("LsxsdMxSlSum"), QString()}),
                    RptTotalRow({QStringLiteral("txtJehj"), QStringLiteral("金额合计"), QStringLiteral("LsxsdMxJeSum"), QString()}),
                    RptTotalRow({QStringLiteral("txtTchj"), QStringLiteral("提成合计"), QStringLiteral("Bonus"), QString()})};
    }
    // Set once for both variants, which works because both branches name their boxes txtSlhj,
    // txtJehj and txtTchj. A box renamed in one branch would break the link here.
    d.headQtyTotal = QStringLiteral("txtSlhj");
    d.headJeTotal = QStringLiteral("txtJehj");
    // The salesman's name reads no total and so names no box.
    d.paras = {nsPara("Tchj", "报表.提成合计", 5, RptParaSource::Total, QStringLiteral("txtTchj")),
               nsPara("TchjCnMoney", "报表.提成合计(中文大写)", 202, RptParaSource::TotalCapital, QStringLiteral("txtTchj")),
               nsPara("YwyName", "报表.业务员名称", 202, RptParaSource::Own)};
    // The filters stay empty: the salesman reaches the statement as ywyId in the criteria, not as
    // a master pick.
    return d;
}

// Callers get a reference to the one table. A report frame keeps a reference to its row for as
// long as it lives, so the rows must stay where they are: the vector is const, and a frame must
// not be given a temporary copy.
const std::vector<NetSalesDef>& nsAllRows()
{
    // A local static is built on the first call, once even if several threads arrive together, and
    // so does not depend on the order in which global objects are initialised. Each form name has
    // its own line, as that line is what the row records.
    static const std::vector<NetSalesDef> rows = {
        nsGoodsRow("frmtj_Pfsx_AspHz", "Knd_Xsbb_Pfsxtj", false, "批发实销统计-按商品汇总"),
        nsGoodsRow("frmtj_Lssx_AspHz", "Knd_Xsbb_Lssxtj", true, "零售实销统计-按商品汇总"),
        nsCustomerRow("frmtj_Pfsx_AkhHz", "Knd_Xsbb_Pfsxtj", false, "批发实销统计-按客户汇总"),
        nsCustomerRow("frmtj_Lssx_AkhHz", "Knd_Xsbb_Lssxtj", true, "零售实销统计-按客户汇总"),
        nsReturnsRow(),
        nsGoodsRow("frmtj_Pfsx_AsplbHz", "Knd_Xsbb_Pfsxtj", false, "批发实销统计-按商品类别汇总", true),
        nsCommissionRow(false),
        nsCommissionRow(true),
    };
    return rows;
}

} // namespace

// The macros at the end refer to the same table through the name NetSalesDefs.
TVRN_RPT_ROWS(NetSalesDef, NetSalesDefs, FindNetSalesDef, nsAllRows, nullptr)

namespace {
// The category rows are made in memory from statements of their own, not a row's.
std::vector<RptRowStatement> nsStatements(const NetSalesDef& d)
{
    // BuildNetSalesQuery takes every shape except this one, so the loop below must not be reached
    // with it.
    if (d.shape == NetShape::Category) return {};
    std::vector<RptRowStatement> out;
    // -1 asks for the form without an item and 1 for the form with one. The customer and returns
    // rows go through both, the goods and commission rows only through the first.
    for (long sp : {-1L, 1L}) {
        if (sp > 0 && !d.goodsRow) continue;
        // The engine passes in each limit and sort, and the lambda answers with a query for it;
        // the second argument is not used. The returned list lives until the loop ends, which lets
        // its entries be moved out.
        for (RptRowStatement& st : RptRowRuns(d, [&d, sp](const RptLimitSort& ls, long) {
                 // A fresh set of criteria for each call. `picks` stays empty, so none of these
                 // statements carries a master filter.
                 NetSalesCriteria c;
                 c.dateA = RptCheckDateA();
                 c.dateB = RptCheckDateB();
                 c.spId = sp;
                 // The default is 0; a commission row takes its salesman from this value.
                 c.ywyId = 1;
                 c.ls = ls;
                 return BuildNetSalesQuery(d, c);
             }))
            out.push_back(std::move(st));
    }
    return out;
}
} // namespace
// Nothing is contributed for the category row, for which nsStatements returns an empty list.
TVRN_RPT_STATEMENTS(NetSalesDef, NetSalesDefs, nsStatements)

TVRN_RPT_FORMS(NetSalesRptFrame, NetSalesDef, NetSalesDefs)
