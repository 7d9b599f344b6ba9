#pragma once
// The ground of the tests whose main database's connection breaks under a save: every
// kind's ground (everykindfixture.h) on one engine, on PostgreSQL the workstation
// talking to the server through a proxy of its own, and the ways a COMMIT's answer
// is lost.
#include "everykindfixture.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/globals.h"
#include "documents/settlement/settlementsave.h"
#include "platform/formregistry.h"
#include "pgproxy.h"
#include "privatecluster.h"
#include <memory>

namespace lostcommitfx {

// The workstation's main database through a proxy of its own: the proxy can stop, as
// a stopped server's port refuses, and start again; the shared test cluster itself
// keeps running.
inline std::unique_ptr<testsupport::PgProxy> ThroughProxy()
{
    auto proxy = std::make_unique<testsupport::PgProxy>(testsupport::PgFromEnv()->port);
    pstrServer = proxy->Server();
    if (!Connect2MainSqldb(true)) QTest::qFail("no connection through the proxy", __FILE__, __LINE__);
    return proxy;
}

// Counted by the superuser, beside the workstation's own connection.
inline long long CountAsAdmin(const QString& sql)
{
    Connection c;
    c.Open(testsupport::PgAdminSettings(pstrSqlDbName));
    RecordsetPtr rs = c.OpenRecordset(sql);
    rs->MoveFirst();
    return rs->Fields(0).Value().toLongLong();
}

// How a COMMIT whose answer never came ended: stored (the answer lost), not stored (it
// never reached the server), unknown (stored, and the server out of reach from then
// on, so no look-up can be made), late (still on its way when the workstation gave up).
enum class CommitEnd { Stored, NotStored, Unknown, Late };
inline const char* CommitEndName(CommitEnd e)
{
    switch (e) {
    case CommitEnd::Stored: return "stored";
    case CommitEnd::NotStored: return "not stored";
    case CommitEnd::Unknown: return "unknown";
    case CommitEnd::Late: return "late";
    }
    return "";
}
inline const CommitEnd kCommitEnds[] = {CommitEnd::Stored, CommitEnd::NotStored, CommitEnd::Unknown, CommitEnd::Late};
// What the proxy does to the next COMMIT for that end.
inline void LoseNextCommit(testsupport::PgProxy& proxy, CommitEnd e)
{
    using C = testsupport::PgProxy::Commit;
    proxy.OnNextCommit(e == CommitEnd::NotStored ? C::DropBeforeCommit : e == CommitEnd::Late ? C::LateCommit : C::DropAtCommit,
                       e == CommitEnd::Unknown);
}
// After the box: the server reached again, a late COMMIT still held let go.
inline void AfterLostCommit(testsupport::PgProxy& proxy, CommitEnd e)
{
    if (e == CommitEnd::Unknown) proxy.Start();
    if (e == CommitEnd::Late) proxy.ReleaseLateCommit();
}

// Every kind's ground on `engine`, in a program folder of its own, every question
// answered by default; on PostgreSQL through the proxy.
struct LostGround {
    testsupport::ProgramFolder pf;
    std::unique_ptr<testsupport::PgProxy> proxy;
    everykindfx::Answers answers;
    explicit LostGround(DbEngine engine)
    {
        everykindfx::EveryKindsGround(engine);
        if (engine == DbEngine::PostgreSQL) proxy = ThroughProxy();
    }
    // Counted beside the workstation's own connection, which a lost answer leaves broken.
    double Count(const QString& sql) const { return proxy ? double(CountAsAdmin(sql)) : testsupport::Num(sql); }
    // The next COMMIT's outcome left unknown to the save: stored or not, and no look-up
    // possible (on PostgreSQL the server out of reach until Back; SQLite has no session
    // to look it up on).
    void LoseNextCommitUnknown(bool stored)
    {
        if (proxy) proxy->OnNextCommit(stored ? testsupport::PgProxy::Commit::DropAtCommit : testsupport::PgProxy::Commit::DropBeforeCommit, true);
        else LoseNextCommitAnswerForTests(stored);
    }
    void Back()
    {
        if (proxy) proxy->Start();
    }
};

// The kind's New form, filled as a clerk fills it (FillNewForm), and shown unless
// `show` is false; nullptr (the test failed) when the kind has no New form of the engine.
inline std::unique_ptr<DocNewForm> FilledNewForm(const DocKind& k, bool show = true)
{
    QWidget* w = formregistry::Create(QString::fromLatin1(k.formNew));
    std::unique_ptr<DocNewForm> f(qobject_cast<DocNewForm*>(w));
    if (!f) {
        delete w;
        QTest::qFail("no New form of the engine", __FILE__, __LINE__);
        return f;
    }
    everykindfx::FillNewForm(*f);
    if (show) {
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get())) QTest::qFail("the New form is not shown", __FILE__, __LINE__);
    }
    return f;
}

// A collect-now of 1 on the stored sale `saleId` (customer 401), dated 12 February.
inline DocPayNowDraft CollectOne(const QString& num, double saleId)
{
    DocPayNowDraft pay;
    pay.num = num;
    pay.wayId = 1;
    pay.ywyId = 1;
    pay.date = rebuildfx::Feb(12);
    pay.docId = saleId;
    pay.partnerId = 401;
    pay.amount = 1;
    return pay;
}

} // namespace lostcommitfx

Q_DECLARE_METATYPE(lostcommitfx::CommitEnd)
