// The MDI frame's status bar, caption and close question, the idle lock, the change
// of operator and the idle setting.
#include "../start/startfixture.h"
#include "buildsettings.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "records/password.h"
#include "data/idletimer.h"
#include "platform/formregistry.h"
#include "shell/frmsys_Login_Idle.h"
#include "shell/desktoppictures.h"
#include "shell/frmxt_MDI.h"
#include "start/startup.h"
#include "testsupport.h"
#include "dbfixture.h"
#include "forms/openform.h"
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include "platform/widgets.h"

using namespace startfx;

namespace {
// A program folder prepared as start-up leaves it before the login.
struct Prepared {
    // Declared before the program start, so it is built first and destroyed last: the folder
    // outlives everything that works in it.
    testsupport::ProgramFolder pf;
    ProgramStart start;
    // The folder must be filled before PrepareSettings runs in it. Tests that need a configuration
    // value at load save it after this constructor and before they build the frame.
    explicit Prepared(long style = 0, DbEngine engine = DbEngine::SQLite)
    {
        MakeFolder(pf.Path(), style);
        start.PrepareSettings();
        if (engine == DbEngine::PostgreSQL) {
            // A network database, seeded as the folder's template, in place of the local file.
            testsupport::UseMainDatabase(engine);
            SeedMainDb(*GetMainConn());
        }
        // No login runs in these tests, so the current operator is set by hand.
        pstrCurrentCzyName = QStringLiteral("系统管理员");
        pdblCurrentCzyId = 100000001.0;
    }
    // The name, login and hashed password are bound values, so a login such as "li'si" needs no
    // escaping. The id is spliced in as text and must be a plain number.
    void AddOperator(const QString& yhm, const QString& pwd, const QString& name, const QString& id)
    {
        testsupport::Exec(QStringLiteral("insert into TCzy (CzyId, CzyYhm, CzyMm, CzyName) values (") + id +
                              QStringLiteral(", ?, ?, ?)"),
                          {yhm, HashCzyPassword(pwd), name});
    }
};
} // namespace

// A slot with a _data partner runs once per row. The tests on both engines take their rows from
// AddEngineRows and hand CurrentEngine to Prepared, so each row gets a database of its own.
class TestFrame : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    // Goes through local mode, network mode (1) and a value that is neither (5). The frame reads
    // the globals while it is built, so each mode sets them first and then builds a new frame in a
    // block of its own.
    void panelsByMode()
    {
        Prepared p;
        // The panels alone: a main window that reads no main database (this test has none).
        for (const char* n : {"frmxt_Main", "frmxt_Main_Vanta"})
            formregistry::Replace(QString::fromLatin1(n), [] { return new QWidget; });
        pstrAgentGsWeb = QStringLiteral("www.example.com");
        plngPcNum = 7;
        {
            frmxt_MDI f;
            // Built from the version macros, so a new version number does not break the test.
            QCOMPARE(f.windowTitle(), QStringLiteral("TVRN V%1.%2.%3").arg(TVRN_VERSION_MAJOR).arg(TVRN_VERSION_MINOR).arg(TVRN_VERSION_PATCH));
            QCOMPARE(f.Panel(QStringLiteral("Note"))->text(), QStringLiteral("www.example.com"));
            QCOMPARE(f.Panel(QStringLiteral("PcNum"))->text(), QStringLiteral("机号：7"));
            QCOMPARE(f.Panel(QStringLiteral("Architecture"))->text(), QStringLiteral("模式：单机模式"));
            // The frame is never shown, so isVisible would be false for every panel. isVisibleTo
            // tells whether the panel would show together with the frame.
            QVERIFY(f.Panel(QStringLiteral("LocalDb"))->isVisibleTo(&f));
            QVERIFY(!f.Panel(QStringLiteral("ServerName"))->isVisibleTo(&f));
            QVERIFY(!f.Panel(QStringLiteral("DbName"))->isVisibleTo(&f));
        }
        plngArchitecture = 1;
        pstrServer = QStringLiteral("db.local:5432");
        pstrSqlDbName = QStringLiteral("shop");
        {
            frmxt_MDI f;
            QCOMPARE(f.Panel(QStringLiteral("Architecture"))->text(), QStringLiteral("模式：网络模式"));
            QCOMPARE(f.Panel(QStringLiteral("ServerName"))->text(), QStringLiteral("服务器：db.local:5432"));
            QCOMPARE(f.Panel(QStringLiteral("DbName"))->text(), QStringLiteral("数据库：shop"));
            QVERIFY(!f.Panel(QStringLiteral("LocalDb"))->isVisibleTo(&f));
            QVERIFY(f.Panel(QStringLiteral("ServerName"))->isVisibleTo(&f));
        }
        plngArchitecture = 5;
        {
            frmxt_MDI f;
            // An unknown mode leaves the panel empty instead of falling back to one of the two
            // known texts.
            QCOMPARE(f.Panel(QStringLiteral("Architecture"))->text(), QString());
            QCOMPARE(f.NotePanelWidth(), 1);
            QVERIFY(f.MDIForm_QueryUnload());  // no question in another mode
            QVERIFY(MsgBoxResponder::Records().empty());
        }
    }

    void localDbText_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        // Thirty characters is the longest path shown whole.
        QTest::newRow("30") << QString(30, u'a') << QStringLiteral("数据库：") + QString(30, u'a');
        const QString p31 = QStringLiteral("0123456789abcdefghijKLMNOPQRSTU");
        // At 31 characters the path is cut to its first 10, six dots and its last 15. Here
        // "0123456789" and "ghijKLMNOPQRSTU" stay and "abcdef" drops out.
        QTest::newRow("31") << p31 << QStringLiteral("数据库：0123456789......ghijKLMNOPQRSTU");
    }
    void localDbText()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QCOMPARE(frmxt_MDI::LocalDbText(path), text);
    }

    // The setting is matched without regard to case, and the answer is the spelling the form is
    // registered under. A name that matches neither form gives frmxt_Main.
    void mainFormChoice_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("form");
        QTest::newRow("vanta in capitals") << "FRMXT_MAIN_VANTA" << "frmxt_Main_Vanta";
        QTest::newRow("main in small letters") << "frmxt_main" << "frmxt_Main";
        QTest::newRow("other") << "frmxt_Other" << "frmxt_Main";
    }
    void mainFormChoice()
    {
        QFETCH(QString, setting);
        QFETCH(QString, form);
        QCOMPARE(frmxt_MDI::MainFormFor(setting), form);
    }

    void mainWindowOpensInside()
    {
        Prepared p;
        // The window needs only the txtGsName box, which is the control the frame fills.
        auto make = [] {
            auto* w = new QWidget;
            auto* e = new QLineEdit(w);
            e->setObjectName(QStringLiteral("txtGsName"));
            return w;
        };
        // Both names build the same widget, so a difference between the two frames below comes
        // from the frame and not from the window.
        formregistry::Replace(QStringLiteral("frmxt_Main"), make);
        formregistry::Replace(QStringLiteral("frmxt_Main_Vanta"), make);
        pstrGsName = QStringLiteral("新华商行");
        pstrMainFormName = QStringLiteral("FRMXT_MAIN");
        {
            frmxt_MDI f;
            QCOMPARE(f.MdiArea()->subWindowList().size(), 1);
            QCOMPARE(f.MdiArea()->subWindowList()[0]->widget()->findChild<QLineEdit*>(QStringLiteral("txtGsName"))->text(),
                     QStringLiteral("公司名称:新华商行"));
        }
        pstrMainFormName = QStringLiteral("frmxt_main_vanta");
        frmxt_MDI f;
        QCOMPARE(f.ChosenMainFormName(), QStringLiteral("frmxt_Main_Vanta"));
        // The frame and the windows in it show the program's own icon, not Qt's logo.
        const QImage own = ProgramIcon().pixmap(32, 32).toImage();
        // QIcon has no comparison, so the icons are drawn at one size and compared as images.
        QCOMPARE(f.windowIcon().pixmap(32, 32).toImage(), own);
        QCOMPARE(f.MdiArea()->subWindowList()[0]->windowIcon().pixmap(32, 32).toImage(), own);
        // The company name is written for frmxt_Main only. The other main window has the same box
        // and it must stay empty.
        QCOMPARE(f.MdiArea()->subWindowList()[0]->widget()->findChild<QLineEdit*>(QStringLiteral("txtGsName"))->text(), QString());
    }

    // Only the word "True", in any case, arms the timer; "1" and "yes" do not. Seconds that are
    // empty, not a number or 0 fall back to 30, and they do so without disarming it: "True" with
    // "0" is armed at 30.
    void idleSettingsAtLoad_data()
    {
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<long>("secondsForIdle");
        QTest::newRow("mixed case True, 120") << "tRuE" << "120" << true << 120L;
        QTest::newRow("1, empty") << "1" << "" << false << 30L;
        QTest::newRow("yes, not a number") << "yes" << "abc" << false << 30L;
        QTest::newRow("True, 0") << "True" << "0" << true << 30L;
    }
    void idleSettingsAtLoad()
    {
        QFETCH(QString, enabled);
        QFETCH(QString, seconds);
        QFETCH(bool, armed);
        QFETCH(long, secondsForIdle);
        Prepared p;
        // Both values must be in the store before the frame is built, since it reads them at load.
        SaveCfgParaValue(QStringLiteral("IdleTimerEnabled"), enabled);
        SaveCfgParaValue(QStringLiteral("Seconds4Idle"), seconds);
        frmxt_MDI f;
        // The global and the frame's timer are set from the same stored value and must agree.
        QCOMPARE(pblnIdleTimerEnabled, armed);
        QCOMPARE(f.IdleTimer1()->Enabled(), armed);
        QCOMPARE(f.IdleTimer1()->SecondsForIdle(), secondsForIdle);
    }

    void closeQuestion()
    {
        Prepared p;
        SaveCfgParaValue(QStringLiteral("IdleTimerEnabled"), QStringLiteral("True"));
        frmxt_MDI f;
        f.show();
        // The answer is queued before the close, because the question is asked and answered inside
        // close().
        MsgBoxResponder::PushAnswer(vb::vbNo);
        f.close();
        QVERIFY(f.isVisible());
        // Refusing the close must leave the idle lock working as before.
        QVERIFY(f.IdleTimer1()->Enabled());
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QCOMPARE(MsgBoxResponder::Last().buttons, vb::vbYesNo);
        // The text names the running mode, so this opening holds for local mode only. Just the
        // start and the end of the long text are compared.
        QVERIFY(MsgBoxResponder::Last().text.startsWith(QStringLiteral("    你点击了主窗口的关闭命令，整个系统将完全关闭，程序当前运行模式是“单机模式”，我们\r\n强烈建议")));
        QVERIFY(MsgBoxResponder::Last().text.endsWith(QStringLiteral("无法挽回。\r\n    你是否确认现在关闭系统？")));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f.close();
        QVERIFY(!f.isVisible());
        QVERIFY(!pcnnMainMdb);  // the program has ended: connections released
    }

    // The desktop has no control box and closes only with the frame: the sub-window
    // shows no close, minimise or maximise button and no system menu, and a close
    // asked of it while the program runs (the keys a clerk would try, a window
    // manager's close) leaves it where it is; the frame's confirmed close still closes
    // it, with its icon places kept.
    void desktopClosesOnlyWithTheFrame()
    {
        Prepared p;
        frmxt_MDI f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.MdiArea()->subWindowList().size(), 1);
        // A QPointer turns null if a close deletes the sub-window, so the checks below can test
        // it; a plain pointer would dangle.
        QPointer<QMdiSubWindow> desktop = f.MdiArea()->subWindowList()[0];
        QCOMPARE(desktop->widget()->objectName(), QStringLiteral("frmxt_Main"));
        const Qt::WindowFlags flags = desktop->windowFlags();
        for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                      Qt::WindowSystemMenuHint})
            QVERIFY2(!(flags & button), qPrintable(QString::number(int(button), 16)));
        // The shortcuts act on the active sub-window, so the desktop is made active before they
        // are sent.
        f.MdiArea()->setActiveSubWindow(desktop);
        for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W),
                                        QKeySequence(Qt::ALT | Qt::Key_F4)}) {
            // Keys go to the child that has the focus, as they would for a clerk, or to the window
            // itself when no child has it.
            QTest::keySequence(desktop->widget()->focusWidget() ? desktop->widget()->focusWidget() : desktop->widget(), key);
            QCoreApplication::processEvents();
            QVERIFY2(desktop && f.MdiArea()->subWindowList().contains(desktop.data()), qPrintable(key.toString()));
        }
        QVERIFY(!desktop->close());
        QCoreApplication::processEvents();
        QVERIFY(desktop && desktop->isVisible());
        // None of the refused closes may raise a box. That includes Alt+F4, which must not bring
        // up the frame's own close question.
        QVERIFY(MsgBoxResponder::Records().empty());
        // Queued only now, so that no earlier close could have used up the answer.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f.close();
        QVERIFY(!f.isVisible());
        QVERIFY(f.MdiArea()->subWindowList().isEmpty());
    }

    // The confirmed close with a window of each family open: each window closes and
    // keeps its grid layout while the stores are open, no box follows the question, and
    // the program has ended.
    void endWithWindowsOpen_data() { testsupport::AddEngineRows(); }
    void endWithWindowsOpen()
    {
        Prepared p(0, testsupport::CurrentEngine());
        frmxt_MDI f;
        f.show();
        // Each pair gives a form and one of its grids. Joined by a dot they make the GridKey of
        // the stored layout, for example "frmyw_Sp_Syb.grdSpList".
        const std::pair<const char*, const char*> windows[] = {
            {"frmyw_Pfxsd_View", "grdView"}, {"frmtj_Cgjhd_AspHz", "grdView"}, {"frmyw_Pfxsd_New", "grdMx"}, {"frmyw_Sp_Syb", "grdSpList"}};
        for (const auto& [form, grid] : windows) QVERIFY2(OpenForm(QString::fromLatin1(form)), form);
        QVERIFY(f.MdiArea()->subWindowList().size() >= int(std::size(windows)));
        // No layout may be stored yet, otherwise the rows found after the close would not prove
        // that the close wrote them.
        for (const auto& [form, grid] : windows)
            QCOMPARE(GetRecordSetFromCfgDB(QStringLiteral("select * from TGrid where GridKey='%1.%2'").arg(QLatin1String(form), QLatin1String(grid)))->RecordCount(), 0L);
        // Drops whatever opening the windows may have reported, so the count after the close
        // covers the close alone.
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f.close();
        QVERIFY(!f.isVisible());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));  // the close question only
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QVERIFY(f.MdiArea()->subWindowList().isEmpty());
        QVERIFY(!pcnnMainMdb);
        // The layouts are in the configuration store, read back without the program.
        InitGlobals(pstrAppPath);
        QVERIFY(Connect2CfgDB());
        for (const auto& [form, grid] : windows) {
            RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select * from TGrid where GridKey='%1.%2'").arg(QLatin1String(form), QLatin1String(grid)));
            // Exactly one row per grid: none would mean the layout was lost, and two that it was
            // stored twice.
            QVERIFY2(rs && rs->RecordCount() == 1, form);
        }
    }

    void idleLock_data() { testsupport::AddEngineRows(); }
    void idleLock()
    {
        Prepared p(0, testsupport::CurrentEngine());
        SaveCfgParaValue(QStringLiteral("IdleTimerEnabled"), QStringLiteral("True"));
        SaveCfgParaValue(QStringLiteral("Seconds4Idle"), QStringLiteral("60"));
        p.AddOperator(QStringLiteral("zhang"), QStringLiteral("Secret"), QStringLiteral("张三"), QStringLiteral("100000002"));
        // The lock asks for the password of the operator held in these globals, so they must name
        // the row just added.
        pdblCurrentCzyId = 100000002.0;
        pstrCurrentCzyName = QStringLiteral("张三");
        frmxt_MDI f;
        // The first function gives the present time and the second the last input, both in
        // milliseconds: 159499 - 100000 is 59499, just under the 60 second limit.
        f.IdleTimer1()->SetClock([] { return quint32(159499); }, [] { return std::optional<quint32>(100000); });
        // Must exist before the first tick, so that a lock opening too early would be recorded in
        // its list.
        ModalScript script;
        f.IdleTimer1()->Tick();
        QVERIFY(script.seen.isEmpty());  // 59.499 s rounds to 59
        // One millisecond more makes 59.5 seconds, which rounds to 60 and reaches the limit.
        f.IdleTimer1()->SetClock([] { return quint32(159500); }, [] { return std::optional<quint32>(100000); });
        bool timerOffInside = false;
        QString shownName;
        // Runs while the lock is open inside Tick, which is the only moment to see that the timer
        // is off. Left on, it could fire again over the open lock.
        script.Add([&](QDialog& d) {
            timerOffInside = !f.IdleTimer1()->Enabled();
            shownName = d.findChild<QLineEdit*>(QStringLiteral("txtNum"))->text();
            Type(d, "txtPwd", QStringLiteral("wrong"));
            Click(d, "btnOk");
            QCOMPARE(d.result(), 0);
            d.reject();  // no way out without the password
            QCOMPARE(d.result(), 0);
            // The password was stored from "Secret"; its case does not count.
            Type(d, "txtPwd", QStringLiteral("SECRET"));
            Click(d, "btnOk");
        });
        f.IdleTimer1()->Tick();
        // One dialog over both ticks, so the first opened nothing.
        QCOMPARE(script.seen, QStringList{QStringLiteral("frmsys_Login_Idle")});
        QVERIFY(timerOffInside);
        QCOMPARE(shownName, QStringLiteral("张三"));
        // The wrong password is the only thing reported; the attempt to reject the dialog raised
        // no box.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Records()[0].text, QStringLiteral("密码有误。"));
        QVERIFY(f.IdleTimer1()->Enabled());

        // An operator deleted meanwhile can no longer pass the lock.
        testsupport::Exec(QStringLiteral("delete from TCzy where CzyId=100000002"));
        // This lock is used directly, without the timer. The password typed is the right one, so
        // the refusal comes from the missing row, and the message says so instead of naming the
        // password.
        frmsys_Login_Idle lock;
        Type(lock, "txtPwd", QStringLiteral("secret"));
        Click(lock, "btnOk");
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("数据库中没有当前用户的注册信息。"));
    }

    void changeOperator_data() { testsupport::AddEngineRows(); }
    void changeOperator()
    {
        Prepared p(0, testsupport::CurrentEngine());
        // The quote in the login name checks that the look-up copes with it as data.
        p.AddOperator(QStringLiteral("li'si"), QStringLiteral("pw"), QStringLiteral("李四"), QStringLiteral("100000003"));
        // Saved before the dialog is built, because the name box starts with the last login name.
        SaveCfgParaValue(QStringLiteral("LastOpNum"), QStringLiteral("Admin"));
        frmxt_MDI f;
        frmsys_Login_ChangeUser dlg(&f);
        // Asks the dialog for its own focus widget, which is known even though the dialog is never
        // shown; the application-wide one would need an active window.
        const auto focused = [&dlg] { return dlg.focusWidget() ? dlg.focusWidget()->objectName() : QString(); };
        QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("txtNum"))->text(), QStringLiteral("Admin"));
        QCOMPARE(focused(), QStringLiteral("txtNum"));
        // Refused: back to the password when a name was typed, to the name when none was.
        Type(dlg, "txtNum", QStringLiteral("nobody"));
        Click(dlg, "btnOk");
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("数据库中没有当前用户的注册信息。"));
        QCOMPARE(focused(), QStringLiteral("txtPwd"));
        // A single blank counts as no name, so the focus returns to the name box and not to the
        // password.
        Type(dlg, "txtNum", QStringLiteral(" "));
        Click(dlg, "btnOk");
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("数据库中没有当前用户的注册信息。"));
        QCOMPARE(focused(), QStringLiteral("txtNum"));
        // The blanks around the name are ignored in the look-up, but LastOpNum keeps the text as
        // typed, blanks included.
        Type(dlg, "txtNum", QStringLiteral(" li'si "));
        Type(dlg, "txtPwd", QStringLiteral("PW"));
        Click(dlg, "btnOk");
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(pstrCurrentCzyName, QStringLiteral("李四"));
        QCOMPARE(pdblCurrentCzyId, 100000003.0);
        QCOMPARE(GetCfgParaValue(QStringLiteral("LastOpNum")), QStringLiteral(" li'si "));
        // The frame was built under the old operator, so this panel shows that the change reaches
        // an open frame.
        QCOMPARE(f.Panel(QStringLiteral("Czy"))->text(), QStringLiteral("操作员：李四"));
    }

    // The operator logged in here was deleted at another workstation: the change of
    // operator lets another one in, and the password still kept in the old plain form is
    // stored hashed by the new operator's own write, not refused as the gone one's.
    void changeOperatorFromDeleted_data() { testsupport::AddEngineRows(); }
    void changeOperatorFromDeleted()
    {
        Prepared p(0, testsupport::CurrentEngine());
        p.AddOperator(QStringLiteral("ww"), QStringLiteral("pw"), QStringLiteral("王五"), QStringLiteral("100000004"));
        // Inserted directly because AddOperator would hash the password, and this row needs the
        // plain form.
        testsupport::Exec(QStringLiteral("insert into TCzy (CzyId, CzyYhm, CzyMm, CzyName) values (100000005, 'zs', 'OLD', '张三')"));
        pdblCurrentCzyId = 100000004.0;
        pstrCurrentCzyName = QStringLiteral("王五");
        // The globals still name operator 100000004 after its row is gone, which is the state the
        // dialog has to cope with.
        testsupport::Exec(QStringLiteral("delete from TCzy where CzyId=100000004"));
        frmxt_MDI f;
        frmsys_Login_ChangeUser dlg(&f);
        Type(dlg, "txtNum", QStringLiteral("zs"));
        Type(dlg, "txtPwd", QStringLiteral("old"));
        MsgBoxResponder::Clear();
        Click(dlg, "btnOk");
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
        QCOMPARE(pdblCurrentCzyId, 100000005.0);
        // Read back from the table, since a successful login alone does not show that the plain
        // password was replaced.
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select CzyMm from TCzy where CzyId=100000005"));
        QVERIFY(rs && rs->RecordCount() == 1);
        rs->MoveFirst();
        QVERIFY(IsCzyPasswordHash(rs->Fields(0).Str()));
    }

    // Seconds are divided by 60, halves go to the even number and the result is held between 1 and
    // 15. So 150 is 2.5 and gives 2, 210 is 3.5 and gives 4, 30 is 0.5, rounds to 0 and is raised
    // to 1, and 5000 is about 83 and is cut to 15.
    void idleSettingMinutes_data()
    {
        QTest::addColumn<long>("seconds");
        QTest::addColumn<int>("minutes");
        QTest::newRow("30") << 30L << 1;
        QTest::newRow("45") << 45L << 1;
        QTest::newRow("150") << 150L << 2;
        QTest::newRow("210") << 210L << 4;
        QTest::newRow("0") << 0L << 1;
        QTest::newRow("5000") << 5000L << 15;
    }
    void idleSettingMinutes()
    {
        QFETCH(long, seconds);
        QFETCH(int, minutes);
        QCOMPARE(frmxt_IdleSetting::MinutesFor(seconds), minutes);
    }

    void idleSettingSavesAndArms()
    {
        Prepared p;
        frmxt_MDI f;
        plngSeconds4Idle = 45;
        pblnIdleTimerEnabled = false;
        // Leaving by the exit button must drop the ticked box: the global stays false and nothing
        // is written, so the stored value still reads as empty.
        frmxt_IdleSetting cancel(&f);
        cancel.findChild<QCheckBox*>(QStringLiteral("chkIdleTimerEnabled"))->setChecked(true);
        Click(cancel, "btnExit");
        QVERIFY(!pblnIdleTimerEnabled);
        QCOMPARE(GetCfgParaValue(QStringLiteral("IdleTimerEnabled")), QString());
        frmxt_IdleSetting dlg(&f);
        QCOMPARE(dlg.findChild<NumberBox*>(QStringLiteral("txtMinutes4Idle"))->Value(), 1.0);
        dlg.findChild<QCheckBox*>(QStringLiteral("chkIdleTimerEnabled"))->setChecked(true);
        Click(dlg, "btnOk");
        QVERIFY(pblnIdleTimerEnabled);
        // The 45 seconds were shown as 1 minute, and confirming stores what is shown. The setting
        // becomes 60 although nobody touched the minutes.
        QCOMPARE(plngSeconds4Idle, 60L);
        QCOMPARE(GetCfgParaValue(QStringLiteral("IdleTimerEnabled")), QStringLiteral("True"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Seconds4Idle")), QStringLiteral("60"));
        // The timer of the frame that is already open takes the new setting at once, without being
        // built again.
        QVERIFY(f.IdleTimer1()->Enabled());
        QCOMPARE(f.IdleTimer1()->SecondsForIdle(), 60L);
    }
};

TVRN_TEST_MAIN(TestFrame)
#include "tst_frame.moc"
