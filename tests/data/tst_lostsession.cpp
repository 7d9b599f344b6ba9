#include "testsupport.h"
#include "data/commitoutcome.h"
#include "platform/err.h"

// The session whose COMMIT was lost is ended for certain before the save is looked up:
// the workstation's login role ends its own role's session without being a superuser
// (the role "sa" a shop's server is given is none, nor is the operating-system user's
// own role of login mode 0); a session that is not this workstation's, or that cannot
// be ended, is never told ended.
namespace {
const QString kPlainRole = QStringLiteral("tvrn_plain_login");
const QString kPlainPassword = QStringLiteral("TvrnPlain-2026");
const QString kOurs = QStringLiteral("TVRN.1.lostsession");

// A login role that is no superuser and may do nothing but log in, as the one a
// shop's server makes for the workstations.
void ensurePlainRole()
{
    static bool done = false;
    if (done) return;
    testsupport::EnsureClusterRole(kPlainRole, QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE PASSWORD '%2'")
                                                   .arg(kPlainRole, kPlainPassword));
    done = true;
}

ConnectionSettings settingsAs(const QString& who, const QString& sessionName)
{
    ConnectionSettings cs = testsupport::PgAdminSettings();
    if (who == QStringLiteral("plain")) {
        cs.user = kPlainRole;
        cs.password = kPlainPassword;
    }
    cs.applicationName = sessionName;
    return cs;
}

qlonglong one(Connection& c, const QString& sql, const QVariantList& params = {})
{
    RecordsetPtr rs = c.OpenRecordset(sql, params);
    rs->MoveFirst();
    return rs->Fields(0).Value().toLongLong();
}

bool sessionThere(int pid)
{
    Connection admin;
    admin.Open(testsupport::PgAdminSettings());
    return one(admin, QStringLiteral("select count(*) from pg_stat_activity where pid=?"), {pid}) > 0;
}
} // namespace

class TestLostSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): only a server has sessions to end");
        ensurePlainRole();
    }

    // The session to end, as the workstation's login left it, and whether it may be
    // told ended.  The lost session and the new one log in alike (one role), as the
    // program's two sessions do.
    void endsOnlyWhatIsCertain_data()
    {
        QTest::addColumn<QString>("target");  // the session whose number is given
        QTest::addColumn<bool>("ended");
        QTest::newRow("its own role's idle session") << "idle" << true;
        QTest::newRow("its own role's session inside a transaction") << "in transaction" << true;
        QTest::newRow("a session gone already") << "gone" << true;
        QTest::newRow("another workstation's session under the same role") << "other workstation" << false;
        QTest::newRow("a superuser's session") << "superuser" << false;
        QTest::newRow("a server process that is no session") << "not a session" << false;
        QTest::newRow("no number kept") << "none" << false;
    }
    void endsOnlyWhatIsCertain()
    {
        QFETCH(QString, target);
        QFETCH(bool, ended);
        Connection lost;
        int pid = 0;
        QString name = kOurs;
        if (target == QStringLiteral("not a session")) {
            Connection admin;
            admin.Open(testsupport::PgAdminSettings());
            pid = int(one(admin, QStringLiteral("select pid from pg_stat_activity where backend_type='checkpointer'")));
            name.clear();  // as the server names it
        } else if (target != QStringLiteral("none")) {
            const bool superuser = target == QStringLiteral("superuser");
            const bool other = target == QStringLiteral("other workstation");
            lost.Open(settingsAs(superuser ? QStringLiteral("admin") : QStringLiteral("plain"), other ? QStringLiteral("TVRN.2.other") : kOurs));
            pid = lost.BackendPid();
            QVERIFY(pid > 0);
            QCOMPARE(one(lost, QStringLiteral("select pg_backend_pid()")), qlonglong(pid));
            if (target == QStringLiteral("in transaction")) {
                lost.BeginTrans();
                one(lost, QStringLiteral("select count(*) from pg_class"));
            }
            if (target == QStringLiteral("gone")) lost.Close();
        }
        Connection fresh;
        fresh.Open(settingsAs(QStringLiteral("plain"), kOurs));
        bool told = false;
        QString refused;
        try {
            told = EndLostSession(fresh, pid, name, kLostSessionWaitMs);
        } catch (const VbError& e) {
            refused = e.Description();  // the server would not end it: not ended either
        }
        QCOMPARE(told, ended);
        // Refused for want of the right to end it (insufficient_privilege).
        if (target == QStringLiteral("superuser")) QVERIFY2(refused.contains(QStringLiteral("(42501)")), qPrintable(refused));
        else QVERIFY2(refused.isEmpty(), qPrintable(refused));
        // What is told ended is gone from the server; what is not is left as it was.
        if (pid > 0) QCOMPARE(sessionThere(pid), !ended);
        if (lost.IsOpen() && !ended) QCOMPARE(one(lost, QStringLiteral("select 1")), 1LL);
        // The new session goes on.
        QCOMPARE(one(fresh, QStringLiteral("select 1")), 1LL);
    }
};

TVRN_TEST_MAIN(TestLostSession)
#include "tst_lostsession.moc"
