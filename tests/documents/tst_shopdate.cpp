// A clerk whose computer's clock is minutes off opens a New form from its tool, as he
// clicks it in the frame: its date box shows the shop's clock, in network mode the
// server's; the period opening's window shows the same as the moment it will store.
// The stamps a save stores (the writers' audit columns, the stock posting's) are the
// same clock's.  In single-user mode the computer's own clock, as it is.
#include "everykindfixture.h"
#include "data/functiontree.h"
#include "documents/engine/docsave.h"
#include "data/globals.h"
#include "platform/modal.h"
#include "platform/shopclock.h"
#include "platform/widgets.h"
#include "rules/permissions.h"
#include "shell/dispatch.h"
#include "shell/frmxt_MDI.h"
#include "platform/formregistry.h"
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// The clock the shop goes by on the engine, milliseconds since the epoch: the server's
// (read on a session of its own), or this computer's as the skew sets it off.
qint64 shopClockOn(DbEngine e, qint64 skew)
{
    if (e == DbEngine::SQLite) return QDateTime::currentMSecsSinceEpoch() + skew;
    return testsupport::PgServerNowMSecs();
}
} // namespace

class TestShopDate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The forms open in the frame alone, without its main window.
        formregistry::Unregister(QStringLiteral("frmxt_Main"));
        formregistry::Unregister(QStringLiteral("frmxt_Main_Vanta"));
    }
    void cleanup()
    {
        SetComputerClockSkewForTests(0);
        SetModalRunner({});
        pdblCurrentCzyId = 1;
    }

    void newFormsShowTheShopsClock_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("control");  // the date box, or the opening's moment
        QTest::addColumn<qint64>("skew");      // this computer's clock against the right one, in milliseconds
        struct Tool {
            const char* name;
            const char* control;
            qint64 skew;
        };
        const Tool tools[] = {{"tolPfxsdNew", "dtpDate", 180000},     {"tolCgjhdNew", "dtpDate", -120000},
                              {"tolQtszdNew", "dtpDate", 180000},     {"tolPfxsjsdNew", "dtpDate", -120000},
                              {"tolPdhzdNew", "dtpDate", 180000},     {"tolSzqcSetNowAsQc", "lblNow", -120000}};
        for (DbEngine e : testsupport::Engines())
            for (const Tool& t : tools)
                QTest::newRow(qPrintable(QString::fromLatin1(t.name) + u'/' + testsupport::EngineName(e)))
                    << int(e) << QString::fromLatin1(t.name) << QString::fromLatin1(t.control) << t.skew;
    }
    void newFormsShowTheShopsClock()
    {
        QFETCH(QString, tool);
        QFETCH(QString, control);
        QFETCH(qint64, skew);
        const DbEngine e = testsupport::CurrentEngine();
        testsupport::ProgramFolder pf;
        SetComputerClockSkewForTests(skew);
        everykindfx::EveryKindsGround(e);
        QVERIFY(RefreshTFunction());
        ForgetCachedRights();
        frmxt_MDI frame;
        frame.resize(1200, 800);
        frame.show();
        MsgBoxResponder::Clear();
        // The opening's window is a dialog: what it shows is read while it is up.
        QString moment;
        SetModalRunner([&moment](QDialog& d) {
            if (auto* l = d.findChild<QLabel*>(QStringLiteral("lblNow"))) moment = l->text();
            return int(QDialog::Rejected);
        });
        const qint64 before = shopClockOn(e, skew);
        ExecToolByName(tool);
        QCoreApplication::processEvents();
        const qint64 after = shopClockOn(e, skew);
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(everykindfx::Boxes()));
        QDateTime shown;
        if (control == QStringLiteral("lblNow")) {
            shown = QDateTime::fromString(moment, QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
        } else {
            QMdiSubWindow* sub = frame.MdiArea()->currentSubWindow();
            QVERIFY2(sub, qPrintable(tool));
            auto* box = sub->widget()->findChild<DatePicker*>(control);
            QVERIFY2(box, qPrintable(tool));
            shown = box->Value();
        }
        QVERIFY2(shown.isValid(), qPrintable(tool + u' ' + moment));
        // Shown to the second at most: within a second of the clock read around it.
        const qint64 at = shown.toMSecsSinceEpoch();
        QVERIFY2(at >= before - 1000 && at <= after + 1000,
                 qPrintable(QStringLiteral("%1 shows %2, the shop's clock was %3 to %4")
                                .arg(tool, shown.toString(Qt::ISODateWithMs), QDateTime::fromMSecsSinceEpoch(before).toString(Qt::ISODateWithMs),
                                     QDateTime::fromMSecsSinceEpoch(after).toString(Qt::ISODateWithMs))));
        frame.MdiArea()->closeAllSubWindows();
    }

    void storedStampsTakeTheShopsClock_data() { testsupport::AddEngineRows(); }
    void storedStampsTakeTheShopsClock()
    {
        const DbEngine e = testsupport::CurrentEngine();
        const qint64 skew = 180000;
        testsupport::ProgramFolder pf;
        SetComputerClockSkewForTests(skew);
        everykindfx::EveryKindsGround(e);
        const DocKind& k = RowDocKind("Cgjhd");
        stockkindsfx::Doc doc;
        doc.num = QStringLiteral("JH-STAMP");
        doc.date = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
        doc.lines = {{21, 2}};
        const qint64 before = shopClockOn(e, skew);
        const DocSaveOutcome out = SaveNewDocument(stockkindsfx::StockKindRow(k), stockkindsfx::KindDraft(k, doc), true);
        const qint64 after = shopClockOn(e, skew);
        QVERIFY2(out.saved, qPrintable(out.refusal.text));
        const auto stamp = [](const char* sql) {
            RecordsetPtr rs = GetRecordSetFromMainDB(QString::fromLatin1(sql));
            rs->MoveFirst();
            return rs->Fields(0).Date();
        };
        for (const char* sql : {"select CgjhdNDate from TCgjhd where CgjhdNum='JH-STAMP'", "select CgjhdEDate from TCgjhd where CgjhdNum='JH-STAMP'",
                                "select max(CgjhdMxNDate) from TCgjhdMx", "select max(SpkcEDate) from TSpkc where SpkcSpId=21"}) {
            const QDateTime at = stamp(sql);
            // Stored to the second: within a second of the clock read around the save.
            QVERIFY2(at.toMSecsSinceEpoch() >= before - 1000 && at.toMSecsSinceEpoch() <= after + 1000,
                     qPrintable(QStringLiteral("%1: %2, the shop's clock was %3 to %4")
                                    .arg(QString::fromLatin1(sql), at.toString(Qt::ISODate), QDateTime::fromMSecsSinceEpoch(before).toString(Qt::ISODate),
                                         QDateTime::fromMSecsSinceEpoch(after).toString(Qt::ISODate))));
        }
    }
};

TVRN_TEST_MAIN(TestShopDate)
#include "tst_shopdate.moc"
