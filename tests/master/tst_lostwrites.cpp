// Writes that are no document (a category added, renamed or deleted, a record added,
// edited or deleted, an operator added, a setting saved) whose COMMIT's answer is lost:
// each is looked up on reconnecting and the clerk is told in one box, in the write's
// own words, whether it took, never a word of a document.  Each write is driven through
// its window; PostgreSQL loses the answer through a proxy of the workstation's own,
// SQLite, which has no connection to lose, through the commit's stand-in.
#include "partnerfixture.h"
#include "admin/frmsys_OperateSetting.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "master/engine/codedtree.h"
#include "master/engine/partnerwindow.h"
#include "master/frmyw_Js_Czy.h"
#include "master/frmyw_Kh_Syb.h"
#include "master/frmyw_Sp_Syb.h"
#include "master/frmyw_Ywy.h"
#include "platform/err.h"
#include "platform/bands.h"
#include "rules/agreedprices.h"
#include "platform/formregistry.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "pgproxy.h"
#include "popups/lbdialogs.h"
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

using namespace masterfx;
using namespace partnerfx;
using partnerwin::PartnerWindow;

namespace {

// One write as the clerk makes it, the words that name it, and how its result shows.
struct Write {
    QString what;  // "客户类别“西北”"
    QString done;  // "保存"
    // Makes the write in a customer window opened on the ground (the operator's steps
    // scripted on `op`).
    std::function<void(PartnerWindow&, Operator&)> run;
    // A count that is above 0 once the write took.
    QString tookSql;
};

void trigger(PartnerWindow& w, const QString& band, const QString& tool) { w.mnuMain->Bands(band)->Tools(tool)->trigger(); }

std::function<void(QDialog&)> named(const QString& name)
{
    return [=](QDialog& d) {
        type(d, "txtName", name);
        click(d, "btnSave");
        if (d.result() != QDialog::Accepted) click(d, "btnExit");
    };
}

const std::vector<std::pair<const char*, Write>>& writes()
{
    static const std::vector<std::pair<const char*, Write>> w = {
        {"category add",
         {QStringLiteral("客户类别“西北”"), QStringLiteral("保存"),
          [](PartnerWindow& win, Operator& op) {
              openNode(win, "0K");
              op.then(named(QStringLiteral("西北")));
              trigger(win, "bndSyb", "tolSybInsertChild");
          },
          QStringLiteral("select count(*) from TKhlb where KhlbName='西北'")}},
        {"category rename",
         {QStringLiteral("客户类别“新名”"), QStringLiteral("修改"),
          [](PartnerWindow& win, Operator& op) {
              openNode(win, "3K");
              op.then(named(QStringLiteral("新名")));
              trigger(win, "bndSyb", "tolSybEdit");
          },
          QStringLiteral("select count(*) from TKhlb where KhlbId=3 and KhlbName='新名'")}},
        {"category delete",
         {QStringLiteral("客户类别“华北”"), QStringLiteral("删除"),
          [](PartnerWindow& win, Operator&) {
              openNode(win, "3K");
              MsgBoxResponder::PushAnswer(vb::vbYes);
              trigger(win, "bndSyb", "tolSybDel");
          },
          QStringLiteral("select 1 - count(*) from TKhlb where KhlbId=3")}},
        {"record add",
         {QStringLiteral("客户“新九”"), QStringLiteral("保存"),
          [](PartnerWindow& win, Operator& op) {
              openNode(win, "2K");
              op.then([](QDialog& d) {
                  type(d, "txtNum", "N9");
                  type(d, "txtName", "新九");
                  click(d, "btnSave");
              });
              trigger(win, "bndKhList", "tolKhListInsert");
          },
          QStringLiteral("select count(*) from TKh where KhName='新九'")}},
        {"record edit",
         {QStringLiteral("客户“乙改”"), QStringLiteral("修改"),
          [](PartnerWindow& win, Operator& op) {
              openNode(win, "1K");
              win.grdList->SetRow(2);
              op.then([](QDialog& d) {
                  type(d, "txtName", "乙改");
                  click(d, "btnSave");
                  if (d.result() != QDialog::Accepted) click(d, "btnExit");
              });
              trigger(win, "bndKhList", "tolKhListEdit");
          },
          QStringLiteral("select count(*) from TKh where KhId=101 and KhName='乙改'")}},
        {"record delete",
         {QStringLiteral("客户“丙”"), QStringLiteral("删除"),
          [](PartnerWindow& win, Operator&) {
              openNode(win, "1K");
              win.grdList->SetRow(3);
              MsgBoxResponder::PushAnswer(vb::vbYes);
              trigger(win, "bndKhList", "tolKhListDel");
          },
          QStringLiteral("select 1 - count(*) from TKh where KhId=102")}},
        {"contact edit",
         {QStringLiteral("客户的该联系人"), QStringLiteral("修改"),
          [](PartnerWindow&, Operator&) {
              try {
                  partnerwin::SetContactText(partnerwin::KhWindowKind(), 7, QStringLiteral("KhlxrTel"), QStringLiteral("0571-2"));
              } catch (const VbError&) {
              }
          },
          QStringLiteral("select count(*) from TKhlxr where KhlxrId=7 and KhlxrTel='0571-2'")}},
        {"agreed price edit",
         {QStringLiteral("这一行售价目录"), QStringLiteral("修改"),
          [](PartnerWindow&, Operator&) {
              try {
                  agreedprices::SetAgreedPrice(agreedprices::Side::Kh, 9, 100, 1, 12.5);
              } catch (const VbError&) {
              }
          },
          QStringLiteral("select count(*) from TKhSp where KhSpId=9 and KhSpDj=12.5")}},
        {"operator add",
         {QStringLiteral("操作员“钱七”"), QStringLiteral("保存"),
          [](PartnerWindow&, Operator& op) {
              std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Czy_View"));
              op.then([](QDialog& d) {
                  type(d, "txtNum", "C1");
                  type(d, "txtName", "钱七");
                  type(d, "txtYhm", "qq");
                  type(d, "txtMm", "Secret7");
                  click(d, "btnSave");
                  if (d.result() != QDialog::Accepted) click(d, "btnExit");
              });
              w->findChild<ActiveBar*>(QStringLiteral("mnuMain"))->Bands(QStringLiteral("bndMenu"))->Tools(QStringLiteral("tolNew"))->trigger();
          },
          QStringLiteral("select count(*) from TCzy where CzyYhm='qq'")}},
        {"setting",
         {QStringLiteral("“包装说明/库存说明 构成设定”的设置"), QStringLiteral("保存"),
          [](PartnerWindow&, Operator&) {
              frmsys_OperateSetting dlg;
              dlg.findChild<QRadioButton*>(QStringLiteral("optPackageNoteType_1"))->setChecked(true);
              QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
          },
          QStringLiteral("select count(*) from TPara where ParaName='penmSetting_PackageNoteType' and ParaValue='2'")}},
    };
    return w;
}

QString told(const Write& w, bool stored, const QString& server)
{
    const QString lost = w.done + QStringLiteral("时与服务器“") + server + QStringLiteral("”的连接断开了。重新连接后查明") + w.what;
    return stored ? lost + QStringLiteral("已经") + w.done + QStringLiteral("，不必重新") + w.done + u'。'
                  : lost + QStringLiteral("没有") + w.done + QStringLiteral("，没有保存任何数据。请检查网络和服务器，然后重新") + w.done + u'。';
}

// Counted on a session of the test's own, beside the workstation's.
double countAside(const QString& sql)
{
    if (MainEngine() == DbEngine::SQLite) return testsupport::Num(sql);
    Connection c;
    c.Open(testsupport::PgAdminSettings(pstrSqlDbName));
    RecordsetPtr rs = c.OpenRecordset(sql);
    rs->MoveFirst();
    return rs->Fields(0).Value().toDouble();
}

// The writes a clerk makes through a window, by row: an entry of writes(), or one of
// the contacts' page and the role members' window below 0.
// With `opening` false, without the writes whose dialog reads as it opens (the
// category's price kind, the operator's rights): opening it is a step of its own.
void windowWriteRows(bool opening = true)
{
    QTest::addColumn<int>("write");
    if (!testsupport::PgFromEnv()) return;
    for (size_t i = 0; i < writes().size(); ++i)
        if (i != 6 && i != 7 && (opening || (i != 1 && i != 8)))  // 6, 7: cells written without their window there
            QTest::newRow(writes()[i].first) << int(i);
    QTest::newRow("contact add") << -1;
    QTest::newRow("contact delete") << -2;
    QTest::newRow("role members add") << -3;
    QTest::newRow("role members delete") << -4;
    QTest::newRow("warehouse delete") << -5;
    QTest::newRow("goods package delete") << -6;
    QTest::newRow("record edit by mouse") << -7;
}

// One such write on PostgreSQL through a proxy of the workstation's own, a customer
// window open on the ground: `run` makes it, `told` begins the box its lost COMMIT
// answer is told in while the server stays away, `tookSql` counts above 0 once it took.
struct WindowWrite {
    MasterDb db{DbEngine::PostgreSQL};
    std::unique_ptr<testsupport::PgProxy> proxy;
    std::unique_ptr<PartnerWindow> w;
    std::unique_ptr<QWidget> members;
    std::unique_ptr<frmyw_Sp_Syb> goods;
    Operator op;
    QString told;
    QString tookSql;
    std::function<void()> run;

    explicit WindowWrite(int write)
    {
        const Kind k = kindOf(true);
        ground(k);
        testsupport::Exec("insert into TKhlxr (KhlxrId, KhlxrKhId, KhlxrName) values (7, 100, '小王')");
        testsupport::Exec(QStringLiteral("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm, CzyMm, CzyBz) values (2, 'C2', '孙二', 'sun', ?, '')"),
                          {EmptyPasswordHash()});
        testsupport::Exec("insert into TJs (JsId, JsNum, JsName, JsBz) values (5, 'J5', '收银', '')");
        if (write == -4) testsupport::Exec("insert into TJsCzy (JsCzyId, JsCzyJsId, JsCzyCzyId) values (8, 5, 2)");
        proxy = std::make_unique<testsupport::PgProxy>(testsupport::PgFromEnv()->port);
        pstrServer = proxy->Server();
        QVERIFY(Connect2MainSqldb(true));
        w = open(k);
        QVERIFY(w);
        const QString lost = QStringLiteral("时与服务器“") + pstrServer + QStringLiteral("”的连接断开了，无法确定");
        if (write >= 0) {
            const Write& what = writes()[size_t(write)].second;
            told = what.done + lost + what.what;
            tookSql = what.tookSql;
            run = [this, &what] { what.run(*w, op); };
            // Where the clerk stands before the write, so that its own steps there read
            // nothing more: the node listed and the row current.
            const std::pair<const char*, int> at[] = {{"0K", 0}, {"3K", 0}, {"3K", 0}, {"2K", 0}, {"1K", 2}, {"1K", 3}};
            if (size_t(write) < std::size(at)) {
                openNode(*w, at[write].first);
                if (at[write].second > 0) w->grdList->SetRow(at[write].second);
            }
        } else if (write >= -2) {
            openNode(*w, "1K");
            w->grdList->SetRow(1);
            QCOMPARE(w->grdLxr->Rows(), w->grdLxr->FixedRows() + 1);
            if (write == -1) {
                told = QStringLiteral("保存") + lost + QStringLiteral("客户的联系人“小李”");
                tookSql = QStringLiteral("select count(*) from TKhlxr where KhlxrName='小李'");
                op.then([](QDialog& d) {
                    type(d, "txtName", "小李");
                    click(d, "btnSave");
                });
                run = [this] { trigger(*w, "bndLxr", "tolLxrNew"); };
            } else {
                told = QStringLiteral("删除") + lost + QStringLiteral("客户的该联系人");
                tookSql = QStringLiteral("select 1 - count(*) from TKhlxr where KhlxrId=7");
                w->grdLxr->SetRow(w->grdLxr->FixedRows());
                run = [this] {
                    MsgBoxResponder::PushAnswer(vb::vbYes);
                    trigger(*w, "bndLxr", "tolLxrDel");
                };
            }
        } else if (write == -7) {
            // The clerk's own hand: the dialog shown and active, the name box left for
            // 保存 with the mouse, and 退出 pressed after a refused save.
            openNode(*w, "1K");
            w->grdList->SetRow(2);
            told = QStringLiteral("修改") + lost + QStringLiteral("客户“乙改”");
            tookSql = QStringLiteral("select count(*) from TKh where KhId=101 and KhName='乙改'");
            op.then([](QDialog& d) {
                d.show();
                QApplication::setActiveWindow(&d);
                QVERIFY(QTest::qWaitForWindowActive(&d));
                auto* name = d.findChild<TextBox*>(QStringLiteral("txtName"));
                name->setFocus();
                name->SetText(QStringLiteral("乙改"));
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnSave")), Qt::LeftButton);
                if (d.result() != QDialog::Accepted) QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnExit")), Qt::LeftButton);
            });
            run = [this] { trigger(*w, "bndKhList", "tolKhListEdit"); };
        } else if (write == -5) {
            testsupport::Exec("insert into TCk (CkId, CkName) values (4, '四号库')");
            members.reset(formregistry::Create("frmyw_Ck_View"));
            QVERIFY(members);
            auto* g = members->findChild<VSFlexGrid*>(QStringLiteral("grdView"));
            QVERIFY(g);
            for (int r = g->FixedRows(); r < g->Rows(); ++r)
                if (g->TextMatrix(r, g->ColIndex(QStringLiteral("CkId"))) == QStringLiteral("4")) g->SetRow(r);
            told = QStringLiteral("删除") + lost + QStringLiteral("仓库“四号库”");
            tookSql = QStringLiteral("select 1 - count(*) from TCk where CkId=4");
            run = [this] {
                MsgBoxResponder::PushAnswer(vb::vbYes);
                members->findChild<ActiveBar*>(QStringLiteral("mnuMain"))->Bands(QStringLiteral("bndMenu"))->Tools(QStringLiteral("tolDel"))->trigger();
            };
        } else if (write == -6) {
            testsupport::Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (1, 0, '01', '饮料')");
            testsupport::Exec("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpJldw, SpSplbId, SpVisible, SpMainGysId) "
                              "values (100, '01-001', '6901', '', '可乐', '瓶', 1, 1, 0)");
            testsupport::Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate) values (5, 100, '箱', 12)");
            goods = std::make_unique<frmyw_Sp_Syb>();
            TreeNode* n = goods->tvwSyb->Nodes().Item(QStringLiteral("1K"));
            goods->tvwSyb->SetSelectedItem(n);
            goods->tvwSyb_NodeClick(n);
            goods->grdSpList->SetRow(1);
            QCOMPARE(goods->grdPackage->Rows(), goods->grdPackage->FixedRows() + 1);
            goods->grdPackage->SetRow(goods->grdPackage->FixedRows());
            // The delete of the master rows' one delete, which looks its outcome up.
            told = QStringLiteral("删除") + lost + QStringLiteral("包装“箱”");
            tookSql = QStringLiteral("select 1 - count(*) from TSpPackage where SpPackageId=5");
            run = [this] {
                MsgBoxResponder::PushAnswer(vb::vbYes);
                goods->mnuMain->Bands(QStringLiteral("bndPackage"))->Tools(QStringLiteral("tolPackageDel"))->trigger();
            };
        } else {
            members.reset(formregistry::Create("frmyw_Js_Czy"));
            auto* f = qobject_cast<frmyw_Js_Czy*>(members.get());
            QVERIFY(f);
            told = UnlookedCommitText();
            if (write == -3) {
                tookSql = QStringLiteral("select count(*) from TJsCzy where JsCzyJsId=5 and JsCzyCzyId=2");
                f->grdAllCzy->SetRow(f->grdAllCzy->FixedRows());
                f->grdAllCzy->SetIsSelected(f->grdAllCzy->FixedRows(), true);
                run = [f] { QTest::mouseClick(f->btnAdd, Qt::LeftButton); };
            } else {
                tookSql = QStringLiteral("select 1 - count(*) from TJsCzy where JsCzyId=8");
                QCOMPARE(f->grdJsCzy->Rows(), f->grdJsCzy->FixedRows() + 1);
                f->grdJsCzy->SetRow(f->grdJsCzy->FixedRows());
                f->grdJsCzy->SetIsSelected(f->grdJsCzy->FixedRows(), true);
                run = [f] { QTest::mouseClick(f->btnDel, Qt::LeftButton); };
            }
        }
    }
    // The boxes shown, the questions before a delete left out.
    QStringList boxes() const
    {
        QStringList out;
        for (const MsgBoxRecord& b : MsgBoxResponder::Records())
            if (!b.text.startsWith(QStringLiteral("确认"))) out << b.text;
        return out;
    }
};

} // namespace

class TestLostWrites : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    void toldInTheirOwnWords_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("write");
        QTest::addColumn<bool>("stored");
        for (DbEngine e : testsupport::Engines())
            for (size_t i = 0; i < writes().size(); ++i)
                for (bool stored : {true, false})
                    QTest::newRow(qPrintable(testsupport::EngineName(e) + u'/' + QString::fromLatin1(writes()[i].first) +
                                             (stored ? QStringLiteral("/stored") : QStringLiteral("/not stored"))))
                        << int(e) << int(i) << stored;
    }
    void toldInTheirOwnWords()
    {
        QFETCH(int, write);
        QFETCH(bool, stored);
        const DbEngine e = testsupport::CurrentEngine();
        MasterDb db(e);
        const Kind k = kindOf(true);
        ground(k);
        testsupport::Exec("insert into TKhlxr (KhlxrId, KhlxrKhId, KhlxrName) values (7, 100, '小王')");
        testsupport::Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) values (9, 100, 1, 10)");
        std::unique_ptr<testsupport::PgProxy> proxy;
        if (e == DbEngine::PostgreSQL) {
            proxy = std::make_unique<testsupport::PgProxy>(testsupport::PgFromEnv()->port);
            pstrServer = proxy->Server();
            QVERIFY(Connect2MainSqldb(true));
        }
        auto w = open(k);
        QVERIFY(w);
        const Write& what = writes()[size_t(write)].second;
        Operator op;
        MsgBoxResponder::Clear();
        if (proxy)
            proxy->OnNextCommit(stored ? testsupport::PgProxy::Commit::DropAtCommit : testsupport::PgProxy::Commit::DropBeforeCommit);
        else
            LoseNextCommitAnswerForTests(stored);
        what.run(*w, op);
        if (proxy) QVERIFY(proxy->Dropped());
        QStringList boxes;
        for (const MsgBoxRecord& b : MsgBoxResponder::Records())
            if (!b.text.startsWith(QStringLiteral("确认"))) boxes << b.text;
        QCOMPARE(boxes, QStringList({told(what, stored, pstrServer)}));
        for (const QString& b : boxes) QVERIFY2(!b.contains(QStringLiteral("单据")), qPrintable(b));
        QCOMPARE(countAside(what.tookSql) > 0, stored);
    }

    // The server stays out of reach after the COMMIT's answer is lost: the clerk is
    // told the outcome cannot be known and where to see it, in one box.
    void unknownWhileTheServerStaysAway()
    {
        if (!testsupport::PgFromEnv()) QSKIP("a session to lose needs PostgreSQL (TVRN_TEST_PG)");
        MasterDb db(DbEngine::PostgreSQL);
        const Kind k = kindOf(true);
        ground(k);
        testsupport::PgProxy proxy(testsupport::PgFromEnv()->port);
        pstrServer = proxy.Server();
        QVERIFY(Connect2MainSqldb(true));
        auto w = open(k);
        Operator op;
        MsgBoxResponder::Clear();
        proxy.OnNextCommit(testsupport::PgProxy::Commit::DropAtCommit, true);
        writes()[1].second.run(*w, op);
        QVERIFY(proxy.Dropped());
        QCOMPARE(boxTexts(), QStringList({QStringLiteral("修改时与服务器“") + pstrServer +
                                          QStringLiteral("”的连接断开了，无法确定客户类别“新名”是否已经修改。请在客户管理窗口的类别目录中查看"
                                                         "客户类别“新名”，然后再决定是否重新修改。")}));
        proxy.Start();
        QCOMPARE(countAside(writes()[1].second.tookSql), 1.0);
    }

    // The server stays out of reach after a COMMIT's answer is lost, whichever write
    // of a window lost it: the clerk meets one box for it, the outcome that cannot be
    // known (or, for a write that cannot be looked up, where to look), and none for
    // what the window reads after the write or for the dialog's own steps after it.
    void oneBoxWhileTheServerStaysAway_data() { windowWriteRows(); }
    void oneBoxWhileTheServerStaysAway()
    {
        if (!testsupport::PgFromEnv()) QSKIP("a session to lose needs PostgreSQL (TVRN_TEST_PG)");
        QFETCH(int, write);
        WindowWrite ww(write);
        MsgBoxResponder::Clear();
        ww.proxy->OnNextCommit(testsupport::PgProxy::Commit::DropAtCommit, true);
        ww.run();
        QVERIFY(ww.proxy->Dropped());
        const QStringList boxes = ww.boxes();
        QVERIFY2(boxes.size() == 1 && boxes[0].startsWith(ww.told), qPrintable(boxes.join(u'\n')));
        ww.proxy->Start();
        QCOMPARE(countAside(ww.tookSql), 1.0);
    }

    // The server, reached before, cannot be reached when the clerk makes the write: one
    // box says so, none follows for the write's own check, its transaction or what the
    // window reads after it, and nothing is written.
    void oneBoxWhenTheServerIsAway_data() { windowWriteRows(false); }
    void oneBoxWhenTheServerIsAway()
    {
        if (!testsupport::PgFromEnv()) QSKIP("a server to lose needs PostgreSQL (TVRN_TEST_PG)");
        QFETCH(int, write);
        WindowWrite ww(write);
        MsgBoxResponder::Clear();
        ww.proxy->Stop();
        try {
            ww.run();
        } catch (...) {
            // As the program's event loop meets what escapes a handler.
            ReportFailureInHandler(QStringLiteral("TVRN"), QStringLiteral("notify"));
        }
        const QStringList boxes = ww.boxes();
        QVERIFY2(boxes.size() == 1 && boxes[0].contains(QStringLiteral("服务器“") + pstrServer + QStringLiteral("”")) &&
                     !boxes[0].contains(QStringLiteral("服务器名称")),
                 qPrintable(boxes.join(u'\n')));
        ww.proxy->Start();
        QCOMPARE(countAside(ww.tookSql), 0.0);
    }

    // A write that cannot be looked up (a salesman's commission rate for one goods
    // item) says where to look, and speaks of no document.
    void unlookedWriteSaysWhereToLook_data() { testsupport::AddEngineRows(); }
    void unlookedWriteSaysWhereToLook()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = kindOf(true);
        ground(k);
        testsupport::Exec("insert into TYwySpBonusRate (YwySpBonusRateId, YwySpBonusRateYwyId, YwySpBonusRateSpId, YwySpBonusRateBonusRate) "
                          "values (5, 1, 1, 0.1)");
        MsgBoxResponder::Clear();
        LoseNextCommitAnswerForTests(true);
        try {
            UpdateYwySpBonusRate(5, 0.2, QDateTime::currentDateTime());
        } catch (const VbError&) {
        }
        QCOMPARE(boxTexts(), QStringList({UnlookedCommitText()}));
        QVERIFY(!UnlookedCommitText().contains(QStringLiteral("单据")));
    }
};

TVRN_TEST_MAIN(TestLostWrites)
#include "tst_lostwrites.moc"
