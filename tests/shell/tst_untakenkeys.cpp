// Keys that reach what takes none are told, as typing on a read-only cell is: a key or
// a paste (Ctrl+V, Shift+Insert) on a read-only box (a list's 记录数, the desktop's days
// before 重新设定) or on a list's grid, one box a run, the box or grid left as it was;
// and a caption's letter leads where it says: 检索结果(&L) of every document list to
// its result grid, never to the read-only count beside it.
#include "dbfixture.h"
#include "testsupport.h"
#include "typing.h"
#include "data/globals.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docrow.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "printing/deftemplates.h"
#include "shell/querypage.h"
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

QStringList told()
{
    QStringList out;
    for (const MsgBoxRecord& r : MsgBoxResponder::Records()) out << r.text;
    return out;
}

bool shownActive(QWidget& w)
{
    w.resize(1000, 700);
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// The document lists of the program, by form name.
QStringList documentLists()
{
    QStringList out;
    for (const DocFormRow* r : DocFormRows()) {
        const QString form = QString::fromLatin1(r->Kind().formView);
        if (!form.isEmpty() && formregistry::IsRegistered(form) && !out.contains(form)) out << form;
    }
    return out;
}

// Presses the keys a clerk means by `how` on `w`: typed text, or a paste key.
void press(QWidget* w, const QString& how)
{
    if (how == QLatin1String("Ctrl+V")) QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    else if (how == QLatin1String("Shift+Insert")) QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
    else testsupport::TypeText(w, how);
}

const QString kCountTold = QStringLiteral("“记录数”一栏不能输入，刚才输入的未予接受。");
const QString kDaysTold = QStringLiteral("“天数”一栏不能输入，刚才输入的未予接受。");
const QString kListTold = QStringLiteral("这个列表不能输入，刚才输入的未予接受。");

} // namespace

class TestUntakenKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void initTestCase()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        testsupport::SqliteOnly("what a key reaches asks the database nothing; the windows only need one to open");
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (1, '001', '管理员', 'admin')");
        pdblCurrentCzyId = 1;
        WriteDefaultTemplates(pstrAppPath);
        QApplication::clipboard()->setText(QStringLiteral("30"));  // a figure the open days box takes
    }
    void cleanupTestCase() { m_folder.reset(); }
    void init()
    {
        MsgBoxResponder::Clear();
        SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    }
    void cleanup()
    {
        SetModalRunner({});
        MsgBoxResponder::Clear();
    }

    // In every document list Alt+L goes to the result grid, from the criteria; what is
    // typed there is told as on any list, and what is typed or pasted on the count
    // beside it is told in the count's words, the count unchanged.
    void resultLetterLeadsToTheResults_data()
    {
        QTest::addColumn<QString>("form");
        for (const QString& form : documentLists()) QTest::newRow(qPrintable(form)) << form;
    }
    void resultLetterLeadsToTheResults()
    {
        QFETCH(QString, form);
        std::unique_ptr<QWidget> list(formregistry::Create(form));
        QVERIFY(list);
        QVERIFY(shownActive(*list));
        auto* grid = list->findChild<VSFlexGrid*>(QStringLiteral("grdView"));
        auto* count = list->findChild<NumberBox*>(QStringLiteral("txtResultJls"));
        QVERIFY(grid && count);
        QWidget* start = list->findChild<QWidget*>(QStringLiteral("btnQry"));
        QVERIFY(start);
        start->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus && (focus == grid || grid->isAncestorOf(focus)), qPrintable(focus ? focus->objectName() : QStringLiteral("nothing")));
        testsupport::TypeText(focus, QStringLiteral("7"));
        QCOMPARE(told(), QStringList{kListTold});
        const QString before = count->text();
        for (const QString& how : {QStringLiteral("7"), QStringLiteral("Ctrl+V"), QStringLiteral("Shift+Insert")}) {
            MsgBoxResponder::Clear();
            count->setFocus(Qt::MouseFocusReason);
            press(QApplication::focusWidget(), how);
            QVERIFY2(told() == QStringList{kCountTold}, qPrintable(how + QStringLiteral(": ") + told().join(u'|')));
            QCOMPARE(count->text(), before);
        }
    }

    // The desktop's days before 重新设定: a key, a scan (one box for its run) or a paste
    // is told and the days stay; open by 重新设定 the box takes them without a word.
    // The lists beside it take no paste either, told as a typed key is.
    void desktopDaysAndListsTellWhatTheyTakeNot_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a key") << "5";
        QTest::newRow("a scan") << "6901234567892";
        QTest::newRow("Ctrl+V") << "Ctrl+V";
        QTest::newRow("Shift+Insert") << "Shift+Insert";
    }
    void desktopDaysAndListsTellWhatTheyTakeNot()
    {
        QFETCH(QString, how);
        QWidget host;
        host.setObjectName(QStringLiteral("frmxt_Main"));
        auto* page = new QryPage(QStringLiteral("frmxt_Main"), &host);
        (new QVBoxLayout(&host))->addWidget(page);
        QVERIFY(shownActive(host));
        NumberBox* days = page->txtPfxsdJqyjsDays;
        const QString before = days->text();
        days->setFocus(Qt::MouseFocusReason);
        press(QApplication::focusWidget(), how);
        QVERIFY2(told() == QStringList{kDaysTold}, qPrintable(told().join(u'|')));
        QCOMPARE(days->text(), before);
        // Open for a new number: typed in, nothing told.
        MsgBoxResponder::Clear();
        page->btnResetPfxsdJqyjs->click();
        days->setFocus(Qt::MouseFocusReason);
        days->selectAll();
        press(QApplication::focusWidget(), how.size() > 1 && how.at(0).isDigit() ? QStringLiteral("9") : how);  // a figure the days take
        QVERIFY2(told().isEmpty(), qPrintable(told().join(u'|')));
        QVERIFY(days->text() != before);
        // The list above: a paste told as a key is.
        MsgBoxResponder::Clear();
        page->grdYs->setFocus(Qt::MouseFocusReason);
        press(page->grdYs, how);
        QVERIFY2(told() == QStringList{kListTold}, qPrintable(told().join(u'|')));
    }
};

TVRN_TEST_MAIN(TestUntakenKeys)
#include "tst_untakenkeys.moc"
