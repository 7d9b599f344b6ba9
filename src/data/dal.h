#pragma once
// Store connections, store access routines and record ids: the only way any part of
// the program reaches the main database, the configuration store, the reseller
// store and the goods library.
#include "platform/recordset.h"
#include <QString>

// ---- connections ----
bool Connect2MainMdb();
bool Connect2MainSqldb(bool blnReConnect);
bool Connect2CfgDB();
bool Connect2AgentDB();
bool Connect2Spk();
// The open main connection of the current mode, or nullptr.
Connection* GetMainConn();
// Shows the message for a mode that is neither 0 nor 1.
void ShowModeMessage();
// Connection settings of the network main database from a server text ("host" or
// "host:port"), password, database name and login mode.
ConnectionSettings GetMainDbConnectionSettings(const QString& strServer, const QString& strPwd,
                                               const QString& strDbName, long eSqlServerLoginMode);
long TestConnect2Server(const QString& strServer, const QString& strPwd, long eSqlServerLoginMode);
long TestConnect2MainDB(const QString& strServer, const QString& strPwd, const QString& strDbName,
                        long eSqlServerLoginMode);

// ---- main database ----
RecordsetPtr GetRecordSetFromMainDB(const QString& strSQL);
bool ExecSql4MainDB(const QString& strSQL);
bool ExecSql4MainMdb(const QString& strSQL);
bool BeginTrans4MainDB();
bool CommitTrans4MainDB();
bool RollbackTrans4MainDB();
QString GetSpNameBySpId(long lngSpId);
// Like GetRecordSetFromMainDB / ExecSql4MainDB with bound parameters ("?"), for code
// that places outside values into SQL.  Failures are reported the same way.
RecordsetPtr GetRecordSetFromMainDBBound(const QString& strSQL, const QVariantList& params);
bool ExecSql4MainDBBound(const QString& strSQL, const QVariantList& params);
// The engine of the current main database (by plngArchitecture).
DbEngine MainEngine();

// Runs `body` in one main-database transaction: commits when it returns true, rolls
// back when it returns false or raises (the exception is then passed on).  A scope
// guard for every multi-statement change.
class MainTransaction {
public:
    MainTransaction();            // begins; Active() tells whether it did
    ~MainTransaction();           // rolls back unless committed
    bool Active() const { return m_active; }
    bool Commit();
    void Rollback();
    MainTransaction(const MainTransaction&) = delete;
    MainTransaction& operator=(const MainTransaction&) = delete;

private:
    bool m_active = false;
};

// ---- configuration store ----
RecordsetPtr GetRecordSetFromCfgDB(const QString& strSQL);
bool ExecSql4CfgDB(const QString& strSQL);
bool TableIsExistInCfgDb(const QString& strTableName);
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
