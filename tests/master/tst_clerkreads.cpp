// What a clerk's action reads, when the server is away or falls silent.  Each action
// (a click on a row or in the tree, a window's opening, Chinese typed through an input
// method) is one operation under the program's own application object: the server
// away, one box in a read's words (what could not be shown, nothing changed), never a
// save's and never a box per read.  The server silent: after the offer's time (short
// here) a read offers to stop; the clerk stops, and one box says that the wait was
// stopped and what was not shown; the program goes on, and the next action, the server
// back, reads as usual.
#include "partnerfixture.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "data/serverloss.h"
#include "forms/rptform.h"
#include "pgproxy.h"
#include "platform/connfailure.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/pgwire.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "start/tvrnapplication.h"
#include "shell/frmxt_MDI.h"
#include "forms/openform.h"
#include "platform/modal.h"
#include "platform/widgets.h"
#include "platform/bands.h"
#include <QDialog>
#include <QPointer>
#include "toldwithin.h"
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <libpq-fe.h>
#include <memory>
#include <poll.h>
#include <optional>

using namespace masterfx;
using namespace partnerfx;

namespace {

// The offer to stop comes after this long here, instead of kStopOfferSeconds; what it
// says the server is doing is asked for as long as a loaded machine may need to open a
// session (it ends once answered).
constexpr int kOfferMs = 100;

struct ShortOffer {
    ShortOffer()
    {
        Connection::SetStopOfferForTests(kOfferMs);
        Connection::SetWaitCauseBoundForTests(60000);
    }
    ~ShortOffer()
    {
        Connection::SetStopOfferForTests(0);
        Connection::SetWaitCauseBoundForTests(0);
    }
};

QString readLostWords()
{
    return QStringLiteral("与服务器“") + pstrServer +
           QStringLiteral("”的连接已经断开（服务器已停止、重新启动或网络中断）。刚才要显示的内容没有显示出来，没有修改任何数据。"
                          "请检查网络和服务器，然后重试。");
}
QString stoppedWords()
{
    return QStringLiteral("已经停止等待服务器“") + pstrServer +
           QStringLiteral("”：它一直没有应答。刚才要显示的内容没有显示出来，没有修改任何数据。请稍后重试；如果服务器仍然没有应答，"
                          "请检查服务器和网络。");
}
// The proxy holds what the workstation sends: the server has nothing to work on.
QString offerWords()
{
    return QStringLiteral("服务器“") + pstrServer +
           QStringLiteral("”在 0.1 秒内没有应答，程序仍在等待它的回答。\n"
                          "服务器并没有在处理这次读取：本机的请求或者服务器的回答没有在网络上送到，可能是网络出了问题。\n"
                          "按“继续等待”接着等待；按“停止”不再等待，这次要显示的内容不再显示，不会修改任何数据。");
}

// The customer window on the master ground, through a proxy of the workstation's own,
// shown, with the list of category 01 (five customers, the first current).
struct Ground {
    MasterDb db{DbEngine::PostgreSQL};
    std::unique_ptr<testsupport::PgProxy> proxy;
    std::unique_ptr<PartnerWindow> w;
    Ground()
    {
        const Kind k = kindOf(true);
        ground(k);
        testsupport::Exec("insert into TKhlxr (KhlxrId, KhlxrKhId, KhlxrName) values (7, 101, '小王')");
        proxy = std::make_unique<testsupport::PgProxy>(testsupport::PgFromEnv()->port);
        pstrServer = proxy->Server();
        if (!Connect2MainSqldb(true)) QTest::qFail("no connection through the proxy", __FILE__, __LINE__);
        w = open(k);
        if (!w) QTest::qFail("no customer window", __FILE__, __LINE__);
        w->resize(1000, 700);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) QTest::qFail("the window is not shown", __FILE__, __LINE__);
        clickNode("1K");
        MsgBoxResponder::Clear();
    }
    // A click on the node of `key` in the category tree, as the clerk clicks it.
    void clickNode(const char* key)
    {
        TreeNode* n = w->tvwSyb->Nodes().Item(QString::fromLatin1(key));
        w->tvwSyb->scrollToItem(n);
        QTest::mouseClick(w->tvwSyb->viewport(), Qt::LeftButton, {}, w->tvwSyb->visualItemRect(n).center());
    }
    // A click on row `row` of the list.
    void clickRow(int row)
    {
        VSFlexGrid& g = *w->grdList;
        const QModelIndex ix = g.Model()->index(row - g.FixedRows(), g.ColIndex(QStringLiteral("KhName")));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(ix).center());
    }
    int contactRows() const { return w->grdLxr->Rows() - w->grdLxr->FixedRows(); }
    // Text committed by an input method into a search box of the window that reads the
    // rows it finds, twice, as the text changes.
    void typeSearch(const QString& text)
    {
        if (!search) {
            search = new QLineEdit(w.get());
            search->show();
            QObject::connect(search, &QLineEdit::textChanged, [] {
                GetRecordSetFromMainDB(QStringLiteral("select 1"));
                GetRecordSetFromMainDB(QStringLiteral("select 2"));
            });
        }
        search->clear();
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(search, &commit);
    }
    QLineEdit* search = nullptr;
};

// The window the clerk opens from the frame (a menu's command, a desktop icon): made
// by its name within the click that asks for it, as the frame makes it.
std::unique_ptr<QWidget> openedByClick(const char* name)
{
    ClerkAction click;
    return std::unique_ptr<QWidget>(formregistry::Create(QString::fromLatin1(name)));
}

} // namespace

class TestClerkReads : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite has no server to lose or fall silent");
    }
    void init() { MsgBoxResponder::Clear(); }

    // The server away: a row's click, a click in the tree and a window's opening each
    // read several things; each shows one box, in a read's words.  The server back, the
    // same click reads without a box.
    void serverAwayOneReadBox_data()
    {
        QTest::addColumn<QString>("action");
        for (const char* a : {"row", "tree", "window"}) QTest::newRow(a) << QString::fromLatin1(a);
        // Chinese typed through an input method into a box that searches as it changes.
        QTest::newRow("typed") << QStringLiteral("typed");
    }
    void serverAwayOneReadBox()
    {
        QFETCH(QString, action);
        Ground g;
        const auto act = [&] {
            if (action == QStringLiteral("row")) g.clickRow(g.w->grdList->FixedRows() + 1);
            else if (action == QStringLiteral("tree")) g.clickNode("2K");
            else if (action == QStringLiteral("typed")) g.typeSearch(QStringLiteral("张三"));
            else openedByClick("frmyw_Gys_Syb");
        };
        g.proxy->Stop();
        MsgBoxResponder::Clear();
        act();
        QCOMPARE(boxTexts(), QStringList{readLostWords()});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        g.proxy->Start();
        MsgBoxResponder::Clear();
        if (action == QStringLiteral("row")) g.clickRow(g.w->grdList->FixedRows());
        else act();
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(boxTexts().join(u'\n')));
        if (action == QStringLiteral("row")) {
            g.clickRow(g.w->grdList->FixedRows() + 1);
            QCOMPARE(g.contactRows(), 1);  // 小王, the second customer's
        }
    }

    // The server away, a dialog or window whose read failed is not opened, rather than
    // shown with every field empty: a double click on a customer row, 修改 of the list
    // (the customer's dialog), a window opened from the frame.  One box, in a read's
    // words; the server back, the same action opens it filled.
    void unreadIsNotOpened_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("double click on a row") << QStringLiteral("double click");
        QTest::newRow("修改") << QStringLiteral("edit");
        QTest::newRow("a window from the frame") << QStringLiteral("window");
    }
    void unreadIsNotOpened()
    {
        QFETCH(QString, action);
        Ground g;
        frmxt_MDI frame;
        frame.show();
        QStringList shown;  // the dialogs shown, by class, with the name box's text
        SetModalRunner([&](QDialog& d) {
            auto* name = d.findChild<TextBox*>(QStringLiteral("txtName"));
            shown << QString::fromLatin1(d.metaObject()->className()) + u' ' + (name ? name->Text() : QString());
            return int(QDialog::Rejected);
        });
        struct Unset {
            ~Unset() { SetModalRunner({}); }
        } unset;
        QPointer<QWidget> opened;
        const auto act = [&] {
            if (action == QStringLiteral("double click")) {
                // On the row's code, a cell the list does not edit in place.
                VSFlexGrid& grid = *g.w->grdList;
                const QModelIndex ix = grid.Model()->index(1, grid.ColIndex(QStringLiteral("KhCode")));
                QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(ix).center());
            } else if (action == QStringLiteral("edit")) {
                ClerkAction click;
                g.w->mnuMain->Bands(QStringLiteral("bndKhList"))->Tools(QStringLiteral("tolKhListEdit"))->trigger();
            } else {
                ClerkAction click;
                opened = OpenForm(QStringLiteral("frmyw_Gys_Syb"));
            }
        };
        g.clickRow(g.w->grdList->FixedRows() + 1);
        g.proxy->Stop();
        MsgBoxResponder::Clear();
        act();
        QCOMPARE(boxTexts(), QStringList{readLostWords()});
        QCOMPARE(shown, QStringList());
        QVERIFY(!opened);
        g.proxy->Start();
        MsgBoxResponder::Clear();
        act();
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(boxTexts().join(u'\n')));
        if (action == QStringLiteral("window")) QVERIFY(opened);
        else QVERIFY2(shown.size() == 1 && !shown.front().endsWith(u' '), qPrintable(shown.join(u'\n')));  // its name filled
        if (opened) opened->close();
    }

    // A save's words stay a save's: the customer's 修改 within a click, the server
    // away, is told as a write, not as a read.
    void aWriteInAClickKeepsItsWords()
    {
        Ground g;
        g.proxy->Stop();
        MsgBoxResponder::Clear();
        {
            ClerkAction click;
            MainDbOperation save;
            QVERIFY(!GetRecordSetFromMainDB(QStringLiteral("select 1")));
        }
        QCOMPARE(boxTexts(), QStringList{FailureInOwnWords(errnum::kConnectionLost, QString(), StoreWork::Save)});
        QVERIFY(boxTexts().front().contains(QStringLiteral("没有保存任何内容")));
        g.proxy->Start();
    }

    // A session ended while the program sat idle (the server ended it, or the link broke
    // and is back): the clerk's next read opens a session again and reads, with no box.
    // A write is never sent again: its session ended while idle is found by the write
    // and told in a write's words.
    void idleSessionEndedReadsAgain_data()
    {
        QTest::addColumn<bool>("byTheServer");
        QTest::newRow("ended by the server") << true;
        QTest::newRow("the link broken and back") << false;
    }
    void idleSessionEndedReadsAgain()
    {
        QFETCH(bool, byTheServer);
        Ground g;
        Connection admin;
        admin.Open(testsupport::PgAdminSettings());
        const auto endIdleSession = [&] {
            const int pid = pcnnMainSqldb->BackendPid();
            QVERIFY(pid > 0);
            if (!byTheServer) {
                g.proxy->Stop();
                g.proxy->Start();
            }
            admin.Execute(QStringLiteral("select pg_terminate_backend(?)"), {pid});
            // Gone on the server: its last words and its close are on their way.
            const auto gone = [&] {
                return admin.OpenRecordset(QStringLiteral("select count(*) from pg_stat_activity where pid=?"), {pid})->Fields(0).Value().toInt() == 0;
            };
            QTRY_VERIFY_WITH_TIMEOUT(gone(), 60000);
            // And the end has reached the workstation's socket (through the proxy's
            // thread): the program sat idle past it.
            const int fd = PQsocket(pgwire::ConnectionOf(pcnnMainSqldb->Db()));
            const auto endedHere = [fd] {
                pollfd p{fd, short(POLLIN | POLLRDHUP), 0};
                return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
            };
            QTRY_VERIFY_WITH_TIMEOUT(endedHere(), 60000);
        };
        endIdleSession();
        MsgBoxResponder::Clear();
        g.clickRow(g.w->grdList->FixedRows() + 1);
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(boxTexts().join(u'\n')));
        QCOMPARE(g.contactRows(), 1);  // 小王, the second customer's
        endIdleSession();
        MsgBoxResponder::Clear();
        {
            ClerkAction click;
            MainDbOperation save;
            // Its BEGIN, or the statement after it, finds the session gone.
            MainTransaction t;
            if (t.Active()) QVERIFY(!ExecSql4MainDBBound(QStringLiteral("update TKh set KhName=KhName where KhId=?"), {101}));
        }
        QCOMPARE(boxTexts(), QStringList{FailureInOwnWords(errnum::kConnectionLost, QString(), StoreWork::Save)});
    }

    // The server falls silent under a row's click, a click in the tree and a window's
    // opening: the read offers to stop, the clerk stops, one box says so; nothing else
    // is read in that action.  The server back, the next action reads as usual.
    void silentServerStoppedByTheClerk_data() { serverAwayOneReadBox_data(); }
    void silentServerStoppedByTheClerk()
    {
        QFETCH(QString, action);
        Ground g;
        std::optional<ShortOffer> offer(std::in_place);
        g.proxy->Silence();
        testsupport::ReleaseAfter release(testsupport::kReleaseAfterSeconds, [p = g.proxy.get()] { p->Resume(); });
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbAbort);
        std::unique_ptr<QWidget> opened;
        if (action == QStringLiteral("row")) g.clickRow(g.w->grdList->FixedRows() + 1);
        else if (action == QStringLiteral("tree")) g.clickNode("2K");
        else if (action == QStringLiteral("typed")) g.typeSearch(QStringLiteral("张三"));
        else opened = openedByClick("frmyw_Gys_Syb");
        QVERIFY2(!release.Stop(), "the read waited until the server answered again");
        QCOMPARE(boxTexts(), (QStringList{offerWords(), stoppedWords()}));
        QCOMPARE(MsgBoxResponder::Records().front().buttons, vb::vbWaitOrStop);
        QCOMPARE(MsgBoxResponder::Records().front().icon, vb::vbExclamation);
        if (action == QStringLiteral("row")) QCOMPARE(g.contactRows(), 0);
        g.proxy->Resume();
        // The next actions with the offer at its own time: a new session's login on a
        // loaded machine may keep the server quiet longer than the short offer's time.
        offer.reset();
        MsgBoxResponder::Clear();
        if (action == QStringLiteral("tree")) g.clickNode("1K");
        g.clickRow(g.w->grdList->FixedRows());
        g.clickRow(g.w->grdList->FixedRows() + 1);
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(boxTexts().join(u'\n')));
        QCOMPARE(g.contactRows(), 1);
    }

    // 统计 of a report whose server falls silent: stopped, the report stays as it was
    // before the command (its criteria, 统计 still to press), and 统计 again, the server
    // back, shows the result.
    void reportStoppedByTheClerk()
    {
        Ground g;
        std::unique_ptr<QWidget> w = openedByClick("frmtj_Kcbb_Kctj");
        auto* report = dynamic_cast<RptForm*>(w.get());
        QVERIFY(report);
        report->Ready();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* qry = w->findChild<QPushButton*>(QStringLiteral("btnQry"));
        QVERIFY(qry && qry->isEnabled());
        std::optional<ShortOffer> offer(std::in_place);
        g.proxy->Silence();
        testsupport::ReleaseAfter release(testsupport::kReleaseAfterSeconds, [p = g.proxy.get()] { p->Resume(); });
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbAbort);
        QTest::mouseClick(qry, Qt::LeftButton);
        QVERIFY2(!release.Stop(), "the report waited until the server answered again");
        QCOMPARE(boxTexts(), (QStringList{offerWords(), stoppedWords()}));
        QVERIFY(qry->isEnabled());
        g.proxy->Resume();
        offer.reset();
        MsgBoxResponder::Clear();
        QTest::mouseClick(qry, Qt::LeftButton);
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(boxTexts().join(u'\n')));
        QVERIFY(!qry->isEnabled());
    }

    // An event loop nested in a click (a dialog's): each click in it is an operation of
    // its own, so each of two reads there, the server away, tells its box; a loss told
    // in it is not told again by the window's read once the loop has ended.
    void clicksInANestedLoopAreOperationsOfTheirOwn()
    {
        Ground g;
        auto* inDialog = new QPushButton(QStringLiteral("检索"), g.w.get());
        auto* opener = new QPushButton(QStringLiteral("打开"), g.w.get());
        inDialog->move(0, 0);
        opener->move(0, 40);
        inDialog->show();
        opener->show();
        connect(inDialog, &QPushButton::clicked, [] { GetRecordSetFromMainDB(QStringLiteral("select 1")); });
        connect(opener, &QPushButton::clicked, [&] {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                QTest::mouseClick(inDialog, Qt::LeftButton);
                QTest::mouseClick(inDialog, Qt::LeftButton);
                loop.quit();
            });
            loop.exec();
            GetRecordSetFromMainDB(QStringLiteral("select 1"));  // the window's own read after it
        });
        g.proxy->Stop();
        MsgBoxResponder::Clear();
        QTest::mouseClick(opener, Qt::LeftButton);
        const QStringList told = boxTexts();
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.front(), readLostWords());
        g.proxy->Start();
    }

    // A read that waits out the lock bound behind another session's lock on its table
    // (a save of another workstation's) is told as a read: nothing shown, nothing
    // changed, read again; never the save's words.  The customer list's 修改 (the
    // dialog's read of the customer, as 供应商管理's) and a report's 统计; the table is
    // held throughout, the bound short.
    void readRefusedByTheLockBound_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("table");
        QTest::newRow("修改 of the list") << QStringLiteral("edit") << QStringLiteral("TKh");
        QTest::newRow("a report's 统计") << QStringLiteral("report") << QStringLiteral("TSp");
    }
    void readRefusedByTheLockBound()
    {
        QFETCH(QString, action);
        QFETCH(QString, table);
        pgwire::ServerBounds bounds;
        bounds.lockWait = std::chrono::milliseconds(300);
        pgwire::SetServerBoundsForTests(bounds);
        struct Unbound {
            ~Unbound() { pgwire::SetServerBoundsForTests({}); }
        } unbound;
        Ground g;
        QStringList shown;
        SetModalRunner([&](QDialog& d) {
            shown << QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        struct Unset {
            ~Unset() { SetModalRunner({}); }
        } unset;
        std::unique_ptr<QWidget> report;
        QPushButton* qry = nullptr;
        if (action == QStringLiteral("report")) {
            report = openedByClick("frmtj_Kcbb_Kctj");
            auto* r = dynamic_cast<RptForm*>(report.get());
            QVERIFY(r);
            r->Ready();
            report->show();
            QVERIFY(QTest::qWaitForWindowExposed(report.get()));
            qry = report->findChild<QPushButton*>(QStringLiteral("btnQry"));
            QVERIFY(qry && qry->isEnabled());
        } else {
            g.clickRow(g.w->grdList->FixedRows() + 1);
        }
        const auto act = [&] {
            if (qry) {
                QTest::mouseClick(qry, Qt::LeftButton);
            } else {
                ClerkAction click;
                g.w->mnuMain->Bands(QStringLiteral("bndKhList"))->Tools(QStringLiteral("tolKhListEdit"))->trigger();
            }
        };
        {
            Connection other;
            other.Open(pcnnMainSqldb->Settings());
            other.BeginTrans();
            other.Execute(QStringLiteral("lock table %1 in access exclusive mode").arg(table));
            MsgBoxResponder::Clear();
            act();
            other.RollbackTrans();
        }
        const QString told = QStringLiteral("另一台电脑正在保存同样的商品或单据，本机等了0.3秒它仍没有保存完。刚才要显示的内容没有显示出来，没有修改任何数据。"
                                            "请稍等片刻，然后重新读取（重新打开窗口或者再按一次刚才的按钮）。");
        QCOMPARE(boxTexts(), QStringList{told});
        QCOMPARE(shown, QStringList());
        // The table free again, the same read goes through.
        MsgBoxResponder::Clear();
        act();
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(boxTexts().join(u'\n')));
        if (qry) QVERIFY(!qry->isEnabled());
        else QCOMPARE(shown.size(), 1);
    }

    // 继续等待: the read goes on, and the rows come once the server answers.
    void silentServerWaitedFor()
    {
        Ground g;
        ShortOffer offer;
        g.proxy->Silence();
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbRetry);
        // Once the clerk has answered the offer, the server answers again.
        std::function<void()> turn = [&] {
            if (!MsgBoxResponder::Records().empty()) g.proxy->Resume();
            else QMetaObject::invokeMethod(qApp, turn, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(qApp, turn, Qt::QueuedConnection);
        MsgBoxResponder::PushAnswer(vb::vbRetry);
        g.clickRow(g.w->grdList->FixedRows() + 1);
        // The server answers at once once it goes on; on a loaded machine the short
        // offer may come round once more before the rows arrive, and is waited on again.
        const QStringList told = boxTexts();
        QVERIFY2(!told.isEmpty() && told.size() <= 2, qPrintable(told.join(u'\n')));
        QCOMPARE(told.front(), offerWords());
        // One after the server goes on may find it at work on the read.
        for (const QString& t : told) QVERIFY2(t.section(u'\n', 0, 0) == offerWords().section(u'\n', 0, 0), qPrintable(t));
        QCOMPARE(g.contactRows(), 1);
    }
};

TVRN_TEST_MAIN_WITH_APP(TestClerkReads, TvrnApplication)
#include "tst_clerkreads.moc"
