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
#include "master/frmyw_Kh_Syb.h"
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
