// A box raised from a window of the frame gives the window back when it is answered:
// the window that raised it stays the active one of the work area, in front of the
// desktop, with the focus in the grid the clerk was working in.  Real boxes, answered
// by their keys, raised by what the clerk types or clicks in a document's line grid, a
// settlement's grid, a master list and a report's goods row.
#include "../documents/cgjhdfixture.h"
#include "found.h"
#include "documents/engine/docnewform.h"
#include "documents/settlement/settlementform.h"
#include "forms/openform.h"
#include "forms/rptform.h"
#include "master/engine/partnerwindow.h"
#include "platform/treeview.h"
#include "records/dockinds.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>

using namespace cgjhdfx;

namespace {
QString Name(const QWidget* w)
{
    if (!w) return QStringLiteral("(none)");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Answers every box that comes up with a key, as the clerk does, while it lives; the
// texts of the boxes answered.
struct BoxAnswerer {
    QStringList texts;
    QTimer timer;
    explicit BoxAnswerer(Qt::Key key)
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this, key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("answered").toBool()) return;
            box->setProperty("answered", true);
            texts << box->text();
            QTest::keyClick(box, key);
        });
        timer.start();
    }
};

// The clerk types `text` into the grid's current cell and presses Enter.
void TypeAndEnter(VSFlexGrid& grd, const QString& text)
{
    // The first key opens the cell's editor, which takes the rest.
    QTest::keyClicks(&grd, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    QVERIFY2(editor && editor != &grd && grd.isAncestorOf(editor), qPrintable(Name(editor)));
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
}

// A settled receipt of the supplier 301, owing 300.
void OpenReceipt()
{
    const DocKind& d = testsupport::Found(FindDocKind(QStringLiteral("Cgjhd")), QStringLiteral("Cgjhd"));
    const QString h = QString::fromLatin1(d.headStem);
    Exec(QStringLiteral("insert into %1 (%2Id, %2Num, %2GysId, %2Date, %2Zje, %2%3, %2%4) values (1,'R1',301,?,300,0,300)")
             .arg(d.HeadTable(), h, QString::fromLatin1(d.paid), QString::fromLatin1(d.owed)),
         {QDateTime(QDate(2026, 3, 2), QTime(9, 0))});
    Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金支付')");
}
} // namespace

class TestBoxReturn : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        MsgBoxResponder::Activate();
        MsgBoxResponder::Clear();
    }

    void boxGivesTheWindowBack_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("box");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = QStringLiteral("/") + testsupport::EngineName(e);
            QTest::newRow(qPrintable("document grid" + n)) << int(e) << "document grid" << "数量要求大于 0 。";
            QTest::newRow(qPrintable("settlement grid" + n)) << int(e) << "settlement grid" << "该采购进货单已经在结算明细列表中了。";
            QTest::newRow(qPrintable("master list" + n)) << int(e) << "master list" << "简称不能空。";
            QTest::newRow(qPrintable("report frame" + n)) << int(e) << "report frame" << "找不到条码为“999”的商品，请检查后重试。";
        }
    }
    void boxGivesTheWindowBack()
    {
        QFETCH(QString, where);
        QFETCH(QString, box);
        testsupport::ProgramFolder pf;
        FillFixture();
        if (where == QLatin1String("settlement grid")) OpenReceipt();
        if (where == QLatin1String("master list")) {
            Exec("insert into TGyslb (GyslbId, GyslbParentId, GyslbCode, GyslbName) values (1,0,'01','华东')");
            Exec("insert into TGys (GysId, GysGyslbId, GysCode, GysNum, GysName) values (310,1,'01-001','A1','甲')");
        }
        MsgBoxResponder::Deactivate();  // real boxes, answered by their keys
        frmxt_MDI frame;  // opens the desktop first, as the program does
        frame.resize(1200, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QVERIFY(frame.MdiArea()->activeSubWindow());

        QWidget* form = nullptr;
        VSFlexGrid* grd = nullptr;
        std::function<void()> raise;
        if (where == QLatin1String("document grid")) {
            auto* f = qobject_cast<DocNewForm*>(OpenForm(QStringLiteral("frmyw_Cgjhd_New")));
            QVERIFY(f);
            ChooseAll(*f);
            QVERIFY(static_cast<SpLineTarget&>(*f).InitRowById(11, f->BlankRow()));
            form = f;
            grd = f->grdMx;
            // The quantity of the entry row, 0.
            raise = [f] {
                f->grdMx->SetRow(f->BlankRow());
                f->grdMx->SetCol(Col(*f, "CgjhdMxSl"));
                TypeAndEnter(*f->grdMx, QStringLiteral("0"));
            };
        } else if (where == QLatin1String("settlement grid")) {
            auto* f = qobject_cast<SettlementForm*>(OpenForm(QString::fromLatin1(testsupport::Found(FindDocKind(QStringLiteral("Cgjhjsd")), QStringLiteral("Cgjhjsd")).formNew)));
            QVERIFY(f);
            auto* n = qobject_cast<SettlementNewForm*>(f);
            QVERIFY(n);
            n->cboPartner->SetListIndex(-1);
            n->cboPartner->setEditText(QStringLiteral("甲供应商"));
            n->btnPartnerOk_Click();
            QCOMPARE(f->grdCandidates->Rows(), f->grdCandidates->FixedRows() + 1);
            form = f;
            grd = f->grdCandidates;
            // The receipt double-clicked twice: the second time it is already listed.
            raise = [f] {
                VSFlexGrid* g = f->grdCandidates;
                const QPoint at = g->visualRect(g->Model()->index(0, g->ColIndex(f->Row().Doc("Num")))).center();
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
                QCOMPARE(f->grdMx->Rows(), f->grdMx->FixedRows() + 1);
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
            };
        } else if (where == QLatin1String("master list")) {
            auto* w = qobject_cast<partnerwin::PartnerWindow*>(OpenForm(QStringLiteral("frmyw_Gys_Syb")));
            QVERIFY(w);
            TreeNode* node = w->tvwSyb->Nodes().Item(QStringLiteral("1K"));
            QVERIFY(node);
            w->tvwSyb->SetSelectedItem(node);
            w->tvwSyb_NodeClick(node);
            QCOMPARE(w->grdList->Rows(), 2);
            form = w;
            grd = w->grdList;
            // The short name cleared: typed as a blank.
            raise = [w] {
                w->grdList->SetRow(1);
                w->grdList->SetCol(w->grdList->ColIndex(QStringLiteral("GysName")));
                TypeAndEnter(*w->grdList, QStringLiteral(" "));
            };
        } else {
            QWidget* r = OpenForm(QStringLiteral("frmtj_Pfxsd_ZdsdZdspAkhHz"), [](QWidget& w) {
                dynamic_cast<RptForm&>(w).Ready();
                return true;
            });
            QVERIFY(r);
            auto* g = r->findChild<VSFlexGrid*>(QStringLiteral("grdSp"));
            QVERIFY(g);
            form = r;
            grd = g;
            // A barcode no goods has.
            raise = [g] {
                g->SetRow(1);
                g->SetCol(g->ColIndex(QStringLiteral("SpTm")));
                TypeAndEnter(*g, QStringLiteral("999"));
            };
        }
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        QVERIFY(sub);
        sub->showMaximized();
        QCoreApplication::processEvents();
        QCOMPARE(frame.MdiArea()->activeSubWindow(), sub);
        grd->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grd));

        BoxAnswerer boxes(Qt::Key_Return);
        raise();
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY(!boxes.texts.isEmpty());
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QCoreApplication::processEvents();
        boxes.timer.stop();
        // One box, once: the editor's loss of the focus to the box is no second answer.
        QCOMPARE(boxes.texts, QStringList{box});
        QMdiSubWindow* active = frame.MdiArea()->activeSubWindow();
        QCOMPARE(Name(active ? active->widget() : nullptr), Name(form));
        if (where == QLatin1String("document grid")) {
            // The quantity refused by its range: the clerk is back in the cell's editor,
            // on what he typed.
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus && grd->isAncestorOf(focus), qPrintable(Name(focus)));
            auto* editor = qobject_cast<QLineEdit*>(focus);
            QVERIFY(editor);
            QCOMPARE(editor->selectedText(), QStringLiteral("0"));
            QTest::keyClick(editor, Qt::Key_Escape);  // given up: the cell keeps its figure
            QVERIFY(!grd->IsEditing());
        } else {
            QCOMPARE(Name(QApplication::focusWidget()), Name(grd));
        }
        frame.MdiArea()->closeAllSubWindows();
    }
};

TVRN_TEST_MAIN(TestBoxReturn)
#include "tst_boxreturn.moc"
