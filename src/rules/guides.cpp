/*
 * Asks the main database which tables hold no row and turns the answer into hints shown in a
 * message box. The window guides test a category table first and its master table second, and show
 * one hint at most. The check of the basic lists goes from EmptyJczlLabels, which collects the
 * labels, through EmptyJczlMessage to the box; without labels nothing is shown.
 */
#include "guides.h"
#include "data/dal.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include <iterator>

namespace {
// Whether a query of the table gives no row; a failed query (already reported by the
// recordset routine) counts as not empty, since nothing is known about it.
bool tableIsEmpty(const QString& table)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from ") + table + QStringLiteral(" limit 1"));
    return rs && rs->RecordCount() == 0;
}

void showGuide(const QString& categoryTable, const QString& masterTable, const QString& word, const QString& title)
{
    QString hint;
    // Items are filed under a category, so an empty category table is dealt with first; its hint
    // covers both steps, and the master table is then not asked.
    if (tableIsEmpty(categoryTable)) {
        hint = word + QStringLiteral("分类目录目前是空的,你可以:") + QStringLiteral("\r\n\r\n") +
               QStringLiteral("    第一步、在“") + word + QStringLiteral("分类”那里使用鼠标右键菜单中的功能添加一些") + word +
               QStringLiteral("类别。") + QStringLiteral("\r\n") + QStringLiteral("    第二步、在“") + word +
               QStringLiteral("分类”那里选择一个分类节点，然后在右上方的网格那里使用") +
               QStringLiteral("鼠标右键菜单中的功能添加一些") + word + QStringLiteral("资料。");
    } else if (tableIsEmpty(masterTable)) {
        hint = word + QStringLiteral("资料列表目前是空的,你可以:") + QStringLiteral("\r\n\r\n") + QStringLiteral("    第一步、在“") +
               word + QStringLiteral("分类”那里选择一个分类节点。") + QStringLiteral("\r\n") +
               QStringLiteral("    第二步、在右上方的网格那里使用鼠标右键菜单中的功能添加一些") + word + QStringLiteral("资料。");
    }
    if (!hint.isEmpty()) MsgBox(hint, vb::vbInformation | vb::vbOKOnly, title);
}
} // namespace

QString EmptyJczlLabels()
{
    // The order here is both that of the labels in the message and that of the columns in the
    // combined query below, which are matched by position.
    static const char* const lists[][2] = {
        {"TCk", "仓库资料；"},       {"TSp", "商品资料；"},         {"TKh", "客户资料；"},         {"TGys", "供应商资料；"},
        {"TYwy", "业务员资料；"},    {"TJsfs", "结算方式资料；"},   {"TZffs", "支付方式资料；"},   {"TYhfs", "运货方式资料；"},
        {"TTjyy", "调价原因资料；"}, {"TQtjcyy", "其它进仓原因资料；"}, {"TQtccyy", "其它出仓原因资料；"}};
    QString labels;
    // Every list asked in one statement (on a server each is a round trip); when it
    // fails (a list's table missing), each list is asked on its own, as it reports.
    QStringList asks;
    for (const auto& l : lists)
        asks << QStringLiteral("CASE WHEN EXISTS (select 1 from ") + QString::fromLatin1(l[0]) + QStringLiteral(") THEN 1 ELSE 0 END");
    try {
        // The connection is used directly, so that a VbError from it is caught below and the
        // list-by-list loop gives the answer; a null connection leads there too.
        Connection* c = GetMainConn();
        RecordsetPtr rs = c ? c->OpenRecordset(QStringLiteral("select ") + asks.join(u',')) : nullptr;
        if (rs && rs->RecordCount() == 1) {
            // Column 0 answers for TCk, column 1 for TSp; a 0 means the table has no row and adds
            // its label.
            for (int i = 0; i < int(std::size(lists)); ++i)
                if (rs->Fields(i).Lng() == 0) labels += QString::fromUtf8(lists[i][1]);
            return labels;
        }
    } catch (const VbError&) {
    }
    // A list that cannot be read counts as not empty, so one missing table does not keep the
    // others from being named.
    for (const auto& l : lists)
        if (tableIsEmpty(QString::fromLatin1(l[0]))) labels += QString::fromUtf8(l[1]);
    return labels;
}

QString EmptyJczlMessage(const QString& labels)
{
    return QStringLiteral("    程序发现数据库中以下数据还是空的，这些数据资料都是日常业务开单的基础,请你先到“基础资料”那里录入这些资料：") +
           QStringLiteral("\r\n\r\n    ") + labels;
}

void CheckEmptyJczl()
{
    const QString labels = EmptyJczlLabels();
    if (!labels.isEmpty()) MsgBox(EmptyJczlMessage(labels), vb::vbInformation | vb::vbOKOnly, QStringLiteral("系统使用指引"));
}

void ShowSpGuide() { showGuide(QStringLiteral("TSplb"), QStringLiteral("TSp"), QStringLiteral("商品"), QStringLiteral("商品管理操作入门指引")); }
void ShowKhGuide() { showGuide(QStringLiteral("TKhlb"), QStringLiteral("TKh"), QStringLiteral("客户"), QStringLiteral("客户管理操作入门指引")); }
void ShowGysGuide() { showGuide(QStringLiteral("TGyslb"), QStringLiteral("TGys"), QStringLiteral("供应商"), QStringLiteral("供应商管理操作入门指引")); }
