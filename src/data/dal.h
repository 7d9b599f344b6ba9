#pragma once
// Store connections, store access routines and record ids: the only way any part of
// the program reaches the main database, the configuration store, the reseller
// store and the goods library.
#include "platform/connfailure.h"
#include "platform/recordset.h"
#include <QString>

class CommonDialog;

// ---- connections ----
bool Connect2MainMdb();
// `what` is what a failure stops, as its box says: the operation under way, or the
// login (which calls it with its own words: no operation was under way then).
bool Connect2MainSqldb(bool blnReConnect, ConnectFor what = ConnectFor::Operation);
bool Connect2CfgDB();
bool Connect2AgentDB();
bool Connect2Spk();
// The open main connection of the current mode, or nullptr.
Connection* GetMainConn();
// Shows the message for a mode that is neither 0 nor 1.
void ShowModeMessage();
// Connection settings of the network main database from a server text ("host" or
// "host:port"), password, database name and login mode.  They reach the driver only
// through its own setters, never pasted into a connection text, so no character of
// a typed server, database or password can change what is connected to.  Login mode
// 0 connects as the operating-system user's own role without password; 1 and 2 as
// the role "sa" with the password.
ConnectionSettings GetMainDbConnectionSettings(const QString& strServer, const QString& strPwd,
                                               const QString& strDbName, long eSqlServerLoginMode);
// The application_name of this program's sessions on the server, "TVRN.<pcNum>.<run>":
// the workstation number it makes ids under and a token of the running program, so
// that another program's sessions under the same number can be told from this one's
// own (its readers and reconnections).  `run` empty: this program's own token.
QString WorkstationSessionName(long pcNum, const QString& run = QString());
// ---- main database ----
//
// Writes of the main database happen only inside a transaction.  Every routine that
// writes business data (the execute routines below, the record writers of
// src/records, the stock postings, the rights writers) first checks that a
// main-database transaction is open (MainTransaction or BeginTrans4MainDB) and,
// when none is, raises VbError(errnum::kNoTransaction) naming itself and writes
// nothing: a write outside a transaction is a fault of the calling code, never
// something to report and carry on from.  Creating tables (CreateTables on the
// connection itself) is not such a write: it builds the store, holds no business
// data, and runs on the connection directly.
//
// How a save learns that a step failed: every step raises.  The execute routines
// and update writers, which report a refused statement themselves and give false,
// are turned into raising steps with RequireStep() (records/writer.h), which raises
// VbError(errnum::kAlreadyReported): the save rolls back and tells nothing more.
RecordsetPtr GetRecordSetFromMainDB(const QString& strSQL);
// False (reported through ErrHandle) when the database refuses the statement.
bool ExecSql4MainDB(const QString& strSQL);
bool ExecSql4MainMdb(const QString& strSQL);
// Raises VbError(errnum::kNoTransaction) naming `routine` unless a transaction is
// open on the main connection (RequireTransaction: on the connection given).
void RequireMainTransaction(const QString& routine);
void RequireTransaction(const Connection& c, const QString& routine);
bool BeginTrans4MainDB();
// The same for the gate and first read of Connection::BeginTrans; `firstRows` gets the
// read's rows.
bool BeginTrans4MainDB(Connection::Gate gate, const QString& firstRead, RecordsetPtr* firstRows);
bool CommitTrans4MainDB();
// Rolls back the transaction of BeginTrans4MainDB: by mode like the two above.
bool RollbackTrans4MainDB();
QString GetSpNameBySpId(long lngSpId);
// Like GetRecordSetFromMainDB / ExecSql4MainDB with bound parameters ("?"), for code
// that places outside values into SQL.  Failures are reported the same way.
RecordsetPtr GetRecordSetFromMainDBBound(const QString& strSQL, const QVariantList& params);
bool ExecSql4MainDBBound(const QString& strSQL, const QVariantList& params);
// Several reads at once, each's rows as GetRecordSetFromMainDBBound gives them, in one
// round trip on the network database (Connection::OpenRecordsets).  Empty after a
// failure, which is reported once, naming the statement that failed.
std::vector<RecordsetPtr> GetRecordSetsFromMainDBBound(const std::vector<Connection::Query>& queries);
// Sends those reads to the network database without waiting (Connection::
// SendRecordsetsAhead): the next GetRecordSetsFromMainDBBound of the same queries finds
// their answers on the way.  Quiet: a read that cannot be sent is sent again then, and
// fails, if it does, there.
void SendRecordSetsAheadOnMainDB(const std::vector<Connection::Query>& queries);
// The engine of the current main database (by plngArchitecture).
DbEngine MainEngine();

// Runs `body` in one main-database transaction: commits when it returns true, rolls
// back when it returns false or raises (the exception is then passed on).  A scope
// guard for every multi-statement change.
//
// What the transaction is (Connection::Gate): a writer, which works side by side with
// the others; a document save, a writer that also learns the period opening current as
// its transaction begins (in the BEGIN's round trip), which no opening can move before
// it ends; or an operation over the whole database, which keeps every writer out until
// it ends and so reads one moment.
class MainTransaction {
public:
    enum class Work { Writer, Document, WholeDatabase };
    explicit MainTransaction(Work work = Work::Writer);  // begins; Active() tells whether it did
    ~MainTransaction();                                  // rolls back unless committed
    bool Active() const { return m_active; }
    bool Commit();
    void Rollback();
    // Work::Document: the date of the opening current in the database (TSzqc's flagged
    // row), as it stands for the whole transaction; invalid when none is stored (then no
    // opening can have been made since anyone read theirs: openings are never removed
    // all at once).
    QDateTime SzqcDate() const { return m_szqcDate; }
    MainTransaction(const MainTransaction&) = delete;
    MainTransaction& operator=(const MainTransaction&) = delete;

private:
    bool m_active = false;
    QDateTime m_szqcDate;
};

// ---- configuration store ----
RecordsetPtr GetRecordSetFromCfgDB(const QString& strSQL);
// The same with bound parameters ("?"), for values that must not become SQL text;
// failures are reported the same way.
RecordsetPtr GetRecordSetFromCfgDBBound(const QString& strSQL, const QVariantList& params);
bool ExecSql4CfgDB(const QString& strSQL);
bool TableIsExistInCfgDb(const QString& strTableName);
// The protected keys (`Pwd`, `Db<n>_SaPassword`) are stored sealed (data/secret.h):
// GetCfgParaValue gives them back plain and SaveCfgParaValue seals them.
QString GetCfgParaValue(const QString& strParaName);
bool SaveCfgParaValue(const QString& strParaName, const QString& strValue);
bool ParaWithTheValueIsInCfgDb(const QString& strParaName, const QString& strParaValue);
bool SaveCfgParaWithTheValue(const QString& strParaName, const QString& strValue);

// ---- reseller store and goods library ----
RecordsetPtr GetRecordSetFromAgentDB(const QString& strSQL);
QString GetAgentParaValue(const QString& strParaName);
RecordsetPtr GetRecordSetFromSpk(const QString& strSQL);

// ---- record ids ----
double GetNewIdGene(long lngPcNum, const QString& strTableName);
long GetNewShortId(long lngPcNum, double dblNewIdGene);
double GetNewLongId(long lngPcNum, double dblNewIdGene);

// ---- shared parameter table TPara of the main database ----
// Another row than lngParaId (-1: none) carries this name.
bool MainParaIsExist(const QString& strParaName, long lngParaId);
QString GetMainParaValue(const QString& strParaName);
bool SaveMainParaByParaName(const QString& strParaName, const QString& strParaCaption, const QString& strParaValue);
bool SaveMainParaByParaId(const QString& strParaName, const QString& strParaCaption, const QString& strParaValue,
                          long lngParaId);
// The new ParaId; -1 when TPara cannot be read; 0 on another failure.
long AddMainPara(const QString& strParaName, const QString& strParaCaption, const QString& strParaValue);
// The new ParaId; -1 when TPara cannot be read or on another failure.
long AddnewMainPara(const QString& strParaName, const QString& strParaCaption, const QString& strParaValue);
bool UpdateMainParaById(const QString& strParaName, const QString& strParaCaption, const QString& strParaValue,
                        long lngParaId);

// ---- database version and backup copies ----
// The major number of the program's own version; a main database is accepted when
// its TVer.VerMajor equals it, and backup files end in ".QMB" + this number.
long ProgramMajorVersion();
// The major version of a local main database file, or -1 with the reason in strErrMsg.
long GetMdbVer(const QString& strMdbFile, QString& strErrMsg);
// The major version of the connected main database, or -1.
long GetMainDBVer();
// Backup copy of the current local main database, of an entry of the database list.
// The copy is consistent while the database is open.  Cancelling the dialog is
// silent; a copy that cannot be made is told to the operator.  True: a file was written.
bool BackupMainMdb(CommonDialog& dlgDialog);
// What the backup says in network mode, where it copies nothing.
inline const QString kNetworkBackupText = QStringLiteral(
    "当前是网络模式，数据保存在服务器的数据库中，本机没有可以备份的数据库文件。请在服务器上用 PostgreSQL 的 pg_dump 备份该数据库（参见使用说明中的“备份”一节）。");
bool BackupMdbByDbId(CommonDialog& dlgDialog, long lngDbId);
// Copies an SQLite database file consistently (also while it is open and being
// written) to `target`, replacing it; raises VbError on failure.
void CopySqliteDatabase(const QString& source, const QString& target);

// ---- database list (DbId rows and Db<n>_ keys of the configuration store) ----
long GetNewDbId();
bool DbKeyIsExistInCfgDb(const QString& strDbKey);
bool DbKeyIsExistInCfgDb4Edit(const QString& strDbKey, long lngDbId);
bool DbFilePathIsExistInCfgDb(const QString& strDbFilePath);
