// The message box as a clerk sees it: a text that breaks its own lines shows each of
// them whole, on as many lines as the text has, while they fit the box; a line longer
// than the box can grow is broken after its clauses, never inside a word nor cut at the
// box's edge.  The cases run on
// the suite's small screen and again on a common laptop's (1366 wide), where the box
// stops growing well before the screen's edge.
#include "testsupport.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

namespace {
QString renderDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(dir);
    return dir;
}

// How a label draws its text at its present width: on how many lines, and where it
// breaks a line of its text other than after a clause mark (the text before each such
// break, "…结算方式资|料…"; empty when none does).
struct Drawn {
    int lines = 0;
    QString midWord;
};
Drawn drawnText(const QLabel& label)
{
    static const QString marks = QStringLiteral("；，。、：！？;,:!? ");
    const QRect r = label.contentsRect();
    Drawn d;
    QStringList mid;
    for (const QString& para : label.text().split(u'\n')) {
        QTextLayout layout(para, label.font());
        QTextOption o;
        o.setWrapMode(label.wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(o);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(r.width());
            ++d.lines;
            const int end = l.textStart() + l.textLength();
            if (end < para.size() && !marks.contains(para.at(end - 1))) mid << para.mid(std::max(0, end - 6), 6) + u'|' + para.mid(end, 2);
        }
        layout.endLayout();
    }
    d.midWord = mid.join(QStringLiteral(", "));
    return d;
}
} // namespace

class TestMsgBox : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Deactivate(); }
    void cleanup()
    {
        SetModalRunner({});
        MsgBoxResponder::Activate();
        MsgBoxResponder::Clear();
    }

    void ownLinesShowWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ownLines");
        QTest::addColumn<QString>("picture");
        const QString wide = qEnvironmentVariable("QT_QPA_PLATFORM").contains(QStringLiteral("configfile")) ? QStringLiteral("wide_") : QString();
        QTest::newRow("close question") << QStringLiteral("    你点击了主窗口的关闭命令，整个系统将完全关闭，程序当前运行模式是“单机模式”，我们\r\n"
                                                          "强烈建议你每天下班退出系统前到“系统维护”那里做一次数据备份操作，并且间隔一段时间就把\r\n"
                                                          "数据库备份文件转移到其他机器或者是刻录到光盘中，以免硬盘损坏导致数据无法挽回。\r\n"
                                                          "    你是否确认现在关闭系统？")
                                        << true << wide + QStringLiteral("msgbox_close_question.png");
        QTest::newRow("short") << QStringLiteral("请选择“仓库”；\r\n请选择“供应商”；") << true << wide + QStringLiteral("msgbox_short.png");
        // The first start's guide on an empty database: its list of what is missing is
        // one line wider than any box.
        QTest::newRow("line wider than a box")
            << QStringLiteral("    程序发现数据库中以下数据还是空的，这些数据资料都是日常业务开单的基础,请你先到“基础资料”那里录入这些资料：\r\n\r\n"
                              "    仓库资料；商品资料；客户资料；供应商资料；业务员资料；结算方式资料；支付方式资料；运货方式资料；"
                              "调价原因资料；其它进仓原因资料；其它出仓原因资料；收支项目资料；")
            << false << wide + QStringLiteral("msgbox_guide.png");
    }
    void ownLinesShowWhole()
    {
        QFETCH(QString, text);
        QFETCH(bool, ownLines);
        QFETCH(QString, picture);
        int lines = -1, expected = int(text.count(u'\n')) + 1, labelRight = -1, boxWidth = 0, textRight = -1;
        QString midWord = QStringLiteral("no label");
        SetModalRunner([&](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            if (!box) return int(QDialog::Rejected);
            box->show();
            QCoreApplication::processEvents();
            box->grab().save(renderDir() + picture);
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label) {
                const Drawn drawn = drawnText(*label);
                lines = drawn.lines;
                midWord = drawn.midWord;
                labelRight = label->geometry().right();
                boxWidth = box->width();
                // Where the label's widest drawn line ends, in the box.
                int widest = 0;
                if (!label->wordWrap())
                    for (const QString& line : label->text().split(u'\n'))
                        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
                textRight = label->geometry().left() + label->contentsRect().left() + widest;
            }
            box->hide();
            return int(QDialog::Rejected);
        });
        MsgBox(text, vb::vbYesNo, QStringLiteral("请确认"));
        QVERIFY2(labelRight >= 0 && labelRight < boxWidth,
                 qPrintable(QStringLiteral("the text ends at %1, past the box's edge at %2").arg(labelRight).arg(boxWidth)));
        QVERIFY2(textRight < boxWidth, qPrintable(QStringLiteral("a line runs to %1, past the box's edge at %2").arg(textRight).arg(boxWidth)));
        if (ownLines) QCOMPARE(lines, expected);
        // A line the box cannot hold breaks after a clause, never inside a word.
        QCOMPARE(midWord, QString());
    }

    // The same cases on a screen 1366 wide: the box grows to 886 there at most.
    void onALaptopScreen()
    {
        if (qEnvironmentVariable("QT_QPA_PLATFORM").contains(QStringLiteral("configfile"))) QSKIP("this is the run on that screen");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile config(dir.filePath(QStringLiteral("screen.json")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(R"({"screens":[{"name":"laptop","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        config.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("ownLinesShowWhole")});
        QVERIFY(run.waitForFinished(-1));
        const QString out = QString::fromUtf8(run.readAll());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("PASS   : TestMsgBox::ownLinesShowWhole(line wider than a box)")), qPrintable(out));
    }
};

TVRN_TEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
