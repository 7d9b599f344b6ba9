#pragma once
// Counting what the server receives: the statements pg_stat_statements has counted
// for the test's main database, for the tests that hold an action to a number of
// statements (saves, window actions).
#include "testsupport.h"
#include "data/dal.h"
#include "platform/conv.h"
#include "platform/recordset.h"

namespace testsupport {

// The statements the main database has received since the last call.
class StatementCounter {
public:
    StatementCounter()
    {
        m_admin.Open(testsupport::PgAdminSettings());
        RecordsetPtr rs = m_admin.OpenRecordset(QStringLiteral("select count(*) from pg_extension where extname='pg_stat_statements'"));
        rs->MoveFirst();
        m_ready = conv::ToLong(rs->Fields(0).Value()) == 1;
        if (!m_ready) return;
        // The counts of databases dropped since (earlier tests, earlier runs on the same
        // cluster) only fill the server's table until it drops counts of live ones.
        m_admin.Run(QStringLiteral("select pg_stat_statements_reset(0, s.dbid, 0) from (select distinct dbid from pg_stat_statements "
                                   "where dbid not in (select oid from pg_database)) s"));
        RecordsetPtr db = m_admin.OpenRecordset(QStringLiteral("select oid from pg_database where datname=?"),
                                                {GetMainConn()->Settings().database});
        db->MoveFirst();
        m_dbid = conv::ToLong(db->Fields(0).Value());
        Take();
    }
    bool Ready() const { return m_ready; }
    // The statements since the last call; -1 when the server has dropped counts
    // meanwhile (its table was full of other databases' statements).
    long Take()
    {
        RecordsetPtr rs = m_admin.OpenRecordset(
            QStringLiteral("select coalesce(sum(calls),0), (select dealloc from pg_stat_statements_info) from pg_stat_statements "
                           "where dbid=?"),
            {qlonglong(m_dbid)});
        rs->MoveFirst();
        const long total = long(conv::ToLong(rs->Fields(0).Value()));
        const qint64 dealloc = conv::ToLong(rs->Fields(1).Value());
        const long since = dealloc == m_dealloc ? total - m_last : -1;
        m_last = total;
        m_dealloc = dealloc;
        return since;
    }

private:
    Connection m_admin;
    bool m_ready = false;
    qint64 m_dbid = 0;
    long m_last = 0;
    qint64 m_dealloc = -1;
};

} // namespace testsupport
