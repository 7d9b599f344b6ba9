// The main database fails under a save: the server goes away (PostgreSQL) or the disk
// is full (both engines).  The operator sees one box in the system's words, the
// driver's text stays in the log, nothing of the document is stored, the program and
// the form with everything typed in it stay, and the save once the cause is gone
// stores the document.
#include "lostcommitfixture.h"
#include "data/commitoutcome.h"
#include "data/connecttest.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "documents/engine/doceditform.h"
#include "documents/engine/docheadereditform.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docnewform.h"
#include "documents/engine/docrefusal.h"
#include "documents/engine/docsave.h"
#include "documents/recipe/wholegoods.h"
#include "documents/settlement/settlementkind.h"
#include "documents/settlement/settlementsave.h"
#include <functional>
#include "platform/connfailure.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "records/writer.h"
#include "pgproxy.h"
#include "privatecluster.h"
#include "toldwithin.h"
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <memory>

using namespace stockkindsfx;
using namespace everykindfx;
using namespace lostcommitfx;
using rebuildfx::Feb;

namespace {

const QString kLostWords = QStringLiteral("与服务器“");

QString LogText()
{
    QFile log(pstrAppPath + QStringLiteral("Log_New.txt"));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll());
}

// The settlement kind of a document kind's pay-now (collect-now) dialog.
const DocKind& PayNowSettlement(const DocKind& k) { return RowDocKind(StockKindRow(k).payNow->settlementCode); }

int Col(const DocNewForm& f, const QString& key) { return f.grdMx->ColIndex(key); }

// The goods of the form's lines, top down.
QStringList LineGoods(const DocNewForm& f)
{
    QStringList out;
    for (int r = f.FirstLineRow(); r < f.grdMx->Rows(); ++r)
        if (f.IsLineRow(r)) out << f.grdMx->TextMatrix(r, Col(f, QStringLiteral("SpId")));
    return out;
}


void ClickSave(DocNewForm& f)
{
    QTest::mouseClick(f.btnSave, Qt::LeftButton);
    QCoreApplication::processEvents();
}

bool lines(const DocNewForm& f) { return f.Row().save.hasLines; }

QStringList BoxTexts()
{
    QStringList texts;
    for (const MsgBoxRecord& b : MsgBoxResponder::Records()) texts << b.text;
    return texts;
}

// The box of a server reached before that cannot be reached now: stopped or
// restarting, its name right all along.
QString UnreachableNowWords()
{
    return QStringLiteral("现在连接不上服务器“") + pstrServer +
           QStringLiteral("”（服务器已停止、正在重新启动或网络中断），刚才的操作没有完成。请检查网络和服务器，然后重试。");
}

// One box in the system's words: the connection lost, or (a check as the focus left a
// box met the loss first) the server that cannot be reached again, which is not told
// to check the server's name.
void OneLostServerBox()
{
    const QStringList texts = BoxTexts();
    QVERIFY2(texts.size() == 1, qPrintable(texts.join(u'\n')));
    QVERIFY2(texts[0].startsWith(kLostWords) || texts[0] == UnreachableNowWords(), qPrintable(texts[0]));
    QVERIFY2(!texts[0].contains(QStringLiteral("服务器名称")), qPrintable(texts[0]));
}

void HeaderEditSurvives(DocHeaderEditForm& f, double id, testsupport::PgProxy& proxy)
{
    QVERIFY(f.SetDocumentId(id));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    proxy.Stop();
    MsgBoxResponder::Clear();
    QTest::mouseClick(f.btnSave, Qt::LeftButton);
    OneLostServerBox();
    QVERIFY(!f.IsSaved());
    proxy.Start();
    MsgBoxResponder::Clear();
    QTest::mouseClick(f.btnSave, Qt::LeftButton);
    QVERIFY2(f.IsSaved(), qPrintable(BoxTexts().join(u'\n')));
}

// A document of one line, goods 21 at quantity 2, dated 12 February.
Doc OneLineDoc(const QString& num)
{
    Doc doc;
    doc.num = num;
    doc.date = Feb(12);
    doc.lines = {{21, 2}};
    return doc;
}

} // namespace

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
        const DocKind& k = RowDocKind("Cgjhd");
        Doc doc;
        doc.num = QStringLiteral("CG-GONE");
        doc.date = Feb(12);
        doc.lines = {{21, 2}};
        MsgBoxResponder::Clear();
        const DocSaveOutcome out = SaveNewDocument(StockKindRow(k), KindDraft(k, doc), true);
        QVERIFY(!out.saved);
        // One box, in the words of a lost connection: not the advice to check the
        // server's name, which was right all along.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const MsgBoxRecord box = MsgBoxResponder::Records().front();
        QCOMPARE(box.text, FailureInOwnWords(errnum::kConnectionLost, QString()));
        QVERIFY2(box.text.startsWith(kLostWords + pstrServer + QStringLiteral("”的连接已经断开")), qPrintable(box.text));
        QVERIFY(!box.text.contains(QStringLiteral("服务器名称")));
        QCOMPARE(box.icon, vb::vbCritical);
        // The driver's own words stay in the log, under the lost connection's number,
        // whatever their language.
        const QString logged = LogText();
        static const QRegularExpression lostEntry(QStringLiteral("错误号为“%1”，错误信息为“[^”]+”").arg(errnum::kConnectionLost));
        QVERIFY2(lostEntry.match(logged).hasMatch(), qPrintable(logged.right(600)));
        // Nothing of the document reached the database.
        Connection c;
        c.Open(cs);
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select count(*) from TCgjhd"));
        rs->MoveFirst();
        QCOMPARE(rs->Fields(0).Value().toLongLong(), 0LL);
        // The next save opens a new session and stores the document.
        Exec("DROP TRIGGER tst_gone ON TCgjhdMx");
        MsgBoxResponder::Clear();
        const DocSaveOutcome again = SaveNewDocument(StockKindRow(k), KindDraft(k, doc), true);
        QVERIFY(again.saved);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // Every kind's New and Edit form holds a line when the server goes; 保存 pressed
    // as the operator presses it: one box, the program alive, the form unsaved with
    // its lines.  With the server back, 保存 again saves.
    void formsSurviveTheServerGoing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("edit");
        if (!testsupport::PgFromEnv()) return;
        for (const QString& code : EngineFormKinds())
            for (bool edit : {false, true}) QTest::newRow(qPrintable(code + (edit ? QStringLiteral(": edit") : QStringLiteral(": new")))) << code << edit;
    }
    void formsSurviveTheServerGoing()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite has no server to lose");
        QFETCH(QString, code);
        QFETCH(bool, edit);
        LostGround g(DbEngine::PostgreSQL);
        const DocKind& k = RowDocKind(qPrintable(code));
        const QString head = k.HeadTable();
        const QString countSql = QStringLiteral("select count(*) from ") + head;

        std::unique_ptr<QWidget> w(formregistry::Create(QString::fromLatin1(k.formNew)));
        auto* f = qobject_cast<DocNewForm*>(w.get());
        QVERIFY(f);
        const bool lines = f->Row().save.hasLines;
        FillNewForm(*f);
        if (edit) {
            // A stored document of the kind, opened for edit; its line's quantity changed.
            const DocSaveOutcome stored = SaveNewDocument(f->Row(), f->Draft(), true);
            QVERIFY2(stored.saved, qPrintable(MsgBoxResponder::Records().empty() ? QString() : MsgBoxResponder::Last().text));
            w.reset(formregistry::Create(QString::fromLatin1(k.formEdit)));
            // A kind whose stored documents change only in their header.
            if (auto* h = qobject_cast<DocHeaderEditForm*>(w.get())) return HeaderEditSurvives(*h, stored.id, *g.proxy);
            f = qobject_cast<DocNewForm*>(w.get());
            QVERIFY(f);
            QVERIFY(static_cast<DocEditForm*>(f)->SetDocumentId(stored.id));
            TypeQuantity(*f, f->FirstLineRow(), QStringLiteral("3"));
        }
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const QStringList goods = LineGoods(*f);
        if (lines) QCOMPARE(goods, QStringList{QStringLiteral("21")});
        const long long before = CountAsAdmin(countSql);

        g.proxy->Stop();
        MsgBoxResponder::Clear();
        ClickSave(*f);
        OneLostServerBox();
        QVERIFY(!f->IsSaved());
        QVERIFY(f->btnSave->isEnabled());
        QCOMPARE(LineGoods(*f), goods);

        g.proxy->Start();
        QCOMPARE(CountAsAdmin(countSql), before);
        MsgBoxResponder::Clear();
        ClickSave(*f);
        QVERIFY2(f->IsSaved(), qPrintable(MsgBoxResponder::Records().empty() ? QString() : MsgBoxResponder::Last().text));
        QCOMPARE(CountAsAdmin(countSql), before + (edit ? 0 : 1));
        if (edit && lines && f->Kind().PostsStock()) {
            const QString s = k.LineStem();
            QCOMPARE(CountAsAdmin(QStringLiteral("select count(*) from %1 where %2Sl=3").arg(QString::fromLatin1(k.lineTable), s)), 1LL);
        }
    }

    // The server falls silent while a form is open (its process hangs, the link's
    // proxy stops passing; TCP stays up): 保存 pressed as the clerk presses it is told
    // within the save's deadline, set short for the silent session, in one box, the
    // window served and the wait cursor shown meanwhile; the form keeps its lines, and
    // nothing is stored.  保存 again opens a new session and saves.
    void formSaveFacingASilentServer_data()
    {
        QTest::addColumn<QString>("what");  // a form's kind, "Cgjhd: edit"
        if (!testsupport::PgFromEnv()) return;
        for (const char* what : {"Cgjhd", "Pfxsd", "Lsxsd", "Cgjhd: edit"}) QTest::newRow(what) << QString::fromLatin1(what);
    }
    void formSaveFacingASilentServer()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite has no server to fall silent");
        QFETCH(QString, what);
        LostGround g(DbEngine::PostgreSQL);
        const bool edit = what.endsWith(QStringLiteral(": edit"));
        const DocKind& k = RowDocKind(qPrintable(what.section(u':', 0, 0)));
        std::unique_ptr<QWidget> w(formregistry::Create(QString::fromLatin1(k.formNew)));
        auto* f = qobject_cast<DocNewForm*>(w.get());
        QVERIFY(f);
        FillNewForm(*f);
        QString countSql = QStringLiteral("select count(*) from ") + k.HeadTable();
        if (edit) {
            const DocSaveOutcome stored = SaveNewDocument(f->Row(), f->Draft(), true);
            QVERIFY2(stored.saved, qPrintable(Boxes()));
            w.reset(formregistry::Create(QString::fromLatin1(k.formEdit)));
            f = qobject_cast<DocNewForm*>(w.get());
            QVERIFY(f);
            QVERIFY(static_cast<DocEditForm*>(f)->SetDocumentId(stored.id));
            TypeQuantity(*f, f->FirstLineRow(), QStringLiteral("3"));
            countSql = QStringLiteral("select count(*) from %1 where %2Sl=3").arg(QString::fromLatin1(k.lineTable), k.LineStem());
        }
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const QStringList goods = LineGoods(*f);
        QCOMPARE(goods, QStringList{QStringLiteral("21")});
        const long long before = CountAsAdmin(countSql);

        g.proxy->Silence();
        pcnnMainSqldb->SetSaveAnswerDeadlineForTests(200);
        {
            testsupport::ReleaseAfter release(testsupport::kReleaseAfterSeconds, [p = g.proxy.get()] { p->Resume(); });
            testsupport::CheckToldWithinDeadline("保存", FailureInOwnWords(errnum::kConnectionLost, QString()), [&] { ClickSave(*f); });
            QVERIFY(!release.Stop());
        }
        QVERIFY(!f->IsSaved());
        QVERIFY(f->btnSave->isEnabled());
        QCOMPARE(LineGoods(*f), goods);
        QCOMPARE(CountAsAdmin(countSql), before);

        MsgBoxResponder::Clear();
        ClickSave(*f);
        QVERIFY2(f->IsSaved(), qPrintable(BoxTexts().join(u'\n')));
        QCOMPARE(CountAsAdmin(countSql), before + 1);
    }

    // The connection breaks right after the COMMIT left (stored, the answer lost),
    // before it left (nothing stored), after it left with the server unreachable from
    // then on (outcome unknown), or at the COMMIT while the COMMIT itself is still on
    // its way (late: it reaches the server after the workstation gave up, as on a slow
    // path).  The operator is told which, never "not stored" for a document that is
    // stored, and the save pressed again makes no second document.
    void commitWhoseAnswerNeverCame_data()
    {
        QTest::addColumn<QString>("what");  // a form's kind, "Pfxsjsd": the wholesale sale's collect-now, "Cgjhd: edit"
        QTest::addColumn<CommitEnd>("end");
        if (!testsupport::PgFromEnv()) return;
        for (const char* what : {"Cgjhd", "Lsxsd", "Pfxsjsd", "Cgjhd: edit"})
            for (CommitEnd end : kCommitEnds)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLatin1(CommitEndName(end)))))
                    << QString::fromLatin1(what) << end;
    }
    void commitWhoseAnswerNeverCame()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite's commit has no connection to lose");
        QFETCH(QString, what);
        QFETCH(CommitEnd, end);
        LostGround g(DbEngine::PostgreSQL);
        const bool collect = what == QStringLiteral("Pfxsjsd");
        const bool edit = what.endsWith(QStringLiteral(": edit"));
        const DocKind& k = RowDocKind(collect ? "Pfxsd" : qPrintable(what.section(u':', 0, 0)));
        std::unique_ptr<QWidget> w(formregistry::Create(QString::fromLatin1(k.formNew)));
        auto* f = qobject_cast<DocNewForm*>(w.get());
        QVERIFY(f);
        FillNewForm(*f);
        // What the save stores, counted on the server: a new document, or the edit's
        // line at its new quantity.
        QString countSql = QStringLiteral("select count(*) from ") + k.HeadTable();
        std::function<DocSaveOutcome()> save;
        DocPayNowDraft pay;
        const DocKind* settlement = nullptr;
        if (collect) {
            // The stored sale, and its collect-now of 1.
            const DocSaveOutcome sale = SaveNewDocument(f->Row(), f->Draft(), true);
            QVERIFY2(sale.saved, qPrintable(Boxes()));
            settlement = &PayNowSettlement(k);
            countSql = QStringLiteral("select count(*) from ") + settlement->HeadTable();
            pay = CollectOne(QStringLiteral("SK-LOST"), sale.id);
            save = [&] { return SaveSettlement(*settlement, OneLineSettlement(pay)); };
        } else {
            if (edit) {
                // A stored receipt opened for edit, its line's quantity 2 made 3.
                const DocSaveOutcome stored = SaveNewDocument(f->Row(), f->Draft(), true);
                QVERIFY2(stored.saved, qPrintable(Boxes()));
                w.reset(formregistry::Create(QString::fromLatin1(k.formEdit)));
                f = qobject_cast<DocNewForm*>(w.get());
                QVERIFY(f);
                QVERIFY(static_cast<DocEditForm*>(f)->SetDocumentId(stored.id));
                TypeQuantity(*f, f->FirstLineRow(), QStringLiteral("3"));
                countSql = QStringLiteral("select count(*) from %1 where %2Sl=3").arg(QString::fromLatin1(k.lineTable), k.LineStem());
            }
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
        }
        const long long before = CountAsAdmin(countSql);
        LoseNextCommit(*g.proxy, end);
        MsgBoxResponder::Clear();
        DocSaveOutcome out;
        if (collect) out = save();
        else ClickSave(*f);
        QVERIFY2(g.proxy->Dropped(), qPrintable(Boxes()));
        const QStringList texts = BoxTexts();
        const bool saved = collect ? out.saved : f->IsSaved();
        const QString shown = collect ? out.refusal.text : texts.value(0);
        if (!collect) QVERIFY2(texts.size() == 1, qPrintable(texts.join(u'\n')));
        // A late COMMIT still held (nothing ended the session it came from) arrives now.
        AfterLostCommit(*g.proxy, end);
        QCOMPARE(CountAsAdmin(countSql), before + (end == CommitEnd::NotStored ? 0 : 1));
        const QString notStored = QStringLiteral("保存时与服务器“") + pstrServer + QStringLiteral("”的连接断开了。重新连接后查明这次保存没有完成");
        const QString savedWords = edit ? QStringLiteral("成功修改。") : QStringLiteral("成功保存！");
        switch (end) {
        case CommitEnd::Stored:
            // Looked up on a new session: saved, and the form is as after a save.
            QVERIFY2(saved, qPrintable(shown));
            if (!collect) QCOMPARE(shown, savedWords);
            break;
        case CommitEnd::NotStored:
            QVERIFY(!saved);
            QVERIFY2(shown.startsWith(notStored), qPrintable(shown));
            if (collect) QCOMPARE(out.refusal.kind, DocRefusalKind::Lost);
            break;
        case CommitEnd::Unknown:
            QVERIFY(!saved);
            QCOMPARE(shown, FailureInOwnWords(errnum::kCommitUnknown, QString()));
            QVERIFY(shown.contains(QStringLiteral("请先在单据列表中查看")));
            break;
        case CommitEnd::Late:
            // Stored: told so, or that it cannot be known; never "not stored".
            QVERIFY2(!shown.startsWith(notStored), qPrintable(shown));
            QVERIFY2(saved || shown == FailureInOwnWords(errnum::kCommitUnknown, QString()), qPrintable(shown));
            if (!collect && saved) QCOMPARE(shown, savedWords);
            break;
        }
        if (!collect) {
            QVERIFY(!f->btnSave->isEnabled() || !saved);
            if (!saved && lines(*f)) QCOMPARE(LineGoods(*f), QStringList{QStringLiteral("21")});
        }
        if (edit) {
            // The edit's outcome stands: the receipt is the only one, as edited or not.
            QCOMPARE(CountAsAdmin(QStringLiteral("select count(*) from ") + k.HeadTable()), 1LL);
            return;
        }
        // Saved again: one document in the end, whatever the first save did.
        MsgBoxResponder::Clear();
        DocSaveOutcome again;
        if (collect) again = save();
        else ClickSave(*f);
        QCOMPARE(CountAsAdmin(countSql), before + 1);
        if (end == CommitEnd::NotStored) QVERIFY2(collect ? again.saved : f->IsSaved(), qPrintable(BoxTexts().join(u'\n')));
        if (end == CommitEnd::Unknown) {
            // The number is held by the stored one: the form's own draft, saved already;
            // the collect-now's save alone cannot know it is its own.
            if (collect) QCOMPARE(again.refusal.kind, DocRefusalKind::NumberTaken);
            else QVERIFY2(f->IsSaved() && BoxTexts().value(0).contains(QStringLiteral("已经保存了")), qPrintable(BoxTexts().join(u'\n')));
        }
    }

    // A delete (the list's 删除) and a header-only edit (the price adjustment's Edit
    // form) whose COMMIT answer never came look the outcome up as the saves do, after
    // the session that sent it has ended: the delete is done when the header is gone,
    // the edit when the change counter moved on.  The operator is told which, the
    // delete in the words of a deletion, and never "not done" for what is done.
    void deleteAndHeaderEditLookTheirCommitUp_data()
    {
        QTest::addColumn<bool>("del");
        QTest::addColumn<CommitEnd>("end");
        if (!testsupport::PgFromEnv()) return;
        for (bool del : {true, false})
            for (CommitEnd end : kCommitEnds)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(del ? QStringLiteral("delete") : QStringLiteral("header edit"),
                                                                       QString::fromLatin1(CommitEndName(end)))))
                    << del << end;
    }
    void deleteAndHeaderEditLookTheirCommitUp()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite's commit has no connection to lose");
        QFETCH(bool, del);
        QFETCH(CommitEnd, end);
        LostGround g(DbEngine::PostgreSQL);
        const DocKind& k = RowDocKind(del ? "Cgjhd" : "Tjd");
        std::unique_ptr<QWidget> w(formregistry::Create(QString::fromLatin1(k.formNew)));
        auto* f = qobject_cast<DocNewForm*>(w.get());
        QVERIFY(f);
        FillNewForm(*f);
        const DocSaveOutcome stored = SaveNewDocument(f->Row(), f->Draft(), true);
        QVERIFY2(stored.saved, qPrintable(Boxes()));
        // What the operation leaves on the server once stored: no receipt, or the
        // adjustment with its new remark.
        const QString countSql = del ? QStringLiteral("select count(*) from TCgjhd") : QStringLiteral("select count(*) from TTjd where TjdBz='LOST'");
        const long long before = del ? 1 : 0, after = del ? 0 : 1;
        QCOMPARE(CountAsAdmin(countSql), before);
        std::unique_ptr<QWidget> window;
        DocListForm* list = nullptr;
        DocHeaderEditForm* edit = nullptr;
        if (del) {
            window.reset(formregistry::Create(QString::fromLatin1(k.formView)));
            list = qobject_cast<DocListForm*>(window.get());
            QVERIFY(list);
            list->show();
            QVERIFY(QTest::qWaitForWindowExposed(list));
            list->btnQry_Click();
            QCOMPARE(list->grdView->Rows(), list->grdView->FixedRows() + 1);
            list->grdView->SetRow(list->grdView->FixedRows());
        } else {
            window.reset(formregistry::Create(QString::fromLatin1(k.formEdit)));
            edit = qobject_cast<DocHeaderEditForm*>(window.get());
            QVERIFY(edit);
            QVERIFY(edit->SetDocumentId(stored.id));
            edit->show();
            QVERIFY(QTest::qWaitForWindowExposed(edit));
            auto* bz = edit->findChild<TextBox*>(QStringLiteral("txtBz"));
            QVERIFY(bz);
            bz->setFocus();
            bz->selectAll();
            QTest::keyClicks(bz, QStringLiteral("LOST"));
        }
        LoseNextCommit(*g.proxy, end);
        MsgBoxResponder::Clear();
        if (del) {
            MsgBoxResponder::PushAnswer(vb::vbYes);  // 确认删除
            QTest::mouseClick(list->btnDel, Qt::LeftButton);
        } else {
            QTest::mouseClick(edit->btnSave, Qt::LeftButton);
        }
        QVERIFY2(g.proxy->Dropped(), qPrintable(Boxes()));
        QStringList texts = BoxTexts();
        if (del) {
            QVERIFY2(!texts.isEmpty() && texts[0].startsWith(QStringLiteral("确认删除")), qPrintable(texts.join(u'\n')));
            texts.removeFirst();
        }
        AfterLostCommit(*g.proxy, end);
        QCOMPARE(CountAsAdmin(countSql), end == CommitEnd::NotStored ? before : after);
        const bool done = del ? list->grdView->Rows() == list->grdView->FixedRows() : edit->IsSaved();
        const QString work = del ? QStringLiteral("删除") : QStringLiteral("保存");
        const QString lost = work + QStringLiteral("时与服务器“") + pstrServer + QStringLiteral("”的连接断开了");
        const QString notDone = lost + QStringLiteral("。重新连接后查明这次") + work + QStringLiteral("没有完成");
        const QString unknown = del ? lost + QStringLiteral("，无法确定这次删除是否已经完成。请先刷新单据列表，查看该单据是否还在")
                                    : FailureInOwnWords(errnum::kCommitUnknown, QString());
        const QStringList saidDone = del ? QStringList{} : QStringList{QString::fromUtf8(edit->Row().header.faults.editSaved)};
        switch (end) {
        case CommitEnd::Stored:
            QVERIFY2(done, qPrintable(texts.join(u'\n')));
            QCOMPARE(texts, saidDone);
            break;
        case CommitEnd::NotStored:
            QVERIFY(!done);
            QVERIFY2(texts.size() == 1 && texts[0].startsWith(notDone), qPrintable(texts.join(u'\n')));
            break;
        case CommitEnd::Unknown:
            QVERIFY(!done);
            QVERIFY2(texts.size() == 1 && texts[0].startsWith(unknown), qPrintable(texts.join(u'\n')));
            if (del) QVERIFY2(!texts[0].contains(QStringLiteral("保存")), qPrintable(texts[0]));
            break;
        case CommitEnd::Late:
            // Done: told so, or that it cannot be known; never "not done".
            QVERIFY2(texts.size() <= 1, qPrintable(texts.join(u'\n')));
            QVERIFY2(done ? texts == saidDone : texts.value(0).startsWith(unknown), qPrintable(texts.join(u'\n')));
            break;
        }
    }

    // A settlement's edit and delete (a collect-now's, without a window) whose COMMIT
    // answer never came look the outcome up too: by the settlement's change counter,
    // and whether its header is gone.
    void settlementEditAndDeleteLookTheirCommitUp_data()
    {
        QTest::addColumn<bool>("del");
        QTest::addColumn<bool>("stored");
        if (!testsupport::PgFromEnv()) return;
        for (bool del : {false, true})
            for (bool stored : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(del ? QStringLiteral("delete") : QStringLiteral("edit"),
                                                                       stored ? QStringLiteral("stored") : QStringLiteral("not stored"))))
                    << del << stored;
    }
    void settlementEditAndDeleteLookTheirCommitUp()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite's commit has no connection to lose");
        QFETCH(bool, del);
        QFETCH(bool, stored);
        LostGround g(DbEngine::PostgreSQL);
        PinWriterClock(Feb(12, 9, 0, 0));
        const DocKind& k = RowDocKind("Pfxsd");
        const DocSaveOutcome sale = SaveNewDocument(StockKindRow(k), KindDraft(k, OneLineDoc(QStringLiteral("SALE-1"))), true);
        QVERIFY2(sale.saved, qPrintable(Boxes()));
        const DocKind& settlement = PayNowSettlement(k);
        const DocPayNowDraft pay = CollectOne(QStringLiteral("SK-1"), sale.id);
        const DocSaveOutcome collected = SaveSettlement(settlement, OneLineSettlement(pay));
        QVERIFY2(collected.saved, qPrintable(Boxes()));
        const SettlementBasis basis = ReadSettlementBasis(settlement, collected.id);
        SettlementDraft edited = OneLineSettlement(pay);
        edited.oneLine = false;
        edited.lines = basis.loaded;
        edited.lines.at(0).amount = 2;
        edited.lines.at(0).rowState = 1;
        const QString stem = QString::fromLatin1(settlement.headStem);
        const QString countSql = del ? QStringLiteral("select count(*) from ") + settlement.HeadTable()
                                     : QStringLiteral("select count(*) from %1 where %2Bcjshj=2").arg(settlement.HeadTable(), stem);
        const long long before = del ? 1 : 0, after = del ? 0 : 1;
        QCOMPARE(CountAsAdmin(countSql), before);

        using C = testsupport::PgProxy::Commit;
        g.proxy->OnNextCommit(stored ? C::DropAtCommit : C::DropBeforeCommit);
        MsgBoxResponder::Clear();
        const DocSaveOutcome out = del ? DeleteSettlement(settlement, collected.id, basis.version) : SaveEditedSettlement(settlement, edited, basis);
        ShowRefusal(out.refusal);
        QVERIFY2(g.proxy->Dropped(), qPrintable(Boxes()));
        QCOMPARE(CountAsAdmin(countSql), stored ? after : before);
        QCOMPARE(out.saved, stored);
        if (stored) {
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
            return;
        }
        QCOMPARE(out.refusal.kind, DocRefusalKind::Lost);
        const QString work = del ? QStringLiteral("删除") : QStringLiteral("保存");
        QCOMPARE(BoxTexts().size(), qsizetype(1));
        QVERIFY2(BoxTexts()[0].startsWith(work + QStringLiteral("时与服务器“") + pstrServer + QStringLiteral("”的连接断开了。重新连接后查明这次") + work +
                                          QStringLiteral("没有完成")),
                 qPrintable(BoxTexts()[0]));
    }

    // This workstation's edit of a receipt never reaches the server, and another
    // workstation's edit of the same receipt is stored before the look-up: the look-up
    // counts this workstation's edit alone, at the commit (the other's waits on this
    // one's transaction and holds the header until it has stored its own) as when the
    // window saves again after an outcome left unknown.  The clerk is never told his
    // edit was stored; the other's stands.
    void editLookUpIsThisWorkstationsOwn_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("atCommit");
        for (DbEngine e : testsupport::Engines()) {
            QTest::newRow(qPrintable(testsupport::EngineName(e) + QStringLiteral(": saved again"))) << int(e) << false;
            // SQLite's commit has no session to look the outcome up on.
            if (e == DbEngine::PostgreSQL)
                QTest::newRow(qPrintable(testsupport::EngineName(e) + QStringLiteral(": at the commit"))) << int(e) << true;
        }
    }
    void editLookUpIsThisWorkstationsOwn()
    {
        QFETCH(bool, atCommit);
        LostGround g(testsupport::CurrentEngine());
        const DocKind& k = RowDocKind("Cgjhd");
        const auto made = FilledNewForm(k, false);
        QVERIFY(made);
        const DocSaveOutcome stored = SaveNewDocument(made->Row(), made->Draft(), true);
        QVERIFY2(stored.saved, qPrintable(Boxes()));
        const QString id = QString::number(qlonglong(stored.id));
        const QString ver = QStringLiteral("select CgjhdVer from TCgjhd where CgjhdId=") + id;
        const double loaded = g.Count(ver);
        std::unique_ptr<QWidget> w(formregistry::Create(QString::fromLatin1(k.formEdit)));
        auto* f = qobject_cast<DocNewForm*>(w.get());
        QVERIFY(f);
        QVERIFY(static_cast<DocEditForm*>(f)->SetDocumentId(stored.id));
        TypeQuantity(*f, f->FirstLineRow(), QStringLiteral("3"));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // The other workstation's edit: the counter one up, moved by workstation 2.
        const QString theirs = QStringLiteral("update TCgjhd set CgjhdVer=CgjhdVer+1, CgjhdEPcNum=2, CgjhdBz='WS2' where CgjhdId=") + id;
        const QString notStored = QStringLiteral("保存时与服务器“") + pstrServer + QStringLiteral("”的连接断开了。重新连接后查明这次保存没有完成");
        if (!atCommit) {
            g.LoseNextCommitUnknown(false);
            MsgBoxResponder::Clear();
            ClickSave(*f);
            QCOMPARE(BoxTexts(), QStringList{FailureInOwnWords(errnum::kCommitUnknown, QString())});
            g.Back();
            if (g.proxy) {
                Connection c;
                c.Open(testsupport::PgAdminSettings(pstrSqlDbName));
                c.Execute(theirs, {});
            } else {
                testsupport::Exec(theirs);
            }
            MsgBoxResponder::Clear();
            ClickSave(*f);
            // Not this workstation's: the save goes on and finds the receipt changed.
            QCOMPARE(BoxTexts(), QStringList{kDocChangedElsewhere});
        } else {
            // The order is the server's: a session of the test's holds the goods row the
            // save locks after it has read the receipt; the other workstation then asks
            // for the whole receipt table, which waits for the save's transaction; the
            // goods row is let go, the COMMIT never reaches the server, the save's
            // session ends, the other's edit takes the table first, and the look-up's
            // count waits until that edit is stored.
            const ConnectionSettings cs = testsupport::PgAdminSettings(pstrSqlDbName);
            std::atomic<bool> holding{false}, mineDone{false};
            QString error;
            const auto waiters = [&](int n) {
                Connection watch;
                watch.Open(testsupport::PgAdminSettings());
                for (;;) {
                    RecordsetPtr rs = watch.OpenRecordset(QStringLiteral("select count(*) from pg_stat_activity where datname=? and wait_event_type='Lock'"),
                                                          {cs.database});
                    rs->MoveFirst();
                    if (rs->Fields(0).Value().toInt() >= n) return true;
                    if (mineDone.load()) return false;
                    QThread::msleep(5);
                }
            };
            std::unique_ptr<QThread> holder(QThread::create([&] {
                try {
                    Connection c;
                    c.Open(cs);
                    c.BeginTrans();
                    c.OpenRecordset(QStringLiteral("select SpId from TSp where SpId=21 for update"));
                    holding = true;
                    waiters(2);
                    c.CommitTrans();
                } catch (const VbError& e) {
                    error = e.Description();
                    holding = true;
                }
            }));
            std::unique_ptr<QThread> other(QThread::create([&] {
                try {
                    Connection c;
                    c.Open(cs);
                    if (!waiters(1)) return;
                    c.BeginTrans();
                    c.Execute(QStringLiteral("lock table TCgjhd in access exclusive mode"), {});
                    c.Execute(theirs, {});
                    c.CommitTrans();
                } catch (const VbError& e) {
                    error = e.Description();
                }
            }));
            holder->start();
            while (!holding.load()) QThread::msleep(5);
            other->start();
            g.proxy->OnNextCommit(testsupport::PgProxy::Commit::DropBeforeCommit);
            MsgBoxResponder::Clear();
            ClickSave(*f);
            mineDone = true;
            QVERIFY(holder->wait());
            QVERIFY(other->wait());
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY(g.proxy->Dropped());
            const QStringList texts = BoxTexts();
            QVERIFY2(texts.size() == 1 && texts[0].startsWith(notStored), qPrintable(texts.join(u'\n')));
        }
        QVERIFY(!f->IsSaved());
        // The other workstation's edit stands, and nothing of this one's.
        QCOMPARE(g.Count(ver), loaded + 1);
        QCOMPARE(g.Count(QStringLiteral("select CgjhdEPcNum from TCgjhd where CgjhdId=") + id), 2.0);
        QCOMPARE(g.Count(QStringLiteral("select count(*) from TCgjhdMx where CgjhdMxSl=3")), 0.0);
    }

    // A new document whose commit outcome stayed unknown, and which was stored, saved
    // again from its form: the operator is told it was saved already (and, when he
    // changed it since, that the change is not in it), the form is as after its save,
    // and there is one document.  Its number changed since to one another document
    // holds: still this draft, saved already (tst_unknownsave has every window and the
    // draft that was not stored).  PostgreSQL loses the COMMIT's answer
    // through the proxy; SQLite, which has no connection to lose, through the commit's
    // stand-in for one.
    void savedAgainAfterAnUnknownOutcome_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("then");  // "same", "changed", "other number"
        for (DbEngine e : testsupport::Engines())
            for (const char* then : {"same", "changed", "other number"})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + QStringLiteral(": ") + QString::fromLatin1(then)))
                    << int(e) << QString::fromLatin1(then);
    }
    void savedAgainAfterAnUnknownOutcome()
    {
        QFETCH(QString, then);
        LostGround g(testsupport::CurrentEngine());
        const auto stored = [&](const char* sql) { return g.Count(QString::fromLatin1(sql)); };
        const DocKind& k = RowDocKind("Cgjhd");
        const auto f = FilledNewForm(k);
        QVERIFY(f);
        auto* num = f->findChild<TextBox*>(QStringLiteral("txtNum"));
        QVERIFY(num);
        const QString number = num->Text().trimmed();
        QVERIFY(!number.isEmpty());

        g.LoseNextCommitUnknown(true);
        MsgBoxResponder::Clear();
        ClickSave(*f);
        QCOMPARE(BoxTexts(), QStringList{FailureInOwnWords(errnum::kCommitUnknown, QString())});
        QVERIFY(!f->IsSaved());
        g.Back();
        QCOMPARE(stored("select count(*) from TCgjhd"), 1.0);

        if (then == QStringLiteral("changed")) TypeQuantity(*f, f->FirstLineRow(), QStringLiteral("5"));
        if (then == QStringLiteral("other number")) {
            QVERIFY2(SaveNewDocument(f->Row(), KindDraft(k, OneLineDoc(QStringLiteral("CG-OTHER"))), true).saved, qPrintable(Boxes()));
            num->setFocus();
            num->selectAll();
            QTest::keyClicks(num, QStringLiteral("CG-OTHER"));
        }
        MsgBoxResponder::Clear();
        ClickSave(*f);
        const QStringList texts = BoxTexts();
        const QString saved = QStringLiteral("单据“") + number +
                              QStringLiteral("”在上次保存时已经保存了（当时与服务器的连接断开，没能确认保存的结果），这次不再重复保存。");
        const QString notIn = QStringLiteral("上次保存以后在窗口中所做的修改没有保存；如需修改，请在单据列表中打开该单据修改。");
        QCOMPARE(texts, QStringList{then == QStringLiteral("same") ? saved : saved + notIn});
        QCOMPARE(MsgBoxResponder::Records().front().icon, vb::vbInformation);
        // As after its save: locked, printable, the stored document its own.
        QVERIFY(f->IsSaved());
        QVERIFY(!f->btnSave->isEnabled());
        QVERIFY(f->btnPrint->isEnabled());
        const QString own = QStringLiteral(" where CgjhdNum='") + number + u'\'';
        QCOMPARE(f->mdblId, g.Count(QStringLiteral("select CgjhdId from TCgjhd") + own));
        QCOMPARE(g.Count(QStringLiteral("select count(*) from TCgjhd") + own), 1.0);
        QCOMPARE(g.Count(QStringLiteral("select CgjhdMxSl from TCgjhdMx inner join TCgjhd on CgjhdMxCgjhdId=CgjhdId") + own), 2.0);
    }

    // The server stops between two operations (reached before in this run): each
    // save, edit, delete or collect-now through the engine, without a window, shows
    // one box, the first saying the session was lost, the next that the server cannot
    // be reached now, neither that its name may be wrong; the same call with the
    // server back stores.
    void serverDownOneBoxPerOperation_data()
    {
        QTest::addColumn<QString>("op");
        if (!testsupport::PgFromEnv()) return;
        for (const char* op : {"new", "edit", "delete", "collect-now"}) QTest::newRow(op) << QString::fromLatin1(op);
    }
    void serverDownOneBoxPerOperation()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite has no server to lose");
        QFETCH(QString, op);
        LostGround g(DbEngine::PostgreSQL);
        PinWriterClock(Feb(12, 9, 0, 0));
        const bool collect = op == QStringLiteral("collect-now");
        const DocKind& k = RowDocKind(collect ? "Pfxsd" : "Cgjhd");
        const DocFormRow& row = StockKindRow(k);
        const Doc doc = OneLineDoc(QStringLiteral("DOWN-1"));
        const DocSaveOutcome stored = SaveNewDocument(row, KindDraft(k, doc), true);
        QVERIFY2(stored.saved, qPrintable(Boxes()));
        const DocKind* settlement = collect ? &PayNowSettlement(k) : nullptr;
        const DocPayNowDraft pay = CollectOne(QStringLiteral("SK-DOWN"), stored.id);
        const Doc other = OneLineDoc(QStringLiteral("DOWN-2"));
        DocDraft edited = KindDraft(k, doc);  // its stored line rewritten as it stands
        const DocEditBasis basis = BasisOf(row, stored.id);
        for (DocDraftLine& l : edited.lines) {
            l.rowState = 1;
            l.cells[k.LineStem() + QStringLiteral("Id")] = conv::NumText(basis.loadedLines.at(0).first);
        }
        const auto run = [&]() -> DocSaveOutcome {
            if (op == QStringLiteral("new")) return SaveNewDocument(row, KindDraft(k, other), true);
            if (op == QStringLiteral("edit")) return SaveEditedDocument(row, edited, basis, rebuildfx::kO2, true);
            if (op == QStringLiteral("delete")) return DeleteStoredDocument(row, stored.id, rebuildfx::kO2);
            return SaveSettlement(*settlement, OneLineSettlement(pay));
        };

        g.proxy->Stop();
        // The first operation finds its session gone; the second cannot open one.
        DocSaveOutcome out;
        for (const QString& told : {kLostWords + pstrServer + QStringLiteral("”的连接已经断开"), UnreachableNowWords()}) {
            MsgBoxResponder::Clear();
            out = run();
            QVERIFY(!out.saved);
            ShowRefusal(out.refusal);  // what a caller shows of the outcome: nothing more
            const QStringList texts = BoxTexts();
            QVERIFY2(texts.size() == 1, qPrintable(texts.join(u'\n')));
            QVERIFY2(texts[0].startsWith(told), qPrintable(texts.join(QStringLiteral(" ## "))));
            QVERIFY(!texts[0].contains(QStringLiteral("服务器名称")));
            QCOMPARE(MsgBoxResponder::Records().front().icon, vb::vbCritical);
        }

        g.proxy->Start();
        MsgBoxResponder::Clear();
        out = run();
        QVERIFY2(out.saved, qPrintable(Boxes() + out.refusal.text));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
    }

    // The session is lost and the server then refuses every new one (a smart shutdown
    // held open by another session; its sessions all taken; the database's or the
    // role's limit at 0; the role not allowed to log in; the database closed to
    // sessions): a save, an edit, a delete and a collect-now each show one box, the
    // refusal in the system's words with what to do, never the reporter's raw box or
    // "unknown error"; nothing is stored; with the server back each stores.  The
    // refusing server is one of the test's own behind the workstation's address.
    void serverRefusesNewSessionsOneBoxPerOperation_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("kind");     // SessionRefusalKind told
        QTest::addColumn<QString>("words"); // how the box begins, after the server's name
        if (!testsupport::PgFromEnv()) return;
        const QString notNow = QStringLiteral("”正在关闭或重新启动");
        const QString noFree = QStringLiteral("”已经没有空闲的连接");
        using K = SessionRefusalKind;
        QTest::newRow("smart shutdown held open") << "shutdown" << int(K::NotNow) << notNow;
        QTest::newRow("max_connections reached") << "max_connections" << int(K::NoFreeSession) << noFree;
        QTest::newRow("only superuser slots left") << "reserved" << int(K::NoFreeSession) << noFree;
        QTest::newRow("database CONNECTION LIMIT 0") << "database limit" << int(K::NoFreeSession) << noFree;
        QTest::newRow("role CONNECTION LIMIT 0") << "role limit" << int(K::NoFreeSession) << noFree;
        QTest::newRow("role NOLOGIN") << "nologin" << int(K::RoleCannotLogIn) << QStringLiteral("”不允许角色“sa”登录");
        QTest::newRow("database ALLOW_CONNECTIONS false") << "closed" << int(K::DatabaseClosed) << QStringLiteral("”上的数据库“");
    }
    void serverRefusesNewSessionsOneBoxPerOperation()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite has no server to refuse");
        QFETCH(QString, state);
        QFETCH(int, kind);
        QFETCH(QString, words);
        LostGround g(DbEngine::PostgreSQL);
        PinWriterClock(Feb(12, 9, 0, 0));
        const DocKind& k = RowDocKind("Cgjhd");
        const DocKind& sale = RowDocKind("Pfxsd");
        const DocFormRow& row = StockKindRow(k);
        const Doc edited = OneLineDoc(QStringLiteral("REF-EDIT"));
        DocSaveOutcome stored[3];
        stored[0] = SaveNewDocument(row, KindDraft(k, edited), true);
        stored[1] = SaveNewDocument(row, KindDraft(k, OneLineDoc(QStringLiteral("REF-DEL"))), true);
        stored[2] = SaveNewDocument(StockKindRow(sale), KindDraft(sale, OneLineDoc(QStringLiteral("REF-SALE"))), true);
        for (const DocSaveOutcome& o : stored) QVERIFY2(o.saved, qPrintable(Boxes()));
        const DocKind* settlement = &PayNowSettlement(sale);
        Doc three = edited;  // its stored line at quantity 3
        three.lines = {{21, 3}};
        DocDraft edit = KindDraft(k, three);
        const DocEditBasis basis = BasisOf(row, stored[0].id);
        for (DocDraftLine& l : edit.lines) {
            l.rowState = 1;
            l.cells[k.LineStem() + QStringLiteral("Id")] = conv::NumText(basis.loadedLines.at(0).first);
        }
        const QStringList ops{QStringLiteral("new"), QStringLiteral("edit"), QStringLiteral("delete"), QStringLiteral("collect-now")};
        const auto run = [&](const QString& op) -> DocSaveOutcome {
            if (op == QStringLiteral("new")) return SaveNewDocument(row, KindDraft(k, OneLineDoc(QStringLiteral("REF-NEW"))), true);
            if (op == QStringLiteral("edit")) return SaveEditedDocument(row, edit, basis, rebuildfx::kO2, true);
            if (op == QStringLiteral("delete")) return DeleteStoredDocument(row, stored[1].id, rebuildfx::kO2);
            return SaveSettlement(*settlement, OneLineSettlement(CollectOne(QStringLiteral("SK-REF"), stored[2].id)));
        };
        const auto counts = [&] {
            return QList<long long>{CountAsAdmin(QStringLiteral("select count(*) from ") + k.HeadTable()),
                                    CountAsAdmin(QStringLiteral("select count(*) from %1 where %2Sl=3").arg(QString::fromLatin1(k.lineTable), k.LineStem())),
                                    CountAsAdmin(QStringLiteral("select count(*) from ") + settlement->HeadTable())};
        };
        const QList<long long> before = counts();

        // The server of the test's own, in the state, with a database of the same name.
        testsupport::RefusingServer server(state, pstrSqlDbName, testsupport::kSaPassword);
        QVERIFY2(server.Up(), qPrintable(server.Failure()));

        // The workstation's session ends, and its server's address answers from now on
        // with the refusing server.
        g.proxy->Stop();
        g.proxy->Forward(server.Cluster().Port());
        g.proxy->Start();
        // The operation that meets the lost session is told that (as above).
        MsgBoxResponder::Clear();
        QVERIFY(!run(QStringLiteral("new")).saved);
        QVERIFY2(BoxTexts().size() == 1, qPrintable(BoxTexts().join(u'\n')));
        QVERIFY2(BoxTexts()[0].startsWith(kLostWords + pstrServer + QStringLiteral("”的连接已经断开")), qPrintable(BoxTexts()[0]));

        const SessionRefusal told{SessionRefusalKind(kind), kind == int(SessionRefusalKind::DatabaseClosed) ? pstrSqlDbName
                                                              : kind == int(SessionRefusalKind::RoleCannotLogIn) ? QStringLiteral("sa")
                                                                                                                 : QString()};
        for (const QString& op : ops) {
            MsgBoxResponder::Clear();
            const DocSaveOutcome out = run(op);
            QVERIFY2(!out.saved, qPrintable(op));
            ShowRefusal(out.refusal);  // what a caller shows of the outcome: nothing more
            const QStringList texts = BoxTexts();
            QVERIFY2(texts.size() == 1, qPrintable(op + QStringLiteral(": ") + texts.join(QStringLiteral(" ## "))));
            QVERIFY2(texts[0].startsWith(QStringLiteral("服务器“") + pstrServer + words), qPrintable(op + QStringLiteral(": ") + texts[0]));
            QCOMPARE(texts[0], SessionRefusalMessage(pstrServer, told));
            QCOMPARE(MsgBoxResponder::Records().front().icon, vb::vbCritical);
        }
        QCOMPARE(counts(), before);

        // The server back: each stores.
        g.proxy->Forward(testsupport::PgFromEnv()->port);
        for (const QString& op : ops) {
            MsgBoxResponder::Clear();
            const DocSaveOutcome out = run(op);
            QVERIFY2(out.saved, qPrintable(op + QStringLiteral(": ") + Boxes() + out.refusal.text));
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(op + QStringLiteral(": ") + Boxes()));
        }
        QCOMPARE(counts(), (QList<long long>{before[0], before[1] + 1, before[2] + 1}));
    }

    // The connection is cut while the delete checks what refers to the document (the
    // check's read ends the session, as a cut cable would): one box, the lost
    // connection's, and no second one saying the check could not be made; nothing
    // deleted.  Through the list's 删除 and through the engine alone.
    void deleteCutAtItsCheckOneBox_data()
    {
        QTest::addColumn<bool>("fromList");
        if (!testsupport::PgFromEnv()) return;
        QTest::newRow("the list's delete") << true;
        QTest::newRow("the engine's delete") << false;
    }
    void deleteCutAtItsCheckOneBox()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite has no connection to cut");
        QFETCH(bool, fromList);
        LostGround g(DbEngine::PostgreSQL);
        PinWriterClock(Feb(12, 9, 0, 0));
        const DocKind& k = RowDocKind("Cgjhd");
        const DocSaveOutcome stored = SaveNewDocument(StockKindRow(k), KindDraft(k, OneLineDoc(QStringLiteral("CUT-1"))), true);
        QVERIFY2(stored.saved, qPrintable(Boxes()));
        // A rule of the delete's check that reads a view ending its reader's session.
        Exec("CREATE VIEW TstCut AS SELECT CgjhdId AS TstCutCgjhdId FROM TCgjhd WHERE pg_terminate_backend(pg_backend_pid())");
        Exec("insert into TCheckBeforeDel (CheckBeforeDelId, CheckBeforeDelDeleteTableName, CheckBeforeDelDeleteColName, "
             "CheckBeforeDelCheckTableName, CheckBeforeDelCheckColName, CheckBeforeDelMessage, CheckBeforeDelCheckColDataType) "
             "values (990, 'TCgjhd', 'CgjhdId', 'TstCut', 'TstCutCgjhdId', '    in use', 0)");
        MsgBoxResponder::Clear();
        if (fromList) {
            std::unique_ptr<QWidget> w(formregistry::Create(QString::fromLatin1(k.formView)));
            auto* list = qobject_cast<DocListForm*>(w.get());
            QVERIFY(list);
            list->show();
            QVERIFY(QTest::qWaitForWindowExposed(list));
            list->btnQry_Click();
            QCOMPARE(list->grdView->Rows(), list->grdView->FixedRows() + 1);
            list->grdView->SetRow(list->grdView->FixedRows());
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
            QTest::mouseClick(list->btnDel, Qt::LeftButton);
        } else {
            const DocSaveOutcome out = DeleteStoredDocument(StockKindRow(k), stored.id, rebuildfx::kO2);
            QVERIFY(!out.saved);
            ShowRefusal(out.refusal);
        }
        const QStringList texts = BoxTexts();
        QVERIFY2(texts.size() == 1, qPrintable(texts.join(u'\n')));
        QVERIFY2(texts[0].startsWith(kLostWords + pstrServer + QStringLiteral("”的连接已经断开")), qPrintable(texts[0]));
        QCOMPARE(CountAsAdmin(QStringLiteral("select count(*) from TCgjhd")), 1LL);
    }

    // The store refuses the save's writes (the disk full, on either engine; the SQLite
    // file read only): one box saying what happened and that nothing was saved,
    // nothing stored; the save once the cause is gone stores the document.
    void storeRefusesTheSaveInOwnWords_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("cause");  // "full", "readonly"
        QTest::addColumn<QString>("start");  // how the box begins
        QTest::addColumn<QString>("logged"); // the driver's words in the log
        const QString full = QStringLiteral("磁盘空间已满，数据库无法写入。");
        QTest::newRow("sqlite: full") << int(DbEngine::SQLite) << "full" << full << "database or disk is full";
        QTest::newRow("sqlite: read only") << int(DbEngine::SQLite) << "readonly" << QStringLiteral("数据库文件是只读的")
                                           << "attempt to write a readonly database";
        if (testsupport::PgFromEnv()) QTest::newRow("postgresql: full") << int(DbEngine::PostgreSQL) << "full" << full << "(53100)";
    }
    void storeRefusesTheSaveInOwnWords()
    {
        QFETCH(QString, cause);
        QFETCH(QString, start);
        QFETCH(QString, logged);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        rebuildfx::Master();
        rebuildfx::Openings();
        PinWriterClock(Feb(12, 9, 0, 0));
        const bool sqlite = testsupport::CurrentEngine() == DbEngine::SQLite;
        Connection& conn = *GetMainConn();
        const ConnectionSettings normal = conn.Settings();
        if (sqlite && cause == QStringLiteral("full")) {
            // No page more than the file has: SQLite answers SQLITE_FULL as on a full disk.
            RecordsetPtr pages = conn.OpenRecordset(QStringLiteral("PRAGMA page_count"));
            pages->MoveFirst();
            conn.Execute(QStringLiteral("PRAGMA max_page_count=%1").arg(pages->Fields(0).Value().toLongLong()));
        } else if (sqlite) {
            // The file opened read only, as SQLite opens one it may not write.
            ConnectionSettings ro = normal;
            ro.readOnly = true;
            conn.Open(ro);
        } else {
            // The server's own answer when it cannot extend a file.
            Exec("CREATE FUNCTION tst_full() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                 "'could not extend file \"base/1/2\": No space left on device' USING ERRCODE = '53100'; END $$ LANGUAGE plpgsql");
            Exec("CREATE TRIGGER tst_full BEFORE INSERT ON TCgjhdMx FOR EACH ROW EXECUTE FUNCTION tst_full()");
        }
        const DocKind& k = RowDocKind("Cgjhd");
        Doc doc;
        doc.num = QStringLiteral("CG-FULL");
        doc.date = Feb(12);
        for (long sp : {21, 22, 23, 24, 25, 26, 27}) doc.lines.push_back({sp, 2});
        DocDraft d = KindDraft(k, doc);
        // A remark that needs pages of its own.
        d.header["Bz"] = QString(3000, u'备');
        MsgBoxResponder::Clear();
        const DocSaveOutcome out = SaveNewDocument(StockKindRow(k), d, true);
        QVERIFY(!out.saved);
        const QStringList texts = BoxTexts();
        QVERIFY2(texts.size() == 1, qPrintable(texts.join(u'\n')));
        QVERIFY2(texts[0].startsWith(start), qPrintable(texts[0]));
        QVERIFY(texts[0].contains(QStringLiteral("没有保存任何内容")));
        QCOMPARE(MsgBoxResponder::Records().front().icon, vb::vbCritical);
        QVERIFY(LogText().contains(logged));
        QCOMPARE(Num("select count(*) from TCgjhd"), 0.0);
        QCOMPARE(Num("select count(*) from TCgjhdMx"), 0.0);

        if (sqlite && cause == QStringLiteral("full")) conn.Execute(QStringLiteral("PRAGMA max_page_count=1073741823"));
        else if (sqlite) conn.Open(normal);
        else Exec("DROP TRIGGER tst_full ON TCgjhdMx");
        MsgBoxResponder::Clear();
        const DocSaveOutcome again = SaveNewDocument(StockKindRow(k), d, true);
        QVERIFY2(again.saved, qPrintable(BoxTexts().join(u'\n')));
        QVERIFY(MsgBoxResponder::Records().empty());
        QCOMPARE(Num("select count(*) from TCgjhd"), 1.0);
        QCOMPARE(Num("select count(*) from TCgjhdMx"), double(doc.lines.size()));
    }
};

TVRN_TEST_MAIN(TestLostServer)
#include "tst_lostserver.moc"
