// The network entry of the database list against the test cluster: the message of
// each test result, the password stored sealed, and an edit that leaves the entry's
// number and type alone.
#include "../start/startfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/secret.h"
#include "platform/msgbox.h"
#include "admin/frmsys_LoginB.h"
#include "admin/frmsys_NetDbSetting.h"
#include "start/startup.h"
#include "testsupport.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

using namespace startfx;

namespace {
// Members are built in the order they are declared and destroyed in reverse, so the folder exists
// before ProgramStart is made and outlives it. The message record is emptied last, so that
// whatever the preparation itself reported is not counted by tests that expect exactly one
// message.
struct Prepared {
    testsupport::ProgramFolder pf;
    ProgramStart start;
    Prepared()
    {
        MakeFolder(pf.Path(), 1);
        start.PrepareSettings();
        MsgBoxResponder::Clear();
    }
};

// A snapshot of the whole settings table as "name=value" strings. Sorting by both columns makes
// two snapshots equal whenever the same rows are stored, so comparing one taken before with one
// taken after shows a row added, changed or removed.
QStringList cfgRows()
{
    QStringList l;
    auto rs = GetRecordSetFromCfgDB(QStringLiteral("select ParaName, ParaValue from tblPara order by ParaName, ParaValue"));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) l << rs->Fields(0).Str() + u'=' + rs->Fields(1).Str();
    return l;
}

// Reads the column by SQL instead of through GetCfgParaValue, because that function hands back the
// password in plain text and would hide whether the stored form is sealed. A name with no row
// gives a null string.
QString storedRaw(const QString& key)
{
    auto rs = GetRecordSetFromCfgDB(QStringLiteral("select ParaValue from tblPara where ParaName='") + key + u'\'');
    return rs->RecordCount() ? rs->Fields(0).Str() : QString();
}

// Sets the four connection fields and leaves the entry's name and note as they are. The mode is
// the value kept as an item's data, not its position in the box; findData gives -1 for a value no
// item holds, which leaves the box with nothing chosen.
void fill(frmsys_NetDbSetting& d, const QString& server, const QString& pwd, const QString& db, int mode)
{
    d.txtServer->setText(server);
    d.txtPwd->setText(pwd);
    d.txtDbName->setText(db);
    d.cboSqlServerLoginMode->setCurrentIndex(d.cboSqlServerLoginMode->findData(mode));
}

// QTableWidget gives a null item for a cell that was never filled, so the row must exist and the
// key must name a filled column.
QString cell(frmsys_LoginB& b, int row, const char* key) { return b.grdView()->item(row, b.ColIndex(QLatin1String(key)))->text(); }
} // namespace

// Qt Test runs the private slots in the order of their declaration. Every test makes its own
// Prepared, so entries stored by one test are not there for the next, and the number an entry gets
// does not depend on which tests ran earlier.
class TestNetDbSetting : public QObject {
    Q_OBJECT
    QString m_server;

private slots:
    void initTestCase()
    {
        testsupport::SqliteOnly("the entries are tested against the PostgreSQL cluster itself; the program folder's own main "
                                "database is a SQLite file");
        auto pg = testsupport::PgFromEnv();
        // A skip inside initTestCase skips all the tests of the class, so those below may rely on
        // m_server being set.
        if (!pg) QSKIP("TVRN_TEST_PG is not set");
        testsupport::EnsureSaRole();
        // The "host:port" form is both what is typed into the server box and what the stored key
        // and the messages are compared with.
        m_server = pg->host + u':' + QString::number(pg->port);
    }
    void init() { MsgBoxResponder::Clear(); }

    // A new entry starts from the workstation's own settings and no login mode.
    void opening()
    {
        // The globals are set after the preparation, which might write them too, and before the
        // form is built, since the form has taken them over by the time its constructor returns.
        Prepared p;
        pstrServer = QStringLiteral("db.local");
        pstrSaPwd = QStringLiteral("pw");
        pstrSqlDbName = QStringLiteral("shop");
        frmsys_NetDbSetting d;
        QCOMPARE(d.windowTitle(), QStringLiteral("网络版数据库连接设置"));
        QCOMPARE(d.txtServer->text(), QStringLiteral("db.local"));
        QCOMPARE(d.txtPwd->text(), QStringLiteral("pw"));
        QCOMPARE(d.txtPwd->echoMode(), QLineEdit::Password);
        QCOMPARE(d.txtDbName->text(), QStringLiteral("shop"));
        // Three modes are offered and none is chosen. The first press of OK below therefore has a
        // server and a database and lacks just the mode, which is enough for the message.
        QCOMPARE(d.cboSqlServerLoginMode->currentIndex(), -1);
        QCOMPARE(d.cboSqlServerLoginMode->count(), 3);
        const QStringList before = cfgRows();
        d.btnOk_Click();
        const QString empty = QStringLiteral("“服务器”、“数据库”和“验证方式”都不能为空，程序发现至少有一项是空的，请逐一检查并修正后重试。");
        QCOMPARE(MsgBoxResponder::Last().text, empty);
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        // Now the mode is chosen and the server holds nothing but blanks, which must count as
        // empty. The password is empty as well, but the message does not name it among the
        // required fields.
        fill(d, QStringLiteral("   "), QString(), QStringLiteral("shop"), 1);
        d.btnOk_Click();
        QCOMPARE(MsgBoxResponder::Last().text, empty);
        QCOMPARE(cfgRows(), before);
        QVERIFY(!d.mblnConnectSucceed);
    }

    // The rows get one step further each time: nothing listens on the port, the server answers but
    // refuses the login, the login succeeds but the database is missing. Each stage has to be told
    // apart by its own message.
    void testResults_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("message");
        const QString noServer = QStringLiteral("127.0.0.1:") + QString::number(testsupport::UnusedLoopbackPort());
        QTest::newRow("no server") << noServer << testsupport::kSaPassword << "postgres"
                                   << QStringLiteral("服务器“") + noServer.section(u':', 0, 0) + QStringLiteral("”所在的电脑有应答，但是它的端口 ") +
                                          noServer.section(u':', 1) +
                                          QStringLiteral(" 上没有运行数据库服务器。请确认这台电脑上的数据库服务器已经启动；如果已经启动，请检查设置中的端口是否正确。");
        QTest::newRow("wrong password") << m_server << "wrong" << "postgres"
                                        << QStringLiteral("    服务器“") + m_server +
                                               QStringLiteral("”访问成功，但是由于SA密码不正确被拒绝登录，请检查SA密码设置是否正确。\r\n"
                                                              "如果您输入的SA密码无误，那么请尝试换用另外的验证方式，如果三种验证方式都弹出本错误，那么请你联系我们。");
        QTest::newRow("missing database") << m_server << testsupport::kSaPassword << "tvrn_no_such_shop"
                                          << QStringLiteral("服务器“") + m_server +
                                                 QStringLiteral("”登录成功，但是服务器上并没有数据库“tvrn_no_such_shop”，请检查数据库名称是否正确。");
    }
    void testResults()
    {
        QFETCH(QString, server);
        QFETCH(QString, pwd);
        QFETCH(QString, db);
        QFETCH(QString, message);
        Prepared p;
        // Taken before the form is built, so a write made while opening it would show up as well
        // as one made by the failed attempt.
        const QStringList before = cfgRows();
        frmsys_NetDbSetting d;
        fill(d, server, pwd, db, 1);
        d.btnOk_Click();
        // One failure must give one message. The count starts from zero because Prepared has just
        // emptied the record.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, message);
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(cfgRows(), before);
        QVERIFY(!d.mblnConnectSucceed);
        // After a refusal the typed server is still in the box, ready to be corrected.
        QCOMPARE(d.txtServer->text(), server);
    }

    // Attached through the list: the keys are written, the password sealed, a row added.
    void attachThroughTheList()
    {
        Prepared p;
        frmsys_LoginB b;
        // Rows count from 0, so the old row count is also the index of the row to be added: with 2
        // rows before, the new entry is row 2.
        const int rows = b.grdView()->rowCount();
        ModalScript script;
        // The step is queued before the menu command, because that command opens the dialog the
        // step has to fill in and confirm. The static_cast does not check the type, so the first
        // dialog opened must be the network setting.
        script.Add([&](QDialog& d) {
            auto& n = static_cast<frmsys_NetDbSetting&>(d);
            n.txtDbKey->setText(QStringLiteral("总部"));
            n.txtDbNote->setText(QStringLiteral("总部的库"));
            fill(n, m_server, testsupport::kSaPassword, QStringLiteral("postgres"), 2);
            Click(d, "btnOk");
        });
        b.ExecPopTool(QStringLiteral("mnuDbListAttachNetDb"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功附加！"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbInformation);
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db1_DbType")), QStringLiteral("1"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db1_DbKey")), QStringLiteral("总部"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db1_Server")), m_server);
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db1_SqlDbName")), QStringLiteral("postgres"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db1_SqlLoginMode")), QStringLiteral("2"));
        // The two readings belong together: GetCfgParaValue must return the password as typed,
        // while the raw column must be sealed and must not contain the password anywhere.
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db1_SaPassword")), testsupport::kSaPassword);
        const QString raw = storedRaw(QStringLiteral("Db1_SaPassword"));
        QVERIFY(IsSealedCfgValue(raw));
        QVERIFY(!raw.contains(testsupport::kSaPassword));
        QCOMPARE(b.grdView()->rowCount(), rows + 1);
        QCOMPARE(cell(b, rows, "DbTypeCaption"), QStringLiteral("网络版数据库"));
        QCOMPARE(cell(b, rows, "DbDetail"), QStringLiteral("服务器：“") + m_server +
                                                QStringLiteral("”；数据库名：“postgres”；验证方式：“SQL Server 验证方式”"));
        // The whole record is searched, not just the last message, so the password may not turn up
        // in an earlier one either.
        for (const auto& r : MsgBoxResponder::Records()) QVERIFY(!r.text.contains(testsupport::kSaPassword));
    }

    // An edit rewrites the six keys and leaves the entry's number and type as stored.
    void editKeepsIdAndType()
    {
        Prepared p;
        // An entry is a DbId row holding its number plus the keys that carry this number in their
        // prefix. It is stored before the list form is built so that the form finds it.
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QStringLiteral("5"));
        // "01" and "1" are the same number but different texts. An edit that wrote the type again
        // as "1", the text an attach stores, would fail the comparison further down.
        SaveCfgParaValue(QStringLiteral("Db5_DbType"), QStringLiteral("01"));  // a form only the store holds
        SaveCfgParaValue(QStringLiteral("Db5_DbKey"), QStringLiteral("旧名"));
        SaveCfgParaValue(QStringLiteral("Db5_Server"), QStringLiteral("127.0.0.1:1"));
        SaveCfgParaValue(QStringLiteral("Db5_SaPassword"), QStringLiteral("old"));
        SaveCfgParaValue(QStringLiteral("Db5_SqlDbName"), QStringLiteral("shop"));
        SaveCfgParaValue(QStringLiteral("Db5_SqlLoginMode"), QStringLiteral("1"));
        frmsys_LoginB b;
        // The edit command works on the current row, so the entry is looked up by its number
        // instead of assuming where the list puts it.
        for (int r = 0; r < b.grdView()->rowCount(); ++r)
            if (cell(b, r, "DbId") == QStringLiteral("5")) b.grdView()->setCurrentCell(r, 1);
        const int row = b.grdView()->currentRow();
        ModalScript script;
        // A failing QCOMPARE returns from the lambda only. The later steps, the click on OK among
        // them, are then not carried out, and the test function itself goes on after ExecPopTool.
        script.Add([&](QDialog& d) {
            auto& n = static_cast<frmsys_NetDbSetting&>(d);
            QCOMPARE(n.txtDbKey->text(), QStringLiteral("旧名"));
            QCOMPARE(n.txtPwd->text(), QStringLiteral("old"));
            QCOMPARE(n.cboSqlServerLoginMode->currentData().toInt(), 1);
            n.txtDbKey->setText(QStringLiteral("新名"));
            n.txtServer->setText(m_server);
            n.txtPwd->setText(testsupport::kSaPassword);
            n.txtDbName->setText(QStringLiteral("postgres"));
            Click(d, "btnOk");
        });
        // The filter keeps the rows that hold entry numbers; names such as Db5_DbKey do not
        // contain "DbId=". Equal lists before and after mean that no number was added or replaced.
        const QStringList idRows = cfgRows().filter(QStringLiteral("DbId="));
        b.ExecPopTool(QStringLiteral("mnuDbListEdit"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功附加！"));
        QCOMPARE(cfgRows().filter(QStringLiteral("DbId=")), idRows);
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db5_DbType")), QStringLiteral("01"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db5_DbKey")), QStringLiteral("新名"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db5_Server")), m_server);
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db5_SaPassword")), testsupport::kSaPassword);
        // 6 would be the number after 5, so an empty name here shows that the edit did not create
        // a second entry.
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db6_DbKey")), QString());
        QCOMPARE(cell(b, row, "DbKey"), QStringLiteral("新名"));
        QCOMPARE(cell(b, row, "DbDetail"), QStringLiteral("服务器：“") + m_server +
                                               QStringLiteral("”；数据库名：“postgres”；验证方式：“SQL Server 和 Windows 混合身份验证”"));
        QCOMPARE(b.grdView()->currentRow(), row);
    }

    void cancelWritesNothing()
    {
        Prepared p;
        const QStringList before = cfgRows();
        frmsys_NetDbSetting d;
        // These values would connect, as the attach test shows with another login mode, so it is
        // the exit button and not a failed login that keeps the store unchanged.
        fill(d, m_server, testsupport::kSaPassword, QStringLiteral("postgres"), 1);
        Click(d, "btnExit");
        QVERIFY(!d.mblnConnectSucceed);
        QCOMPARE(cfgRows(), before);
    }

    void picture()
    {
        Prepared p;
        frmsys_NetDbSetting d;
        d.txtDbKey->setText(QStringLiteral("总部"));
        d.txtDbNote->setText(QStringLiteral("总部的库"));
        fill(d, QStringLiteral("db.local:5432"), QStringLiteral("secret"), QStringLiteral("shop"), 1);
        d.show();
        d.adjustSize();
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
        QDir().mkpath(dir);
        // The picture is not compared with a stored one; the test fails only if the image cannot
        // be saved.
        QVERIFY(d.grab().toImage().save(dir + QStringLiteral("frmsys_NetDbSetting.png")));
    }
};

TVRN_TEST_MAIN(TestNetDbSetting)
#include "tst_netdbsetting.moc"
