// Network mode from nothing: the database maker run against the test server, the
// refusals it gives, the stored role password, and then two program folders (two
// workstations) logging in through the single-database login window and each
// listing the receipt the other saved.  Then the same on a server of the test's own
// whose access rules are only README's: the maker over the local socket, two
// workstations attached through the database list, and the refusals of those rules
// told in the program's words; and README's backup and restore lines, run as written,
// giving the workstations back the data of the dump.
#include "../reports/rebuildfixture.h"
#include "../start/startfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "documents/engine/doclist.h"
#include "grids/combos.h"
#include "platform/msgbox.h"
#include "records/serverdb.h"
#include "shell/frmxt_MDI.h"
#include "start/startup.h"
#include "testsupport.h"
#include "privatecluster.h"
#include <QComboBox>
#include <QLabel>
#include "platform/err.h"
#include "admin/frmsys_LoginB.h"
#include "admin/frmsys_NetDbSetting.h"
#include "admin/frmsys_Settings.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>
#include <pwd.h>
#include <unistd.h>

using namespace startfx;

namespace {

struct Run {
    int code = -1;
    QString out, err;
};

Run mkdbAs(const QStringList& args, const QString& adminPassword, const QString& saPassword)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TVRN_MKDB_ADMIN_PASSWORD"), adminPassword);
    env.insert(QStringLiteral("TVRN_MKDB_SA_PASSWORD"), saPassword);
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral(TVRN_MKDB_EXECUTABLE), args);
    p.waitForFinished(-1);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

Run mkdb(const QStringList& args, const QString& saPassword, const QString& adminPassword = QString())
{
    return mkdbAs(args, adminPassword.isEmpty() ? testsupport::PgFromEnv()->password : adminPassword, saPassword);
}

QString server()
{
    const auto pg = testsupport::PgFromEnv();
    return pg->host + QStringLiteral(":") + QString::number(pg->port);
}

QStringList listedNums()
{
    const DocListResult r = RunDocList(CgjhdFormRow(), {});
    QStringList nums;
    if (!r.rs) return nums;
    for (r.rs->MoveFirst(); !r.rs->IsEOF(); r.rs->MoveNext()) nums << r.rs->Fields(QStringLiteral("CgjhdNum")).Value().toString();
    nums.sort();
    return nums;
}

// One workstation's session: its program folder, the login through the settings of
// the single-database login window on its first start, then `work` in the frame.
void workstation(const QString& folder, const QString& database, bool first, const std::function<void()>& work)
{
    qputenv("TVRN_HOME", folder.toUtf8());
    InitGlobals(folder);
    MsgBoxResponder::Activate();
    MsgBoxResponder::Clear();
    ModalScript script;
    script.Add([&](QDialog& login) {
        if (first) {
            script.steps.push_front([&](QDialog& s) {
                Click(s, "optArchitectureLan");
                Type(s, "txtServer", server());
                Type(s, "txtDbName", database);
                s.findChild<QComboBox*>(QStringLiteral("cboSqlServerLoginMode"))->setCurrentIndex(1);
                Type(s, "txtPwd", testsupport::kSaPassword);
                Click(s, "btnOk");
            });
            Click(login, "btnOption");
        }
        LoginAs(QStringLiteral("Admin"), AdminPwd())(login);
    });
    {
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(start.Main());
        QCOMPARE(start.Frame()->Panel(QStringLiteral("Architecture"))->text(), QStringLiteral("模式：网络模式"));
        QCOMPARE(pstrSqlDbName, database);
        work();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        start.Frame()->close();
    }
    ReleaseGlobals();
    qunsetenv("TVRN_HOME");
}

// The few masters a receipt names, written on the server by the first workstation.
void masters()
{
    using testsupport::Exec;
    Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (1,0,'01','商品')");
    Exec("insert into TCk (CkId, CkNum, CkName) values (1,'01','甲仓')");
    Exec("insert into TGys (GysId, GysNum, GysName, GysQc, GysTel, GysBz, GysDefUseGysSpDj, GysAutoUpdateGysSpDj) values "
         "(301,'G01','甲供应商','甲供应商有限公司','010-1','',0,0)");
    Exec("insert into TYhfs (YhfsId, YhfsName) values (1,'自提')");
    Exec("insert into TJsfs (JsfsId, JsfsName) values (1,'现金')");
    Exec("insert into TYwy (YwyId, YwyName) values (1,'张三')");
    rebuildfx::Goods(21, "6921", "可乐", 301, 2);
    rebuildfx::Goods(22, "6922", "雪碧", 301, 1.5);
}


// The indented (command) lines of README's section `heading` that match `line`, each
// as its first capture.
QStringList readmeLines(const QString& heading, const QRegularExpression& line)
{
    QFile f(QStringLiteral(TVRN_README));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(f.readAll());
    const int from = text.indexOf(QStringLiteral("\n## ") + heading);
    const int to = from < 0 ? -1 : text.indexOf(QStringLiteral("\n## "), from + 1);
    if (from < 0) return {};
    QStringList lines;
    for (auto it = line.globalMatch(text.mid(from, to < 0 ? -1 : to - from)); it.hasNext();) lines << it.next().captured(1).trimmed();
    return lines;
}

// README's access-rule lines for the workstations (the indented pg_hba.conf lines of
// its network section), with the loopback standing in for the shop's network.
QStringList readmeRules()
{
    static const QRegularExpression line(QStringLiteral("^ {4,}(host(?:ssl|nossl)?\\s.*)$"), QRegularExpression::MultilineOption);
    QStringList rules = readmeLines(QStringLiteral("Network mode"), line);
    for (QString& r : rules) r.replace(QStringLiteral("192.168.1.0/24"), QStringLiteral("127.0.0.1/32"));
    return rules;
}

// README's commands of the network backup and restore: the indented lines of its
// backup section that run something as the user postgres, in README's order.
QStringList readmeBackupLines()
{
    static const QRegularExpression line(QStringLiteral("^ {4,}(\\S*.*sudo -u postgres .*)$"), QRegularExpression::MultilineOption);
    return readmeLines(QStringLiteral("Backups"), line);
}

// Every row of every table of the main database on `c`, each row as its values in
// text, the rows in the order of their values: two databases that give the same are
// one in content.
QMap<QString, QStringList> tableRows(Connection& c)
{
    QMap<QString, QStringList> out;
    for (const TableDef& t : MainTableDefs()) {
        QStringList order;
        for (const ColumnDef& col : t.columns) order << col.name;
        auto rs = c.OpenRecordset(QStringLiteral("select * from %1 order by %2").arg(t.name, order.join(u',')));
        QStringList& rows = out[t.name];
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            QStringList row;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant v = rs->Fields(i).Value();
                row << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << row.join(u'|');
        }
    }
    return out;
}

// A stand-in for sudo on the PATH of README's lines: "sudo -u USER COMMAND..." runs
// COMMAND as USER when the test runs as root (as sudo does; the environment, which
// names the test's server, is kept), and else as the test's own user, who logs in to
// the server as USER.
void writeSudoStandIn(const QString& folder)
{
    QFile f(folder + QStringLiteral("/sudo"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n"
            "if [ \"$1\" != -u ] || [ $# -lt 3 ]; then echo \"sudo stand-in: only sudo -u USER COMMAND\" >&2; exit 2; fi\n"
            "user=$2; shift 2\n"
            "if [ \"$(id -u)\" -eq 0 ]; then exec runuser -u \"$user\" -- \"$@\"; fi\n"
            "PGUSER=$user exec \"$@\"\n");
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                             QFile::ReadOther | QFile::ExeOther));
}

// The password the shop gives the role sa when it makes the database.
const QString kShopSaPassword = QStringLiteral("门店-sa-2026");

// One workstation as README sets it up: a fresh program folder with the database
// list login, its number given through 本机机号设置, the server's database attached
// through 附加网络版数据库, and the login as Admin into the main window, where `work`
// runs.
// With `attach` false, the folder's entry made so before is the one logged in to, as a
// workstation does on every later start.
void attachedWorkstation(const QString& folder, const testsupport::PrivateCluster& server, long pcNum, const std::function<void()>& work,
                         bool attach = true)
{
    qputenv("TVRN_HOME", folder.toUtf8());
    InitGlobals(folder);
    MsgBoxResponder::Activate();
    MsgBoxResponder::Clear();
    ModalScript script;
    QString attached;
    script.Add([&](QDialog& login) {
        auto* list = qobject_cast<frmsys_LoginB*>(&login);
        QVERIFY(list);
        if (!attach) {
            list->grdView()->setCurrentCell(list->grdView()->rowCount() - 1, 1);
            LoginAs(QStringLiteral("Admin"), AdminPwd())(login);
            return;
        }
        script.steps.push_front([&](QDialog& d) {
            auto* pc = d.findChild<QComboBox*>(QStringLiteral("cboPcNum"));
            pc->setCurrentIndex(pc->findData(int(pcNum)));
            Click(d, "btnOk");
        });
        Click(login, "btnPcNumSetting");
        script.steps.push_front([&](QDialog& d) {
            auto& n = static_cast<frmsys_NetDbSetting&>(d);
            n.txtDbKey->setText(QStringLiteral("门店"));
            n.txtServer->setText(server.Tcp());
            n.txtPwd->setText(kShopSaPassword);
            n.txtDbName->setText(QStringLiteral("tvrn"));
            n.cboSqlServerLoginMode->setCurrentIndex(n.cboSqlServerLoginMode->findText(QStringLiteral("SQL Server 和 Windows 混合身份验证")));
            Click(d, "btnOk");
        });
        list->ExecPopTool(QStringLiteral("mnuDbListAttachNetDb"));
        attached = MsgBoxResponder::Records().empty() ? QString() : MsgBoxResponder::Last().text;
        list->grdView()->setCurrentCell(list->grdView()->rowCount() - 1, 1);
        LoginAs(QStringLiteral("Admin"), AdminPwd())(login);
    });
    {
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        const bool started = start.Main();
        QStringList boxes;
        for (const auto& r : MsgBoxResponder::Records()) boxes << r.text;
        QVERIFY2(started, qPrintable(boxes.join(u'\n')));
        if (attach) QCOMPARE(attached, QStringLiteral("成功附加！"));
        QCOMPARE(start.Frame()->Panel(QStringLiteral("Architecture"))->text(), QStringLiteral("模式：网络模式"));
        QCOMPARE(plngPcNum, pcNum);
        QCOMPARE(pstrSqlDbName, QStringLiteral("tvrn"));
        work();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        start.Frame()->close();
    }
    ReleaseGlobals();
    qunsetenv("TVRN_HOME");
}
// The locale the rules' server makes new databases under when none is asked for, as a
// server made on a Chinese desktop does (initdb under zh_CN.UTF-8 gives template0 its
// locale, which CREATE DATABASE and createdb copy): the program's own order must not
// depend on it.
const QString kServerLocale = QStringLiteral("zh_CN.UTF-8");

// Warehouses whose order by character code (SQLite's NOCASE) is not zh_CN's: pinyin
// puts 阿 (a) before 主 (zhu) and Latin letters last, and passes over "-", " " and "_",
// so that "0101-120" would come before "01-100".  NOCASE folds A-Z alone: "Äbc仓" and
// "äbc仓" are two names, the capital first, where a locale's case folding makes them one.
const QStringList kWarehouseNames{QStringLiteral("阿里仓"), QStringLiteral("äbc仓"), QStringLiteral("主仓"), QStringLiteral("Abc仓"),
                                  QStringLiteral("Äbc仓")};
const QStringList kWarehouseCodes{QStringLiteral("0101-120"), QStringLiteral("01_9"), QStringLiteral("01-100"), QStringLiteral("0102"),
                                  QStringLiteral("01 9")};

void addWarehouses()
{
    for (int i = 0; i < kWarehouseNames.size(); ++i)
        testsupport::Exec(QStringLiteral("insert into TCk (CkId, CkNum, CkName) values (?,?,?)"),
                          {900 + i, kWarehouseCodes[i], kWarehouseNames[i]});
}

// The 仓库 box as the windows fill it, and the codes ordered by a plain ORDER BY.
QStringList warehouseOrder()
{
    ComboBox box;
    FillCboFromTable(box, QStringLiteral("TCk"), QStringLiteral("CkId"), QStringLiteral("CkName"), QStringLiteral("Order by CkName"));
    QStringList out;
    for (int i = 0; i < box.ListCount(); ++i)
        if (box.ItemData(i) >= 900) out << box.List(i);
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select CkNum from TCk where CkId>=900 order by CkNum"));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) out << rs->Fields(0).Str();
    return out;
}

// The same texts in SQLite's order: columns TEXT COLLATE NOCASE, as the program's.
QStringList sqliteOrder()
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("order"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) return {QStringLiteral("no SQLite")};
        QSqlQuery q(db);
        q.exec(QStringLiteral("create table t (k integer, s text collate nocase)"));
        for (int i = 0; i < kWarehouseNames.size(); ++i) {
            q.prepare(QStringLiteral("insert into t values (?,?)"));
            q.addBindValue(1);
            q.addBindValue(kWarehouseNames[i]);
            q.exec();
            q.prepare(QStringLiteral("insert into t values (?,?)"));
            q.addBindValue(2);
            q.addBindValue(kWarehouseCodes[i]);
            q.exec();
        }
        q.exec(QStringLiteral("select s from t order by k, s"));
        while (q.next()) out << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("order"));
    return out;
}

// The locale (collation, character classes) a database of `server` was made with.
QString localeOf(const testsupport::PrivateCluster& server, const QString& database)
{
    Connection c;
    c.Open(server.AdminSettings());
    RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select datcollate || '/' || datctype from pg_database where datname=?"), {database});
    return rs->RecordCount() ? rs->Fields(0).Str() : QStringLiteral("no database ") + database;
}
} // namespace

class TestServerDb : public QObject {
    Q_OBJECT
private slots:
    // The verifier is the one PostgreSQL checks: a role stored with it logs in with
    // the password, and the password is nowhere in the statement.
    void scramVerifierLogsIn()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        const QString role = QStringLiteral("tvrn_scram_%1").arg(QCoreApplication::applicationPid());
        const QString verifier = ScramSha256Verifier(QStringLiteral("门店 pass-1"), QByteArray("0123456789abcdef"));
        QVERIFY(verifier.startsWith(QStringLiteral("SCRAM-SHA-256$4096:")));
        QVERIFY(!verifier.contains(QStringLiteral("pass-1")));
        testsupport::PgAdminExec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        testsupport::PgAdminExec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, verifier));
        ConnectionSettings cs = testsupport::PgAdminSettings();
        cs.user = role;
        cs.password = QStringLiteral("门店 pass-1");
        {
            Connection c;
            c.Open(cs);
            QVERIFY(c.IsOpen());
        }
        cs.password = QStringLiteral("门店 pass-2");
        Connection wrong;
        QVERIFY_THROWS_EXCEPTION(VbError, wrong.Open(cs));
        testsupport::PgAdminExec(QStringLiteral("DROP ROLE %1").arg(role));
    }

    // A server that asks for TLS: the test cluster lets the role tvrn_tls in only
    // through it.  libpq's own choice ("prefer") takes it; told not to, the login is
    // refused, so the connection really was encrypted.
    void tlsWhenTheServerAsks()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::EnsureClusterRole(QStringLiteral("tvrn_tls"), QStringLiteral("CREATE ROLE tvrn_tls LOGIN PASSWORD 'tls-1'"));
        ConnectionSettings cs = testsupport::PgAdminSettings();
        cs.user = QStringLiteral("tvrn_tls");
        cs.password = QStringLiteral("tls-1");
        const QByteArray before = qgetenv("PGSSLMODE");
        qunsetenv("PGSSLMODE");
        {
            Connection c;
            c.Open(cs);
            QCOMPARE(c.OpenRecordset(QStringLiteral("select ssl from pg_stat_ssl where pid=pg_backend_pid()"))->Fields(0).Value().toBool(),
                     true);
        }
        qputenv("PGSSLMODE", "disable");
        Connection plain;
        QVERIFY_THROWS_EXCEPTION(VbError, plain.Open(cs));
        if (before.isNull()) qunsetenv("PGSSLMODE");
        else qputenv("PGSSLMODE", before);
    }

    // The making's statements carry the login role's verifier and Admin's password
    // hash: a server that logs every statement of the admin role keeps none of the
    // making's.  The log is the test cluster's (scripts/pg-cluster.sh writes it beside
    // the data folder); a statement of the same role before the making shows that it
    // is where the role's statements go.
    void makingLeavesNoStatementInTheLog()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::EnsureSaRole();
        const qint64 pid = QCoreApplication::applicationPid();
        const QString role = QStringLiteral("tvrn_mklog_%1").arg(pid), db = QStringLiteral("tvrn_mklogdb_%1").arg(pid);
        const QString rolePassword = QStringLiteral("mk-log-1");
        testsupport::PgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
        testsupport::PgAdminExec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        testsupport::PgAdminExec(QStringLiteral("CREATE ROLE %1 SUPERUSER LOGIN PASSWORD '%2'").arg(role, rolePassword));
        testsupport::PgAdminExec(QStringLiteral("ALTER ROLE %1 SET log_statement = 'all'").arg(role));
        testsupport::PgAdminExec(QStringLiteral("ALTER ROLE %1 SET log_min_duration_statement = 0").arg(role));
        QString logPath;
        {
            Connection admin;
            admin.Open(testsupport::PgAdminSettings());
            logPath = QDir(admin.OpenRecordset(QStringLiteral("SHOW data_directory"))->Fields(0).Str()).absoluteFilePath(QStringLiteral("../server.log"));
        }
        QFile log(logPath);
        QVERIFY2(log.exists(), qPrintable(logPath));
        const qint64 before = log.size();
        const QString probe = QStringLiteral("tvrn-mklog-probe-%1").arg(pid);
        {
            ConnectionSettings cs = testsupport::PgAdminSettings();
            cs.user = role;
            cs.password = rolePassword;
            Connection c;
            c.Open(cs);
            c.OpenRecordset(QStringLiteral("SELECT '%1'").arg(probe));
        }
        const Run r = mkdb({QStringLiteral("--server"), server(), QStringLiteral("--database"), db, QStringLiteral("--admin-role"), role},
                           testsupport::kSaPassword, rolePassword);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("不能关闭")), qPrintable(r.err));
        QVERIFY(log.open(QIODevice::ReadOnly));
        log.seek(before);
        // The cluster is the whole suite's: its log also holds what other tests log
        // (their refused statements, a database that logs every statement of its
        // own).  What is looked for is what only this making writes: the hashes and
        // verifiers no other test lets reach the log, and this database's name.
        const QString written = QString::fromUtf8(log.readAll());
        QVERIFY2(written.contains(probe), "the role's statements are not logged where the test looks");
        for (const QString& secret : {QStringLiteral("$argon2id$"), QStringLiteral("SCRAM-SHA-256$"), db})
            QVERIFY2(!written.contains(secret, Qt::CaseInsensitive), qPrintable(secret));
        testsupport::PgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
        testsupport::PgAdminExec(QStringLiteral("DROP ROLE %1").arg(role));
    }

    void fromNothingToTwoWorkstations()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::EnsureSaRole();
        const QString db = QStringLiteral("tvrn_mk_%1").arg(QCoreApplication::applicationPid());
        testsupport::PgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db));
        const auto pg = testsupport::PgFromEnv();
        const QStringList args = {QStringLiteral("--server"), server(), QStringLiteral("--database"), db,
                                  QStringLiteral("--admin-role"), pg->user};

        // Refusals first: a name that is no plain identifier, and no usage.
        Run r = mkdb({QStringLiteral("--server"), server(), QStringLiteral("--database"), QStringLiteral("a;drop"),
                      QStringLiteral("--admin-role"), pg->user},
                     testsupport::kSaPassword);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("数据库名称“a;drop”不可用")), qPrintable(r.err));
        QCOMPARE(mkdb({QStringLiteral("--database"), db}, testsupport::kSaPassword).code, 2);

        // The test cluster's sa is a superuser: kept so, and said so with what to do.
        QStringList rights, takeBack;
        {
            Connection c;
            c.Open(testsupport::PgAdminSettings());
            const RecordsetPtr role = c.OpenRecordset(
                QStringLiteral("select rolsuper, rolcreaterole, rolcreatedb, rolbypassrls, rolreplication from pg_roles where rolname='sa'"));
            const char* const names[] = {"SUPERUSER", "CREATEROLE", "CREATEDB", "BYPASSRLS", "REPLICATION"};
            for (int i = 0; i < 5; ++i)
                if (role->Fields(i).Value().toBool()) rights << QString::fromLatin1(names[i]);
        }
        QVERIFY(rights.contains(QStringLiteral("SUPERUSER")));
        for (const QString& right : rights) takeBack << QStringLiteral("NO") + right;
        r = mkdb(args, testsupport::kSaPassword);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral("已在服务器“") + server() + QStringLiteral("”上建立数据库“") + db + QStringLiteral("”")));
        QVERIFY2(r.err.contains(QStringLiteral("登录角色“sa”原来就有超出本店数据库所需的权限（%1），程序没有改动它。各工作站都以这个角色登录，"
                                               "它的密码一旦泄露，整个服务器都会受到影响。请在服务器上收回这些权限：ALTER ROLE sa %2;")
                                    .arg(rights.join(QStringLiteral("、")), takeBack.join(u' '))),
                 qPrintable(r.err));
        {
            Connection c;
            c.Open(testsupport::PgAdminSettings());
            QCOMPARE(c.OpenRecordset(QStringLiteral("select count(*) from pg_roles where rolname='sa' and rolsuper"))->Fields(0).Value().toInt(), 1);
        }
        // A second run finds it made and changes nothing.
        r = mkdb(args, testsupport::kSaPassword);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("服务器上已经有数据库“") + db + QStringLiteral("”，并且其中已有数据表：没有做任何改动。")),
                 qPrintable(r.err));
        {
            Connection c;
            c.Open(testsupport::PgAdminSettings(db));
            QCOMPARE(c.OpenRecordset(QStringLiteral("select count(*) from pg_tables where schemaname='public' and tableowner<>'sa'"))
                         ->Fields(0).Value().toInt(),
                     0);
            QCOMPARE(c.OpenRecordset(QStringLiteral("select VerProductName from TVer"))->Fields(0).Value().toString(),
                     QStringLiteral("Tvrn"));
            QCOMPARE(c.OpenRecordset(QStringLiteral("select count(*) from pg_extension where extname='citext'"))->Fields(0).Value().toInt(), 1);
        }

        QTemporaryDir a, b;
        const QString folderA = a.path() + QStringLiteral("/"), folderB = b.path() + QStringLiteral("/");
        MakeFolder(folderA, 0);
        MakeFolder(folderB, 0);
        SetCfg(folderB, {{QStringLiteral("PcNum"), QStringLiteral("2")}});
        workstation(folderA, db, true, [] {
            masters();
            rebuildfx::Receipt(QStringLiteral("CG-A"), rebuildfx::Feb(3), {{21, 5, 2}});
            QCOMPARE(listedNums(), QStringList{QStringLiteral("CG-A")});
        });
        workstation(folderB, db, true, [] {
            QCOMPARE(plngPcNum, 2L);
            QCOMPARE(listedNums(), QStringList{QStringLiteral("CG-A")});
            rebuildfx::Receipt(QStringLiteral("CG-B"), rebuildfx::Feb(4), {{22, 3, 1.5}});
        });
        workstation(folderA, db, false, [] {
            QCOMPARE(listedNums(), (QStringList{QStringLiteral("CG-A"), QStringLiteral("CG-B")}));
            QCOMPARE(testsupport::Num("select SpKc from TSp where SpId=22"), 3.0);
        });
        testsupport::PgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
    }
    // README's rules alone: a local line for the administrator and README's lines for
    // the workstations.  The maker works over the local socket as README runs it, and
    // two workstations, numbers 1 and 2, attach the database through the list and log
    // in; each sees what the other saved.
    void readmeRulesOnly()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::PrivateCluster* server = rulesServer();
        QVERIFY(server);
        QTemporaryDir a, b;
        const QString folderA = a.path() + QStringLiteral("/"), folderB = b.path() + QStringLiteral("/");
        MakeFolder(folderA, 1);
        MakeFolder(folderB, 1);
        attachedWorkstation(folderA, *server, 1, [] {
            masters();
            rebuildfx::Receipt(QStringLiteral("CG-1"), rebuildfx::Feb(3), {{21, 5, 2}});
            QCOMPARE(listedNums(), QStringList{QStringLiteral("CG-1")});
        });
        attachedWorkstation(folderB, *server, 2, [] {
            QCOMPARE(listedNums(), QStringList{QStringLiteral("CG-1")});
            rebuildfx::Receipt(QStringLiteral("CG-2"), rebuildfx::Feb(4), {{22, 3, 1.5}});
            QCOMPARE(listedNums(), (QStringList{QStringLiteral("CG-1"), QStringLiteral("CG-2")}));
        });
    }

    // README's backup and restore lines, run as written in a folder that only the
    // test's user may enter (the shop's user's home folder): the dump of the shop's
    // database; a receipt saved after it; the dump the shop names restored into a new
    // database, which then takes the shop's database's name.  Each line prints
    // nothing but what the tools print on success, the restored database holds what
    // the dump held, table by table, and the workstation logs in to it with the entry
    // it had, listing the documents of the dump and not the later one.
    void readmeBackupAndRestore()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::PrivateCluster* server = rulesServer();
        QVERIFY(server);
        const QStringList lines = readmeBackupLines();
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].contains(QStringLiteral("pg_dump")), qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QStringLiteral("createdb")), qPrintable(lines[1]));
        QVERIFY2(lines[2].contains(QStringLiteral("pg_restore")) && lines[2].contains(QStringLiteral("<the dump file>")),
                 "README's restore line names no dump of the shop's choice (<the dump file>)");
        QVERIFY2(lines[3].contains(QStringLiteral("RENAME TO tvrn'")), qPrintable(lines[3]));

        QTemporaryDir home, tools, ws;
        QVERIFY(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        writeSudoStandIn(tools.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"PGUSER", "PGPASSWORD", "PGDATABASE", "PGSERVICE", "PGCLUSTER"}) env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("PATH"), tools.path() + u':' + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("PGHOST"), server->SocketFolder());
        env.insert(QStringLiteral("PGPORT"), QString::number(server->Port()));
        auto runLine = [&](const QString& line) {
            QProcess sh;
            sh.setProcessEnvironment(env);
            sh.setWorkingDirectory(home.path());
            sh.setStandardInputFile(QProcess::nullDevice());
            sh.start(QStringLiteral("bash"), {QStringLiteral("-c"), line});
            sh.waitForFinished(-1);
            const QString out = QString::fromLocal8Bit(sh.readAllStandardOutput());
            const QString err = QString::fromLocal8Bit(sh.readAllStandardError());
            const QString what = line + QStringLiteral("\n") + out + err;
            QVERIFY2(sh.exitStatus() == QProcess::NormalExit && sh.exitCode() == 0, qPrintable(what));
            QVERIFY2(err.isEmpty(), qPrintable(what));
            for (const QString& said : out.split(u'\n', Qt::SkipEmptyParts))
                QVERIFY2(said == QStringLiteral("ALTER DATABASE"), qPrintable(what));
        };
        const ConnectionSettings shop = GetMainDbConnectionSettings(server->Tcp(), kShopSaPassword, QStringLiteral("tvrn"), 1);

        const QString folder = ws.path() + QStringLiteral("/");
        MakeFolder(folder, 1);
        attachedWorkstation(folder, *server, 3, [] {
            if (testsupport::Num("select count(*) from TCk") == 0) masters();
            rebuildfx::Receipt(QStringLiteral("CG-3"), rebuildfx::Feb(5), {{21, 4, 2}});
        });
        const QStringList dumped = [&] {
            QStringList nums;
            Connection c;
            c.Open(shop);
            auto rs = c.OpenRecordset(QStringLiteral("select CgjhdNum from TCgjhd order by CgjhdNum"));
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) nums << rs->Fields(0).Str();
            nums.sort();
            return nums;
        }();
        QVERIFY(dumped.contains(QStringLiteral("CG-3")));

        runLine(lines[0]);
        if (QTest::currentTestFailed()) return;
        QMap<QString, QStringList> before;
        {
            Connection c;
            c.Open(shop);
            before = tableRows(c);
        }
        const QStringList dumps = QDir(home.path()).entryList({QStringLiteral("*.dump")}, QDir::Files);
        QCOMPARE(dumps.size(), 1);
        QVERIFY(QFileInfo(home.path() + u'/' + dumps[0]).size() > 0);

        attachedWorkstation(folder, *server, 3, [] { rebuildfx::Receipt(QStringLiteral("CG-3-later"), rebuildfx::Feb(6), {{22, 1, 1.5}}); },
                            false);

        // README's renaming is for a server no workstation is connected to: the steps
        // go on once the server shows no session on the shop's database.  The one
        // who looks is the administrator, on another database.
        {
            ConnectionSettings admin;
            admin.engine = DbEngine::PostgreSQL;
            admin.host = server->SocketFolder();
            admin.port = server->Port();
            admin.user = QStringLiteral("postgres");
            admin.database = QStringLiteral("postgres");
            Connection watch;
            watch.Open(admin);
            const QString held = testsupport::AwaitSessionsEnded(watch, testsupport::kSessionsEndMs, QStringLiteral("tvrn"));
            QVERIFY2(held.isEmpty(), qPrintable(QStringLiteral("the workstation's sessions on the shop's database did not end within %1 s: ")
                                                    .arg(testsupport::kSessionsEndMs / 1000) +
                                                held));
        }
        QString restore = lines[2];
        restore.replace(QStringLiteral("<the dump file>"), dumps[0]);
        for (const QString& line : {lines[1], restore, lines[3]}) {
            runLine(line);
            if (QTest::currentTestFailed()) return;
        }
        {
            Connection c;
            c.Open(shop);
            const QMap<QString, QStringList> after = tableRows(c);
            QCOMPARE(after.keys(), before.keys());
            for (auto it = before.cbegin(); it != before.cend(); ++it) QCOMPARE(after.value(it.key()), it.value());
            QCOMPARE(c.OpenRecordset(QStringLiteral("select count(*) from pg_database where datname='tvrn_old'"))->Fields(0).Value().toInt(), 1);
        }
        // Made as tvrn_mkdb makes it, whatever the server's own locale: the restored
        // lists come in the order they came in.
        QCOMPARE(localeOf(*server, QStringLiteral("tvrn")), localeOf(*server, QStringLiteral("tvrn_old")));
        attachedWorkstation(folder, *server, 3, [&] { QCOMPARE(listedNums(), dumped); }, false);
    }

    // One order on both engines whatever the server's locale: on a server that makes
    // its databases under zh_CN.UTF-8, the database tvrn_mkdb made (or README's
    // restore of it) lists the 仓库 box and a plain ORDER BY of codes as SQLite does,
    // by character code.
    void listsSortAsOnSqlite()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::PrivateCluster* server = rulesServer();
        QVERIFY(server);
        const QStringList expected{QStringLiteral("Abc仓"),  QStringLiteral("Äbc仓"),    QStringLiteral("äbc仓"),
                                   QStringLiteral("主仓"),   QStringLiteral("阿里仓"),   QStringLiteral("01 9"),
                                   QStringLiteral("01-100"), QStringLiteral("0101-120"), QStringLiteral("0102"),
                                   QStringLiteral("01_9")};
        QCOMPARE(sqliteOrder(), expected);
        QTemporaryDir ws;
        const QString folder = ws.path() + QStringLiteral("/");
        MakeFolder(folder, 1);
        attachedWorkstation(folder, *server, 4, [&] {
            addWarehouses();
            QCOMPARE(warehouseOrder(), expected);
            testsupport::Exec(QStringLiteral("delete from TCk where CkId>=900"));
        });
        QCOMPARE(localeOf(*server, QStringLiteral("tvrn")), QStringLiteral("C/C"));
    }

    // tvrn_mkdb refuses an empty database made beforehand under another locale (it
    // would sort by that locale's rules for good) and leaves it as it was.
    void mkdbRefusesAnotherLocale()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::PrivateCluster* server = rulesServer();
        QVERIFY(server);
        {
            Connection admin;
            admin.Open(server->AdminSettings());
            admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS tvrn_zh"));
            admin.Execute(QStringLiteral("CREATE DATABASE tvrn_zh TEMPLATE template0"));
        }
        const QString socket = server->SocketFolder() + u':' + QString::number(server->Port());
        const Run r = mkdbAs({QStringLiteral("--server"), socket, QStringLiteral("--database"), QStringLiteral("tvrn_zh")}, QString(),
                             kShopSaPassword);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("服务器上已经有数据库“tvrn_zh”，但它的排序规则是“zh_CN.UTF-8”（字符分类“zh_CN.UTF-8”），"
                                               "不是程序需要的“C”：没有做任何改动。")),
                 qPrintable(r.err));
        QCOMPARE(localeOf(*server, QStringLiteral("tvrn_zh")), kServerLocale + u'/' + kServerLocale);
        Connection inside;
        inside.Open(server->AdminSettings(QStringLiteral("tvrn_zh")));
        QCOMPARE(inside.OpenRecordset(QStringLiteral("select count(*) from pg_tables where schemaname='public'"))->Fields(0).Value().toInt(), 0);
    }

    // An sa that is there already keeps every right it has; those beyond its own
    // database are told, with the statement that takes them back.  One made by the
    // maker (README's) is told nothing.
    void mkdbTellsTheRightsOfAnExistingSa()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::PrivateCluster* server = rulesServer();
        QVERIFY(server);
        Connection admin;
        admin.Open(server->AdminSettings());
        const QString socket = server->SocketFolder() + u':' + QString::number(server->Port());
        const auto make = [&](const QString& db) {
            admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db));
            const Run r = mkdbAs({QStringLiteral("--server"), socket, QStringLiteral("--database"), db}, QString(), QString());
            admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db));
            return r;
        };
        Run r = make(QStringLiteral("tvrn_plain"));
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("权限")), qPrintable(r.err));
        admin.Execute(QStringLiteral("ALTER ROLE sa SUPERUSER CREATEDB"));
        r = make(QStringLiteral("tvrn_wide"));
        const auto rightsOf = [&] {
            return admin.OpenRecordset(QStringLiteral("select rolsuper::int*10 + rolcreatedb::int from pg_roles where rolname='sa'"))
                ->Fields(0)
                .Value()
                .toInt();
        };
        const int kept = rightsOf();
        admin.Execute(QStringLiteral("ALTER ROLE sa NOSUPERUSER NOCREATEDB"));
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("登录角色“sa”原来就有超出本店数据库所需的权限（SUPERUSER、CREATEDB），程序没有改动它。"
                                               "各工作站都以这个角色登录，它的密码一旦泄露，整个服务器都会受到影响。"
                                               "请在服务器上收回这些权限：ALTER ROLE sa NOSUPERUSER NOCREATEDB;")),
                 qPrintable(r.err));
        QCOMPARE(kept, 11);
        QCOMPARE(rightsOf(), 0);
    }

    // What those rules refuse is told as the server's refusal, naming the host, role
    // and database it refused, in the attach window, at login and in the settings
    // window; nothing is stored, and no box asks for the error log.
    void refusalsOfTheRules_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("db");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("role");
        const passwd* me = ::getpwuid(::geteuid());
        const QString osUser = me ? QString::fromLocal8Bit(me->pw_name) : QString();
        QTest::newRow("attach, maintenance database") << "attach" << "postgres" << 1 << "sa";
        QTest::newRow("attach, integrated login") << "attach" << "tvrn" << 0 << osUser;
        QTest::newRow("login, template database") << "login" << "template1" << 2 << "sa";
        QTest::newRow("settings, maintenance database") << "settings" << "postgres" << 1 << "sa";
    }
    void refusalsOfTheRules()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::SqliteOnly("the workstation's own stores are files; the main database tried is the rules' server");
        QFETCH(QString, where);
        QFETCH(QString, db);
        QFETCH(int, mode);
        QFETCH(QString, role);
        testsupport::PrivateCluster* server = rulesServer();
        QVERIFY(server);
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        ProgramStart start;
        QVERIFY(start.PrepareSettings());
        MsgBoxResponder::Clear();
        const QString tcp = server->Tcp();
        if (where == QStringLiteral("attach")) {
            frmsys_NetDbSetting d;
            d.txtServer->setText(tcp);
            d.txtPwd->setText(kShopSaPassword);
            d.txtDbName->setText(db);
            d.cboSqlServerLoginMode->setCurrentIndex(d.cboSqlServerLoginMode->findData(mode));
            d.btnOk_Click();
            QVERIFY(!d.mblnConnectSucceed);
            QVERIFY(GetCfgParaValue(QStringLiteral("Db1_DbType")).isEmpty());
        } else if (where == QStringLiteral("login")) {
            plngArchitecture = 1;
            penmSqlLoginMode = mode;
            pstrServer = tcp;
            pstrSaPwd = kShopSaPassword;
            pstrSqlDbName = db;
            QVERIFY(!Connect2MainSqldb(true));
            QVERIFY(!pcnnMainSqldb->IsOpen());
        } else {
            frmsys_Setting d;
            d.findChild<QRadioButton*>(QStringLiteral("optArchitectureLan"))->setChecked(true);
            d.optArchitectureLan_Click();
            Type(d, "txtServer", tcp);
            Type(d, "txtPwd", kShopSaPassword);
            Type(d, "txtDbName", db);
            auto* m = d.findChild<QComboBox*>(QStringLiteral("cboSqlServerLoginMode"));
            m->setCurrentIndex(m->findData(mode));
            d.btnOk_Click();
            QVERIFY(!d.blnConnectSucceed);
            QVERIFY(GetCfgParaValue(QStringLiteral("Architecture")) != QStringLiteral("1"));
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const auto box = MsgBoxResponder::Last();
        const QString named = QStringLiteral("服务器“%1”拒绝了这次连接：它的访问规则（pg_hba.conf）不允许主机“127.0.0.1”以角色“%2”连接数据库“%3”。")
                                  .arg(tcp, role, db);
        QVERIFY2(box.text.startsWith(named), qPrintable(box.text));
        QVERIFY(!box.text.contains(QStringLiteral("把该文件发给我们")));
        QVERIFY(!box.text.contains(kShopSaPassword));
        QCOMPARE(box.icon, vb::vbCritical);
        QCOMPARE(box.title, QStringLiteral("提示信息"));
    }

    void cleanupTestCase() { m_rules.reset(); }

private:
    // The server with README's rules and the shop's database made on it by the maker,
    // started once for the tests that need it; nullptr (the reason told) when it fails.
    testsupport::PrivateCluster* rulesServer()
    {
        if (m_rules || m_rulesFailed) return m_rules.get();
        m_rulesFailed = true;  // until it is up: each later try would fail alike
        const QStringList lines = readmeRules();
        if (lines.isEmpty()) {
            qWarning("README gives no pg_hba.conf line for the workstations");
            return nullptr;
        }
        m_rules = std::make_unique<testsupport::PrivateCluster>(QStringLiteral("local all postgres trust\n") + lines.join(u'\n') + u'\n');
        if (!m_rules->Up()) {
            qWarning("%s", qPrintable(m_rules->Failure()));
            m_rules.reset();
            return nullptr;
        }
        try {
            Connection admin;
            admin.Open(m_rules->AdminSettings());
            admin.Execute(QStringLiteral("UPDATE pg_database SET datcollate=?, datctype=? WHERE datname='template0'"),
                          {kServerLocale, kServerLocale});
        } catch (const VbError& e) {
            qWarning("%s", qPrintable(e.Description()));
            m_rules.reset();
            return nullptr;
        }
        const QString socket = m_rules->SocketFolder() + u':' + QString::number(m_rules->Port());
        const Run made = mkdbAs({QStringLiteral("--server"), socket, QStringLiteral("--database"), QStringLiteral("tvrn")}, QString(),
                                kShopSaPassword);
        if (made.code != 0) {
            qWarning("tvrn_mkdb: %s", qPrintable(made.err));
            m_rules.reset();
            return nullptr;
        }
        m_rulesFailed = false;
        return m_rules.get();
    }

    std::unique_ptr<testsupport::PrivateCluster> m_rules;
    bool m_rulesFailed = false;
};

TVRN_TEST_MAIN(TestServerDb)
#include "tst_serverdb.moc"
