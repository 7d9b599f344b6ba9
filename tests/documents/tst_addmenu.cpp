// 补充数据 and 修改数据 on every New form: each entry a clerk chooses answers, with the
// dialog it names or the box that says what to choose first. None passes in silence.
#include "everykindfixture.h"
#include "found.h"
#include "forms/openform.h"
#include "platform/bands.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include <QMdiArea>

using namespace everykindfx;

namespace {
// Every dialog an entry opens is noted by name and closed as it stands.
struct DialogLog {
    QStringList shown;
    DialogLog()
    {
        SetModalRunner([this](QDialog& d) {
            shown << d.objectName();
            return d.result();
        });
    }
    ~DialogLog() { SetModalRunner({}); }
};
} // namespace

class TestAddMenu : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { MsgBoxResponder::Clear(); }

    void everyEntryAnswers_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        for (DbEngine e : testsupport::Engines())
            for (const QString& code : EngineFormKinds())
                QTest::newRow(qPrintable(code + u'/' + testsupport::EngineName(e))) << int(e) << code;
    }
    void everyEntryAnswers()
    {
        QFETCH(QString, code);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        DialogLog log;
        frmxt_MDI frame;
        frame.resize(1200, 800);
        frame.show();
        auto* f = qobject_cast<DocNewForm*>(OpenForm(QString::fromLatin1(testsupport::Found(FindDocKind(code), code).formNew)));
        QVERIFY(f);
        // A document without lines keeps no header choices of its own to add to.
        if (!f->Row().save.hasLines) {
            QCOMPARE(f->mnuMain->FindBand(QStringLiteral("bndAdd")), nullptr);
            return;
        }
        // What the clerk is answered with: the dialogs opened and the boxes shown.
        const auto answers = [&log] { return size_t(log.shown.size()) + MsgBoxResponder::Records().size(); };
        QStringList silent;
        int entries = 0;
        for (const char* band : {"bndAdd", "bndEdit"}) {
            Band* b = f->mnuMain->FindBand(QString::fromLatin1(band));
            QVERIFY2(b, band);
            for (BandTool* t : b->AllTools()) {
                ++entries;
                const size_t before = answers();
                t->trigger();
                QCoreApplication::processEvents();
                if (answers() == before)
                    silent << QString::fromLatin1(band) + u'/' + t->Caption();
            }
        }
        QVERIFY(entries > 0);
        QCOMPARE(silent.join(u','), QString());
        frame.MdiArea()->closeAllSubWindows();
    }
};

TVRN_TEST_MAIN(TestAddMenu)
#include "tst_addmenu.moc"
