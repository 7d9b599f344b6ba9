// A document window saved while the frame has lost the activation (the "saved" box has
// just closed and the window system has not given it back yet) stays in front when the
// frame is active again: the focus of its disabled header stays inside it and never
// reaches the desktop's controls, which would bring the desktop up.  New and Edit forms.
#include "cgjhdfixture.h"
#include "documents/cgjhd/frmyw_Cgjhd_New.h"
#include "documents/engine/docsave.h"
#include "forms/openform.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <memory>

using namespace cgjhdfx;


class TestSavedInFront : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
        SetModalRunner({});
        MsgBoxResponder::Clear();
        m_folder.reset();
    }

    void savedWindowStaysInFront_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("edit");
        for (DbEngine e : testsupport::Engines())
            for (bool edit : {false, true})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + (edit ? ": edit" : ": new"))) << int(e) << edit;
    }
    void savedWindowStaysInFront()
    {
        QFETCH(bool, edit);
        FillFixture();
        Operator op;  // the cost-price question after a receipt is declined
        frmxt_MDI frame;
        frame.resize(1200, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // The desktop: a child with controls of its own, opened first.
        auto* desk = new QWidget;
        desk->setObjectName(QStringLiteral("desk"));
        auto* deskBox = new QLineEdit(desk);
        deskBox->setObjectName(QStringLiteral("txtGsName"));
        QMdiSubWindow* deskSub = frame.MdiArea()->addSubWindow(desk);
        deskSub->showMaximized();

        DocNewForm* f = nullptr;
        if (edit) {
            const double id = NewOne();
            QVERIFY(id > 0);
            f = qobject_cast<DocNewForm*>(OpenForm(QStringLiteral("frmyw_Cgjhd_Edit"), id));
        } else {
            f = qobject_cast<DocNewForm*>(OpenForm(QStringLiteral("frmyw_Cgjhd_New")));
            QVERIFY(f);
            ChooseAll(*f);
            QVERIFY(static_cast<SpLineTarget&>(*f).InitRowById(11, f->BlankRow()));
        }
        QVERIFY(f);
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        QVERIFY(sub);
        sub->showMaximized();
        QCoreApplication::processEvents();
        QCOMPARE(frame.MdiArea()->activeSubWindow(), sub);
        // The operator leaves a header control last, then saves by the access key.
        f->Combo("cboYwy")->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->Combo("cboYwy")));
        if (edit) Type(*f, f->FirstLineRow(), "CgjhdMxSl", QStringLiteral("4"));
        MsgBoxResponder::Clear();
        // The save's box takes the activation; when it closes, nobody has it for a moment.
        testsupport::CheckFocusKeptThroughBox(frame, *f, [&] {
            f->btnSave_Click();
            QVERIFY(f->IsSaved());
        });
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->btnPrint));
    }

private:
    // A stored receipt to edit.
    double NewOne()
    {
        auto f = Make<frmyw_Cgjhd_New>("frmyw_Cgjhd_New");
        if (!f) return 0;
        ChooseAll(*f);
        static_cast<SpLineTarget&>(*f).InitRowById(11, f->BlankRow());
        const DocSaveOutcome out = SaveNewDocument(f->Row(), f->Draft(), true);
        return out.saved ? out.id : 0;
    }
};

TVRN_TEST_MAIN(TestSavedInFront)
#include "tst_savedinfront.moc"
