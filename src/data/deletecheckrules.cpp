/*
 * Keeps the list of rules that say which column of which table refers to a master row, and so what
 * stands in the way of deleting that row. RefreshTCheckBeforeDel brings the table TCheckBeforeDel
 * into line with the list, first by a read and then, if something differs, in a transaction.
 * GuardedColumns and GuardedIds use the rules from the other side, from a referring table to the
 * masters its values name. AddHeldMasterReads and GoneMasterFaultsOf build counting reads and turn
 * each count of zero into a message; masters, reads, parameters and counts must stay in the same
 * order.
 */
#include "deletecheckrules.h"
#include "listtable.h"
#include "dal.h"
#include "dialect.h"
#include "errlog.h"
#include "globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include <QCoreApplication>
#include <algorithm>

namespace {
// Module name given with the errors this code logs.
const char* const kModule = "mdlRefreshTable";


// The id an added rule gets in network mode: its own from the list, or the next free
// one when a rule written by another version already holds it.
long freeRuleId(Recordset& rs, long wanted)
{
    // The walk runs on a clone, so the filter and the current row of `rs`, which the caller is
    // still working with, stay as they are.
    RecordsetPtr all = rs.Clone();
    bool taken = false;
    qint64 maxId = 0;
    // The filter is cleared on the clone because the ids of all stored rules matter, not just
    // those of the rule being saved. The loop starts at the row where SetFilter leaves the clone,
    // without a MoveFirst.
    for (all->SetFilter(QString()); !all->IsEOF(); all->MoveNext()) {
        QVariant v = all->Value(QStringLiteral("CheckBeforeDelId"));
        // A row without an id can hold neither the wanted id nor the largest one.
        if (v.isNull()) continue;
        const qint64 id = conv::ToLong(v);
        if (id == wanted) taken = true;
        // The walk goes on after the wanted id has been found, because the largest id is known
        // only at the end.
        maxId = std::max(maxId, id);
    }
    // With 60 wanted and the ids 1, 60 and 310 stored, the answer is 311; with only 1 and 310
    // stored it is 60. The maximum starts at 0, so a newly made id is 1 or above.
    return taken ? long(maxId + 1) : wanted;
}
} // namespace

namespace {
// A rule with the line it is written on, which the rules' check names.
DeleteCheckRule RuleRow(DeleteCheckRule r, registryfaults::Where where = registryfaults::Where::Here())
{
    // The default argument is evaluated at each call, so `where` belongs to the row of the rule
    // list and not to this function. A helper put between the list and RuleRow would have to pass
    // `where` on for the line to stay right.
    return registryfaults::Placed(r, where);
}
} // namespace

// Finds the columns of `table` that refer to a master row by reading the rules backwards: the
// table is looked up as the one checked, and the table guarded against deletion becomes the
// master. TCgjhd gives seven columns, among them CgjhdCkId with the master TCk and CgjhdNCzyId
// with the master TCzy. The columns come in the order of the rules, and a table that no rule
// checks gives an empty list.
std::vector<GuardedColumn> GuardedColumns(const QString& table)
{
    std::vector<GuardedColumn> out;
    // The audit columns start with the table's name less its leading letter: TCgjhd has the stem
    // Cgjhd. The stem serves only to recognise those two columns below; a table name in another
    // letter case still fits, as the comparisons ignore case.
    const QString stem = table.mid(1);
    for (const DeleteCheckRule& r : DeleteCheckRules()) {
        // The rule list spells some names in more than one way, such as TCzy and Tczy, so names
        // are compared without regard to case.
        if (table.compare(QLatin1String(r.checkTable), Qt::CaseInsensitive) != 0) continue;
        const QString column = QString::fromLatin1(r.checkCol);
        // A column is listed once even if several rules name it; the first of them in the list
        // then decides its master and its data type.
        if (std::any_of(out.begin(), out.end(), [&](const GuardedColumn& c) { return c.column.compare(column, Qt::CaseInsensitive) == 0; }))
            continue;
        // True for the columns that hold the operator who added the row (N) or changed it (E). The
        // whole name has to match: in TJsCzy the stem is JsCzy, so JsCzyCzyId, the operator who
        // has a role, is an ordinary reference and no audit column. Ignoring case lets
        // CgjhdMxEczyId pass for CgjhdMxECzyId, as the list uses both spellings.
        const bool audit = column.compare(stem + QStringLiteral("NCzyId"), Qt::CaseInsensitive) == 0 ||
                           column.compare(stem + QStringLiteral("ECzyId"), Qt::CaseInsensitive) == 0;
        // The members are filled by position, so this order must follow GuardedColumn: the column,
        // the master's table, the master's id column, the data type and the audit flag.
        out.push_back({column, QString::fromLatin1(r.deleteTable), QString::fromLatin1(r.deleteCol), r.dataType, audit});
    }
    return out;
}

// Turns the value of a guarded column into the ids of the master rows it names. A plain id column
// gives one id or none; a package text gives one for each different package. The result holds only
// ids above 0, each of them once and in the order in which they first appear. An empty list means
// that the value names no master, so there is nothing to look up.
std::vector<long> GuardedIds(const GuardedColumn& column, const QString& value)
{
    std::vector<long> ids;
    // Data type 1 marks the package texts; with any other type the value is read as a single id.
    if (column.dataType != 1) {
        // A value of 0 or less counts as no reference, so it yields nothing rather than an id to
        // be looked for in vain.
        if (const long id = long(conv::Val(value)); id > 0) ids.push_back(id);
        return ids;
    }
    // A package text: each term is "<package id>*<count>".
    for (const QString& term : value.split(u'+', Qt::SkipEmptyParts)) {
        // For 12*3+7*1+12*2 the stars stand at positions 2, 1 and 2, the texts before them are 12,
        // 7 and 12, and the result is 12 and 7.
        const qsizetype star = term.indexOf(u'*');
        // Covers both a term without a star (-1) and one that starts with it (0). Neither has an
        // id in front of a count, and the term is passed over without an error.
        if (star <= 0) continue;
        // The count after the star plays no part here. Searching the result before each addition
        // drops repeated packages and still keeps the order of the text, which a sorted set would
        // lose.
        if (const long id = long(conv::Val(term.left(star))); id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

// Builds a count in parentheses that can stand as one item of a select list; it is 0 when no row
// with the id is left. The ids are not in the text: the caller binds as many parameters as `ids`
// says, in the order of the placeholders. Table and column names are put in as they are, so they
// must be names the program itself supplies.
QString HeldRowRead(const QString& table, const QString& idColumn, int ids)
{
    // The locking clause sits in a sub-select of its own, so the count over it (and the
    // statement around it) may be anything.
    const QString which = ids > 1 ? QStringLiteral(" IN (?") + QStringLiteral(",?").repeated(ids - 1) + u')' : QStringLiteral("=?");
    // With `ids` 3 the condition reads IN (?,?,?): one placeholder opens the list and two more are
    // repeated. With 1 it is =?, and a smaller number gives the same single placeholder. The inner
    // select returns a constant for each row found, since only their number is wanted. For several
    // ids the count tells how many rows were found, not which one is missing.
    return QStringLiteral("(SELECT COUNT(*) FROM (SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + idColumn + which +
           SqlForKeyShare() + QStringLiteral(") held)");
}

// The same read with the id written into the text, so it adds no placeholder to the statement
// around it. QString::number turns the id into plain digits, which need no quoting; table and
// column must again be names the program supplies. The two forms have to stay alike, the place of
// the locking clause in the inner select included.
QString HeldRowReadOf(const QString& table, const QString& idColumn, qlonglong id)
{
    return QStringLiteral("(SELECT COUNT(*) FROM (SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + idColumn +
           QStringLiteral("=") + QString::number(id) + SqlForKeyShare() + QStringLiteral(") held)");
}

// Names the master by its label and ends with a full-width semicolon, so several of these can
// follow one another in one message. GoneMasterFaultsOf compares the finished texts, so two
// masters with the same label give the same fault.
QString MasterGoneFault(const QString& label) { return QStringLiteral("“") + label + QStringLiteral("”已经被删除，请重新选择；"); }

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid and callers need no copy. The last value of a rule is 0 for a plain id and 1 for a
// package text, as GuardedIds reads it. The four names together are the key under which a rule is
// stored: changing one makes it another rule, while a changed message or type belongs to the same
// one. Names are read as Latin-1 and messages as UTF-8, so a name must stay within Latin-1.
const std::vector<DeleteCheckRule>& DeleteCheckRules()
{
    // id, guarded table and id column, check table and column, message, data type
    static const std::vector<DeleteCheckRule> rules = {
    RuleRow({1, "TCgjhd", "CgjhdId", "TCgjhjsdMx", "CgjhjsdMxCgjhdId", "该采购进货单已经发生结算业务，在采购进货结算单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({65, "TCgthd", "CgthdId", "TCgthjsdMx", "CgthjsdMxCgthdId", "该采购退货单已经发生结算业务，在采购退货结算单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({60, "TCk", "CkId", "TCgjhd", "CgjhdCkId", "该仓库在 [Recordcount] 张采购进货单中用到。", 0}),
    RuleRow({57, "TCk", "CkId", "TCgthd", "CgthdCkId", "该仓库在 [Recordcount] 张采购退货单中用到。", 0}),
    RuleRow({52, "TCk", "CkId", "TDkd", "DkdInCkId", "该仓库在 [Recordcount] 张调库单的调入仓中用到。", 0}),
    RuleRow({51, "TCk", "CkId", "TDkd", "DkdOutCkId", "该仓库在 [Recordcount] 张调库单的调出仓中用到。", 0}),
    RuleRow({63, "TCk", "CkId", "TFqpdd", "FqpddCkId", "该仓库在 [Recordcount] 张分区盘点单中用到。", 0}),
    RuleRow({61, "TCk", "CkId", "TLsthd", "LsthdCkId", "该仓库在 [Recordcount] 张零售退货单中用到。", 0}),
    RuleRow({58, "TCk", "CkId", "TLsxsd", "LsxsdCkId", "该仓库在 [Recordcount] 张零售销售单中用到。", 0}),
    RuleRow({62, "TCk", "CkId", "TPdhzd", "PdhzdCkId", "该仓库在 [Recordcount] 张盘点汇总单中用到。", 0}),
    RuleRow({50, "TCk", "CkId", "TPfthd", "PfthdCkId", "该仓库在 [Recordcount] 张批发退货单中用到。", 0}),
    RuleRow({55, "TCk", "CkId", "TPfxsd", "PfxsdCkId", "该仓库在 [Recordcount] 张批发销售单中用到。", 0}),
    RuleRow({56, "TCk", "CkId", "TQtccd", "QtccdCkId", "该仓库在 [Recordcount] 张其他出仓单中用到。", 0}),
    RuleRow({59, "TCk", "CkId", "TQtjcd", "QtjcdCkId", "该仓库在 [Recordcount] 张其他进仓单中用到。", 0}),
    RuleRow({53, "TCk", "CkId", "TSpcld", "SpcldCkId", "该仓库在 [Recordcount] 张商品拆零单中用到。", 0}),
    RuleRow({49, "TCk", "CkId", "TSpkc", "SpkcCkId", "该仓库在商品库存表的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({54, "TCk", "CkId", "TSpKcLimit", "SpKcLimitCkId", "该仓库在库存警戒设置表的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({48, "TCk", "CkId", "TSpzzd", "SpzzdCkId", "该仓库在 [Recordcount] 张商品组装单中用到。", 0}),
    RuleRow({47, "TCk", "CkId", "TSzqcMx", "SzqcMxCkId", "该仓库在期初库存表的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({234, "Tczy", "CzyId", "TJsCzy", "JsCzyCzyId", "该操作员饰演着 [Recordcount] 个角色。", 0}),
    RuleRow({163, "TDdzt", "DdztId", "TCgdd", "CgddDdztId", "该订单状态在 [Recordcount] 张采购订单中用到。", 0}),
    RuleRow({164, "TDdzt", "DdztId", "TXsdd", "XsddDdztId", "该订单状态在 [Recordcount] 张销售订单中用到。", 0}),
    RuleRow({165, "TFqpdd", "FqpddId", "TPdhzdFqpddList", "PdhzdFqpddListFqpddId", "该分区盘点单在 [Recordcount] 张盘点汇总单中用到。", 0}),
    RuleRow({166, "TFqpddzt", "FqpddztId", "TFqpdd", "FqpddFqpddztId", "该分区盘点单状态在 [Recordcount] 张分区盘点单中用到。", 0}),
    RuleRow({167, "TGys", "GysId", "TCgdd", "CgddGysId", "该供应商在 [Recordcount] 张采购订单中用到。", 0}),
    RuleRow({168, "TGys", "GysId", "TCgjhd", "CgjhdGysId", "该供应商在 [Recordcount] 张采购进货单中用到。", 0}),
    RuleRow({169, "TGys", "GysId", "TCgjhjsd", "CgjhjsdGysId", "该供应商在 [Recordcount] 张采购进货结算单中用到。", 0}),
    RuleRow({170, "TGys", "GysId", "TCgthd", "CgthdGysId", "该供应商在 [Recordcount] 张采购退货单中用到。", 0}),
    RuleRow({171, "TGys", "GysId", "TCgthjsd", "CgthjsdGysId", "该供应商在 [Recordcount] 张采购退货结算单中用到。", 0}),
    RuleRow({172, "TGys", "GysId", "TGyslxr", "GyslxrGysId", "该供应商存在 [Recordcount] 个联系人。", 0}),
    RuleRow({173, "TGys", "GysId", "TGysSp", "GysSpGysId", "该供应商的进价目录中存在 [Recordcount] 种商品的报价。", 0}),
    RuleRow({238, "TGys", "GysId", "TSp", "SpMainGysId", "该供应商是 [Recordcount] 种商品的主供应商。", 0}),
    RuleRow({16, "TGyslb", "GyslbId", "TGys", "GysGyslbId", "存在 [Recordcount] 个供应商属于该类别。", 0}),
    RuleRow({15, "TGyslb", "GyslbId", "TGyslb", "GyslbParentId", "该类别存在下级类别。", 0}),
    RuleRow({235, "TJs", "JsId", "TJsCzy", "JsCzyJsId", "该角色有 [Recordcount] 个操作员在饰演着。", 0}),
    RuleRow({236, "TJs", "JsId", "TJsqx", "JsqxJsId", "该角色有 [Recordcount] 项功能的操作权限。", 0}),
    RuleRow({24, "TJsfs", "JsfsId", "TCgjhd", "CgjhdJsfsId", "该结算方式在 [Recordcount] 张采购进货单中用到。", 0}),
    RuleRow({23, "TJsfs", "JsfsId", "TCgthd", "CgthdJsfsId", "该结算方式在 [Recordcount] 张采购退货单中用到。", 0}),
    RuleRow({21, "TJsfs", "JsfsId", "TPfthd", "PfthdJsfsId", "该结算方式在 [Recordcount] 张批发退货单中用到。", 0}),
    RuleRow({22, "TJsfs", "JsfsId", "TPfxsd", "PfxsdJsfsId", "该结算方式在 [Recordcount] 张批发销售单中用到。", 0}),
    RuleRow({174, "TKh", "KhId", "TKhlxr", "KhlxrKhId", "该客户存在 [Recordcount] 个联系人。", 0}),
    RuleRow({175, "TKh", "KhId", "TKhSp", "KhSpKhId", "该客户的售价目录中存在 [Recordcount] 种商品的报价。", 0}),
    RuleRow({176, "TKh", "KhId", "TLsthd", "LsthdKhId", "该客户在 [Recordcount] 张零售退货单中用到。", 0}),
    RuleRow({177, "TKh", "KhId", "TLsxsd", "LsxsdKhId", "该客户在 [Recordcount] 张零售销售单中用到。", 0}),
    RuleRow({178, "TKh", "KhId", "TPfthd", "PfthdKhId", "该客户在 [Recordcount] 张批发退货单中用到。", 0}),
    RuleRow({179, "TKh", "KhId", "TPfthjsd", "PfthjsdKhId", "该客户在 [Recordcount] 张批发退货结算单中用到。", 0}),
    RuleRow({180, "TKh", "KhId", "TPfxsd", "PfxsdKhId", "该客户在 [Recordcount] 张批发销售单中用到。", 0}),
    RuleRow({181, "TKh", "KhId", "TPfxsjsd", "PfxsjsdKhId", "该客户在 [Recordcount] 张批发销售结算单中用到。", 0}),
    RuleRow({182, "TKh", "KhId", "TXsbjd", "XsbjdKhId", "该客户在 [Recordcount] 张销售报价单中用到。", 0}),
    RuleRow({183, "TKh", "KhId", "TXsdd", "XsddKhId", "该客户在 [Recordcount] 张销售订单中用到。", 0}),
    RuleRow({185, "TKhlb", "KhlbId", "TKh", "KhKhlbId", "存在 [Recordcount] 个客户属于该类别。", 0}),
    RuleRow({184, "TKhlb", "KhlbId", "TKhlb", "KhlbParentId", "该类别存在下级类别。", 0}),
    RuleRow({66, "TPfthd", "PfthdId", "TPfthjsdMx", "PfthjsdMxPfthdId", "该批发退货单已经发生结算业务，在批发退货结算单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({64, "TPfxsd", "PfxsdId", "TPfxsjsdMx", "PfxsjsdMxPfxsdId", "该批发销售单已经发生结算业务，在批发销售结算单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({25, "TQtccyy", "QtccyyId", "TQtccd", "QtccdQtccyyId", "该出仓原因在 [Recordcount] 张其他出仓单中用到。", 0}),
    RuleRow({26, "TQtjcyy", "QtjcyyId", "TQtjcd", "QtjcdQtjcyyId", "该进仓原因在 [Recordcount] 张其他进仓单中用到。", 0}),
    RuleRow({186, "TSp", "SpId", "TCgddMx", "CgddMxSpId", "该商品在采购订单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({187, "TSp", "SpId", "TCgjhdMx", "CgjhdMxSpId", "该商品在采购进货单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({188, "TSp", "SpId", "TCgthdMx", "CgthdMxSpId", "该商品在采购退货单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({189, "TSp", "SpId", "TDkdMx", "DkdMxSpId", "该商品在调库单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({190, "TSp", "SpId", "TFqpddMx", "FqpddMxSpId", "该商品在分区盘点单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({191, "TSp", "SpId", "TGysSp", "GysSpSpId", "该商品存在 [Recordcount] 笔货源信息数据。", 0}),
    RuleRow({192, "TSp", "SpId", "TKhSp", "KhSpSpId", "该商品存在 [Recordcount] 笔销路信息数据。", 0}),
    RuleRow({193, "TSp", "SpId", "TLsthdMx", "LsthdMxSpId", "该商品在零售退货单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({194, "TSp", "SpId", "TLsxsdMx", "LsxsdMxSpId", "该商品在零售销售单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({195, "TSp", "SpId", "TPdhzdMissMx", "PdhzdMissMxSpId", "该商品在盘点汇总单的 [Recordcount] 处漏盘明细数据中用到。", 0}),
    RuleRow({196, "TSp", "SpId", "TPdhzdMx", "PdhzdMxSpId", "该商品在盘点汇总单的 [Recordcount] 处最后汇总结果明细数据中用到。", 0}),
    RuleRow({197, "TSp", "SpId", "TPfthdMx", "PfthdMxSpId", "该商品在批发退货单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({198, "TSp", "SpId", "TPfxsdMx", "PfxsdMxSpId", "该商品在批发销售单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({199, "TSp", "SpId", "TQtccdMx", "QtccdMxSpId", "该商品在其他出仓单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({200, "TSp", "SpId", "TQtjcdMx", "QtjcdMxSpId", "该商品在其他进仓单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({202, "TSp", "SpId", "TSpcld", "SpcldSpId", "该商品在 [Recordcount] 张商品拆零单中用到。", 0}),
    RuleRow({201, "TSp", "SpId", "TSpcldMx", "SpcldMxSpId", "该商品在商品拆零单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({203, "TSp", "SpId", "TSpComponent", "SpComponentLjspId", "该商品是另外 [Recordcount] 种商品的零件。", 0}),
    RuleRow({204, "TSp", "SpId", "TSpComponent", "SpComponentZjspId", "该商品的零件清单存在 [Recordcount] 种商品。", 0}),
    RuleRow({206, "TSp", "SpId", "TSpkc", "SpkcSpId", "该商品在商品库存表中有 [Recordcount] 笔数据。", 0}),
    RuleRow({205, "TSp", "SpId", "TSpKcLimit", "SpKcLimitSpId", "该商品存在 [Recordcount] 笔库存警戒设置数据。", 0}),
    RuleRow({207, "TSp", "SpId", "TSpPackage", "SpPackageSpId", "该商品存在 [Recordcount] 个其它包装。", 0}),
    RuleRow({209, "TSp", "SpId", "TSpzzd", "SpzzdSpId", "该商品在 [Recordcount] 张商品组装单中用到。", 0}),
    RuleRow({208, "TSp", "SpId", "TSpzzdMx", "SpzzdMxSpId", "该商品在商品组装单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({210, "TSp", "SpId", "TSzqcMx", "SzqcMxSpId", "该商品在期初库存表中有 [Recordcount] 笔数据。", 0}),
    RuleRow({211, "TSp", "SpId", "TTjdMx", "TjdMxSpId", "该商品在调价单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({212, "TSp", "SpId", "TXsbjdMx", "XsbjdMxSpId", "该商品在销售报价单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({213, "TSp", "SpId", "TXsddMx", "XsddMxSpId", "该商品在销售订单的 [Recordcount] 处明细数据中用到。", 0}),
    RuleRow({237, "TSp", "SpId", "TSpPic", "SpPicSpId", "该商品存在 [Recordcount] 张图片数据。", 0}),
    RuleRow({3, "TSplb", "SplbId", "TSp", "SpSplbId", "存在 [Recordcount] 种商品属于该类别。", 0}),
    RuleRow({2, "TSplb", "SplbId", "TSplb", "SplbParentId", "该类别存在下级类别。", 0}),
    RuleRow({214, "TSpPackage", "SpPackageId", "TCgddMx", "CgddMxPackage", "该包装在采购订单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({4, "TSpPackage", "SpPackageId", "TCgjhdMx", "CgjhdMxPackage", "该包装在采购进货单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({5, "TSpPackage", "SpPackageId", "TCgthdMx", "CgthdMxPackage", "该包装在采购退货单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({6, "TSpPackage", "SpPackageId", "TDkdMx", "DkdMxPackage", "该包装在调库单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({218, "TSpPackage", "SpPackageId", "TFqpddMx", "FqpddMxPackage", "该包装在分区盘点单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({216, "TSpPackage", "SpPackageId", "TLsthdMx", "LsthdMxPackage", "该包装在零售退货单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({217, "TSpPackage", "SpPackageId", "TLsxsdMx", "LsxsdMxPackage", "该包装在零售销售单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({219, "TSpPackage", "SpPackageId", "TPdhzdMissMx", "PdhzdMissMxPackage", "该包装在盘点汇总单的 [Recordcount] 处漏盘商品明细数据中用到。", 1}),
    RuleRow({7, "TSpPackage", "SpPackageId", "TPfthdMx", "PfthdMxPackage", "该包装在批发退货单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({8, "TSpPackage", "SpPackageId", "TPfxsdMx", "PfxsdMxPackage", "该包装在批发销售单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({9, "TSpPackage", "SpPackageId", "TQtccdMx", "QtccdMxPackage", "该包装在其他出仓单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({10, "TSpPackage", "SpPackageId", "TQtjcdMx", "QtjcdMxPackage", "该包装在其他进仓单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({11, "TSpPackage", "SpPackageId", "TSpcld", "SpcldPackage", "该包装在 [Recordcount] 张商品拆零单的拆零商品中用到。", 1}),
    RuleRow({12, "TSpPackage", "SpPackageId", "TSpcldMx", "SpcldMxPackage", "该包装在商品拆零单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({13, "TSpPackage", "SpPackageId", "TSpzzd", "SpzzdPackage", "该包装在 [Recordcount] 张商品组装单的组装商品中用到。", 1}),
    RuleRow({14, "TSpPackage", "SpPackageId", "TSpzzdMx", "SpzzdMxPackage", "该包装在商品组装单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({215, "TSpPackage", "SpPackageId", "TXsddMx", "XsddMxPackage", "该包装在销售订单的 [Recordcount] 处明细数据中用到。", 1}),
    RuleRow({232, "TSzxm", "SzxmId", "TQtszd", "QtszdSzxmId", "该收支项目在 [Recordcount] 张其他收支单中用到。", 0}),
    RuleRow({27, "TTjyy", "TjyyId", "TTjd", "TjdTjyyId", "该调价原因在 [Recordcount] 张调价单中用到。", 0}),
    RuleRow({220, "TYhfs", "YhfsId", "TCgdd", "CgddYhfsId", "该运货方式在 [Recordcount] 张采购订单中用到。", 0}),
    RuleRow({20, "TYhfs", "YhfsId", "TCgjhd", "CgjhdYhfsId", "该运货方式在 [Recordcount] 张采购进货单中用到。", 0}),
    RuleRow({19, "TYhfs", "YhfsId", "TCgthd", "CgthdYhfsId", "该运货方式在 [Recordcount] 张采购退货单中用到。", 0}),
    RuleRow({222, "TYhfs", "YhfsId", "TLsthd", "LsthdYhfsId", "该运货方式在 [Recordcount] 张零售退货单中用到。", 0}),
    RuleRow({223, "TYhfs", "YhfsId", "TLsxsd", "LsxsdYhfsId", "该运货方式在 [Recordcount] 张零售销售单中用到。", 0}),
    RuleRow({17, "TYhfs", "YhfsId", "TPfthd", "PfthdYhfsId", "该运货方式在 [Recordcount] 张批发退货单中用到。", 0}),
    RuleRow({18, "TYhfs", "YhfsId", "TPfxsd", "PfxsdYhfsId", "该运货方式在 [Recordcount] 张批发销售单中用到。", 0}),
    RuleRow({221, "TYhfs", "YhfsId", "TXsdd", "XsddYhfsId", "该运货方式在 [Recordcount] 张销售订单中用到。", 0}),
    RuleRow({225, "TYwy", "YwyId", "TCgdd", "CgddYwyId", "该业务员在 [Recordcount] 张采购订单中用到。", 0}),
    RuleRow({42, "TYwy", "YwyId", "TCgjhd", "CgjhdYwyId", "该业务员在 [Recordcount] 张采购进货单中用到。", 0}),
    RuleRow({31, "TYwy", "YwyId", "TCgjhjsd", "CgjhjsdYwyId", "该业务员在 [Recordcount] 张采购进货结算单中用到。", 0}),
    RuleRow({39, "TYwy", "YwyId", "TCgthd", "CgthdYwyId", "该业务员在 [Recordcount] 张采购退货单中用到。", 0}),
    RuleRow({33, "TYwy", "YwyId", "TCgthjsd", "CgthjsdYwyId", "该业务员在 [Recordcount] 张采购退货结算单中用到。", 0}),
    RuleRow({34, "TYwy", "YwyId", "TDkd", "DkdYwyId", "该业务员在 [Recordcount] 张调库单中用到。", 0}),
    RuleRow({40, "TYwy", "YwyId", "TFqpdd", "FqpddYwyId", "该业务员在 [Recordcount] 张分区盘点单中用到。", 0}),
    RuleRow({228, "TYwy", "YwyId", "TLsthd", "LsthdYwyId", "该业务员在 [Recordcount] 张零售退货单中用到。", 0}),
    RuleRow({229, "TYwy", "YwyId", "TLsxsd", "LsxsdYwyId", "该业务员在 [Recordcount] 张零售销售单中用到。", 0}),
    RuleRow({224, "TYwy", "YwyId", "TPdhzd", "PdhzdYwyId", "该业务员在 [Recordcount] 张盘点汇总单中用到。", 0}),
    RuleRow({32, "TYwy", "YwyId", "TPfthd", "PfthdYwyId", "该业务员在 [Recordcount] 张批发退货单中用到。", 0}),
    RuleRow({30, "TYwy", "YwyId", "TPfthjsd", "PfthjsdYwyId", "该业务员在 [Recordcount] 张批发退货结算单中用到。", 0}),
    RuleRow({37, "TYwy", "YwyId", "TPfxsd", "PfxsdYwyId", "该业务员在 [Recordcount] 张批发销售单中用到。", 0}),
    RuleRow({28, "TYwy", "YwyId", "TPfxsjsd", "PfxsjsdYwyId", "该业务员在 [Recordcount] 张批发销售结算单中用到。", 0}),
    RuleRow({38, "TYwy", "YwyId", "TQtccd", "QtccdYwyId", "该业务员在 [Recordcount] 张其他出仓单中用到。", 0}),
    RuleRow({41, "TYwy", "YwyId", "TQtjcd", "QtjcdYwyId", "该业务员在 [Recordcount] 张其他进仓单中用到。", 0}),
    RuleRow({35, "TYwy", "YwyId", "TSpcld", "SpcldYwyId", "该业务员在 [Recordcount] 张商品拆零单中用到。", 0}),
    RuleRow({29, "TYwy", "YwyId", "TSpzzd", "SpzzdYwyId", "该业务员在 [Recordcount] 张商品组装单中用到。", 0}),
    RuleRow({36, "TYwy", "YwyId", "TTjd", "TjdYwyId", "该业务员在 [Recordcount] 张调价单中用到。", 0}),
    RuleRow({227, "TYwy", "YwyId", "TXsbjd", "XsbjdYwyId", "该业务员在 [Recordcount] 张销售报价单中用到。", 0}),
    RuleRow({226, "TYwy", "YwyId", "TXsdd", "XsddYwyId", "该业务员在 [Recordcount] 张销售订单中用到。", 0}),
    RuleRow({233, "Tywy", "YwyId", "TQtszd", "QtszdYwyId", "该业务员在 [Recordcount] 张其他收支单中用到。", 0}),
    RuleRow({45, "TZffs", "ZffsId", "TCgjhjsd", "CgjhjsdZffsId", "该支付方式在 [Recordcount] 张采购进货结算单中用到。", 0}),
    RuleRow({46, "TZffs", "ZffsId", "TCgthjsd", "CgthjsdZffsId", "该支付方式在 [Recordcount] 张采购退货结算单中用到。", 0}),
    RuleRow({230, "TZffs", "ZffsId", "TLsthd", "LsthdZffsId", "该支付方式在 [Recordcount] 张零售退货单中用到。", 0}),
    RuleRow({231, "TZffs", "ZffsId", "TLsxsd", "LsxsdZffsId", "该支付方式在 [Recordcount] 张零售销售单中用到。", 0}),
    RuleRow({44, "TZffs", "ZffsId", "TPfthjsd", "PfthjsdZffsId", "该支付方式在 [Recordcount] 张批发退货结算单中用到。", 0}),
    RuleRow({43, "TZffs", "ZffsId", "TPfxsjsd", "PfxsjsdZffsId", "该支付方式在 [Recordcount] 张批发销售结算单中用到。", 0}),
    RuleRow({67, "TCzy", "CzyId", "TCgdd", "CgddECzyId", "该操作员修改过 [Recordcount] 张采购订单。", 0}),
    RuleRow({68, "TCzy", "CzyId", "TCgdd", "CgddNCzyId", "该操作员新增过 [Recordcount] 张采购订单。", 0}),
    RuleRow({69, "TCzy", "CzyId", "TCgjhd", "CgjhdECzyId", "该操作员修改过 [Recordcount] 张采购进货单。", 0}),
    RuleRow({70, "TCzy", "CzyId", "TCgjhd", "CgjhdNCzyId", "该操作员新增过 [Recordcount] 张采购进货单。", 0}),
    RuleRow({71, "TCzy", "CzyId", "TCgjhjsd", "CgjhjsdECzyId", "该操作员修改过 [Recordcount] 张采购进货结算单。", 0}),
    RuleRow({72, "TCzy", "CzyId", "TCgjhjsd", "CgjhjsdNCzyId", "该操作员新增过 [Recordcount] 张采购进货结算单。", 0}),
    RuleRow({73, "TCzy", "CzyId", "TCgthd", "CgthdECzyId", "该操作员修改过 [Recordcount] 张采购退货单。", 0}),
    RuleRow({74, "TCzy", "CzyId", "TCgthd", "CgthdNCzyId", "该操作员新增过 [Recordcount] 张采购退货单。", 0}),
    RuleRow({75, "TCzy", "CzyId", "TCgthjsd", "CgthjsdECzyId", "该操作员修改过 [Recordcount] 张采购退货结算单。", 0}),
    RuleRow({76, "TCzy", "CzyId", "TCgthjsd", "CgthjsdNCzyId", "该操作员新增过 [Recordcount] 张采购退货结算单。", 0}),
    RuleRow({77, "TCzy", "CzyId", "TCk", "CkECzyId", "该操作员修改过 [Recordcount] 个仓库。", 0}),
    RuleRow({78, "TCzy", "CzyId", "TCk", "CkNCzyId", "该操作员新增过 [Recordcount] 个仓库。", 0}),
    RuleRow({79, "TCzy", "CzyId", "TCzy", "CzyEczyid", "该操作员修改过 [Recordcount] 个操作员。", 0}),
    RuleRow({80, "TCzy", "CzyId", "TCzy", "CzyNczyid", "该操作员新增过 [Recordcount] 个操作员。", 0}),
    RuleRow({81, "TCzy", "CzyId", "TDdzt", "DdztECzyId", "该操作员修改过 [Recordcount] 个订单状态。", 0}),
    RuleRow({82, "TCzy", "CzyId", "TDdzt", "DdztNCzyId", "该操作员新增过 [Recordcount] 个订单状态。", 0}),
    RuleRow({83, "TCzy", "CzyId", "TDkd", "DkdECzyId", "该操作员修改过 [Recordcount] 张调库单。", 0}),
    RuleRow({84, "TCzy", "CzyId", "TDkd", "DkdNCzyId", "该操作员新增过 [Recordcount] 张调库单。", 0}),
    RuleRow({85, "TCzy", "CzyId", "TFqpdd", "FqpddECzyId", "该操作员修改过 [Recordcount] 张分区盘点单。", 0}),
    RuleRow({86, "TCzy", "CzyId", "TFqpdd", "FqpddNCzyId", "该操作员新增过 [Recordcount] 张分区盘点单。", 0}),
    RuleRow({87, "TCzy", "CzyId", "TFqpddzt", "FqpddztECzyId", "该操作员修改过 [Recordcount] 个分区盘点单状态。", 0}),
    RuleRow({88, "TCzy", "CzyId", "TFqpddzt", "FqpddztNCzyId", "该操作员新增过 [Recordcount] 个分区盘点单状态。", 0}),
    RuleRow({89, "TCzy", "CzyId", "TGys", "GysECzyId", "该操作员修改过 [Recordcount] 个供应商。", 0}),
    RuleRow({90, "TCzy", "CzyId", "TGys", "GysNCzyId", "该操作员新增过 [Recordcount] 个供应商。", 0}),
    RuleRow({91, "TCzy", "CzyId", "TGyslb", "GyslbEczyId", "该操作员修改过 [Recordcount] 个供应商类别。", 0}),
    RuleRow({92, "TCzy", "CzyId", "TGyslb", "GyslbNczyId", "该操作员新增过 [Recordcount] 个供应商类别。", 0}),
    RuleRow({93, "TCzy", "CzyId", "TGyslxr", "GyslxrECzyId", "该操作员修改过 [Recordcount] 个供应商联系人。", 0}),
    RuleRow({94, "TCzy", "CzyId", "TGyslxr", "GyslxrNCzyId", "该操作员新增过 [Recordcount] 个供应商联系人。", 0}),
    RuleRow({95, "TCzy", "CzyId", "TGysSp", "GysSpECzyId", "该操作员修改过 [Recordcount] 笔供应商进价目录数据。", 0}),
    RuleRow({96, "TCzy", "CzyId", "TGysSp", "GysSpNCzyId", "该操作员新增过 [Recordcount] 笔供应商进价目录数据。", 0}),
    RuleRow({97, "TCzy", "CzyId", "TJsfs", "JsfsECzyId", "该操作员修改过 [Recordcount] 个结算方式。", 0}),
    RuleRow({98, "TCzy", "CzyId", "TJsfs", "JsfsNCzyId", "该操作员新增过 [Recordcount] 个结算方式。", 0}),
    RuleRow({99, "TCzy", "CzyId", "TKh", "KhECzyId", "该操作员修改过 [Recordcount] 个客户。", 0}),
    RuleRow({100, "TCzy", "CzyId", "TKh", "KhNCzyId", "该操作员新增过 [Recordcount] 个客户。", 0}),
    RuleRow({101, "TCzy", "CzyId", "TKhlb", "KhlbEczyId", "该操作员修改过 [Recordcount] 个客户类别。", 0}),
    RuleRow({102, "TCzy", "CzyId", "TKhlb", "KhlbNczyId", "该操作员新增过 [Recordcount] 个客户类别。", 0}),
    RuleRow({103, "TCzy", "CzyId", "TKhlxr", "KhlxrECzyId", "该操作员修改过 [Recordcount] 个客户联系人。", 0}),
    RuleRow({104, "TCzy", "CzyId", "TKhlxr", "KhlxrNCzyId", "该操作员新增过 [Recordcount] 个客户联系人。", 0}),
    RuleRow({105, "TCzy", "CzyId", "TKhSp", "KhSpECzyId", "该操作员修改过 [Recordcount] 笔客户售价目录数据。", 0}),
    RuleRow({106, "TCzy", "CzyId", "TKhSp", "KhSpNCzyId", "该操作员新增过 [Recordcount] 笔客户售价目录数据。", 0}),
    RuleRow({107, "TCzy", "CzyId", "TLsthd", "LsthdECzyId", "该操作员修改过 [Recordcount] 张零售退货单。", 0}),
    RuleRow({108, "TCzy", "CzyId", "TLsthd", "LsthdNCzyid", "该操作员新增过 [Recordcount] 张零售退货单。", 0}),
    RuleRow({109, "TCzy", "CzyId", "TLsxsd", "LsxsdECzyId", "该操作员修改过 [Recordcount] 张零售销售单。", 0}),
    RuleRow({110, "TCzy", "CzyId", "TLsxsd", "LsxsdNCzyid", "该操作员新增过 [Recordcount] 张零售销售单。", 0}),
    RuleRow({111, "TCzy", "CzyId", "TPdhzd", "PdhzdECzyId", "该操作员修改过 [Recordcount] 张盘点汇总单。", 0}),
    RuleRow({112, "TCzy", "CzyId", "TPdhzd", "PdhzdNCzyId", "该操作员新增过 [Recordcount] 张盘点汇总单。", 0}),
    RuleRow({113, "TCzy", "CzyId", "TPfthd", "PfthdECzyId", "该操作员修改过 [Recordcount] 张批发退货单。", 0}),
    RuleRow({114, "TCzy", "CzyId", "TPfthd", "PfthdNCzyid", "该操作员新增过 [Recordcount] 张批发退货单。", 0}),
    RuleRow({115, "TCzy", "CzyId", "TPfthjsd", "PfthjsdECzyId", "该操作员修改过 [Recordcount] 张批发退货结算单。", 0}),
    RuleRow({116, "TCzy", "CzyId", "TPfthjsd", "PfthjsdNCzyId", "该操作员新增过 [Recordcount] 张批发退货结算单。", 0}),
    RuleRow({117, "TCzy", "CzyId", "TPfxsd", "PfxsdECzyId", "该操作员修改过 [Recordcount] 张批发销售单。", 0}),
    RuleRow({118, "TCzy", "CzyId", "TPfxsd", "PfxsdNCzyid", "该操作员新增过 [Recordcount] 张批发销售单。", 0}),
    RuleRow({119, "TCzy", "CzyId", "TPfxsjsd", "PfxsjsdECzyId", "该操作员修改过 [Recordcount] 张批发销售结算单。", 0}),
    RuleRow({120, "TCzy", "CzyId", "TPfxsjsd", "PfxsjsdNCzyId", "该操作员新增过 [Recordcount] 张批发销售结算单。", 0}),
    RuleRow({121, "TCzy", "CzyId", "TQtccd", "QtccdECzyId", "该操作员修改过 [Recordcount] 张其他出仓单。", 0}),
    RuleRow({122, "TCzy", "CzyId", "TQtccd", "QtccdNCzyId", "该操作员新增过 [Recordcount] 张其他出仓单。", 0}),
    RuleRow({123, "TCzy", "CzyId", "TQtccyy", "QtccyyECzyId", "该操作员修改过 [Recordcount] 个其它出仓原因。", 0}),
    RuleRow({124, "TCzy", "CzyId", "TQtccyy", "QtccyyNCzyId", "该操作员新增过 [Recordcount] 个其它出仓原因。", 0}),
    RuleRow({125, "TCzy", "CzyId", "TQtjcd", "QtjcdECzyId", "该操作员修改过 [Recordcount] 张其他进仓单。", 0}),
    RuleRow({126, "TCzy", "CzyId", "TQtjcd", "QtjcdNCzyId", "该操作员新增过 [Recordcount] 张其他进仓单。", 0}),
    RuleRow({127, "TCzy", "CzyId", "TQtjcyy", "QtjcyyECzyId", "该操作员修改过 [Recordcount] 个其它进仓原因。", 0}),
    RuleRow({128, "TCzy", "CzyId", "TQtjcyy", "QtjcyyNCzyId", "该操作员新增过 [Recordcount] 个其它进仓原因。", 0}),
    RuleRow({133, "TCzy", "CzyId", "TSp", "SpEczyId", "该操作员修改过 [Recordcount] 个商品。", 0}),
    RuleRow({134, "TCzy", "CzyId", "TSp", "SpNczyId", "该操作员新增过 [Recordcount] 个商品。", 0}),
    RuleRow({129, "TCzy", "CzyId", "TSpcld", "SpcldEczyId", "该操作员修改过 [Recordcount] 张商品拆零单。", 0}),
    RuleRow({130, "TCzy", "CzyId", "TSpcld", "SpcldNczyId", "该操作员新增过 [Recordcount] 张商品拆零单。", 0}),
    RuleRow({131, "TCzy", "CzyId", "TSpComponent", "SpComponentECzyId", "该操作员修改过 [Recordcount] 笔商品零件清单数据。", 0}),
    RuleRow({132, "TCzy", "CzyId", "TSpComponent", "SpComponentNCzyId", "该操作员新增过 [Recordcount] 笔商品零件清单数据。", 0}),
    RuleRow({135, "TCzy", "CzyId", "TSpkc", "SpkcECzyId", "该操作员修改过 [Recordcount] 笔商品库存记录。", 0}),
    RuleRow({136, "TCzy", "CzyId", "TSpkc", "SpkcNCzyId", "该操作员新增过 [Recordcount] 笔商品库存记录。", 0}),
    RuleRow({139, "TCzy", "CzyId", "TSpKcLimit", "SpKcLimitECzyId", "该操作员修改过 [Recordcount] 笔商品库存警戒设置数据。", 0}),
    RuleRow({140, "TCzy", "CzyId", "TSpKcLimit", "SpKcLimitNCzyId", "该操作员新增过 [Recordcount] 笔商品库存警戒设置数据。", 0}),
    RuleRow({137, "TCzy", "CzyId", "TSplb", "SplbEczyId", "该操作员修改过 [Recordcount] 个商品类别。", 0}),
    RuleRow({138, "TCzy", "CzyId", "TSplb", "SplbNczyId", "该操作员新增过 [Recordcount] 个商品类别。", 0}),
    RuleRow({141, "TCzy", "CzyId", "TSplbKey", "SplbKeyEczyId", "该操作员修改过 [Recordcount] 个商品自动归类关键词。", 0}),
    RuleRow({142, "TCzy", "CzyId", "TSplbKey", "SplbKeyNczyId", "该操作员新增过 [Recordcount] 个商品自动归类关键词。", 0}),
    RuleRow({143, "TCzy", "CzyId", "TSpPackage", "SpPackageEczyId", "该操作员修改过 [Recordcount] 个商品包装名称。", 0}),
    RuleRow({144, "TCzy", "CzyId", "TSpPackage", "SpPackageNczyId", "该操作员新增过 [Recordcount] 个商品包装名称。", 0}),
    RuleRow({145, "TCzy", "CzyId", "TSpzzd", "SpzzdEczyId", "该操作员修改过 [Recordcount] 张商品组装单。", 0}),
    RuleRow({146, "TCzy", "CzyId", "TSpzzd", "SpzzdNczyId", "该操作员新增过 [Recordcount] 张商品组装单。", 0}),
    RuleRow({147, "TCzy", "CzyId", "TSzqc", "SzqcECzyId", "该操作员操作过 [Recordcount] 次期初设置。", 0}),
    RuleRow({148, "TCzy", "CzyId", "TSzqc", "SzqcNCzyId", "该操作员操作过 [Recordcount] 次期初设置。", 0}),
    RuleRow({149, "TCzy", "CzyId", "TTjd", "TjdECzyId", "该操作员修改过 [Recordcount] 张调价单。", 0}),
    RuleRow({150, "TCzy", "CzyId", "TTjd", "TjdNCzyId", "该操作员新增过 [Recordcount] 张调价单。", 0}),
    RuleRow({151, "TCzy", "CzyId", "TTjyy", "TjyyEczyId", "该操作员修改过 [Recordcount] 个调价原因。", 0}),
    RuleRow({152, "TCzy", "CzyId", "TTjyy", "TjyyNczyId", "该操作员新增过 [Recordcount] 个调价原因。", 0}),
    RuleRow({153, "TCzy", "CzyId", "TXsbjd", "XsbjdECzyId", "该操作员修改过 [Recordcount] 张销售报价单。", 0}),
    RuleRow({154, "TCzy", "CzyId", "TXsbjd", "XsbjdNCzyid", "该操作员新增过 [Recordcount] 张销售报价单。", 0}),
    RuleRow({155, "TCzy", "CzyId", "TXsdd", "XsddECzyId", "该操作员修改过 [Recordcount] 张销售订单。", 0}),
    RuleRow({156, "TCzy", "CzyId", "TXsdd", "XsddNCzyId", "该操作员新增过 [Recordcount] 张销售订单。", 0}),
    RuleRow({157, "TCzy", "CzyId", "TYhfs", "YhfsECzyId", "该操作员修改过 [Recordcount] 个运货方式。", 0}),
    RuleRow({158, "TCzy", "CzyId", "TYhfs", "YhfsNCzyId", "该操作员新增过 [Recordcount] 个运货方式。", 0}),
    RuleRow({159, "TCzy", "CzyId", "TYwy", "YwyECzyId", "该操作员修改过 [Recordcount] 个业务员。", 0}),
    RuleRow({160, "TCzy", "CzyId", "TYwy", "YwyNCzyId", "该操作员新增过 [Recordcount] 个业务员。", 0}),
    RuleRow({161, "TCzy", "CzyId", "TZffs", "ZffsECzyId", "该操作员修改过 [Recordcount] 个支付方式。", 0}),
    RuleRow({162, "TCzy", "CzyId", "TZffs", "ZffsNCzyId", "该操作员新增过 [Recordcount] 个支付方式。", 0}),
    RuleRow({239, "TCzy", "CzyId", "TQtszd", "QtszdECzyId", "该操作员修改过 [Recordcount] 张其他收支单。", 0}),
    RuleRow({240, "TCzy", "CzyId", "TQtszd", "QtszdNCzyId", "该操作员新增过 [Recordcount] 张其他收支单。", 0}),
    RuleRow({241, "TCzy", "CzyId", "TSzxm", "SzxmECzyId", "该操作员修改过 [Recordcount] 个收支项目。", 0}),
    RuleRow({242, "TCzy", "CzyId", "TSzxm", "SzxmNCzyId", "该操作员新增过 [Recordcount] 个收支项目。", 0}),
    RuleRow({243, "TCzy", "CzyId", "TJs", "JsECzyId", "该操作员修改过 [Recordcount] 个角色。", 0}),
    RuleRow({244, "TCzy", "CzyId", "TJs", "JsNCzyId", "该操作员新增过 [Recordcount] 个角色。", 0}),
    RuleRow({245, "TCzy", "CzyId", "TSpPic", "SpPicECzyId", "该操作员修改过 [Recordcount] 张商品图片。", 0}),
    RuleRow({246, "TCzy", "CzyId", "TSpPic", "SpPicNCzyId", "该操作员新增过 [Recordcount] 张商品图片。", 0}),
    RuleRow({247, "TCzy", "CzyId", "TYwySpBonusRate", "YwySpBonusRateECzyId", "该操作员修改过 [Recordcount] 笔业务员商品提成数据。", 0}),
    RuleRow({248, "TCzy", "CzyId", "TYwySpBonusRate", "YwySpBonusRateNCzyId", "该操作员新增过 [Recordcount] 笔业务员商品提成数据。", 0}),
    RuleRow({249, "TCzy", "CzyId", "TPfxsdMx", "PfxsdMxEczyId", "该操作员修改过 [Recordcount] 处批发销售单的明细数据。", 0}),
    RuleRow({250, "TCzy", "CzyId", "TPfxsdMx", "PfxsdMxNczyId", "该操作员新增过 [Recordcount] 处批发销售单的明细数据。", 0}),
    RuleRow({251, "TCzy", "CzyId", "TXsddMx", "XsddMxEczyId", "该操作员修改过 [Recordcount] 处销售订单的明细数据。", 0}),
    RuleRow({252, "TCzy", "CzyId", "TXsddMx", "XsddMxNczyId", "该操作员新增过 [Recordcount] 处销售订单的明细数据。", 0}),
    RuleRow({253, "TCzy", "CzyId", "TLsxsdMx", "LsxsdMxEczyId", "该操作员修改过 [Recordcount] 处零售销售单的明细数据。", 0}),
    RuleRow({254, "TCzy", "CzyId", "TLsxsdMx", "LsxsdMxNczyId", "该操作员新增过 [Recordcount] 处零售销售单的明细数据。", 0}),
    RuleRow({255, "TCzy", "CzyId", "TLsthdMx", "LsthdMxEczyId", "该操作员修改过 [Recordcount] 处零售退货单的明细数据。", 0}),
    RuleRow({256, "TCzy", "CzyId", "TLsthdMx", "LsthdMxNczyId", "该操作员新增过 [Recordcount] 处零售退货单的明细数据。", 0}),
    RuleRow({257, "TCzy", "CzyId", "TPfthdMx", "PfthdMxEczyId", "该操作员修改过 [Recordcount] 处批发退货单的明细数据。", 0}),
    RuleRow({258, "TCzy", "CzyId", "TPfthdMx", "PfthdMxNczyId", "该操作员新增过 [Recordcount] 处批发退货单的明细数据。", 0}),
    RuleRow({259, "TCzy", "CzyId", "TCgjhdMx", "CgjhdMxEczyId", "该操作员修改过 [Recordcount] 处采购进货单的明细数据。", 0}),
    RuleRow({260, "TCzy", "CzyId", "TCgjhdMx", "CgjhdMxNczyId", "该操作员新增过 [Recordcount] 处采购进货单的明细数据。", 0}),
    RuleRow({261, "TCzy", "CzyId", "TCgddMx", "CgddMxEczyId", "该操作员修改过 [Recordcount] 处采购订单的明细数据。", 0}),
    RuleRow({262, "TCzy", "CzyId", "TCgddMx", "CgddMxNczyId", "该操作员新增过 [Recordcount] 处采购订单的明细数据。", 0}),
    RuleRow({263, "TCzy", "CzyId", "TCgthdMx", "CgthdMxEczyId", "该操作员修改过 [Recordcount] 处采购退货单的明细数据。", 0}),
    RuleRow({264, "TCzy", "CzyId", "TCgthdMx", "CgthdMxNczyId", "该操作员新增过 [Recordcount] 处采购退货单的明细数据。", 0}),
    RuleRow({265, "TCzy", "CzyId", "TCgjhjsdMx", "CgjhjsdMxEczyId", "该操作员修改过 [Recordcount] 处采购进货结算单的明细数据。", 0}),
    RuleRow({266, "TCzy", "CzyId", "TCgjhjsdMx", "CgjhjsdMxNczyId", "该操作员新增过 [Recordcount] 处采购进货结算单的明细数据。", 0}),
    RuleRow({267, "TCzy", "CzyId", "TCgthjsdMx", "CgthjsdMxEczyId", "该操作员修改过 [Recordcount] 处采购退货结算单的明细数据。", 0}),
    RuleRow({268, "TCzy", "CzyId", "TCgthjsdMx", "CgthjsdMxNczyId", "该操作员新增过 [Recordcount] 处采购退货结算单的明细数据。", 0}),
    RuleRow({269, "TCzy", "CzyId", "TPfxsjsdMx", "PfxsjsdMxEczyId", "该操作员修改过 [Recordcount] 处批发销售结算单的明细数据。", 0}),
    RuleRow({270, "TCzy", "CzyId", "TPfxsjsdMx", "PfxsjsdMxNczyId", "该操作员新增过 [Recordcount] 处批发销售结算单的明细数据。", 0}),
    RuleRow({271, "TCzy", "CzyId", "TPfthjsdMx", "PfthjsdMxEczyId", "该操作员修改过 [Recordcount] 处批发退货结算单的明细数据。", 0}),
    RuleRow({272, "TCzy", "CzyId", "TPfthjsdMx", "PfthjsdMxNczyId", "该操作员新增过 [Recordcount] 处批发退货结算单的明细数据。", 0}),
    RuleRow({273, "TCzy", "CzyId", "TDkdMx", "DkdMxEczyId", "该操作员修改过 [Recordcount] 处调库单的明细数据。", 0}),
    RuleRow({274, "TCzy", "CzyId", "TDkdMx", "DkdMxNczyId", "该操作员新增过 [Recordcount] 处调库单的明细数据。", 0}),
    RuleRow({275, "TCzy", "CzyId", "TTjdMx", "TjdMxEczyId", "该操作员修改过 [Recordcount] 处调价单的明细数据。", 0}),
    RuleRow({276, "TCzy", "CzyId", "TTjdMx", "TjdMxNczyId", "该操作员新增过 [Recordcount] 处调价单的明细数据。", 0}),
    RuleRow({277, "TCzy", "CzyId", "TQtccdMx", "QtccdMxEczyId", "该操作员修改过 [Recordcount] 处其他出仓单的明细数据。", 0}),
    RuleRow({278, "TCzy", "CzyId", "TQtccdMx", "QtccdMxNczyId", "该操作员新增过 [Recordcount] 处其他出仓单的明细数据。", 0}),
    RuleRow({279, "TCzy", "CzyId", "TQtjcdMx", "QtjcdMxEczyId", "该操作员修改过 [Recordcount] 处其他进仓单的明细数据。", 0}),
    RuleRow({280, "TCzy", "CzyId", "TQtjcdMx", "QtjcdMxNczyId", "该操作员新增过 [Recordcount] 处其他进仓单的明细数据。", 0}),
    RuleRow({281, "TCzy", "CzyId", "TFqpddMx", "FqpddMxEczyId", "该操作员修改过 [Recordcount] 处分区盘点单的明细数据。", 0}),
    RuleRow({282, "TCzy", "CzyId", "TFqpddMx", "FqpddMxNczyId", "该操作员新增过 [Recordcount] 处分区盘点单的明细数据。", 0}),
    RuleRow({283, "TCzy", "CzyId", "TPdhzdFqpddList", "PdhzdFqpddListEczyId", "该操作员修改过 [Recordcount] 处盘点汇总单的分区盘点单列表数据。", 0}),
    RuleRow({284, "TCzy", "CzyId", "TPdhzdFqpddList", "PdhzdFqpddListNczyId", "该操作员新增过 [Recordcount] 处盘点汇总单的分区盘点单列表数据。", 0}),
    RuleRow({285, "TCzy", "CzyId", "TPdhzdMissMx", "PdhzdMissMxEczyId", "该操作员修改过 [Recordcount] 处盘点汇总单的漏盘明细数据。", 0}),
    RuleRow({286, "TCzy", "CzyId", "TPdhzdMissMx", "PdhzdMissMxNczyId", "该操作员新增过 [Recordcount] 处盘点汇总单的漏盘明细数据。", 0}),
    RuleRow({287, "TCzy", "CzyId", "TPdhzdMx", "PdhzdMxEczyId", "该操作员修改过 [Recordcount] 处盘点汇总单的最后汇总结果明细数据。", 0}),
    RuleRow({288, "TCzy", "CzyId", "TPdhzdMx", "PdhzdMxNczyId", "该操作员新增过 [Recordcount] 处盘点汇总单的最后汇总结果明细数据。", 0}),
    RuleRow({289, "TCzy", "CzyId", "TSpzzdMx", "SpzzdMxEczyId", "该操作员修改过 [Recordcount] 处商品组装单的明细数据。", 0}),
    RuleRow({290, "TCzy", "CzyId", "TSpzzdMx", "SpzzdMxNczyId", "该操作员新增过 [Recordcount] 处商品组装单的明细数据。", 0}),
    RuleRow({291, "TCzy", "CzyId", "TSpcldMx", "SpcldMxEczyId", "该操作员修改过 [Recordcount] 处商品拆零单的明细数据。", 0}),
    RuleRow({292, "TCzy", "CzyId", "TSpcldMx", "SpcldMxNczyId", "该操作员新增过 [Recordcount] 处商品拆零单的明细数据。", 0}),
    RuleRow({293, "TCzy", "CzyId", "TSzqcMx", "SzqcMxECzyId", "该操作员修改过 [Recordcount] 笔期初库存数据。", 0}),
    RuleRow({294, "TCzy", "CzyId", "TSzqcMx", "SzqcMxNCzyId", "该操作员新增过 [Recordcount] 笔期初库存数据。", 0}),
    RuleRow({295, "TCzy", "CzyId", "TSzqcCw", "SzqcCwECzyId", "该操作员修改过 [Recordcount] 笔期初资产总表数据。", 0}),
    RuleRow({296, "TCzy", "CzyId", "TSzqcCw", "SzqcCwNCzyId", "该操作员新增过 [Recordcount] 笔期初资产总表数据。", 0}),
    RuleRow({297, "TCzy", "CzyId", "TXsbjdMx", "XsbjdMxEczyId", "该操作员修改过 [Recordcount] 处销售报价单的明细数据。", 0}),
    RuleRow({298, "TCzy", "CzyId", "TXsbjdMx", "XsbjdMxNczyId", "该操作员新增过 [Recordcount] 处销售报价单的明细数据。", 0}),
    RuleRow({299, "TCzy", "CzyId", "TLsxsdQtcb", "LsxsdQtcbECzyId", "该操作员修改过 [Recordcount] 处零售销售单的其他成本数据。", 0}),
    RuleRow({300, "TCzy", "CzyId", "TLsxsdQtcb", "LsxsdQtcbNCzyId", "该操作员新增过 [Recordcount] 处零售销售单的其他成本数据。", 0}),
    RuleRow({301, "TCzy", "CzyId", "TPfxsdQtcb", "PfxsdQtcbECzyId", "该操作员修改过 [Recordcount] 处批发销售单的其他成本数据。", 0}),
    RuleRow({302, "TCzy", "CzyId", "TPfxsdQtcb", "PfxsdQtcbNCzyId", "该操作员新增过 [Recordcount] 处批发销售单的其他成本数据。", 0}),
    RuleRow({303, "TCzy", "CzyId", "TXsddQtcb", "XsddQtcbECzyId", "该操作员修改过 [Recordcount] 处销售订单的其他成本数据。", 0}),
    RuleRow({304, "TCzy", "CzyId", "TXsddQtcb", "XsddQtcbNCzyId", "该操作员新增过 [Recordcount] 处销售订单的其他成本数据。", 0}),
    RuleRow({305, "TCzy", "CzyId", "TXscbxm", "XscbxmECzyId", "该操作员修改过 [Recordcount] 个销售成本项目。", 0}),
    RuleRow({306, "TCzy", "CzyId", "TXscbxm", "XscbxmNCzyId", "该操作员新增过 [Recordcount] 个销售成本项目。", 0}),
    };
    // The ids in the list are not in ascending order and need not be: RefreshTCheckBeforeDel pairs
    // rules and entries by their position and uses the id only as the number wished for in network
    // mode.
    return rules;
}

// Writes one rule into an open recordset of TCheckBeforeDel: the row with the same four names is
// updated, or one is added when there is none. Surplus rows of the same rule are removed on the
// way. `rs` must hold the whole table, since a row missing from it would be neither found here nor
// counted in the search for a free id. On return its filter still stands at this rule; the next
// call clears it first. Errors are not caught here and go to the caller.
void SaveTCheckBeforeDelRow(Recordset& rs, long CheckBeforeDelId, const QString& CheckBeforeDelDeleteTableName,
                            const QString& CheckBeforeDelDeleteColName, const QString& CheckBeforeDelCheckTableName,
                            const QString& CheckBeforeDelCheckColName, const QString& CheckBeforeDelMessage,
                            int CheckBeforeDelCheckColDataType)
{
    // Blanks are cut before the search and the same texts are stored, so a rule saved once is
    // found again the next time. RefreshTCheckBeforeDel trims its names in the same way.
    const QString delTable = TrimBlanks(CheckBeforeDelDeleteTableName);
    const QString delCol = TrimBlanks(CheckBeforeDelDeleteColName);
    const QString chkTable = TrimBlanks(CheckBeforeDelCheckTableName);
    const QString chkCol = TrimBlanks(CheckBeforeDelCheckColName);
    // Takes away the filter a previous call left and goes back to the first row. The MoveFirst is
    // left out for an empty table, which has no row to move to.
    rs.SetFilter(QString());
    if (rs.RecordCount() > 0) rs.MoveFirst();
    // From here on RecordCount has to count only the rows of this rule; the loop and the branch
    // below rely on it.
    rs.SetFilter(QStringLiteral("CheckBeforeDelDeleteTableName=") + SqlText(delTable) +
                 QStringLiteral(" and CheckBeforeDelDeleteColName=") + SqlText(delCol) +
                 QStringLiteral(" and CheckBeforeDelCheckTableName=") + SqlText(chkTable) +
                 QStringLiteral(" and CheckBeforeDelCheckColName=") + SqlText(chkCol));
    // Three rows of one rule take two passes: each deletes the last one, and the first row stays
    // as the one to update. The loop ends because a deleted row no longer counts in RecordCount.
    while (rs.RecordCount() > 1) {
        rs.MoveLast();
        rs.Delete();
        // Leaves the deleted row, so that the cursor stands on one that still exists.
        rs.MoveFirst();
    }
    // After the loop the count is 0 or 1, so the two branches cover every case. Both leave a
    // current row, new or found, for the writes that follow them.
    if (rs.RecordCount() == 0) {
        const bool network = plngArchitecture == 1;
        // Worked out before AddNew, so the walk over the ids sees just the rows that are already
        // there. The 0 of local mode is only a filler and is not written to the row.
        const long id = network ? freeRuleId(rs, CheckBeforeDelId) : 0;
        rs.AddNew();
        if (network) rs.Fields(QStringLiteral("CheckBeforeDelId")) = qlonglong(id);
        // Only an added row gets its names; an existing one was found by them and keeps them as
        // stored.
        rs.Fields(QStringLiteral("CheckBeforeDelDeleteTableName")) = delTable;
        rs.Fields(QStringLiteral("CheckBeforeDelDeleteColName")) = delCol;
        rs.Fields(QStringLiteral("CheckBeforeDelCheckTableName")) = chkTable;
        rs.Fields(QStringLiteral("CheckBeforeDelCheckColName")) = chkCol;
    } else {
        // Makes the row that was found the current one, since the fields below are written to the
        // current row.
        rs.MoveFirst();
    }
    // Written for new and existing rows alike, so a changed wording reaches a database that
    // already holds the rule. The message is trimmed first and then gets its four blanks, so the
    // indent does not grow from one save to the next. RefreshTCheckBeforeDel builds its entries in
    // the same way, and the two must agree, or each would see the other's text as a change.
    rs.Fields(QStringLiteral("CheckBeforeDelMessage")) = QStringLiteral("    ") + TrimBlanks(CheckBeforeDelMessage);
    rs.Fields(QStringLiteral("CheckBeforeDelCheckColDataType")) = CheckBeforeDelCheckColDataType;
    // Completes the AddNew or the change of the found row; up to here the values are only set in
    // the recordset.
    rs.Update();
    // Keeps the screen painted during the writes of a start; no input is taken while
    // the transaction is open.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Brings TCheckBeforeDel into line with the rule list and gives true when that has succeeded,
// whether or not anything had to be written. It works in two stages: a plain read that ends the
// work if every rule is stored, then a transaction in which the table is read again and written.
// An exception in either stage is logged and gives false.
bool RefreshTCheckBeforeDel()
{
    // The rules are written together (as SaveTCheckBeforeDelRow would write each).
    static const ListTable table{
        QStringLiteral("TCheckBeforeDel"), QStringLiteral("CheckBeforeDelId"), QStringLiteral("BIGINT"),
        {QStringLiteral("CheckBeforeDelDeleteTableName"), QStringLiteral("CheckBeforeDelDeleteColName"),
         QStringLiteral("CheckBeforeDelCheckTableName"), QStringLiteral("CheckBeforeDelCheckColName")},
        {QStringLiteral("CheckBeforeDelMessage"), QStringLiteral("CheckBeforeDelCheckColDataType")},
        {QStringLiteral("TEXT"), QStringLiteral("INTEGER")}};
    // A reference into the static list, not a copy; the callback further down indexes it by the
    // number of the entry.
    const std::vector<DeleteCheckRule>& rules = DeleteCheckRules();
    std::vector<ListEntry> entries;
    entries.reserve(rules.size());
    // One entry for each rule, in the same order, so entry e belongs to rules[e]; skipping or
    // sorting rules here would give added rows the ids of other rules. The first four texts follow
    // the order of the key columns in `table`, and the message and the data type follow its value
    // columns. A column moved in one place has to be moved in the other too.
    for (const DeleteCheckRule& r : rules)
        entries.push_back({{TrimBlanks(QString::fromLatin1(r.deleteTable)), TrimBlanks(QString::fromLatin1(r.deleteCol)),
                            TrimBlanks(QString::fromLatin1(r.checkTable)), TrimBlanks(QString::fromLatin1(r.checkCol))},
                           {QStringLiteral("    ") + TrimBlanks(QString::fromUtf8(r.message)), r.dataType}});
    // The read without a transaction is made only when there is a connection with no transaction
    // open on it. Inside a transaction of the caller the work goes straight to the second stage.
    if (Connection* c = GetMainConn(); c && !c->InTransaction()) {
        // At most starts every rule is stored already: nothing to write.
        RecordsetPtr stored = GetRecordSetFromMainDB(QStringLiteral("select * from TCheckBeforeDel "));
        // No recordset means that the read failed: the refresh ends with false and does not go on
        // to write.
        if (!stored) return false;
        try {
            // An exception in the comparison counts as a failure and not as a difference, so it
            // ends the refresh instead of leading on to the writes.
            if (ListIsStored(*stored, table, entries, false)) return true;
        } catch (...) {
            CaptureCurrentError();
            ErrHandle(QString::fromLatin1(kModule), QStringLiteral("RefreshTCheckBeforeDel"), QString(), QString());
            return false;
        }
    }
    // From here on each early return leaves without reaching Commit, so nothing written up to that
    // point is confirmed. Active is asked first, because no row may be written if the transaction
    // did not start.
    MainTransaction trans;
    if (!trans.Active()) return false;
    {
        // The table is read again: the rows seen in the first stage were read before this
        // transaction and may have changed since. The recordset lives in an inner block, so this
        // pointer to it is gone before Commit runs.
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TCheckBeforeDel "));
        if (!rs) return false;
        try {
            // Fetched anew, since the pointer of the first stage exists only inside its own if.
            Connection* c = GetMainConn();
            if (!c) return false;
            // The id is given only in network mode: the list's, or the next free one when
            // a rule of another version has it; in local mode the database numbers it.
            const bool network = plngArchitecture == 1;
            // The callback gets the index of an entry and the ids already in use, and answers with
            // the id for that entry. It captures local variables by reference, so it may be used
            // only while this call is running.
            FoldOntoList(*c, *rs, table, entries, [&](size_t e, const std::set<qint64>& taken) {
                // An empty QVariant says that no id is proposed.
                if (!network) return QVariant();
                const qint64 wanted = rules[e].id;
                // The set is sorted, so *rbegin() is its largest id; it is read only when the
                // wanted id was found in the set, which therefore is not empty. With 60 wanted and
                // 1, 60 and 310 taken the answer is 311; with 60 free it stays 60. For the same
                // ids freeRuleId gives the same answer, and the two should be changed together.
                return QVariant(qlonglong(taken.count(wanted) ? std::max<qint64>(0, *taken.rbegin()) + 1 : wanted));
            });
        } catch (...) {
            CaptureCurrentError();
            ErrHandle(QString::fromLatin1(kModule), QStringLiteral("RefreshTCheckBeforeDel"), QString(), QString());
            return false;
        }
    }
    // The refresh counts as done only if the commit succeeds, so its answer becomes the result.
    return trans.Commit();
}

// Adds a counting read for each master to `reads`, its id to `params` and the master itself to
// `held`, in each case all three or none. Position is the only link between them: the count from
// the read added with held[i] belongs to held[i]. The lists are added to and not cleared, so
// masters from several calls can share one statement. The caller has to hand them in matching one
// another and must not reorder them afterwards.
void AddHeldMasterReads(const std::vector<NamedMaster>& masters, std::vector<NamedMaster>& held, QStringList& reads,
                        QVariantList& params)
{
    for (const NamedMaster& m : masters) {
        // An id of 0 or less means that no master is named, which is not a fault, so no read is
        // made for it.
        if (m.id <= 0) continue;
        // The masters TKh 5, TCk 0, tkh 5 and TYwy 3 leave two reads, for TKh 5 and TYwy 3.
        // Masters kept by earlier calls count as well. The first one met stays, and with it its
        // label, which is the one a message will show.
        const bool again = std::any_of(held.begin(), held.end(), [&](const NamedMaster& h) {
            return h.id == m.id && h.table.compare(m.table, Qt::CaseInsensitive) == 0;
        });
        if (again) continue;
        held.push_back(m);
        // Asked for without a number of ids: the read must have exactly one placeholder, to match
        // the one parameter added next.
        reads << HeldRowRead(m.table, m.idColumn);
        params << qlonglong(m.id);
    }
}

// Turns the answers of the reads into messages: a count of 0 means that the master's row no longer
// exists. `counts` must hold the answers in the order of `held`. For two masters labelled A and B
// with the counts 1 and 0, the result is the fault for B alone; an empty list means that all were
// found. It reads nothing itself, so a caller can also put the reads into a statement of its own
// and pass the counts here.
QStringList GoneMasterFaultsOf(const std::vector<NamedMaster>& held, const QVariantList& counts)
{
    QStringList faults;
    // Two masters of different tables or ids may carry the same label and would give the same
    // sentence twice, so a text already in the list is not added again.
    for (size_t i = 0; i < held.size(); ++i)
        if (conv::ToLong(counts.value(int(i))) == 0 && !faults.contains(MasterGoneFault(held[i].label))) faults << MasterGoneFault(held[i].label);
    return faults;
}

// Carries out the whole check in one statement: collects the reads, runs them and gives the faults
// of the masters that are gone. An empty list means that nothing is missing; a read that failed
// cannot be taken for that, because it is thrown.
QStringList GoneMasterFaults(const std::vector<NamedMaster>& masters)
{
    std::vector<NamedMaster> held;
    QStringList reads;
    QVariantList params;
    AddHeldMasterReads(masters, held, reads, params);
    // With no master to look up, the select would have no columns, so the answer is given without
    // asking the database.
    if (reads.isEmpty()) return {};
    // The reads become the columns of one select, so a single statement answers for all masters.
    // It gives one row whatever is missing: a lost master shows as 0 in its own column and not as
    // a row left out.
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select ") + reads.join(QStringLiteral(", ")), params);
    // An empty list here would say that all masters exist, so the failed read has to leave as an
    // error.
    if (!rs) throw VbError(errnum::kAlreadyReported, QStringLiteral("GoneMasterFaults"));
    rs->MoveFirst();
    QVariantList counts;
    // The columns are given no names in the select, so they are read by position, which is also
    // the position of the master in `held`.
    for (int i = 0; i < int(held.size()); ++i) counts << rs->Fields(i).Value();
    return GoneMasterFaultsOf(held, counts);
}
