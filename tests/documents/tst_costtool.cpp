// 显示成本 in 其他功能 shows and hides the cost as a clerk uses it: by the menu's keys
// (the button, Down, Enter) and by the tool's own trigger, in every New and Read form
// that offers it.  Its tick says what the grid shows.
#include "everykindfixture.h"
#include "found.h"
#include "documents/engine/docreadform.h"
#include "forms/openform.h"
#include "platform/bands.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

using namespace everykindfx;

namespace {
// Presses the form's 其他功能 button from the keyboard, then Down and Enter in the menu
// it opens: the first tool, 显示成本.
void ChooseFirstOtherTool(QPushButton& button)
{
    button.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&button, Qt::Key_Space);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY2(menu, "the menu did not open");
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(!QApplication::activePopupWidget());
}

// Why the grid's cost columns do not show as `shown` says (empty when they do).
QString CostColumns(const DocFormRow& row, const VSFlexGrid& grd, bool shown)
{
    QStringList wrong;
    int n = 0;
    for (const DocLineColumn& c : row.LineColumns(DocColumnUse::All)) {
        if (!c.cost) continue;
        const int i = grd.ColIndex(QString::fromLatin1(c.key));
        if (i < 0) continue;
        ++n;
        if (grd.ColHidden(i) == shown) wrong << QString::fromLatin1(c.key);
    }
    if (n == 0) return QStringLiteral("no cost column");
    return wrong.join(u',');
}

BandTool* ShowLrTool(ActiveBar& bar) { return bar.Bands(QStringLiteral("popMxBtn"))->FindTool(QStringLiteral("tolMxBtnShowLr")); }
} // namespace

class TestCostTool : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { MsgBoxResponder::Clear(); }

    void showCostByTheMenu_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("read");
        for (DbEngine e : testsupport::Engines())
            for (const QString& code : EngineFormKinds()) {
                const DocKind& k = testsupport::Found(FindDocKind(code), code);
                if (!k.KeepsCost()) continue;
                QTest::newRow(qPrintable(code + QStringLiteral(" New/") + testsupport::EngineName(e))) << int(e) << code << false;
                if (*k.formRead)
                    QTest::newRow(qPrintable(code + QStringLiteral(" Read/") + testsupport::EngineName(e))) << int(e) << code << true;
            }
    }
    void showCostByTheMenu()
    {
        QFETCH(QString, code);
        QFETCH(bool, read);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        Answers answers;
        frmxt_MDI frame;
        frame.resize(1200, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        const DocKind& k = testsupport::Found(FindDocKind(code), code);
        auto* f = qobject_cast<DocNewForm*>(OpenForm(QString::fromLatin1(k.formNew)));
        QVERIFY(f);
        const DocFormRow& row = f->Row();
        QWidget* form = f;
        ActiveBar* bar = f->mnuMain;
        VSFlexGrid* grd = f->grdMx;
        QPushButton* other = f->btnOtherFunc;
        QWidget* zlr = f->txtZlr;
        if (read) {
            FillNewForm(*f);
            f->btnSave_Click();
            QVERIFY2(f->IsSaved(), qPrintable(Boxes()));
            MsgBoxResponder::Clear();
            auto* r = qobject_cast<DocReadForm*>(OpenForm(QString::fromLatin1(k.formRead), f->mdblId));
            QVERIFY(r);
            form = r;
            bar = r->mnuMain;
            grd = r->grdMx;
            other = r->btnOtherFunc;
            zlr = r->txtZlr;
        }
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->showMaximized();
        QCoreApplication::processEvents();
        BandTool* tool = ShowLrTool(*bar);
        QVERIFY(tool);
        QVERIFY(!tool->isChecked());
        QCOMPARE(CostColumns(row, *grd, false), QString());

        ChooseFirstOtherTool(*other);
        QVERIFY(tool->isChecked());
        QCOMPARE(CostColumns(row, *grd, true), QString());
        if (zlr) QVERIFY(zlr->isVisibleTo(form));
        ChooseFirstOtherTool(*other);
        QVERIFY(!tool->isChecked());
        QCOMPARE(CostColumns(row, *grd, false), QString());
        if (zlr) QVERIFY(!zlr->isVisibleTo(form));

        // The tool's own trigger (its menu entry clicked) does the same.
        tool->trigger();
        QVERIFY(tool->isChecked());
        QCOMPARE(CostColumns(row, *grd, true), QString());
        tool->trigger();
        QVERIFY(!tool->isChecked());
        QCOMPARE(CostColumns(row, *grd, false), QString());
        QCOMPARE(Boxes(), QString());
        frame.MdiArea()->closeAllSubWindows();
    }
};

TVRN_TEST_MAIN(TestCostTool)
#include "tst_costtool.moc"
