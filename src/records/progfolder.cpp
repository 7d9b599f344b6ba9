#include "progfolder.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include "platform/recordset.h"
#include "records/password.h"
#include "records/tabledef.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// The folder made here is the one the program ships: other users' program folders are
// filled from it (their copies are owner-only), so its files are readable by all.
constexpr QFile::Permissions kShipped = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

// Made by the build, before any shop or server: this computer's clock.
QString nowText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Inserts one row, binding every value; columns the table lacks are left out.
void insertRow(Connection& c, const TableDef& t, const std::vector<std::pair<QString, QVariant>>& values)
{
    QStringList cols, marks;
    QVariantList params;
    for (const auto& [name, value] : values) {
        if (!t.Column(name)) continue;
        cols << name;
        marks << QStringLiteral("?");
        params << value;
    }
    if (cols.isEmpty()) return;
    c.Execute(QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (") + cols.join(u',') + QStringLiteral(") VALUES (") +
                  marks.join(u',') + u')',
              params);
}

const TableDef* findIn(const std::vector<TableDef>& list, const QString& name)
{
    for (const auto& t : list)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// A fixed row that comes with the database: the audit block names operator 1 and no
// workstation, so no workstation's sequence counts it.
std::vector<std::pair<QString, QVariant>> fixedRow(const QString& table, std::vector<std::pair<QString, QVariant>> v)
{
    const QString s = table.mid(1);
    const QString now = nowText();
    for (const char* c : {"NDate", "EDate"}) v.push_back({s + QLatin1String(c), now});
    for (const char* c : {"NCzyId", "ECzyId"}) v.push_back({s + QLatin1String(c), 1});
    for (const char* c : {"NPcNum", "EPcNum", "IdGene"}) v.push_back({s + QLatin1String(c), 0});
    return v;
}

void fillMainTemplate(Connection& c, const std::vector<TableDef>& tables)
{
    if (const TableDef* t = findIn(tables, QStringLiteral("TVer")))
        insertRow(c, *t,
                  {{QStringLiteral("VerProductName"), kMainDbProductName},
                   {QStringLiteral("VerMajor"), QString::number(kMainDbMajorVersion)},
                   {QStringLiteral("VerFull"), kMainDbFullVersion},
                   {QStringLiteral("VerBackupFileExtName"), QStringLiteral("QMB") + QString::number(kMainDbMajorVersion)}});

    // Order states: 1 is the open one.
    if (const TableDef* t = findIn(tables, QStringLiteral("TDdzt"))) {
        const std::pair<int, const char*> rows[] = {{1, "执行中"}, {2, "已中止"}, {3, "已完成"}};
        for (const auto& [id, name] : rows)
            insertRow(c, *t,
                      fixedRow(t->name, {{QStringLiteral("DdztId"), id},
                                         {QStringLiteral("DdztNum"), QStringLiteral("%1").arg(id, 2, 10, QChar(u'0'))},
                                         {QStringLiteral("DdztName"), QString::fromUtf8(name)}}));
    }
    // Zone stock-take states: 1 open, 2 taken into a summary.
    if (const TableDef* t = findIn(tables, QStringLiteral("TFqpddzt"))) {
        const std::pair<int, const char*> rows[] = {{1, "未汇总"}, {2, "已汇总"}};
        for (const auto& [id, name] : rows)
            insertRow(c, *t,
                      fixedRow(t->name, {{QStringLiteral("FqpddztId"), id},
                                         {QStringLiteral("FqpddztNum"), QStringLiteral("%1").arg(id, 2, 10, QChar(u'0'))},
                                         {QStringLiteral("FqpddztName"), QString::fromUtf8(name)}}));
    }
    // The current opening, id 1: the first period opening chains to it and the clearing
    // of business data keeps it.  Dated 1900-01-01, so that every document counts, as
    // when no opening exists; the stored form of true is 1.
    if (const TableDef* t = findIn(tables, QStringLiteral("TSzqc")))
        insertRow(c, *t,
                  fixedRow(t->name, {{QStringLiteral("SzqcId"), 1},
                                     {QStringLiteral("SzqcDate"), QStringLiteral("1900-01-01 00:00:00")},
                                     {QStringLiteral("SzqcLast"), 1},
                                     {QStringLiteral("SzqcPreId"), 0}}));
    // Operator 1 holds every right; its password is stored only as a salted hash.
    if (const TableDef* t = findIn(tables, QStringLiteral("TCzy")))
        insertRow(c, *t,
                  fixedRow(t->name, {{QStringLiteral("CzyId"), 1},
                                     {QStringLiteral("CzyNum"), QStringLiteral("001")},
                                     {QStringLiteral("CzyName"), kInitialAdminAccount},
                                     {QStringLiteral("CzyYhm"), kInitialAdminAccount},
                                     {QStringLiteral("CzyMm"), HashCzyPassword(kInitialAdminPassword)},
                                     {QStringLiteral("CzyBz"), QStringLiteral("")}}));
}

void fillCfgStore(Connection& c, const std::vector<TableDef>& tables)
{
    const TableDef* t = findIn(tables, QStringLiteral("tblPara"));
    if (!t) return;
    insertRow(c, *t, {{QStringLiteral("ParaName"), QStringLiteral("PcNum")}, {QStringLiteral("ParaValue"), QStringLiteral("1")}});
    insertRow(c, *t, {{QStringLiteral("ParaName"), QStringLiteral("LoginStyle")}, {QStringLiteral("ParaValue"), QStringLiteral("1")}});
}

// Writes a SQLite store with the tables and rows to "<path>.new", then moves it over `path`.
void makeStore(const QString& path, const std::vector<TableDef>& tables,
               const std::function<void(Connection&, const std::vector<TableDef>&)>& fill)
{
    // The store is built beside the file it replaces, which stays until the new one is complete.
    ReplaceFileAtomically(
        path,
        [&](const QString& tmp) {
            // The replacement has made the empty file with its permissions already.
            try {
                Connection c;
                ConnectionSettings cs;
                cs.engine = DbEngine::SQLite;
                cs.database = tmp;
                c.Open(cs);
                c.BeginTrans();
                CreateTables(c, tables);
                if (fill) fill(c, tables);
                c.CommitTrans();
                c.Close();
            } catch (...) {
                QFile::remove(tmp + QStringLiteral("-journal"));
                throw;
            }
        },
        kShipped);
}

// The note of the database upgrade wizard, shown on its first page.
const char kMdbUpdateNote[] = R"(<html><head><meta charset="utf-8"></head><body>
<h3>单机版数据库升级向导 使用说明</h3>
<p>本向导可以把旧版本程序（第7版、第8版和第10版）建立的单机版数据库文件，或者这种数据库的备份文件，直接升级为当前程序适用的版本。</p>
<ol>
<li>升级直接在所选文件上进行，程序不会事先复制该文件。<b>为慎重起见，请在升级之前先把要升级的文件复制一份，保存在别的文件夹里，以留回退之路。</b></li>
<li>升级数据库备份文件时，升级完成后该文件的扩展名会同时改为当前版本的备份文件扩展名；同一文件夹中已有同名文件时，文件名保持不变。</li>
<li>升级需要输入所选文件中超级管理员“Admin”的密码（不区分大小写）。</li>
<li>升级分几个步骤进行，每个步骤要么全部完成，要么什么也不改变。某个步骤出错时，升级就此停止，文件保持该步骤开始时的版本，并会提示文件现在的版本号。</li>
<li>网络版数据库不能用本向导升级。</li>
</ol>
<p>升级过程需要一点时间，请耐心等候，不要在升级过程中关闭程序。</p>
</body></html>
)";

// The note of the period-opening window ("Doc/SzqcNote.html").
const char kSzqcNoteHtml[] = R"(<html><head><meta charset="utf-8"></head><body>
<p><b>一、什么是期初</b></p>
<p>期初是把某一时刻的库存和资金状况作为一个新时期的起点。设置期初时，系统记录每种商品在每个仓库的库存数量、成本价和金额，
每种商品的总库存，以及现金、采购进货欠付款、批发退货欠付款、采购退货欠收款、批发销售欠收款五项资金数据。</p>
<p><b>二、设置期初以后</b></p>
<p>1、单据日期早于期初时间的单据不再影响库存，也不能把单据日期设为期初时间；</p>
<p>2、状态栏显示最新的期初时间；</p>
<p>3、以前各期的期初数据仍然保留，可以通过“浏览每期期初的库存”和“浏览每期期初的资产总表”查看。</p>
<p><b>三、注意事项</b></p>
<p>1、请确认电脑的时间与现实时间相符，期初时间就是窗口中显示的时间；</p>
<p>2、设置期初之前请先备份数据库；</p>
<p>3、设置期初时其他电脑不要保存单据；</p>
<p>4、设置期初以后，可以通过“清理旧帐”删除期初之前的旧单据，使数据库变小。</p>
</body></html>
)";

void writeShippedText(const QString& path, const QByteArray& text)
{
    ReplaceFileAtomically(
        path,
        [&](const QString& tmp) {
            QFile f(tmp);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size() || !f.flush())
                throw VbError(errnum::kPermissionDenied, QStringLiteral("无法写入文件“") + path + QStringLiteral("”。"));
        },
        kShipped);
}

} // namespace

void MakeNewMainDatabase(Connection& c)
{
    CreateTables(c, MainTableDefs());
    fillMainTemplate(c, MainTableDefs());
}

void MakeProgramFolder(const QString& folder, ExistingFiles existing)
{
    QString root = folder;
    if (!root.endsWith(u'/')) root += u'/';
    const QString sys = root + QStringLiteral("SYS/");
    if (!QDir().mkpath(sys))
        throw VbError(errnum::kPathNotFound, QStringLiteral("无法创建文件夹“") + sys + QStringLiteral("”。"));
    // The template of a new main database is the program's own, made from today's
    // tables; the three stores hold the shop's settings, its resellers and its goods
    // library once the program has been started on the folder.
    makeStore(sys + QStringLiteral("DataTmp.mdb"), MainTableDefs(), fillMainTemplate);
    const auto store = [&](const char* name, const std::vector<TableDef>& tables,
                           const std::function<void(Connection&, const std::vector<TableDef>&)>& fill) {
        const QString path = sys + QLatin1String(name);
        if (existing == ExistingFiles::Keep && QFileInfo::exists(path)) return;
        makeStore(path, tables, fill);
    };
    store("Config.sys", CfgStoreTableDefs(), fillCfgStore);
    store("Agent.sys", AgentStoreTableDefs(), {});
    store("Env.sys", SpkStoreTableDefs(), {});
    MakeRptSampleFiles(root);
    const QString doc = root + QStringLiteral("Doc/");
    if (!QDir().mkpath(doc))
        throw VbError(errnum::kPathNotFound, QStringLiteral("无法创建文件夹“") + doc + QStringLiteral("”。"));
    writeShippedText(doc + QStringLiteral("SzqcNote.html"), QByteArray(kSzqcNoteHtml));
    writeShippedText(doc + QStringLiteral("MdbUpdate_Note.html"), QByteArray(kMdbUpdateNote));
}
