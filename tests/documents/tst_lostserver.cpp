// The server goes away in the middle of a save (PostgreSQL): the operator sees the
// system's words for a server it cannot reach, not the driver's text, which stays in
// the log; nothing of the document is stored.
#include "stockkindsfixture.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "platform/msgbox.h"
#include "records/writer.h"
#include <QFile>

using namespace stockkindsfx;
using rebuildfx::Feb;

class TestLostServer : public QObject {
    Q_OBJECT
private slots:
    void serverGoneMidSave()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite has no server to lose");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        rebuildfx::Master();
        rebuildfx::Openings();
        PinWriterClock(Feb(12, 9, 0, 0));
        const ConnectionSettings cs = GetMainConn()->Settings();
        // The first line written ends the saving connection, as a stopped server would.
        Exec("CREATE FUNCTION tst_gone() RETURNS trigger AS $$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); "
             "RETURN NEW; END $$ LANGUAGE plpgsql");
        Exec("CREATE TRIGGER tst_gone BEFORE INSERT ON TCgjhdMx FOR EACH ROW EXECUTE FUNCTION tst_gone()");
        const DocKind& k = *FindDocKind(QStringLiteral("Cgjhd"));
        Doc doc;
        doc.num = QStringLiteral("CG-GONE");
        doc.date = Feb(12);
        doc.lines = {{21, 2}};
        MsgBoxResponder::Clear();
        const DocSaveOutcome out = SaveNewDocument(StockKindRow(k), KindDraft(k, doc), true);
        QVERIFY(!out.saved);
        QVERIFY(!MsgBoxResponder::Records().empty());
        for (const MsgBoxRecord& box : MsgBoxResponder::Records()) {
            QCOMPARE(box.text, QStringLiteral("没能找到服务器“") + pstrServer + QStringLiteral("”，请检查服务器名称设置是否正确。"));
            QCOMPARE(box.icon, vb::vbCritical);
        }
        QFile log(pstrAppPath + QStringLiteral("Log_New.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QVERIFY2(logged.contains(QStringLiteral("terminating connection")) || logged.contains(QStringLiteral("server closed the connection")),
                 qPrintable(logged.right(600)));
        // Nothing of the document reached the database.
        Connection c;
        c.Open(cs);
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select count(*) from TCgjhd"));
        rs->MoveFirst();
        QCOMPARE(rs->Fields(0).Value().toLongLong(), 0LL);
    }
};

TVRN_TEST_MAIN(TestLostServer)
#include "tst_lostserver.moc"
