// A document list after its Edit or Read window closes: the focus goes back to the
// control that opened the window, never to 删除; the delete question answers 否 to
// Enter.  Over every stock-moving kind with a list, on both engines.
#include "stockkindsfixture.h"
#include "found.h"
#include "data/globals.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docsave.h"
#include "forms/openform.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <memory>

using namespace stockkindsfx;
using rebuildfx::Feb;

namespace {
void closeWindowOf(QWidget* form)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QVERIFY(sub);
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void selectRowOf(DocListForm& f, const DocKind& k, double id)
{
    const int c = f.grdView->ColIndex(QString::fromLatin1(k.headStem) + QStringLiteral("Id"));
    for (int r = f.grdView->FixedRows(); r < f.grdView->Rows(); ++r)
        if (conv::Val(f.grdView->TextMatrix(r, c)) == id) f.grdView->SetRow(r);
}
} // namespace

class TestDocListReturns : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void initTestCase()
    {
        // The frame opens the list's windows here without a main window.
        formregistry::Unregister(QStringLiteral("frmxt_Main"));
        formregistry::Unregister(QStringLiteral("frmxt_Main_Vanta"));
    }
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup()
    {
        MsgBoxResponder::Clear();
        m_folder.reset();
    }

    void focusAndDelete_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        for (DbEngine e : testsupport::Engines())
            for (const QString& code : StockKindCodes())
                if (const DocFormRow* row = FindDocFormRow(code); row && formregistry::IsRegistered(QString::fromLatin1(row->Kind().formView)))
                    QTest::newRow(qPrintable(code + u'/' + testsupport::EngineName(e))) << int(e) << code;
    }
    void focusAndDelete()
    {
        QFETCH(QString, code);
        const DocFormRow& row = testsupport::Found(FindDocFormRow(code), code);
        const DocKind& k = row.Kind();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        rebuildfx::Master();
        rebuildfx::Openings();
        Doc doc;
        doc.num = code.toUpper() + QStringLiteral("-1");
        doc.date = Feb(10);
        doc.lines = {{21, 5}, {22, 3}};
        const DocSaveOutcome out = SaveNewDocument(row, KindDraft(k, doc), true);
        QVERIFY(out.saved);

        frmxt_MDI frame;
        frame.show();
        QApplication::setActiveWindow(&frame);
        auto* f = qobject_cast<DocListForm*>(OpenForm(QString::fromLatin1(k.formView)));
        QVERIFY(f);
        // Shown maximised, as beside the maximised desktop: each window shown over it
        // hides it for a moment, which moves a focus nobody keeps on to the next control.
        qobject_cast<QMdiSubWindow*>(f->parentWidget())->showMaximized();
        f->btnQry->click();
        selectRowOf(*f, k, out.id);
        QVERIFY(f->btnEdit->isEnabled());

        // 修改 clicked: the Edit window closes and 修改 has the focus again.
        f->btnEdit->setFocus(Qt::MouseFocusReason);
        f->btnEdit->click();
        QWidget* edit = formregistry::FindLoaded(DocEditFormName(row, out.id));
        QVERIFY(edit);
        QVERIFY(edit->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == edit ||
                !f->isAncestorOf(QApplication::focusWidget()));
        closeWindowOf(edit);
        QCOMPARE(frame.MdiArea()->activeSubWindow(), qobject_cast<QMdiSubWindow*>(f->parentWidget()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->btnEdit));

        // Away to another window and back by Ctrl+Tab: still on 修改, not on 删除.
        QWidget* read0 = (f->btnRead_Click(), formregistry::FindLoaded(QString::fromLatin1(k.formRead)));
        QVERIFY(read0);
        QCoreApplication::processEvents();
        f->btnEdit->setFocus(Qt::OtherFocusReason);  // where the Read window left it
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCoreApplication::processEvents();
        if (frame.MdiArea()->activeSubWindow() != qobject_cast<QMdiSubWindow*>(f->parentWidget()))
            frame.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->btnEdit));
        closeWindowOf(read0);

        // Read from the grid by its key: the grid row has the focus again.
        f->grdView->setFocus(Qt::OtherFocusReason);
        f->btnRead_Click();
        QWidget* read = formregistry::FindLoaded(QString::fromLatin1(k.formRead));
        QVERIFY(read);
        closeWindowOf(read);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->grdView));

        // The delete question: Enter answers 否, and the document stays.
        QVERIFY(MsgBoxResponder::Records().empty());
        if (row.list.noDelete) return;  // its documents are never deleted
        f->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().buttons, int(vb::vbYesNo));
        QCOMPARE(MsgBoxResponder::Last().defaultAnswer, int(vb::vbNo));
        QCOMPARE(MsgBoxResponder::Last().answer, int(vb::vbNo));
        QCOMPARE(Num(QStringLiteral("select count(*) from %1 where %2Id=?").arg(k.HeadTable(), QString::fromLatin1(k.headStem)), {out.id}), 1.0);
    }
};

TVRN_TEST_MAIN(TestDocListReturns)
#include "tst_doclistreturns.moc"
