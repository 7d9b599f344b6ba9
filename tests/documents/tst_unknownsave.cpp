// A window saved again after its save's COMMIT lost its answer and the outcome stayed
// unknown: it first finds out whether this very draft is stored, by the draft's own
// id (or, for an edit, the change counter its edit moved), whatever number it shows
// now and whatever the workstation saved meanwhile.  Stored, the operator is told it
// was saved already and there is one copy; not stored, it is saved once.  Every window
// that saves a new document (a document's New form, a settlement's New form, the
// pay-now dialog) and the Edit forms; PostgreSQL loses the COMMIT's answer through the
// proxy, SQLite, which has no connection to lose, through the commit's stand-in.
#include "lostcommitfixture.h"
#include "found.h"
#include "data/errlog.h"
#include "documents/cgjhd/cgjhd_cbj.h"
#include "documents/cgjhd/cgjhd_tj.h"
#include "documents/cgjhd/frmyw_Cgjhd_ChangeCbj.h"
#include "documents/cgjhd/frmyw_Cgjhd_Tj.h"
#include "documents/engine/doceditform.h"
#include "documents/engine/docheadereditform.h"
#include "documents/engine/docrefusal.h"
#include "documents/engine/docsave.h"
#include "documents/settlement/paynowdialog.h"
#include "documents/settlement/settlementform.h"
#include "documents/settlement/settlementkind.h"
#include "platform/connfailure.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <QPushButton>
#include <functional>

using namespace stockkindsfx;
using namespace everykindfx;
using namespace lostcommitfx;
using rebuildfx::Feb;

namespace {

QStringList BoxTexts()
{
    QStringList texts;
    for (const MsgBoxRecord& b : MsgBoxResponder::Records()) texts << b.text;
    return texts;
}

void Click(QPushButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
    QCoreApplication::processEvents();
}

void TypeNumber(TextBox* num, const QString& text)
{
    num->setFocus();
    num->selectAll();
    QTest::keyClicks(num, text);
}

QString SavedAlready(const QString& num)
{
    return QStringLiteral("单据“") + num + QStringLiteral("”在上次保存时已经保存了（当时与服务器的连接断开，没能确认保存的结果），这次不再重复保存。");
}
const QString kNotIn = QStringLiteral("上次保存以后在窗口中所做的修改没有保存；如需修改，请在单据列表中打开该单据修改。");
const QString kTaken = DocFaultMessage({QStringLiteral("“单号”已经被占用；")});

// The window under test as the steps below drive it: its number box, its save, whether
// it is saved, the id it saved under, and a save of another document of its kind under
// a number without a window (a second window of the kind, proposing the same number).
struct Window {
    TextBox* num = nullptr;
    QPushButton* save = nullptr;
    std::function<bool()> saved;
    std::function<double()> id;
    std::function<bool(const QString&)> storeAnother;
};

// The stored sale of customer 401 that a settlement or a collect-now settles.
double StoredSale()
{
    const DocKind& sale = RowDocKind("Pfxsd");
    Doc doc;
    doc.num = QStringLiteral("SALE-1");
    doc.date = Feb(12);
    doc.lines = {{21, 2}};
    const DocSaveOutcome out = SaveNewDocument(StockKindRow(sale), KindDraft(sale, doc), true);
    if (!out.saved) QTest::qFail(qPrintable(Boxes()), __FILE__, __LINE__);
    return out.id;
}

// Every header choice still open takes the first item offered.
void ChooseOpenCombos(QWidget& w)
{
    for (ComboBox* c : w.findChildren<ComboBox*>())
        if (c->ListIndex() < 0 && c->ListCount() > 0) c->SetListIndex(0);
}

int RowOfNumber(VSFlexGrid& g, const QString& key, const QString& num)
{
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (g.TextMatrix(r, g.ColIndex(key)) == num) return r;
    return -1;
}

} // namespace

class TestUnknownSave : public QObject {
    Q_OBJECT
private slots:
    // Saved again after an unknown outcome, from each window that saves a new
    // document: "not stored, number taken since" (the same workstation stored another
    // document under the window's number meanwhile; before, the lost save's id went to
    // it and the window was told "saved already" for a draft stored nowhere) and
    // "stored, number changed" (before, the look-up ran only for a taken number and the
    // draft was stored twice).
    void savedAgain_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("window");  // a document kind's New form, "settlement", "pay-now"
        QTest::addColumn<bool>("stored");
        for (DbEngine e : testsupport::Engines())
            for (const char* window : {"Cgjhd", "Pfxsd", "Tjd", "settlement", "pay-now"})
                for (bool stored : {false, true})
                    QTest::newRow(qPrintable(testsupport::EngineName(e) + QStringLiteral(": ") + QString::fromLatin1(window) +
                                             (stored ? QStringLiteral(": stored, number changed") : QStringLiteral(": not stored, number taken since"))))
                        << int(e) << QString::fromLatin1(window) << stored;
    }
    void savedAgain()
    {
        QFETCH(QString, window);
        QFETCH(bool, stored);
        LostGround g(testsupport::CurrentEngine());
        PinWriterClock(Feb(12, 9, 0, 0));
        const bool settlement = window == QStringLiteral("settlement"), payNow = window == QStringLiteral("pay-now");
        const DocKind& kind = RowDocKind(settlement || payNow ? "Pfxsjsd" : qPrintable(window));
        const QString countSql = QStringLiteral("select count(*) from ") + kind.HeadTable();
        Window w;
        std::unique_ptr<QWidget> owner;
        if (settlement || payNow) {
            const double sale = StoredSale();
            w.storeAnother = [&kind, sale](const QString& num) { return SaveSettlement(kind, OneLineSettlement(CollectOne(num, sale))).saved; };
        }
        // The steps, run on the window once it is there (the pay-now dialog is modal).
        const auto steps = [&] {
            const QString number = w.num->Text().trimmed();
            QVERIFY(!number.isEmpty());
            g.LoseNextCommitUnknown(stored);
            MsgBoxResponder::Clear();
            Click(w.save);
            QCOMPARE(BoxTexts(), QStringList{FailureInOwnWords(errnum::kCommitUnknown, QString())});
            QVERIFY(!w.saved());
            g.Back();
            QCOMPARE(g.Count(countSql), stored ? 1.0 : 0.0);
            MsgBoxResponder::Clear();
            if (stored) {
                // The number changed since: it is still this draft that was stored.
                TypeNumber(w.num, QStringLiteral("NEW-1"));
                Click(w.save);
                QCOMPARE(BoxTexts(), QStringList{SavedAlready(number) + kNotIn});
                QVERIFY(w.saved());
                QVERIFY(!w.save->isEnabled());
                QCOMPARE(g.Count(countSql), 1.0);
                QCOMPARE(w.id(), g.Count(QStringLiteral("select %1Id from %2").arg(QString::fromLatin1(kind.headStem), kind.HeadTable())));
                return;
            }
            // Another document of the kind stored under the window's number meanwhile.
            QVERIFY2(w.storeAnother(number), qPrintable(Boxes()));
            QCOMPARE(g.Count(countSql), 1.0);
            const double other = g.Count(QStringLiteral("select %1Id from %2").arg(QString::fromLatin1(kind.headStem), kind.HeadTable()));
            MsgBoxResponder::Clear();
            Click(w.save);
            QCOMPARE(BoxTexts(), QStringList{kTaken});
            QVERIFY(!w.saved());
            QVERIFY(w.save->isEnabled());
            // Another number: saved once, under an id of its own.
            TypeNumber(w.num, QStringLiteral("NEW-1"));
            MsgBoxResponder::Clear();
            Click(w.save);
            QCOMPARE(BoxTexts(), QStringList{QStringLiteral("成功保存！")});
            QVERIFY(w.saved());
            QCOMPARE(g.Count(countSql), 2.0);
            QVERIFY(w.id() != other);
            QCOMPARE(g.Count(QStringLiteral("select count(*) from %1 where %2Id=%3 and %2Num='NEW-1'")
                                 .arg(kind.HeadTable(), QString::fromLatin1(kind.headStem), conv::NumText(w.id()))),
                     1.0);
        };

        if (payNow) {
            // The sale's New form, saved, and its collect-now pressed as the clerk does.
            const DocKind& sale = RowDocKind("Pfxsd");
            auto shown = FilledNewForm(sale);
            DocNewForm* f = shown.get();
            QVERIFY(f);
            owner = std::move(shown);
            MsgBoxResponder::Clear();
            Click(f->btnSave);
            QVERIFY2(f->IsSaved(), qPrintable(Boxes()));
            const double saleId = f->mdblId;
            const long customer = long(g.Count(QStringLiteral("select PfxsdKhId from TPfxsd where PfxsdId=") + conv::NumText(saleId)));
            w.storeAnother = [&kind, saleId, customer](const QString& num) {
                DocPayNowDraft pay = CollectOne(num, saleId);
                pay.partnerId = customer;
                return SaveSettlement(kind, OneLineSettlement(pay)).saved;
            };
            bool ran = false;
            SetModalRunner([&](QDialog& d) {
                auto* p = qobject_cast<DocPayNowDialog*>(&d);
                if (!p) return d.result();
                ran = true;
                w.num = p->txtNum;
                w.save = p->btnSave;
                w.saved = [p] { return p->mblnSaveSuccess; };
                w.id = [p] { return p->SettlementId(); };
                ChooseOpenCombos(*p);
                p->txtXj->SetValue(1);
                steps();
                return d.result();
            });
            Click(f->btnFk);
            QVERIFY(ran);
            return;
        }
        if (settlement) {
            const SettlementKind& s = testsupport::Found(FindSettlementKind(kind.Code()), kind.Code());
            owner.reset(formregistry::Create(QString::fromLatin1(s.Kind().formNew)));
            auto* f = qobject_cast<SettlementNewForm*>(owner.get());
            QVERIFY(f);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
            f->cboPartner->SetListIndex(-1);
            f->cboPartner->setEditText(QStringLiteral("客户甲"));
            f->btnPartnerOk_Click();
            const int r = RowOfNumber(*f->grdCandidates, s.Doc("Num"), QStringLiteral("SALE-1"));
            QVERIFY(r >= 0);
            f->grdCandidates->SetRow(r);
            f->btnSelect_Click();
            QCOMPARE(f->grdMx->Rows() - f->grdMx->FixedRows(), 1);
            ChooseOpenCombos(*f);
            // 1 of what the sale owes, so that another settlement of 1 leaves room for it.
            VSFlexGrid& mx = *f->grdMx;
            const int amount = mx.ColIndex(s.Line("Jsje"));
            mx.SetRow(mx.FixedRows());
            mx.SetCol(amount);
            mx.Model()->setData(mx.Model()->index(0, amount), QStringLiteral("1"), Qt::EditRole);
            w.num = f->txtNum;
            w.save = f->btnSave;
            w.saved = [f] { return f->IsSaved(); };
            w.id = [f] { return f->mdblId; };
            steps();
            return;
        }
        auto shown = FilledNewForm(kind);
        DocNewForm* f = shown.get();
        QVERIFY(f);
        owner = std::move(shown);
        w.num = f->findChild<TextBox*>(QStringLiteral("txtNum"));
        QVERIFY(w.num);
        w.save = f->btnSave;
        w.saved = [f] { return f->IsSaved(); };
        w.id = [f] { return f->mdblId; };
        w.storeAnother = [f](const QString& num) {
            DocDraft d = f->Draft();
            d.header["Num"] = num;
            return SaveNewDocument(f->Row(), d, true).saved;
        };
        steps();
    }

    // Saved again while the server is still out of reach, so that the look-up cannot be
    // made: nothing is saved and the operator is told the last save's outcome is still
    // unknown; once the server is back, the save finds its draft stored and stores no
    // second copy.  PostgreSQL only: SQLite's look-up is always made.
    void savedAgainWhileStillUnknown()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite's look-up is always made");
        LostGround g(DbEngine::PostgreSQL);
        const DocKind& k = RowDocKind("Cgjhd");
        const auto f = FilledNewForm(k);
        QVERIFY(f);
        const QString number = f->findChild<TextBox*>(QStringLiteral("txtNum"))->Text().trimmed();
        g.LoseNextCommitUnknown(true);
        MsgBoxResponder::Clear();
        Click(f->btnSave);
        QCOMPARE(BoxTexts(), QStringList{FailureInOwnWords(errnum::kCommitUnknown, QString())});
        MsgBoxResponder::Clear();
        Click(f->btnSave);
        QCOMPARE(BoxTexts(), QStringList{QStringLiteral("上次保存时与服务器“") + pstrServer +
                                         QStringLiteral("”的连接断开了，现在仍然无法查明那次保存是否已经完成，所以这次没有保存（单据仍在窗口中）。"
                                                        "请检查网络和服务器，然后重新保存：那时会先查明上次的结果，不会保存两次。")});
        QVERIFY(!f->IsSaved());
        QVERIFY(f->btnSave->isEnabled());
        g.Back();
        QCOMPARE(g.Count(QStringLiteral("select count(*) from TCgjhd")), 1.0);
        MsgBoxResponder::Clear();
        Click(f->btnSave);
        QCOMPARE(BoxTexts(), QStringList{SavedAlready(number)});
        QVERIFY(f->IsSaved());
        QCOMPARE(g.Count(QStringLiteral("select count(*) from TCgjhd")), 1.0);
    }

    // An Edit form (a document's full one, a price adjustment's header-only one, a
    // settlement's) saved
    // again after its edit's COMMIT lost its answer and was stored: told its own edit
    // was saved already, never that another user changed the document; the edit stored
    // once.  Not stored: saved as any edit.
    void editSavedAgain_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("stored");
        for (DbEngine e : testsupport::Engines())
            for (const char* code : {"Cgjhd", "Tjd", "Pfxsjsd"})
                for (bool stored : {true, false})
                    QTest::newRow(qPrintable(testsupport::EngineName(e) + QStringLiteral(": ") + QString::fromLatin1(code) +
                                             (stored ? QStringLiteral(": stored") : QStringLiteral(": not stored"))))
                        << int(e) << QString::fromLatin1(code) << stored;
    }
    void editSavedAgain()
    {
        QFETCH(QString, code);
        QFETCH(bool, stored);
        LostGround g(testsupport::CurrentEngine());
        const DocKind& k = RowDocKind(qPrintable(code));
        const bool settlement = FindSettlementKind(k.Code()) != nullptr;
        std::unique_ptr<QWidget> w;
        DocSaveOutcome saved;
        QString number;
        if (settlement) {
            // A collect-now of 1 on a stored sale, opened in the settlement's Edit form.
            saved = SaveSettlement(k, OneLineSettlement(CollectOne(QStringLiteral("SK-1"), StoredSale())));
            number = QStringLiteral("SK-1");
        } else {
            const auto n = FilledNewForm(k, false);
            QVERIFY(n);
            saved = SaveNewDocument(n->Row(), n->Draft(), true);
            number = n->Draft().Text("Num").trimmed();
        }
        QVERIFY2(saved.saved, qPrintable(Boxes()));
        w.reset(formregistry::Create(QString::fromLatin1(k.formEdit)));
        QPushButton* save = nullptr;
        std::function<bool()> isSaved;
        QString countSql;
        if (auto* e = qobject_cast<SettlementEditForm*>(w.get())) {
            QVERIFY(e->SetDocumentId(saved.id));
            e->show();
            QVERIFY(QTest::qWaitForWindowExposed(e));
            VSFlexGrid& mx = *e->grdMx;
            const int amount = mx.ColIndex(e->Row().Line("Jsje"));
            mx.SetRow(mx.FixedRows());
            mx.SetCol(amount);
            mx.Model()->setData(mx.Model()->index(0, amount), QStringLiteral("2"), Qt::EditRole);
            save = e->btnSave;
            isSaved = [e] { return e->IsSaved(); };
            countSql = QStringLiteral("select count(*) from %1 where %2Bcjshj=2").arg(k.HeadTable(), QString::fromLatin1(k.headStem));
        } else if (auto* h = qobject_cast<DocHeaderEditForm*>(w.get())) {
            QVERIFY(h->SetDocumentId(saved.id));
            h->show();
            QVERIFY(QTest::qWaitForWindowExposed(h));
            auto* bz = h->findChild<TextBox*>(QStringLiteral("txtBz"));
            QVERIFY(bz);
            TypeNumber(bz, QStringLiteral("LOST"));
            save = h->btnSave;
            isSaved = [h] { return h->IsSaved(); };
            countSql = QStringLiteral("select count(*) from %1 where %2Bz='LOST'").arg(k.HeadTable(), QString::fromLatin1(k.headStem));
        } else {
            auto* f = qobject_cast<DocEditForm*>(w.get());
            QVERIFY(f);
            QVERIFY(f->SetDocumentId(saved.id));
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
            TypeQuantity(*f, f->FirstLineRow(), QStringLiteral("3"));
            save = f->btnSave;
            isSaved = [f] { return f->IsSaved(); };
            countSql = QStringLiteral("select count(*) from %1 where %2Sl=3").arg(QString::fromLatin1(k.lineTable), k.LineStem());
        }
        g.LoseNextCommitUnknown(stored);
        MsgBoxResponder::Clear();
        Click(save);
        QCOMPARE(BoxTexts(), QStringList{FailureInOwnWords(errnum::kCommitUnknown, QString())});
        QVERIFY(!isSaved());
        g.Back();
        QCOMPARE(g.Count(countSql), stored ? 1.0 : 0.0);
        MsgBoxResponder::Clear();
        Click(save);
        if (stored)
            QCOMPARE(BoxTexts(), QStringList{QStringLiteral("单据“") + number +
                                             QStringLiteral("”的修改在上次保存时已经保存了（当时与服务器的连接断开，没能确认保存的结果），这次不再重复保存。")});
        else
            QCOMPARE(BoxTexts(), QStringList{settlement ? QStringLiteral("成功保存！") : QStringLiteral("成功修改。")});
        QVERIFY(isSaved());
        QVERIFY(!save->isEnabled());
        QCOMPARE(g.Count(countSql), 1.0);
        QCOMPARE(g.Count(QStringLiteral("select count(*) from ") + k.HeadTable()), 1.0);
        QCOMPARE(g.Count(QStringLiteral("select %1Ver from %2").arg(QString::fromLatin1(k.headStem), k.HeadTable())), 1.0);
    }

    // The cost-price change and the quick price adjustment of a saved receipt whose
    // COMMIT lost its answer: a box of their own, saying where to see whether the
    // change took (the goods' prices in 商品 management), not the document save's
    // advice to look in a document list where nothing of theirs is listed; the dialog
    // stays, and 调整 again writes the same prices once the server is back.
    void priceChangesUnknownInTheirOwnWords_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("cost");
        for (DbEngine e : testsupport::Engines())
            for (bool cost : {true, false})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + (cost ? QStringLiteral(": cost price") : QStringLiteral(": quick adjustment"))))
                    << int(e) << cost;
    }
    void priceChangesUnknownInTheirOwnWords()
    {
        QFETCH(bool, cost);
        LostGround g(testsupport::CurrentEngine());
        PinWriterClock(Feb(12, 9, 0, 0));
        const DocKind& k = RowDocKind("Cgjhd");
        Doc doc;
        doc.num = QStringLiteral("CG-1");
        doc.date = Feb(12);
        doc.lines = {{21, 2}};
        const DocSaveOutcome receipt = SaveNewDocument(StockKindRow(k), KindDraft(k, doc), true);
        QVERIFY2(receipt.saved, qPrintable(Boxes()));
        // The goods' cost price unlike the price received at, so that a change is offered.
        Exec("update TSp set SpCbj=0.5, SpJhj=0.5 where SpId=21");
        std::unique_ptr<PopupDialog> d;
        QPushButton* ok = nullptr;
        if (cost) {
            auto* c = new frmyw_Cgjhd_ChangeCbj;
            d.reset(c);
            c->recMx = GetCgjhdChangeCbjRows(receipt.id);
            QVERIFY(c->recMx && c->recMx->RecordCount() == 1);
            c->Init();
            ok = c->btnOk;
        } else {
            auto* t = new frmyw_Cgjhd_Tj;
            d.reset(t);
            t->mdblCgjhdId = receipt.id;
            t->Init();
            ok = t->btnOk;
        }
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        const QString changed = cost ? QStringLiteral("select count(*) from TSp where SpId=21 and SpCbj<>0.5")
                                     : QStringLiteral("select count(*) from TSp where SpId=21 and SpJhj<>0.5");
        const QString own = cost ? CgjhdCbjUnknownText() : CgjhdTjUnknownText();
        g.LoseNextCommitUnknown(true);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbOK);  // 是否确认开始调整？
        Click(ok);
        if (g.proxy) QVERIFY(g.proxy->Dropped());
        QCOMPARE(BoxTexts(), (QStringList{QStringLiteral("是否确认开始调整？"), own}));
        QVERIFY(!own.contains(QStringLiteral("单据列表")));
        QVERIFY(own.contains(QStringLiteral("“商品”管理")));
        QCOMPARE(MsgBoxResponder::Records().back().icon, vb::vbCritical);
        QVERIFY(d->isVisible());
        g.Back();
        QCOMPARE(g.Count(changed), 1.0);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbOK);
        Click(ok);
        QCOMPARE(BoxTexts(), (QStringList{QStringLiteral("是否确认开始调整？"), QStringLiteral("调整成功。")}));
        QCOMPARE(g.Count(changed), 1.0);
    }
};

TVRN_TEST_MAIN(TestUnknownSave)
#include "tst_unknownsave.moc"
