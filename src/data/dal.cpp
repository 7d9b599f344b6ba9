#include "dal.h"
#include "cfgtransaction.h"
#include "commitoutcome.h"
#include "connecttest.h"
#include "deletecheckrules.h"
#include "sessionoperator.h"
#include "dialect.h"
#include "errlog.h"
#include "pcnumclaim.h"
#include "globals.h"
#include "platform/connfailure.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/pgwire.h"
#include "secret.h"
#include "serverloss.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {
const QString kDal = QStringLiteral("mdlDAL");

// Opens a file store when its connection is closed.  SQLite would create a missing
// file, so a missing store is a failure here.
bool connectFile(Connection* c, const QString& path, const char* proc, bool readOnly = false)
{
    try {
        if (!c) throw VbError(errnum::kNoConnection, QStringLiteral("连接对象不存在"));
        if (c->IsOpen()) return true;
        if (!QFileInfo(path).isFile()) throw VbError(errnum::kFileNotFound, QStringLiteral("找不到文件“") + path + QStringLiteral("”。"));
        ConnectionSettings cs;
        cs.engine = DbEngine::SQLite;
        cs.database = path;
        cs.readOnly = readOnly;
        cs.optimizeAtEnd = cs.mapReads = c == pcnnMainMdb;  // the file the reports read
        cs.shopClock = c == pcnnMainMdb && plngArchitecture == 0;
        c->Open(cs);
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QString::fromLatin1(proc), QString(), QString());
        return false;
    }
}

RecordsetPtr openOn(Connection* c, const QString& sql, const QVariantList& params = {})
{
    return c->OpenRecordset(sql, params);
}

bool reopenedQuietly(bool& told);

// The main connection, opened when it is closed.  For a `read` outside a transaction,
// a session that was ended while the program sat idle (the server restarted, the link
// broke) is opened again before the read goes out, and the clerk is told nothing when
// the server answers; when it does not, the read is told the session was lost, as it
// would have met it.  Nothing of a write is ever sent twice: a write's session is found
// lost by the write.
Connection* mainConnQuiet(bool read = false)
{
    // The clerk stopped a wait of this operation: what it was to read next is not read.
    if (WaitStoppedInOperation()) throw VbError(errnum::kWaitStopped, QStringLiteral("操作员已经停止了这次操作对服务器的等待"));
    if (plngArchitecture == 0) return Connect2MainMdb() ? pcnnMainMdb : nullptr;
    if (plngArchitecture == 1) {
        if (read && pcnnMainSqldb && pcnnMainSqldb->EndedWhileIdle()) {
            bool told = false;
            const QString ended = pcnnMainSqldb->LastErrorText();
            if (!reopenedQuietly(told)) {
                if (told) return nullptr;
                throw VbError(errnum::kConnectionLost, ended);
            }
            WriteLog(kDal, QStringLiteral("Connect2MainSqldb"), QStringLiteral("与服务器的连接在空闲时断开，已经重新连接：") + ended);
            return pcnnMainSqldb;
        }
        return Connect2MainSqldb(false) ? pcnnMainSqldb : nullptr;
    }
    ShowModeMessage();
    return nullptr;
}
} // namespace

void ShowModeMessage()
{
    MsgBox(QStringLiteral("当前模式既不是“单机模式”也不是“网络模式”，请检查相关设置是否正确。"), vb::vbCritical | vb::vbOKOnly,
           QStringLiteral("提示信息"));
}

bool Connect2MainMdb() { return connectFile(pcnnMainMdb, pstrMainMdbFilePath, "Connect2MainMdb"); }
bool Connect2CfgDB() { return connectFile(pcnnCfgDB, pstrCfgDBFilePath, "Connect2CfgDB"); }
bool Connect2AgentDB() { return connectFile(pcnnAgentDB, pstrAgentDBFilePath, "Connect2AgentDB", true); }
bool Connect2Spk() { return connectFile(pcnnSpk, pstrSpkFilePath, "Connect2Spk"); }

ConnectionSettings GetMainDbConnectionSettings(const QString& strServer, const QString& strPwd, const QString& strDbName,
                                               long eSqlServerLoginMode)
{
    ConnectionSettings cs;
    cs.engine = DbEngine::PostgreSQL;
    QString server = strServer.trimmed();
    // "host", "host:port", an IPv6 address alone, or "[address]:port".
    cs.host = server;
    cs.port = 5432;
    if (server.startsWith(u'[')) {
        const int close = server.indexOf(u']');
        if (close > 0) {
            cs.host = server.mid(1, close - 1);
            if (server.mid(close + 1).startsWith(u':')) cs.port = server.mid(close + 2).toInt();
        }
    } else if (server.count(u':') == 1) {
        const int colon = server.indexOf(u':');
        cs.host = server.left(colon);
        cs.port = server.mid(colon + 1).toInt();
    }
    if (cs.port <= 0) cs.port = 5432;
    cs.database = strDbName;
    if (eSqlServerLoginMode == 1 || eSqlServerLoginMode == 2) {
        cs.user = QStringLiteral("sa");
        cs.password = strPwd;
    }
    cs.connectTimeoutSeconds = kConnectDeadlineSeconds;
    cs.serverName = server;
    cs.applicationName = WorkstationSessionName(plngPcNum);
    return cs;
}

QString WorkstationSessionName(long pcNum, const QString& run)
{
    static const QString own = QString::number(QCoreApplication::applicationPid(), 36) + u'-' +
                               QString::number(QRandomGenerator::system()->generate(), 36);
    return QStringLiteral("TVRN.") + QString::number(pcNum) + u'.' + (run.isEmpty() ? own : run);
}

namespace {
// While a reopening is quiet (reopenedQuietly), why it failed is only logged, except
// where `evenQuiet`; whether a box was shown all the same.
bool g_quietConnect = false;
bool g_quietTold = false;

// The box of a connection that cannot be opened: shown once per operation (one
// failure, one box); the operation's later attempts only log it.
void tellConnectFailure(const QString& text, bool evenQuiet = false)
{
    if (ServerLossTold() || (g_quietConnect && !evenQuiet)) {
        WriteLog(QStringLiteral("mdlDAL"), QStringLiteral("Connect2MainSqldb"), text);
        return;
    }
    MsgBox(text, vb::vbCritical | vb::vbOKOnly, QStringLiteral("提示信息"));
    if (g_quietConnect) g_quietTold = true;
    NoteServerLossTold();
}

// Opens the main connection again, saying nothing of why it could not, save that the
// program may not go on under its number (`told`, shown).
bool reopenedQuietly(bool& told)
{
    struct Quiet {
        Quiet()
        {
            g_quietConnect = true;
            g_quietTold = false;
        }
        ~Quiet() { g_quietConnect = false; }
    } quiet;
    const bool opened = Connect2MainSqldb(false);
    told = g_quietTold;
    return opened;
}
} // namespace

namespace {
// The main database and number this program last opened the main connection to, by
// the settings' server: opened again without a login, it is a reconnection.
QString g_heldOn;

QString PcNumTakenSinceMessage(long pcNum, const QString& other)
{
    return QStringLiteral("本机机号“%1”已经被另一台电脑占用：与服务器的连接中断期间，另一台电脑以机号“%2”登录了这个数据库。"
                          "两台电脑生成的编号会重复，本程序不能再以机号“%1”继续工作，刚才的操作没有完成。"
                          "请退出本程序，为两台电脑分别指定不同的机号，然后重新登录。")
        .arg(QString::number(pcNum), other);
}

// Whether the main connection just opened may go on under this program's number.  A
// login checks the number itself (PcNumIsFree); a reconnection (the session lost, the
// server restarted) checks it again here, since another program's login may have taken
// the number while this one had no session to show for it.  When another holds it, the
// connection is closed again and the clerk told: the program does not go on as that
// number.
bool keepsItsNumber(bool login, const ConnectionSettings& cs)
{
    const QString key = cs.host.toLower() + u':' + QString::number(cs.port) + u'/' + cs.database + u'#' + QString::number(plngPcNum);
    const bool reconnection = !login && g_heldOn == key;
    g_heldOn = key;
    if (!reconnection) return true;
    const QString other = PcNumHeldElsewhere(*pcnnMainSqldb, plngPcNum);
    if (other.isEmpty()) return true;
    pcnnMainSqldb->Close();
    tellConnectFailure(PcNumTakenSinceMessage(plngPcNum, other), true);
    return false;
}
} // namespace

bool Connect2MainSqldb(bool blnReConnect, ConnectFor what)
{
    try {
        if (!pcnnMainSqldb) throw VbError(errnum::kNoConnection, QStringLiteral("连接对象不存在"));
        if (blnReConnect) pcnnMainSqldb->Close();
        else if (pcnnMainSqldb->IsOpen()) return true;
        // First the program's own attempt, within one deadline for the whole of it
        // (the name's look-up included) and with the window answering meanwhile, which
        // tells why when the database cannot be opened; when it can, the driver's
        // connection follows at the address that answered (no second look-up of the
        // name).  The driver's own opening waits without a deadline of the program's
        // and without the window, so it comes only after the server has answered.
        ConnectionSettings cs = GetMainDbConnectionSettings(pstrServer, pstrSaPwd, pstrSqlDbName, penmSqlLoginMode);
        cs.shopClock = true;  // the server's clock is the shop's
        QString answeredAt;
        const bool attempted = penmSqlLoginMode >= 0 && penmSqlLoginMode <= 2 && !pstrSqlDbName.trimmed().isEmpty();
        long code = attempted ? TestConnectSettings(cs, QStringLiteral("TestConnect2MainDB"), &answeredAt)
                              : TestConnect2MainDB(pstrServer, pstrSaPwd, pstrSqlDbName, penmSqlLoginMode);  // tells why not
        if (code == kConnectPossible) {
            ConnectionSettings at = cs;
            if (!answeredAt.isEmpty()) at.host = answeredAt;
            bool opened = false;
            try {
                pcnnMainSqldb->Open(at);
                opened = true;
            } catch (const VbError&) {
                Err().Clear();
            }
            if (opened) return keepsItsNumber(blnReConnect, cs);
            // Gone between the two (stopped, its sessions used up): told by what a
            // second attempt finds.
            code = TestConnectSettings(cs, QStringLiteral("TestConnect2MainDB"));
        }
        switch (code) {
        case kConnectPossible:
            pcnnMainSqldb->Open(cs);
            return keepsItsNumber(blnReConnect, cs);
        case kConnectOtherFailure:
            tellConnectFailure(QStringLiteral("连接服务器时发现未知错误，请检查相关设置是否正确。"));
            return false;
        case kConnectServerNotFound:
            tellConnectFailure(ServerNotFoundMessage(pstrServer, what));
            return false;
        case kConnectLoginRefused:
            tellConnectFailure(QStringLiteral("服务器“") + pstrServer +
                               QStringLiteral("”访问成功，但是由于SA密码不正确被拒绝登录，请检查SA密码设置是否正确。"));
            return false;
        case kConnectDatabaseMissing:
            tellConnectFailure(QStringLiteral("服务器“") + pstrServer + QStringLiteral("”登录成功，但是服务器上并没有数据库“") +
                               pstrSqlDbName + QStringLiteral("”，请检查数据库名称是否正确。"));
            return false;
        case kConnectRefusedByServer:
            tellConnectFailure(ServerRefusalMessage(pstrServer));
            return false;
        case kConnectNoDatabase:
            tellConnectFailure(NoDatabaseToTestMessage(pstrServer));
            return false;
        case kConnectSessionRefused:
            tellConnectFailure(SessionRefusalMessage(pstrServer, LastSessionRefusal(), what));
            return false;
        case kConnectNotPostgreSQL:
            tellConnectFailure(NotPostgreSqlMessage(pstrServer));
            return false;
        case kConnectBrokenOff:
            tellConnectFailure(BrokenOffMessage(pstrServer, what));
            return false;
        default:
            return false;
        }
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("Connect2MainSqldb"), QStringLiteral("blnReConnect"),
                  blnReConnect ? QStringLiteral("True") : QStringLiteral("False"));
        return false;
    }
}

Connection* GetMainConn()
{
    try {
        return mainConnQuiet();
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("GetMainConn"), QString(), QString());
        return nullptr;
    }
}

DbEngine MainEngine()
{
    if (plngArchitecture == 0) return DbEngine::SQLite;
    if (plngArchitecture == 1) return DbEngine::PostgreSQL;
    return DbEngine::None;
}

RecordsetPtr GetRecordSetFromMainDB(const QString& strSQL) { return GetRecordSetFromMainDBBound(strSQL, {}); }

RecordsetPtr GetRecordSetFromMainDBBound(const QString& strSQL, const QVariantList& params)
{
    try {
        Connection* c = mainConnQuiet(true);
        if (!c) {
            NoteMainDbReadFailed();
            return nullptr;
        }
        return openOn(c, strSQL, params);
    } catch (...) {
        NoteMainDbReadFailed();
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("GetRecordSetFromMainDB"), QStringLiteral("strSQL"), strSQL);
        return nullptr;
    }
}

std::vector<RecordsetPtr> GetRecordSetsFromMainDBBound(const std::vector<Connection::Query>& queries)
{
    size_t failed = 0;
    try {
        Connection* c = mainConnQuiet(true);
        if (!c) {
            NoteMainDbReadFailed();
            return {};
        }
        return c->OpenRecordsets(queries, &failed);
    } catch (...) {
        NoteMainDbReadFailed();
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("GetRecordSetFromMainDB"), QStringLiteral("strSQL"),
                  failed < queries.size() ? queries[failed].sql : QString());
        return {};
    }
}

void SendRecordSetsAheadOnMainDB(const std::vector<Connection::Query>& queries)
{
    if (plngArchitecture != 1 || queries.empty()) return;  // only the network database has round trips to save
    try {
        if (Connection* c = mainConnQuiet()) c->SendRecordsetsAhead(queries);
    } catch (...) {
        // Told, if it persists, by the read itself.
    }
}

namespace {
[[noreturn]] void raiseNoTransaction(const QString& routine)
{
    throw VbError(errnum::kNoTransaction, QStringLiteral("“") + routine +
                                              QStringLiteral("”写入主数据库时没有开始事务：什么也没有写入。"
                                                             "写入必须在一个事务中进行。"));
}
} // namespace

void RequireTransaction(const Connection& c, const QString& routine)
{
    if (!c.InTransaction()) raiseNoTransaction(routine);
}

void RequireMainTransaction(const QString& routine)
{
    const Connection* c = plngArchitecture == 0 ? pcnnMainMdb : plngArchitecture == 1 ? pcnnMainSqldb : nullptr;
    if (!c || !c->InTransaction()) raiseNoTransaction(routine);
}

bool ExecSql4MainDB(const QString& strSQL) { return ExecSql4MainDBBound(strSQL, {}); }

bool ExecSql4MainDBBound(const QString& strSQL, const QVariantList& params)
{
    RequireMainTransaction(QStringLiteral("ExecSql4MainDB"));
    try {
        Connection* c = mainConnQuiet();
        if (!c) return false;
        c->Execute(strSQL, params);
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("ExecSql4MainDB"), QStringLiteral("strSQL"), strSQL);
        return false;
    }
}

bool ExecSql4MainMdb(const QString& strSQL)
{
    if (pcnnMainMdb) RequireTransaction(*pcnnMainMdb, QStringLiteral("ExecSql4MainMdb"));
    else RequireMainTransaction(QStringLiteral("ExecSql4MainMdb"));
    try {
        if (!Connect2MainMdb()) return false;
        pcnnMainMdb->Execute(strSQL);
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("ExecSql4MainMdb"), QStringLiteral("strSQL"), strSQL);
        return false;
    }
}

namespace {
template <typename F>
bool transStep(const char* proc, F f)
{
    try {
        Connection* c = mainConnQuiet();
        if (!c) return false;
        f(c);
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QString::fromLatin1(proc), QString(), QString());
        return false;
    }
}
} // namespace

QString OperatorGoneText()
{
    return QStringLiteral("当前操作员“") + pstrCurrentCzyName +
           QStringLiteral("”的账号已经被删除（在“操作员”窗口中），这次操作没有进行，数据库中的数据没有任何改变。请重新登录系统。");
}

namespace {
ReadAtBegin*& innermostReadAtBegin()
{
    static ReadAtBegin* innermost = nullptr;
    return innermost;
}
} // namespace

ReadAtBegin::ReadAtBegin(const QString& sql) : m_sql(sql), m_outer(innermostReadAtBegin()) { innermostReadAtBegin() = this; }
ReadAtBegin::~ReadAtBegin() { innermostReadAtBegin() = m_outer; }
ReadAtBegin* ReadAtBegin::Pending()
{
    ReadAtBegin* r = innermostReadAtBegin();
    return r && !r->m_read ? r : nullptr;
}

namespace {
// Begins with the session operator held and the pending ReadAtBegin read: both after
// `firstRead`'s own columns in the one statement the BEGIN's round trip carries anyway,
// so that neither costs a round trip of its own.  No operator is held before the login
// (none yet), nor the built-in administrator (1), whom no window of the program deletes:
// the operator list never shows him.  Holding him would only make every write of every
// workstation logged in as him share a lock on one row.
void beginHoldingOperator(Connection& c, Connection::Gate gate, const QString& firstRead, RecordsetPtr* firstRows)
{
    const qlonglong czy = pdblCurrentCzyId > 1 ? qlonglong(pdblCurrentCzyId) : 0;
    ReadAtBegin* also = ReadAtBegin::Pending();
    QStringList extra;
    if (czy > 0) extra << HeldRowReadOf(QStringLiteral("TCzy"), QStringLiteral("CzyId"), czy);
    if (also) extra << also->Sql();
    if (extra.isEmpty()) {
        RecordsetPtr rows = c.BeginTrans(gate, firstRead);
        if (firstRows) *firstRows = std::move(rows);
        return;
    }
    const QString read = firstRead.isEmpty() ? QStringLiteral("select ") + extra.join(QStringLiteral(", "))
                                             : QStringLiteral("select began.*, ") + extra.join(QStringLiteral(", ")) +
                                                   QStringLiteral(" from (") + firstRead + QStringLiteral(") began");
    RecordsetPtr rows = c.BeginTrans(gate, read);
    if (!rows || rows->RecordCount() == 0) {
        c.RollbackTrans();
        throw VbError(errnum::kDatabase, QStringLiteral("BeginTrans4MainDB: no row"));
    }
    rows->MoveFirst();
    int column = rows->FieldCount() - int(extra.size());
    if (czy > 0 && conv::ToLong(rows->Fields(column++).Value()) == 0) {
        // Nothing was written yet: the transaction ends here, and every write of this
        // session is refused so until he logs in again (or another operator does).
        c.RollbackTrans();
        throw VbError(errnum::kRefusal, OperatorGoneText());
    }
    if (also) also->Took(rows->Fields(column).Value());
    if (firstRows) *firstRows = std::move(rows);
}
} // namespace

bool BeginTrans4MainDB()
{
    return transStep("BeginTrans4MainDB", [](Connection* c) { beginHoldingOperator(*c, Connection::Gate::Writer, QString(), nullptr); });
}
bool BeginTrans4MainDB(Connection::Gate gate, const QString& firstRead, RecordsetPtr* firstRows)
{
    return transStep("BeginTrans4MainDB", [&](Connection* c) { beginHoldingOperator(*c, gate, firstRead, firstRows); });
}
namespace {
bool g_loseNextCommitAnswer = false;
bool g_lostCommitStores = true;
} // namespace

void LoseNextCommitAnswerForTests(bool stored)
{
    g_loseNextCommitAnswer = true;
    g_lostCommitStores = stored;
}

bool CommitTrans4MainDB()
{
    Connection* c = nullptr;
    bool answerLost = false;
    try {
        c = mainConnQuiet();
        if (!c) return false;
        answerLost = std::exchange(g_loseNextCommitAnswer, false);
        if (answerLost && !g_lostCommitStores) c->RollbackTrans();
        else c->CommitTrans();
        if (answerLost) throw VbError(errnum::kCommitUnknown, QStringLiteral("server closed the connection unexpectedly"));
        return true;
    } catch (...) {
        CaptureCurrentError();
        // The save that watches its commit looks the outcome up and tells it; the
        // driver's words go to the log.
        if (Err().Number == errnum::kCommitUnknown && CommitWatched()) {
            WriteLog(QStringLiteral("mdlFunction"), QStringLiteral("ErrHandle"),
                     ErrMessageText(Err().Number, Err().Description, kDal, QStringLiteral("CommitTrans4MainDB"), QString(), QString()));
            NoteUnknownCommit(c && !answerLost ? c->BackendPid() : 0);
            Err().Clear();
            return false;
        }
        ErrHandle(kDal, QStringLiteral("CommitTrans4MainDB"), QString(), QString());
        return false;
    }
}

bool EndLostSession(Connection& fresh, int pid, const QString& sessionName, int waitMs)
{
    if (pid <= 0) return false;
    // A session may have been given the number since (never this one): only one that
    // bears this workstation's name is ended.  The server waits for the process to
    // end, a COMMIT it has begun included, and ends it on its own role's rights.
    fresh.OpenRecordset(QStringLiteral("select pg_terminate_backend(pid, ?) from pg_stat_activity "
                                       "where pid=? and pid<>pg_backend_pid() and application_name=?"),
                        {qlonglong(std::max(1, waitMs)), qlonglong(pid), sessionName});
    // Read afresh (a statement of its own): gone, or still there for whatever reason.
    RecordsetPtr left = fresh.OpenRecordset(QStringLiteral("select count(*) from pg_stat_activity where pid=? and pid<>pg_backend_pid()"),
                                            {qlonglong(pid)});
    if (!left || left->RecordCount() == 0) return false;
    left->MoveFirst();
    return conv::ToLong(left->Fields(0).Value()) == 0;
}

std::optional<bool> StoredAfterLostCommit(int lostSession, const QString& countSql, const QVariantList& params)
{
    if (!pcnnMainSqldb) return std::nullopt;
    if (lostSession <= 0) {
        // No session to end: a COMMIT still on its way could not be told from none.
        WriteLog(QStringLiteral("mdlFunction"), QStringLiteral("StoredAfterLostCommit"),
                 QStringLiteral("保存时断开的连接没有服务器进程号，保存的结果无法确定。"));
        return std::nullopt;
    }
    try {
        Connection c;
        ConnectionSettings lookUp = pcnnMainSqldb->Settings();
        lookUp.shopClock = false;  // its statements go as they are: the main connection reads the clock
        c.Open(lookUp);
        // Until the session that sent the COMMIT has ended, the COMMIT may still arrive
        // (a slow path, a server still at it): a document not found yet would be told
        // "not stored" and then stored.
        if (!EndLostSession(c, lostSession, pcnnMainSqldb->Settings().applicationName, kLostSessionWaitMs)) {
            WriteLog(QStringLiteral("mdlFunction"), QStringLiteral("StoredAfterLostCommit"),
                     QStringLiteral("保存时断开的连接（服务器进程 %1）没能确认已经结束，保存的结果无法确定。").arg(lostSession));
            return std::nullopt;
        }
        return CountShowsStored(c, countSql, params);
    } catch (...) {
        CaptureCurrentError();
        WriteLog(QStringLiteral("mdlFunction"), QStringLiteral("ErrHandle"),
                 ErrMessageText(Err().Number, Err().Description, kDal, QStringLiteral("StoredAfterLostCommit"), QStringLiteral("strSQL"), countSql));
        Err().Clear();
        return std::nullopt;
    }
}
bool RollbackTrans4MainDB() { return transStep("RollbackTrans4MainDB", [](Connection* c) { c->RollbackTrans(); }); }

MainTransaction::MainTransaction(Work work)
{
    if (work == Work::Writer) {
        m_active = BeginTrans4MainDB();
        return;
    }
    if (work == Work::WholeDatabase) {
        m_active = BeginTrans4MainDB(Connection::Gate::WholeDatabase, QString(), nullptr);
        return;
    }
    // One row always (max of none is null), whether an opening exists or not.
    RecordsetPtr rows;
    m_active = BeginTrans4MainDB(Connection::Gate::Writer,
                                 QStringLiteral("select max(SzqcDate) from TSzqc where SzqcLast=") + QString::number(GetBolAsInt(true)),
                                 &rows);
    if (m_active && rows && rows->RecordCount() > 0) {
        rows->MoveFirst();
        const QVariant v = rows->Fields(0).Value();
        if (!v.isNull()) m_szqcDate = conv::ToDate(v);
    }
}
MainTransaction::~MainTransaction()
{
    if (m_active) Rollback();
}
bool MainTransaction::Commit()
{
    if (!m_active) return false;
    bool ok = CommitTrans4MainDB();
    m_active = false;
    return ok;
}
void MainTransaction::Rollback()
{
    if (!m_active) return;
    m_active = false;
    Connection* c = plngArchitecture == 0 ? pcnnMainMdb : plngArchitecture == 1 ? pcnnMainSqldb : nullptr;
    if (!c || !c->InTransaction()) return;
    // The failure that ends a transaction has been reported already. SQLite ends the
    // transaction itself on some failures (a full disk, an I/O error): its refusal to
    // roll back then is no second fault, and only a rollback that fails otherwise is
    // reported.
    // A session that the server ended meanwhile (its idle bound while a box waited on
    // the clerk, or its link lost) took its transaction with it: rolled back, and
    // nothing more to tell than the failure or refusal that ended the transaction; the
    // next action opens a new session.
    try {
        c->RollbackTrans();
    } catch (...) {
        if (c->LastErrorText().contains(QStringLiteral("no transaction is active"))) {
            return;
        }
        CaptureCurrentError();
        if (Err().Number == errnum::kConnectionLost) {
            WriteLog(QStringLiteral("mdlFunction"), QStringLiteral("ErrHandle"),
                     ErrMessageText(Err().Number, Err().Description, kDal, QStringLiteral("RollbackTrans4MainDB"), QString(), QString()));
            Err().Clear();
            return;
        }
        ErrHandle(kDal, QStringLiteral("RollbackTrans4MainDB"), QString(), QString());
    }
}

QString GetSpNameBySpId(long lngSpId)
{
    try {
        // Through the recordset routine: a query that fails is reported by it, and
        // the missing recordset then by this routine.
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select SpName from TSp where SpId=") + QString::number(lngSpId));
        if (!rs) throw VbError(errnum::kObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        if (rs->RecordCount() == 0) throw VbError(errnum::kNoCurrentRecord, QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
        QVariant v = rs->Fields("SpName").Value();
        if (v.isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
        return conv::ToText(v);
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("GetSpNameBySpId"), QStringLiteral("lngSpId"), QString::number(lngSpId));
        return QString();
    }
}

// ---- small stores ----
namespace {
RecordsetPtr storeRecordset(Connection* c, bool (*connect)(), const char* proc, const QString& sql)
{
    connect();  // its result is not looked at: the query below reports a closed store
    try {
        if (!c) throw VbError(errnum::kNoConnection, QStringLiteral("连接对象不存在"));
        return openOn(c, sql);
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QString::fromLatin1(proc), QStringLiteral("strSQL"), sql);
        return nullptr;
    }
}

// The value as a report may show it: a protected key's value never appears.
QString reportedValue(const QString& key, const QString& value) { return IsProtectedCfgKey(key) ? QString() : value; }

void makeCfgWritable()
{
    try {
        if (pobjFileSystem) pobjFileSystem->ClearAttributes(pstrCfgDBFilePath);
    } catch (...) {
    }
}
} // namespace

CfgTransaction::CfgTransaction(QString module, QString routine) : m_module(std::move(module)), m_routine(std::move(routine))
{
    Connect2CfgDB();
    if (!pcnnCfgDB || !pcnnCfgDB->IsOpen() || pcnnCfgDB->InTransaction()) return;
    try {
        pcnnCfgDB->BeginTrans();
        m_own = true;
    } catch (...) {
    }
}

CfgTransaction::~CfgTransaction()
{
    if (!m_own) return;
    try {
        pcnnCfgDB->RollbackTrans();
    } catch (...) {
    }
}

void CfgTransaction::Commit()
{
    if (!m_own) return;
    m_own = false;
    try {
        pcnnCfgDB->CommitTrans();
    } catch (...) {
        // SQLite ends a transaction by itself on some failures (a full disk, an I/O
        // error), which were reported as they happened: the commit's refusal then is
        // no second fault.
        if (pcnnCfgDB->LastErrorText().contains(QStringLiteral("no transaction is active"))) {
            Err().Clear();
            return;
        }
        CaptureCurrentError();
        ErrHandle(m_module, m_routine, QString(), QString());
    }
}

RecordsetPtr GetRecordSetFromCfgDB(const QString& strSQL)
{
    return storeRecordset(pcnnCfgDB, &Connect2CfgDB, "GetRecordSetFromCfgDB", strSQL);
}
RecordsetPtr GetRecordSetFromCfgDBBound(const QString& strSQL, const QVariantList& params)
{
    Connect2CfgDB();  // as above: a closed store is reported by the query
    try {
        if (!pcnnCfgDB) throw VbError(errnum::kNoConnection, QStringLiteral("连接对象不存在"));
        return openOn(pcnnCfgDB, strSQL, params);
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("GetRecordSetFromCfgDB"), QStringLiteral("strSQL"), strSQL);
        return nullptr;
    }
}
RecordsetPtr GetRecordSetFromAgentDB(const QString& strSQL)
{
    return storeRecordset(pcnnAgentDB, &Connect2AgentDB, "GetRecordSetFromAgentDB", strSQL);
}
RecordsetPtr GetRecordSetFromSpk(const QString& strSQL)
{
    return storeRecordset(pcnnSpk, &Connect2Spk, "GetRecordSetFromSpk", strSQL);
}

bool ExecSql4CfgDB(const QString& strSQL)
{
    Connect2CfgDB();
    try {
        if (!pcnnCfgDB) throw VbError(errnum::kNoConnection, QStringLiteral("连接对象不存在"));
        pcnnCfgDB->Execute(strSQL);
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("ExecSql4CfgDB"), QStringLiteral("strSQL"), strSQL);
        return false;
    }
}

bool TableIsExistInCfgDb(const QString& strTableName)
{
    Connect2CfgDB();
    try {
        if (!pcnnCfgDB) return false;
        pcnnCfgDB->OpenRecordset(QStringLiteral("select * from ") + strTableName + QStringLiteral(" limit 1"));
        return true;
    } catch (...) {
        Err().Clear();
        return false;
    }
}

namespace {
QString readPara(RecordsetPtr (*get)(const QString&), const char* proc, const QString& key, bool unseal)
{
    RecordsetPtr rs = get(QStringLiteral("Select ParaValue From tblPara Where ParaName='") + GetStringWithSQM(key) + QStringLiteral("'"));
    try {
        if (!rs) throw VbError(errnum::kObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        if (rs->RecordCount() == 0) return QString();
        QString value = conv::ToText(rs->Fields("ParaValue").Value());
        return unseal ? UnsealCfgValue(value) : value;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QString::fromLatin1(proc), QStringLiteral("strParaName"), key);
        return QString();
    }
}
} // namespace

QString GetCfgParaValue(const QString& strParaName)
{
    return readPara(&GetRecordSetFromCfgDB, "GetCfgParaValue", strParaName, IsProtectedCfgKey(strParaName));
}
QString GetAgentParaValue(const QString& strParaName)
{
    return readPara(&GetRecordSetFromAgentDB, "GetAgentParaValue", strParaName, false);
}

bool SaveCfgParaValue(const QString& strParaName, const QString& strValue)
{
    makeCfgWritable();
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("Select * From tblPara Where ParaName='") + GetStringWithSQM(strParaName) + QStringLiteral("'"));
    if (!rs) return false;
    try {
        if (rs->RecordCount() == 0) {
            rs->AddNew();
            rs->Fields("ParaName") = strParaName;
        }
        rs->Fields("ParaValue") = IsProtectedCfgKey(strParaName) ? SealCfgValue(strValue) : strValue;
        rs->Update();
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("SaveCfgParaValue"), QStringLiteral("strParaName,strValue"),
                  strParaName + QStringLiteral(",") + reportedValue(strParaName, strValue));
        return false;
    }
}

namespace {
// The rows of a (key, value) pair.  A protected key's value is sealed with a fresh
// nonce each time, so its rows are read by key and compared after unsealing; the
// plain value then never reaches SQL text (which a failure report would show).
RecordsetPtr pairRows(const QString& columns, const QString& key, const QString& value, bool& found)
{
    found = false;
    const QString byKey = QStringLiteral("Select ") + columns + QStringLiteral(" From tblPara Where ParaName='") +
                          GetStringWithSQM(key) + QStringLiteral("'");
    if (!IsProtectedCfgKey(key)) {
        RecordsetPtr rs =
            GetRecordSetFromCfgDB(byKey + QStringLiteral(" and ParaValue='") + GetStringWithSQM(value) + QStringLiteral("'"));
        found = rs && rs->RecordCount() > 0;
        return rs;
    }
    RecordsetPtr rs = GetRecordSetFromCfgDB(byKey);
    if (!rs) return rs;
    // The value as the quoted form would compare it: without spaces at either end.
    int from = 0, to = value.size();
    while (from < to && value[from] == u' ') ++from;
    while (to > from && value[to - 1] == u' ') --to;
    const QString wanted = value.mid(from, to - from);
    for (rs->MoveFirst(); !rs->IsEOF() && !found; rs->MoveNext())
        found = UnsealCfgValue(conv::ToText(rs->Fields("ParaValue").Value())) == wanted;
    return rs;
}
} // namespace

bool ParaWithTheValueIsInCfgDb(const QString& strParaName, const QString& strParaValue)
{
    try {
        bool found = false;
        RecordsetPtr rs = pairRows(QStringLiteral("ParaValue"), strParaName, strParaValue, found);
        if (!rs) throw VbError(errnum::kObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        return found;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("ParaWithTheValueIsInCfgDb"), QStringLiteral("strParaName,strParaValue"),
                  strParaName + QStringLiteral(",") + reportedValue(strParaName, strParaValue));
        return false;
    }
}

bool SaveCfgParaWithTheValue(const QString& strParaName, const QString& strValue)
{
    makeCfgWritable();
    try {
        bool found = false;
        RecordsetPtr rs = pairRows(QStringLiteral("*"), strParaName, strValue, found);
        if (!rs) return false;
        if (!found) {
            rs->AddNew();
            rs->Fields("ParaName") = strParaName;
            rs->Fields("ParaValue") = IsProtectedCfgKey(strParaName) ? SealCfgValue(strValue) : strValue;
            rs->Update();
        }
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("SaveCfgParaWithTheValue"), QStringLiteral("strParaName,strValue"),
                  strParaName + QStringLiteral(",") + reportedValue(strParaName, strValue));
        return false;
    }
}

// ---- record ids ----

// The max() below is answered from the (<Stem>NPcNum, <Stem>IdGene) index that every
// table with ids carries (StdTable): one index seek, however many rows the table
// holds (bench/bench_ids.cpp measures it on a table of a million rows).
double GetNewIdGene(long lngPcNum, const QString& strTableName)
{
    const QString stem = strTableName.mid(1);
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select max(") + stem + QStringLiteral("IdGene) from ") + strTableName +
                                             QStringLiteral(" where ") + stem + QStringLiteral("NPcNum=") + QString::number(lngPcNum));
    if (!rs) return -1;
    try {
        // Never one that a save whose outcome stayed unknown gave its document.
        const double stored = rs->RecordCount() == 0 ? 0 : conv::Val(conv::ToText(rs->Fields(0).Value()));
        return std::max(stored, ReservedIdGene(lngPcNum, strTableName)) + 1;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("GetNewIdGene"), QStringLiteral("lngPcNum,strTableName"),
                  QString::number(lngPcNum) + QStringLiteral(",") + strTableName);
        return -1;
    }
}

long GetNewShortId(long lngPcNum, double dblNewIdGene)
{
    double factor;
    if (lngPcNum >= 1 && lngPcNum <= 9) factor = 100000000.0;
    else if (lngPcNum >= 10 && lngPcNum <= 99) factor = 10000000.0;
    else if (lngPcNum >= 100 && lngPcNum <= 999) factor = 1000000.0;
    else return 0;
    double sum = conv::RoundHalfEven(dblNewIdGene + lngPcNum * factor);
    if (!std::isfinite(sum) || sum > 2147483647.0 || sum < -2147483648.0) {
        Err().Number = errnum::kOverflow;
        Err().Description = QStringLiteral("溢出");
        ErrHandle(kDal, QStringLiteral("GetNewShortId"), QStringLiteral("lngPcNum,dblNewIdGene"),
                  QString::number(lngPcNum) + QStringLiteral(",") + conv::NumText(dblNewIdGene));
        return -1;
    }
    return static_cast<long>(sum);
}

double GetNewLongId(long lngPcNum, double dblNewIdGene)
{
    double factor;
    if (lngPcNum >= 1 && lngPcNum <= 9) factor = 1000000000000.0;
    else if (lngPcNum >= 10 && lngPcNum <= 99) factor = 100000000000.0;
    else if (lngPcNum >= 100 && lngPcNum <= 999) factor = 10000000000.0;
    else return 0;
    const double id = dblNewIdGene + lngPcNum * factor;
    if (!std::isfinite(id)) {
        Err().Number = errnum::kOverflow;
        Err().Description = QStringLiteral("溢出");
        ErrHandle(kDal, QStringLiteral("GetNewLongId"), QStringLiteral("lngPcNum,dblNewIdGene"),
                  QString::number(lngPcNum) + QStringLiteral(",") + conv::NumText(dblNewIdGene));
        return -1;
    }
    return id;
}
