// The package-text setting: the option shows the global, OK stores it in TPara (adding
// the row with an empty caption), "0" when nothing was chosen, Cancel changes nothing.
#include "data/dal.h"
#include "data/globals.h"
#include "dbfixture.h"
#include "platform/msgbox.h"
#include "admin/frmsys_OperateSetting.h"
#include "testsupport.h"
#include <QPushButton>
#include <QRadioButton>

using testsupport::Num;
using testsupport::Value;

namespace {
// The buttons are numbered from 0 to 2 in their object names; another number finds nothing and
// gives null.
QRadioButton* option(QWidget& dlg, int i) { return dlg.findChild<QRadioButton*>(QStringLiteral("optPackageNoteType_%1").arg(i)); }
// Asks the database instead of the global, so that the tests can check the two separately: OK has
// to change both and Cancel neither.
QString stored() { return Value("select ParaValue from TPara where ParaName='penmSetting_PackageNoteType'").toString(); }
double rows() { return Num("select count(*) from TPara where ParaName='penmSetting_PackageNoteType'"); }
} // namespace

class TestOperateSetting : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    // The button index is the mode less one, so mode 3 ticks button 2. Modes outside 1 to 3, such
    // as 0 and 7, expect -1, which means that no button is ticked.
    void optionShowsGlobal_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("checked");
        QTest::newRow("unset") << 0 << -1;
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("2") << 2 << 1;
        QTest::newRow("3") << 3 << 2;
        QTest::newRow("other") << 7 << -1;
    }
    void optionShowsGlobal()
    {
        QFETCH(int, mode);
        QFETCH(int, checked);
        // Set before the dialog is built, because the ticked button is checked straight after
        // construction.
        penmSetting_PackageNoteType = mode;
        frmsys_OperateSetting dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("包装说明/库存说明 构成设定"));
        // With -1 expected, the comparison is false for all three buttons, so none of them may be
        // ticked.
        for (int i = 0; i < 3; ++i) QCOMPARE(option(dlg, i)->isChecked(), i == checked);
        QCOMPARE(option(dlg, 0)->text(), QStringLiteral("推荐模式       (取所有包装，由大到小构造)"));
        QCOMPARE(option(dlg, 1)->text(), QStringLiteral("件数加零数模式 (仅取最大的包装和基本单位构造)"));
        QCOMPARE(option(dlg, 2)->text(), QStringLiteral("标准单位模式   (仅取基本单位构造)"));
        // One picture is enough, so it is taken in a single data row, one that has a button
        // ticked.
        if (mode == 2) {
            const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
            QDir().mkpath(d);
            dlg.show();
            QVERIFY(dlg.grab().toImage().save(d + QStringLiteral("frmsys_OperateSetting.png")));
        }
    }

    void saves_data() { testsupport::AddEngineRows(); }
    void saves()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // Removes a row the new database may already have, so that the first OK has to add one
        // instead of changing it.
        testsupport::Exec("delete from TPara where ParaName='penmSetting_PackageNoteType'");
        // No row: nothing shown; choosing the third mode adds the row.
        penmSetting_PackageNoteType = 0;
        {
            frmsys_OperateSetting dlg;
            option(dlg, 2)->setChecked(true);
            dlg.findChild<QPushButton*>("btnOk")->click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        // Button 2 stands for mode 3. The suffix L is needed because QCOMPARE wants both sides of
        // the same type and the global is a long.
        QCOMPARE(penmSetting_PackageNoteType, 3L);
        QCOMPARE(rows(), 1.0);
        QCOMPARE(stored(), QStringLiteral("3"));
        QCOMPARE(Value("select ParaCaption from TPara where ParaName='penmSetting_PackageNoteType'").toString(), QString());
        // Cancel after a change: nothing stored, the global as it was.
        {
            frmsys_OperateSetting dlg;
            // Button 0 would store 1, so a value still at 3 shows that the choice was dropped and
            // not merely saved unchanged.
            option(dlg, 0)->setChecked(true);
            dlg.findChild<QPushButton*>("btnCancel")->click();
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
        }
        QCOMPARE(penmSetting_PackageNoteType, 3L);
        QCOMPARE(stored(), QStringLiteral("3"));
        // OK again rewrites the one row.
        {
            frmsys_OperateSetting dlg;
            option(dlg, 1)->setChecked(true);
            dlg.findChild<QPushButton*>("btnOk")->click();
        }
        // Still one row after a second save: the value was replaced, not added under the same
        // name.
        QCOMPARE(rows(), 1.0);
        QCOMPARE(stored(), QStringLiteral("2"));
        // Opened with no option shown and OK without a choice: "0" is stored.
        penmSetting_PackageNoteType = 0;
        {
            frmsys_OperateSetting dlg;
            dlg.findChild<QPushButton*>("btnOk")->click();
        }
        QCOMPARE(penmSetting_PackageNoteType, 0L);
        QCOMPARE(stored(), QStringLiteral("0"));
        // init emptied the record before this data row, so the count covers all the dialogs above:
        // neither saving nor cancelling may show a message.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }
};

TVRN_TEST_MAIN(TestOperateSetting)
#include "tst_operatesetting.moc"
