// The password change: confirmation compared trimmed, the old password in any
// letter case, an unknown user refused like a wrong password, and the new password
// stored as a fresh salted hash that the login accepts; on both engines.
#include "testsupport.h"
#include "dbfixture.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include "records/password.h"
#include "admin/frmxt_Pwd_Edit.h"
#include "admin/loginchecks.h"
#include "data/dal.h"
#include "pgproxy.h"
#include <QPushButton>

namespace {
// A hash costs real time (a slow hash on purpose): the fixture's are made once.
QString fixtureHash(const QString& pwd)
{
    // The map is static, so it lasts until the process ends and is shared by the tests and data
    // rows. The key is the plain password: asking for "Secret1" again returns the same stored
    // text, salt included. Changed hashes are therefore compared with a value read earlier in the
    // same test.
    static QHash<QString, QString> made;
    if (!made.contains(pwd)) made.insert(pwd, HashCzyPassword(pwd));
    return made.value(pwd);
}
void addCzy(long id, const QString& yhm, const QString& pwd)
{
    // The id is put into the statement by arg(), while the three texts go in as bound values, so
    // quotes in a name or a hash need no doubling.
    testsupport::Exec(QString("insert into TCzy (CzyId, CzyYhm, CzyName, CzyMm) values (%1, ?, ?, ?)").arg(id),
                      {yhm, yhm + "名", fixtureHash(pwd)});
}
QString hashOf(long id) { return testsupport::Value(QString("select CzyMm from TCzy where CzyId=%1").arg(id)).toString(); }
// Fills the boxes without pressing a button, so the caller chooses between btnOk and btnExit. The
// boxes are found by object name; findChild gives null for a name the window lacks, and the call
// on it would crash instead of failing a check.
void type(frmxt_Pwd_Edit& f, const QString& user, const QString& old, const QString& pwd, const QString& again)
{
    f.findChild<TextBox*>("txtUser")->SetText(user);
    f.findChild<TextBox*>("txtPwdOld")->SetText(old);
    f.findChild<TextBox*>("txtPwdNew")->SetText(pwd);
    f.findChild<TextBox*>("txtPwdAgain")->SetText(again);
}
// The main database has to be in place before the inserts. Id 2, zhang, is the operator whose
// password the tests change; id 3, li, is there to stay as it is and to own a different valid
// password. The engine comes from the data row, so the tests that call this have a data function.
void prepare()
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    addCzy(1, "Admin", "");
    addCzy(2, "zhang", "Secret1");
    addCzy(3, "li", "Other");
}
} // namespace

// The tests work at two levels: canPass and UpdatePwd are called directly for the rules, while the
// button tests fill the boxes and read the outcome from the recorded message box, the dialog's
// result and the hash in TCzy. Tests that use the database set it up themselves and do not depend
// on an earlier test.
class TestPwdEdit : public QObject {
    Q_OBJECT
private slots:
    // The window is built and inspected without a main database, so its constructor must not need
    // one.
    void controls()
    {
        testsupport::ProgramFolder pf;
        frmxt_Pwd_Edit f;
        QCOMPARE(f.windowTitle(), QString("修改个人密码"));
        QCOMPARE(f.findChild<TextBox*>("txtUser")->Text(), QString());
        QCOMPARE(f.findChild<TextBox*>("txtUser")->PasswordChar(), QString());
        for (const char* n : {"txtUser", "txtPwdOld", "txtPwdNew", "txtPwdAgain"}) QCOMPARE(f.findChild<TextBox*>(n)->MaxLength(), 50);
        // The user name stays readable, checked above by its empty PasswordChar; the three
        // password boxes are masked.
        for (const char* n : {"txtPwdOld", "txtPwdNew", "txtPwdAgain"}) QCOMPARE(f.findChild<TextBox*>(n)->PasswordChar(), QString("*"));
        QCOMPARE(f.findChild<QPushButton*>("btnOk")->toolTip(), QString("管理员用户名：admin  初始密码："));
        QVERIFY(!(f.windowFlags() & Qt::WindowSystemMenuHint));
    }

    // All cases on one database per engine: each check costs a slow hash.
    void canPass_data() { testsupport::AddEngineRows(); }
    void canPass()
    {
        testsupport::ProgramFolder pf;
        prepare();
        frmxt_Pwd_Edit f;
        // " zhang " with "  sECRET1 " passes only if both texts are trimmed and the letter case of
        // the password is ignored. "Other" is a valid password, but li's, so accepting it for
        // zhang would mean that the check does not tie the hash to the named user.
        const struct {
            const char* what;
            const char* user;
            const char* pwd;
            bool passes;
        } cases[] = {
            {"as set", "zhang", "Secret1", true},
            {"other letter case, blanks around", " zhang ", "  sECRET1 ", true},
            {"wrong password", "zhang", "Secret2", false},
            {"another operator's password", "zhang", "Other", false},
            {"unknown user", "wang", "Secret1", false},
            {"quote in the name is only text", "zhang' or '1'='1", "Secret1", false},
            {"empty password of Admin", "Admin", "", true},
        };
        // c.what goes into the failure message because one loop runs the cases; the first mismatch
        // ends the test for that engine.
        for (const auto& c : cases) QVERIFY2(f.canPass(QString::fromUtf8(c.user), QString::fromUtf8(c.pwd)) == c.passes, c.what);
    }

    // Each row is one full run of change() on one engine, with the expected message deciding which
    // half of the checks applies. The column named engine is filled by hand here since the rows
    // carry further columns.
    void change_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("message");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + u' ';
            // The texts go through fromUtf8 because the messages are Chinese. The engine name is
            // put before the row name to keep row names distinct between engines.
            auto row = [&](const char* n, const char* u, const char* o, const char* p, const char* a, const char* m) {
                QTest::newRow(qPrintable(en + n)) << int(e) << QString::fromUtf8(u) << QString::fromUtf8(o) << QString::fromUtf8(p)
                                                  << QString::fromUtf8(a) << QString::fromUtf8(m);
            };
            // " NewPwd" and "NewPwd  " both trim to "NewPwd", so the confirmation agrees.
            row("old one in other case, confirmation with blanks", "zhang", "secret1", " NewPwd", "NewPwd  ", "成功修改密码。");
            // Two blanks and an empty text both trim to nothing: they agree, and an empty password
            // is accepted as the new one.
            row("empty new password", "zhang", "Secret1", "  ", "", "成功修改密码。");
            // The confirmation does heed letter case, unlike the login, so "NewPwd" against
            // "newpwd" is refused.
            row("confirmation differs in case", "zhang", "Secret1", "NewPwd", "newpwd", "请注意:\r\n     前后两次输入的新密码不一致;");
            row("wrong old password", "zhang", "Secret", "NewPwd", "NewPwd", "旧密码不正确。");
            row("unknown user", "wang", "Secret1", "NewPwd", "NewPwd", "旧密码不正确。");
        }
    }
    void change()
    {
        QFETCH(QString, user);
        QFETCH(QString, old);
        QFETCH(QString, pwd);
        QFETCH(QString, again);
        QFETCH(QString, message);
        testsupport::ProgramFolder pf;
        prepare();
        // Operator 3 is read as well, so that an update reaching more rows than the named user's
        // would be noticed.
        const QString before = hashOf(2), otherBefore = hashOf(3);
        frmxt_Pwd_Edit f;
        type(f, user, old, pwd, again);
        // Earlier boxes are dropped just before the click, which makes the count of one below
        // belong to this click alone.
        MsgBoxResponder::Clear();
        f.findChild<QPushButton*>("btnOk")->click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const MsgBoxRecord m = MsgBoxResponder::Last();
        QCOMPARE(m.text, message);
        QCOMPARE(m.title, QString("提示信息"));
        QCOMPARE(m.icon, 0);
        QCOMPARE(hashOf(3), otherBefore);
        CzyLogin who;
        if (message != "成功修改密码。") {
            QCOMPARE(f.result(), 0);  // stays open with the input
            // The box must still hold the text as typed, blanks included; trimming is for the
            // comparison and must not be written back.
            QCOMPARE(f.findChild<TextBox*>("txtPwdNew")->Text(), pwd);
            QCOMPARE(hashOf(2), before);
            return;
        }
        QCOMPARE(f.result(), int(QDialog::Accepted));
        const QString after = hashOf(2);
        QVERIFY(IsCzyPasswordHash(after));
        QVERIFY(after != before);
        // The readable password must not appear inside the stored text. A string contains the
        // empty string by definition, so for an empty password a control character is looked for
        // instead, or the check would fail on a correct hash.
        QVERIFY(!after.contains(pwd.trimmed().isEmpty() ? QString("\x01") : pwd.trimmed()));
        // The login takes the new password, trimmed and in any case, and no longer the old.
        QVERIFY(CheckOperator("zhang", pwd.trimmed().toLower(), who) == OperatorCheck::Passed);
        // CheckOperator fills who on success; 2 is zhang's CzyId, so the login found the operator
        // whose password was changed.
        QCOMPARE(who.id, 2.0);
    }

    // A fresh salt every time: the same new password twice gives two different hashes.
    void freshSalt_data() { testsupport::AddEngineRows(); }
    void freshSalt()
    {
        testsupport::ProgramFolder pf;
        prepare();
        frmxt_Pwd_Edit f;
        // UpdatePwd is called directly, without the confirmation box or a message. It takes the
        // old password too and reports success by its return value.
        QVERIFY(f.UpdatePwd("zhang", "Secret1", "Same"));
        const QString first = hashOf(2);
        // The old and the new password are equal here, and that is still a valid change. Only the
        // salt can make the stored texts differ.
        QVERIFY(f.UpdatePwd("zhang", "Same", "Same"));
        QVERIFY(hashOf(2) != first);
        QVERIFY(f.canPass("zhang", "same"));
        QVERIFY(!f.canPass("zhang", "Secret1"));
    }

    void exitChangesNothing_data() { testsupport::AddEngineRows(); }
    void exitChangesNothing()
    {
        testsupport::ProgramFolder pf;
        prepare();
        const QString before = hashOf(2);
        frmxt_Pwd_Edit f;
        // The input is complete and correct on purpose: btnOk would carry the change out, so the
        // unchanged hash shows that btnExit does not save.
        type(f, "zhang", "Secret1", "X", "X");
        MsgBoxResponder::Clear();
        f.findChild<QPushButton*>("btnExit")->click();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(hashOf(2), before);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The server, reached before, cannot be reached when 确定 is pressed: one box says
    // so, never also that the old password is wrong, and nothing changes.
    void serverAwayOneBox()
    {
        if (!testsupport::PgFromEnv()) QSKIP("a server to lose needs PostgreSQL (TVRN_TEST_PG)");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        addCzy(2, "zhang", "Secret1");
        // The proxy stands in front of the real server's port, so the connection can be cut
        // without stopping the server itself. The fixture row is written before pstrServer is
        // redirected.
        testsupport::PgProxy proxy(testsupport::PgFromEnv()->port);
        pstrServer = proxy.Server();
        // The connection is made again after pstrServer changes; one opened earlier would bypass
        // the proxy, and stopping it would have no effect.
        QVERIFY(Connect2MainSqldb(true));
        const QString before = hashOf(2);
        frmxt_Pwd_Edit f;
        type(f, "zhang", "Secret1", "New2", "New2");
        // Stopped only after the window is built and filled, so that the loss falls within the
        // click.
        proxy.Stop();
        MsgBoxResponder::Clear();
        QTest::mouseClick(f.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        // A failed lookup that was treated as a wrong password would bring a second box and make
        // this two.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY2(MsgBoxResponder::Last().text.contains(QStringLiteral("服务器“") + pstrServer + QStringLiteral("”")),
                 qPrintable(MsgBoxResponder::Last().text));
        // The proxy runs again before the hash is read, as that read has to reach the server.
        proxy.Start();
        QCOMPARE(hashOf(2), before);
    }

    // Needs no database. The folder is made first because saving an image does not create it, and
    // a picture that cannot be written fails the test.
    void render()
    {
        testsupport::ProgramFolder pf;
        frmxt_Pwd_Edit f;
        type(f, "zhang", "abc", "abcd", "abcd");
        f.show();
        QDir().mkpath(QCoreApplication::applicationDirPath() + "/render");
        QVERIFY(f.grab().toImage().save(QCoreApplication::applicationDirPath() + "/render/frmxt_Pwd_Edit.png"));
    }
};

TVRN_TEST_MAIN(TestPwdEdit)
#include "tst_pwdedit.moc"
