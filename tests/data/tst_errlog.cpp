#include "testsupport.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include <QFile>
#include <QRegularExpression>

namespace {
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString all = QString::fromUtf8(f.readAll());
    QStringList lines = all.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
} // namespace

class TestErrLog : public QObject {
    Q_OBJECT
private slots:
    void appPathEndsInOneSlash()
    {
        testsupport::ProgramFolder pf;
        QString p = GetAppPath();
        QVERIFY(p.endsWith(u'/'));
        QVERIFY(!p.endsWith(QStringLiteral("//")));
        QCOMPARE(p, pf.Path());
        qputenv("TVRN_HOME", (pf.Path()).toUtf8());  // already ends in "/": unchanged
        QCOMPARE(GetAppPath(), pf.Path());
    }

    void reportWritesLineAndBox()
    {
        testsupport::ProgramFolder pf;
        Err().Number = -2147217900;
        Err().Description = QStringLiteral("语法错误");
        ErrHandle(QStringLiteral("mdlDAL"), QStringLiteral("GetRecordSetFromMainDB"), QStringLiteral("strSQL"),
                  QStringLiteral("select * from\nTSp"));
        const QString expectedMsg =
            QStringLiteral("程序执行异常，具体信息：错误号为“-2147217900”，错误信息为“语法错误”，该异常发生在模块“mdlDAL”的“"
                           "GetRecordSetFromMainDB(strSQL)”函数中，传入该函数的参数为“select * from\nTSp”。该异常信息已经记录到文件“") +
            pf.Path() + QStringLiteral("Log_New.txt”中,把该文件发给我们，将有助于我们分析异常的根本原因，并尽快为您排除错误。");
        MsgBoxRecord box = MsgBoxResponder::Last();
        QCOMPARE(box.text, expectedMsg);
        QCOMPARE(box.title, QStringLiteral("提示信息"));
        QCOMPARE(box.icon, vb::vbCritical);
        QCOMPARE(box.buttons, vb::vbOKOnly);
        QCOMPARE(Err().Number, 0L);  // cleared

        QVERIFY(QFile::exists(pf.Path() + "Log_Old.txt"));
        QCOMPARE(QFile(pf.Path() + "Log_Old.txt").size(), 0);
        QFile f(pf.Path() + "Log_New.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString content = QString::fromUtf8(f.readAll());
        static const QRegularExpression re(QStringLiteral(
            "^时间：\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2};模块：mdlFunction;过程：ErrHandle\\( \\);日志："));
        QVERIFY2(re.match(content).hasMatch(), qPrintable(content.left(80)));
        // The log holds the report on one line: its line breaks become blanks.
        QVERIFY(content.endsWith(QString(expectedMsg).replace(u'\n', u' ') + QStringLiteral(";\r\n")));
        QCOMPARE(content.count(u'\n'), 1);
    }

    void emptyParametersAndText()
    {
        testsupport::ProgramFolder pf;
        Err().Number = 5;
        Err().Description.clear();
        ErrHandle(QStringLiteral("mdlTableUpdate"), QStringLiteral("TPfxsd_Update"), QString(), QString());
        QString t = MsgBoxResponder::Last().text;
        QVERIFY(t.contains(QStringLiteral("错误信息为“”")));
        QVERIFY(t.contains(QStringLiteral("的“TPfxsd_Update()”函数中，传入该函数的参数为“”。")));
    }

    void rollOverAtHundredthLine()
    {
        testsupport::ProgramFolder pf;
        for (int i = 0; i < 98; ++i) WriteLog("m", "p", QStringLiteral("line %1").arg(i));
        QCOMPARE(readLines(pf.Path() + "Log_New.txt").size(), 98);
        WriteLog("m", "p", QStringLiteral("line 98"));
        QCOMPARE(readLines(pf.Path() + "Log_New.txt").size(), 99);
        QCOMPARE(readLines(pf.Path() + "Log_Old.txt").size(), 0);
        WriteLog("m", "p", QStringLiteral("line 99"));
        QStringList now = readLines(pf.Path() + "Log_New.txt");
        QStringList old = readLines(pf.Path() + "Log_Old.txt");
        QCOMPARE(now.size(), 1);
        QVERIFY(now[0].endsWith(QStringLiteral("line 99;")));
        QCOMPARE(old.size(), 99);
        QVERIFY(old.last().endsWith(QStringLiteral("line 98;")));
    }

    // A text of several lines (a statement, PostgreSQL's message) is one line of the
    // log, so the roll-over counts reports.
    void multiLineTextIsOneLogLine()
    {
        testsupport::ProgramFolder pf;
        for (int i = 0; i < 97; ++i) WriteLog("m", "p", QStringLiteral("x"));
        WriteLog("m", "p", QStringLiteral("a\nb\r\n  c\r"));
        QStringList now = readLines(pf.Path() + "Log_New.txt");
        QCOMPARE(now.size(), 98);
        QVERIFY2(now.last().endsWith(QStringLiteral("日志：a b c ;")), qPrintable(now.last()));
        WriteLog("m", "p", QStringLiteral("after"));
        QCOMPARE(readLines(pf.Path() + "Log_New.txt").size(), 99);
        QCOMPARE(readLines(pf.Path() + "Log_Old.txt").size(), 0);
    }

    void readOnlyLogIsMadeWritable()
    {
        testsupport::ProgramFolder pf;
        WriteLog("m", "p", QStringLiteral("first"));
        QString p = pf.Path() + "Log_New.txt";
        pobjFileSystem->SetAttributes(p, fsattr::ReadOnly);
        QVERIFY(pobjFileSystem->GetAttributes(p) & fsattr::ReadOnly);
        QVERIFY(WriteLog("m", "p", QStringLiteral("second")));
        QCOMPARE(readLines(p).size(), 2);
    }

    void unwritableFolderDoesNotEndTheReport()
    {
        testsupport::ProgramFolder pf;
        pstrAppPath = QStringLiteral("/proc/no-such-folder/");
        Err().Number = 1;
        Err().Description = QStringLiteral("x");
        MsgBoxResponder::Clear();
        ErrHandle("mdlDAL", "ExecSql4MainDB", "strSQL", "x");
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
    }
};

TVRN_TEST_MAIN(TestErrLog)
#include "tst_errlog.moc"
