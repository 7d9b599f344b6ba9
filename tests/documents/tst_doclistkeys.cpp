// A document list opened from the desktop's menu takes the keyboard at once, and the
// access keys of its criteria work by the key as a clerk presses them:
// a row whose date or figure counts only with a comparison (日期, 结算期限, 数量合计 …)
// is reached by its letter from the moment the list opens: the comparison first, while
// its box waits for one, and the box once a comparison is chosen.  Over every kind's
// list and every such row of it.
#include "dbfixture.h"
#include "testsupport.h"
#include "data/globals.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docrow.h"
#include "forms/openform.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/modal.h"
#include "platform/vsgrid.h"
#include "printing/deftemplates.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace {

// The list windows of the kinds, by form name (two kinds may share none).
QStringList listForms()
{
    QStringList out;
    for (const DocFormRow* r : DocFormRows()) {
        const QString form = QString::fromLatin1(r->Kind().formView);
        if (!form.isEmpty() && !out.contains(form) && formregistry::IsRegistered(form)) out << form;
    }
    return out;
}

// The page of the criteria that holds `w`.
int pageOf(QTabWidget& pages, QWidget* w)
{
    for (int i = 0; i < pages.count(); ++i)
        if (pages.widget(i)->isAncestorOf(w)) return i;
    return -1;
}

bool focusIn(QWidget* w)
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

} // namespace

class TestDocListKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

    // The ground a list opens on: an operator and the print templates.
    static void listGround()
    {
        testsupport::SqliteOnly("the keys do not depend on the engine; the list only needs a database to open");
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (1, '001', '管理员', 'admin')");
        pdblCurrentCzyId = 1;
        WriteDefaultTemplates(pstrAppPath);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
        SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    }
    void cleanup()
    {
        SetModalRunner({});
        MsgBoxResponder::Clear();
        m_folder.reset();
    }

    // Opened in the frame over the desktop, as 浏览 opens it: the keys go to the list,
    // not to the desktop behind it (a list of one criteria page, whose page tabs are not
    // shown, as much as the others).
    void openedListTakesTheKeys_data() { comparedRowsByTheirLetters_data(); }
    void openedListTakesTheKeys()
    {
        QFETCH(QString, form);
        listGround();
        frmxt_MDI frame;
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QMdiSubWindow* desktop = frame.MdiArea()->subWindowList().value(0);
        QVERIFY(desktop);
        frame.MdiArea()->setActiveSubWindow(desktop);
        QVERIFY(desktop->isAncestorOf(QApplication::focusWidget()));
        auto* list = qobject_cast<DocListForm*>(OpenForm(form));
        QVERIFY(list);
        QCoreApplication::processEvents();
        QVERIFY2(focusIn(list), qPrintable(QStringLiteral("the keyboard is on %1").arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"))));
        // Its first row's letter, 日期(&J), goes to the date's comparison; 检索条件(&T)
        // into the criteria page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), list->Control(list->Row().list.criteria.front().compareCombo));
        list->grdView->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        auto* pages = list->findChild<QTabWidget*>(QStringLiteral("tabMain"));
        QVERIFY2(focusIn(pages), qPrintable(QStringLiteral("检索条件: the keyboard is on %1").arg(QApplication::focusWidget()->objectName())));
        frame.MdiArea()->closeAllSubWindows();
    }

    void comparedRowsByTheirLetters_data()
    {
        QTest::addColumn<QString>("form");
        for (const QString& form : listForms()) QTest::newRow(qPrintable(form)) << form;
    }
    void comparedRowsByTheirLetters()
    {
        QFETCH(QString, form);
        listGround();
        std::unique_ptr<QWidget> w(formregistry::Create(form));
        auto* list = qobject_cast<DocListForm*>(w.get());
        QVERIFY(list);
        list->show();
        QApplication::setActiveWindow(list);
        QVERIFY(QTest::qWaitForWindowActive(list));
        auto* pages = list->findChild<QTabWidget*>(QStringLiteral("tabMain"));
        QVERIFY(pages);
        int rows = 0;
        for (const DocListCriterion& c : list->Row().list.criteria) {
            if (!*c.compareCombo || c.kind == DocCriterionKind::DateTo) continue;  // an upper bound stands under its lower bound's label
            QWidget* cmp = list->Control(c.compareCombo);
            QWidget* box = list->Control(c.control);
            QVERIFY(cmp && box);
            if (cmp->isHidden() || !cmp->isEnabled()) continue;  // a figure at cost out of the operator's sight
            QLabel* label = nullptr;
            for (QLabel* l : list->findChildren<QLabel*>())
                if (l->text() == QString::fromUtf8(c.label)) label = l;
            QVERIFY2(label, c.label);
            const QKeySequence letter = QKeySequence::mnemonic(label->text());
            if (letter.isEmpty()) continue;
            const QKeyCombination key = letter[0];
            const QString what = form + u' ' + QString::fromUtf8(c.label);
            pages->setCurrentIndex(pageOf(*pages, cmp));
            QVERIFY2(!box->isEnabled(), qPrintable(what + QStringLiteral(": the box is open before a comparison")));
            // A letter two rows share goes to each in turn: a few presses reach this one.
            auto press = [&](QWidget* target) {
                for (int i = 0; i < 3 && !focusIn(target); ++i) QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
                return focusIn(target);
            };
            list->grdView->setFocus();
            QVERIFY2(press(cmp), qPrintable(what + QStringLiteral(": the letter did not reach the comparison")));
            // The clerk chooses a comparison by the keyboard; the box opens.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QVERIFY2(qobject_cast<QComboBox*>(cmp)->currentIndex() >= 0 && box->isEnabled(), qPrintable(what));
            list->grdView->setFocus();
            QVERIFY2(press(box), qPrintable(what + QStringLiteral(": the letter did not reach the box")));
            // Reset: the comparison gone, the letter is the comparison's again.
            list->btnReset->click();
            QVERIFY(!box->isEnabled());
            list->grdView->setFocus();
            QVERIFY2(press(cmp), qPrintable(what + QStringLiteral(": after the reset the letter did not reach the comparison")));
            ++rows;
        }
        QVERIFY2(rows > 0, qPrintable(form + QStringLiteral(": no row with a comparison")));
        list->close();
    }

    // A letter that a criteria row shares with a page of the criteria (支付日期(&2) and
    // 第二页(&2) in 零售销售单's list) goes round both from wherever the clerk is, the
    // row's page brought forward when another page is shown: four presses from the
    // grid reach the row, the page, the row and the page.  Over every list with such
    // a letter.
    void sharedLetterRoundsThePages()
    {
        listGround();
        int shared = 0;
        for (const QString& form : listForms()) {
            std::unique_ptr<QWidget> w(formregistry::Create(form));
            auto* list = qobject_cast<DocListForm*>(w.get());
            QVERIFY2(list, qPrintable(form));
            list->show();
            QApplication::setActiveWindow(list);
            QVERIFY(QTest::qWaitForWindowActive(list));
            auto* pages = list->findChild<QTabWidget*>(QStringLiteral("tabMain"));
            QVERIFY(pages);
            for (int tab = 0; tab < pages->count(); ++tab) {
                const QKeySequence letter = QKeySequence::mnemonic(pages->tabText(tab));
                if (letter.isEmpty()) continue;
                QLabel* row = nullptr;
                for (QLabel* l : list->findChildren<QLabel*>())
                    if (l->buddy() && l->isEnabled() && !pages->widget(tab)->isAncestorOf(l) && pageOf(*pages, l) >= 0 &&
                        QKeySequence::mnemonic(l->text()) == letter)
                        row = l;
                if (!row) continue;
                ++shared;
                const int rowPage = pageOf(*pages, row);
                const QString what = form + u' ' + row->text() + u' ' + pages->tabText(tab);
                const QKeyCombination key = letter[0];
                pages->setCurrentIndex(rowPage);
                list->grdView->setFocus();
                for (int press = 0; press < 4; ++press) {
                    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
                    const QString at = what + QStringLiteral(", press %1: page %2, the keyboard on %3")
                                                  .arg(press + 1)
                                                  .arg(pages->currentIndex())
                                                  .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"));
                    if (press % 2 == 0)
                        QVERIFY2(pages->currentIndex() == rowPage && focusIn(row->buddy()), qPrintable(at));
                    else
                        QVERIFY2(pages->currentIndex() == tab && focusIn(pages->widget(tab)), qPrintable(at));
                }
                // From the other page itself, where the clerk works in its boxes: the row.
                pages->setCurrentIndex(tab);
                if (QWidget* first = pages->widget(tab)->nextInFocusChain(); first && pages->widget(tab)->isAncestorOf(first)) first->setFocus();
                QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
                QVERIFY2(pages->currentIndex() == rowPage && focusIn(row->buddy()), qPrintable(what + QStringLiteral(": from the page itself")));
            }
            list->close();
        }
        QVERIFY2(shared > 0, "no list has a criteria row that shares its letter with a page of the criteria");
    }
};

TVRN_TEST_MAIN(TestDocListKeys)
#include "tst_doclistkeys.moc"
