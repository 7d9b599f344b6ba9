#pragma once
// A ready program folder for the start-up and shell tests: the configuration and
// reseller stores, the main database template with its version row and the operator
// Admin (empty password), and the tables the start-up reads.
#include "data/dal.h"
#include "data/globals.h"
#include "platform/recordset.h"
#include "records/tabledef.h"
#include "records/password.h"
#include "testsupport.h"
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#if __has_include("records/progfolder.h")
#include "records/progfolder.h"
#define TVRN_HAVE_PROGFOLDER 1
#endif

namespace startfx {

// The password the template's operator Admin starts with.
inline QString AdminPwd()
{
#ifdef TVRN_HAVE_PROGFOLDER
    return kInitialAdminPassword;
#else
    return QString();
#endif
}

inline const QStringList& BasicLists()
{
    static const QStringList l = {QStringLiteral("TCk"),   QStringLiteral("TSp"),   QStringLiteral("TKh"),     QStringLiteral("TGys"),
                                  QStringLiteral("TYwy"),  QStringLiteral("TJsfs"), QStringLiteral("TZffs"),   QStringLiteral("TYhfs"),
                                  QStringLiteral("TTjyy"), QStringLiteral("TQtjcyy"), QStringLiteral("TQtccyy"), QStringLiteral("TSplb"),
                                  QStringLiteral("TKhlb"), QStringLiteral("TGyslb")};
    return l;
}

// The tables start-up reads, for a schema that does not define them yet.
inline void AddMissingTables(Connection& c)
{
    const bool pg = c.Engine() == DbEngine::PostgreSQL;
    const QString text = pg ? QStringLiteral("CITEXT") : QStringLiteral("TEXT COLLATE NOCASE");
    if (!FindMainTable(QStringLiteral("TVer")))
        c.Execute(QStringLiteral("CREATE TABLE TVer (VerProductName %1, VerMajor %1, VerFull %1, VerBackupFileExtName %1)").arg(text));
    if (!FindMainTable(QStringLiteral("TCzy")))
        c.Execute(QStringLiteral("CREATE TABLE TCzy (CzyId BIGINT PRIMARY KEY, CzyYhm %1, CzyMm %1, CzyName %1)").arg(text));
    for (const QString& t : BasicLists())
        if (!FindMainTable(t)) c.Execute(QStringLiteral("CREATE TABLE %1 (%2Id BIGINT PRIMARY KEY, %2Name %3)").arg(t, t.mid(1), text));
}

// The version row and the operator Admin with an empty password, when missing.
inline void SeedMainDb(Connection& c, long verMajor = TVRN_VERSION_MAJOR)
{
    if (c.OpenRecordset(QStringLiteral("select * from TVer"))->RecordCount() == 0)
        c.Execute(QStringLiteral("insert into TVer (VerProductName, VerMajor, VerFull, VerBackupFileExtName) values ('Tvrn', ?, ?, ?)"),
                  {QString::number(verMajor), QStringLiteral("%1.0.0").arg(verMajor), QStringLiteral("QMB%1").arg(verMajor)});
    if (c.OpenRecordset(QStringLiteral("select * from TCzy where CzyYhm='Admin'"))->RecordCount() == 0)
        c.Execute(QStringLiteral("insert into TCzy (CzyId, CzyYhm, CzyMm, CzyName) values (100000001, 'Admin', ?, ?)"),
                  {HashCzyPassword(AdminPwd()), QStringLiteral("系统管理员")});
    // The operator's name and id the tests look for, whatever the template gave him.
    c.Execute(QStringLiteral("update TCzy set CzyName=?, CzyId=100000001 where CzyYhm='Admin'"), {QStringLiteral("系统管理员")});
}

inline void OpenFile(Connection& c, const QString& path)
{
    ConnectionSettings cs;
    cs.database = path;
    c.Open(cs);
}

// Leaves `file` as a writer killed inside a large commit leaves it: a child process
// updates every row of a big table with a page cache of a few pages, so the pager
// writes the journal and changed pages to the file before the commit, and is killed
// there.  Returns the sum the committed rows hold.
inline qint64 CrashInsideCommit(const QString& file)
{
    qint64 committed = 0;
    {
        Connection c;
        OpenFile(c, file);
        c.BeginTrans();
        c.Execute(QStringLiteral("create table TBig (Id integer primary key, N integer, Pad text)"));
        for (int i = 1; i <= 4000; ++i) {
            c.Execute(QStringLiteral("insert into TBig (Id, N, Pad) values (?, ?, ?)"), {i, i, QString(300, u'x')});
            committed += i;
        }
        c.CommitTrans();
    }
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        try {
            Connection c;
            OpenFile(c, file);
            c.Execute(QStringLiteral("PRAGMA cache_size=8"));
            c.BeginTrans();
            c.Execute(QStringLiteral("update TBig set N=N+1, Pad=?"), {QString(300, u'y')});
            const char go = 'x';
            if (::write(ready[1], &go, 1) != 1) ::_exit(3);
            for (;;) ::pause();  // killed here, the transaction open, before the commit
        } catch (...) {
            ::_exit(2);
        }
    }
    ::close(ready[1]);
    char got = 0;
    const bool reached = ::read(ready[0], &got, 1) == 1;
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return reached ? committed : -1;
}


inline void SetPara(Connection& c, const QString& name, const QString& value)
{
    c.Execute(QStringLiteral("delete from tblPara where ParaName=?"), {name});
    c.Execute(QStringLiteral("insert into tblPara (ParaName, ParaValue) values (?, ?)"), {name, value});
}

// Sets configuration keys directly in "SYS/Config.sys" of the folder.
inline void SetCfg(const QString& folder, const QList<QPair<QString, QString>>& keys)
{
    Connection c;
    OpenFile(c, folder + QStringLiteral("SYS/Config.sys"));
    for (const auto& k : keys) SetPara(c, k.first, k.second);
}

// A fresh program folder as the build makes it: stores and the template, no Data folder.
inline void MakeFolder(const QString& folder, long loginStyle = 1)
{
#ifdef TVRN_HAVE_PROGFOLDER
    MakeProgramFolder(folder);
#else
    QDir().mkpath(folder + QStringLiteral("SYS"));
    testsupport::CreateStoreFile(folder + QStringLiteral("SYS/Config.sys"), CfgStoreTableDefs());
    testsupport::CreateStoreFile(folder + QStringLiteral("SYS/Agent.sys"), AgentStoreTableDefs());
    testsupport::CreateStoreFile(folder + QStringLiteral("SYS/Env.sys"), SpkStoreTableDefs());
    SetCfg(folder, {{QStringLiteral("PcNum"), QStringLiteral("1")}});
#endif
    {
        Connection c;
        OpenFile(c, folder + QStringLiteral("SYS/DataTmp.mdb"));
#ifndef TVRN_HAVE_PROGFOLDER
        CreateTables(c, MainTableDefs());
#endif
        AddMissingTables(c);
        SeedMainDb(c);
    }
    SetCfg(folder, {{QStringLiteral("LoginStyle"), QString::number(loginStyle)}});
}

// Runs statements on a local main database file.
inline void ExecOnFile(const QString& path, const QStringList& sql)
{
    Connection c;
    OpenFile(c, path);
    for (const QString& s : sql) c.Execute(s);
}

inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace startfx

#include "forms/modal.h"
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <deque>
#include <functional>

namespace startfx {

// Drives the modal windows in order: each step gets the window the program shows; a
// window with no step left is closed with Escape's meaning.
struct ModalScript {
    std::deque<std::function<void(QDialog&)>> steps;
    QStringList seen;
    ModalScript()
    {
        SetModalRunner([this](QDialog& d) {
            seen << d.objectName();
            if (steps.empty()) {
                d.reject();
                return d.result();
            }
            auto f = steps.front();
            steps.pop_front();
            f(d);
            return d.result();
        });
    }
    ~ModalScript() { SetModalRunner({}); }
    void Add(std::function<void(QDialog&)> f) { steps.push_back(std::move(f)); }
};

inline void Type(QWidget& w, const char* name, const QString& text)
{
    auto* e = w.findChild<QLineEdit*>(QString::fromLatin1(name));
    QVERIFY2(e, name);
    e->setText(text);
}

inline void Click(QWidget& w, const char* name)
{
    auto* b = w.findChild<QAbstractButton*>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    b->click();
}

// A login step: types the name and password and presses OK.
inline std::function<void(QDialog&)> LoginAs(const QString& user, const QString& pwd)
{
    return [user, pwd](QDialog& d) {
        Type(d, "txtNum", user);
        Type(d, "txtPwd", pwd);
        Click(d, "btnOk");
    };
}

} // namespace startfx
