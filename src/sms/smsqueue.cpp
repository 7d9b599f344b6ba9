/*
 * Keeps the queue of outgoing text messages in a table of the configuration store, so that it
 * outlasts the program's run. Load reads the table into rows and puts right the states that a
 * stopped run left behind; the other functions write changes back by row ID. Each write goes
 * through inTransaction, which reports an error itself and turns it into false, so callers test
 * the result instead of catching. The caption column is derived from the state by StateCaption,
 * and the two are written together.
 */
#include "smsqueue.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/recordset.h"
#include "records/tabledef.h"
#include <QVariant>
#include <algorithm>

namespace {
const QString kModule = QStringLiteral("mdlSmsQueue");
const QString kTable = QStringLiteral("TMobileWillSendSm");

// Connects on demand and raises when there is still no connection, so the bodies run by
// inTransaction can take a reference without testing it.
Connection* cfg()
{
    Connect2CfgDB();
    if (!pcnnCfgDB) throw VbError(errnum::kNoConnection, QStringLiteral("连接对象不存在"));
    return pcnnCfgDB;
}

// Runs `body` in one transaction of the configuration store; false (rolled back and
// reported) when it raises.
template <typename F>
bool inTransaction(const char* routine, F&& body)
{
    Connection* c = nullptr;
    // Tells a failure inside the transaction from one before it: when connecting or BeginTrans
    // raises, there is nothing to roll back.
    bool began = false;
    try {
        c = cfg();
        c->BeginTrans();
        began = true;
        body(*c);
        c->CommitTrans();
        return true;
    } catch (...) {
        // Taken before the rollback, which may raise an error of its own; that second error is
        // swallowed so that the first is the one reported.
        CaptureCurrentError();
        if (began && c) {
            try {
                c->RollbackTrans();
            } catch (...) {
            }
        }
        ErrHandle(kModule, QString::fromLatin1(routine), QString(), QString());
        return false;
    }
}
} // namespace

namespace smsqueue {

QString StateCaption(int state)
{
    switch (state) {
    case kSent: return QStringLiteral("发送成功");
    case kFailed: return QStringLiteral("发送失败");
    case kInFlight: return QStringLiteral("正在发送");
    // An unknown state reads as waiting, which matches how Load mends such a value.
    default: return QStringLiteral("等待发送");
    }
}

bool EnsureTable()
{
    if (TableIsExistInCfgDb(kTable)) return true;
    // The table is created from its listed definition; without one the result is false and no
    // error is reported.
    for (const TableDef& t : CfgStoreAddedTableDefs())
        if (t.name.compare(kTable, Qt::CaseInsensitive) == 0)
            return inTransaction("EnsureTable", [&](Connection& c) { CreateTables(c, {t}); });
    return false;
}

std::vector<Row> Load()
{
    std::vector<Row> rows;
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral(
        "select ID, MobileFrom, MobileFromTable, MobileFromTableId, MobileNo, MobileOwner, MobileStateCaption, "
        "MobileState from TMobileWillSendSm order by ID"));
    if (!rs) return rows;
    // IDs of rows whose stored state was changed in memory; they are written back in one go after
    // the reading loop.
    std::vector<long> mended;
    for (rs->MoveFirst(); rs && !rs->IsEOF(); rs->MoveNext()) {
        Row r;
        r.id = long(conv::ToDouble(rs->Fields(QStringLiteral("ID")).Value()));
        r.mobileFrom = conv::ToText(rs->Fields(QStringLiteral("MobileFrom")).Value());
        r.mobileFromTable = conv::ToText(rs->Fields(QStringLiteral("MobileFromTable")).Value());
        r.mobileFromTableId = conv::ToDouble(rs->Fields(QStringLiteral("MobileFromTableId")).Value());
        r.mobileNo = conv::ToText(rs->Fields(QStringLiteral("MobileNo")).Value());
        r.mobileOwner = conv::ToText(rs->Fields(QStringLiteral("MobileOwner")).Value());
        const int stored = int(conv::ToDouble(rs->Fields(QStringLiteral("MobileState")).Value()));
        r.state = stored;
        // A row still marked in flight when it is loaded has no known outcome. It becomes failed,
        // not waiting, so it is not taken for a message that was never tried.
        if (stored == kInFlight) r.state = kFailed;
        else if (stored != kSent && stored != kFailed) r.state = kWaiting;
        r.stateCaption = StateCaption(r.state);
        // Only a changed state counts, so a queue without leftovers is loaded without any write.
        if (r.state != stored) mended.push_back(r.id);
        rows.push_back(r);
    }
    if (!mended.empty()) {
        // The result is not needed: if this write fails, the caller still gets the mended states,
        // and the next Load finds the old values and mends them again.
        inTransaction("Load", [&](Connection& c) {
            for (const Row& r : rows)
                if (std::find(mended.begin(), mended.end(), r.id) != mended.end())
                    c.Execute(QStringLiteral("update TMobileWillSendSm set MobileState=?, MobileStateCaption=? where ID=?"),
                              {r.state, r.stateCaption, qlonglong(r.id)});
        });
    }
    return rows;
}

bool Add(std::vector<Row>& rows)
{
    // An empty list succeeds without touching the store.
    if (rows.empty()) return true;
    std::vector<long> ids;
    ids.reserve(rows.size());
    const bool ok = inTransaction("Add", [&](Connection& c) {
        // Many rows to a statement, as a statement per row costs more than its row; a few
        // dozen, as binding slows down with the marks of one statement.
        constexpr size_t perStatement = 64;
        // 150 rows go out as statements of 64, 64 and 22, all in one transaction, so a failure in
        // the last also undoes the first two.
        for (size_t from = 0; from < rows.size(); from += perStatement) {
            const size_t n = std::min(perStatement, rows.size() - from);
            QString sql = QStringLiteral(
                "insert into TMobileWillSendSm (MobileFrom, MobileFromTable, MobileFromTableId, MobileNo, MobileOwner, "
                "MobileStateCaption, MobileState) values ");
            sql.reserve(sql.size() + qsizetype(n) * 22 + 16);
            QVariantList values;
            values.reserve(qsizetype(n) * 7);
            for (size_t i = from; i < from + n; ++i) {
                const Row& r = rows[i];
                if (i > from) sql += u',';
                sql += QLatin1String("(?,?,?,?,?,?,?)");
                // These values must follow the column order of the insert, seven to a row. The
                // caption comes from the state, whatever the row's own caption says.
                values << r.mobileFrom << r.mobileFromTable << r.mobileFromTableId << r.mobileNo << r.mobileOwner
                       << StateCaption(r.state) << r.state;
            }
            sql += QLatin1String(" returning ID");
            StatementResult q = c.Run(sql, values);
            std::vector<long> made;
            made.reserve(n);
            while (q.next()) {
                const QVariant id = q.value(0);
                if (!id.isValid() || id.toLongLong() < 1) throw VbError(errnum::kBadId, QStringLiteral("队列行没有得到编号"));
                made.push_back(long(id.toLongLong()));
            }
            // A missing ID would shift the IDs of all later rows, so a wrong count raises and
            // rolls back the whole call.
            if (made.size() != n) throw VbError(errnum::kBadId, QStringLiteral("队列行没有得到编号"));
            // The rows come back in no promised order; the store numbers the rows of one
            // insert one above the highest number, in the order they are listed.
            std::sort(made.begin(), made.end());
            // Batches are appended in row order, so ids[i] belongs to rows[i] across batches as
            // well.
            ids.insert(ids.end(), made.begin(), made.end());
        }
    });
    // The rows get their IDs only after the commit; on failure they are left as they came, with no
    // ID of a row that was rolled back.
    if (!ok) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].id = ids[i];
        rows[i].stateCaption = StateCaption(rows[i].state);
    }
    return true;
}

bool Remove(const std::vector<long>& ids)
{
    // Either all the listed rows go or none. An ID that matches no row is no error, and an empty
    // list succeeds.
    return inTransaction("Remove", [&](Connection& c) {
        for (long id : ids) c.Execute(QStringLiteral("delete from TMobileWillSendSm where ID=?"), {qlonglong(id)});
    });
}

bool SetState(long id, int state)
{
    // True means that the statement ran and was committed, not that a row had this ID.
    return inTransaction("SetState", [&](Connection& c) {
        c.Execute(QStringLiteral("update TMobileWillSendSm set MobileState=?, MobileStateCaption=? where ID=?"),
                  {state, StateCaption(state), qlonglong(id)});
    });
}

bool SetNumber(long id, const QString& number)
{
    // Stores the number as given and leaves the state alone, so a failed row stays failed after
    // its number is changed.
    return inTransaction("SetNumber", [&](Connection& c) {
        c.Execute(QStringLiteral("update TMobileWillSendSm set MobileNo=? where ID=?"), {number, qlonglong(id)});
    });
}

bool Clear()
{
    // Deletes rows in every state, including one in flight.
    return inTransaction("Clear", [&](Connection& c) { c.Execute(QStringLiteral("delete from TMobileWillSendSm")); });
}

} // namespace smsqueue
