/*
 * Builds the table that describes the goods window's detail pages and looks pages up in it. Small
 * helpers make the column rows and the order clauses, pg_makePages puts them together into one row
 * per page, and SpDetailPages keeps the finished table for each database engine. SpDetailPageByKey
 * searches the table of the engine in use at the time of the call. Nothing here runs a statement:
 * the rows hold statement pieces that end where an id is to be appended.
 */
#include "spdetailpages.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/vsgrid.h"
#include <map>

namespace {
using masterlist::ListColumn;
const int pgL = flex::flexAlignLeftCenter, pgR = flex::flexAlignRightCenter, pgC = flex::flexAlignCenterCenter, pgG = flex::flexAlignGeneral;
const int pgS = flex::flexDTString, pgD = flex::flexDTDouble, pgB = flex::flexDTBoolean, pgE = flex::flexDTEmpty;

// The narrow column without a caption that stands first in each page's list; a new page should
// start with it too, so that its data columns begin at the same position as on the others.
ListColumn pg_fix() { return {QStringLiteral("Fix"), QString(), 300, pgG, pgE, false, 30}; }
ListColumn pg_text(const char* key, const char* caption, int width, bool editable = false)
{
    // Keys are plain ASCII names, but captions hold Chinese, which fromLatin1 would garble, hence
    // the two conversions. The last number is what carries `editable`: 0 for a column open to
    // editing, 15 for a read-only one.
    return {QString::fromLatin1(key), QString::fromUtf8(caption), width, pgL, pgS, false, editable ? 0 : 15};
}
ListColumn pg_number(const char* key, const char* caption, int width, bool editable = false)
{
    return {QString::fromLatin1(key), QString::fromUtf8(caption), width, pgR, pgD, false, editable ? 0 : 15};
}
// " order by <text key>, <id>": the page's rows by their master record's code, the same
// on both engines.
QString pg_order(const char* textKey, const char* id)
{
    // The leading space matters, because the clause follows the goods id directly: with id 12 the
    // statement reads "...SpKcLimitSpId=12 order by ...". The id as second key gives rows of equal
    // code a fixed order from one load to the next.
    return QStringLiteral(" order by ") + SqlOrderText(QString::fromLatin1(textKey)) + QStringLiteral(", ") + QString::fromLatin1(id);
}
// A column that carries a value for the code and not for the clerk: the flag before the last
// number is true here and false in the other helpers. Without a caption the key serves as one, so
// pg_hidden("RowState") is captioned "RowState".
ListColumn pg_hidden(const char* key, const char* caption = nullptr)
{
    return {QString::fromLatin1(key), QString::fromUtf8(caption ? caption : key), 600, pgG, pgE, true, 30};
}

// The partner columns of the sales and purchase pages: read-only contact columns,
// then the editable item number, price and remark, then the hidden keys.
std::vector<ListColumn> pg_partnerColumns(const char* p, const char* who, const char* priceCaption)
{
    // The prefix makes both the column keys and the table's field names, so it must match the
    // database: "Kh" gives KhNum, KhSpDj and KhSpId, "Gys" gives GysNum, GysSpDj and GysSpId.
    const QString s = QString::fromLatin1(p);
    const QString w = QString::fromUtf8(who);
    std::vector<ListColumn> cols{pg_fix()};
    const std::pair<const char*, const char*> contact[] = {{"Num", "编号"}, {"Name", "简称"},     {"Qc", "全称"},   {"Tel", "电话"},
                                                          {"Fax", "传真"}, {"Mobile", "手机"},   {"Lxr", "联系人"}, {"Email", "Email"},
                                                          {"QQ", "QQ"},    {"Msn", "Msn"}};
    for (const auto& [k, c] : contact) {
        // QByteArray compares the text; == on two bare char pointers would compare addresses. Qc
        // gets 2100, Name 1500 and the rest 1100.
        const int width = QByteArray(k) == "Qc" ? 2100 : QByteArray(k) == "Name" ? 1500 : 1100;
        cols.push_back({s + QString::fromLatin1(k), w + QString::fromUtf8(c), width, pgL, pgS, false, 15});
    }
    cols.push_back({s + QStringLiteral("SpDfhh"), QStringLiteral("对方货号"), 1200, pgL, pgS, false, 0});
    cols.push_back({s + QStringLiteral("SpDj"), QString::fromUtf8(priceCaption), 900, pgR, pgD, false, 0});
    cols.push_back({s + QStringLiteral("SpBz"), QStringLiteral("备注"), 2000, pgL, pgS, false, 0});
    cols.push_back({s + QStringLiteral("Id"), s + QStringLiteral("Id"), 600, pgG, pgE, true, 30});
    // For "Kh" this is KhSpId, the id of the goods-and-partner row and the page's idColumn; the
    // column before it, KhId, is the id of the partner itself.
    cols.push_back({s + QStringLiteral("SpId"), s + QStringLiteral("SpId"), 600, pgG, pgE, true, 30});
    cols.push_back(pg_hidden("RowState"));
    return cols;
}

// Each row is filled by position in the field order of SpDetailPage. Nearly all fields are
// QStrings, so a swapped or left-out value still compiles; count against the struct when changing
// one. The order of the push_back calls is the tab order and agrees with the access digits &1 to
// &8 in the captions.
std::vector<SpDetailPage> pg_makePages()
{
    std::vector<SpDetailPage> p;
    // Sorted by a number, largest first, so it needs no pg_order. The tick column is written out
    // because no helper makes a boolean one; its last 0 leaves it editable.
    p.push_back({QStringLiteral("grdPackage"), QStringLiteral("其它包装&1"), QStringLiteral("Package"), QStringLiteral("bndPackage"),
                 QStringLiteral("tolPopPackage"), QStringLiteral("Package"),
                 {pg_fix(), pg_text("SpPackageName", "包装", 1500, true), pg_number("SpPackageRate", "数量", 900, true),
                  {QStringLiteral("SpPackageVisible"), QStringLiteral("显示"), 600, pgC, pgB, false, 0}, pg_text("SpPackageNote", "备注", 2400, true),
                  pg_text("SpPackageEDate", "修改时间", 2300), pg_text("SpPackageNDate", "创建时间", 2300), pg_hidden("SpPackageId"), pg_hidden("RowState")},
                 QStringLiteral("select * from TSpPackage  where SpPackageSpId="), QStringLiteral(" Order by SpPackageRate desc"),
                 QStringLiteral("select * from TSpPackage where SpPackageId="),
                 QStringLiteral("TSpPackage"), QStringLiteral("SpPackageId"), QStringLiteral("SpPackageName"), QStringLiteral("确认删除包装“"),
                 QStringLiteral("”吗？"), QStringLiteral("包装")});
    // The loader and the one-row statement share the same join, so a newly read row has its CkName
    // as well. Being an inner join, it leaves out a limit whose warehouse is no longer in TCk.
    p.push_back({QStringLiteral("grdKcLimit"), QStringLiteral("库存警戒&2"), QStringLiteral("KcLimit"), QStringLiteral("bndKcLimit"),
                 QStringLiteral("tolPopKcLimit"), QStringLiteral("KcLimit"),
                 {pg_fix(), pg_text("CkName", "仓库名称", 1800), pg_number("SpKcLimitKcMin", "库存下限", 1100, true),
                  pg_number("SpKcLimitKcMax", "库存上限", 1100, true), pg_hidden("SpKcLimitCkId", "仓库id"), pg_hidden("SpKcLimitSpId"),
                  pg_hidden("SpKcLimitId"), pg_hidden("RowState")},
                 QStringLiteral("select * from TSpKcLimit inner join TCk on TSpKcLimit.SpKcLimitCkId=TCk.CkId  where TSpKcLimit.SpKcLimitSpId="),
                 pg_order("TCk.CkNum", "TSpKcLimit.SpKcLimitId"), QStringLiteral("select * from TSpKcLimit inner join TCk on TSpKcLimit.SpKcLimitCkId=TCk.CkId  where TSpKcLimit.SpKcLimitId="),
                 QStringLiteral("TSpKcLimit"), QStringLiteral("SpKcLimitId"), QStringLiteral("CkName"), QStringLiteral("确认删除仓库“"),
                 QStringLiteral("”的库存警戒设置吗？"), QStringLiteral("库存警戒设置")});
    // The name in the question comes from the joined TKh, but the delete rule names TKhSp and
    // KhSpId: what goes is the customer's link to these goods, not the customer.
    p.push_back({QStringLiteral("grdSellInfo"), QStringLiteral("销路信息&3"), QStringLiteral("SellInfo"), QStringLiteral("bndSellInfo"),
                 QStringLiteral("tolPopSellInfo"), QStringLiteral("SellInfo"), pg_partnerColumns("Kh", "客户", "售价"),
                 QStringLiteral("select * from TKhSp inner join TKh on TKhSp.KhSpKhId=TKh.KhId where TKhSp.KhSpSpId="), pg_order("TKh.KhCode", "TKhSp.KhSpId"),
                 QStringLiteral("select * from TKhSp inner join TKh on TKhSp.KhSpKhId=TKh.KhId where TKhSp.KhSpId="),
                 QStringLiteral("TKhSp"), QStringLiteral("KhSpId"), QStringLiteral("KhName"), QStringLiteral("确认删除客户“"),
                 QStringLiteral("”的销路信息吗？"), QStringLiteral("销路信息")});
    p.push_back({QStringLiteral("grdBuyInfo"), QStringLiteral("货源信息&4"), QStringLiteral("BuyInfo"), QStringLiteral("bndBuyInfo"),
                 QStringLiteral("tolPopBuyInfo"), QStringLiteral("BuyInfo"), pg_partnerColumns("Gys", "供应商", "供货价"),
                 QStringLiteral("select * from TGysSp inner join TGys on TGysSp.GysSpGysId=TGys.GysId where TGysSp.GysSpSpId="), pg_order("TGys.GysCode", "TGysSp.GysSpId"),
                 QStringLiteral("select * from TGysSp inner join TGys on TGysSp.GysSpGysId=TGys.GysId  where TGysSp.GysSpId="),
                 QStringLiteral("TGysSp"), QStringLiteral("GysSpId"), QStringLiteral("GysName"), QStringLiteral("确认删除供应商“"),
                 QStringLiteral("”的货源信息吗？"), QStringLiteral("货源信息")});
    // TSpComponent points to TSp twice. The filter takes the goods shown in the window
    // (SpComponentZjspId), while the join follows SpComponentLjspId, so SpCode, SpName and the
    // other goods columns describe the part. Only the quantity belongs to the link row and is
    // editable.
    p.push_back({QStringLiteral("grdComponent"), QStringLiteral("零件清单&5"), QStringLiteral("Component"), QStringLiteral("bndComponent"),
                 QStringLiteral("tolPopComponent"), QStringLiteral("Component"),
                 {pg_fix(), pg_text("SpCode", "类别码", 1100), pg_text("SpPicture", "图片", 900), pg_text("SpTm", "条形码", 1500), pg_text("SpNum", "自编号", 1100),
                  pg_text("SpName", "名称", 2000), pg_text("SpGgxh", "规格型号", 1200), pg_text("SpJldw", "单位", 700),
                  pg_number("SpComponentSl", "数量", 900, true), pg_hidden("SpComponentId"), pg_hidden("SpComponentLjspId")},
                 QStringLiteral("select * from TSpComponent inner join TSp on TSpComponent.SpComponentLjspId=TSp.SpId  where TSpComponent.SpComponentZjspId="),
                 pg_order("TSp.SpCode", "TSpComponent.SpComponentId"),
                 QStringLiteral("select * from TSpComponent inner join TSp on TSpComponent.SpComponentLjspId=TSp.SpId  where TSpComponent.SpComponentId="),
                 QStringLiteral("TSpComponent"), QStringLiteral("SpComponentId"), QStringLiteral("SpName"), QStringLiteral("确认删除零件“"),
                 QStringLiteral("”吗？"), QStringLiteral("零件")});
    // A page for reading only: no editable column, and band, menu entry, stem, one-row statement
    // and delete table are all empty. Code that serves every page must allow for these empty
    // strings.
    p.push_back({QStringLiteral("grdKc"), QStringLiteral("当前库存&6"), QStringLiteral("Kc"), QString(), QString(), QString(),
                 {pg_fix(), pg_text("CkName", "仓库名称", 1800), pg_number("SpkcSl", "当前库存", 1100), pg_hidden("SpkcCkId", "仓库id"), pg_hidden("SpkcId"),
                  pg_hidden("RowState")},
                 QStringLiteral("select * from TSpkc inner join TCk on TSpkc.SpkcCkId=TCk.CkId  where TSpkc.SpkcSpId="), pg_order("TCk.CkNum", "TSpkc.SpkcId"), QString(),
                 QString(), QStringLiteral("SpkcId"), QString(), QString(), QString(), QString()});
    p.push_back({QStringLiteral("grdYwyBonusRate"), QStringLiteral("业务员提成&7"), QStringLiteral("YwyBonusRate"),
                 QStringLiteral("bndYwyBonusRate"), QString(), QStringLiteral("YwyBonusRate"),
                 {pg_fix(), pg_text("YwyNum", "编号", 1000), pg_text("YwyName", "名称", 1500), pg_text("YwyTel", "电话", 1300), pg_text("YwyAdr", "地址", 2400),
                  pg_number("YwySpBonusRateBonusRate", "提成", 900, true), pg_hidden("YwyId"), pg_hidden("YwySpBonusRateId"), pg_hidden("RowState")},
                 QStringLiteral("select * from TYwySpBonusRate inner join TYwy on TYwySpBonusRate.YwySpBonusRateYwyId=TYwy.YwyId  where "
                                "TYwySpBonusRate.YwySpBonusRateSpId="),
                 pg_order("TYwy.YwyNum", "TYwySpBonusRate.YwySpBonusRateId"),
                 QStringLiteral("select * from TYwySpBonusRate inner join TYwy on TYwySpBonusRate.YwySpBonusRateYwyId=TYwy.YwyId  where "
                                "TYwySpBonusRate.YwySpBonusRateId="),
                 QStringLiteral("TYwySpBonusRate"), QStringLiteral("YwySpBonusRateId"), QStringLiteral("YwyName"), QStringLiteral("确认删除业务员“"),
                 QStringLiteral("”的提成信息吗？"), QStringLiteral("提成信息")});
    // The statements name their fields instead of using *, and SpPicture is not among them, so
    // that grid column gets no value from the row read. The empty delete table keeps this page out
    // of the common delete rule, though idColumn is still given.
    p.push_back({QStringLiteral("grdPictures"), QStringLiteral("图片&8"), QStringLiteral("Pictures"), QStringLiteral("bndPictures"), QString(),
                 QStringLiteral("Pictures"),
                 {pg_fix(), pg_number("SpPicIndex", "序号", 600), pg_text("SpPicture", "图片", 900), pg_text("SpPicNum", "图片编号", 1200, true),
                  pg_text("SpPicName", "图片名称", 1800, true), pg_text("SpPicBz", "备注", 2400, true), pg_text("SpPicEDate", "修改时间", 2300),
                  pg_hidden("SpPicId"), pg_hidden("RowState")},
                 QStringLiteral(" select SpPicId,SpPicSpId,SpPicNum,SpPicName,SpPicIndex,SpPicBz,SpPicNDate,SpPicEDate  from TSpPic  where SpPicSpId = "),
                 QStringLiteral(" Order by SpPicIndex "),
                 QStringLiteral(" select SpPicId,SpPicSpId,SpPicNum,SpPicName,SpPicIndex,SpPicBz,SpPicNDate,SpPicEDate  from TSpPic where SpPicId="),
                 QString(), QStringLiteral("SpPicId"), QString(), QString(), QString(), QString()});
    return p;
}
} // namespace

const std::vector<SpDetailPage>& SpDetailPages()
{
    // Built once per engine: the pages' orders are in the engine's own words.
    static std::map<long, std::vector<SpDetailPage>> pages;
    auto it = pages.find(plngArchitecture);
    // Runs on the first call under an engine; later calls find the entry. A std::map does not move
    // its entries when another is added, so references and page pointers handed out earlier stay
    // valid after a change of engine, but they still show the former engine's order clauses.
    if (it == pages.end()) it = pages.emplace(plngArchitecture, pg_makePages()).first;
    return it->second;
}

// Matches the key field, not the grid or band name: "kclimit" finds the KcLimit page, "grdKcLimit"
// finds none. The pointer leads into the kept table, so the caller must not delete it and must
// check for nullptr.
const SpDetailPage* SpDetailPageByKey(const QString& strKey)
{
    for (const SpDetailPage& p : SpDetailPages())
        if (p.key.compare(strKey, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}
