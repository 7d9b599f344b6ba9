// Workstation numbers that would make another workstation's ids: the login windows and
// the number windows refuse a number whose ids rows of the database were already made
// under (1, 10 and 100 make the same ids), and on the server a number another running
// program is connected under; on both engines.
#include "../start/startfixture.h"
#include "found.h"
#include "dbfixture.h"
#include "admin/frmsys_LoginA.h"
#include "admin/frmsys_Settings.h"
#include "admin/loginchecks.h"
#include "platform/msgbox.h"
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <memory>
#include <QRadioButton>

using namespace startfx;

namespace {
const QString kTitle = QStringLiteral("提示信息");

QString rangeTaken(long pcNum, long maker, const QString& where)
{
    const QString head = QStringLiteral("本机机号“%1”不可用：数据库中已有机号“%2”建立的数据，这两个机号生成的编号相同，会造成编号重复，").arg(pcNum).arg(maker);
    if (where.isEmpty()) return head + QStringLiteral("请为本机指定另一个机号。");
    return head + QStringLiteral("程序不能登录。请先点击“") + where + QStringLiteral("”按钮，为本机指定另一个机号，然后重试。");
}

QString inUse(long pcNum, long other, const QString& where)
{
    const QString head = QStringLiteral("本机机号“%1”不可用：另一台电脑正在以机号“%2”使用这个数据库，两台电脑生成的编号会重复，每台电脑的机号必须互不相同，")
                             .arg(pcNum)
                             .arg(other);
    if (where.isEmpty()) return head + QStringLiteral("请为本机指定另一个机号。");
    return head + QStringLiteral("程序不能登录。请先点击“") + where + QStringLiteral("”按钮，为本机指定另一个机号，然后重试。");
}

// The main database of the engine with its version row and the operator Admin.
void prepare(DbEngine e)
{
    testsupport::CreateCfgStore();
    testsupport::UseMainDatabase(e);
    SeedMainDb(*GetMainConn());
    plngMaxPcNum = 99;
}

// Logs in through the single-database login window under workstation `pcNum`.
bool login(long pcNum)
{
    plngPcNum = pcNum;
    frmsys_LoginA w;
    LoginAs(QStringLiteral("Admin"), AdminPwd())(w);
    return w.mblnLoginSucceed;
}

// A session of another running program, as workstation `pcNum`, on the main database.
void connectOther(Connection& c, long pcNum)
{
    ConnectionSettings cs = GetMainDbConnectionSettings(pstrServer, pstrSaPwd, pstrSqlDbName, penmSqlLoginMode);
    cs.applicationName = WorkstationSessionName(pcNum, QStringLiteral("other"));
    c.Open(cs);
}

// The id workstation `pcNum` gives its first row of `table`.
QString firstId(const QString& table, long pcNum)
{
    const TableDef& def = testsupport::Found(FindMainTable(table), table);
    return conv::NumText(def.Column(def.primaryKey)->type == ColType::ShortId ? double(GetNewShortId(pcNum, 1)) : GetNewLongId(pcNum, 1));
}

void choose(QWidget& w, long pcNum)
{
    auto* c = w.findChild<QComboBox*>(QStringLiteral("cboPcNum"));
    c->setCurrentIndex(c->findData(int(pcNum)));
}
} // namespace

class TestWorkstations : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    // Rows made under one number, then the login under another.  A multiple of ten
    // is refused before the database is read; the others when rows of a number that
    // shares their ids are there, in any table that records its maker.
    void loginRefusesSharedIdRange_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<long>("maker");
        QTest::addColumn<long>("pcNum");
        QTest::addColumn<QString>("message");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = u'/' + testsupport::EngineName(e);
            auto row = [&](const char* name, const char* table, long maker, long pcNum, const QString& message) {
                QTest::newRow(qPrintable(QString::fromLatin1(name) + en)) << int(e) << QString::fromLatin1(table) << maker << pcNum << message;
            };
            const QString mult = QStringLiteral("本机机号“10”不可用，本机机号必须是1到999之间的数，且不能是10的倍数，程序不能登录。请先点击“选项”按钮，为本机指定一个机号，然后重试。");
            row("1 saved, 10 logs in", "TCk", 1, 10, mult);
            row("10 saved, 1 logs in", "TCk", 10, 1, rangeTaken(1, 10, QStringLiteral("选项")));
            row("100 saved lines, 1 logs in", "TCgjhdMx", 100, 1, rangeTaken(1, 100, QStringLiteral("选项")));
            row("20 saved stock, 2 logs in", "TSpkc", 20, 2, rangeTaken(2, 20, QStringLiteral("选项")));
            row("10 saved, 2 logs in", "TCk", 10, 2, QString());
            row("1 saved, 11 logs in", "TCk", 1, 11, QString());
        }
    }
    void loginRefusesSharedIdRange()
    {
        QFETCH(QString, table);
        QFETCH(long, maker);
        QFETCH(long, pcNum);
        QFETCH(QString, message);
        testsupport::ProgramFolder pf;
        prepare(testsupport::CurrentEngine());
        const QString s = table.mid(1);
        testsupport::Exec(QStringLiteral("insert into %1 (%2Id, %2NPcNum, %2IdGene) values (%3, %4, 1)")
                              .arg(table, s, firstId(table, maker))
                              .arg(maker));
        MsgBoxResponder::Clear();
        const bool in = login(pcNum);
        if (message.isEmpty()) {
            QVERIFY(in);
            QVERIFY(MsgBoxResponder::Records().empty());
            return;
        }
        QVERIFY(!in);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, message);
        QCOMPARE(MsgBoxResponder::Last().title, kTitle);
        QCOMPARE(GetCfgParaValue(QStringLiteral("LastOpNum")), QString());
    }

    // Two running programs under one number on one server: the second is refused, as is
    // a number sharing its ids; this program's own further sessions are no other
    // workstation.  PostgreSQL only: only a server has other workstations connected.
    void loginRefusesNumberInUse()
    {
        if (!testsupport::PgFromEnv()) QSKIP("only a server has other workstations connected: TVRN_TEST_PG is not set");
        testsupport::ProgramFolder pf;
        prepare(DbEngine::PostgreSQL);
        Connection other;
        connectOther(other, 7);
        QVERIFY(!login(7));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, inUse(7, 7, QStringLiteral("选项")));
        other.Close();
        connectOther(other, 10);
        MsgBoxResponder::Clear();
        QVERIFY(!login(1));
        QCOMPARE(MsgBoxResponder::Last().text, inUse(1, 10, QStringLiteral("选项")));

        // Another number logs in, beside its own second session.
        Connection own;
        plngPcNum = 8;
        own.Open(GetMainDbConnectionSettings(pstrServer, pstrSaPwd, pstrSqlDbName, penmSqlLoginMode));
        MsgBoxResponder::Clear();
        QVERIFY(login(8));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The number windows refuse such a number before storing it: the settings window
    // against the local main file, the number window of the database list against the
    // chosen entry's database.
    void numberWindowsRefuse_data() { testsupport::AddEngineRows(); }
    void numberWindowsRefuse()
    {
        testsupport::ProgramFolder pf;
        const DbEngine e = testsupport::CurrentEngine();
        prepare(e);
        SaveCfgParaValue(QStringLiteral("PcNum"), QStringLiteral("3"));
        plngPcNum = 3;
        testsupport::Exec(QStringLiteral("insert into TCk (CkId, CkNPcNum, CkIdGene) values (%1, 10, 1)").arg(firstId(QStringLiteral("TCk"), 10)));
        Connection other;
        if (e == DbEngine::PostgreSQL) connectOther(other, 7);
        // The chosen number refused, then another one taken.
        auto tryWindow = [&](QDialog& w, long refused, const QString& message, long taken) {
            MsgBoxResponder::Clear();
            const long before = plngPcNum;
            choose(w, refused);
            Click(w, "btnOk");
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            QCOMPARE(MsgBoxResponder::Last().text, message);
            QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
            QCOMPARE(plngPcNum, before);
            QCOMPARE(GetCfgParaValue(QStringLiteral("PcNum")), QString::number(before));
            choose(w, taken);
            Click(w, "btnOk");
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            QCOMPARE(plngPcNum, taken);
            QCOMPARE(GetCfgParaValue(QStringLiteral("PcNum")), QString::number(taken));
        };
        if (e == DbEngine::SQLite) {
            frmsys_Setting w;
            w.findChild<QRadioButton*>(QStringLiteral("optArchitectureSingle"))->setChecked(true);
            tryWindow(w, 1, rangeTaken(1, 10, QString()), 2);
            return;
        }
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QStringLiteral("4"));
        SaveCfgParaValue(QStringLiteral("Db4_DbType"), QStringLiteral("1"));
        SaveCfgParaValue(QStringLiteral("Db4_Server"), pstrServer);
        SaveCfgParaValue(QStringLiteral("Db4_SqlDbName"), pstrSqlDbName);
        SaveCfgParaValue(QStringLiteral("Db4_SqlLoginMode"), QString::number(penmSqlLoginMode));
        SaveCfgParaValue(QStringLiteral("Db4_SaPassword"), pstrSaPwd);
        frmsys_PcNum w;
        w.mlngDbId = 4;
        tryWindow(w, 7, inUse(7, 7, QString()), 2);
        // Rows of workstation 10 are on the server too.
        frmsys_PcNum again;
        again.mlngDbId = 4;
        tryWindow(again, 1, rangeTaken(1, 10, QString()), 4);
    }

    // The lists leave out 10, 20, 30 ...; a clerk who looks there for 10 is told why
    // beside the list, in both windows where the number is chosen.
    void numberListsSayWhyNoMultipleOfTen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("设置") << QStringLiteral("frmsys_Setting");
        QTest::newRow("本机机号设置") << QStringLiteral("frmsys_PcNum");
    }
    void numberListsSayWhyNoMultipleOfTen()
    {
        QFETCH(QString, window);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        plngMaxPcNum = 99;
        plngPcNum = 1;
        std::unique_ptr<QDialog> w;
        if (window == QStringLiteral("frmsys_Setting")) w = std::make_unique<frmsys_Setting>();
        else w = std::make_unique<frmsys_PcNum>();
        w->show();
        auto* list = w->findChild<QComboBox*>(QStringLiteral("cboPcNum"));
        QVERIFY(list);
        QCOMPARE(list->count(), 90);
        for (int n : {10, 20, 90}) QCOMPARE(list->findData(n), -1);
        QVERIFY(list->findData(11) >= 0);
        auto* note = w->findChild<QLabel*>(QStringLiteral("lblPcNumListNote"));
        QVERIFY(note);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text().remove(u'\n'),
                 QStringLiteral("列表中没有10的倍数（10、20、30……）：这样的机号与它的十分之一（如10与1、250与25）生成的编号相同，会造成编号重复。"));
        QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/render"));
        QVERIFY(w->grab().toImage().save(QCoreApplication::applicationDirPath() + QStringLiteral("/render/") + window + QStringLiteral(".png")));
    }
};

TVRN_TEST_MAIN(TestWorkstations)
#include "tst_workstations.moc"
